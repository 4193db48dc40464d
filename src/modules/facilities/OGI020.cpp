/*
 * Edits the inspection sheets of a facility part, table OG020MS, each with its items in OG020DT,
 * on a document screen. Spec lists the sheets of the part chosen in the search and reads a sheet's
 * items in SUBJ_SEQ order. The constructor builds the header and item panels and hands the item
 * lines to a LineEditor. On save, writeDocument gathers the header and lines into an
 * InspectionSheet for writeInspectionSheet, then stores a new sheet's number in the list row.
 * removeDocument passes the part and number to deleteInspectionSheet.
 */
#include "modules/facilities/OGI020.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/InspectionSheetWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace facilities;
using namespace kit;

namespace {

// The list query has no case for an empty part: a part must be chosen, which glSelect checks
// before searching. The part code and sheet number columns have width 0 and form the key with
// keyFields.
DocumentScreenSpec Spec()
{
    using Field = ListSearchField;
    return {
        .caption = QStringLiteral("점검사항설정"),
        .search = {{QStringLiteral("시설파트"), QStringLiteral("cboFACI_PART_S"), QStringLiteral("FACI_PART"), Field::Choice,
                    0, 200, false, PartChoices(false)}},
        .listSql = QStringLiteral("SELECT A.FACI_PART, %1 FACI_PART_NM, A.INSP_SEQ, A.INSP_NAME, A.FACI_JUGI, A.MAKE_SUBJ "
                                  "  FROM OG020MS A WHERE A.FACI_PART = :FACI_PART ORDER BY A.INSP_SEQ")
                       .arg(PartName(QStringLiteral("A.FACI_PART"))),
        .list = {QStringLiteral("rgdOG020MS"),
                 {
                     {"FACI_PART_NM", "시설파트",       90},
                     {"FACI_PART",    "시설파트코드",    0},
                     {"INSP_SEQ",     "점검사항번호",    0},
                     {"INSP_NAME",    "점 검 명",      300},
                     {"FACI_JUGI",    "점검주기",       70, {}, widgets::col::Center},
                     {"MAKE_SUBJ",    "특기사항",      300},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("FACI_PART"), QStringLiteral("INSP_SEQ")},
        // Read back in the order they were entered.
        .linesSql = QStringLiteral("SELECT FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, ITEM_CHK, ITEM_NM1, ITEM_NM2, ITEM_NM3 "
                                   "  FROM OG020DT WHERE FACI_PART = :FACI_PART AND INSP_SEQ = :INSP_SEQ ORDER BY SUBJ_SEQ"),
        .lines = {QStringLiteral("rgdOG020DT"),
                  {
                      {"SUBJ_SEQ",  "순번",        0},
                      {"SUBJ_NAME", "점검항목",  260},
                      {"ITEM_CHK",  "체크항목",   90},
                      {"ITEM_NM1",  "입력항목1",  90},
                      {"ITEM_NM2",  "입력항목2",  90},
                      {"ITEM_NM3",  "누적항목",   90},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = SheetGate(),
        .noLinesMessage = QStringLiteral("점검항목을 입력하세요"),
        .history = &facilities::SheetHistory(),
    };
}

} // namespace

TfrmOGI020::TfrmOGI020(QWidget *parent) : DocumentScreen(QStringLiteral("OGI020"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGI020"));
    panMaster->hide();
    // The grids and record sets are taken before buildLinePanel runs, since its LineEditor is
    // given cdsOG020DT and rgdOG020DT.
    cboFACI_PART_S = static_cast<QComboBox *>(searchPanel().field(QStringLiteral("cboFACI_PART_S")));
    rgdOG020MS = listGrid();
    cdsOG020MS = listRecords();
    rgdOG020DT = linesGrid();
    cdsOG020DT = lineRecords();
    buildHeader();
    buildLinePanel();
    // The three header controls are bound to the list fields of the same names.
    setHeader({{"INSP_NAME", edtINSP_NAME}, {"FACI_JUGI", cboFACI_JUGI}, {"MAKE_SUBJ", memMAKE_SUBJ}}, {});
    // The sheet name takes focus both in a new sheet and in an edit.
    setFocusPlan({.insert = edtINSP_NAME, .edit = edtINSP_NAME, .lastLineField = edtITEM_NM3,
                  .enterAppliesInEdit = false, .noLines = edtSUBJ_NAME});
    completeForm();
}

void TfrmOGI020::buildHeader()
{
    QGroupBox *header = headerPanel();
    edtINSP_NAME = TextBox(header, "edtINSP_NAME", 200);
    cboFACI_JUGI = new QComboBox(header);
    cboFACI_JUGI->setObjectName(QStringLiteral("cboFACI_JUGI"));
    // The cycle offers only the values of Cycles(); startDocument and documentShown fall back to
    // the first of them.
    cboFACI_JUGI->addItems(Cycles());
    memMAKE_SUBJ = MemoBox(header, "memMAKE_SUBJ", NewLines, 2000);
    memMAKE_SUBJ->setFixedHeight(60);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("점 검 명"), {edtINSP_NAME}), Labelled(QStringLiteral("점검주기"), {cboFACI_JUGI})},
        {Labelled(QStringLiteral("특기사항"), {memMAKE_SUBJ}, 2)},
    });
}

void TfrmOGI020::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 점검항목 ]"));
    edtSUBJ_NAME = TextBox(box, "edtSUBJ_NAME", 500);
    edtITEM_CHK = TextBox(box, "edtITEM_CHK", 40);
    edtITEM_NM1 = TextBox(box, "edtITEM_NM1", 40);
    edtITEM_NM2 = TextBox(box, "edtITEM_NM2", 40);
    edtITEM_NM3 = TextBox(box, "edtITEM_NM3", 40);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("점검항목"), {edtSUBJ_NAME})},
        {Labelled(QStringLiteral("체크항목"), {edtITEM_CHK})},
        {Labelled(QStringLiteral("입력항목1"), {edtITEM_NM1})},
        {Labelled(QStringLiteral("입력항목2"), {edtITEM_NM2})},
        {Labelled(QStringLiteral("누적항목"), {edtITEM_NM3})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });
    // The five text boxes map one to one onto the item fields. The count is taken on the item
    // name, and a line is accepted only when that name is not blank.
    auto *editor = new LineEditor(cdsOG020DT, rgdOG020DT,
        {{"SUBJ_NAME", edtSUBJ_NAME}, {"ITEM_CHK", edtITEM_CHK}, {"ITEM_NM1", edtITEM_NM1}, {"ITEM_NM2", edtITEM_NM2},
         {"ITEM_NM3", edtITEM_NM3}},
        {.key = QStringLiteral("SUBJ_NAME"), .seq = QStringLiteral("SUBJ_SEQ"), .countColumn = QStringLiteral("SUBJ_NAME"),
         .checks = {{[this] { return !edtSUBJ_NAME->text().trimmed().isEmpty(); },
                     QStringLiteral("점검항목은 반드시 입력하세요"), edtSUBJ_NAME}},
         .entryFocus = edtSUBJ_NAME,
         // An item named twice is checked twice: each is a line of its own.
         .repeat = LineRules::Repeat::NewLine},
        this);
    setLines(editor);
    // Append and delete act only outside browse mode, so a sheet that is merely shown keeps its
    // items.
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            lines()->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            lines()->removeCurrent();
    });
}

void TfrmOGI020::glSelect()
{
    // An index below 0 means no part is chosen: the search does not run and focus returns to the
    // choice.
    if (cboFACI_PART_S->currentIndex() < 0) {
        ShowInfo(QStringLiteral("시설파트는 반드시 선택하세요"));
        cboFACI_PART_S->setFocus();
        return;
    }
    DocumentScreen::glSelect();
}

// A new inspection belongs to the part chosen for the search.
void TfrmOGI020::startDocument()
{
    setListValue(QStringLiteral("FACI_PART"), cboFACI_PART_S->currentData().toString());
    // The name is the choice's text from its sixth character on, so "01 : 전기" gives "전기".
    setListValue(QStringLiteral("FACI_PART_NM"), cboFACI_PART_S->currentText().mid(5));
    cboFACI_JUGI->setCurrentIndex(0);
}

// A cycle that is none of the list's shows as the first.
void TfrmOGI020::documentShown(int)
{
    if (cboFACI_JUGI->currentIndex() < 0)
        cboFACI_JUGI->setCurrentIndex(0);
}

QList<PanelCheck> TfrmOGI020::headerChecks() const
{
    // A name of spaces only counts as empty.
    return {{[this] { return !edtINSP_NAME->text().trimmed().isEmpty(); }, QStringLiteral("점검명은 반드시 입력하세요"),
             edtINSP_NAME}};
}

void TfrmOGI020::writeDocument(db::Connection &conn, bool inserting)
{
    // A new sheet takes its part from the list row just started, and its number is left empty. An
    // edit keeps the key it was opened with. In both cases key.at(0) is FACI_PART and key.at(1)
    // INSP_SEQ, in keyFields order.
    const Params key = inserting ? documentKey(cdsOG020MS->currentRow()) : editKey();
    InspectionSheet sheet{{key.at(0).second, inserting ? QString() : key.at(1).second},
                          listText(QStringLiteral("INSP_NAME")), listText(QStringLiteral("FACI_JUGI")),
                          listText(QStringLiteral("MAKE_SUBJ")), {}};
    // Only the five texts of each line are passed; the grid's SUBJ_SEQ is not part of an item.
    for (int row : lines()->lineRows()) {
        const auto text = [&](const char *field) { return lines()->text(row, QLatin1String(field)); };
        sheet.items.append({text("SUBJ_NAME"), text("ITEM_CHK"), text("ITEM_NM1"), text("ITEM_NM2"), text("ITEM_NM3")});
    }
    writeInspectionSheet(conn, sheet);
    // The number writeInspectionSheet leaves in sheet.key is stored as a number, so "3" becomes 3
    // and the row carries the saved sheet's key.
    if (inserting)
        setListValue(QStringLiteral("INSP_SEQ"), sheet.key.inspSeq.toInt());
}

void TfrmOGI020::removeDocument(db::Connection &conn, const Params &key)
{
    // The key holds the part at 0 and the sheet number at 1, as keyFields orders them.
    deleteInspectionSheet(conn, {key.at(0).second, key.at(1).second});
}

#include "moc_OGI020.cpp"
