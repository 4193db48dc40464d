#pragma once
// The food and beverage cost percentages of a month as a chart, two lines
// per outlet in one colour: for every day of the month that is closed (a day
// not yet closed has no cost), the outlet's line of the daily cost report
// (group "200" of OT010MS, compiled by PR_O_DAILY_COST_REPORT) gives the
// month's food and beverage cost up to and including the day over the
// month's sales up to then (the thick line, "월누계": what an outlet is
// steered by), and the day's cost over the day's sales (the thin line,
// "당일", hidden and shown again from its legend entry: goods are costed on
// the days they are issued, so a day's figure swings with the deliveries),
// × 100 to two decimals. A day without sales (in the month so far, or that
// day) has no percentage and no point.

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
// hold them: x the day of the month, y the percentage; in order of outlet
// code, each outlet's month to date before its days.
QList<ChartLine> CostPercentLines(db::Connection &conn, const QString &month);

// The chart of those lines for the month ('YYYYMM'), "원가율 추이" (object
// "frmCostChart").
ChartSpec CostChartSpec(const QString &month);

} // namespace stock
