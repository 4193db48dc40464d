// The stock held against its documents and repaired from them. Two months of
// a site's history as the program writes it check clean; each damage a
// crash, a restore or a statement run by hand leaves is found, with the rows
// it concerns named and the documents behind them, and the repair leaves the
// stock checking clean and holding what the documents made of it before the
// damage. A row changed by hand that still adds up escapes the day
// closing's rebuild, not the repair; the repair runs beside a workstation
// that posts.

#include "db/Decimal.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "db/StockCheck.h"
#include "demo/DemoHistory.h"
#include "modules/closing/StockRepair.h"
#include "support/OtherWorkstation.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace db::stockcheck;

namespace {

// October and November 2026 of a food store, a kitchen, the consumables
// store and the housekeeping it supplies: every day and both months closed,
// the stock carried into December.
demo::HistoryOptions twoMonths()
{
    // The history covers four warehouses by code. initTestCase expects 61 closed days (October's
    // 31 plus November's 30) and 2 closed months, which follow from this first month and month
    // count.
    demo::HistoryOptions options;
    options.firstMonth = QDate(2026, 10, 1);
    options.months = 2;
    options.warehouses = {QStringLiteral("110"), QStringLiteral("210"), QStringLiteral("130"), QStringLiteral("270")};
    return options;
}

QStringList rows(db::Connection &conn, const QString &sql, const db::Params &params = {})
{
    db::Query q(conn, sql);
    for (const auto &[name, value] : params)
        if (q.parameterNames().contains(name))
            q.bind(name, value);
    q.exec();
    QStringList out;
    // The column count is read once before the loop, since every row of a result has the same
    // width.
    const int columns = int(q.columns().size());
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < columns; ++c)
            fields << q.text(c);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// Every figure of the stock tables as the readers take them (rows of
// nothing but zeros are no rows), without the audit columns.
QStringList figures(db::Connection &conn)
{
    // Each table's figures are rounded to 5 places, so noise in recomputed values does not count
    // as a difference. The five tables are appended and then the whole list is sorted, so
    // comparing with m_figures ignores row order. An all-zero OZ010MS row written back by the
    // repair equals one that was never there.
    QStringList out;
    out << rows(conn, QStringLiteral(
        "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, ROUND(OVER_QTY,5), ROUND(OVER_AMT,5), ROUND(CURR_PUT_QTY,5), "
        "       ROUND(CURR_RETU_QTY,5), ROUND(CURR_DELI_QTY,5), ROUND(TAGE_DELI_QTY,5), ROUND(LOSS_DELI_QTY,5), "
        "       ROUND(MOVE_PUT_QTY,5), ROUND(MOVE_DELI_QTY,5), ROUND(STOC_ACTU_QTY,5), ROUND(STOC_QTY,5) FROM OZ010MS "
        " WHERE ABS(OVER_QTY) + ABS(OVER_AMT) + ABS(CURR_PUT_QTY) + ABS(CURR_RETU_QTY) + ABS(CURR_DELI_QTY) "
        "     + ABS(MOVE_PUT_QTY) + ABS(MOVE_DELI_QTY) + ABS(STOC_ACTU_QTY) + ABS(STOC_QTY) > 0.000001"));
    out << rows(conn, QStringLiteral("SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, ROUND(QTY,5), "
                                     "ROUND(AMT,5) FROM OZ_POSTING_JOURNAL"));
    out << rows(conn, QStringLiteral("SELECT TO_CHAR(STOCK_DATE,'YYYY-MM-DD'), ITEM_CODE, ROUND(STOCK_QTY,5), "
                                     "ROUND(STOCK_COST,5), ROUND(STOCK_AMT,5) FROM OZ050MS"));
    out << rows(conn, QStringLiteral("SELECT YYMM, ITEM_CODE, ROUND(QTY,5), ROUND(COST,5), ROUND(AMT,5) FROM OZ040MS"));
    // The closing flags of each month are included, so a repair that reopens or recloses a month
    // shows up as a difference.
    out << rows(conn, QStringLiteral("SELECT CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE FROM OZ030MS"));
    out.sort();
    return out;
}

// A finding's row: "OZ010MS 202611 110 L1010001", "OZ050MS 2026-11-10 - L1010001".
QString rowOf(const Finding &f)
{
    // Tables without a warehouse (the day and month price tables) leave f.warehouse empty. It
    // prints as '-', so every row keeps four space-separated fields and matches patterns such as
    // "OZ040MS 202610 - {I}".
    return QStringLiteral("%1 %2 %3 %4").arg(tableName(f.table), f.period, f.warehouse.isEmpty() ? QStringLiteral("-") : f.warehouse, f.item);
}

// Lists each row once, however many of its columns have findings, sorted so it compares directly
// with the sorted expected list.
QStringList rowsNamed(const Report &report)
{
    QStringList out;
    for (const Finding &f : report.findings)
        if (!out.contains(rowOf(f)))
            out << rowOf(f);
    out.sort();
    return out;
}

// Gives one entry per finding with its column, keeping duplicates and order; the tests only ask
// whether an entry is contained.
QStringList columnsNamed(const Report &report)
{
    QStringList out;
    for (const Finding &f : report.findings)
        out << rowOf(f) + QLatin1Char(' ') + f.column;
    return out;
}

// Joins the texts of at most the first 12 findings, one per line, to keep a failure message short.
QString texts(const Report &report)
{
    QStringList out;
    for (const Finding &f : report.findings.mid(0, 12))
        out << f.text();
    return out.join(QLatin1Char('\n'));
}

db::Params victimOf(db::Connection &conn, const QString &sql)
{
    db::Query q(conn, sql);
    q.exec();
    if (!q.next())
        return {};
    db::Params params;
    for (const QString &column : q.columns())
        params.append({column.toUpper(), q.text(column)});
    return params;
}

// Replaces each {NAME} with the victim's value. For example, "OZ010MS 202610 {S} {I}" with S=110
// and I=L1010001 becomes "OZ010MS 202610 110 L1010001".
QString filled(QString pattern, const db::Params &victim)
{
    for (const auto &[name, value] : victim)
        pattern.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return pattern;
}

// A receipt of `qty` of the item into the warehouse, confirmed on `day`, as
// its screens leave it (its posting left to the caller).
void receipt(db::Connection &conn, const QString &no, const QString &supplier, const QString &strg, const QString &item,
             double qty, const QString &day)
{
    // Writes the header with INSP_NUM 1 and the detail line as sequence 1, both keyed by day and
    // supplier. The ordered and received quantities are both qty and the amount is qty×1000, so a
    // receipt of 2 is worth 2000.
    db::exec(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE) "
                                  "VALUES (:D, :C, 1, :NO, :S, :D)"),
             {{"D", day}, {"C", supplier}, {"NO", no}, {"S", strg}});
    db::exec(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, ORDE_QTY, "
                                  "PUT_QTY, AMT) VALUES (:D, :C, 1, 1, :NO, :I, :Q, :Q, :A)"),
             {{"D", day}, {"C", supplier}, {"NO", no}, {"I", item}, {"Q", db::decimalText(qty)},
              {"A", db::decimalText(qty * 1000)}});
}

// The victim of the known case: a row of November with receipts whose
// stock is carried into December.
const char *const kReceivedInNovember =
    "SELECT O.STRG_CODE S, O.ITEM_CODE I FROM OZ010MS O JOIN OZ010MS N ON N.STRG_CODE = O.STRG_CODE "
    "   AND N.ITEM_CODE = O.ITEM_CODE AND N.STOC_YYMM = '202612' "
    "WHERE O.STOC_YYMM = '202611' AND O.CURR_PUT_QTY > 0 AND N.STOC_QTY > 0 ORDER BY O.STRG_CODE, O.ITEM_CODE LIMIT 1";

// Five more received in November, carried into December: every row still
// adds up and carries what the month before leaves.
const QStringList kPlusFive = {
    QStringLiteral("UPDATE OZ010MS SET CURR_PUT_QTY = CURR_PUT_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                   "WHERE STOC_YYMM = '202611' AND STRG_CODE = :S AND ITEM_CODE = :I"),
    QStringLiteral("UPDATE OZ010MS SET OVER_QTY = OVER_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                   "WHERE STOC_YYMM = '202612' AND STRG_CODE = :S AND ITEM_CODE = :I"),
};

// Runs the statements in one transaction, binding only the params each one declares. Any statement
// that touches no row fails the check, so a victim that matched nothing cannot pass as damage
// done.
void damage(db::Connection &conn, const QStringList &statements, const db::Params &victim)
{
    // Commits only after every statement has run, so both of kPlusFive's updates land together.
    db::Transaction tx(conn);
    for (const QString &sql : statements) {
        db::Query q(conn, sql);
        for (const auto &[name, value] : victim)
            if (q.parameterNames().contains(name))
                q.bind(name, value);
        QVERIFY2(q.exec().rowsAffected() > 0, qPrintable(sql));
    }
    tx.commit();
}

} // namespace

class TestStockRepair : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds the two months once in a fresh database, and each test works on a copy, so no damage
    // carries over between tests. The clean report with 61 days and 2 months proves the undamaged
    // history checks clean. m_figures keeps its figures as the state every repair must restore.
    void initTestCase()
    {
        m_history = testdb::freshAlias(true);
        auto conn = testdb::connect(m_history);
        demo::generateHistory(*conn, twoMonths());
        const Report report = checkStock(*conn);
        QVERIFY2(report.clean(), qPrintable(texts(report)));
        QCOMPARE(report.closedDays, 61);
        QCOMPARE(report.closedMonths, 2);
        QVERIFY(report.stockRows > 100);
        QVERIFY(report.journalEntries > 100);
        m_figures = figures(*conn);
    }

    // Each row gives a victim query run before the damage, the statements that do the damage, and
    // the rows expected. Those rows come either as patterns filled from the victim or from
    // namedSql when they depend on the data, such as every row a receipt's journal touched.
    void damageIsFoundAndRepaired_data()
    {
        QTest::addColumn<QString>("victim");       // the rows damaged: S(warehouse), I(item), K(document)
        QTest::addColumn<QStringList>("damage");   // statements run by hand
        QTest::addColumn<QStringList>("named");    // the rows the check must name, and only those
        QTest::addColumn<QString>("namedSql");     // or the rows a statement lists before the damage
        QTest::addColumn<QStringList>("columns");  // columns among those named
        QTest::addColumn<bool>("documented");      // the findings name documents

        // Three more delivered in October while the closing stock stays the same, so the row no
        // longer adds up; only that row and its CURR_DELI_QTY are expected.
        QTest::newRow("a figure changed")
            << "SELECT STRG_CODE S, ITEM_CODE I FROM OZ010MS WHERE STOC_YYMM = '202610' AND CURR_DELI_QTY > 0 "
               "ORDER BY STRG_CODE, ITEM_CODE LIMIT 1"
            << QStringList{"UPDATE OZ010MS SET CURR_DELI_QTY = CURR_DELI_QTY + 3 "
                           "WHERE STOC_YYMM = '202610' AND STRG_CODE = :S AND ITEM_CODE = :I"}
            << QStringList{"OZ010MS 202610 {S} {I}"} << QString() << QStringList{"OZ010MS 202610 {S} {I} CURR_DELI_QTY"}
            << true;
        // Both months' rows are expected even though each still adds up, because the documents
        // give 5 less received in November and 5 less carried into December.
        QTest::newRow("five more received, still adding up")
            << kReceivedInNovember << kPlusFive << QStringList{"OZ010MS 202611 {S} {I}", "OZ010MS 202612 {S} {I}"}
            << QString()
            << QStringList{"OZ010MS 202611 {S} {I} CURR_PUT_QTY", "OZ010MS 202611 {S} {I} STOC_QTY",
                           "OZ010MS 202612 {S} {I} OVER_QTY", "OZ010MS 202612 {S} {I} STOC_QTY"}
            << true;
        // The victim is picked with both stock and deliveries, so the lost row's derived STOC_QTY
        // and CURR_DELI_QTY are nonzero and are reported.
        QTest::newRow("a row lost")
            << "SELECT STRG_CODE S, ITEM_CODE I FROM OZ010MS WHERE STOC_YYMM = '202611' AND STOC_QTY > 0 "
               "AND CURR_DELI_QTY > 0 ORDER BY STRG_CODE, ITEM_CODE LIMIT 1"
            << QStringList{"DELETE FROM OZ010MS WHERE STOC_YYMM = '202611' AND STRG_CODE = :S AND ITEM_CODE = :I"}
            << QStringList{"OZ010MS 202611 {S} {I}"} << QString()
            << QStringList{"OZ010MS 202611 {S} {I} STOC_QTY", "OZ010MS 202611 {S} {I} CURR_DELI_QTY"} << true;
        // Takes an item that has no stock row at all and carries 7 of it into December in
        // warehouse 110. No document lies behind that figure, so documented is false.
        QTest::newRow("a row added")
            << "SELECT ITEM_CODE I FROM OX010MS WHERE ITEM_CODE NOT IN (SELECT ITEM_CODE FROM OZ010MS) "
               "ORDER BY ITEM_CODE LIMIT 1"
            << QStringList{"INSERT INTO OZ010MS (STOC_YYMM, STRG_CODE, ITEM_CODE, OVER_QTY, OVER_AMT, CURR_PUT_QTY, "
                           "CURR_RETU_QTY, CURR_DELI_QTY, TAGE_DELI_QTY, LOSS_DELI_QTY, MOVE_PUT_QTY, MOVE_DELI_QTY, "
                           "STOC_ACTU_QTY, STOC_QTY) VALUES ('202612', '110', :I, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7)"}
            << QStringList{"OZ010MS 202612 110 {I}"} << QString()
            << QStringList{"OZ010MS 202612 110 {I} OVER_QTY", "OZ010MS 202612 110 {I} STOC_QTY"} << false;
        // Named stays empty; the expected rows are every warehouse and item the receipt's PUT
        // entries covered, listed by namedSql before the delete removes them.
        QTest::newRow("a receipt's journal lost")
            << "SELECT SRC_KEY K FROM OZ_POSTING_JOURNAL WHERE SRC_KIND = 'PUT' AND STOC_YYMM = '202611' "
               "ORDER BY SRC_KEY LIMIT 1"
            << QStringList{"DELETE FROM OZ_POSTING_JOURNAL WHERE SRC_KIND = 'PUT' AND SRC_KEY = :K"} << QStringList()
            << "SELECT DISTINCT 'OZ_POSTING_JOURNAL 202611 ' || STRG_CODE || ' ' || ITEM_CODE FROM OZ_POSTING_JOURNAL "
               "WHERE SRC_KIND = 'PUT' AND SRC_KEY = :K"
            << QStringList() << true;
        // Raises October's cost of an item that had both quantity and cost; only the COST column
        // is expected.
        QTest::newRow("a month's average changed")
            << "SELECT ITEM_CODE I FROM OZ040MS WHERE YYMM = '202610' AND QTY > 0 AND COST > 0 ORDER BY ITEM_CODE LIMIT 1"
            << QStringList{"UPDATE OZ040MS SET COST = COST + 10 WHERE YYMM = '202610' AND ITEM_CODE = :I"}
            << QStringList{"OZ040MS 202610 - {I}"} << QString() << QStringList{"OZ040MS 202610 - {I} COST"} << true;
        // Deletes November's average for an item with quantity, so the QTY its documents give is
        // reported as missing.
        QTest::newRow("a month's average lost")
            << "SELECT ITEM_CODE I FROM OZ040MS WHERE YYMM = '202611' AND QTY > 0 ORDER BY ITEM_CODE LIMIT 1"
            << QStringList{"DELETE FROM OZ040MS WHERE YYMM = '202611' AND ITEM_CODE = :I"}
            << QStringList{"OZ040MS 202611 - {I}"} << QString() << QStringList{"OZ040MS 202611 - {I} QTY"} << true;
        // Doubling both cost and amount keeps the day's row consistent with itself, yet both
        // columns disagree with what the documents give.
        QTest::newRow("a day's cost changed")
            << "SELECT ITEM_CODE I FROM OZ050MS WHERE STOCK_DATE = '2026-11-10' AND STOCK_QTY > 0 AND STOCK_COST > 0 "
               "ORDER BY ITEM_CODE LIMIT 1"
            << QStringList{"UPDATE OZ050MS SET STOCK_COST = STOCK_COST * 2, STOCK_AMT = STOCK_AMT * 2 "
                           "WHERE STOCK_DATE = '2026-11-10' AND ITEM_CODE = :I"}
            << QStringList{"OZ050MS 2026-11-10 - {I}"} << QString()
            << QStringList{"OZ050MS 2026-11-10 - {I} STOCK_COST", "OZ050MS 2026-11-10 - {I} STOCK_AMT"} << true;
        // "SELECT 1 X" only supplies a nonempty victim, since the delete uses no parameter. The
        // whole price list of 20 November goes, and its rows are listed by namedSql before the
        // delete.
        QTest::newRow("a day's price list lost")
            << "SELECT 1 X" << QStringList{"DELETE FROM OZ050MS WHERE STOCK_DATE = '2026-11-20'"} << QStringList()
            << "SELECT 'OZ050MS 2026-11-20 - ' || ITEM_CODE FROM OZ050MS WHERE STOCK_DATE = '2026-11-20'"
            << QStringList() << false;
        // Writes a price list for 5 December, a day the two-month history never closed, taking an
        // item from the 30 November list; no documents back it.
        QTest::newRow("a price list of a day never closed")
            << "SELECT ITEM_CODE I FROM OZ050MS WHERE STOCK_DATE = '2026-11-30' ORDER BY ITEM_CODE LIMIT 1"
            << QStringList{"INSERT INTO OZ050MS (STOCK_DATE, ITEM_CODE, STOCK_QTY, STOCK_COST, STOCK_AMT) "
                           "VALUES ('2026-12-05', :I, 1, 2, 2)"}
            << QStringList{"OZ050MS 2026-12-05 - {I}"} << QString() << QStringList{"OZ050MS 2026-12-05 - {I} STOCK_COST"}
            << false;
    }
    // Works on a copy of the history. The expected rows are built before the damage because
    // namedSql must still see rows the damage deletes. The check must then name exactly those
    // rows, include the listed columns, and attach documents to every finding when documented is
    // set. Finally the repair must complete every step, leave the check clean and restore
    // m_figures.
    void damageIsFoundAndRepaired()
    {
        QFETCH(QString, victim);
        // This local named damage hides the helper of the same name, which is why the call below
        // is written ::damage.
        QFETCH(QStringList, damage);
        QFETCH(QStringList, named);
        QFETCH(QString, namedSql);
        QFETCH(QStringList, columns);
        QFETCH(bool, documented);
        const QString alias = testdb::copyOf(m_history);
        auto conn = testdb::connect(alias);
        const db::Params rowsOf = victimOf(*conn, victim);
        QVERIFY(!rowsOf.isEmpty());
        QStringList expected;
        for (const QString &pattern : std::as_const(named))
            expected << filled(pattern, rowsOf);
        // Runs with the victim's params so that :K picks out the receipt chosen.
        if (!namedSql.isEmpty())
            expected << rows(*conn, namedSql, rowsOf);
        expected.sort();
        // An empty expectation would let a check that finds nothing pass, so it is refused.
        QVERIFY(!expected.isEmpty());
        ::damage(*conn, damage, rowsOf);

        const Report found = checkStock(*conn);
        // Exact equality, so a row named beyond those expected fails as well.
        QCOMPARE(rowsNamed(found), expected);
        const QStringList told = columnsNamed(found);
        for (const QString &column : std::as_const(columns))
            QVERIFY2(told.contains(filled(column, rowsOf)), qPrintable(filled(column, rowsOf) + "\n" + texts(found)));
        if (documented) {
            for (const Finding &f : found.findings)
                QVERIFY2(!f.documents.isEmpty(), qPrintable(f.text()));
        }

        // The repair works from the report just made and reports a fresh check of its own result
        // in repair.after.
        const closing::StockRepair repair = closing::RepairStock(*conn, found);
        QVERIFY2(repair.after.clean(), qPrintable(texts(repair.after)));
        for (const closing::RepairStep &step : repair.steps)
            QVERIFY2(step.done, qPrintable(step.period + ": " + step.refusal));
        // Compares against the figures of the undamaged history, not just a clean check; a repair
        // that makes the stock agree at different values fails here.
        QCOMPARE(figures(*conn), m_figures);
        // The connection is released before its copy is dropped.
        conn.reset();
        testdb::drop(alias);
    }

    // The receipt's row named with the receipts behind it, as the documents
    // hold them.
    void findingsNameTheirDocuments()
    {
        const QString alias = testdb::copyOf(m_history);
        auto conn = testdb::connect(alias);
        const db::Params victim = victimOf(*conn, QString::fromLatin1(kReceivedInNovember));
        ::damage(*conn, kPlusFive, victim);
        const Report found = checkStock(*conn);
        // Every receipt number of the victim's warehouse with a line of the item put away in
        // November, sorted, for comparison with the documents named.
        const QStringList receipts = rows(*conn, QStringLiteral(
            "SELECT DISTINCT M.INSP_NO FROM OC010MS M JOIN OC010DT D ON D.INSP_DATE = M.INSP_DATE AND D.C_CODE = M.C_CODE "
            "   AND D.INSP_NUM = M.INSP_NUM WHERE M.STRG_CODE = :S AND D.ITEM_CODE = :I "
            "   AND M.PUT_DATE BETWEEN '2026-11-01' AND '2026-11-30' ORDER BY M.INSP_NO"), victim);
        QVERIFY(!receipts.isEmpty());
        // Takes the first finding on CURR_PUT_QTY, which is the November row's received quantity.
        const auto received = std::find_if(found.findings.cbegin(), found.findings.cend(),
                                           [](const Finding &f) { return f.column == QLatin1String("CURR_PUT_QTY"); });
        QVERIFY(received != found.findings.cend());
        QStringList named;
        for (const DocumentRef &d : received->documents)
            named << d.text();
        named.sort();
        // The documents must be exactly those receipts, no more and no fewer.
        QCOMPARE(named, receipts);
        // The stored value exceeds the derived value by the 5 added by hand.
        QCOMPARE(received->storedValue - received->derivedValue, 5.0);
        conn.reset();
        testdb::drop(alias);
    }

    // The day closing's rebuild mends only what no longer agrees with
    // itself: five more received in November and carried into December add
    // up, and stay. The repair derives the months whole.
    void aRowThatStillAddsUpNeedsTheWholeMonth()
    {
        const QString alias = testdb::copyOf(m_history);
        auto conn = testdb::connect(alias);
        ::damage(*conn, kPlusFive, victimOf(*conn, QString::fromLatin1(kReceivedInNovember)));
        // Rebuilds each month in its own transaction. Both damaged rows still add up, so the
        // rebuild keeps the extra 5.
        for (const char *month : {"202611", "202612"}) {
            db::Transaction tx(*conn);
            db::call::rebuildMonthStock(*conn, QLatin1String(month));
            tx.commit();
        }
        const Report found = checkStock(*conn);
        // The same four findings as right after the damage: the rebuild mended none of them.
        QCOMPARE(found.findings.size(), 4);
        // Both damaged months are listed in stockMonths.
        QCOMPARE(found.stockMonths, (QStringList{"202611", "202612"}));

        const closing::StockRepair repair = closing::RepairStock(*conn, found);
        // The repair plans two steps, and the first rederives a month whole rather than patching
        // single rows.
        QCOMPARE(repair.steps.size(), 2);
        QCOMPARE(repair.steps.at(0).kind, closing::RepairStep::RederiveMonth);
        QVERIFY2(repair.after.clean(), qPrintable(texts(repair.after)));
        QCOMPARE(figures(*conn), m_figures);
        conn.reset();
        testdb::drop(alias);
    }

    // Stopped between its steps, the repair keeps what it did; the check
    // after it names what is left.
    void aStoppedRepairKeepsItsSteps()
    {
        const QString alias = testdb::copyOf(m_history);
        auto conn = testdb::connect(alias);
        // Picks an October row that has deliveries, for a change that breaks the month's stock.
        const db::Params row = victimOf(*conn, QStringLiteral(
            "SELECT STRG_CODE S, ITEM_CODE I FROM OZ010MS WHERE STOC_YYMM = '202610' AND CURR_DELI_QTY > 0 "
            "ORDER BY STRG_CODE, ITEM_CODE LIMIT 1"));
        // Picks an item priced on 10 November, for a change to the day's cost.
        const db::Params price = victimOf(*conn, QStringLiteral(
            "SELECT ITEM_CODE I FROM OZ050MS WHERE STOCK_DATE = '2026-11-10' AND STOCK_COST > 0 ORDER BY ITEM_CODE LIMIT 1"));
        ::damage(*conn, {QStringLiteral("UPDATE OZ010MS SET CURR_DELI_QTY = CURR_DELI_QTY + 3 "
                                        "WHERE STOC_YYMM = '202610' AND STRG_CODE = :S AND ITEM_CODE = :I")}, row);
        ::damage(*conn, {QStringLiteral("UPDATE OZ050MS SET STOCK_COST = STOCK_COST + 1 "
                                        "WHERE STOCK_DATE = '2026-11-10' AND ITEM_CODE = :I")}, price);
        const Report found = checkStock(*conn);
        QStringList asked;
        // The callback is asked before each step with the steps done, the total and the step; its
        // answer decides whether the repair goes on. With done < 1 it answers true at 0/2, so the
        // 202610 step runs, and false at 1/2, so the repair stops before the 2026-11-10 step.
        const closing::StockRepair repair = closing::RepairStock(*conn, found, [&](int done, int total, const closing::RepairStep &step) {
            asked << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(step.period);
            return done < 1;
        });
        // Shows one step per damaged period, October's month before the day of November.
        QCOMPARE(asked, (QStringList{"0/2 202610", "1/2 2026-11-10"}));
        QVERIFY(repair.stopped);
        QVERIFY(repair.steps.at(0).done);
        QVERIFY(!repair.steps.at(1).done);
        // The October repair was kept, so the fresh check names only the price row left undone.
        QCOMPARE(rowsNamed(repair.after), QStringList{filled(QStringLiteral("OZ050MS 2026-11-10 - {I}"), price)});
        conn.reset();
        testdb::drop(alias);
    }

    // Another workstation posts into the damaged months while the repair
    // runs: holding its save open as the repair starts, and again between
    // two of the repair's steps. It waits or the repair does; nothing is
    // posted twice or lost, and the stock checks clean with its receipts.
    void repairBesideAWorkstationThatPosts()
    {
        const QString alias = testdb::copyOf(m_history);
        auto conn = testdb::connect(alias);
        const db::Params victim = victimOf(*conn, QString::fromLatin1(kReceivedInNovember));
        const QString strg = victim.at(0).second, item = victim.at(1).second;
        ::damage(*conn, kPlusFive, victim);
        const Report found = checkStock(*conn);
        QCOMPARE(found.findings.size(), 4);
        // This December stock includes the 5 added by hand.
        const double before = db::Query::scalar(*conn, QStringLiteral(
            "SELECT STOC_QTY FROM OZ010MS WHERE STOC_YYMM = '202612' AND STRG_CODE = :S AND ITEM_CODE = :I"), victim).toDouble();

        // Builds a job that writes a receipt of 2 of the victim's item into its warehouse, dated 3
        // December, and posts it on the connection it is given.
        const auto post = [strg, item](const QString &no, const QString &supplier) {
            return [=](db::Connection &c) {
                receipt(c, no, supplier, strg, item, 2, QStringLiteral("2026-12-03"));
                db::call::postReceipt(c, no, db::call::Posting::Post);
            };
        };
        OtherWorkstation other(alias);
        // The first receipt is saved and posted on the other workstation, which holds its save
        // open while the repair begins.
        other.hold(post(QStringLiteral("IN20261299901"), QStringLiteral("T00001")), 300);
        bool startedBetween = false;
        const closing::StockRepair repair = closing::RepairStock(*conn, found, [&](int done, int, const closing::RepairStep &) {
            // Once one step is done and the first posting has finished, a second posting starts,
            // so it runs alongside the remaining step.
            if (done == 1 && other.finish()) {
                other.start(post(QStringLiteral("IN20261299902"), QStringLiteral("T00002")));
                startedBetween = true;
            }
            return true;
        });
        // Fails if the callback never saw the first posting finish after one step, which would
        // mean the second posting never ran between steps.
        QVERIFY(startedBetween);
        QVERIFY(other.finish());
        // Either workstation may have waited on the other, but the posting must end with neither
        // an error nor a refusal.
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        for (const closing::RepairStep &step : repair.steps)
            QVERIFY2(step.done, qPrintable(step.period + ": " + step.refusal));

        const Report after = checkStock(*conn);
        QVERIFY2(after.clean(), qPrintable(texts(after)));
        // The damage gone, both receipts in: two of 2 more than before it.
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral(
                     "SELECT STOC_QTY FROM OZ010MS WHERE STOC_YYMM = '202612' AND STRG_CODE = :S AND ITEM_CODE = :I"), victim)
                     .toDouble(),
                 before - 5 + 4);
        // Both receipt numbers must appear among the PUT journal entries after the repair.
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral(
                     "SELECT COUNT(DISTINCT SRC_KEY) FROM OZ_POSTING_JOURNAL WHERE SRC_KIND = 'PUT' "
                     "AND SRC_KEY IN ('IN20261299901', 'IN20261299902')")),
                 QStringLiteral("2"));
        conn.reset();
        testdb::drop(alias);
    }

private:
    // The database alias holding the generated history, copied by every test.
    QString m_history;
    // The sorted figures of the undamaged history, which every repair must reproduce.
    QStringList m_figures;
};

// Runs without a GUI application, since the tests only touch the database.
QTEST_GUILESS_MAIN(TestStockRepair)
#include "tst_stock_repair.moc"
