/*
 * Builds the daily food/beverage cost report: a name column, then five figure columns for each of
 * food, beverage and combined, grouped by GUBUN_CD1. Each detail line's afterPrint adds the line
 * into the group and grand totals. The group footer prints the group totals and clears them, the
 * summary prints the grand totals, and the report's beforePrint clears everything before each run.
 * Percentages in the totals are worked out from the summed cost and sales rather than by adding
 * the lines' percentages.
 */
#include "modules/stock/OEP070.h"
#include "reports/Fit.h"
#include "framework/ErrorDisplay.h"
#include "modules/stock/CostReport.h"
#include "session/Database.h"
#include "widgets/Format.h"

using reports::Band;
using reports::Row;

namespace {

const double kRow = 18;
const QString kAmt = QStringLiteral("#,##0");
const QString kPct = QStringLiteral("#,##0.00");
const char *const kKinds[] = {"FOOD", "BEVE", "TOT"};
const char *const kSpans[] = {"T", "MTD", "YMTD"};

// The five printed figures of a kind: today's cost and %, month-to-date cost and %, last year's %.
struct Slot {
    const char *suffix;     // field suffix of the detail line
    bool percent;
};
// The order matches the five column titles, and kSlots[t] fills column 1 + 5k + t.
const Slot kSlots[] = {{"_TW", false}, {"_TP", true}, {"_MTDW", false}, {"_MTDP", true}, {"_YMTDP", true}};

// Zero or negative sales print "0.00" instead of dividing. For example, cost 3,000 over sales
// 12,000 gives "25.00".
QString percentText(double cost, double sales)
{
    return sales > 0 ? widgets::formatNumber(cost / sales * 100, kPct) : QStringLiteral("0.00");
}

// What a line's sales do to a total its costs are added to.
enum class Sales { Add, Replace, Leave };

// For each of the spans T, MTD and YMTD, this reads fields such as FOOD_TW and FOOD_TS. The cost
// is always added, while the sales follow the rule: Add sums them, Replace keeps the latest
// line's, and Leave ignores them.
void add(TfrmOEP070::Figures &to, const Row &row, const char *kind, Sales rule)
{
    for (int s = 0; s < 3; ++s) {
        const QString field = QLatin1String(kind) + QLatin1Char('_') + QLatin1String(kSpans[s]);
        to.cost[s] += row.number(field + QLatin1Char('W'));
        const double sales = row.number(field + QLatin1Char('S'));
        if (rule == Sales::Add)
            to.sales[s] += sales;
        else if (rule == Sales::Replace)
            to.sales[s] = sales;
    }
}

} // namespace

TfrmOEP070::TfrmOEP070() : TfrmZZP020(QStringLiteral("OEP070"))
{
    qryQuery = stock::CostReportSql();
    setTitle(QStringLiteral("DAILY FOOD/BEVERAGE COST REPORT"));
    qrbHeader->label(QStringLiteral("qrlDate"), QRectF(0, 48, 300, 18), QString())
        .font(reports::reportFont(QStringLiteral("굴림"), 10));
    qrbHeader->label(QStringLiteral("qrlUnit"), QRectF(bandWidth() - 200, 48, 200, 18), QStringLiteral("Unit : WON"))
        .font(reports::reportFont(QStringLiteral("굴림"), 10)).align(Qt::AlignRight);
    // Five columns a kind: the day's and the month's amounts take a billion
    // won, the three percentages beside them less.
    const double first = bandWidth() * 0.13;
    // The five weights sum to 1.4 + 1.4 + 3 × 2.2/3 = 5, so each kind spans exactly 5 × each and
    // the 15 columns end at the band's right edge.
    const double each = (bandWidth() - first) / 15;
    const double weights[] = {1.4, 2.2 / 3, 1.4, 2.2 / 3, 2.2 / 3};
    // Index 0 is the name column; indices 1 to 15 are the figure columns.
    m_x << 0;
    m_w << first;
    double x = first;
    for (int i = 0; i < 15; ++i) {
        m_x << x;
        m_w << each * weights[i % 5];
        x += m_w.back();
    }
    buildHeadings();
    buildGroup();
    buildDetail();
    buildSummary();
    // Clearing before each print keeps a second preview or print from adding onto the first run's
    // totals.
    report.beforePrint = [this](reports::Report &) {
        m_group = m_grand = Totals{};
        m_groupCode.clear();
    };
}

QRectF TfrmOEP070::figureCell(int c, double top) const
{
    const double inset = reports::kOpenInset;
    return QRectF(m_x[c] + inset, top, m_w[c] - 2 * inset, kRow);
}

void TfrmOEP070::buildHeadings()
{
    // The titles under each kind take two lines: "L/YEAR M-T-D %" set on
    // one would be shrunk past reading in its narrow column.
    Band &heading = report.columnHeader(int(3 * kRow));
    const QFont bold = reports::reportPixelFont(QStringLiteral("Arial"), 11, true);
    const auto cell = [&](const QString &name, const QRectF &rect, const QString &text) {
        heading.label(name, rect, text).font(bold).align(Qt::AlignCenter).frame(reports::FrameBox).fill(QColor(230, 230, 230)).shrink();
    };
    cell(QStringLiteral("qrlExplanation"), QRectF(0, 0, m_w[0], 3 * kRow), QStringLiteral("EXPLANATION"));
    const char *const groups[] = {"FOOD COST", "BEVERAGE COST", "COMBINED COST"};
    const char *const titles[] = {"TODAY", "%", "M-T-D", "%", "L/YEAR\nM-T-D %"};
    for (int k = 0; k < 3; ++k) {
        // The kind heading spans from column c to the right edge of column c + 4.
        const int c = 1 + 5 * k;
        cell(QStringLiteral("qrlKind%1").arg(k), QRectF(m_x[c], 0, m_x[c + 4] + m_w[c + 4] - m_x[c], kRow),
             QLatin1String(groups[k]));
        for (int t = 0; t < 5; ++t)
            cell(QStringLiteral("qrlHead%1_%2").arg(k).arg(t), QRectF(m_x[c + t], kRow, m_w[c + t], 2 * kRow), QLatin1String(titles[t]));
    }
}

void TfrmOEP070::buildGroup()
{
    reports::Group &group = report.group(QStringLiteral("GUBUN_CD1"));
    Band &top = group.header(int(kRow + 2));
    top.text(QStringLiteral("qrdGUBUN_NM1"), QRectF(2, 2, m_w[0] * 2, kRow), QStringLiteral("GUBUN_NM1"))
        .font(reports::reportPixelFont(QStringLiteral("굴림"), 12, true));

    Band &end = group.footer(int(kRow + 4));
    end.line(QStringLiteral("qrsSubLine"), QLineF(0, 1, bandWidth(), 1));
    end.label(QStringLiteral("qrlSubTitle"), QRectF(2, 3, m_w[0] - 4, kRow), QString())
        .font(reports::reportPixelFont(QStringLiteral("Arial"), 11, true)).shrink();
    for (int c = 1; c < 16; ++c)
        end.label(QStringLiteral("qrlSub%1").arg(c), figureCell(c, 3), QString())
            .align(Qt::AlignRight | Qt::AlignVCenter).shrink();
    // When the footer prints, m_groupCode still holds the last detail line's group, which is the
    // group just ending.
    end.beforePrint = [this](Band &band, const Row &) {
        // Lines of group "000" enter no total; the group prints no footer.
        band.setPrintBand(m_groupCode != QStringLiteral("000"));
        band[QStringLiteral("qrlSubTitle")].setText(m_groupCode == QStringLiteral("100") ? QStringLiteral("SUB KITCHEN & STORE")
                                                                                         : QStringLiteral("Sub Total"));
        showTotals(band, QStringLiteral("qrlSub"), m_group);
        // Cleared after printing so the next group starts from zero.
        m_group = Totals{};
    };
}

void TfrmOEP070::buildDetail()
{
    Band &line = report.detail(int(kRow));
    line.text(QStringLiteral("qrdGUBUN_NM2"), QRectF(12, 0, m_w[0] - 14, kRow), QStringLiteral("GUBUN_NM2")).shrink();
    for (int k = 0; k < 3; ++k) {
        for (int t = 0; t < 5; ++t) {
            const int c = 1 + 5 * k + t;
            const QString field = QLatin1String(kKinds[k]) + QLatin1String(kSlots[t].suffix);
            line.text(QStringLiteral("qrd") + field, figureCell(c, 0), field)
                .format(kSlots[t].percent ? kPct : kAmt).align(Qt::AlignRight | Qt::AlignVCenter).shrink();
        }
    }
    // Runs after each printed line; lines of group "000" set the code but add nothing.
    line.afterPrint = [this](Band &, const Row &row) {
        m_groupCode = row.text(QStringLiteral("GUBUN_CD1"));
        if (m_groupCode == QStringLiteral("000"))
            return;
        // The sub-kitchen and store lines each carry the sales of every outlet: their group keeps the
        // last line's, and the grand totals take those sales from the outlets' own lines only.
        const bool store = m_groupCode == QStringLiteral("100");
        // Inside group "100" only the last line's sales stay, while its costs still add up. The
        // grand totals take only those costs.
        add(m_group.food, row, "FOOD", store ? Sales::Replace : Sales::Add);
        add(m_group.beverage, row, "BEVE", store ? Sales::Replace : Sales::Add);
        add(m_grand.food, row, "FOOD", store ? Sales::Leave : Sales::Add);
        add(m_grand.beverage, row, "BEVE", store ? Sales::Leave : Sales::Add);
    };
}

void TfrmOEP070::buildSummary()
{
    Band &end = report.summary(int(kRow + 6));
    end.line(QStringLiteral("qrsTotalLine"), QLineF(0, 1, bandWidth(), 1)).pen(QPen(Qt::black, 2));
    end.label(QStringLiteral("qrlTotalTitle"), QRectF(2, 4, m_w[0] - 4, kRow), QStringLiteral("TOTAL RESTRANTS"))
        .font(reports::reportPixelFont(QStringLiteral("Arial"), 11, true)).shrink();
    for (int c = 1; c < 16; ++c)
        end.label(QStringLiteral("qrlTotal%1").arg(c), figureCell(c, 4), QString())
            .align(Qt::AlignRight | Qt::AlignVCenter).shrink();
    end.beforePrint = [this](Band &band, const Row &) { showTotals(band, QStringLiteral("qrlTotal"), m_grand); };
}

void TfrmOEP070::showTotals(Band &band, const QString &prefix, const Totals &totals)
{
    // The combined sales are food plus beverage sales, so the combined percentage is the summed
    // cost over the summed sales.
    Figures combined;
    for (int s = 0; s < 3; ++s) {
        combined.cost[s] = totals.food.cost[s] + totals.beverage.cost[s];
        combined.sales[s] = totals.food.sales[s] + totals.beverage.sales[s];
    }
    const Figures *kinds[] = {&totals.food, &totals.beverage, &combined};
    for (int k = 0; k < 3; ++k) {
        const Figures &f = *kinds[k];
        // The YMTD cost is accumulated but only its percentage is printed.
        const QString texts[] = {widgets::formatNumber(f.cost[0], kAmt), percentText(f.cost[0], f.sales[0]),
                                 widgets::formatNumber(f.cost[1], kAmt), percentText(f.cost[1], f.sales[1]),
                                 percentText(f.cost[2], f.sales[2])};
        for (int t = 0; t < 5; ++t)
            band[prefix + QString::number(1 + 5 * k + t)].setText(texts[t]);
    }
}

reports::Document TfrmOEP070::open(db::Connection &conn, const QString &date)
{
    // The date is shown and bound exactly as given, without reformatting.
    report.element(QStringLiteral("qrlDate")).setText(QStringLiteral("◆Date : ") + date);
    openQuery(conn, {{QStringLiteral("COST_DATE"), date}});
    return prepare();
}

bool TfrmOEP070::Execute(const QString &date, bool toPreview, QWidget *parent)
{
    bool done = false;
    // done becomes true only if the action reaches printOrPreview and it reports success.
    RunUserAction([&] {
        report.element(QStringLiteral("qrlDate")).setText(QStringLiteral("◆Date : ") + date);
        openQuery({{QStringLiteral("COST_DATE"), date}});
        done = printOrPreview(toPreview, parent);
    });
    return done;
}

namespace reports {

Document buildDailyFb(db::Connection &conn, const QStringList &parameters)
{
    TfrmOEP070 form;
    return form.open(conn, parameters.value(0).trimmed());
}

} // namespace reports
