// Fractional quantities and amounts on both engines. SQLite keeps a NUMERIC
// column as a double, so a stock kept by adding and subtracting drifts off
// the decimal (0.7 - 0.4 = 0.29999999999999993) and a later comparison with
// the 0.3 the screen shows fails. The stock engine stores every figure at its
// column's five decimals: each check below reads the stored double, which
// must be the decimal's own, not one that merely prints alike.

#include "support/ClosingFixtures.h"
#include "support/StockFixtures.h"
#include "support/StockInvariants.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

const QString kItem = QStringLiteral("A0000001");
const char *const kPut = "PR_O_DATE_STOCK_PUT_UPDATE";
const char *const kDeli = "PR_O_DATE_STOCK_DELI_UPDATE";

using Params = QList<QPair<QString, QString>>;

// Empty when the value V the statement selects is stored as the decimal
// `expected` (its double is the decimal's and its text reads so), else what
// is stored.
QString notStoredAs(db::Connection &conn, const QString &sql, const Params &params, const QString &expected)
{
    db::Query q(conn, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    if (!q.next())
        return QStringLiteral("no row: ") + sql;
    const double stored = q.number(QStringLiteral("V"));
    if (stored == expected.toDouble() && q.text(QStringLiteral("V")) == expected)
        return {};
    return QStringLiteral("%1 is %2 (%3), not %4").arg(sql, q.text(QStringLiteral("V"))).arg(stored, 0, 'g', 17).arg(expected);
}

QString stockRowFigure(const QString &month, const QString &column)
{
    return QStringLiteral("SELECT %1 V FROM OZ010MS WHERE STOC_YYMM = '%2' AND STRG_CODE = '101' AND ITEM_CODE = :I")
        .arg(column, month);
}

QString decimalText(double v) { return QString::number(db::roundTo(v, db::kQtyScale), 'g', 15); }

} // namespace

class TestStockDecimals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Receipts, issues (each a document of lines of one item) and a count in
    // March; a receipt of 1 in May was posted first, so every March posting
    // is carried into April and May as well.
    void quantitiesAreStoredAtTheirScale_data()
    {
        QTest::addColumn<QList<double>>("receipts");
        QTest::addColumn<QList<QList<double>>>("issues");
        QTest::addColumn<double>("counted");   // below 0: no count
        QTest::addColumn<QStringList>("march");  // COLUMN=stored decimal
        QTest::newRow("receive 0.7, issue 0.4") << QList<double>{0.7} << QList<QList<double>>{{0.4}} << -1.0
                                                << QStringList{"STOC_QTY=0.3", "CURR_DELI_QTY=0.4"};
        QTest::newRow("then issue 0.3") << QList<double>{0.7} << QList<QList<double>>{{0.4}, {0.3}} << -1.0
                                        << QStringList{"STOC_QTY=0", "CURR_DELI_QTY=0.7"};
        QTest::newRow("lines of 0.1 and 0.2 against 0.3") << QList<double>{0.3} << QList<QList<double>>{{0.1, 0.2}} << -1.0
                                                          << QStringList{"STOC_QTY=0", "CURR_DELI_QTY=0.3"};
        QTest::newRow("ten receipts of 0.1") << QList<double>(10, 0.1) << QList<QList<double>>{} << -1.0
                                             << QStringList{"CURR_PUT_QTY=1", "STOC_QTY=1"};
        QTest::newRow("count of 0.333 over 0.7 - 0.4")
            << QList<double>{0.7} << QList<QList<double>>{{0.4}} << 0.333
            << QStringList{"STOC_QTY=0.333", "STOC_ACTU_QTY=-0.033", "CURR_DELI_QTY=0.367"};
    }
    void quantitiesAreStoredAtTheirScale()
    {
        QFETCH(QList<double>, receipts);
        QFETCH(QList<QList<double>>, issues);
        QFETCH(double, counted);
        QFETCH(QStringList, march);
        auto conn = testdb::connect(testdb::freshAlias());
        stockfx::Documents docs(*conn);
        const Params item = {{"I", kItem}};

        docs.receipt("IN20260500001", "101", {{kItem, 1}}, "2026-05-02");
        QCOMPARE(stockfx::post(*conn, kPut, "I_PUT_NO", "IN20260500001", "INS"), QStringLiteral("Y"));
        double received = 0;
        for (int i = 0; i < receipts.size(); ++i) {
            const QString no = QStringLiteral("IN202603%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            docs.receipt(no, "101", {{kItem, receipts.at(i)}}, "2026-03-02");
            QCOMPARE(stockfx::post(*conn, kPut, "I_PUT_NO", no, "INS"), QStringLiteral("Y"));
            received += receipts.at(i);
        }
        QStringList issued;
        for (int i = 0; i < issues.size(); ++i) {
            const QString no = QStringLiteral("DE202603%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            QList<stockfx::Line> lines;
            for (const double qty : issues.at(i))
                lines.append({kItem, qty});
            docs.issue(no, "1", "2026-03-10", "101", lines, "2026-03-10");
            QCOMPARE(stockfx::post(*conn, kDeli, "I_DELI_NO", no, "INS"), QStringLiteral("Y"));
            issued << no;
        }
        if (counted >= 0) {
            // The count screen stores the adjustment as counted - book.
            const double book = GetStockQty("101", kItem, "2026-03-31", *conn);
            docs.silLines("2026-03-31", "101", "2", {{kItem, counted, db::roundTo(counted - book, db::kQtyScale), book}});
            QCOMPARE(stockfx::call(*conn, "PR_O_DATE_STOCK_SIL_UPDATE",
                                   {{"I_SILS_DATE", "2026-03-31"}, {"I_STRG_CODE", "101"}, {"I_FLAG", "INS"}, {"I_DIVE_CODE", ""}}),
                     QStringLiteral("Y"));
        }

        QString stock;
        for (const QString &figure : march) {
            const QString column = figure.section(QLatin1Char('='), 0, 0), value = figure.section(QLatin1Char('='), 1);
            const QString wrong = notStoredAs(*conn, stockRowFigure("202603", column), item, value);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (column == QLatin1String("STOC_QTY"))
                stock = value;
        }
        // What a screen reads is that decimal, in March and carried on into May.
        QVERIFY(GetStockQty("101", kItem, "2026-03-31", *conn) == stock.toDouble());
        const QString may = decimalText(stock.toDouble() + 1);
        const QString wrongInMay = notStoredAs(*conn, stockRowFigure("202605", "STOC_QTY"), item, may);
        QVERIFY2(wrongInMay.isEmpty(), qPrintable(wrongInMay));
        const QStringList broken = stockfx::checkInvariants(*conn);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));

        // Taking the issues and the count back leaves exactly what was received.
        for (const QString &no : std::as_const(issued))
            QCOMPARE(stockfx::post(*conn, kDeli, "I_DELI_NO", no, "DEL"), QStringLiteral("Y"));
        QCOMPARE(stockfx::call(*conn, "PR_O_DATE_STOCK_SIL_UPDATE",
                               {{"I_SILS_DATE", "2026-03-31"}, {"I_STRG_CODE", "101"}, {"I_FLAG", "DEL"}, {"I_DIVE_CODE", ""}}),
                 QStringLiteral("Y"));
        const Params left = {{"202603", decimalText(received)}, {"202605", decimalText(received + 1)}};
        for (const auto &[month, expected] : left) {
            const QString wrong = notStoredAs(*conn, stockRowFigure(month, "STOC_QTY"), item, expected);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }

    // A unit cost of 10 / 3 and a stock of 2.5: the daily price list, the
    // month's average and the value carried into later months keep five
    // decimals, the product 2.5 x 3.33333 = 8.333325 rounded half away from
    // zero, whether a closing or a posting writes it.
    void valuesAreStoredAtTheirScale()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        fixtures::stockRow(*conn, "202605", "110", kItem, 0, 0, 2.5);
        fixtures::receipt(*conn, "2026-05-02", 1, "110", "2026-05-03", kItem, 3, 10);
        fixtures::issue(*conn, "2026-05-04", 1, "110", "1", "2", "2026-05-04", kItem, 0.5);
        QCOMPARE(stockfx::call(*conn, "PR_O_DAY_END", {{"I_DATE", "2026-05-31"}}), QStringLiteral("Y"));
        fixtures::monthDaysClosed(*conn, QStringLiteral("2026-05"));
        QCOMPARE(stockfx::call(*conn, "PR_O_STOCK_TOTAL_AVERAGE", {{"I_YYMM", "202605"}, {"I_EMP_NO", "A0000001"}}),
                 QStringLiteral("Y"));
        stockfx::Documents docs(*conn);
        docs.receipt("IN20260700001", "110", {{kItem, 1}}, "2026-07-02");
        QCOMPARE(stockfx::post(*conn, kPut, "I_PUT_NO", "IN20260700001", "INS"), QStringLiteral("Y"));

        const QString priceList = "SELECT %1 V FROM OZ050MS WHERE STOCK_DATE = '2026-05-31' AND ITEM_CODE = :I";
        const QString average = "SELECT %1 V FROM OZ040MS WHERE YYMM = '202605' AND ITEM_CODE = :I";
        const QString row = "SELECT %1 V FROM OZ010MS WHERE STOC_YYMM = '%2' AND STRG_CODE = '110' AND ITEM_CODE = :I";
        const Params stored = {
            {priceList.arg("STOCK_QTY"), "2.5"},
            {priceList.arg("STOCK_COST"), "3.33333"},
            {priceList.arg("STOCK_AMT"), "8.33333"},
            {average.arg("QTY"), "2.5"},
            {average.arg("COST"), "3.33333"},
            {average.arg("AMT"), "8.33333"},
            {row.arg("OVER_AMT", "202606"), "8.33333"},   // carried by the closing of the month's last day
            {row.arg("OVER_AMT", "202607"), "8.33333"},   // carried by the posting of July's receipt
            {row.arg("STOC_QTY", "202607"), "3.5"},
        };
        for (const auto &[sql, expected] : stored) {
            const QString wrong = notStoredAs(*conn, sql, {{"I", kItem}}, expected);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }

    // The cost a closing divides out on the server: the exact quotient
    // rounded half away from zero at five decimals, the same on both engines
    // and as the program divides (worked out by hand).
    void quotientsAreExactOnBothEngines()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        const QList<std::tuple<QString, QString, QString>> cases = {
            {"10", "3", "3.33333"},          {"2", "3", "0.66667"},
            {"-2", "3", "-0.66667"},         {"0.00003", "2", "0.00002"},
            {"-0.00003", "2", "-0.00002"},   {"12345678.12345", "3.00001", "4115212.32378"},
            {"4200", "44", "95.45455"},      {"5", "0", "0"},
        };
        for (const auto &[a, b, expected] : cases) {
            const QString wrong = notStoredAs(*conn, "SELECT DEC_DIV(CAST(:A AS NUMERIC), CAST(:B AS NUMERIC), 5) V",
                                              {{"A", a}, {"B", b}}, expected);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            QCOMPARE(db::divideAt(a.toDouble(), b.toDouble(), 5), expected.toDouble());
        }
    }

    // One fixture run on either engine leaves the same figures in the stock
    // tables, to the last stored decimal, worked out by hand: a unit cost of
    // 30 / 9 = 3.33333 (not 3.333333...) values 7 at 23.33331; 0.5 at
    // 3.00001 is 1.500005, rounded half away from zero to 1.50001; and a
    // carried quantity grown by a later posting is valued anew (2 x 3.00001),
    // not as the sum of the rounded parts (4.50002 + 1.50001).
    //   May, warehouse 101: A0000001 received 3 for 10 and 6 for 20, 2 issued;
    //                       A0000002 received 1 for 3.00001, 0.5 issued.
    //   June: A0000001 received 0.5 for 2.5, A0000002 1 for 3.00001.
    //   May's and June's last days closed (which carries the stock into June
    //   and July), then A0000002 received 0.5 for 1.50001 on a day of May,
    //   May purchase- and system-closed.
    void oneFixtureStoresTheSameFiguresOnBothEngines()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        stockfx::Documents docs(*conn);
        docs.receipt("IN20260500001", "101", {{kItem, 3, 10}}, "2026-05-02");
        docs.receipt("IN20260500002", "101", {{kItem, 6, 20}, {"A0000002", 1, 3.00001}}, "2026-05-03");
        docs.issue("DE20260500001", "1", "2026-05-04", "101", {{kItem, 2}, {"A0000002", 0.5}}, "2026-05-04");
        docs.receipt("IN20260600001", "101", {{kItem, 0.5, 2.5}, {"A0000002", 1, 3.00001}}, "2026-06-02");
        for (const char *no : {"IN20260500001", "IN20260500002", "IN20260600001"})
            QCOMPARE(stockfx::post(*conn, kPut, "I_PUT_NO", no, "INS"), QStringLiteral("Y"));
        QCOMPARE(stockfx::post(*conn, kDeli, "I_DELI_NO", "DE20260500001", "INS"), QStringLiteral("Y"));
        for (const QString day : {"2026-05-31", "2026-06-30"}) {
            QCOMPARE(stockfx::call(*conn, "PR_O_OZ010MS_RESET", {{"I_DATE", QString(day).remove('-').left(6)}}),
                     QStringLiteral("Y"));
            QCOMPARE(stockfx::call(*conn, "PR_O_DAY_END", {{"I_DATE", day}}), QStringLiteral("Y"));
        }
        docs.receipt("IN20260500003", "101", {{"A0000002", 0.5, 1.50001}}, "2026-05-20");
        QCOMPARE(stockfx::post(*conn, kPut, "I_PUT_NO", "IN20260500003", "INS"), QStringLiteral("Y"));
        fixtures::monthDaysClosed(*conn, QStringLiteral("2026-05"));
        QCOMPARE(stockfx::call(*conn, "PR_O_STOCK_TOTAL_AVERAGE", {{"I_YYMM", "202605"}, {"I_EMP_NO", "A0000001"}}),
                 QStringLiteral("Y"));
        QCOMPARE(stockfx::call(*conn, "PR_O_STOCK_END", {{"I_YYMM", "202605"}}), QStringLiteral("Y"));

        const QStringList expected = {
            "OZ010MS 202605 101 A0000001 0.00000 0.00000 9.00000 0.00000 2.00000 7.00000",
            "OZ010MS 202605 101 A0000002 0.00000 0.00000 1.50000 0.00000 0.50000 1.00000",
            "OZ010MS 202606 101 A0000001 7.00000 23.33331 0.50000 0.00000 0.00000 7.50000",
            // 1 at May's cost of 3.00001
            "OZ010MS 202606 101 A0000002 1.00000 3.00001 1.00000 0.00000 0.00000 2.00000",
            // carried on by the closing of June's last day at June's costs
            "OZ010MS 202607 101 A0000001 7.50000 25.83330 0.00000 0.00000 0.00000 7.50000",
            // 1.5 carried at June's 3.00001, then 2: 6.00002
            "OZ010MS 202607 101 A0000002 2.00000 6.00002 0.00000 0.00000 0.00000 2.00000",
            "OZ040MS 202605 A0000001 7.00000 3.33333 23.33331",
            // 4.50002 / 1.5 = 3.00001
            "OZ040MS 202605 A0000002 1.00000 3.00001 3.00001",
            "OZ050MS 2026-05-31 A0000001 7.00000 3.33333 23.33331",
            "OZ050MS 2026-05-31 A0000002 0.50000 3.00001 1.50001",
            // (23.33331 + 2.5) / 7.5 = 3.44444, x 7.5 = 25.8333; (1.50001 + 3.00001) / 1.5 = 3.00001, x 1.5
            "OZ050MS 2026-06-30 A0000001 7.50000 3.44444 25.83330",
            "OZ050MS 2026-06-30 A0000002 1.50000 3.00001 4.50002",
        };
        QStringList stored, notDecimal;
        const QList<QPair<QString, QStringList>> tables = {
            {"SELECT STOC_YYMM, STRG_CODE, ITEM_CODE FROM OZ010MS ORDER BY STOC_YYMM, STRG_CODE, ITEM_CODE",
             {"OVER_QTY", "OVER_AMT", "CURR_PUT_QTY", "CURR_RETU_QTY", "CURR_DELI_QTY", "STOC_QTY"}},
            {"SELECT YYMM, ITEM_CODE FROM OZ040MS ORDER BY YYMM, ITEM_CODE", {"QTY", "COST", "AMT"}},
            {"SELECT STOCK_DATE, ITEM_CODE FROM OZ050MS ORDER BY STOCK_DATE, ITEM_CODE", {"STOCK_QTY", "STOCK_COST", "STOCK_AMT"}},
        };
        for (const auto &[keySql, figures] : tables) {
            const QString table = keySql.section(QLatin1String("FROM "), 1).section(QLatin1Char(' '), 0, 0);
            db::Query q(*conn, keySql.section(QLatin1String(" FROM"), 0, 0) + QLatin1Char(',') + figures.join(QLatin1Char(','))
                                   + QLatin1String(" FROM") + keySql.section(QLatin1String(" FROM"), 1));
            q.exec();
            while (q.next()) {
                QStringList row{table};
                const int keys = q.columns().size() - figures.size();
                for (int k = 0; k < keys; ++k)
                    row << q.text(k);
                for (const QString &f : figures) {
                    const double v = q.number(f);
                    row << QString::number(v, 'f', 5);
                    if (v != db::roundTo(v, db::kValueScale))
                        notDecimal << QStringLiteral("%1 %2 = %3").arg(row.join(' '), f).arg(v, 0, 'g', 17);
                }
                stored << row.join(QLatin1Char(' '));
            }
        }
        QCOMPARE(stored.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        QVERIFY2(notDecimal.isEmpty(), qPrintable(notDecimal.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestStockDecimals)
#include "tst_stock_decimals.moc"
