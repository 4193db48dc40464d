/*
 * Turns confirmed receipts of an item into one chart line per supplier and shows them. PriceLines
 * queries the receipts in the period, groups the rows by supplier code and sorts the lines by
 * name. ShowPriceChart checks the item and the result, fetches the item name and runs a modal
 * ChartDialog with days on x. AttachPriceChart makes a button call ShowPriceChart with the item
 * and period read at the moment of the click.
 */
#include "framework/charts/PriceChart.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "session/Database.h"
#include "session/Dialogs.h"

#include <QDate>
#include <QMap>
#include <QPushButton>

#include <algorithm>

namespace {

// Confirmed receipt lines only: an inspection not yet received may still change.
const char *const kReceipts =
    "SELECT A.INSP_DATE, A.C_CODE, (SELECT V.C_NAME FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_NAME, A.COST_AMT "
    "  FROM OC010DT A "
    "  JOIN OC010MS H ON H.INSP_DATE = A.INSP_DATE AND H.C_CODE = A.C_CODE AND H.INSP_NUM = A.INSP_NUM "
    " WHERE A.ITEM_CODE = :ITEM_CODE AND H.PUT_DATE IS NOT NULL "
    "   AND A.INSP_DATE BETWEEN :DATE_S AND :DATE_E "
    " ORDER BY A.INSP_DATE, COALESCE(A.INSP_NO, ''), A.INSP_SEQ";

// MAX turns several register rows of one code into a single value.
const char *const kItemName = "SELECT MAX(ITEM_NAME) FROM OX010MS WHERE ITEM_CODE = :ITEM_CODE";

// Bounds every stored day lies within, for an open end of the period.
const char *const kFirstDay = "0001-01-01";
// With these bounds, an empty from or to lets BETWEEN cover every stored day.
const char *const kLastDay = "9999-12-31";

} // namespace

QList<ChartLine> PriceLines(db::Connection &conn, const QString &itemCode, const PricePeriod &period)
{
    db::Query q(conn, QString::fromLatin1(kReceipts));
    q.bind(QStringLiteral("ITEM_CODE"), itemCode.trimmed())
        .bind(QStringLiteral("DATE_S"), period.from.isEmpty() ? QString::fromLatin1(kFirstDay) : period.from)
        .bind(QStringLiteral("DATE_E"), period.to.isEmpty() ? QString::fromLatin1(kLastDay) : period.to)
        .exec();
    QMap<QString, ChartLine> bySupplier;
    while (q.next()) {
        const QString code = q.text(QStringLiteral("C_CODE"));
        // operator[] inserts an empty line for a code not seen before, so the name is filled in
        // from that supplier's first row only.
        ChartLine &line = bySupplier[code];
        if (line.name.isEmpty()) {
            const QString name = q.text(QStringLiteral("C_NAME")).trimmed();
            line.name = name.isEmpty() ? code : name;
        }
        const QDate day = QDate::fromString(q.text(QStringLiteral("INSP_DATE")), Qt::ISODate);
        // Rows arrive ordered by day, so each supplier's points are appended in order of x, as
        // ChartLine expects.
        line.points.append({DayOnAxis(day), q.number(QStringLiteral("COST_AMT"))});
    }
    QList<ChartLine> lines = bySupplier.values();
    // QMap returns the lines in order of code, and the stable sort reorders them by name. For
    // example, code "A2" named "Beta" then comes after code "B1" named "Alpha", and lines with
    // equal names keep their code order.
    std::stable_sort(lines.begin(), lines.end(), [](const ChartLine &a, const ChartLine &b) { return a.name < b.name; });
    return lines;
}

void ShowPriceChart(QWidget *parent, const QString &itemCode, const PricePeriod &period)
{
    const QString item = itemCode.trimmed();
    if (item.isEmpty()) {
        ShowInfo(QStringLiteral("품목을 먼저 선택하세요"));
        return;
    }
    // Both this query and the item-name lookup use the program's connection.
    const QList<ChartLine> lines = PriceLines(dbsDB(), item, period);
    if (lines.isEmpty()) {
        ShowInfo(QStringLiteral("입고 확정된 자료가 없습니다."));
        return;
    }
    const QString name = db::Query::scalar(dbsDB(), QString::fromLatin1(kItemName), {{QStringLiteral("ITEM_CODE"), item}});
    ChartSpec spec;
    spec.objectName = QStringLiteral("frmPriceChart");
    spec.caption = QStringLiteral("단가 추이");
    spec.title = QStringLiteral("[%1] %2 입고단가 추이").arg(item, name);
    spec.daysOnX = true;
    spec.xTitle = QStringLiteral("입고일자");
    spec.yTitle = QStringLiteral("입고단가");
    spec.yFormat = QStringLiteral("#,##0.####");
    // The dialog is modal and lives on the stack, so it is destroyed once execute returns.
    ChartDialog chart(spec, lines, parent);
    chart.execute();
}

void AttachPriceChart(QPushButton *button, std::function<QString()> currentItem, std::function<PricePeriod()> period)
{
    // Using the button as the context object ties the connection to the button's lifetime.
    OnUserAction(button, &QPushButton::clicked, button,
                 [button, currentItem = std::move(currentItem), period = std::move(period)] {
                     // Both functions are called at click time. A period function that was never
                     // set gives an empty, unbounded PricePeriod.
                     ShowPriceChart(button->window(), currentItem(), period ? period() : PricePeriod{});
                 });
}
