/*
 * Records a facility inspection that follows one standard sheet of the part chosen for the search,
 * and prints it. The constructor builds the framework screen from Spec and takes its grids and
 * record sets. It then lays out the header and the sheet panel, wires the lookups and refills the
 * sheet list whenever the search part changes. Picking a sheet replaces the lines with that
 * sheet's items from OG020MS/OG020DT, with their values left empty. writeDocument gathers the list
 * row and the lines into an InspectionLog for writeInspectionLog. Deleting and printing both work
 * from the three key columns REPA_DATE, FACI_CODE and REPA_NUM, in that order.
 */
#include "modules/facilities/OGI040.h"

#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PopupBtn.h"
#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/InspectionSheetWrite.h"
#include "modules/facilities/LogSearch.h"
#include "modules/facilities/LogWrite.h"
#include "modules/facilities/OGP040.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace facilities;
using namespace kit;

namespace {

// Returns one row per item of a sheet, in SUBJ_SEQ order. MAKE_SUBJ comes from the sheet master
// and repeats on every row, which is why cboINSP_NAMEChange copies it from the first row only.
const char *const kSheetItems =
    "SELECT A.MAKE_SUBJ, B.FACI_PART, B.INSP_SEQ, B.SUBJ_SEQ, B.SUBJ_NAME, B.ITEM_CHK, B.ITEM_NM1, B.ITEM_NM3 "
    "  FROM OG020MS A JOIN OG020DT B ON B.FACI_PART = A.FACI_PART AND B.INSP_SEQ = A.INSP_SEQ "
    " WHERE A.FACI_PART = :FACI_PART AND A.INSP_SEQ = :INSP_SEQ ORDER BY B.SUBJ_SEQ";

DocumentScreenSpec Spec()
{
    using namespace widgets::col;
    // writeDocument, removeDocument and printDocument read the key by position, so the order of
    // the key fields matters: 0 is the date, 1 the facility code and 2 the number. Each value
    // column in the lines is paired with the sheet column that names it: ITEM_VE with ITEM_CHK,
    // ITEM_VE1 with ITEM_NM1 and ITEM_VE3 with ITEM_NM3. The two readings must pass the Positive
    // rule on OG040DT.
    return {
        .caption = QStringLiteral("시설 점검 등록"),
        .search = LogSearchFields(QStringLiteral("점검기간")),
        .listSql = QStringLiteral("SELECT A.FACI_CODE, B.FACI_NAME, A.REPA_DATE, A.REPA_NUM, A.REPA_EMP_NO, A.INSP_NAME, "
                                  "       A.JOB_STORY, A.MAKE_SUBJ "
                                  "  FROM OG040MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE "
                                  " WHERE %1 ORDER BY A.REPA_DATE, A.FACI_CODE, A.REPA_NUM")
                       .arg(LogConditions()),
        .list = {QStringLiteral("rgdOG040MS"),
                 {
                     {"REPA_DATE",   "점검일자",    80},
                     {"FACI_CODE",   "시설코드",     0},
                     {"FACI_NAME",   "시설물명",   150},
                     {"REPA_NUM",    "번호",         0},
                     {"INSP_NAME",   "점검사항명", 180},
                     {"REPA_EMP_NO", "점검자",      80},
                     {"JOB_STORY",   "점검내용",   220, {}, MultiLine},
                     {"MAKE_SUBJ",   "특기사항",   180, {}, MultiLine},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("REPA_DATE"), QStringLiteral("FACI_CODE"), QStringLiteral("REPA_NUM")},
        .linesSql = QStringLiteral("SELECT REPA_SEQ, FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, ITEM_CHK, ITEM_VE, ITEM_NM1, "
                                   "       ITEM_VE1, ITEM_NM3, ITEM_VE3 "
                                   "  FROM OG040DT WHERE REPA_DATE = :REPA_DATE AND FACI_CODE = :FACI_CODE "
                                   "   AND REPA_NUM = :REPA_NUM ORDER BY REPA_SEQ"),
        .lines = {QStringLiteral("rgdOG040DT"),
                  {
                      // field        title          width  format   options                rule                                            title and lock by
                      {"REPA_SEQ",   "일련번호",       0},
                      {"INSP_SEQ",   "항목번호",       0},
                      {"SUBJ_SEQ",   "점검사항번호",   0},
                      {"SUBJ_NAME",  "점검항목명",   220},
                      {"ITEM_CHK",   "이상유무",       0},
                      {"ITEM_VE",    "이상유무값",    80,  {},      Tick,                  {}, {},                                         "ITEM_CHK", "ITEM_CHK"},
                      {"ITEM_NM1",   "입력항목명",     0},
                      {"ITEM_VE1",   "입력항목값",    90,  "#,##0", Editable,              {}, ColumnRule("OG040DT", "ITEM_VE1", Positive), "ITEM_NM1", "ITEM_NM1"},
                      {"ITEM_NM3",   "누적항목명",     0},
                      {"ITEM_VE3",   "누적항목값",    90,  "#,##0", Editable,              {}, ColumnRule("OG040DT", "ITEM_VE3", Positive), "ITEM_NM3", "ITEM_NM3"},
                      {"FACI_PART",  "시설파트",       0},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = InspectionGate(),
        .noLinesMessage = QStringLiteral("점검사항을 반드시 입력하세요"),
        .printable = true,
        .history = &facilities::InspectionHistory(),
    };
}

} // namespace

TfrmOGI040::TfrmOGI040(QWidget *parent) : DocumentScreen(QStringLiteral("OGI040"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGI040"));
    panMaster->hide();
    cboFACI_PART_S = static_cast<QComboBox *>(searchPanel().field(QStringLiteral("cboFACI_PART_S")));
    rgdOG040MS = listGrid();
    cdsOG040MS = listRecords();
    // These are taken here, before buildSheetPanel, because the LineEditor built there is given
    // cdsOG040DT and rgdOG040DT.
    rgdOG040DT = linesGrid();
    cdsOG040DT = lineRecords();
    // The search facility code can be filled only through the pbtnFACI_CODE_S lookup installed
    // below.
    SetReadOnly(static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtFACI_CODE_S"))), true);
    buildHeader();
    buildSheetPanel();
    InstallLookups({
        FacilityLookup(QStringLiteral("pbtnFACI_CODE_S"), {QStringLiteral("edtFACI_CODE_S"), QStringLiteral("edtFACI_NAME_S")}),
        FacilityLookup(QStringLiteral("pbtnFACI_CODE"), {QStringLiteral("edtFACI_CODE"), QStringLiteral("edtFACI_NAME")},
                       {.focusAfter = QStringLiteral("edtREPA_EMP_NO")}),
    });
    // Each list column is bound to its header widget, so the header edits the current list row.
    // The second list holds the date, the facility name and the lookup button, which are the
    // controls of the key columns REPA_DATE and FACI_CODE.
    setHeader({{"REPA_DATE", medREPA_DATE}, {"FACI_CODE", edtFACI_CODE}, {"FACI_NAME", edtFACI_NAME},
               {"REPA_EMP_NO", edtREPA_EMP_NO}, {"JOB_STORY", memJOB_STORY}, {"MAKE_SUBJ", memMAKE_SUBJ}},
              {medREPA_DATE, edtFACI_NAME, PopupBtn(QStringLiteral("pbtnFACI_CODE"))});
    // A new log starts at the date and an edited one at the inspector; a log with no lines sends
    // focus to the lines grid.
    setFocusPlan({.insert = medREPA_DATE, .edit = edtREPA_EMP_NO, .noLines = rgdOG040DT});
    // A new search part brings other sheets, so the sheet list is rebuilt.
    OnUserAction(cboFACI_PART_S, &QComboBox::currentIndexChanged, this, [this] { fillSheets(); });
    // Qt emits activated only when the user picks an entry. The setCurrentIndex calls in
    // fillSheets, startDocument and documentShown therefore select an entry without reloading the
    // lines.
    OnUserAction(cboINSP_NAME, &QComboBox::activated, this, [this] { cboINSP_NAMEChange(); });
    // The list is filled before the first search so that documentShown can find each row's sheet.
    fillSheets();
    completeForm();
    // The inspections of today for the first part.
    bbtSearchClick();
}

void TfrmOGI040::buildHeader()
{
    QGroupBox *header = headerPanel();
    medREPA_DATE = DateBox(header, "medREPA_DATE");
    // The code is read-only because only the pbtnFACI_CODE lookup sets it, and that lookup also
    // fills the name.
    edtFACI_CODE = TextBox(header, "edtFACI_CODE", 8, ReadOnly, 70);
    edtFACI_NAME = TextBox(header, "edtFACI_NAME", 100);
    edtREPA_EMP_NO = TextBox(header, "edtREPA_EMP_NO", 30);
    memJOB_STORY = MemoBox(header, "memJOB_STORY", NewLines, 2000);
    memMAKE_SUBJ = MemoBox(header, "memMAKE_SUBJ", NewLines, 2000);
    for (QPlainTextEdit *memo : {memJOB_STORY, memMAKE_SUBJ})
        memo->setFixedHeight(54);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("점검일자"), {medREPA_DATE}), Labelled(QStringLiteral("시설코드"), {edtFACI_CODE, edtFACI_NAME}),
         Labelled(QStringLiteral("점 검 자"), {edtREPA_EMP_NO})},
        {Labelled(QStringLiteral("점검내용"), {memJOB_STORY}, 3)},
        {Labelled(QStringLiteral("특기사항"), {memMAKE_SUBJ}, 3)},
    });
}

// The sheet list and, in the lines grid, the items with their values.
void TfrmOGI040::buildSheetPanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 점검사항 ]"));
    cboINSP_NAME = new QComboBox(box);
    cboINSP_NAME->setObjectName(QStringLiteral("cboINSP_NAME"));
    cboINSP_NAME->setMinimumContentsLength(20);
    cboINSP_NAME->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LabelledGrid(box, {{Labelled(QStringLiteral("점검사항 선택"), {cboINSP_NAME})}});
    // The lines are numbered in REPA_SEQ, and SUBJ_NAME is given both as the key and as the column
    // the count is shown under.
    setLines(new LineEditor(cdsOG040DT, rgdOG040DT, {}, {.key = QStringLiteral("SUBJ_NAME"), .seq = QStringLiteral("REPA_SEQ"),
                                                         .countColumn = QStringLiteral("SUBJ_NAME")},
                            this));
}

void TfrmOGI040::fillSheets()
{
    // Clearing and refilling would move the current index; the blocker keeps those moves from
    // reaching any listener on the combo.
    const QSignalBlocker quiet(cboINSP_NAME);
    cboINSP_NAME->clear();
    db::Query q(ScreenConnection(), QStringLiteral("SELECT INSP_SEQ, INSP_NAME FROM OG020MS WHERE FACI_PART = :FACI_PART "
                                                   "ORDER BY INSP_NAME"));
    // The part is taken from the search combo's item data, not from its text.
    q.bind(QStringLiteral("FACI_PART"), cboFACI_PART_S->currentData().toString()).exec();
    // The sheet's number is held beside its entry, not read back from the entry's end.
    while (q.next())
        cboINSP_NAME->addItem(SheetEntry(q.text(1), q.text(0)), q.text(0));
    // Reselects the current list row's sheet by its entry text, which is the form
    // cboINSP_NAMEChange stores in INSP_NAME. With no match, findText gives -1 and nothing stays
    // selected.
    cboINSP_NAME->setCurrentIndex(cboINSP_NAME->findText(listText(QStringLiteral("INSP_NAME"))));
}

void TfrmOGI040::cboINSP_NAMEChange()
{
    // Nothing changes while browsing or when no sheet is selected, for example when the part has
    // no sheets.
    if (WorkMode == wmBrowse || cboINSP_NAME->currentIndex() < 0)
        return;
    db::Query q(ScreenConnection(), QString::fromLatin1(kSheetItems));
    // The sheet is read for the search part, with its INSP_SEQ taken from the entry's item data.
    q.bind(QStringLiteral("FACI_PART"), cboFACI_PART_S->currentData().toString())
        .bind(QStringLiteral("INSP_SEQ"), cboINSP_NAME->currentData().toString()).exec();
    // The log names the sheet whose items it holds, as its entry in the list shows it.
    setListValue(QStringLiteral("INSP_NAME"), cboINSP_NAME->currentText());
    // Any lines and values already entered are dropped, and the sheet's items replace them all.
    lines()->clear();
    bool first = true;
    while (q.next()) {
        // A sheet with no items leaves the remarks as they were and the lines empty.
        if (first)
            memMAKE_SUBJ->setPlainText(q.text(QStringLiteral("MAKE_SUBJ")));
        first = false;
        // Only the sheet columns are set; ITEM_VE, ITEM_VE1 and ITEM_VE3 start empty for the
        // inspector to fill.
        lines()->appendLine({{QStringLiteral("FACI_PART"), q.text(QStringLiteral("FACI_PART"))},
                             {QStringLiteral("INSP_SEQ"), q.text(QStringLiteral("INSP_SEQ"))},
                             {QStringLiteral("SUBJ_SEQ"), q.text(QStringLiteral("SUBJ_SEQ"))},
                             {QStringLiteral("SUBJ_NAME"), q.text(QStringLiteral("SUBJ_NAME"))},
                             {QStringLiteral("ITEM_CHK"), q.text(QStringLiteral("ITEM_CHK"))},
                             {QStringLiteral("ITEM_NM1"), q.text(QStringLiteral("ITEM_NM1"))},
                             {QStringLiteral("ITEM_NM3"), q.text(QStringLiteral("ITEM_NM3"))}});
    }
    cdsOG040DT->moveTo(0);
}

void TfrmOGI040::startDocument()
{
    medREPA_DATE->setPlainText(GetSystemDate());
    // The first sheet is preselected, or none when the part has no sheets. Because this selection
    // is not a user pick, the items load only once the user chooses a sheet.
    cboINSP_NAME->setCurrentIndex(cboINSP_NAME->count() > 0 ? 0 : -1);
}

// The list shows the sheet the log followed (none when the part searched is another).
void TfrmOGI040::documentShown(int)
{
    const QString followed = listText(QStringLiteral("INSP_NAME"));
    // While browsing, the combo always follows the row, and the choice is cleared (-1) when the
    // row's sheet is not listed. While editing, an empty name keeps the sheet already picked.
    if (WorkMode == wmBrowse || !followed.isEmpty())
        cboINSP_NAME->setCurrentIndex(cboINSP_NAME->findText(followed));
}

QList<PanelCheck> TfrmOGI040::headerChecks() const
{
    // The facility check points at the name field because the code field is read-only.
    return {{IsFilled(medREPA_DATE), QStringLiteral("점검일자는 반드시 입력하세요"), medREPA_DATE},
            {IsFilled(edtFACI_CODE), QStringLiteral("시설물은 반드시 입력하세요"), edtFACI_NAME}};
}

void TfrmOGI040::writeDocument(db::Connection &conn, bool inserting)
{
    // On insert, the key is built from the new list row and the number is left empty; on edit,
    // editKey supplies all three parts.
    const Params key = inserting ? documentKey(cdsOG040MS->currentRow()) : editKey();
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    // The header values are read from the list row, which setHeader keeps bound to the header
    // widgets.
    InspectionLog log{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second},
                      field("INSP_NAME"), field("REPA_EMP_NO"), field("JOB_STORY"), field("MAKE_SUBJ"), {}};
    // Readings are written as five-decimal text, so 1234.5 becomes "1234.50000"; null or blank
    // cells become an empty string.
    const auto value = [this](int row, const char *name) {
        const QVariant v = cdsOG040DT->value(row, QLatin1String(name));
        return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : QString::number(v.toDouble(), 'f', 5);
    };
    // Adds one result per line row, in the LineEditor's order; the ITEM_VE tick is passed as text.
    for (int row : lines()->lineRows()) {
        const auto text = [&](const char *name) { return lines()->text(row, QLatin1String(name)); };
        log.results.append({text("FACI_PART"), text("INSP_SEQ"), text("SUBJ_SEQ"), text("SUBJ_NAME"), text("ITEM_CHK"),
                            text("ITEM_VE"), text("ITEM_NM1"), value(row, "ITEM_VE1"), text("ITEM_NM3"),
                            value(row, "ITEM_VE3")});
    }
    writeInspectionLog(conn, log);
    if (inserting)
        setListValue(QStringLiteral("REPA_NUM"), log.key.repaNum.toInt());
}

void TfrmOGI040::removeDocument(db::Connection &conn, const Params &key)
{
    // Deletes the log by the three key parts, in keyFields order.
    deleteInspectionLog(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

void TfrmOGI040::printDocument(bool toPreview)
{
    // Prints the current list row's log through OGP040, either to the preview or to the printer.
    TfrmOGP040 printout;
    printout.Execute({listText(QStringLiteral("REPA_DATE")), listText(QStringLiteral("FACI_CODE")),
                      listText(QStringLiteral("REPA_NUM"))},
                     toPreview, this);
}

#include "moc_OGI040.cpp"
