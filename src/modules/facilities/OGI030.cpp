/*
 * Records the maintenance jobs of facilities, table OG030MS, with the materials each job used in
 * OG030DT, on a document screen. The list is filtered by the shared log search conditions, and a
 * job's materials are read in REPA_SEQ order. Lookups fill the facility and the material from
 * their codes. The header is bound to list fields and the material lines to a LineEditor. On save,
 * writeDocument builds a MaintenanceJob for writeMaintenanceJob and stores a new job's number in
 * the list row. removeDocument and printDocument act on the date, facility and number of the
 * current job. Key presses in the four numeric boxes go through DigitFieldAccepts.
 */
#include "modules/facilities/OGI030.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "framework/TextHelpers.h"
#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/LogSearch.h"
#include "modules/facilities/LogWrite.h"
#include "modules/facilities/OGP030.h"
#include "modules/work/WorkCommon.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace facilities;
using namespace kit;

namespace {

// Materials are joined to OX010MS with a left join, so a line whose item is not found still shows,
// with an empty name, standard and unit. linesOptional lets a job be saved with no material at
// all.
DocumentScreenSpec Spec()
{
    using namespace widgets::col;
    // The inner join with the register lists a job only while its facility is in OG010MS. Jobs of
    // one date sort together, then by facility and number.
    return {
        .caption = QStringLiteral("시설 유지보수 등록"),
        .search = LogSearchFields(QStringLiteral("보수기간")),
        .listSql = QStringLiteral("SELECT A.FACI_CODE, B.FACI_NAME, A.REPA_DATE, A.REPA_NUM, A.REPA_EMP_NO, A.CUST_NAME, "
                                  "       A.JOB_STORY, A.MAKE_SUBJ, A.REPA_AMT, A.PERS_AMT "
                                  "  FROM OG030MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE "
                                  " WHERE %1 ORDER BY A.REPA_DATE, A.FACI_CODE, A.REPA_NUM")
                       .arg(LogConditions()),
        .list = {QStringLiteral("rgdOG030MS"),
                 {
                     {"REPA_DATE",   "보수일자",  80},       // 0
                     {"FACI_CODE",   "시설코드",   0},
                     {"FACI_NAME",   "시설물명", 150},
                     {"REPA_NUM",    "번호",       0},
                     {"REPA_EMP_NO", "담당자",    80},
                     {"CUST_NAME",   "보수업체", 110},        // 5
                     {"JOB_STORY",   "업무내용", 220, {}, MultiLine},
                     {"MAKE_SUBJ",   "특기사항", 160, {}, MultiLine},
                     {"REPA_AMT",    "보수금액",  90, "#,##0"},
                     {"PERS_AMT",    "인건비",    80, "#,##0"},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("REPA_DATE"), QStringLiteral("FACI_CODE"), QStringLiteral("REPA_NUM")},
        .linesSql = QStringLiteral("SELECT A.REPA_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, "
                                   "       A.QTY, A.AMT, A.BIGO "
                                   "  FROM OG030DT A LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
                                   " WHERE A.FACI_CODE = :FACI_CODE AND A.REPA_DATE = :REPA_DATE AND A.REPA_NUM = :REPA_NUM "
                                   " ORDER BY A.REPA_SEQ")
                        .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT"))),
        .lines = {QStringLiteral("rgdOG030DT"),
                  {
                      {"REPA_SEQ",       "순번",        0},
                      {"ITEM_CODE",      "품목코드",    0},
                      {"ITEM_NAME",      "품 목 명",  170},
                      {"ITEM_STANDARD1", "규    격",  110},
                      {"QTY",            "수량",       60, "#,##0"},
                      {"SOOBUL_UNIT_NM", "단위",       45, {}, Center},
                      {"AMT",            "금  액",     90, "#,##0"},
                      {"BIGO",           "비    고",  140},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = JobGate(),
        .linesOptional = true,
        .printable = true,
        .history = &facilities::JobHistory(),
    };
}

} // namespace

TfrmOGI030::TfrmOGI030(QWidget *parent) : DocumentScreen(QStringLiteral("OGI030"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGI030"));
    panMaster->hide();
    rgdOG030MS = listGrid();
    cdsOG030MS = listRecords();
    rgdOG030DT = linesGrid();
    cdsOG030DT = lineRecords();
    // The search facility code is read-only: the lookup installed below fills it.
    SetReadOnly(static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtFACI_CODE_S"))), true);
    buildHeader();
    buildLinePanel();
    // There are three lookups. The one for the job's facility moves focus to the worker
    // afterwards, and the material lookup moves it to the quantity.
    InstallLookups({
        FacilityLookup(QStringLiteral("pbtnFACI_CODE_S"), {QStringLiteral("edtFACI_CODE_S"), QStringLiteral("edtFACI_NAME_S")}),
        FacilityLookup(QStringLiteral("pbtnFACI_CODE"), {QStringLiteral("edtFACI_CODE"), QStringLiteral("edtFACI_NAME")},
                       {.focusAfter = QStringLiteral("edtREPA_EMP_NO")}),
        work::MaterialLookup(QStringLiteral("pbtnITEM_CODE"),
                             {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                              QStringLiteral("edtSOOBUL_UNIT_NM")},
                             {.focusAfter = QStringLiteral("edtQTY")}),
    });
    // The second list holds the date, the facility name and its lookup button: the controls for
    // the two key fields the user sets. The number is not among them.
    setHeader({{"REPA_DATE", medREPA_DATE}, {"FACI_CODE", edtFACI_CODE}, {"FACI_NAME", edtFACI_NAME},
               {"REPA_EMP_NO", edtREPA_EMP_NO}, {"CUST_NAME", edtCUST_NAME}, {"REPA_AMT", edtREPA_AMT},
               {"PERS_AMT", edtPERS_AMT}, {"MAKE_SUBJ", memMAKE_SUBJ}, {"JOB_STORY", memJOB_STORY}},
              {medREPA_DATE, edtFACI_NAME, PopupBtn(QStringLiteral("pbtnFACI_CODE"))});
    // Enter in the remark adds the material to a new job; in an edit it moves on.
    setFocusPlan({.insert = medREPA_DATE, .edit = edtREPA_EMP_NO, .lastLineField = edtBIGO, .enterAppliesInEdit = false});
    completeForm();
    // The jobs of today for the first part.
    bbtSearchClick();
}

void TfrmOGI030::buildHeader()
{
    QGroupBox *header = headerPanel();
    medREPA_DATE = DateBox(header, "medREPA_DATE");
    // The facility code is read-only, eight characters long, and filled by the facility lookup.
    edtFACI_CODE = TextBox(header, "edtFACI_CODE", 8, ReadOnly, 70);
    edtFACI_NAME = TextBox(header, "edtFACI_NAME", 100);
    edtREPA_EMP_NO = TextBox(header, "edtREPA_EMP_NO", 30);
    edtCUST_NAME = TextBox(header, "edtCUST_NAME", 30);
    // Both amounts take positive numbers only, and their keys also pass through glOnKeyDown.
    edtREPA_AMT = NumberBox(header, "edtREPA_AMT", 0, Positive);
    edtPERS_AMT = NumberBox(header, "edtPERS_AMT", 0, Positive);
    memMAKE_SUBJ = MemoBox(header, "memMAKE_SUBJ", NewLines, 2000);
    memJOB_STORY = MemoBox(header, "memJOB_STORY", NewLines, 2000);
    for (QPlainTextEdit *memo : {memMAKE_SUBJ, memJOB_STORY})
        memo->setFixedHeight(54);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("보수일자"), {medREPA_DATE}), Labelled(QStringLiteral("시설코드"), {edtFACI_CODE, edtFACI_NAME}),
         Labelled(QStringLiteral("담 당 자"), {edtREPA_EMP_NO})},
        {Labelled(QStringLiteral("보수업체"), {edtCUST_NAME}), Labelled(QStringLiteral("보수금액"), {edtREPA_AMT}),
         Labelled(QStringLiteral("인 건 비"), {edtPERS_AMT})},
        {Labelled(QStringLiteral("특기사항"), {memMAKE_SUBJ}, 3)},
        {Labelled(QStringLiteral("업무내용"), {memJOB_STORY}, 3)},
    });
}

void TfrmOGI030::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 사용자재 ]"));
    // As with the facility, the item code is read-only and filled by the material lookup, together
    // with its standard and unit.
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtQTY = NumberBox(box, "edtQTY", 0, Positive);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtAMT = NumberBox(box, "edtAMT", 0, Positive);
    edtBIGO = TextBox(box, "edtBIGO", 40);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품    목"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("수    량"), {edtQTY, edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("금    액"), {edtAMT})},
        {Labelled(QStringLiteral("비    고"), {edtBIGO})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });
    // The amount is the one paid, typed, not quantity × price: a repeated
    // item adds its amount as it adds its quantity, so nothing paid is lost.
    auto *editor = new LineEditor(cdsOG030DT, rgdOG030DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"QTY", edtQTY}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"AMT", edtAMT}, {"BIGO", edtBIGO}},
        {.seq = QStringLiteral("REPA_SEQ"), .countColumn = QStringLiteral("ITEM_NAME"), .sums = {QStringLiteral("AMT")},
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목은 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY}},
         .entryFocus = edtITEM_NAME,
         .addedOnMerge = {QStringLiteral("AMT")}},
        this);
    // The editor accepts a line only when it has an item code of exactly eight characters, as the
    // material lookup fills it; otherwise focus goes to the item name. It also needs a quantity
    // above zero. The AMT column is summed over the lines.
    setLines(editor);
    // Append and delete act only outside browse mode.
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            lines()->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            lines()->removeCurrent();
    });
}

// A new job is dated with the system date; the facility is left for the user to pick.
void TfrmOGI030::startDocument() { medREPA_DATE->setPlainText(GetSystemDate()); }

QList<PanelCheck> TfrmOGI030::headerChecks() const
{
    // A missing facility sends focus to its name, since the code box is read-only.
    return {{IsFilled(medREPA_DATE), QStringLiteral("보수일자는 반드시 입력하세요"), medREPA_DATE},
            {IsFilled(edtFACI_CODE), QStringLiteral("시설물은 반드시 입력하세요"), edtFACI_NAME}};
}

void TfrmOGI030::writeDocument(db::Connection &conn, bool inserting)
{
    // A new job takes its date and facility from the list row just started and leaves its number
    // empty. An edit keeps the key it was opened with, in keyFields order: date, facility, number.
    const Params key = inserting ? documentKey(cdsOG030MS->currentRow()) : editKey();
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    // The two amounts come from the number boxes as numbers; the texts come from the list row.
    MaintenanceJob job{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second},
                       field("REPA_EMP_NO"), field("CUST_NAME"), field("JOB_STORY"), field("MAKE_SUBJ"),
                       edtREPA_AMT->value(), edtPERS_AMT->value(), {}};
    // Each material passes its code, quantity, amount and remark. The grid's REPA_SEQ is not
    // passed, so the lines are written in the order lineRows gives.
    for (int row : lines()->lineRows())
        job.lines.append({lines()->text(row, QStringLiteral("ITEM_CODE")), lines()->number(row, QStringLiteral("QTY")),
                          lines()->number(row, QStringLiteral("AMT")), lines()->text(row, QStringLiteral("BIGO"))});
    writeMaintenanceJob(conn, job);
    if (inserting)
        setListValue(QStringLiteral("REPA_NUM"), job.key.repaNum.toInt());
}

void TfrmOGI030::removeDocument(db::Connection &conn, const Params &key)
{
    // The key holds date, facility and number at 0, 1 and 2.
    deleteMaintenanceJob(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

void TfrmOGI030::printDocument(bool toPreview)
{
    TfrmOGP030 printout;
    // The printout gets the current row's date, facility and number; toPreview is passed on with
    // this screen as parent.
    printout.Execute({listText(QStringLiteral("REPA_DATE")), listText(QStringLiteral("FACI_CODE")),
                      listText(QStringLiteral("REPA_NUM"))},
                     toPreview, this);
}

// Costs and quantities are whole numbers: digits only.
bool TfrmOGI030::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Returning true for a refused key ends its handling here, before the base class sees it.
    // Other controls and accepted keys go on to the base handler.
    if ((control == edtQTY || control == edtAMT || control == edtREPA_AMT || control == edtPERS_AMT)
        && !DigitFieldAccepts(*event))
        return true;
    return DocumentScreen::glOnKeyDown(control, event);
}

#include "moc_OGI030.cpp"
