/*
 * A list screen where a processing department receives work requests or takes their receipt back,
 * and prints its schedule. A search fills the grid from TfrmOFP010::Statement, filtered by request
 * period, processing department, worker and receipt state. The user ticks rows in the SEL column.
 * Edit clears the receipt panel and defaults the planned date to today. Save calls
 * receiveWorkRequest for each ticked row inside one transaction, and only after a commit writes
 * the receipt into those list rows with WORK_YN 'Y'. Delete does the same with cancelReceipt and
 * blanks the rows with 'N'. Outside an edit, the receipt panel follows the current row through
 * showReceipt.
 */
#include "modules/work/OFI020.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "modules/work/OFP010.h"
#include "modules/work/WorkCommon.h"
#include "modules/work/WorkRequestWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace work;
using namespace kit;

namespace {

// Positions of the grid columns defined in Spec, in the same order. Sel guards the double-click
// handler and JobDate carries the row count in the footer.
enum Column { Sel, JobDate, DeptCode, DeptCodeNm, JobSeq, JobNo, JobEmpNo, JobEmpNoNm, JobTel, JobStory, WorkDeptNm,
              WorkYn, WorkDate, WorkEmpNo, WorkEmpNoNm, WorkTel, JobYn };

const QString kNotProcessed = QStringLiteral("미처리");

// Each search field's third entry names the Statement parameter it feeds: JOB_DATE_S, JOB_DATE_E,
// WORK_DEPT, RECEIPT or WORK_EMP_NO_SH. The name boxes have none and only show what a lookup
// filled in. The receipt choice sends an empty value for 전체, which the statement treats as no
// filter, and Y or N for the other two.
ListScreenSpec Spec()
{
    using Field = ListSearchField;
    using namespace widgets::col;
    ListScreenSpec s{
        QStringLiteral("작업스케줄"),
        {
            {QStringLiteral("의뢰기간"), QStringLiteral("medJOB_DATE_S"), QStringLiteral("JOB_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medJOB_DATE_E"), QStringLiteral("JOB_DATE_E"), Field::Date},
            {QStringLiteral("처리부서"), QStringLiteral("edtDEPT_CODE_NM_S"), {}, Field::Text, 0, 110},
            {QString(), QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("WORK_DEPT"), Field::Text, 4, 50, true},
            {QStringLiteral("작 업 자"), QStringLiteral("edtWORK_EMP_NO_NM_SH"), {}, Field::Text, 0, 80},
            {QString(), QStringLiteral("edtWORK_EMP_NO_SH"), QStringLiteral("WORK_EMP_NO_SH"), Field::Text, 8, 80, true},
            {QStringLiteral("접수구분"), QStringLiteral("cobAPPR_GUBUN"), QStringLiteral("RECEIPT"), Field::Choice, 0, 80, false,
             {{QStringLiteral("전  체"), {}}, {QStringLiteral("접  수"), QStringLiteral("Y")},
              {QStringLiteral("미접수"), QStringLiteral("N")}}},
        },
        TfrmOFP010::Statement(),
        {QStringLiteral("rgdOF010MS"),
         {
             // field            title            width  format  options
             {"SEL",            "선택",             36,  {},     Tick},
             {"JOB_DATE",       "의뢰일자",         80},
             {"DEPT_CODE",      "의뢰부서CD",        0},
             {"DEPT_CODE_NM",   "의뢰부서",         90},
             {"JOB_SEQ",        "일련번호",          0},
             {"JOB_NO",         "작업의뢰번호",      0},                          // 5
             {"JOB_EMP_NO",     "의뢰자CD",          0},
             {"JOB_EMP_NO_NM",  "의뢰자명",         70},
             {"JOB_TEL",        "전화번호",         90},
             {"JOB_STORY",      "의뢰내용",        240,  {},     MultiLine},
             {"WORK_DEPT_NM",   "처리부서",         90},                          // 10
             {"WORK_YN",        "접수확인",          0},
             {"WORK_DATE",      "작업예정일",       80},
             {"WORK_EMP_NO",    "처리자CD",          0},
             {"WORK_EMP_NO_NM", "작업자명",         70},
             {"WORK_TEL",       "연락처",           90},                          // 15
             {"JOB_YN",         "처리구분",         60,  {},     Center},
         },
         {},
         0,
         {{QStringLiteral("갯수"), JobDate}}},
        {},
        {},
        true,
    };
    s.history = &work::WorkRequestHistory();
    return s;
}

// Every comparison in this file goes through here, so a padded value still equals "N", "1" or a
// key part.
QString trimmed(const widgets::RecordSet &list, int row, const char *field)
{
    return list.value(row, QLatin1String(field)).toString().trimmed();
}

} // namespace

TfrmOFI020::TfrmOFI020(QWidget *parent) : ListScreen(QStringLiteral("OFI020"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOFI020"));
    rgdOF010MS = masterGrid();
    cdsOF010MS = masterRecords();
    // The ticks are the user's at any time; the list stays usable during a receipt.
    rgdOF010MS->setReadOnly(false);
    listUsableInEdit = true;
    // Only rows whose WORK_YN is exactly "N" keep the normal background. A received row is shaded,
    // and so is a row whose WORK_YN is empty or null.
    rgdOF010MS->setRowStyler([this](int row, widgets::CellStyle &style) {
        if (trimmed(*cdsOF010MS, row, "WORK_YN") != QLatin1String("N"))
            style.background = QApplication::palette().color(QPalette::Button);
    });
    // A double-click on the tick column only ticks. On any other column it starts a receipt, as
    // the edit button does.
    connect(rgdOF010MS, &widgets::GridBase::cellDoubleClicked, this, [this](int col) {
        if (col != Sel)
            bbtEditClick();
    });
    // During a receipt the fields hold what the user enters for every ticked
    // request: ticking or moving to another row leaves them as typed.
    OnUserAction(cdsOF010MS, &widgets::RecordSet::afterScroll, this, [this] {
        if (WorkMode != wmEdit)
            showReceipt();
    });
    // The code boxes are read-only, so a code only arrives through the lookups installed below,
    // together with its name.
    for (QLineEdit *code : {findChild<QLineEdit *>(QStringLiteral("edtDEPT_CODE_S")),
                            findChild<QLineEdit *>(QStringLiteral("edtWORK_EMP_NO_SH"))})
        SetReadOnly(code, true);
    // Built before the lookups are installed, because the last lookup names the receipt panel's
    // worker boxes.
    buildReceiptPanel();
    InstallLookups({
        DepartmentLookup(QStringLiteral("pbtnDEPT_CODE_S"), {QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("edtDEPT_CODE_NM_S")}),
        WorkerLookup(QStringLiteral("pbtnWORK_EMP_NO_SH"),
                     {QStringLiteral("edtWORK_EMP_NO_SH"), QStringLiteral("edtWORK_EMP_NO_NM_SH")}),
        WorkerLookup(QStringLiteral("pbtnWORK_EMP_NO"), {QStringLiteral("edtWORK_EMP_NO"), QStringLiteral("edtWORK_EMP_NO_NM")}),
    });
    // A receipt is begun, saved, cancelled or taken back; nothing is added here.
    for (QWidget *w : std::initializer_list<QWidget *>{panInput, bbtEdit, bbtDelete, bbtSave, bbtCancel})
        w->show();
    glEnabledCheck();
}

void TfrmOFI020::buildReceiptPanel()
{
    medWORK_DATE = DateBox(panInput, "medWORK_DATE");
    edtWORK_EMP_NO = TextBox(panInput, "edtWORK_EMP_NO", 8, ReadOnly, 80);
    edtWORK_EMP_NO_NM = TextBox(panInput, "edtWORK_EMP_NO_NM");
    edtWORK_TEL = TextBox(panInput, "edtWORK_TEL", 20);
    // Row 3 is the empty row below the three labelled rows. Stretching it takes the spare height,
    // so the fields stay packed at the top.
    LabelledGrid(panInput, {
        {Labelled(QStringLiteral("작업예정일"), {medWORK_DATE})},
        {Labelled(QStringLiteral("작 업 자"), {edtWORK_EMP_NO, edtWORK_EMP_NO_NM})},
        {Labelled(QStringLiteral("연 락 처"), {edtWORK_TEL})},
    })->setRowStretch(3, 1);
    HookControls(panInput);
}

void TfrmOFI020::glSelect()
{
    // Kept before the search runs, so printing uses the parameters of the list on screen even if
    // the search fields are changed afterwards.
    m_lastSearch = searchParams();
    ListScreen::glSelect();
    // The list has just been refilled, so the panel is reloaded from the new current row, or
    // cleared if the list is empty.
    showReceipt();
}

// The current request's planned date, worker and contact.
void TfrmOFI020::showReceipt()
{
    // currentRow is negative on an empty list. Each value is then empty and the panel is cleared.
    const int row = cdsOF010MS->currentRow();
    const auto value = [&](const char *field) { return row >= 0 ? trimmed(*cdsOF010MS, row, field) : QString(); };
    // An empty date clears the mask edit rather than setting empty text into its mask.
    if (value("WORK_DATE").isEmpty())
        medWORK_DATE->clear();
    else
        medWORK_DATE->setPlainText(value("WORK_DATE"));
    edtWORK_EMP_NO->setText(value("WORK_EMP_NO"));
    edtWORK_EMP_NO_NM->setText(value("WORK_EMP_NO_NM"));
    edtWORK_TEL->setText(value("WORK_TEL"));
}

void TfrmOFI020::glEdit()
{
    // The panel starts empty apart from today's date, because the values entered apply alike to
    // every ticked row.
    ClearFields({medWORK_DATE, edtWORK_EMP_NO, edtWORK_EMP_NO_NM, edtWORK_TEL});
    medWORK_DATE->setPlainText(GetSystemDate());
    medWORK_DATE->setFocus();
}

// Dropping a receipt puts back the current row's stored values.
void TfrmOFI020::glCancel() { showReceipt(); }

// Statement selects '0' for SEL, so no row is ticked right after a search.
QList<int> TfrmOFI020::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < cdsOF010MS->recordCount(); ++row)
        if (trimmed(*cdsOF010MS, row, "SEL") == QLatin1String("1"))
            rows << row;
    return rows;
}

// A null WORK_DATE is stored for an empty date. Statement's receipt filter reads WORK_DATE IS NULL
// as not received, so a cancelled row matches 미접수 again.
void TfrmOFI020::writeRow(int row, const QString &date, const QString &empNo, const QString &empName,
                          const QString &tel, const QString &received)
{
    cdsOF010MS->moveTo(row);
    cdsOF010MS->setValue(row, QStringLiteral("WORK_DATE"), date.isEmpty() ? QVariant() : QVariant(date));
    cdsOF010MS->setValue(row, QStringLiteral("WORK_EMP_NO"), empNo);
    cdsOF010MS->setValue(row, QStringLiteral("WORK_EMP_NO_NM"), empName);
    cdsOF010MS->setValue(row, QStringLiteral("WORK_TEL"), tel);
    cdsOF010MS->setValue(row, QStringLiteral("WORK_YN"), received);
}

namespace {

// A request is identified by its request date, requesting department and sequence number, the same
// columns Statement orders by.
RequestKey keyOf(const widgets::RecordSet &list, int row)
{
    return {trimmed(list, row, "JOB_DATE"), trimmed(list, row, "DEPT_CODE"), trimmed(list, row, "JOB_SEQ")};
}

} // namespace

// The ticked requests are received in one transaction; a processed one is
// passed over and said so once the transaction is over.
void TfrmOFI020::glSave()
{
    // Cleared first, so every early return leaves the save unconfirmed.
    SaveOK = false;
    // Only the planned date is required. The worker and contact may be left empty.
    if (medWORK_DATE->dateText().isEmpty()) {
        ShowInfo(QStringLiteral("작업예정일은 반드시 입력하세요"));
        medWORK_DATE->setFocus();
        return;
    }
    // Read once before the transaction, so every ticked row is received with the same values.
    const Receipt receipt{medWORK_DATE->dateText(), edtWORK_EMP_NO->text().trimmed(), edtWORK_TEL->text().trimmed()};
    const QString workerName = edtWORK_EMP_NO_NM->text().trimmed();
    const QList<int> ticked = tickedRows();
    QList<int> received;
    QStringList refusals;
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] {
        // Both lists start empty on entry to the body, so only the outcomes of the run being
        // committed are kept.
        received.clear();
        refusals.clear();
        for (int row : ticked) {
            // A processed or vanished request is skipped with a message, and the others are still
            // received in the same transaction. Example: rows 2 and 5 are ticked and row 5 is
            // already processed. Row 2 gets WORK_YN Y and one message is shown after the commit.
            switch (receiveWorkRequest(ScreenConnection(), keyOf(*cdsOF010MS, row), receipt)) {
            case ReceiptOutcome::Done:
                received << row;
                break;
            case ReceiptOutcome::Processed:
                refusals << QStringLiteral("선택된 작업은 이미처리되었습니다.");
                break;
            case ReceiptOutcome::Missing:
                refusals << kMsgDeletedMeanwhile;
                break;
            }
        }
    });
    // When the transaction fails, no list row is changed and the panel keeps what was typed.
    if (!committed)
        return;
    // The grid changes only after a commit, so it never shows a receipt that was rolled back. The
    // worker's name comes from the panel because the receipt holds only the number.
    for (int row : std::as_const(received))
        writeRow(row, receipt.workDate, receipt.workEmpNo, workerName, receipt.workTel, QStringLiteral("Y"));
    for (const QString &refusal : std::as_const(refusals))
        ShowInfo(refusal);
    SaveOK = true;
    // With nothing ticked, the transaction commits no change and the save still counts as done.
    ClearFields({medWORK_DATE, edtWORK_EMP_NO, edtWORK_EMP_NO_NM, edtWORK_TEL});
}

bool TfrmOFI020::glDelete()
{
    if (!AskYesNo(QStringLiteral("선택된 자료를 접수 취소 하시겠습니까?")))
        return false;
    QList<int> cancelled;
    QStringList refusals;
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] {
        cancelled.clear();
        refusals.clear();
        // Each ticked row is tried separately. A request that is already processed keeps its
        // receipt, and its request number is named in the message.
        for (int row : tickedRows()) {
            switch (cancelReceipt(ScreenConnection(), keyOf(*cdsOF010MS, row))) {
            case ReceiptOutcome::Done:
                cancelled << row;
                break;
            case ReceiptOutcome::Processed:
                refusals << QStringLiteral("선택한 작업번호\n%1\n이미처리되었습니다.").arg(trimmed(*cdsOF010MS, row, "JOB_NO"));
                break;
            case ReceiptOutcome::Missing:
                refusals << kMsgDeletedMeanwhile;
                break;
            }
        }
    });
    if (!committed)
        return false;
    // Cancelled rows lose their date, worker and contact, and go back to WORK_YN N.
    for (int row : std::as_const(cancelled))
        writeRow(row, {}, {}, {}, {}, QStringLiteral("N"));
    for (const QString &refusal : std::as_const(refusals))
        ShowInfo(refusal);
    // writeRow moved the current row, so the panel is reloaded from it.
    showReceipt();
    // Returns false when nothing was cancelled, including when nothing was ticked, so the caller
    // treats the action as having done nothing.
    if (cancelled.isEmpty())
        return false;
    // Nothing was deleted: the receipts were taken back.
    ShowStatus(QStringLiteral("접수 취소가 완료 되었습니다"));
    return true;
}

void TfrmOFI020::glOnExitEvent(QWidget *control)
{
    ListScreen::glOnExitEvent(control);
    // The date is checked after the base handling of leaving the box.
    if (control == medWORK_DATE)
        CheckDateOnLeave(medWORK_DATE);
}

void TfrmOFI020::printList(bool toPreview)
{
    // When no search has run yet, the current search fields are used instead.
    if (m_lastSearch.isEmpty())
        m_lastSearch = searchParams();
    const auto text = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name))->text().trimmed(); };
    TfrmOFP010 printout;
    // The printout header repeats the search as shown: the period, the receipt choice's text, and
    // the worker as "[code] name".
    printout.setHeader(text("medJOB_DATE_S") + QStringLiteral(" ~ ") + text("medJOB_DATE_E"),
                       findChild<QComboBox *>(QStringLiteral("cobAPPR_GUBUN"))->currentText(),
                       QStringLiteral("[%1] %2").arg(text("edtWORK_EMP_NO_SH"), text("edtWORK_EMP_NO_NM_SH")));
    printout.Execute(m_lastSearch, toPreview, this);
}

#include "moc_OFI020.cpp"
