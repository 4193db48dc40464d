// purchasing-db as an administrator uses it.

#include "db/Query.h"
#include "db/Schema.h"
#include "support/ClosingFixtures.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    int code;
    QString out;
    QString err;
};

// Runs the tool as the test server's user; `password` is its PGPASSWORD.
Run admin(const QStringList &arguments, const QString &password = testdb::password())
{
    // PGPASSWORD is removed from the inherited environment before anything else. With an empty
    // `password`, the tool then runs with no PGPASSWORD at all, so a password file is its only
    // source.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGUSER"), testdb::user());
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PURCHASING_BIN_DIR "/purchasing-db"), arguments);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Writes the file into this process's scratch directory and returns its path for the tool's
// arguments.
QString writeFile(const QString &name, const QByteArray &content)
{
    const QString path = testdb::scratchDir() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns each result row as its column texts joined by single spaces, for example "110 5 3.33 0 0
// 4", so that whole rows can be compared with strings.
QStringList rows(db::Connection &conn, const QString &sql)
{
    db::Query q(conn, sql);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.columns().size(); ++c)
            values << q.text(c);
        out << values.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

class TestAdminTool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initCreatesTheSchemaOnceAndDemoLoads()
    {
        // Starts from an empty database with no schema. A second init must refuse with exit status
        // 1, and demo with --months 0 must still load the reference data counted below.
        const QString alias = testdb::emptyAlias();
        Run r = admin({QStringLiteral("init"), alias});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = admin({QStringLiteral("init"), alias});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QLatin1String("already exists")), qPrintable(r.err));
        r = admin({QStringLiteral("demo"), alias, QStringLiteral("--months"), QStringLiteral("0")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        auto conn = testdb::connect(alias);
        QVERIFY(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OX010MS")).toInt() >= 300);
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM ZA050MS WHERE PROJECT_ID = 'PURCHASING'")).toInt() >= 70, true);
    }

    // Each row gives the tool's arguments and a text that standard error must contain. @ALIAS
    // stands for a fresh database made when the row runs.
    void clearErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing SQLite file") << QStringList({"export", "/nonexistent/x.db", "QA010MS", "/tmp/x.csv"}) << "not found";
        QTest::newRow("unknown service") << QStringList({"export", "no_such_service", "QA010MS", "/tmp/x.csv"}) << "no_such_service";
        QTest::newRow("not a reference table") << QStringList({"export", "@ALIAS", "OX010MS", "/tmp/x.csv"}) << "not a reference table";
        QTest::newRow("usage") << QStringList({"frobnicate"}) << "usage";
        QTest::newRow("scale out of range") << QStringList({"demo", "@ALIAS", "--scale", "5"}) << "usage";
        QTest::newRow("months not a number") << QStringList({"demo", "@ALIAS", "--months", "x"}) << "usage";
    }
    void clearErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // A fresh database is made for every row, even for rows whose arguments do not name one.
        arguments.replaceInStrings(QStringLiteral("@ALIAS"), testdb::freshAlias());
        const Run r = admin(arguments);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A database of an earlier version is worked on once upgraded: the other
    // commands name the upgrade; it runs once, then finds nothing to do.
    void upgradeBeforeAnyOtherCommand()
    {
        const QString alias = testdb::freshAlias(true);
        {
            auto conn = testdb::connect(alias);
            db::execDdl(*conn, QStringLiteral("DROP TABLE OZ_SCHEMA_VERSION"));   // made before versions were recorded
        }
        const QString file = testdb::scratchDir() + QStringLiteral("/departments.csv");
        // The export must fail with exit status 1, name the upgrade to run, and not write the
        // file.
        Run r = admin({QStringLiteral("export"), alias, QStringLiteral("QA160MS"), file});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("run purchasing-db upgrade %1 first").arg(alias)), qPrintable(r.err));
        QVERIFY(!QFile::exists(file));

        r = admin({QStringLiteral("upgrade"), alias});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The version reads "none" because the version table is missing; the upgrade creates that
        // table again.
        QVERIFY2(r.out.startsWith(QStringLiteral("schema upgraded from version none to %1\n").arg(db::programSchemaVersion().text())),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QLatin1String("  OZ_SCHEMA_VERSION: created\n")), qPrintable(r.out));
        // A second upgrade finds nothing to do and says which version is current.
        r = admin({QStringLiteral("upgrade"), alias});
        QCOMPARE(r.out, QStringLiteral("the schema is current: version %1\n").arg(db::programSchemaVersion().text()));
        r = admin({QStringLiteral("export"), alias, QStringLiteral("QA160MS"), file});
        QVERIFY2(r.code == 0, qPrintable(r.err));
    }

    // The password comes from a file as well as PGPASSWORD; a wrong one is
    // refused without the tool's message showing it.
    void passwordFromAFileNeverInAMessage()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no password");
        const QString alias = testdb::freshAlias();
        // The file ends with a newline, and the export is still expected to succeed, so the
        // newline must not count as part of the password.
        const QString rightFile = writeFile(QStringLiteral("right-password"), testdb::password().toUtf8() + "\n");
        Run r = admin({QStringLiteral("--password-file"), rightFile, QStringLiteral("export"), alias,
                       QStringLiteral("QA160MS"), testdb::scratchDir() + QStringLiteral("/d.csv")}, QString());
        QVERIFY2(r.code == 0, qPrintable(r.err));

        const QString wrong = QStringLiteral("Wr0ng-s3cret");
        const QString wrongFile = writeFile(QStringLiteral("wrong-password"), wrong.toUtf8());
        // An empty `password` leaves PGPASSWORD unset, so the wrong file is the only password the
        // tool can use.
        r = admin({QStringLiteral("--password-file"), wrongFile, QStringLiteral("upgrade"), alias}, QString());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QLatin1String("password authentication failed")), qPrintable(r.err));
        // The server's refusal is shown, but the wrong password itself must not appear in either
        // output.
        QVERIFY2(!r.err.contains(wrong) && !r.out.contains(wrong), qPrintable(r.err));
        // The same holds when the wrong password comes through PGPASSWORD.
        r = admin({QStringLiteral("upgrade"), alias}, wrong);
        QCOMPARE(r.code, 1);
        QVERIFY2(!r.err.contains(wrong), qPrintable(r.err));
    }

    void importIsAllOrNothing()
    {
        const QString alias = testdb::freshAlias(true);
        auto conn = testdb::connect(alias);
        const QString before = db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM QA010MS"));
        const QString bad = writeFile(QStringLiteral("bad.csv"),
                                      "EMP_NO,EMP_K_NAME,EMP_STAY_CODE\nX0000001,홍길동,1\nX0000002,\"unclosed,1\n");
        Run r = admin({QStringLiteral("import"), alias, QStringLiteral("QA010MS"), bad});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QLatin1String("bad.csv:3")), qPrintable(r.err));
        const QString wrongCount = writeFile(QStringLiteral("count.csv"), "EMP_NO,EMP_K_NAME\nX0000001,홍길동\nX0000002\n");
        r = admin({QStringLiteral("import"), alias, QStringLiteral("QA010MS"), wrongCount});
        QVERIFY2(r.err.contains(QLatin1String("count.csv:3")), qPrintable(r.err));
        // The unchanged count shows that neither file loaded any line.
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM QA010MS")), before);

        const QString exported = testdb::scratchDir() + QStringLiteral("/employees.csv");
        r = admin({QStringLiteral("export"), alias, QStringLiteral("QA010MS"), exported});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // A quoted field that contains a comma is read as one value.
        const QString good = writeFile(QStringLiteral("good.csv"), "EMP_NO,EMP_K_NAME,EMP_STAY_CODE\nX0000001,\"홍, 길동\",1\n");
        // The table name is accepted in lower case.
        r = admin({QStringLiteral("import"), alias, QStringLiteral("qa010ms"), good});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The import replaced the table's rows, so the only row left is the file's. Loading the
        // earlier export then brings back the original count.
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS")), QStringLiteral("홍, 길동"));
        r = admin({QStringLiteral("import"), alias, QStringLiteral("QA010MS"), exported});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM QA010MS")), before);
    }

    // The outlet sales come as a file of the sales system: a file with faults
    // names every faulty line and loads nothing; a good one replaces the days
    // it holds, and the daily cost report measures the issues against them.
    void salesFeedTheCostReport()
    {
        using namespace fixtures;
        // Uses demo data, which supplies the outlets that JA010MS names.
        const QString alias = testdb::freshAlias(true);
        auto conn = testdb::connect(alias);
        // Food costs 100 a unit and beer 50. Kitchen 210 belongs to outlet 2010, 220 to 2020, the food store
        // 110 to none. 06-01: 210 food 6; 06-02: 210 food 3 and beer 4, 220 food 5, 110 food 2.
        const QString food = QStringLiteral("L1020001"), beer = QStringLiteral("B1010001");
        for (const char *day : {"2026-06-01", "2026-06-02"}) {
            dailyCost(*conn, day, food, 100);
            dailyCost(*conn, day, beer, 50);
        }
        issue(*conn, "2026-06-01", 1, "210", "1", "2", "2026-06-01", food, 6);
        issue(*conn, "2026-06-02", 1, "210", "1", "2", "2026-06-02", food, 3);
        issue(*conn, "2026-06-02", 2, "210", "1", "2", "2026-06-02", beer, 4);
        issue(*conn, "2026-06-02", 1, "220", "1", "2", "2026-06-02", food, 5);
        issue(*conn, "2026-06-02", 1, "110", "1", "2", "2026-06-02", food, 2);

        // Three rows over two days. The empty beverage amount of outlet 2020 is accepted.
        const QString first = writeFile(QStringLiteral("sales.csv"),
                                        "SALE_DATE,UPJANG_CODE,FOOD_AMT,BEVE_AMT\n"
                                        "2026-06-01,2010,2000,500\n"
                                        "2026-06-02,2010,1200,800\n"
                                        "2026-06-02,2020,2000,\n");
        const QString before = db::Query::scalar(
            *conn, QStringLiteral("SELECT COUNT(*) FROM JA020MS WHERE SALE_DATE IN ('2026-06-01', '2026-06-02')"));
        Run r = admin({QStringLiteral("import"), alias, QStringLiteral("JA020MS"), first});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The days a file holds are replaced whole: the reader is told how much went.
        QCOMPARE(r.out, QStringLiteral("JA020MS: 3 rows loaded, replacing %1 stored rows of 2 day(s): 2026-06-01, 2026-06-02\n")
                            .arg(before));
        const QString sales = QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT FROM JA020MS "
                                             "ORDER BY SALE_DATE, UPJANG_CODE");
        // Kept for comparison after the faulty import, which must change nothing.
        const QStringList loaded = rows(*conn, sales);

        const QString faulty = writeFile(QStringLiteral("faulty.csv"),
                                         "SALE_DATE,UPJANG_CODE,FOOD_AMT,BEVE_AMT\n"
                                         "2026-06-02,2010,1500,800\n"
                                         "2026-06-31,2020,2500,0\n"
                                         "2026-06-02,9999,100,0\n"
                                         "2026-06-02,2010,100.5,0\n"
                                         "2026-06-03,2010,100\n"
                                         "2026-06-04,2010,123456789012345,0\n");
        r = admin({QStringLiteral("import"), alias, QStringLiteral("JA020MS"), faulty});
        QCOMPARE(r.code, 1);
        for (const char *fault : {"faulty.csv:3: SALE_DATE is not a date", "faulty.csv:4: UPJANG_CODE 9999 names nothing in JA010MS",
                                  "faulty.csv:5: FOOD_AMT takes 0 decimals at most: 100.5",
                                  "faulty.csv:5: SALE_DATE, UPJANG_CODE = 2026-06-02, 2010 is given again (first on line 2)",
                                  "faulty.csv:6: 3 fields where the heading has 4",
                                  "faulty.csv:7: FOOD_AMT takes 14 digits before the point at most"})
            QVERIFY2(r.err.contains(QLatin1String(fault)), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QLatin1String("faulty.csv:2:")), qPrintable(r.err));
        QCOMPARE(rows(*conn, sales), loaded);

        // The sales system sends 06-02 again, corrected: that day is replaced, 06-01 stays.
        const QString corrected = writeFile(QStringLiteral("corrected.csv"),
                                            "\xEF\xBB\xBFSALE_DATE,UPJANG_CODE,FOOD_AMT,BEVE_AMT\r\n"
                                            "2026-06-02,2010,1500,800\r\n"
                                            "2026-06-02,2020,2500,0\r\n");
        // The corrected file starts with a UTF-8 byte order mark and uses CRLF line ends, and both
        // must be accepted.
        r = admin({QStringLiteral("import"), alias, QStringLiteral("JA020MS"), corrected});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The two stored rows of 06-02 are the ones from the first file; the 06-01 row stays.
        QCOMPARE(r.out, QStringLiteral("JA020MS: 2 rows loaded, replacing 2 stored rows of 1 day(s): 2026-06-02\n"));
        const QString exported = testdb::scratchDir() + QStringLiteral("/sales-out.csv");
        r = admin({QStringLiteral("export"), alias, QStringLiteral("JA020MS"), exported});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The export is written with LF line ends and no byte order mark. The beverage amount of
        // 2020 now reads 0 from the corrected file.
        QCOMPARE(readFile(exported), QByteArray("SALE_DATE,UPJANG_CODE,FOOD_AMT,BEVE_AMT\n"
                                                "2026-06-01,2010,2000,500\n"
                                                "2026-06-02,2010,1500,800\n"
                                                "2026-06-02,2020,2500,0\n"));

        // 06-02, percentages (food today, month to date; beverage today, month to date; combined today):
        // 2010 food 300 / 1,500 = 20 %, 900 / 3,500 = 25.71 %; beer 200 / 800 = 25 %, 200 / 1,300 = 15.38 %;
        //      combined 500 / 2,300 = 0.22 → 22.
        // 2020 food 500 / 2,500 = 20 % today and for the month; no beverage sales; combined 20.
        // 110 against every outlet's sales: food 200 / 4,000 = 5 %, 200 / 6,000 = 3.33 %; combined
        //      200 / 4,800 = 0.04 → 4.
        QCOMPARE(call(*conn, "PR_O_DAILY_COST_REPORT", {{"I_DATE", "2026-06-02"}}), QStringLiteral("Y"));
        // Rows are sorted by code as text, so store 110 comes before outlets 2010 and 2020. An
        // outlet with no beverage sales shows 0 for both beverage figures.
        QCOMPARE(rows(*conn, "SELECT GUBUN_CD2, FOOD_TP, FOOD_MTDP, BEVE_TP, BEVE_MTDP, TOT_TP FROM OT010MS "
                             "WHERE COST_DATE = '2026-06-02' AND GUBUN_CD2 IN ('110', '2010', '2020') ORDER BY GUBUN_CD2"),
                 (QStringList{"110 5 3.33 0 0 4", "2010 20 25.71 25 15.38 22", "2020 20 20 0 0 20"}));
    }
};

QTEST_GUILESS_MAIN(TestAdminTool)
#include "tst_admin_tool.moc"
