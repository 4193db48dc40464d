// A month of generated demo activity: documents whole and numbered as the
// screens number them, and the same seed giving the same history.

#include "db/Query.h"
#include "demo/DemoHistory.h"
#include "modules/recipes/RecipeWrite.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The checks below hard-code this month's last day and its 31 sale days, so moving this constant
// means changing those literals with it.
const QDate kFirstMonth(2026, 3, 1);

// A food store, a kitchen, the consumables store and the housekeeping it
// supplies: every kind of document, with a fraction of the resort's volume.
demo::HistoryOptions oneMonth(bool closings)
{
    // A new options value is built on each call, so a caller can change a copy without touching
    // later calls; scaleCopiesOutletsAndItems sets scale on its copy this way, and every field not
    // set here keeps HistoryOptions' own default.
    demo::HistoryOptions options;
    options.firstMonth = kFirstMonth;
    options.months = 1;
    // outletReceiptsAreIssuedAtOnce queries warehouse '210' by code, so that code must stay in
    // this list for its checks to mean anything.
    options.warehouses = {QStringLiteral("110"), QStringLiteral("210"), QStringLiteral("130"), QStringLiteral("270")};
    // With closings false, no days or month are closed, which theStockIsWhatTheDocumentsMoved
    // checks through an empty OZ060MS; postedMonth passes true.
    options.closings = closings;
    return options;
}

// Each result row becomes one string with its columns joined by '|', e.g. 2010, 31, Y and 0 give
// "2010|31|Y|0". The list keeps the query's row order, so callers comparing two lists must give an
// ORDER BY.
QStringList rows(db::Connection &conn, const QString &sql)
{
    db::Query q(conn, sql);
    q.exec();
    QStringList result;
    // The column count is read once after exec and used for every row.
    const int columns = int(q.columns().size());
    while (q.next()) {
        QStringList fields;
        // Fields are taken as text, so two connections' results compare as strings rather than as
        // typed values.
        for (int c = 0; c < columns; ++c)
            fields << q.text(c);
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}

// Reads the query's single value and converts it with toInt, so a value that does not convert
// counts as 0.
int count(db::Connection &conn, const QString &sql)
{
    return db::Query::scalar(conn, sql).toInt();
}

} // namespace

// initTestCase generates one unclosed month into m_conn, and most slots read that shared database
// and its tallies. Slots that must write start their own fresh database, and postedMonth builds
// one closed month on first use, shared by the slots that need it.
class TestDemoHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before any slot, so every check on m_conn and m_counts depends on this single
    // generation.
    void initTestCase()
    {
        m_conn = testdb::connect(testdb::freshAlias(true));
        // The tallies are keyed by table name and compared with row or document counts in several
        // slots.
        m_counts = demo::generateHistory(*m_conn, oneMonth(false));
    }

    // Each row names a table and a WHERE fragment that is pasted into the query verbatim, so the
    // fragment must be valid SQL for that table.
    void everyKindOfDocumentIsWritten_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::newRow("requests") << "OA010MS" << "APPR_GUBUN = '2'";
        QTest::newRow("orders") << "OB010MS" << "APPR_GUBUN = '2'";
        QTest::newRow("confirmed receipts") << "OC010MS" << "PUT_DATE = INSP_DATE";
        QTest::newRow("normal issues") << "OD010MS" << "DELI_GUBUN = '1'";
        QTest::newRow("returns of issues") << "OD010MS" << "DELI_GUBUN = '3'";
        QTest::newRow("disposals and losses") << "OD010MS" << "DELI_GUBUN IN ('4','5')";
        QTest::newRow("transfers") << "OD020MS" << "MOVE_GUBUN = '1'";
        QTest::newRow("returns to suppliers") << "OD030MS" << "RETU_NUM >= 1";
        QTest::newRow("opening stock") << "OZ020MS" << "SILS_GUBUN = '1'";
        QTest::newRow("counts at the month end") << "OZ020MS" << "SILS_GUBUN = '2' AND SILS_DATE = '2026-03-31'";
        QTest::newRow("stock norms") << "OX050MS" << "LIMI_STOCK > 0";
        QTest::newRow("applied quotations") << "OA020MS" << "APPL_DATE IS NOT NULL AND FIXE_C_CODE IS NOT NULL";
        QTest::newRow("a resolution") << "OA010DT" << "A_COST_AMT > 0 AND B_COST_AMT > A_COST_AMT AND A_ESTI_NAME <> ''";
        QTest::newRow("work requests received") << "OF010MS" << "WORK_YN = 'Y' AND WORK_DATE IS NOT NULL";
        // The subquery ties work records to received requests rather than checking a column of
        // their own table.
        QTest::newRow("work records of requests") << "OF020MS"
                                                  << "JOB_NO IN (SELECT JOB_NO FROM OF010MS WHERE WORK_YN = 'Y')";
        QTest::newRow("facilities") << "OG010MS" << "FACI_PART IS NOT NULL";
        QTest::newRow("inspection sheets") << "OG020MS" << "FACI_JUGI = '일일'";
        QTest::newRow("inspections") << "OG040MS" << "REPA_DATE = '2026-03-31'";
        QTest::newRow("items found wrong") << "OG040DT" << "ITEM_VE = '1'";
        QTest::newRow("maintenance jobs") << "OG030MS" << "REPA_AMT > 0";
        QTest::newRow("recipes") << "OH010MS" << "PORTION > 0 AND COST_SUM > 0";
    }
    // Two separate checks: some row of the table meets the condition, and the generator's own
    // tally for the table is positive whatever the condition.
    void everyKindOfDocumentIsWritten()
    {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        // On failure the message names the table and condition, since the data row's tag alone
        // does not show the SQL.
        QVERIFY2(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)) > 0,
                 qPrintable(table + QLatin1Char(' ') + condition));
        QVERIFY(m_counts.value(table) > 0);
    }

    // Every document has lines, numbered 1..n without a gap, and every
    // document number is the kind, the document's month and a serial, once.
    void documentsAreWholeAndNumbered_data()
    {
        // key lists the columns joining lines to their header, separated by exactly ", "; seq is
        // the lines' serial column. Rows with an empty number column skip the document-number
        // checks.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("seq");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("kind");
        // Numbers are the two-letter kind, the six digits of the document date's year and month,
        // then a serial, 13 characters in all: 2 + 6 leaves 5 for the serial.
        QTest::newRow("requests") << "OA010MS" << "OA010DT" << "PURC_DATE, STRG_CODE, PURC_NUM" << "PURC_SEQ"
                                  << "PURC_NO" << "PURC_DATE" << "PU";
        QTest::newRow("orders") << "OB010MS" << "OB010DT" << "ORDE_DATE, C_CODE, ORDE_NUM" << "ORDE_SEQ"
                                << "ORDE_NO" << "ORDE_DATE" << "OR";
        QTest::newRow("receipts") << "OC010MS" << "OC010DT" << "INSP_DATE, C_CODE, INSP_NUM" << "INSP_SEQ"
                                  << "INSP_NO" << "INSP_DATE" << "IN";
        QTest::newRow("issues") << "OD010MS" << "OD010DT" << "DELI_DATE, STRG_CODE, DELI_NUM" << "DELI_SEQ"
                                << "DELI_NO" << "DELI_DATE" << "DE";
        QTest::newRow("transfers") << "OD020MS" << "OD020DT" << "MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM"
                                   << "MOVE_SEQ" << "MOVE_NO" << "MOVE_DATE" << "MO";
        // Returns, inspection sheets, inspections and recipes have no number column here, so only
        // their line structure is checked.
        QTest::newRow("returns") << "OD030MS" << "OD030DT" << "RETU_DATE, C_CODE, RETU_NUM" << "RETU_SEQ"
                                 << QString() << QString() << QString();
        QTest::newRow("inspection sheets") << "OG020MS" << "OG020DT" << "FACI_PART, INSP_SEQ" << "SUBJ_SEQ"
                                           << QString() << QString() << QString();
        QTest::newRow("inspections") << "OG040MS" << "OG040DT" << "REPA_DATE, FACI_CODE, REPA_NUM" << "REPA_SEQ"
                                     << QString() << QString() << QString();
        QTest::newRow("recipes") << "OH010MS" << "OH010DT" << "RECI_CODE" << "RECI_SEQ" << QString() << QString()
                                 << QString();
    }
    void documentsAreWholeAndNumbered()
    {
        QFETCH(QString, header);
        QFETCH(QString, lines);
        QFETCH(QString, key);
        QFETCH(QString, seq);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, kind);
        // Each key column becomes an equality between lines L and header H, e.g. "RECI_CODE" gives
        // "L.RECI_CODE = H.RECI_CODE"; the pieces are later joined with AND.
        QStringList join;
        for (const QString &column : key.split(QStringLiteral(", ")))
            join << QStringLiteral("L.%1 = H.%1").arg(column);
        // A header counts as bad when it has no lines, or its highest serial differs from its line
        // count, or its lowest serial is not 1. Lines numbered 1, 2 and 4 give MAX 4 against COUNT
        // 3, so that header is counted.
        const QString badNumbering = QStringLiteral(
            "SELECT COUNT(*) FROM %1 H WHERE NOT EXISTS (SELECT 1 FROM %2 L WHERE %3) "
            "   OR (SELECT MAX(L.%4) FROM %2 L WHERE %3) <> (SELECT COUNT(*) FROM %2 L WHERE %3) "
            "   OR (SELECT MIN(L.%4) FROM %2 L WHERE %3) <> 1")
            .arg(header, lines, join.join(QStringLiteral(" AND ")), seq);
        QCOMPARE(count(*m_conn, badNumbering), 0);
        // The reverse direction: a line with no header matching its key is counted.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM %1 L WHERE NOT EXISTS (SELECT 1 FROM %2 H WHERE %3)")
                                    .arg(lines, header, join.join(QStringLiteral(" AND ")))), 0);
        // Document kinds with no number column stop here, after the line checks.
        if (number.isEmpty())
            return;
        // With kind 'DE', each number must be 13 characters long and begin with 'DE' followed by
        // the year and month of its DELI_DATE.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM %1 WHERE LENGTH(%2) <> 13 OR SUBSTR(%2,1,8) <> :KIND || TO_CHAR(%3,'YYYYMM')")
                     .replace(QLatin1String(":KIND"), QLatin1Char('\'') + kind + QLatin1Char('\''))
                     .arg(header, number, date)), 0);
        // COUNT(*) counts every row while COUNT(DISTINCT) skips nulls and repeats, so a duplicate
        // number and a null number both make the difference non-zero.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT %1) FROM %2").arg(number, header)), 0);
    }

    // Work requests carry their numbers of kind 'JO' once; a work record's
    // request is received, and a request not received is planned for no day.
    void workRequestsFollowTheirLife()
    {
        // Work request numbers follow the same 13-character shape, with 'JO' and the month of
        // JOB_DATE.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OF010MS WHERE LENGTH(JOB_NO) <> 13 "
                                               "OR SUBSTR(JOB_NO,1,8) <> 'JO' || TO_CHAR(JOB_DATE,'YYYYMM')")), 0);
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT JOB_NO) FROM OF010MS")), 0);
        // A work record whose request is missing, or present but not received, is counted.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OF020MS A WHERE NOT EXISTS "
                                               "(SELECT 1 FROM OF010MS B WHERE B.JOB_NO = A.JOB_NO AND B.WORK_YN = 'Y')")), 0);
        // A request not received must have no planned work day.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OF010MS WHERE WORK_YN = 'N' AND WORK_DATE IS NOT NULL")), 0);
        // Each work record line must have its header, matched on day, department and serial
        // number.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OF020DT A WHERE NOT EXISTS (SELECT 1 FROM OF020MS B "
                                               "WHERE B.WORK_DATE = A.WORK_DATE AND B.DEPT_CODE = A.DEPT_CODE "
                                               "AND B.WORK_NUM = A.WORK_NUM)")), 0);
    }

    // Receipt headers carry their lines' sums; each order line has received
    // what the receipts say and is closed once fully received.
    void receiptsAgreeWithTheirLinesAndOrders()
    {
        // Header sums are compared with their lines' sums within 0.001 to allow for decimal
        // rounding. A header with no lines gives SUM NULL, so the comparison is unknown and the
        // header is not counted; documentsAreWholeAndNumbered covers that case.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OC010MS H WHERE ABS(H.PUT_AMT - (SELECT SUM(L.AMT) FROM OC010DT L "
                     "  WHERE L.INSP_NO = H.INSP_NO)) > 0.001 OR ABS(H.TAX_AMT - (SELECT SUM(L.TAX_AMT) FROM OC010DT L "
                     "  WHERE L.INSP_NO = H.INSP_NO)) > 0.001 OR ABS(H.SUM_AMT - H.PUT_AMT - H.TAX_AMT) > 0.001")), 0);
        // The stored quantity is the ordered quantity times the item's CHANGE_QTY: 3 ordered at a
        // CHANGE_QTY of 12 must store 36. The amount must be the ordered quantity times the unit
        // cost.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OC010DT WHERE ABS(PUT_QTY - ORDE_QTY * (SELECT CHANGE_QTY FROM OX010MS I "
                     "  WHERE I.ITEM_CODE = OC010DT.ITEM_CODE)) > 0.001 OR ABS(AMT - ORDE_QTY * COST_AMT) > 0.001")), 0);
        // COALESCE makes an order line with no receipts count as 0 received. PUT_END must be 'Y'
        // exactly when receipts reach the ordered quantity: QTY 10 with 10 received gives 'Y',
        // with 6 received 'N'.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OB010DT O WHERE ABS(O.PUT_QTY - COALESCE((SELECT SUM(R.ORDE_QTY) FROM OC010DT R "
                     "  WHERE R.ORDE_NO = O.ORDE_NO AND R.ORDE_SEQ = O.ORDE_SEQ),0)) > 0.001 "
                     "  OR (O.PUT_QTY >= O.QTY AND O.PUT_END <> 'Y') OR (O.PUT_QTY < O.QTY AND O.PUT_END <> 'N')")), 0);
        // Orders due after the month stay open for receiving.
        QVERIFY(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OB010DT WHERE PUT_QTY = 0 AND PUT_END = 'N'")) > 0);
    }

    // Normal issues are confirmed on their day; the other kinds carry no
    // confirmation; returned issues are stored as negative quantities.
    void issueKindsAreStoredAsTheirScreensStoreThem()
    {
        // A normal issue counts if it is unconfirmed, confirmed on another day, or confirmed
        // without an employee.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OD010MS WHERE DELI_GUBUN = '1' AND (APPR_GUBUN <> '2' OR APPR_DATE <> DELI_DATE "
                     "  OR APPR_EMP_NO IS NULL)")), 0);
        // Rows with a NULL DELI_GUBUN fail the <> test and are not checked here.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OD010MS WHERE DELI_GUBUN <> '1' AND (APPR_GUBUN IS NOT NULL OR APPR_DATE IS NOT NULL)")), 0);
        // Comparing the two conditions counts a line where exactly one holds: a return with QTY 2
        // or a normal issue with QTY -2. The negative return quantities are what let
        // stockFromDocuments' -L.QTY add returned stock back.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OD010DT L, OD010MS H WHERE L.DELI_DATE = H.DELI_DATE AND L.STRG_CODE = H.STRG_CODE "
                     "  AND L.DELI_NUM = H.DELI_NUM AND ((H.DELI_GUBUN = '3') <> (L.QTY < 0))")), 0);
    }

    // No warehouse gives out more than it has: the stock that the documents
    // leave at the end of the month is nowhere below zero.
    void documentsNeverDrawStockBelowZero()
    {
        // The -0.001 margin keeps rounding residue on an emptied item from failing the check.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM (%1) S WHERE S.QTY < -0.001").arg(stockFromDocuments())), 0);
        // The stores end the month with stock; an outlet uses its receipts at once.
        QVERIFY(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM (%1) S WHERE S.QTY > 0").arg(stockFromDocuments())) > 50);
    }

    // Runs the same options on a second fresh database and compares issue lines, receipts, stock
    // counts and sales row by row.
    void theSameSeedGivesTheSameHistory()
    {
        auto again = testdb::connect(testdb::freshAlias(true));
        demo::generateHistory(*again, oneMonth(false));
        // Each query orders by its full key, so equal data cannot differ merely by row order.
        for (const char *sql : {"SELECT DELI_NO, ITEM_CODE, QTY FROM OD010MS H, OD010DT L WHERE L.DELI_DATE = H.DELI_DATE "
                                "AND L.STRG_CODE = H.STRG_CODE AND L.DELI_NUM = H.DELI_NUM ORDER BY DELI_NO, DELI_SEQ",
                                "SELECT INSP_NO, PUT_AMT, TAX_AMT FROM OC010MS ORDER BY INSP_NO",
                                "SELECT SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST FROM OZ020MS "
                                "ORDER BY SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN",
                                "SELECT SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT FROM JA020MS ORDER BY SALE_DATE, UPJANG_CODE"}) {
            // Rows are compared as text, so a list mismatch shows the first rows that differ.
            QCOMPARE(rows(*again, QString::fromLatin1(sql)), rows(*m_conn, QString::fromLatin1(sql)));
        }
    }

    // The base data is counted before generation, so the comparison isolates what scale 2 adds.
    void scaleCopiesOutletsAndItems()
    {
        auto scaled = testdb::connect(testdb::freshAlias(true));
        const int items = count(*scaled, QStringLiteral("SELECT COUNT(*) FROM OX010MS"));
        const int stores = count(*scaled, QStringLiteral("SELECT COUNT(*) FROM OX060MS"));
        demo::HistoryOptions options = oneMonth(false);
        options.scale = 2;
        demo::generateHistory(*scaled, options);
        // Items must exactly double, while stores need only grow, since the store check asks for
        // no exact factor.
        QCOMPARE(count(*scaled, QStringLiteral("SELECT COUNT(*) FROM OX010MS")), 2 * items);
        QVERIFY(count(*scaled, QStringLiteral("SELECT COUNT(*) FROM OX060MS")) > stores);
        // Compared with the unscaled m_conn: the copied outlets must issue goods themselves, not
        // just exist.
        QVERIFY(count(*scaled, QStringLiteral("SELECT COUNT(DISTINCT STRG_CODE) FROM OD010MS")) >
                count(*m_conn, QStringLiteral("SELECT COUNT(DISTINCT STRG_CODE) FROM OD010MS")));
    }

    // An outlet's receipt with food is issued at once on its confirmation,
    // line for line, as the receipt confirmation issues it; a store's is not.
    void outletReceiptsAreIssuedAtOnce()
    {
        // Guards the next check, which would pass with no outlet receipts at all.
        QVERIFY(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OC010MS WHERE STRG_CODE = '210'")) > 0);
        // The <> 1 test counts a receipt with no matching confirmed issue and one with two.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OC010MS R WHERE R.STRG_CODE = '210' AND (SELECT COUNT(*) FROM OD010MS I "
                     "  WHERE I.INSP_NO = R.INSP_NO AND I.STRG_CODE = R.STRG_CODE AND I.DELI_DATE = R.PUT_DATE "
                     "    AND I.DELI_GUBUN = '1' AND I.APPR_GUBUN = '2' AND I.APPR_DATE = R.PUT_DATE) <> 1")), 0);
        // Receipt lines and issue lines are compared as sets with EXCEPT both ways, so issue
        // serials must match receipt serials exactly. EXCEPT drops repeated rows, so duplicates
        // are not counted.
        const QString received = QStringLiteral(
            "SELECT R.INSP_NO, D.INSP_SEQ, D.ITEM_CODE, D.PUT_QTY FROM OC010MS R JOIN OC010DT D ON D.INSP_NO = R.INSP_NO "
            " WHERE R.STRG_CODE = '210'");
        // This takes every issue that carries a receipt number, in any warehouse, so the reverse
        // EXCEPT also counts such issues whose receipt is not an outlet's.
        const QString issued = QStringLiteral(
            "SELECT I.INSP_NO, L.DELI_SEQ, L.ITEM_CODE, L.QTY FROM OD010MS I JOIN OD010DT L ON L.DELI_DATE = I.DELI_DATE "
            "   AND L.STRG_CODE = I.STRG_CODE AND L.DELI_NUM = I.DELI_NUM WHERE I.INSP_NO IS NOT NULL");
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) D").arg(received, issued)), 0);
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) D").arg(issued, received)), 0);
        // The generator's issue tally must include the issues made on receipt confirmation.
        QCOMPARE(m_counts.value(QStringLiteral("OD010MS")), count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OD010MS")));
    }

    // The documents are posted as they are written, closed or not.
    void theStockIsWhatTheDocumentsMoved()
    {
        // Without closings no closing rows are written at all.
        QCOMPARE(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OZ060MS")), 0);
        // Even unclosed, the monthly stock table must already match what the documents moved.
        QCOMPARE(stockDiffering(*m_conn), 0);
    }

    // Closed through the procedures, the month's stock is still what its
    // documents moved, every day of it is closed and so is the month.
    void aPostedMonthAgreesWithItsDocuments()
    {
        // Built on first call and reused by theOutletsSellAndTheCostReportMeasuresThem.
        db::Connection &posted = postedMonth();
        // Both the closing rows and OZ030MS are keyed by the month in yyyyMM form.
        const QString month = kFirstMonth.toString(QStringLiteral("yyyyMM"));
        QCOMPARE(stockDiffering(posted), 0);
        // One closed row per day of the month: 31 for a 31-day month.
        QCOMPARE(db::Query::scalar(posted, QStringLiteral("SELECT COUNT(*) FROM OZ060MS"
                                                          " WHERE TO_CHAR(CLOS_DATE, 'YYYYMM') = :M AND CLOS_CHK = 'Y'"),
                                   {{QStringLiteral("M"), month}}).toInt(),
                 kFirstMonth.daysInMonth());
        // Both month flags are concatenated, so "YY" requires both to be 'Y'.
        QCOMPARE(db::Query::scalar(posted, QStringLiteral("SELECT ORDE_CLOSE || COMP_CLOSE FROM OZ030MS WHERE CLOS_YYMM = :M"),
                                   {{QStringLiteral("M"), month}}),
                 QStringLiteral("YY"));
        // The recipes are costed at the daily costs as of their dates, and
        // their headers carry the sums of their lines.
        const QString daily = recipes::DailyCostSql(QStringLiteral("L.ITEM_CODE"), QStringLiteral("H.RECI_DATE"));
        // Only lines whose item has a daily cost as of the recipe's date are checked.
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM OH010DT L JOIN OH010MS H ON H.RECI_CODE = L.RECI_CODE "
                                             "WHERE %1 IS NOT NULL").arg(daily);
        // Guards against a vacuous pass when no line has a daily cost.
        QVERIFY(count(posted, lines) > 0);
        // Each line's cost must be its quantity times that daily cost, within 0.001.
        QCOMPARE(count(posted, lines + QStringLiteral(" AND ABS(L.ITEM_COST - L.ITEM_QTY * %1) > 0.001").arg(daily)), 0);
        // The header's COST_SUM must equal its lines' costs within 0.00001.
        QCOMPARE(count(posted, QStringLiteral("SELECT COUNT(*) FROM OH010MS H WHERE ABS(H.COST_SUM - (SELECT SUM(L.ITEM_COST) "
                                               "FROM OH010DT L WHERE L.RECI_CODE = H.RECI_CODE)) > 0.00001")), 0);
    }

    // The maintenance warehouses' material stock: receipts, issues and a
    // quarter's corrections, numbered by month, their running stock what the
    // movements leave and never below zero.
    void materialMovementsAreWrittenAndPosted()
    {
        // Each of the three movement kinds I, O and M must occur at least once.
        for (const char *kind : {"I", "O", "M"})
            QVERIFY2(count(*m_conn, QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE GUBUN = '%1'").arg(QLatin1String(kind))) > 0,
                     kind);
        // The tally counts documents, not rows: distinct (date, warehouse, number) triples.
        QCOMPARE(m_counts.value(QStringLiteral("OP040MS")), count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM (SELECT DISTINCT INSP_DATE, STRG_CODE, INSP_NUM FROM OP040MS) D")));
        // Numbers start with 'PR' and the year and month of INSP_DATE. Running stock must be
        // present and never negative.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OP040MS WHERE SUBSTR(INSP_NUM,1,8) <> 'PR' || TO_CHAR(INSP_DATE,'YYYYMM') "
                     "   OR STOC_QTY IS NULL OR STOC_QTY < 0")), 0);
        // The last movement of each material holds what the movements add up to.
        QCOMPARE(count(*m_conn, QStringLiteral(
                     "SELECT COUNT(*) FROM OP040MS A WHERE A.GUBUN <> 'M' AND NOT EXISTS (SELECT 1 FROM OP040MS M "
                     "  WHERE M.STRG_CODE = A.STRG_CODE AND M.ITEM_CODE = A.ITEM_CODE AND M.GUBUN = 'M') "
                     "  AND A.INSP_NUM = (SELECT MAX(L.INSP_NUM) FROM OP040MS L WHERE L.STRG_CODE = A.STRG_CODE "
                     "                      AND L.ITEM_CODE = A.ITEM_CODE) "
                     "  AND ABS(A.STOC_QTY - (SELECT SUM(CASE WHEN S.GUBUN = 'I' THEN S.PUT_QTY ELSE -S.PUT_QTY END) "
                     "       FROM OP040MS S WHERE S.STRG_CODE = A.STRG_CODE AND S.ITEM_CODE = A.ITEM_CODE)) > 0.00001")), 0);
    }

    // The outlet of the kitchen sells every day, food and (with no beverage
    // store taking part) no drinks, and the cost report of the month's last
    // day measures the month's costs against those sales at a cost
    // percentage a resort would see.
    void theOutletsSellAndTheCostReportMeasuresThem()
    {
        // A single expected row means only outlet 2010 sells: on 31 distinct days, with food above
        // zero every day and no beverage sales.
        QCOMPARE(rows(*m_conn, QStringLiteral("SELECT UPJANG_CODE, COUNT(DISTINCT SALE_DATE), "
                                              "  CASE WHEN MIN(FOOD_AMT) > 0 THEN 'Y' ELSE 'N' END, MAX(BEVE_AMT) "
                                              "FROM JA020MS GROUP BY UPJANG_CODE")),
                 QStringList{QStringLiteral("2010|31|Y|0")});
        // One sales row per day of the month.
        QCOMPARE(m_counts.value(QStringLiteral("JA020MS")), 31);

        // The cost report reads closed data, so it runs on the posted month.
        db::Connection &posted = postedMonth();
        // The first day of the following month minus one day gives the month's last day, in the
        // form the procedure's I_DATE takes.
        const QString day = kFirstMonth.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        // O_CHK 'Y' is the procedure's report that it ran through.
        QCOMPARE(posted.callProcedure(QStringLiteral("PR_O_DAILY_COST_REPORT"), {{QStringLiteral("I_DATE"), day}})
                     .value(QStringLiteral("O_CHK")),
                 QStringLiteral("Y"));
        // Binds :D to that last day for each figure query.
        const auto figure = [&](const char *sql) {
            return db::Query::scalar(posted, QString::fromLatin1(sql), {{QStringLiteral("D"), day}}).toDouble();
        };
        // The month-to-date sales figure must equal every sale in JA020MS.
        QCOMPARE(figure("SELECT FOOD_MTDS FROM OT010MS WHERE COST_DATE = :D AND GUBUN_CD2 = '2010'"),
                 db::Query::scalar(posted, QStringLiteral("SELECT SUM(FOOD_AMT) FROM JA020MS")).toDouble());
        // Every food cost of the month, the kitchen's and the food store's, against the outlet's sales.
        const double kitchen = figure("SELECT FOOD_MTDP FROM OT010MS WHERE COST_DATE = :D AND GUBUN_CD2 = '2010'");
        // All food costs as a percentage of sales: 3,500 of costs against 10,000 of sales gives
        // 35.
        const double all = figure("SELECT SUM(FOOD_MTDW) FROM OT010MS WHERE COST_DATE = :D")
            / figure("SELECT FOOD_MTDS FROM OT010MS WHERE COST_DATE = :D AND GUBUN_CD2 = '2010'") * 100;
        // The kitchen's share alone must be above 10 and below the total's percentage.
        QVERIFY2(kitchen > 10 && kitchen < all, qPrintable(QString::number(kitchen)));
        // The total percentage must fall between 25 and 50.
        QVERIFY2(all > 25 && all < 50, qPrintable(QString::number(all)));
    }

private:
    // The same month written with every day and the month closed, made once.
    db::Connection &postedMonth()
    {
        // Generating a closed month is costly, so it runs at most once per test object.
        if (!m_posted) {
            m_posted = testdb::connect(testdb::freshAlias(true));
            // Same options as initTestCase except closings, so it differs from m_conn only by the
            // closings.
            demo::generateHistory(*m_posted, oneMonth(true));
        }
        return *m_posted;
    }

    // Stock per warehouse and item as the documents move it.
    static QString stockFromDocuments()
    {
        // Opening stock and month-end rows, confirmed receipts (PUT_DATE set) and transfers in add
        // stock. Issues, transfers out and supplier returns subtract it. Receipts not yet
        // confirmed move nothing.
        return QStringLiteral(
            "SELECT STRG_CODE, ITEM_CODE, SUM(Q) QTY FROM ("
            " SELECT STRG_CODE, ITEM_CODE, SILS_QTY Q FROM OZ020MS WHERE SILS_GUBUN = '1'"
            " UNION ALL SELECT STRG_CODE, ITEM_CODE, SILS_COST FROM OZ020MS WHERE SILS_GUBUN = '2'"
            " UNION ALL SELECT H.STRG_CODE, L.ITEM_CODE, L.PUT_QTY FROM OC010MS H, OC010DT L"
            "   WHERE L.INSP_NO = H.INSP_NO AND H.PUT_DATE IS NOT NULL"
            " UNION ALL SELECT H.STRG_CODE, L.ITEM_CODE, -L.QTY FROM OD010MS H, OD010DT L"
            "   WHERE L.DELI_DATE = H.DELI_DATE AND L.STRG_CODE = H.STRG_CODE AND L.DELI_NUM = H.DELI_NUM"
            " UNION ALL SELECT FROM_STRG_CODE, ITEM_CODE, -QTY FROM OD020DT"
            " UNION ALL SELECT TO_STRG_CODE, ITEM_CODE, QTY FROM OD020DT"
            " UNION ALL SELECT H.STRG_CODE, L.ITEM_CODE, -L.QTY FROM OD030MS H, OD030DT L"
            "   WHERE L.RETU_DATE = H.RETU_DATE AND L.C_CODE = H.C_CODE AND L.RETU_NUM = H.RETU_NUM"
            ") M GROUP BY STRG_CODE, ITEM_CODE");
    }

    // Rows where the month's stock and the documents' stock differ, either way.
    static int stockDiffering(db::Connection &conn)
    {
        // Binds :M for both EXCEPT queries; only the stock side uses it.
        const QString month = kFirstMonth.toString(QStringLiteral("yyyyMM"));
        // Zero quantities are dropped on both sides, so a missing row and a zero row count as
        // equal. Both sides are rounded to three places before comparing.
        const QString documents = QStringLiteral("SELECT STRG_CODE, ITEM_CODE, ROUND(QTY, 3) FROM (%1) S WHERE QTY <> 0")
                                      .arg(stockFromDocuments());
        const QString stock = QStringLiteral("SELECT STRG_CODE, ITEM_CODE, ROUND(STOC_QTY, 3) FROM OZ010MS"
                                             " WHERE STOC_YYMM = :M AND STOC_QTY <> 0");
        auto differing = [&](const QString &a, const QString &b) {
            return db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) D").arg(a, b),
                                     {{QStringLiteral("M"), month}}).toInt();
        };
        // EXCEPT in each direction counts rows on one side only, so a missing, extra or different
        // quantity all count.
        return differing(documents, stock) + differing(stock, documents);
    }

    // Set once in initTestCase and shared by every slot that reads it.
    std::unique_ptr<db::Connection> m_conn;
    // Stays null until postedMonth first runs.
    std::unique_ptr<db::Connection> m_posted;
    // The generator's per-table tallies for m_conn, filled in initTestCase.
    demo::HistoryCounts m_counts;
};

// Runs the tests without a GUI application, which is all that database-only slots need.
QTEST_GUILESS_MAIN(TestDemoHistory)
#include "tst_demo_history.moc"
