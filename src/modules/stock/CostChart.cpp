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
    "       COALESCE(R.FOOD_TW, 0) + COALESCE(R.BEVE_TW, 0) COST, COALESCE(R.FOOD_TS, 0) + COALESCE(R.BEVE_TS, 0) SALES "
    "  FROM OT010MS R JOIN OZ060MS C ON C.CLOS_DATE = R.COST_DATE AND C.CLOS_CHK = 'Y' "
    " WHERE R.GUBUN_CD1 = :GROUP AND R.COST_DATE BETWEEN :FIRST AND :LAST "
    " ORDER BY R.GUBUN_CD2, R.COST_DATE";

// Percentages as the report keeps them: two decimals.
constexpr int kPercentScale = 2;

QDate firstDay(const QString &month) { return QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")); }

db::Query &bindMonth(db::Query &q, const QString &month)
{
    const QDate first = firstDay(month);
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

void CompileCostReports(db::Connection &conn, const QStringList &days, LongRun &run)
{
    run.setTotal(int(days.size()));
    int done = 0;
    for (const QString &day : days) {
        db::call::compileDailyCosts(conn, day);
        if (!run.step(++done))
            throw ERunStopped();
    }
}

QList<ChartLine> CostPercentLines(db::Connection &conn, const QString &month)
{
    db::Query q(conn, QString::fromLatin1(kOutletDays));
    bindMonth(q, month).bind(QStringLiteral("GROUP"), QString::fromLatin1(kOutletGroup)).exec();
    QMap<QString, ChartLine> byOutlet;   // ordered by outlet code
    while (q.next()) {
        const double sales = q.number(QStringLiteral("SALES"));
        if (sales <= 0)
            continue;
        const QString code = q.text(QStringLiteral("GUBUN_CD2"));
        ChartLine &line = byOutlet[code];
        if (line.name.isEmpty()) {
            const QString name = q.text(QStringLiteral("GUBUN_NM2")).trimmed();
            line.name = name.isEmpty() ? code : name;
        }
        const int day = QDate::fromString(q.text(QStringLiteral("COST_DATE")), Qt::ISODate).day();
        line.points.append({double(day), db::roundTo(q.number(QStringLiteral("COST")) / sales * 100.0, kPercentScale)});
    }
    return byOutlet.values();
}

ChartSpec CostChartSpec(const QString &month)
{
    const QDate first = firstDay(month);
    ChartSpec spec;
    spec.objectName = QStringLiteral("frmCostChart");
    spec.caption = QStringLiteral("원가율 추이");
    spec.title = QStringLiteral("%1 영업장별 일일 식음료 원가율").arg(first.toString(QStringLiteral("yyyy-MM")));
    spec.xMin = 1;
    spec.xMax = first.daysInMonth();
    spec.xTitle = QStringLiteral("일자");
    spec.yTitle = QStringLiteral("원가율(%)");
    spec.yFormat = QStringLiteral("#,##0.00");
    return spec;
}

} // namespace stock
