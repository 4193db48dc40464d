/*
 * Supports the month's cost-percentage chart in three steps. ClosedDays lists the month's closed
 * days, CompileCostReports runs the daily cost compile for each of them with progress, and
 * CostPercentLines turns the compiled group "200" rows into two lines per outlet. CostChartSpec
 * then gives the axes for that month. Every query is bounded by bindMonth to the month's first and
 * last day in ISO form, and the outlet rows are joined to closed days only.
 */
#include "modules/stock/CostChart.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/LongRun.h"

#include <QDate>
#include <QMap>

namespace stock {

namespace {

// The report's group of the outlets' own lines (the others: the stores).
const char *const kOutletGroup = "200";

const char *const kClosedDays =
    "SELECT CLOS_DATE FROM OZ060MS WHERE CLOS_CHK = 'Y' AND CLOS_DATE BETWEEN :FIRST AND :LAST ORDER BY CLOS_DATE";

const char *const kOutletDays =
    "SELECT R.COST_DATE, R.GUBUN_CD2, R.GUBUN_NM2, "
    "       COALESCE(R.FOOD_TW, 0) + COALESCE(R.BEVE_TW, 0) COST, COALESCE(R.FOOD_TS, 0) + COALESCE(R.BEVE_TS, 0) SALES, "
    "       COALESCE(R.FOOD_MTDW, 0) + COALESCE(R.BEVE_MTDW, 0) MTD_COST, "
    "       COALESCE(R.FOOD_MTDS, 0) + COALESCE(R.BEVE_MTDS, 0) MTD_SALES "
    "  FROM OT010MS R JOIN OZ060MS C ON C.CLOS_DATE = R.COST_DATE AND C.CLOS_CHK = 'Y' "
    " WHERE R.GUBUN_CD1 = :GROUP AND R.COST_DATE BETWEEN :FIRST AND :LAST "
    " ORDER BY R.GUBUN_CD2, R.COST_DATE";

// Percentages as the report keeps them: two decimals.
constexpr int kPercentScale = 2;

// The month 'YYYYMM' gets "01" appended. Text that is not a valid month gives an invalid QDate.
QDate firstDay(const QString &month) { return QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")); }

db::Query &bindMonth(db::Query &q, const QString &month)
{
    const QDate first = firstDay(month);
    // LAST is one month past the first day minus one day, so a leap-year February ends on the
    // 29th.
    return q.bind(QStringLiteral("FIRST"), first.toString(Qt::ISODate))
        .bind(QStringLiteral("LAST"), first.addMonths(1).addDays(-1).toString(Qt::ISODate));
}

} // namespace

QStringList ClosedDays(db::Connection &conn, const QString &month)
{
    db::Query q(conn, QString::fromLatin1(kClosedDays));
    bindMonth(q, month).exec();
    QStringList days;
    while (q.next())
        days << q.text(0);
    return days;
}

// The total is the day count, so the run's progress reads as days done out of days listed.
void CompileCostReports(db::Connection &conn, const QStringList &days, LongRun &run)
{
    run.setTotal(int(days.size()));
    int done = 0;
    for (const QString &day : days) {
        db::call::compileDailyCosts(conn, day);
        // The check comes after a day is compiled, so a stop leaves every day up to and including
        // that one compiled before ERunStopped is raised.
        if (!run.step(++done))
            throw ERunStopped();
    }
}

QList<ChartLine> CostPercentLines(db::Connection &conn, const QString &month)
{
    db::Query q(conn, QString::fromLatin1(kOutletDays));
    bindMonth(q, month).bind(QStringLiteral("GROUP"), QString::fromLatin1(kOutletGroup)).exec();
    struct Outlet {
        ChartLine monthToDate, today;
    };
    QMap<QString, Outlet> byOutlet;   // ordered by outlet code
    // Only called with sales above zero. For example, cost 3,250,000 over sales 10,000,000 gives
    // 32.50.
    const auto percent = [&q](const char *cost, double sales) {
        return db::roundTo(q.number(QLatin1String(cost)) / sales * 100.0, kPercentScale);
    };
    while (q.next()) {
        const QString code = q.text(QStringLiteral("GUBUN_CD2"));
        // Checked before operator[], because operator[] inserts a default entry and would make
        // every code look seen.
        const bool seen = byOutlet.contains(code);
        Outlet &outlet = byOutlet[code];
        if (!seen) {
            // The names come from the outlet's first row; an empty name falls back to the outlet
            // code.
            const QString name = q.text(QStringLiteral("GUBUN_NM2")).trimmed();
            outlet.monthToDate.name = (name.isEmpty() ? code : name) + QStringLiteral(" 월누계");
            outlet.monthToDate.weight = ChartLine::Weight::Emphasis;
            outlet.today.name = (name.isEmpty() ? code : name) + QStringLiteral(" 당일");
            outlet.today.weight = ChartLine::Weight::Thin;
            outlet.today.hideable = true;
        }
        // The x value is the day of the month, so the 15th plots at 15, within the spec's
        // 1..daysInMonth range.
        const double day = QDate::fromString(q.text(QStringLiteral("COST_DATE")), Qt::ISODate).day();
        if (const double sales = q.number(QStringLiteral("MTD_SALES")); sales > 0)
            outlet.monthToDate.points.append({day, percent("MTD_COST", sales)});
        if (const double sales = q.number(QStringLiteral("SALES")); sales > 0)
            outlet.today.points.append({day, percent("COST", sales)});
    }
    // Each outlet's month to date beside its days, the pair in one colour;
    // an outlet without a sale in the month has neither.
    QList<ChartLine> lines;
    int colour = 0;
    // The colour index only advances for outlets kept, so the kept pairs get consecutive colours
    // 0, 1, 2 and so on.
    for (Outlet &outlet : byOutlet) {
        if (outlet.monthToDate.points.isEmpty())
            continue;
        outlet.monthToDate.colour = outlet.today.colour = colour++;
        lines << outlet.monthToDate << outlet.today;
    }
    return lines;
}

ChartSpec CostChartSpec(const QString &month)
{
    const QDate first = firstDay(month);
    ChartSpec spec;
    spec.objectName = QStringLiteral("frmCostChart");
    spec.caption = QStringLiteral("원가율 추이");
    spec.title = QStringLiteral("%1 영업장별 식음료 원가율 (월누계·당일)").arg(first.toString(QStringLiteral("yyyy-MM")));
    spec.xMin = 1;
    // For example, a 30-day month gives an axis from 1 to 30 whatever days have points.
    spec.xMax = first.daysInMonth();
    spec.xTitle = QStringLiteral("일자");
    spec.yTitle = QStringLiteral("원가율(%)");
    spec.yFormat = QStringLiteral("#,##0.00");
    spec.legend = Qt::AlignRight;   // two names an outlet
    return spec;
}

} // namespace stock
