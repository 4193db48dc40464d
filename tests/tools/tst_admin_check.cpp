// purchasing-db check as an administrator runs it after a hand-run
// statement: a sound stock says so (exit status 0); a row changed by hand
// that still adds up is printed with its figures and receipts (1); --repair
// derives it again and checks once more (0); wrong use prints the usage (2).

#include "db/Query.h"
#include "demo/DemoHistory.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The exit status, standard output and standard error of one run of the tool.
struct Run {
    int code;
    QString out;
    QString err;
};

// Runs the tool from the build directory with the test server's user and password in its
// environment. It waits up to 300000 ms (five minutes), then reads both outputs after the process
// has ended.
Run admin(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGUSER"), testdb::user());
    env.insert(QStringLiteral("PGPASSWORD"), testdb::password());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PURCHASING_BIN_DIR "/purchasing-db"), arguments);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestAdminCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkFindsAndRepairs()
    {
        // Uses a fresh database with the demo data.
        const QString alias = testdb::freshAlias(true);
        QString item;
        {
            auto conn = testdb::connect(alias);
            // Generates one month of history, November 2026, for stores 110 and 210. Its rows are
            // carried into December, which the query below relies on.
            demo::HistoryOptions november;
            november.firstMonth = QDate(2026, 11, 1);
            november.months = 1;
            november.warehouses = {QStringLiteral("110"), QStringLiteral("210")};
            demo::generateHistory(*conn, november);
            // Picks the lowest item code in store 110 that received something in November and
            // still has stock in December, so that both months have a row to change by hand.
            item = db::Query::scalar(*conn, QStringLiteral(
                "SELECT MIN(O.ITEM_CODE) FROM OZ010MS O JOIN OZ010MS N ON N.STRG_CODE = O.STRG_CODE "
                "   AND N.ITEM_CODE = O.ITEM_CODE AND N.STOC_YYMM = '202612' "
                "WHERE O.STOC_YYMM = '202611' AND O.STRG_CODE = '110' AND O.CURR_PUT_QTY > 0 AND N.STOC_QTY > 0"));
        }
        Run r = admin({QStringLiteral("check"), alias});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(QLatin1String("the stock agrees with the documents")), qPrintable(r.out));
        // The summary line must report 30 closed days and 1 purchase-closed month, which is the
        // single November just generated.
        QVERIFY2(r.out.contains(QRegularExpression(QStringLiteral("^stock check: \\d+ stock rows, \\d+ journal entries, 30 closed days, "
                                                                  "1 purchase-closed months in [0-9.]+ s$"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(r.out));

        // Five more received by hand, carried into December: both rows still add up.
        {
            auto conn = testdb::connect(alias);
            // The November row changes its receipts and its stock together, and the December row
            // changes its carried-over quantity and its stock together. Only comparing them with
            // the documents can find the change.
            db::exec(*conn, QStringLiteral("UPDATE OZ010MS SET CURR_PUT_QTY = CURR_PUT_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                                           "WHERE STOC_YYMM = '202611' AND STRG_CODE = '110' AND ITEM_CODE = :I"), {{"I", item}});
            db::exec(*conn, QStringLiteral("UPDATE OZ010MS SET OVER_QTY = OVER_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                                           "WHERE STOC_YYMM = '202612' AND STRG_CODE = '110' AND ITEM_CODE = :I"), {{"I", item}});
        }
        r = admin({QStringLiteral("check"), alias});
        QCOMPARE(r.code, 1);
        // Six non-empty lines: the summary line, the count line, and one line per changed field,
        // in table, month and column order.
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(1), QStringLiteral("4 disagreement(s):"));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("  OZ010MS 202611 110 %1 CURR_PUT_QTY: stored ").arg(item)), qPrintable(r.out));
        // The receipts line has to cite the November receipts it was measured against.
        QVERIFY2(lines.at(2).contains(QLatin1String("(IN202611")), qPrintable(r.out));
        QVERIFY2(lines.at(3).startsWith(QStringLiteral("  OZ010MS 202611 110 %1 STOC_QTY: ").arg(item)), qPrintable(r.out));
        QVERIFY2(lines.at(4).startsWith(QStringLiteral("  OZ010MS 202612 110 %1 OVER_QTY: ").arg(item)), qPrintable(r.out));
        QVERIFY2(lines.at(5).startsWith(QStringLiteral("  OZ010MS 202612 110 %1 STOC_QTY: ").arg(item)), qPrintable(r.out));

        // With --repair, the tool derives both touched months again from the documents and checks
        // a second time. The exit status is then 0, even though disagreements were found first.
        r = admin({QStringLiteral("check"), alias, QStringLiteral("--repair")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(QLatin1String("4 disagreement(s):\n")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QLatin1String("repair:\n  month 202611: stock rows and journal derived again from the documents\n"
                                              "  month 202612: stock rows and journal derived again from the documents\n"
                                              "after the repair: stock check: ")),
                 qPrintable(r.out));
        QVERIFY2(r.out.endsWith(QLatin1String("the stock agrees with the documents\n")), qPrintable(r.out));
        // A separate plain check confirms that the repair was stored.
        QCOMPARE(admin({QStringLiteral("check"), alias}).code, 0);
    }

    // Each row is a misuse: no database, two databases, or --repair given to a command other than
    // check.
    void wrongUseShowsTheUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no database") << QStringList{"check"};
        QTest::newRow("two databases") << QStringList{"check", "a.db", "b.db"};
        QTest::newRow("repair of another command") << QStringList{"upgrade", "a.db", "--repair"};
    }
    void wrongUseShowsTheUsage()
    {
        QFETCH(QStringList, arguments);
        const Run r = admin(arguments);
        QCOMPARE(r.code, 2);
        // The usage goes to standard error and names the check command's form.
        QVERIFY(r.err.contains(QLatin1String("check ALIAS [--repair]")));
    }
};

QTEST_GUILESS_MAIN(TestAdminCheck)
#include "tst_admin_check.moc"
