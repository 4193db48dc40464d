#pragma once
// The daily food and beverage cost percentage of a month as a chart, one
// line per outlet: for every day of the month that is closed (a day not yet
// closed has no cost), the outlet's line of the daily cost report (group
// "200" of OT010MS, compiled by PR_O_DAILY_COST_REPORT) gives today's food
// and beverage cost over today's food and beverage sales, × 100 to two
// decimals. A day without sales has no percentage and no point.

#include "framework/charts/ChartDialog.h"

#include <QStringList>

namespace db { class Connection; }
class LongRun;

namespace stock {

// The closed days of the month ('YYYYMM'), in order, as 'YYYY-MM-DD'.
QStringList ClosedDays(db::Connection &conn, const QString &month);

// Compiles the cost report of each of `days` (in the caller's transaction
// when one is active), a step of `run` each; a day the procedure refuses
// raises EUserExcept with its answer, a stopped run ERunStopped.
void CompileCostReports(db::Connection &conn, const QStringList &days, LongRun &run);

// The outlets' lines of the month as the compiled reports of its closed days
// hold them: x the day of the month, y the percentage; in order of outlet code.
QList<ChartLine> CostPercentLines(db::Connection &conn, const QString &month);

// The chart of those lines for the month ('YYYYMM'), "원가율 추이" (object
// "frmCostChart").
ChartSpec CostChartSpec(const QString &month);

} // namespace stock
