/*
 * Builds the F&B COST INDEX report over the shared cost report query. Each detail line shows the
 * group and outlet names, then, for food, beverage and combined cost, the month-to-date
 * percentage, last year's, and their difference. buildFnbIndex accepts the date as eight digits,
 * shows and binds it as 'YYYY-MM-DD', and uses the text unchanged when it does not parse.
 */
#include "modules/stock/FnbIndex.h"
#include "framework/ZZP020.h"
#include "modules/stock/CostReport.h"
#include "reports/Fit.h"
#include "widgets/Format.h"

#include <QDate>

namespace {

using reports::Band;
using reports::Row;

const double kRow = 18;
const QString kPct = QStringLiteral("#,##0.00");

class FnbIndex : public TfrmZZP020 {
public:
    FnbIndex() : TfrmZZP020(QStringLiteral("FNB_Index"))
    {
        qryQuery = stock::CostReportSql();
        setTitle(QStringLiteral("F&B COST INDEX"));
        const double w = bandWidth();
        // The name column takes 24% and the rest splits into nine figure columns. For example, w =
        // 1000 gives 240, with each figure column about 84.4.
        const double name = w * 0.24;
        const double each = (w - name) / 9;
        const QFont bold = reports::reportPixelFont(QStringLiteral("Arial"), 11, true);
        // "L/YEAR M-T-D %" takes two lines in its column.
        Band &heading = report.columnHeader(int(3 * kRow));
        const auto cell = [&](const QString &n, const QRectF &r, const QString &t) {
            heading.label(n, r, t).font(bold).align(Qt::AlignCenter).frame(reports::FrameBox).fill(QColor(230, 230, 230));
        };
        cell(QStringLiteral("qrlExplanation"), QRectF(0, 0, name, 3 * kRow), QStringLiteral("EXPLANATION"));
        const char *const kinds[][2] = {{"FOOD", "FOOD COST"}, {"BEVE", "BEVERAGE COST"}, {"TOT", "COMBINED COST"}};
        const char *const titles[] = {"M-T-D %", "L/YEAR\nM-T-D %", "INDEX"};
        Band &line = report.detail(int(kRow));
        line.expression(QStringLiteral("qrdLINE"), QRectF(2, 0, name - 4, kRow), [](const Row &row) -> QString {
            return row.text(QStringLiteral("GUBUN_NM1")) + QStringLiteral(" / ") + row.text(QStringLiteral("GUBUN_NM2"));
        });
        for (int k = 0; k < 3; ++k) {
            // Each kind starts three columns further along, e.g. kind 2 starts at name + 6 × each.
            const double x = name + 3 * k * each;
            cell(QStringLiteral("qrlKind%1").arg(k), QRectF(x, 0, 3 * each, kRow), QLatin1String(kinds[k][1]));
            for (int t = 0; t < 3; ++t)
                cell(QStringLiteral("qrlHead%1_%2").arg(k).arg(t), QRectF(x + t * each, kRow, each, 2 * kRow), QLatin1String(titles[t]));
            const QString kind = QLatin1String(kinds[k][0]);
            // Figures apart from the next column's by more than a blank.
            const double inset = reports::kOpenInset;
            // The inset narrows the figure on both sides; the next two cells reuse this rectangle
            // shifted by one and two columns.
            const QRectF first(x + inset, 0, each - 2 * inset, kRow);
            line.text(QStringLiteral("qrd%1_MTDP").arg(kind), first, kind + QStringLiteral("_MTDP")).format(kPct).align(Qt::AlignRight | Qt::AlignVCenter);
            line.text(QStringLiteral("qrd%1_YMTDP").arg(kind), first.translated(each, 0), kind + QStringLiteral("_YMTDP"))
                .format(kPct).align(Qt::AlignRight | Qt::AlignVCenter);
            line.expression(QStringLiteral("qrd%1_INDEX").arg(kind), first.translated(2 * each, 0), [kind](const Row &row) -> QString {
                // The index is the change in points. For example, 32.10 against 30.00 shows
                // "+2.10", a fall keeps its own minus sign, and zero has no sign.
                const double change = row.number(kind + QStringLiteral("_MTDP")) - row.number(kind + QStringLiteral("_YMTDP"));
                return (change > 0 ? QStringLiteral("+") : QString()) + widgets::formatNumber(change, kPct);
            }).align(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
};

} // namespace

namespace reports {

Document buildFnbIndex(db::Connection &conn, const QStringList &parameters)
{
    const QString given = parameters.value(0).trimmed();
    const QDate day = QDate::fromString(given, QStringLiteral("yyyyMMdd"));
    FnbIndex form;
    form.setCondition(QStringLiteral("◆Date : ") + (day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : given));
    // The same text as the caption is bound, so an unparsed date is queried exactly as it was
    // given.
    form.openQuery(conn, {{QStringLiteral("COST_DATE"), day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : given}});
    return form.prepare();
}

} // namespace reports
