// Purchase closing of a month: the month's total average cost of every item
// with stock rows in the month (the cumulative average at the month's last
// day), its month-end stock and value, then the month marked purchase-closed.
// Closing the month again after a cancel replaces its rows.

#include "db/Decimal.h"
#include "db/Procedures.h"
#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"

namespace db {

namespace {

const char *const kProcedure = "PR_O_STOCK_TOTAL_AVERAGE";

const char *const kMonthEndStock =
    "SELECT ITEM_CODE, SUM(STOC_QTY) QTY FROM OZ010MS WHERE STOC_YYMM = :STOC_YYMM "
    "GROUP BY ITEM_CODE ORDER BY ITEM_CODE";

// Rows of the month's costs a statement inserts at once.
constexpr int kRowsPerInsert = 200;

struct MonthCost {
    QString item;
    double qty, cost;
};

void insertCosts(Connection &conn, const QString &yymm, const QString &empNo, const QList<MonthCost> &rows)
{
    QStringList values;
    for (int i = 0; i < rows.size(); ++i)
        values << QStringLiteral("(:YYMM, :I%1, :Q%1, :C%1, :A%1, :U_EMP_NO, SYSDATE())").arg(i);
    Query q(conn, QStringLiteral("INSERT INTO OZ040MS (YYMM, ITEM_CODE, QTY, COST, AMT, U_EMP_NO, U_DATE) VALUES ")
                      + values.join(QLatin1Char(',')));
    q.bind(QStringLiteral("YYMM"), yymm).bind(QStringLiteral("U_EMP_NO"), empNo);
    for (int i = 0; i < rows.size(); ++i) {
        const QString n = QString::number(i);
        q.bind(QStringLiteral("I") + n, rows.at(i).item)
            .bind(QStringLiteral("Q") + n, rows.at(i).qty)
            .bind(QStringLiteral("C") + n, rows.at(i).cost)
            .bind(QStringLiteral("A") + n, multiplyAt(rows.at(i).qty, rows.at(i).cost, kValueScale));
    }
    q.exec();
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

    const QMap<QString, closing::DayFigures> figures = closing::dayFigures(conn, closing::lastDayOfMonth(month));
    Query(conn, QStringLiteral("DELETE FROM OZ040MS WHERE YYMM = :YYMM")).bind(QStringLiteral("YYMM"), yymm).exec();
    Query stock(conn, QString::fromLatin1(kMonthEndStock));
    stock.bind(QStringLiteral("STOC_YYMM"), yymm).exec();
    QList<MonthCost> batch;
    while (stock.next()) {
        const QString item = stock.text(QStringLiteral("ITEM_CODE"));
        batch.append({item, roundTo(stock.number(QStringLiteral("QTY")), kQtyScale), figures.value(item).base.cost()});
        if (batch.size() == kRowsPerInsert) {
            insertCosts(conn, yymm, empNo, batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        insertCosts(conn, yymm, empNo, batch);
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
