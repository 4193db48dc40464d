// Purchase closing of a month: the month's total average cost of every item
// with stock rows in the month (the cumulative average at the month's last
// day), its month-end stock and value, then the month marked purchase-closed.
// Closing the month again after a cancel replaces its rows.

#include "db/Procedures.h"
#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"

#include <QSet>

namespace db {

namespace {

const char *const kProcedure = "PR_O_STOCK_TOTAL_AVERAGE";

// Per item with stock rows in the month: the month-end stock of all
// warehouses, the cumulative average cost of the month's last day and the
// month-end value they make, at five decimals.
const char *const kMonthCosts =
    "INSERT INTO OZ040MS (YYMM, ITEM_CODE, QTY, COST, AMT, U_EMP_NO, U_DATE) "
    "SELECT :YYMM, S.ITEM_CODE, S.QTY, COALESCE(C.STOCK_COST, 0), DEC_MUL(S.QTY, COALESCE(C.STOCK_COST, 0), 5), "
    "       :U_EMP_NO, SYSDATE() "
    "FROM (SELECT ITEM_CODE, ROUND(SUM(STOC_QTY), 5) QTY FROM OZ010MS WHERE STOC_YYMM = :STOC_YYMM "
    "      GROUP BY ITEM_CODE) S "
    "LEFT JOIN (%1) C ON C.ITEM_CODE = S.ITEM_CODE";

// The first day of the month not closed yet ('YYYY-MM-DD'); empty when every
// day is. A month's cost is struck on the stock of closed days only: a day
// still open could take postings after it.
QString firstOpenDay(Connection &conn, const QDate &month)
{
    Query closed(conn, QStringLiteral("SELECT TO_CHAR(CLOS_DATE,'YYYY-MM-DD') CLOS_DATE FROM OZ060MS "
                                      "WHERE CLOS_CHK = 'Y' AND CLOS_DATE BETWEEN :FIRST_DAY AND :LAST_DAY"));
    const QDate first(month.year(), month.month(), 1);
    closed.bind(QStringLiteral("FIRST_DAY"), first.toString(Qt::ISODate))
        .bind(QStringLiteral("LAST_DAY"), closing::lastDayOfMonth(month).toString(Qt::ISODate))
        .exec();
    QSet<QString> days;
    while (closed.next())
        days.insert(closed.text(QStringLiteral("CLOS_DATE")));
    for (QDate day = first; day <= closing::lastDayOfMonth(month); day = day.addDays(1))
        if (!days.contains(day.toString(Qt::ISODate)))
            return day.toString(Qt::ISODate);
    return QString();
}

QString closeMonth(Connection &conn, const QString &input, const QString &empNo)
{
    const QDate month = closing::monthFromText(input);
    if (!month.isValid())
        return closing::refusal(kProcedure, QStringLiteral("마감년월 오류 (%1)").arg(input.trimmed()));
    const QString yymm = closing::monthKey(month);
    const closing::MonthFlags flags = closing::lockMonthFlags(conn, yymm, empNo);
    // Another workstation may have closed the month since this one looked.
    if (flags.purchaseClosed || flags.systemClosed)
        return closing::refusal(kProcedure, closing::monthStateText(month, flags));
    if (const QString open = firstOpenDay(conn, month); !open.isEmpty())
        return closing::refusal(kProcedure, QStringLiteral("%1 일자가 일마감 되지 않았습니다. 월의 모든 일자를 일마감한 후 구매마감 하십시오.").arg(open));

    Query(conn, QStringLiteral("DELETE FROM OZ040MS WHERE YYMM = :YYMM")).bind(QStringLiteral("YYMM"), yymm).exec();
    Query costs(conn, QString::fromLatin1(kMonthCosts).arg(closing::dayCostsSql()));
    closing::bindDayCosts(costs, closing::lastDayOfMonth(month))
        .bind(QStringLiteral("YYMM"), yymm)
        .bind(QStringLiteral("U_EMP_NO"), empNo)
        .exec();
    Query(conn, QStringLiteral(
        "UPDATE OZ030MS SET ORDE_CLOSE = 'Y', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE() WHERE CLOS_YYMM = :CLOS_YYMM"))
        .bind(QStringLiteral("U_EMP_NO"), empNo)
        .bind(QStringLiteral("CLOS_YYMM"), yymm)
        .exec();
    return closing::kYes;
}

} // namespace

ProcOutputs PR_O_STOCK_TOTAL_AVERAGE(Connection &conn, const ProcArgs &args)
{
    const QString month = args.text(QStringLiteral("I_YYMM"));
    const QString empNo = args.text(QStringLiteral("I_EMP_NO")).trimmed();
    return {{QStringLiteral("O_CHK"), closing::runAtomically(conn, [&] { return closeMonth(conn, month, empNo); })}};
}

} // namespace db
