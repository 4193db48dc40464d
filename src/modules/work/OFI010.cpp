/*
 * A work request screen that lists requests by date range, department and request number, with a
 * header panel for entering or editing one request. The constructor hides the master panel and
 * takes the list grid, records and search fields. It then builds the header widgets, installs the
 * department and requester lookups, binds header widgets to list fields and sets focus targets.
 * writeDocument builds a WorkRequest from the list row. On insert it writes the assigned sequence,
 * number and WORK_YN 'N' back. removeDocument deletes by the three key fields.
 */
#include "modules/work/OFI010.h"

#include "framework/Controls.h"
#include "framework/PopupBtn.h"
#include "modules/work/WorkCommon.h"
#include "modules/work/WorkRequestWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace work;
using namespace kit;

namespace {

QString Select()
{
    // An empty or null department or number becomes '%' and matches every row, while "12" matches
    // codes starting "12". The date range is inclusive. The sort follows the three key fields.
    return QStringLiteral("SELECT %1 FROM OF010MS A "
                          "WHERE A.JOB_DATE BETWEEN :JOB_DATE_S AND :JOB_DATE_E "
                          "  AND A.DEPT_CODE LIKE COALESCE(:DEPT_CODE,'') || '%' "
                          "  AND A.JOB_NO LIKE COALESCE(:JOB_NO,'') || '%' "
                          "ORDER BY A.JOB_DATE, A.DEPT_CODE, A.JOB_SEQ")
        .arg(RequestColumns());
}

DocumentScreenSpec Spec()
{
    using Field = ListSearchField;
    using namespace widgets::col;
    // The designated initializers need C++20.
    return {
        .caption = QStringLiteral("작업의뢰서"),
        .search = {
            {QStringLiteral("의뢰기간"), QStringLiteral("medJOB_DATE_S"), QStringLiteral("JOB_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medJOB_DATE_E"), QStringLiteral("JOB_DATE_E"), Field::Date},
            {QStringLiteral("의뢰부서"), QStringLiteral("edtDEPT_CODE_NM_S"), {}, Field::Text, 0, 120},
            {QString(), QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("DEPT_CODE"), Field::Text, 4, 50, true},
            {QStringLiteral("작업의뢰번호"), QStringLiteral("edtJOB_NO_S"), QStringLiteral("JOB_NO"), Field::Code, 15, 120},
        },
        .listSql = Select(),
        .list = {QStringLiteral("rgdOF010MS"),
                 {
                     // field            title            width  format  options
                     {"JOB_DATE",       "의뢰일자",         80,  {},     Sortable},      // 0
                     {"DEPT_CODE",      "의뢰부서CD",        0},
                     {"DEPT_CODE_NM",   "의뢰부서",         90,  {},     Sortable},
                     {"JOB_SEQ",        "일련번호",          0},
                     {"JOB_NO",         "작업의뢰번호",     110,  {},     Sortable},
                     {"JOB_EMP_NO",     "의뢰자CD",          0},                         // 5
                     {"JOB_EMP_NO_NM",  "의뢰자명",         70,  {},     Sortable},
                     {"JOB_TEL",        "연락처",           90},
                     {"JOB_STORY",      "의뢰내용",        260,  {},     MultiLine},
                     {"WORK_DEPT",      "처리부서코드",      0},
                     {"WORK_DEPT_NM",   "처리부서",         90,  {},     Sortable},      // 10
                     {"WORK_YN",        "접수확인",          0},
                     {"WORK_DATE",      "작업예정일",       80,  {},     Sortable},
                     {"WORK_TEL",       "연락처",           90},
                     {"WORK_EMP_NO",    "작업자CD",          0},
                     {"WORK_EMP_NO_NM", "작업자",           70,  {},     Sortable},      // 15
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("JOB_DATE"), QStringLiteral("DEPT_CODE"), QStringLiteral("JOB_SEQ")},
        .gate = RequestGate(),
        .history = &work::WorkRequestHistory(),
    };
}

} // namespace

TfrmOFI010::TfrmOFI010(QWidget *parent) : DocumentScreen(QStringLiteral("OFI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOFI010"));
    // Editing happens in the header panel that buildHeader fills, not in the master panel.
    panMaster->hide();
    rgdOF010MS = listGrid();
    cdsOF010MS = listRecords();
    // The search edits come from the panel the base built from Spec's search list.
    takeSearchFields();
    buildHeader();
    // The lookups pair each search button with its code and name edits. The header edits named in
    // the last three are created by buildHeader just above.
    InstallLookups({
        DepartmentLookup(QStringLiteral("pbtnDEPT_CODE_S"), {QStringLiteral("edtDEPT_CODE_S"), QStringLiteral("edtDEPT_CODE_NM_S")}),
        DepartmentLookup(QStringLiteral("pbtnDEPT_CODE"), {QStringLiteral("edtDEPT_CODE"), QStringLiteral("edtDEPT_CODE_NM")}),
        RequesterLookup(QStringLiteral("pbtnJOB_EMP_NO"), {QStringLiteral("edtJOB_EMP_NO"), QStringLiteral("edtJOB_EMP_NO_NM")}),
        DepartmentLookup(QStringLiteral("pbtnWORK_DEPT"), {QStringLiteral("edtWORK_DEPT"), QStringLiteral("edtWORK_DEPT_NM")}),
    });
    setHeader({{"JOB_DATE", medJOB_DATE}, {"DEPT_CODE", edtDEPT_CODE}, {"DEPT_CODE_NM", edtDEPT_CODE_NM},
               {"JOB_NO", edtJOB_NO}, {"JOB_EMP_NO", edtJOB_EMP_NO}, {"JOB_EMP_NO_NM", edtJOB_EMP_NO_NM},
               {"JOB_TEL", edtJOB_TEL}, {"JOB_STORY", memJOB_STORY}, {"WORK_DEPT", edtWORK_DEPT},
               {"WORK_DEPT_NM", edtWORK_DEPT_NM}, {"WORK_DATE", medWORK_DATE}, {"WORK_EMP_NO_NM", edtWORK_EMP_NO_NM},
               {"WORK_TEL", edtWORK_TEL}},
              {medJOB_DATE, edtDEPT_CODE_NM, PopupBtn(QStringLiteral("pbtnDEPT_CODE"))});
    setFocusPlan({.insert = medJOB_DATE, .edit = edtJOB_EMP_NO_NM});
    completeForm();
}

void TfrmOFI010::takeSearchFields()
{
    // The search panel's fields are found by the names given in Spec.
    const auto field = [this](const char *name) { return static_cast<QLineEdit *>(searchPanel().field(QLatin1String(name))); };
    medJOB_DATE_S = static_cast<widgets::MaskEdit *>(field("medJOB_DATE_S"));
    medJOB_DATE_E = static_cast<widgets::MaskEdit *>(field("medJOB_DATE_E"));
    edtDEPT_CODE_S = field("edtDEPT_CODE_S");
    edtDEPT_CODE_NM_S = field("edtDEPT_CODE_NM_S");
    edtJOB_NO_S = field("edtJOB_NO_S");
    // The department code is read-only, and its lookup fills it alongside the name.
    SetReadOnly(edtDEPT_CODE_S, true);
}

void TfrmOFI010::buildHeader()
{
    QGroupBox *header = headerPanel();
    medJOB_DATE = DateBox(header, "medJOB_DATE");
    edtDEPT_CODE = TextBox(header, "edtDEPT_CODE", 4, ReadOnly, 50);
    edtDEPT_CODE_NM = TextBox(header, "edtDEPT_CODE_NM");
    edtJOB_NO = TextBox(header, "edtJOB_NO", 15, ReadOnly, 120);
    edtJOB_EMP_NO = TextBox(header, "edtJOB_EMP_NO", 8, ReadOnly, 80);
    edtJOB_EMP_NO_NM = TextBox(header, "edtJOB_EMP_NO_NM");
    edtJOB_TEL = TextBox(header, "edtJOB_TEL", 20);
    memJOB_STORY = MemoBox(header, "memJOB_STORY", NewLines, 200);
    // The memo box gets a fixed height of 70 pixels.
    memJOB_STORY->setFixedHeight(70);
    edtWORK_DEPT = TextBox(header, "edtWORK_DEPT", 4, ReadOnly, 50);
    edtWORK_DEPT_NM = TextBox(header, "edtWORK_DEPT_NM");
    // The receipt is the processing department's (작업스케줄): shown here only.
    medWORK_DATE = DateBox(header, "medWORK_DATE", ReadOnly);
    edtWORK_EMP_NO_NM = TextBox(header, "edtWORK_EMP_NO_NM", 0, ReadOnly);
    edtWORK_TEL = TextBox(header, "edtWORK_TEL", 0, ReadOnly);
    auto *receipt = new QLabel(QStringLiteral("[ 접수사항 ]"), header);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("의뢰일자"), {medJOB_DATE}),
         Labelled(QStringLiteral("의뢰부서"), {edtDEPT_CODE, edtDEPT_CODE_NM}),
         Labelled(QStringLiteral("작업번호"), {edtJOB_NO})},
        {Labelled(QStringLiteral("의 뢰 자"), {edtJOB_EMP_NO, edtJOB_EMP_NO_NM}),
         Labelled(QStringLiteral("연 락 처"), {edtJOB_TEL}),
         Labelled(QStringLiteral("처리부서"), {edtWORK_DEPT, edtWORK_DEPT_NM})},
        {Labelled(QStringLiteral("작업의뢰내용 : 한글 100자 이내로 입력 하십시오."), {memJOB_STORY}, 3)},
        {Bare(receipt)},
        {Labelled(QStringLiteral("작업예정일"), {medWORK_DATE}), Labelled(QStringLiteral("작 업 자"), {edtWORK_EMP_NO_NM}),
         Labelled(QStringLiteral("연 락 처"), {edtWORK_TEL})},
    });
}

// A new request starts with today's system date.
void TfrmOFI010::startDocument() { medJOB_DATE->setPlainText(GetSystemDate()); }

QList<PanelCheck> TfrmOFI010::headerChecks() const
{
    // Each check gives a condition, a message and the widget to focus. The department checks focus
    // the name edit because the code edits are read-only.
    return {{IsFilled(medJOB_DATE), QStringLiteral("의뢰일자는 반드시 입력하세요"), medJOB_DATE},
            {IsFilled(edtDEPT_CODE), QStringLiteral("의뢰부서는 반드시 입력하세요"), edtDEPT_CODE_NM},
            {IsFilled(edtWORK_DEPT), QStringLiteral("처리부서는 반드시 입력하세요"), edtWORK_DEPT_NM}};
}

void TfrmOFI010::writeDocument(db::Connection &conn, bool inserting)
{
    // Inserting takes the key from the current list row, while editing uses editKey(). An insert
    // sends an empty JOB_SEQ.
    const Params key = inserting ? documentKey(cdsOF010MS->currentRow()) : editKey();
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    // Apart from the key, every value comes from the list row, not from the header widgets.
    WorkRequest request{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second},
                        field("JOB_NO"), field("JOB_EMP_NO"), field("JOB_TEL"), field("JOB_STORY"), field("WORK_DEPT")};
    writeWorkRequest(conn, request);
    // After an insert, the sequence and number are read back from request as writeWorkRequest left
    // them.
    if (inserting) {
        // toInt() gives 0 for a sequence that is not numeric.
        setListValue(QStringLiteral("JOB_SEQ"), request.key.jobSeq.toInt());
        setListValue(QStringLiteral("JOB_NO"), request.jobNo);
        setListValue(QStringLiteral("WORK_YN"), QStringLiteral("N"));
    }
}

void TfrmOFI010::removeDocument(db::Connection &conn, const Params &key)
{
    // The key positions follow keyFields: date, department, then sequence.
    deleteWorkRequest(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

#include "moc_OFI010.cpp"
