/*
 * A document screen for work records, which are work a processing department did, optionally
 * against a received request, with the materials it used. The list comes from
 * TfrmOFP030::Statement and each record's materials from linesSql. Choosing a request from a popup
 * fills the request number, the worker and, for a new record, the department. writeDocument builds
 * a WorkRecord from the list row's values and the material lines, then passes it to
 * writeWorkRecord. On insert, it stores the work number it reads back from that record into the
 * list row. m_lastSearch keeps the last search for printing.
 */
#include "modules/work/OFI030.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PopupBtn.h"
#include "framework/PopupWnd.h"
#include "framework/SharedSql.h"
#include "modules/work/OFP030.h"
#include "modules/work/WorkCommon.h"
#include "modules/work/WorkRecordWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace work;
using namespace kit;

namespace {

// Builds a correlated subquery that looks up a code's name. For example, name("QA160MS",
// "AFF_DEPT_NAME", "AFF_DEPT_CODE", "A.DEPT_CODE") gives "(SELECT MAX(N.AFF_DEPT_NAME) FROM
// QA160MS N WHERE N.AFF_DEPT_CODE = A.DEPT_CODE)". MAX keeps the result to one value when a code
// repeats, and it is null when no row matches.
QString name(const char *table, const char *nameColumn, const char *codeColumn, const char *column)
{
    return QStringLiteral("(SELECT MAX(N.%2) FROM %1 N WHERE N.%3 = %4)")
        .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(codeColumn), QLatin1String(column));
}

// The received requests that no work record carries yet, in the window's
// column order: what a choice fills in is picked from it by position.
enum Pick { PickJobDate, PickDeptNm, PickJobNo, PickJobEmpNm, PickJobTel, PickStory, PickWorkDept, PickWorkDeptNm,
            PickWorkDate, PickWorkEmpNo, PickWorkEmpNm, PickWorkTel, PickWorkYn };

// A request is offered only when WORK_YN is 'Y' and no OF020MS row has the same JOB_NO. Its 13
// columns must stay in the order of Pick, ColumnTitles and ColumnWidths.
QString OpenRequests()
{
    return QStringLiteral(
        "SELECT A.JOB_DATE, %1 DEPT_CODE_NM, A.JOB_NO, %2 JOB_EMP_NO_NM, A.JOB_TEL, A.JOB_STORY, A.WORK_DEPT, "
        "       %3 WORK_DEPT_NM, A.WORK_DATE, A.WORK_EMP_NO, %4 WORK_EMP_NO_NM, A.WORK_TEL, A.WORK_YN "
        "  FROM OF010MS A "
        " WHERE NOT EXISTS (SELECT JOB_NO FROM OF020MS WHERE JOB_NO = A.JOB_NO) AND A.WORK_YN = 'Y' "
        " ORDER BY A.JOB_DATE, A.JOB_NO")
        .arg(name("QA160MS", "AFF_DEPT_NAME", "AFF_DEPT_CODE", "A.DEPT_CODE"),
             name("QA010MS", "EMP_K_NAME", "EMP_NO", "A.JOB_EMP_NO"),
             name("QA160MS", "AFF_DEPT_NAME", "AFF_DEPT_CODE", "A.WORK_DEPT"),
             name("QA010MS", "EMP_K_NAME", "EMP_NO", "A.WORK_EMP_NO"));
}

// The key fields WORK_DATE, DEPT_CODE and WORK_NUM match the parameters of linesSql.
// removeDocument and writeDocument read the key parts by position in this order. The lines use a
// LEFT JOIN, so a material missing from OX010MS still shows, with an empty name.
DocumentScreenSpec Spec()
{
    using Field = ListSearchField;
    using namespace widgets::col;
    return {
        .caption = QStringLiteral("작업처리"),
        .search = {
            {QStringLiteral("처리기간"), QStringLiteral("medWORK_DATE_S"), QStringLiteral("WORK_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medWORK_DATE_E"), QStringLiteral("WORK_DATE_E"), Field::Date},
            {QStringLiteral("처리부서"), QStringLiteral("edtDEPT_CODE_NM_S"), {}, Field::Text, 0, 120},
            {QString(), QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("DEPT_CODE"), Field::Text, 4, 50, true},
        },
        .listSql = TfrmOFP030::Statement(),
        .list = {QStringLiteral("rgdMS"),
                 {
                     // field            title           width  format  options
                     {"WORK_DATE",      "처리일자",        80,  {},     Sortable},   // 0
                     {"DEPT_CODE",      "처리부서CD",       0},
                     {"DEPT_CODE_NM",   "처리부서",        90,  {},     Sortable},
                     {"WORK_NUM",       "작업번호",         0},
                     {"JOB_NO",         "작업의뢰번호",   110,  {},     Sortable},
                     {"WORK_EMP_NO",    "작업자CD",         0},                      // 5
                     {"WORK_EMP_NO_NM", "작업자",          70,  {},     Sortable},
                     {"WORK_STORY",     "처리내용",       420,  {},     MultiLine},
                     {"JOB_DATE",       "의뢰일자",         0},
                     {"DEPT_CODE_A",    "의뢰부서CD",       0},
                     {"DEPT_CODE_NM_A", "의뢰부서",         0},                      // 10
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("WORK_DATE"), QStringLiteral("DEPT_CODE"), QStringLiteral("WORK_NUM")},
        .linesSql = QStringLiteral(
            "SELECT A.WORK_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY, %1 SOOBUL_UNIT_NM "
            "  FROM OF020DT A LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
            " WHERE A.WORK_DATE = :WORK_DATE AND A.DEPT_CODE = :DEPT_CODE AND A.WORK_NUM = :WORK_NUM "
            " ORDER BY A.WORK_SEQ")
            .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT"))),
        .lines = {QStringLiteral("rgdDT"),
                  {
                      {"WORK_SEQ",       "순번",        0},
                      {"ITEM_CODE",      "품목코드",    0},
                      {"ITEM_NAME",      "품 목 명",  200},
                      {"ITEM_STANDARD1", "규    격",  140},
                      {"QTY",            "수량",       70,  "#,##0"},
                      {"SOOBUL_UNIT_NM", "단위",       50,  {},     Center},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = RecordGate(),
        .linesOptional = true,
        .printable = true,
        .history = &work::WorkRecordHistory(),
    };
}

} // namespace

TfrmOFI030::TfrmOFI030(QWidget *parent) : DocumentScreen(QStringLiteral("OFI030"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOFI030"));
    panMaster->hide();
    rgdMS = listGrid();
    cdsMS = listRecords();
    rgdDT = linesGrid();
    cdsDT = lineRecords();
    takeSearchFields();
    buildHeader();
    buildLinePanel();
    InstallLookups({
        DepartmentLookup(QStringLiteral("pbtnDEPT_CODE_S"), {QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("edtDEPT_CODE_NM_S")},
                         QStringLiteral("부 서 명")),
        DepartmentLookup(QStringLiteral("pbtnDEPT_CODE"), {QStringLiteral("edtDEPT_CODE"), QStringLiteral("edtDEPT_CODE_NM")},
                         QStringLiteral("부 서 명")),
        WorkerLookup(QStringLiteral("pbtnWORK_EMP_NO"), {QStringLiteral("edtWORK_EMP_NO"), QStringLiteral("edtWORK_EMP_NO_NM")}),
        MaterialLookup(QStringLiteral("pbtnITEM_CODE"),
                       {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                        QStringLiteral("edtSOOBUL_UNIT_NM")},
                       {.focusAfter = QStringLiteral("edtQTY")}),
    });
    // Each pair links a list field to the header control that shows it.
    setHeader({{"WORK_DATE", medWORK_DATE}, {"JOB_NO", edtJOB_NO}, {"DEPT_CODE", edtDEPT_CODE},
               {"DEPT_CODE_NM", edtDEPT_CODE_NM}, {"WORK_EMP_NO", edtWORK_EMP_NO}, {"WORK_EMP_NO_NM", edtWORK_EMP_NO_NM},
               {"WORK_STORY", memWORK_STORY}},
              {medWORK_DATE, edtDEPT_CODE_NM, PopupBtn(QStringLiteral("pbtnDEPT_CODE"))});
    // Enter in the quantity adds the material to a new record; in an edit it moves on.
    setFocusPlan({.insert = medWORK_DATE, .edit = edtWORK_EMP_NO_NM, .lastLineField = edtQTY, .enterAppliesInEdit = false});
    completeForm();
    // The screen opens on the work records of today.
    bbtSearchClick();
}

void TfrmOFI030::takeSearchFields()
{
    // The search fields are created by the search panel from Spec and are fetched here by their
    // object names. The department code is read-only so that only its lookup fills it.
    const auto field = [this](const char *name) { return static_cast<QLineEdit *>(searchPanel().field(QLatin1String(name))); };
    medWORK_DATE_S = static_cast<widgets::MaskEdit *>(field("medWORK_DATE_S"));
    medWORK_DATE_E = static_cast<widgets::MaskEdit *>(field("medWORK_DATE_E"));
    edtDEPT_CODE_S = field("edtDEPT_CODE_S");
    edtDEPT_CODE_NM_S = field("edtDEPT_CODE_NM_S");
    SetReadOnly(edtDEPT_CODE_S, true);
}

void TfrmOFI030::buildHeader()
{
    QGroupBox *header = headerPanel();
    medWORK_DATE = DateBox(header, "medWORK_DATE");
    // The request is chosen from the window only; F1 opens it as the button does.
    edtJOB_NO = TextBox(header, "edtJOB_NO", 15, ReadOnly, 120);
    // The read-only box still takes focus, so it can receive the F1 that glOnKeyDown turns into
    // opening the popup.
    edtJOB_NO->setFocusPolicy(Qt::StrongFocus);
    pbtnJOB_NO = new TPopupBtn(header);
    pbtnJOB_NO->setObjectName(QStringLiteral("pbtnJOB_NO"));
    pbtnJOB_NO->SQL = popup::clauseLines(OpenRequests());
    pbtnJOB_NO->ColumnTitles = {QStringLiteral("의뢰일자"), QStringLiteral("의뢰부서"), QStringLiteral("작업의뢰번호"),
                                QStringLiteral("의뢰자"), QStringLiteral("연락처"), QStringLiteral("의뢰내용"),
                                QStringLiteral("처리부서코드"), QStringLiteral("처리부서"), QStringLiteral("작업예정일"),
                                QStringLiteral("작업자사번"), QStringLiteral("작업자"), QStringLiteral("연락처"),
                                QStringLiteral("접수완료")};
    // Zero widths hide the department code, worker number and receipt flag. They stay in
    // ReturnValue, where requestPicked reads them by position.
    pbtnJOB_NO->ColumnWidths = {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("10"),
                                QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("10"),
                                QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("10"),
                                QStringLiteral("0")};
    OnUserAction(pbtnJOB_NO, &TPopupBtn::afterClick, this, [this] { requestPicked(); });
    edtDEPT_CODE = TextBox(header, "edtDEPT_CODE", 4, ReadOnly, 50);
    edtDEPT_CODE_NM = TextBox(header, "edtDEPT_CODE_NM");
    edtWORK_EMP_NO = TextBox(header, "edtWORK_EMP_NO", 8, ReadOnly, 80);
    edtWORK_EMP_NO_NM = TextBox(header, "edtWORK_EMP_NO_NM");
    memWORK_STORY = MemoBox(header, "memWORK_STORY", NewLines, 400);
    memWORK_STORY->setFixedHeight(70);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("처리일자"), {medWORK_DATE}), Labelled(QStringLiteral("작업의뢰번호"), {edtJOB_NO, pbtnJOB_NO}),
         Labelled(QStringLiteral("처리부서"), {edtDEPT_CODE, edtDEPT_CODE_NM}),
         Labelled(QStringLiteral("작업자명"), {edtWORK_EMP_NO, edtWORK_EMP_NO_NM})},
        // The long caption above the text rather than beside it, where it would
        // widen the first column of every row.
        {Bare(Caption(header, QStringLiteral("작업내용 : 한글 200자 이내로 입력 하십시오."), memWORK_STORY), 4)},
        {Bare(memWORK_STORY, 4)},
    });
}

void TfrmOFI030::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 사용자재 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtQTY = NumberBox(box, "edtQTY", 0, Positive);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품    목"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("수    량"), {edtQTY, edtSOOBUL_UNIT_NM})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });
    // A line is accepted only when the item code is exactly 8 characters and the quantity is above
    // zero. A 7-character code is refused with a message, and focus goes to the item name.
    auto *editor = new LineEditor(cdsDT, rgdDT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"QTY", edtQTY}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}},
        {.seq = QStringLiteral("WORK_SEQ"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY}},
         .entryFocus = edtITEM_NAME},
        this);
    setLines(editor);
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        // Both buttons do nothing while browsing.
        if (WorkMode != wmBrowse)
            lines()->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            lines()->removeCurrent();
    });
}

void TfrmOFI030::glSelect()
{
    // Kept before the search so a later print repeats the parameters of the list shown.
    m_lastSearch = searchParams();
    DocumentScreen::glSelect();
}

void TfrmOFI030::pbtnJOB_NOClick()
{
    // The popup opens only while a record is being inserted or edited.
    if (WorkMode != wmBrowse)
        pbtnJOB_NO->Click();
}

// A request fills its number and its receipt's worker; a new record takes
// its processing department too (an edited one keeps its own: it is the key).
// Closed without a choice, the record carries no request.
void TfrmOFI030::requestPicked()
{
    if (pbtnJOB_NO->ModalResult != QDialog::Accepted) {
        edtJOB_NO->clear();
        return;
    }
    const QStringList &v = pbtnJOB_NO->ReturnValue;
    // QStringList::value gives an empty string for a position the popup did not return.
    const auto value = [&v](Pick at) { return v.value(at).trimmed(); };
    edtJOB_NO->setText(value(PickJobNo));
    if (WorkMode == wmInsert) {
        edtDEPT_CODE->setText(value(PickWorkDept));
        edtDEPT_CODE_NM->setText(value(PickWorkDeptNm));
    }
    edtWORK_EMP_NO->setText(value(PickWorkEmpNo));
    edtWORK_EMP_NO_NM->setText(value(PickWorkEmpNm));
    // The request date and requesting department are kept in the list row's hidden columns.
    setListValue(QStringLiteral("JOB_DATE"), value(PickJobDate));
    setListValue(QStringLiteral("DEPT_CODE_NM_A"), value(PickDeptNm));
    memWORK_STORY->setFocus();
}

void TfrmOFI030::startDocument() { medWORK_DATE->setPlainText(GetSystemDate()); }

QList<PanelCheck> TfrmOFI030::headerChecks() const
{
    return {{IsFilled(medWORK_DATE), QStringLiteral("작업일자는 반드시 입력하세요"), medWORK_DATE},
            {IsFilled(edtDEPT_CODE), QStringLiteral("작업부서는 반드시 입력하세요"), edtDEPT_CODE_NM}};
}

void TfrmOFI030::writeDocument(db::Connection &conn, bool inserting)
{
    // A new record takes its key from its new list row with WORK_NUM still empty. An edited one
    // keeps the key it was opened with.
    const Params key = inserting ? documentKey(cdsMS->currentRow()) : editKey();
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    // The values are read from the list row, not the controls, and an empty work number on insert
    // leaves the number to writeWorkRecord.
    WorkRecord record{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second},
                      field("JOB_NO"), field("WORK_EMP_NO"), field("WORK_STORY"), {}};
    for (int row : lines()->lineRows())
        record.lines.append({lines()->text(row, QStringLiteral("ITEM_CODE")), lines()->number(row, QStringLiteral("QTY"))});
    writeWorkRecord(conn, record);
    // The number read back from record after writeWorkRecord returns is the one stored in the new
    // list row.
    if (inserting)
        setListValue(QStringLiteral("WORK_NUM"), record.key.workNum.toInt());
}

void TfrmOFI030::removeDocument(db::Connection &conn, const Params &key)
{
    deleteWorkRecord(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

void TfrmOFI030::printDocument(bool toPreview)
{
    const auto text = [this](const QLineEdit *e) { return e->text().trimmed(); };
    TfrmOFP030 printout;
    printout.setHeader(text(medWORK_DATE_S) + QStringLiteral(" ~ ") + text(medWORK_DATE_E),
                       QStringLiteral("[%1] %2").arg(text(edtDEPT_CODE_S), text(edtDEPT_CODE_NM_S)));
    // Falls back to the current search fields when no search has run.
    printout.Execute(m_lastSearch.isEmpty() ? searchParams() : m_lastSearch, toPreview, this);
}

bool TfrmOFI030::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Only F1 without modifiers opens the popup. Any other key goes to the base handling.
    if (control == edtJOB_NO && event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        pbtnJOB_NOClick();
        return true;
    }
    return DocumentScreen::glOnKeyDown(control, event);
}

#include "moc_OFI030.cpp"
