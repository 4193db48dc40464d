// Closes a day: writes the day's price list (stock and cumulative average cost
// of every item the month knows, or that was ever costed) and marks the day
// closed. The costs just written are the closing costs of the later months'
// carried stock, whose amounts are valued again; closing the last day of a
// month also carries the stock into the next month. Closing a day again
// replaces its price list. The stock is taken whole meanwhile: a posting of
// another workstation waits for the day, never values its carried stock at a
// cost the day is replacing.

#include "db/Procedures.h"
#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"
#include "db/procedures/StockModel.h"
#include "db/procedures/StockRows.h"

namespace db {

namespace {

const char *const kProcedure = "PR_O_DAY_END";

void lockDay(Connection &conn, const QString &day)
{
    Query(conn, QStringLiteral(
        "INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK, U_DATE) VALUES (:CLOS_DATE, 'N', SYSDATE()) "
        "ON CONFLICT (CLOS_DATE) DO NOTHING"))
        .bind(QStringLiteral("CLOS_DATE"), day)
        .exec();
    Query(conn, QStringLiteral("UPDATE OZ060MS SET CLOS_DATE = CLOS_DATE WHERE CLOS_DATE = :CLOS_DATE"))
        .bind(QStringLiteral("CLOS_DATE"), day)
        .exec();
}

// The price list is worked out and written on the server; the amount is
// what the row shows multiplied, at its five decimals.
const char *const kPriceList =
    "INSERT INTO OZ050MS (STOCK_DATE, ITEM_CODE, STOCK_QTY, STOCK_COST, STOCK_AMT, U_DATE) "
    "SELECT :DAY, C.ITEM_CODE, C.STOCK_QTY, C.STOCK_COST, DEC_MUL(C.STOCK_QTY, C.STOCK_COST, 5), SYSDATE() "
    "FROM (%1) C";

// Items whose cost the day's list changed: against the list it replaces,
// or, for an item that list did not hold, against the item's latest cost
// before the day; and items the list no longer holds.
const char *const kChangedItems =
    "INSERT INTO OZ_WORK_ITEMS (ITEM_CODE) "
    "SELECT ITEM_CODE FROM ("
    "  SELECT N.ITEM_CODE, N.STOCK_COST, "
    "         COALESCE((SELECT W.COST FROM OZ_WORK_COSTS W WHERE W.ITEM_CODE = N.ITEM_CODE), "
    "                  (SELECT Z.STOCK_COST FROM OZ050MS Z WHERE Z.ITEM_CODE = N.ITEM_CODE AND Z.STOCK_DATE < :DAY "
    "                   ORDER BY Z.STOCK_DATE DESC LIMIT 1)) WAS "
    "  FROM OZ050MS N WHERE N.STOCK_DATE = :DAY) C "
    "WHERE WAS IS NULL OR ROUND(WAS, 5) <> ROUND(STOCK_COST, 5) "
    "UNION ALL "
    "SELECT W.ITEM_CODE FROM OZ_WORK_COSTS W "
    "WHERE NOT EXISTS (SELECT 1 FROM OZ050MS N WHERE N.STOCK_DATE = :DAY AND N.ITEM_CODE = W.ITEM_CODE)";

// Writes the day's price list and puts into OZ_WORK_ITEMS the items whose
// cost it changed.
void writePriceList(Connection &conn, const QDate &day)
{
    const QString dayText = closing::dayText(day);
    stock::rows::clear(conn, "OZ_WORK_COSTS");
    Query(conn, QStringLiteral("INSERT INTO OZ_WORK_COSTS (ITEM_CODE, COST) "
                               "SELECT ITEM_CODE, STOCK_COST FROM OZ050MS WHERE STOCK_DATE = :STOCK_DATE"))
        .bind(QStringLiteral("STOCK_DATE"), dayText)
        .exec();
    Query(conn, QStringLiteral("DELETE FROM OZ050MS WHERE STOCK_DATE = :STOCK_DATE"))
        .bind(QStringLiteral("STOCK_DATE"), dayText)
        .exec();
    Query list(conn, QString::fromLatin1(kPriceList).arg(closing::dayCostsSql()));
    closing::bindDayCosts(list, day).exec();
    stock::rows::clear(conn, "OZ_WORK_ITEMS");
    Query(conn, QString::fromLatin1(kChangedItems)).bind(QStringLiteral("DAY"), dayText).exec();
}

QString closeDay(Connection &conn, const QString &input)
{
    const QDate day = closing::dayFromText(input);
    if (!day.isValid())
        return closing::refusal(kProcedure, QStringLiteral("마감일자 오류 (%1)").arg(input.trimmed()));
    stock::rows::lockExclusive(conn);
    lockDay(conn, closing::dayText(day));
    writePriceList(conn, day);
    Query(conn, QStringLiteral("UPDATE OZ060MS SET CLOS_CHK = 'Y', U_DATE = SYSDATE() WHERE CLOS_DATE = :CLOS_DATE"))
        .bind(QStringLiteral("CLOS_DATE"), closing::dayText(day))
        .exec();
    // The day's costs value the stock the later months carry in: the
    // carried amounts of the items whose cost changed are worked out again.
    QString carriedFrom = closing::monthKey(day);
    if (day == closing::lastDayOfMonth(day)) {
        carriedFrom = stock::nextMonth(carriedFrom);
        stock::carryInto(conn, carriedFrom);
    }
    stock::rows::revalueAfter(conn, carriedFrom, true);
    return closing::kYes;
}

} // namespace

ProcOutputs PR_O_DAY_END(Connection &conn, const ProcArgs &args)
{
    const QString input = args.text(QStringLiteral("I_DATE"));
    return {{QStringLiteral("O_CHK"), closing::runAtomically(conn, [&] { return closeDay(conn, input); })}};
}

} // namespace db
