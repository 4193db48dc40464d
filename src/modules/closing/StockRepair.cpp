#include "modules/closing/StockRepair.h"

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "db/Refusal.h"
#include "framework/Checks.h"
#include "modules/closing/ClosingWrite.h"

#include <set>

namespace closing {

namespace {

// Only a list no closing struck: a day closed meanwhile keeps the list its
// closing wrote.
const char *const kRemoveStrayList =
    "DELETE FROM OZ050MS WHERE STOCK_DATE = :STOCK_DATE "
    "AND NOT EXISTS (SELECT 1 FROM OZ060MS F WHERE F.CLOS_DATE = :STOCK_DATE)";

// 'YYYYMM' as the closings take a month.
QString monthText(const QString &yymm) { return yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2); }

// The month's closings run again from its state: cancelled down to an open
// month and closed up to the state it was in, in one transaction.
void closeMonthAgain(db::Connection &conn, const QString &yymm)
{
    const QString month = monthText(yymm);
    db::Transaction tx(conn);
    QString message;
    const int state = CheckMonthClose(month + QStringLiteral("-01"), message, conn);
    if (state != mcPurchaseClosed && state != mcBothClosed)
        throw ERefusal(message);
    if (state == mcBothClosed)
        CancelSystemMonth(conn, month);
    CancelPurchaseMonth(conn, month);
    ClosePurchaseMonth(conn, month);
    if (state == mcBothClosed)
        CloseSystemMonth(conn, month);
    tx.commit();
}

void take(db::Connection &conn, RepairStep &step)
{
    switch (step.kind) {
    case RepairStep::RemovePriceList: {
        db::Transaction tx(conn);
        db::exec(conn, QString::fromLatin1(kRemoveStrayList), {{QStringLiteral("STOCK_DATE"), step.period}});
        tx.commit();
        break;
    }
    case RepairStep::RederiveMonth: {
        db::Transaction tx(conn);
        db::call::rederiveMonthStock(conn, step.period);
        tx.commit();
        break;
    }
    case RepairStep::CloseDayAgain:
        step.refusal = CloseDay(conn, step.period);
        break;
    case RepairStep::CloseMonthAgain:
        closeMonthAgain(conn, step.period);
        break;
    }
}

} // namespace

QList<RepairStep> RepairSteps(const db::stockcheck::Report &found)
{
    QList<RepairStep> steps;
    for (const QString &day : found.daysNeverClosed)
        steps.append({RepairStep::RemovePriceList, day});
    // A month whose averages disagree is struck on its rows: they are
    // derived again first.
    std::set<QString> months(found.stockMonths.cbegin(), found.stockMonths.cend());
    months.insert(found.costMonths.cbegin(), found.costMonths.cend());
    for (const QString &yymm : months)
        steps.append({RepairStep::RederiveMonth, yymm});
    for (const QString &day : found.closedDaysToCost)
        steps.append({RepairStep::CloseDayAgain, day});
    for (const QString &yymm : found.costMonths)
        steps.append({RepairStep::CloseMonthAgain, yymm});
    return steps;
}

StockRepair RepairStock(db::Connection &conn, const db::stockcheck::Report &found, const RepairProgress &progress)
{
    StockRepair repair;
    repair.before = found;
    repair.steps = RepairSteps(found);
    for (int i = 0; i < repair.steps.size(); ++i) {
        RepairStep &step = repair.steps[i];
        if (progress && !progress(i, int(repair.steps.size()), step)) {
            repair.stopped = true;
            break;
        }
        try {
            take(conn, step);
            step.done = step.refusal.isEmpty();
        } catch (const ERefusal &refusal) {
            step.refusal = QString::fromUtf8(refusal.what());
        }
    }
    repair.after = db::stockcheck::checkStock(conn);
    return repair;
}

} // namespace closing
