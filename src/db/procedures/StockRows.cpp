#include "db/procedures/StockRows.h"
#include "db/Catalogue.h"
#include "db/Decimal.h"
#include "db/Query.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace db::stock::rows {

namespace {

bool onPostgres(const Connection &conn) { return conn.engine() == Engine::PostgreSQL; }

// ------------------------------------------------------------------ work tables

// %1 stands for the engine's date type.
const char *const kWorkTables[] = {
    "OZ_WORK_DOCS (SRC_KIND VARCHAR(4), SRC_KEY VARCHAR(40))",
    "OZ_WORK_CHANGED (SRC_KIND VARCHAR(4), SRC_KEY VARCHAR(40))",
    "OZ_WORK_WANT (SRC_KIND VARCHAR(4), SRC_KEY VARCHAR(40), STOC_YYMM VARCHAR(6), STRG_CODE VARCHAR(3), "
    "  ITEM_CODE VARCHAR(8), COL VARCHAR(20), POST_DATE %1, QTY NUMERIC, AMT NUMERIC)",
    "OZ_WORK_DELTA (STOC_YYMM VARCHAR(6), STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), COL VARCHAR(20), "
    "  QTY NUMERIC, AMT NUMERIC)",
    "OZ_WORK_PAIRS (STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), FROM_YYMM VARCHAR(6), TO_YYMM VARCHAR(6))",
    "OZ_WORK_DIRTY (STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), FROM_YYMM VARCHAR(6), TO_YYMM VARCHAR(6))",
    "OZ_WORK_NEW (STOC_YYMM VARCHAR(6), STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), CARRIED NUMERIC)",
    "OZ_WORK_ROWS (STOC_YYMM VARCHAR(6), STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), OVER_QTY NUMERIC, "
    "  CURR_PUT_QTY NUMERIC, CURR_RETU_QTY NUMERIC, CURR_DELI_QTY NUMERIC, TAGE_DELI_QTY NUMERIC, "
    "  LOSS_DELI_QTY NUMERIC, MOVE_PUT_QTY NUMERIC, MOVE_DELI_QTY NUMERIC, STOC_ACTU_QTY NUMERIC, "
    "  STOC_QTY NUMERIC, REVALUE INTEGER)",
    "OZ_WORK_REVALUE (STOC_YYMM VARCHAR(6), STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8))",
    "OZ_WORK_SHIFT (STRG_CODE VARCHAR(3), ITEM_CODE VARCHAR(8), DELTA NUMERIC)",
    "OZ_WORK_COSTS (ITEM_CODE VARCHAR(8), COST NUMERIC)",
    "OZ_WORK_ITEMS (ITEM_CODE VARCHAR(8))",
};

const char *const kWorkIndexes[] = {
    "OZ_WORK_DOCS_K ON OZ_WORK_DOCS (SRC_KIND, SRC_KEY)",
    "OZ_WORK_CHANGED_K ON OZ_WORK_CHANGED (SRC_KIND, SRC_KEY)",
    "OZ_WORK_WANT_K ON OZ_WORK_WANT (SRC_KIND, SRC_KEY)",
    "OZ_WORK_DELTA_K ON OZ_WORK_DELTA (STRG_CODE, ITEM_CODE)",
    "OZ_WORK_PAIRS_K ON OZ_WORK_PAIRS (STRG_CODE, ITEM_CODE)",
    "OZ_WORK_DIRTY_K ON OZ_WORK_DIRTY (STRG_CODE, ITEM_CODE)",
    "OZ_WORK_ROWS_K ON OZ_WORK_ROWS (STOC_YYMM, STRG_CODE, ITEM_CODE)",
    "OZ_WORK_REVALUE_K ON OZ_WORK_REVALUE (STOC_YYMM, STRG_CODE, ITEM_CODE)",
    "OZ_WORK_SHIFT_K ON OZ_WORK_SHIFT (STRG_CODE, ITEM_CODE)",
    "OZ_WORK_COSTS_K ON OZ_WORK_COSTS (ITEM_CODE)",
    "OZ_WORK_ITEMS_K ON OZ_WORK_ITEMS (ITEM_CODE)",
};

void ddl(Connection &conn, const QString &sql)
{
    // Table definitions cannot be prepared on PostgreSQL.
    QSqlQuery q(conn.handle());
    if (!q.exec(sql))
        throw DbError(q.lastError().text() + QLatin1Char('\n') + sql, q.lastError().nativeErrorCode());
}

// ------------------------------------------------------------------ months

QDate monthStart(const QString &yymm) { return QDate(yymm.left(4).toInt(), yymm.mid(4, 2).toInt(), 1); }

// The month after YYMM, in SQL on a 'YYYYMM' column.
#define NEXT_MONTH(YYMM)                                                                                           \
    "CASE WHEN SUBSTR(" YYMM ",5,2) = '12' THEN CAST(CAST(SUBSTR(" YYMM ",1,4) AS INTEGER) + 1 AS VARCHAR(4)) || '01' " \
    "ELSE SUBSTR(" YYMM ",1,4) || LPAD(CAST(CAST(SUBSTR(" YYMM ",5,2) AS INTEGER) + 1 AS VARCHAR(2)), 2, '0') END"

// The stock of a pair carried into month YYMM: STOC_QTY of its latest earlier row.
#define CARRIED_INTO(PAIR, YYMM)                                                                                   \
    "COALESCE((SELECT P.STOC_QTY FROM OZ010MS P WHERE P.STRG_CODE = " PAIR ".STRG_CODE AND P.ITEM_CODE = " PAIR    \
    ".ITEM_CODE AND P.STOC_YYMM < " YYMM " ORDER BY P.STOC_YYMM DESC LIMIT 1), 0)"

// The opening stock a row of month :STOC_YYMM carries in besides the
// previous month's stock: what the opening lines of its month posted
// (quantity or amount), looked up for the row itself, and only in a month
// that has opening lines at all (most have none; the question is asked once
// a statement). Statements over a month's rows look everything up row by
// row rather than joining: PostgreSQL takes a month it has no figures of yet
// (the first days of a month) for a handful of rows, and a join planned for
// a handful is repeated for every row.
#define OPENING_OF(ROW, FIGURE)                                                                                    \
    "CASE WHEN EXISTS (SELECT 1 FROM OZ_POSTING_JOURNAL H WHERE H.STOC_YYMM = :STOC_YYMM AND H.COL = 'OVER_QTY') " \
    "THEN COALESCE((SELECT SUM(J." FIGURE ") FROM OZ_POSTING_JOURNAL J WHERE J.STOC_YYMM = " ROW ".STOC_YYMM "     \
    "AND J.STRG_CODE = " ROW ".STRG_CODE AND J.ITEM_CODE = " ROW ".ITEM_CODE AND J.COL = 'OVER_QTY'), 0) ELSE 0 END"

// The item's closing cost of the month before the row's: its latest daily
// cost before the first day of the month (FIRST_DAY, the row's month).
#define COST_BEFORE(ROW)                                                                                           \
    "COALESCE((SELECT Z.STOCK_COST FROM OZ050MS Z WHERE Z.ITEM_CODE = " ROW ".ITEM_CODE "                          \
    "AND Z.STOCK_DATE < :FIRST_DAY ORDER BY Z.STOCK_DATE DESC LIMIT 1), 0)"

// The carried amount of a row by the valuation rule: the carried quantity
// (OVER_QTY less the opening stock) at the closing cost of the month before,
// plus the opening amounts.
#define AMOUNT_OF(ROW)                                                                                             \
    "ROUND(DEC_MUL(ROUND(COALESCE(" ROW ".OVER_QTY, 0) - " OPENING_OF(ROW, "QTY") ", 5), " COST_BEFORE(ROW) ", 5) " \
    "+ " OPENING_OF(ROW, "AMT") ", 5)"

// A figure of five decimals that does not round to 0 (cheaper than ROUND,
// which costs a conversion to text on SQLite).
#define NOT_ZERO(FIGURE) "ABS(" FIGURE ") >= 0.000005"

// ------------------------------------------------------------------ statements

// Spans of months the rows of the pairs in OZ_WORK_DELTA must cover: below
// their first row and above their last one (a pair without rows: the
// months of its increments). Rows in between exist already.
#define SPANS_OF_DELTA                                                                                             \
    "WITH D AS (SELECT STRG_CODE, ITEM_CODE, MIN(STOC_YYMM) LO, MAX(STOC_YYMM) HI FROM OZ_WORK_DELTA " \
    "           GROUP BY STRG_CODE, ITEM_CODE), " \
    "     E AS (SELECT O.STRG_CODE, O.ITEM_CODE, MIN(O.STOC_YYMM) LO, MAX(O.STOC_YYMM) HI FROM OZ010MS O " \
    "           WHERE (O.STRG_CODE, O.ITEM_CODE) IN (SELECT STRG_CODE, ITEM_CODE FROM OZ_WORK_DELTA) " \
    "           GROUP BY O.STRG_CODE, O.ITEM_CODE) " \
    "SELECT D.STRG_CODE, D.ITEM_CODE, D.LO, COALESCE(E.LO, D.HI) FROM D " \
    "LEFT JOIN E ON E.STRG_CODE = D.STRG_CODE AND E.ITEM_CODE = D.ITEM_CODE " \
    "WHERE E.LO IS NULL OR D.LO < E.LO " \
    "UNION ALL " \
    "SELECT D.STRG_CODE, D.ITEM_CODE, E.HI, D.HI FROM D " \
    "JOIN E ON E.STRG_CODE = D.STRG_CODE AND E.ITEM_CODE = D.ITEM_CODE WHERE D.HI > E.HI"

const char *const kHasSpansOfDelta = "SELECT COUNT(*) FROM (" SPANS_OF_DELTA ") S";
const char *const kSpansOfDelta = "INSERT INTO OZ_WORK_PAIRS (STRG_CODE, ITEM_CODE, FROM_YYMM, TO_YYMM) " SPANS_OF_DELTA;
#undef SPANS_OF_DELTA

// Every month of each span that has no row, with the stock carried into it.
const char *const kMissingRows =
    "INSERT INTO OZ_WORK_NEW (STOC_YYMM, STRG_CODE, ITEM_CODE, CARRIED) "
    "WITH RECURSIVE M (STRG_CODE, ITEM_CODE, YYMM, TO_YYMM) AS ("
    "  SELECT STRG_CODE, ITEM_CODE, CAST(FROM_YYMM AS VARCHAR(6)), CAST(TO_YYMM AS VARCHAR(6)) FROM OZ_WORK_PAIRS "
    "  WHERE FROM_YYMM <= TO_YYMM "
    "  UNION ALL "
    "  SELECT STRG_CODE, ITEM_CODE, CAST(" NEXT_MONTH("YYMM") " AS VARCHAR(6)), TO_YYMM FROM M WHERE YYMM < TO_YYMM) "
    "SELECT DISTINCT M.YYMM, M.STRG_CODE, M.ITEM_CODE, " CARRIED_INTO("M", "M.YYMM") " FROM M "
    "WHERE NOT EXISTS (SELECT 1 FROM OZ010MS O WHERE O.STOC_YYMM = M.YYMM AND O.STRG_CODE = M.STRG_CODE "
    "                  AND O.ITEM_CODE = M.ITEM_CODE)";

const char *const kInsertNewRows =
    "INSERT INTO OZ010MS (STOC_YYMM, STRG_CODE, ITEM_CODE, OVER_QTY, OVER_AMT, CURR_PUT_QTY, CURR_RETU_QTY, "
    "  CURR_DELI_QTY, TAGE_DELI_QTY, LOSS_DELI_QTY, MOVE_PUT_QTY, MOVE_DELI_QTY, STOC_ACTU_QTY, STOC_QTY, "
    "  U_EMP_NO, U_DATE, U_IP) "
    "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, ROUND(CARRIED, 5), 0, 0, 0, 0, 0, 0, 0, 0, 0, ROUND(CARRIED, 5), "
    "  :U_EMP_NO, SYSDATE(), :U_IP FROM OZ_WORK_NEW";

const char *const kMarkNewRows =
    "INSERT INTO OZ_WORK_REVALUE (STOC_YYMM, STRG_CODE, ITEM_CODE) SELECT STOC_YYMM, STRG_CODE, ITEM_CODE FROM OZ_WORK_NEW";

// Per row of a pair, from the month of its first increment on: the row's
// own increments, and the change of stock carried in from earlier months.
// %1 is the stock sign of D.COL.
const char *const kRowIncrements =
    "INSERT INTO OZ_WORK_ROWS (STOC_YYMM, STRG_CODE, ITEM_CODE, OVER_QTY, CURR_PUT_QTY, CURR_RETU_QTY, "
    "  CURR_DELI_QTY, TAGE_DELI_QTY, LOSS_DELI_QTY, MOVE_PUT_QTY, MOVE_DELI_QTY, STOC_ACTU_QTY, STOC_QTY, REVALUE) "
    "SELECT O.STOC_YYMM, O.STRG_CODE, O.ITEM_CODE, "
    "  ROUND(SUM(CASE WHEN D.STOC_YYMM < O.STOC_YYMM THEN (%1) * D.QTY WHEN D.COL = 'OVER_QTY' THEN D.QTY ELSE 0 END), 5), "
    "  %2"
    "  ROUND(SUM((%1) * D.QTY), 5), "
    "  MAX(CASE WHEN D.STOC_YYMM < O.STOC_YYMM OR D.COL = 'OVER_QTY' THEN 1 ELSE 0 END) "
    // CROSS JOIN: SQLite takes the tables in the order written (it has no
    // figures of a work table and would walk every row of the stock).
    "FROM OZ_WORK_DELTA D CROSS JOIN OZ010MS O "
    "WHERE O.STRG_CODE = D.STRG_CODE AND O.ITEM_CODE = D.ITEM_CODE AND O.STOC_YYMM >= D.STOC_YYMM "
    "GROUP BY O.STOC_YYMM, O.STRG_CODE, O.ITEM_CODE "
    "RETURNING REVALUE";

const char *const kMovementColumns[] = {"CURR_PUT_QTY",  "CURR_RETU_QTY", "CURR_DELI_QTY",
                                        "TAGE_DELI_QTY", "LOSS_DELI_QTY", "MOVE_PUT_QTY",
                                        "MOVE_DELI_QTY", "STOC_ACTU_QTY"};

// The sums are rounded in the statement: on SQLite they are sums of doubles.
const char *const kApplyRowIncrements =
    "UPDATE OZ010MS SET OVER_QTY = ROUND(COALESCE(OZ010MS.OVER_QTY,0) + R.OVER_QTY, 5), "
    "  %1"
    "  STOC_QTY = ROUND(COALESCE(OZ010MS.STOC_QTY,0) + R.STOC_QTY, 5), "
    "  U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    "FROM OZ_WORK_ROWS R "
    "WHERE OZ010MS.STOC_YYMM = R.STOC_YYMM AND OZ010MS.STRG_CODE = R.STRG_CODE AND OZ010MS.ITEM_CODE = R.ITEM_CODE";

// The first row that its increments would take beyond what its columns
// hold, and the first such column: refused before the rows are changed, as
// PostgreSQL would fail the change with its own text and SQLite would keep it.
QString rowsBeyondColumnsSql()
{
    QStringList columns = {QStringLiteral("STOC_QTY"), QStringLiteral("OVER_QTY")};
    for (const char *column : kMovementColumns)
        columns << QLatin1String(column);
    QString which, beyond;
    for (const QString &column : std::as_const(columns)) {
        const Column *c = findNumberColumn(QStringLiteral("OZ010MS"), column);
        const QString outside = QStringLiteral("NOT (%1)").arg(fitsSql(*c, QStringLiteral("COALESCE(O.%1,0) + R.%1").arg(column)));
        which += QStringLiteral("WHEN %1 THEN '%2' ").arg(outside, column);
        beyond += (beyond.isEmpty() ? QString() : QStringLiteral(" OR ")) + outside;
    }
    return QStringLiteral("SELECT CASE %1END COL, O.STRG_CODE, O.ITEM_CODE FROM OZ_WORK_ROWS R CROSS JOIN OZ010MS O "
                          "WHERE O.STOC_YYMM = R.STOC_YYMM AND O.STRG_CODE = R.STRG_CODE AND O.ITEM_CODE = R.ITEM_CODE "
                          "AND (%2) LIMIT 1")
        .arg(which, beyond);
}

const char *const kMarkCarriedRows =
    "INSERT INTO OZ_WORK_REVALUE (STOC_YYMM, STRG_CODE, ITEM_CODE) "
    "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE FROM OZ_WORK_ROWS WHERE REVALUE = 1";

// What each row of the month should carry in: the latest earlier row's stock
// plus the month's opening stock; %1 narrows the rows to some pairs.
const char *const kCarriedShifts =
    "INSERT INTO OZ_WORK_SHIFT (STRG_CODE, ITEM_CODE, DELTA) "
    "SELECT STRG_CODE, ITEM_CODE, DELTA FROM ("
    "  SELECT O.STRG_CODE, O.ITEM_CODE, "
    "         ROUND(" CARRIED_INTO("O", ":STOC_YYMM") " + " OPENING_OF("O", "QTY") " - COALESCE(O.OVER_QTY, 0), 5) DELTA "
    "  FROM OZ010MS O WHERE O.STOC_YYMM = :STOC_YYMM %1) X "
    "WHERE DELTA <> 0";

const char *const kApplyShifts =
    "UPDATE OZ010MS SET OVER_QTY = ROUND(COALESCE(OZ010MS.OVER_QTY,0) + S.DELTA, 5), "
    "  STOC_QTY = ROUND(COALESCE(OZ010MS.STOC_QTY,0) + S.DELTA, 5), U_DATE = SYSDATE() "
    "FROM OZ_WORK_SHIFT S "
    "WHERE OZ010MS.STRG_CODE = S.STRG_CODE AND OZ010MS.ITEM_CODE = S.ITEM_CODE AND OZ010MS.STOC_YYMM >= :STOC_YYMM";

const char *const kMarkShiftedRows =
    "INSERT INTO OZ_WORK_REVALUE (STOC_YYMM, STRG_CODE, ITEM_CODE) "
    "SELECT O.STOC_YYMM, O.STRG_CODE, O.ITEM_CODE FROM OZ010MS O "
    "JOIN OZ_WORK_SHIFT S ON S.STRG_CODE = O.STRG_CODE AND S.ITEM_CODE = O.ITEM_CODE WHERE O.STOC_YYMM >= :STOC_YYMM";

// OVER_AMT per the valuation rule for the rows of a month; %1 narrows the
// rows. Worked out on the row itself, so that a row another workstation
// changed meanwhile is valued as it now stands.
const char *const kRevalue =
    "UPDATE OZ010MS SET OVER_AMT = " AMOUNT_OF("OZ010MS") ", U_DATE = SYSDATE() "
    "WHERE STOC_YYMM = :STOC_YYMM %1 AND ROUND(COALESCE(OVER_AMT, 0), 5) <> " AMOUNT_OF("OZ010MS");

const char *const kMarkedRow =
    "AND (STRG_CODE, ITEM_CODE) IN (SELECT R.STRG_CODE, R.ITEM_CODE FROM OZ_WORK_REVALUE R WHERE R.STOC_YYMM = :STOC_YYMM)";
const char *const kListedItem = "AND ITEM_CODE IN (SELECT I.ITEM_CODE FROM OZ_WORK_ITEMS I)";

// The month's row of each pair as the journal has it: the stock carried in
// from the latest earlier row plus the opening stock, the movements, and the
// stock they leave. %1 are the movement columns set from the journal.
#define JOURNAL_OF_ROW(FIGURE, CONDITION)                                                                          \
    "COALESCE((SELECT SUM(" FIGURE ") FROM OZ_POSTING_JOURNAL J WHERE J.STOC_YYMM = OZ010MS.STOC_YYMM "           \
    "AND J.STRG_CODE = OZ010MS.STRG_CODE AND J.ITEM_CODE = OZ010MS.ITEM_CODE" CONDITION "), 0)"
const char *const kSetFromJournal =
    "UPDATE OZ010MS SET "
    "  OVER_QTY = ROUND(" CARRIED_INTO("OZ010MS", ":STOC_YYMM") " + " JOURNAL_OF_ROW("J.QTY", " AND J.COL = 'OVER_QTY'") ", 5), "
    "  %1"
    "  STOC_QTY = ROUND(" CARRIED_INTO("OZ010MS", ":STOC_YYMM") " + " JOURNAL_OF_ROW("(%2) * J.QTY", "") ", 5), "
    "  U_EMP_NO = NULL, U_DATE = SYSDATE(), U_IP = NULL "
    "WHERE STOC_YYMM = :STOC_YYMM AND (STRG_CODE, ITEM_CODE) IN (SELECT STRG_CODE, ITEM_CODE FROM OZ_WORK_PAIRS)";

const char *const kMarkPairsOfMonth =
    "INSERT INTO OZ_WORK_REVALUE (STOC_YYMM, STRG_CODE, ITEM_CODE) "
    "SELECT DISTINCT :STOC_YYMM, STRG_CODE, ITEM_CODE FROM OZ_WORK_PAIRS";

// Pairs whose latest row before the month holds stock and that have no row
// of the month: the span from that row to the month. A pair is looked up in
// the month once, after its earlier rows are grouped, and the stock of its
// latest row only when it has no row of the month (the history grows by a
// month of rows every month; its rows are read once).
#define STOCK_TO_CARRY                                                                                             \
    "SELECT L.STRG_CODE, L.ITEM_CODE, L.LAST_YYMM, :STOC_YYMM "                                                     \
    "FROM (SELECT O.STRG_CODE, O.ITEM_CODE, MAX(O.STOC_YYMM) LAST_YYMM FROM OZ010MS O "                            \
    "      WHERE O.STOC_YYMM < :STOC_YYMM GROUP BY O.STRG_CODE, O.ITEM_CODE "                                       \
    "      HAVING NOT EXISTS (SELECT 1 FROM OZ010MS R WHERE R.STOC_YYMM = :STOC_YYMM AND R.STRG_CODE = O.STRG_CODE " \
    "                         AND R.ITEM_CODE = O.ITEM_CODE)) L "                                                   \
    "WHERE " NOT_ZERO("COALESCE((SELECT P.STOC_QTY FROM OZ010MS P WHERE P.STOC_YYMM = L.LAST_YYMM "                \
                      "AND P.STRG_CODE = L.STRG_CODE AND P.ITEM_CODE = L.ITEM_CODE), 0)")

const char *const kStockToCarry = "INSERT INTO OZ_WORK_PAIRS (STRG_CODE, ITEM_CODE, FROM_YYMM, TO_YYMM) " STOCK_TO_CARRY;

// Rows of the month that do not add up or do not carry in the latest
// earlier row's stock (the previous month's, when it has a row) plus the
// month's opening stock, and pairs with stock carried in and no row of the
// month. Run before every day closing, over every row of the month.
const char *const kRowsToMend =
    "INSERT INTO OZ_WORK_DIRTY (STRG_CODE, ITEM_CODE, FROM_YYMM, TO_YYMM) "
    "SELECT O.STRG_CODE, O.ITEM_CODE, :STOC_YYMM, :STOC_YYMM FROM OZ010MS O "
    "LEFT JOIN OZ010MS Q ON Q.STOC_YYMM = :PREV_YYMM AND Q.STRG_CODE = O.STRG_CODE AND Q.ITEM_CODE = O.ITEM_CODE "
    "WHERE O.STOC_YYMM = :STOC_YYMM "
    "  AND (" NOT_ZERO("COALESCE(O.OVER_QTY, 0) + COALESCE(O.CURR_PUT_QTY, 0) - COALESCE(O.CURR_RETU_QTY, 0) "
    "                   - COALESCE(O.CURR_DELI_QTY, 0) + COALESCE(O.MOVE_PUT_QTY, 0) - COALESCE(O.MOVE_DELI_QTY, 0) "
    "                   - COALESCE(O.STOC_QTY, 0)")
    "    OR " NOT_ZERO("COALESCE(Q.STOC_QTY, " CARRIED_INTO("O", ":STOC_YYMM") ") + " OPENING_OF("O", "QTY")
                      " - COALESCE(O.OVER_QTY, 0)") ") "
    "UNION ALL " STOCK_TO_CARRY;
#undef STOCK_TO_CARRY

// Binds the month's parameters a statement has: STOC_YYMM, PREV_YYMM and
// FIRST_DAY (a date).
Query &bindMonth(Query &q, const QString &yymm)
{
    const QStringList names = q.parameterNames();
    const QList<QPair<QString, QString>> values = {{QStringLiteral("STOC_YYMM"), yymm},
                                                   {QStringLiteral("PREV_YYMM"), previousMonth(yymm)},
                                                   {QStringLiteral("FIRST_DAY"), firstDayOf(yymm)}};
    for (const auto &[name, value] : values) {
        if (names.contains(name))
            q.bind(name, value);
    }
    return q;
}

void revalue(Connection &conn, const QString &yymm, const char *narrowing = "")
{
    Query q(conn, QString::fromLatin1(kRevalue).arg(QLatin1String(narrowing)));
    bindMonth(q, yymm).exec();
}

int run(Connection &conn, const QString &sql, const Audit *audit = nullptr)
{
    Query q(conn, sql);
    if (audit) {
        q.bind(QStringLiteral("U_EMP_NO"), audit->empNo);
        q.bind(QStringLiteral("U_IP"), audit->ip);
    }
    q.exec();
    return q.rowsAffected();
}

// From this many rows written at once on, PostgreSQL learns the table's
// figures again before the next statement reads it: a month of rows it has
// never seen would otherwise be taken for a handful, and joined row by row.
constexpr int kManyRows = 1000;

// The longest a posting waits for a lock once its transaction holds stock
// another workstation may be waiting for.
const char *const kLongestLockWait = "500ms";

// Lock spaces of the stock procedures; any distinct numbers would do.
constexpr int kStockLock = 72010;
constexpr int kDocumentLock = 72011;
constexpr int kPairLock = 72012;

} // namespace

// ------------------------------------------------------------------ public

void createWorkTables(Connection &conn)
{
    const bool pg = onPostgres(conn);
    const QString date = pg ? QStringLiteral("DATE") : QStringLiteral("TEXT");
    // Every use empties a table before it fills it. (Emptying them at every
    // commit, as PostgreSQL offers, costs more than the statements it saves.)
    for (const char *table : kWorkTables)
        ddl(conn, QStringLiteral("CREATE TEMP TABLE ") + QString::fromLatin1(table).replace(QLatin1String("%1"), date));
    // PostgreSQL joins the work tables by hashing; SQLite looks rows up.
    if (!pg) {
        for (const char *index : kWorkIndexes)
            ddl(conn, QStringLiteral("CREATE INDEX ") + QLatin1String(index));
    }
}

void refreshStatistics(Connection &conn, const char *table)
{
    if (onPostgres(conn))
        ddl(conn, QStringLiteral("ANALYZE ") + QLatin1String(table));
}

void refreshFiguresOfFew(Connection &conn, const char *table, int rows)
{
    if (rows < kManyRows)
        refreshStatistics(conn, table);
}

void clear(Connection &conn, const char *table)
{
    const int removed = Query(conn, QStringLiteral("DELETE FROM ") + QLatin1String(table)).exec().rowsAffected();
    // PostgreSQL never vacuums a temporary table: after a month's rows every
    // later use, a posting's too, would read their dead pages again. A table
    // that held many rows gets its space back.
    if (onPostgres(conn) && removed >= kManyRows)
        ddl(conn, QStringLiteral("TRUNCATE ") + QLatin1String(table));
}

int count(Connection &conn, const char *table)
{
    return Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

void lockShared(Connection &conn)
{
    if (onPostgres(conn))
        Query(conn, QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock_shared(%1, 0)) L").arg(kStockLock)).exec();
}

void lockExclusive(Connection &conn)
{
    if (onPostgres(conn))
        Query(conn, QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(%1, 0)) L").arg(kStockLock)).exec();
}

void lockDocument(Connection &conn, const QString &kind, const QString &key)
{
    if (!onPostgres(conn))
        return;
    Query(conn, QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock_shared(%1, 0), "
                               "pg_advisory_xact_lock(%2, hashtext(:DOCUMENT))) L")
                    .arg(kStockLock)
                    .arg(kDocumentLock))
        .bind(QStringLiteral("DOCUMENT"), kind + QLatin1Char('|') + key)
        .exec();
}

void lockPairsOfDelta(Connection &conn)
{
    if (!onPostgres(conn))
        return;
    // The locks are taken in the order of their keys, after the sort: two
    // postings never wait for each other crosswise.
    Query(conn, QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(%1, K) FROM ("
                               "  SELECT DISTINCT hashtext(STRG_CODE || '|' || ITEM_CODE) K FROM OZ_WORK_DELTA) P "
                               "ORDER BY K) L")
                    .arg(kPairLock))
        .exec();
}

QString boundLockWaits(Connection &conn)
{
    // The stock locks a transaction holds show as its advisory locks of the
    // stock's space; a posting that holds none yet can wait as long as it
    // takes, nothing waits for it.
    Query q(conn, QStringLiteral(
        "SELECT current_setting('lock_timeout') OLD_WAIT, "
        "       set_config('lock_timeout', CASE WHEN EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' "
        "                                        AND pid = pg_backend_pid() AND classid = %1) "
        "                                  THEN '%2' ELSE current_setting('lock_timeout') END, true) NEW_WAIT")
                      .arg(kStockLock)
                      .arg(QLatin1String(kLongestLockWait)));
    q.exec();
    return q.next() ? q.text(QStringLiteral("OLD_WAIT")) : QString();
}

void restoreLockWaits(Connection &conn, const QString &previous)
{
    Query(conn, QStringLiteral("SELECT set_config('lock_timeout', :WAIT, true) WAIT"))
        .bind(QStringLiteral("WAIT"), previous.isEmpty() ? QStringLiteral("0") : previous)
        .exec();
}

int fillSpans(Connection &conn, const Audit &audit)
{
    clear(conn, "OZ_WORK_NEW");
    const int created = run(conn, QString::fromLatin1(kMissingRows));
    if (created == 0)
        return 0;
    run(conn, QString::fromLatin1(kInsertNewRows), &audit);
    run(conn, QString::fromLatin1(kMarkNewRows));
    if (created >= kManyRows)
        refreshStatistics(conn, "OZ010MS");
    return created;
}

int applyDelta(Connection &conn, const Audit &audit, int increments)
{
    int marked = 0;
    refreshFiguresOfFew(conn, "OZ_WORK_DELTA", increments);
    // Most postings fall on months the pairs have rows for already.
    if (Query::scalar(conn, QString::fromLatin1(kHasSpansOfDelta)).toInt() > 0) {
        clear(conn, "OZ_WORK_PAIRS");
        refreshFiguresOfFew(conn, "OZ_WORK_PAIRS", run(conn, QString::fromLatin1(kSpansOfDelta)));
        marked += fillSpans(conn, audit);
    }

    QString own, apply;
    for (const char *column : kMovementColumns) {
        own += QStringLiteral("ROUND(SUM(CASE WHEN D.STOC_YYMM = O.STOC_YYMM AND D.COL = '%1' THEN D.QTY ELSE 0 END), 5), ")
                   .arg(QLatin1String(column));
        apply += QStringLiteral("%1 = ROUND(COALESCE(OZ010MS.%1,0) + R.%1, 5), ").arg(QLatin1String(column));
    }
    clear(conn, "OZ_WORK_ROWS");
    Query rowIncrements(conn, QString::fromLatin1(kRowIncrements).arg(stockSignOf(QStringLiteral("D.COL")), own));
    rowIncrements.exec();
    bool carried = false;
    int rows = 0;
    for (; rowIncrements.next(); ++rows)
        carried = carried || rowIncrements.text(0) == QLatin1String("1");
    refreshFiguresOfFew(conn, "OZ_WORK_ROWS", rows);
    static const QString beyondSql = rowsBeyondColumnsSql();
    Query beyond(conn, beyondSql);
    if (beyond.exec().next()) {
        const QString column = beyond.text(0);
        const Column *c = findNumberColumn(QStringLiteral("OZ010MS"), column);
        throw FigureTooLarge(column, c->size - c->scale,
                             QStringLiteral("품목 %1 (창고 %2):").arg(beyond.text(2), beyond.text(1)));
    }
    run(conn, QString::fromLatin1(kApplyRowIncrements).arg(apply), &audit);
    // A posting in a pair's last month changes no carried stock.
    if (carried)
        marked += run(conn, QString::fromLatin1(kMarkCarriedRows));
    return marked;
}

int alignCarried(Connection &conn, const QString &yymm, bool pairsOnly)
{
    clear(conn, "OZ_WORK_SHIFT");
    Query shifts(conn, QString::fromLatin1(kCarriedShifts)
                           .arg(pairsOnly ? QStringLiteral("AND (O.STRG_CODE, O.ITEM_CODE) IN "
                                                           "(SELECT STRG_CODE, ITEM_CODE FROM OZ_WORK_PAIRS)")
                                          : QString()));
    const int moved = bindMonth(shifts, yymm).exec().rowsAffected();
    if (moved == 0)
        return 0;
    Query(conn, QString::fromLatin1(kApplyShifts)).bind(QStringLiteral("STOC_YYMM"), yymm).exec();
    Query(conn, QString::fromLatin1(kMarkShiftedRows)).bind(QStringLiteral("STOC_YYMM"), yymm).exec();
    return moved;
}

void revalueMarked(Connection &conn)
{
    QStringList months;
    Query q(conn, QStringLiteral("SELECT DISTINCT STOC_YYMM FROM OZ_WORK_REVALUE ORDER BY STOC_YYMM"));
    q.exec();
    while (q.next())
        months << q.text(0);
    for (const QString &yymm : std::as_const(months))
        revalue(conn, yymm, kMarkedRow);
    clear(conn, "OZ_WORK_REVALUE");
}

void revalueMonth(Connection &conn, const QString &yymm) { revalue(conn, yymm); }

void revalueMarkedAndMonth(Connection &conn, const QString &yymm)
{
    // The month is valued whole: its marked rows are left to that.
    Query(conn, QStringLiteral("DELETE FROM OZ_WORK_REVALUE WHERE STOC_YYMM = :STOC_YYMM"))
        .bind(QStringLiteral("STOC_YYMM"), yymm)
        .exec();
    revalueMarked(conn);
    revalueMonth(conn, yymm);
}

void setFromJournal(Connection &conn, const QString &yymm)
{
    QString set;
    for (const char *column : kMovementColumns) {
        set += QStringLiteral("%1 = ROUND(COALESCE((SELECT SUM(J.QTY) FROM OZ_POSTING_JOURNAL J "
                              "WHERE J.STOC_YYMM = OZ010MS.STOC_YYMM AND J.STRG_CODE = OZ010MS.STRG_CODE "
                              "AND J.ITEM_CODE = OZ010MS.ITEM_CODE AND J.COL = '%1'), 0), 5), ")
                   .arg(QLatin1String(column));
    }
    Query(conn, QString::fromLatin1(kSetFromJournal).arg(set, stockSignOf(QStringLiteral("J.COL"))))
        .bind(QStringLiteral("STOC_YYMM"), yymm)
        .exec();
    Query(conn, QString::fromLatin1(kMarkPairsOfMonth)).bind(QStringLiteral("STOC_YYMM"), yymm).exec();
}

int rowsToMend(Connection &conn, const QString &yymm)
{
    clear(conn, "OZ_WORK_DIRTY");
    Query q(conn, QString::fromLatin1(kRowsToMend));
    return bindMonth(q, yymm).exec().rowsAffected();
}

int stockToCarry(Connection &conn, const QString &yymm)
{
    return Query(conn, QString::fromLatin1(kStockToCarry)).bind(QStringLiteral("STOC_YYMM"), yymm).exec().rowsAffected();
}

void revalueAfter(Connection &conn, const QString &yymm, bool listedItems)
{
    QStringList months;
    // Month after month along the key: one step a month, not a row a pair.
    Query q(conn, QStringLiteral(
        "WITH RECURSIVE LATER (STOC_YYMM) AS ("
        "  SELECT MIN(STOC_YYMM) FROM OZ010MS WHERE STOC_YYMM > :STOC_YYMM "
        "  UNION ALL "
        "  SELECT (SELECT MIN(O.STOC_YYMM) FROM OZ010MS O WHERE O.STOC_YYMM > L.STOC_YYMM) FROM LATER L "
        "  WHERE L.STOC_YYMM IS NOT NULL) "
        "SELECT STOC_YYMM FROM LATER WHERE STOC_YYMM IS NOT NULL ORDER BY STOC_YYMM"));
    q.bind(QStringLiteral("STOC_YYMM"), yymm).exec();
    while (q.next())
        months << q.text(0);
    for (const QString &month : std::as_const(months))
        revalue(conn, month, listedItems ? kListedItem : "");
}

QString stockSignOf(const QString &column)
{
    return QStringLiteral("CASE %1 WHEN 'OVER_QTY' THEN 1 WHEN 'CURR_PUT_QTY' THEN 1 WHEN 'MOVE_PUT_QTY' THEN 1 "
                          "WHEN 'CURR_RETU_QTY' THEN -1 WHEN 'CURR_DELI_QTY' THEN -1 WHEN 'MOVE_DELI_QTY' THEN -1 "
                          "ELSE 0 END")
        .arg(column);
}

QString firstDayOf(const QString &yymm) { return monthStart(yymm).toString(Qt::ISODate); }

QString lastDayOf(const QString &yymm)
{
    const QDate first = monthStart(yymm);
    return first.addDays(first.daysInMonth() - 1).toString(Qt::ISODate);
}

QString nextMonth(const QString &yymm) { return monthStart(yymm).addMonths(1).toString(QStringLiteral("yyyyMM")); }

QString previousMonth(const QString &yymm) { return monthStart(yymm).addMonths(-1).toString(QStringLiteral("yyyyMM")); }

} // namespace db::stock::rows
