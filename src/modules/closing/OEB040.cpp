/*
 * Runs a check of the stock tables against the documents, lists every disagreement as one grid
 * row, and can repair what disagrees. readMaster runs checkStock on the screen connection, fills
 * the grid through list() and keeps the report in m_found; the repair button is enabled only while
 * that report has findings. bbtRepairClick hands a copy of the stored report to RepairStock, with
 * a LongRun showing progress, and then makes the report found after the repair the new m_found. It
 * lists the findings from before again, marking each one as repaired or left and appending any
 * that appeared only after the repair. A check must therefore have run before a repair can start.
 */
#include "modules/closing/OEB040.h"
#include "modules/closing/StockRepair.h"

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/LongRun.h"
#include "framework/Records.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QHash>
#include <QPushButton>
#include <QSet>

using namespace db::stockcheck;

namespace {

// Number format of the stored, derived and difference columns: thousands separators and up to five
// decimals.
const QString kFigure = QStringLiteral("#,##0.#####");

ListScreenSpec Spec()
{
    using Field = ListSearchField;
    using namespace widgets::col;
    ListScreenSpec s;
    s.caption = QStringLiteral("재고 점검");
    s.search = {{QStringLiteral("월재고·수불기록·마감 단가를 전표로부터 다시 계산하여 저장된 값과 비교합니다."),
                 QStringLiteral("lblCheckNote"), QString(), Field::Note}};
    // The field names here must stay in step with the names list() writes through fieldIndex,
    // since each row is filled by name.
    s.master = {QStringLiteral("rgdCheck"),
                {
                    // field         title            width  format   options
                    {"TABLE_NM",     "구    분",        80,  {},      Center},
                    {"PERIOD",       "년월/일자",        80,  {},      Center},
                    {"STRG_CODE",    "창고",             40,  {},      Center},
                    {"STRG_NAME",    "창 고 명",        110},
                    {"ITEM_CODE",    "품목코드",         70},
                    {"ITEM_NAME",    "품 목 명",        160},
                    {"COLUMN_NM",    "항    목",         90},
                    {"STORED",       "저장값",           95,  kFigure},
                    {"DERIVED",      "전표 계산값",      95,  kFigure},
                    {"DIFF",         "차    이",         95,  kFigure},
                    {"NOTE",         "비    고",         90},
                    {"DOCUMENTS",    "근거 전표",       260},
                    {"RESULT",       "복구",             60,  {},      Center},
                },
                {},
                2,
                {{QStringLiteral("갯수"), 0}}};
    s.excel = true;
    s.excelSubtitle = QStringLiteral("재고 불일치");
    return s;
}

// A Table value outside the four cases gives an empty label.
QString tableText(Table table)
{
    switch (table) {
    case Table::Stock:
        return QStringLiteral("월재고");
    case Table::Journal:
        return QStringLiteral("수불기록");
    case Table::DayCost:
        return QStringLiteral("일 재고단가");
    case Table::MonthCost:
        return QStringLiteral("월 평균단가");
    }
    return {};
}

// What the users call the columns of the stock tables.
QString columnText(const QString &column)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("OVER_QTY"), QStringLiteral("전월재고")},      {QStringLiteral("OVER_AMT"), QStringLiteral("전월금액")},
        {QStringLiteral("CURR_PUT_QTY"), QStringLiteral("입고")},      {QStringLiteral("CURR_RETU_QTY"), QStringLiteral("반품")},
        {QStringLiteral("CURR_DELI_QTY"), QStringLiteral("출고")},     {QStringLiteral("TAGE_DELI_QTY"), QStringLiteral("타계정출고")},
        {QStringLiteral("LOSS_DELI_QTY"), QStringLiteral("손망실")},   {QStringLiteral("MOVE_PUT_QTY"), QStringLiteral("이동입고")},
        {QStringLiteral("MOVE_DELI_QTY"), QStringLiteral("이동출고")}, {QStringLiteral("STOC_ACTU_QTY"), QStringLiteral("실사조정")},
        {QStringLiteral("STOC_QTY"), QStringLiteral("현재고")},        {QStringLiteral("STOCK_QTY"), QStringLiteral("재고수량")},
        {QStringLiteral("STOCK_COST"), QStringLiteral("재고단가")},    {QStringLiteral("STOCK_AMT"), QStringLiteral("재고금액")},
        {QStringLiteral("QTY"), QStringLiteral("재고수량")},           {QStringLiteral("COST"), QStringLiteral("재고단가")},
        {QStringLiteral("AMT"), QStringLiteral("금액")},
    };
    // A column without an entry is shown under its own database name rather than left blank.
    return names.value(column, column);
}

QString stepText(const closing::RepairStep &step)
{
    // A six-character period written as yyyymm becomes yyyy-mm for the month steps; the day steps
    // show the period as it stands.
    const QString month = step.period.left(4) + QLatin1Char('-') + step.period.mid(4, 2);
    switch (step.kind) {
    case closing::RepairStep::RemovePriceList:
        return QStringLiteral("[%1] 마감되지 않은 일자의 재고단가 삭제").arg(step.period);
    case closing::RepairStep::RederiveMonth:
        return QStringLiteral("[%1] 월재고 재계산").arg(month);
    case closing::RepairStep::CloseDayAgain:
        return QStringLiteral("[%1] 일마감 재처리").arg(step.period);
    case closing::RepairStep::CloseMonthAgain:
        return QStringLiteral("[%1] 월 평균단가 재처리").arg(month);
    }
    return {};
}

// Names of the codes the findings show, read once per list.
QHash<QString, QString> names(db::Connection &conn, const QString &sql)
{
    // Reads the whole code table once per listing, so the rows need no query each. A code that
    // repeats keeps the name of its last row, because insert replaces.
    QHash<QString, QString> out;
    db::Query q(conn, sql);
    q.exec();
    while (q.next())
        out.insert(q.text(0), q.text(1));
    return out;
}

} // namespace

// The repair button stays disabled until a check finds something, and every click is first passed
// through usable().
TfrmOEB040::TfrmOEB040(QWidget *parent) : ListScreen(QStringLiteral("OEB040"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOEB040"));
    bbtSearch->setText(QStringLiteral("점검(F3)"));
    bbtRepair = addButton(QStringLiteral("bbtRepair"), QStringLiteral("재고 복구"), bbtExcel);
    bbtRepair->setEnabled(false);
    OnUserAction(bbtRepair, &QPushButton::clicked, this, [this] {
        if (usable(bbtRepair, this))
            bbtRepairClick();
    });
}

void TfrmOEB040::readMaster(widgets::RecordSet &records)
{
    // The old report is dropped and the button disabled before the check runs. If checkStock
    // throws, no stale report is left for a repair to act on.
    m_found.reset();
    bbtRepair->setEnabled(false);
    const Report found = checkStock(ScreenConnection());
    list(records, found, nullptr);
    m_found = found;
    bbtRepair->setEnabled(!found.clean());
    // The elapsed milliseconds are shown as seconds with one decimal, e.g. 2345 ms gives 2.3.
    ShowStatus(found.clean() ? QStringLiteral("재고가 전표와 일치합니다. (%1초)").arg(found.milliseconds / 1000.0, 0, 'f', 1)
                             : QStringLiteral("재고 불일치 %1건 (%2초)").arg(found.findings.size()).arg(found.milliseconds / 1000.0, 0, 'f', 1));
}

void TfrmOEB040::list(widgets::RecordSet &records, const Report &before, const closing::StockRepair *repair)
{
    db::Connection &conn = ScreenConnection();
    const QHash<QString, QString> items = names(conn, QStringLiteral("SELECT ITEM_CODE, ITEM_NAME FROM OX010MS"));
    const QHash<QString, QString> warehouses = names(conn, QStringLiteral("SELECT STRG_CODE, STRG_NAME FROM OX060MS"));
    // Without a repair the list is just the findings of before. With one, each key of the
    // after-report goes into `left`, and after-findings whose key was not known before are
    // appended. E.g. before A,B and after A,C gives rows A (남음), B (복구) and C (남음).
    QList<Finding> shown = before.findings;
    QSet<QString> left;
    if (repair) {
        QSet<QString> known;
        for (const Finding &f : before.findings)
            known.insert(f.key());
        for (const Finding &f : repair->after.findings) {
            left.insert(f.key());
            if (!known.contains(f.key()))
                shown.append(f);
        }
    }
    const auto at = [&records](const char *name) { return records.fieldIndex(QLatin1String(name)); };
    records.clear();
    records.beginLoad(int(shown.size()));
    int n = 0;
    for (const Finding &f : std::as_const(shown)) {
        QVector<QVariant> row(records.fieldCount());
        row[at("TABLE_NM")] = tableText(f.table);
        row[at("PERIOD")] = f.period;
        row[at("STRG_CODE")] = f.warehouse;
        row[at("STRG_NAME")] = warehouses.value(f.warehouse);
        row[at("ITEM_CODE")] = f.item;
        row[at("ITEM_NAME")] = items.value(f.item);
        row[at("COLUMN_NM")] = columnText(f.column);
        if (f.stored)
            row[at("STORED")] = f.storedValue;
        if (f.derived)
            row[at("DERIVED")] = f.derivedValue;
        // The difference is written for every row. A missing side leaves its own cell empty, and
        // NOTE says which side is missing.
        row[at("DIFF")] = f.storedValue - f.derivedValue;
        row[at("NOTE")] = !f.stored ? QStringLiteral("행 없음") : !f.derived ? QStringLiteral("전표 없음") : QString();
        QStringList documents;
        for (const DocumentRef &d : f.documents)
            documents << d.text();
        row[at("DOCUMENTS")] = documents.join(QStringLiteral(", "));
        // The result column is filled only when listing after a repair.
        if (repair)
            row[at("RESULT")] = left.contains(f.key()) ? QStringLiteral("남음") : QStringLiteral("복구");
        records.appendRow(row);
        CountRow(++n);
    }
    records.endLoad();
}

void TfrmOEB040::bbtRepairClick()
{
    // Without a report, or with a clean one, there is nothing to hand to RepairStock.
    if (!m_found || m_found->clean()) {
        ShowInfo(QStringLiteral("복구할 재고 불일치가 없습니다. 먼저 점검하십시오."));
        return;
    }
    if (!AskYesNo(QStringLiteral("재고 불일치 %1건을 전표 기준으로 복구하시겠습니까?\n"
                                 "해당 월의 재고를 다시 계산하고 마감된 일자와 월의 단가를 다시 처리합니다.")
                      .arg(m_found->findings.size())))
        return;
    // A copy is taken because m_found is replaced below, and list() still needs the findings from
    // before the repair.
    const Report before = *m_found;
    closing::StockRepair repair;
    {
        // The LongRun lives only inside this block, so its progress display ends before the list
        // is rebuilt.
        LongRun run(this, QStringLiteral("재고 복구 중입니다..."), QStringLiteral("재고 복구를 중지했습니다."));
        // Each step updates the total and the status line. The value of run.step(done) is handed
        // back to RepairStock, and repair.stopped is what the message reads afterwards.
        repair = closing::RepairStock(ScreenConnection(), before, [&](int done, int total, const closing::RepairStep &step) {
            run.setTotal(total);
            ShowStatus(stepText(step));
            return run.step(done);
        });
    }
    // The findings left after the repair become what a further repair click acts on.
    m_found = repair.after;
    list(*masterRecords(), before, &repair);
    showMasterCount();
    bbtRepair->setEnabled(!repair.after.clean());
    glEnabledCheck();

    QString text = repair.stopped ? QStringLiteral("재고 복구를 중지했습니다.") : QStringLiteral("재고 복구가 완료 되었습니다.");
    text += QStringLiteral("\n복구 전 불일치: %1건\n복구 후 불일치: %2건").arg(before.findings.size()).arg(repair.after.findings.size());
    // Only steps that carry a refusal text are added to the message, each with its step label.
    for (const closing::RepairStep &step : repair.steps) {
        if (!step.refusal.isEmpty())
            text += QStringLiteral("\n%1: %2").arg(stepText(step), step.refusal);
    }
    ShowStatus(QStringLiteral("복구 전 불일치 %1건, 복구 후 %2건").arg(before.findings.size()).arg(repair.after.findings.size()));
    ShowInfo(text);
}

#include "moc_OEB040.cpp"
