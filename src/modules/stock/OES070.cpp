/*
 * The daily food/beverage cost report list: a search by date first compiles that day's costs in a
 * transaction, then lists what the table holds in a grid with food, beverage and combined column
 * groups. The chart button compiles every closed day of the date's month before charting its cost
 * percentages, and printing hands the typed date to TfrmOEP070. The search and the chart both take
 * the date through requiredDate and stop when it comes back empty.
 */
#include "modules/stock/OES070.h"
#include "db/ProcedureCalls.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LongRun.h"
#include "modules/stock/CostChart.h"
#include "modules/stock/CostReport.h"
#include "modules/stock/OEP070.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPushButton>

namespace {

// Two explanation columns come first, then five columns for each of FOOD, BEVE and TOT, so the
// banded headings' ranges are 2–6, 7–11 and 12–16. For example, BEVE_TW through BEVE_YMTDP land at
// 7..11. Adding or reordering a kind shifts these ranges, and the headings below must be kept in
// step.
ListGrid costGrid()
{
    using namespace widgets;
    const QString amt = QStringLiteral("#,##0");
    const QString pct = QStringLiteral("#,##0.00%");
    QVector<GridColumn> columns{{QStringLiteral("GUBUN_NM1"), QStringLiteral("대분류"), 120, {}, col::BlankRepeats},
                                {QStringLiteral("GUBUN_NM2"), QStringLiteral("중분류"), 130}};
    // The order of the kinds fixes the column positions that the three cost headings point at.
    for (const char *kind : {"FOOD", "BEVE", "TOT"}) {
        const QString k = QLatin1String(kind);
        columns += {{k + QStringLiteral("_TW"), QStringLiteral("TODAY"), 80, amt},
                    {k + QStringLiteral("_TP"), QStringLiteral("TODAY%"), 70, pct},
                    {k + QStringLiteral("_MTDW"), QStringLiteral("M-T-D"), 90, amt},
                    {k + QStringLiteral("_MTDP"), QStringLiteral("M-T-D%"), 70, pct},
                    {k + QStringLiteral("_YMTDP"),
                     k == QStringLiteral("FOOD") ? QStringLiteral("L/YEAR M-T-D %") : QStringLiteral("L/YEAR M-T-D%"), 100,
                     pct}};
    }
    return {QStringLiteral("rgdStock"),
            columns,
            {{QStringLiteral("EXPLANATION"), 0, 1},
             {QStringLiteral("FOOD COST"), 2, 6},
             {QStringLiteral("BEVERAGE COST"), 7, 11},
             {QStringLiteral("COMBINED COST"), 12, 16}},
            2};
}

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("DAILY FOOD/BEVERAGE COST REPORT");
    // The date field medYYMM feeds the COST_DATE parameter of the master statement.
    s.search = {{QStringLiteral("일    자"), QStringLiteral("medYYMM"), QStringLiteral("COST_DATE"), ListSearchField::Date}};
    s.masterSql = stock::CostReportSql();
    s.master = costGrid();
    s.printable = true;
    s.excel = true;
    return s;
}

} // namespace

// cdsStock is bound to the base's master record set. The F3 search button is relabelled, and the
// chart button is added next to bbtPrint.
TfrmOES070::TfrmOES070(QWidget *parent) : ListScreen(QStringLiteral("OES070"), spec(), parent), cdsStock(masterRecords())
{
    setObjectName(QStringLiteral("frmOES070"));
    bbtSearch->setText(QStringLiteral("마감(F3)"));
    bbtCostChart = addButton(QStringLiteral("bbtCostChart"), QStringLiteral("원가율 추이"), bbtPrint);
    // The chart runs only when usable() accepts the button for this screen.
    OnUserAction(bbtCostChart, &QPushButton::clicked, this, [this] {
        if (usable(bbtCostChart, this))
            showCostChart();
    });
}

// Callers test the result for empty. On empty, the message has already been shown and focus moved
// to the date field.
QString TfrmOES070::requiredDate()
{
    const QString date = searchText(QStringLiteral("medYYMM"));
    if (date.isEmpty()) {
        ShowInfo(QStringLiteral("일자는 반드시 입력하세요"));
        findChild<widgets::MaskEdit *>(QStringLiteral("medYYMM"))->setFocus();
    }
    return date;
}

void TfrmOES070::glSelect()
{
    const QString date = requiredDate();
    if (date.isEmpty())
        return;
    // Compiling comes before the base search, so the list reads the rows this compile has just
    // written.
    compileDay(date);
    // What the table holds for the day, whether or not it was compiled now.
    ListScreen::glSelect();
    // The export takes the searched date as its title.
    setExcelGrid(masterGrid(), date);
}

void TfrmOES070::compileDay(const QString &date)
{
    // The list shows what the table holds for the day even when compiling it
    // was refused; the refusal is told once the transaction is over.
    QString refused;
    // Only a refusal's message is recorded. It is rethrown so the transaction rolls back, and it
    // is shown only after RunInTransaction returns.
    RunInTransaction(FailureForm::Quiet, [&] {
        try {
            db::call::compileDailyCosts(ScreenConnection(), date);
        } catch (const ERefusal &refusal) {
            refused = QString::fromUtf8(refusal.what());
            throw;
        }
    });
    if (!refused.isEmpty())
        ShowInfo(refused);
}

void TfrmOES070::showCostChart()
{
    const QString date = requiredDate();
    if (date.isEmpty())
        return;
    // A date such as "2026-05-14" loses its dashes to "20260514" and keeps "202605".
    const QString month = QString(date).remove(u'-').left(6);
    // The figures of each closed day as the report compiles them now, kept
    // as a search would keep them.
    const bool compiled = RunInTransaction(FailureForm::Reporting, [&] {
        LongRun run(this, QStringLiteral("원가 보고서를 집계하고 있습니다..."), QStringLiteral("집계를 중지했습니다."));
        stock::CompileCostReports(ScreenConnection(), stock::ClosedDays(ScreenConnection(), month), run);
    });
    // If the compile failed or was stopped, no chart is shown.
    if (!compiled)
        return;
    const QList<ChartLine> lines = stock::CostPercentLines(ScreenConnection(), month);
    // A month with no percentages gets a message and no dialog.
    if (lines.isEmpty()) {
        ShowInfo(QStringLiteral("해당 월의 원가율 자료가 없습니다."));
        return;
    }
    ChartDialog chart(stock::CostChartSpec(month), lines, this);
    chart.execute();
}

void TfrmOES070::glOnExitEvent(QWidget *control)
{
    // The base exit handling runs first. Any mask edit that is left then gets the date check.
    ListScreen::glOnExitEvent(control);
    if (auto *date = qobject_cast<widgets::MaskEdit *>(control))
        kit::CheckDateOnLeave(date);
}

void TfrmOES070::printList(bool toPreview)
{
    // The printout takes the date as it now stands in the field, which can differ from the one
    // last searched.
    TfrmOEP070 printout;
    printout.Execute(searchText(QStringLiteral("medYYMM")), toPreview, this);
}

#include "moc_OES070.cpp"
