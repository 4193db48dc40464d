/*
 * Enters and deletes material movement documents (receipts, issues and corrections) on top of
 * JournalScreen. The page's date, warehouse and kind bind the parameters of kLines. A save builds
 * a materials::MovementDraft from the page and the lines and passes it to writeMovement; a delete
 * passes the document key to removeMovement. Lines are added one at a time through the line panel
 * (a LineEditor), or in bulk from the chooser (a PickList) of materials already moved in the
 * warehouse. Before the base save runs, glSave checks the page fields, commits the grid's open
 * cell and refuses or confirms zero quantities.
 */
#include "modules/materials/OPI040.h"

#include "db/Decimal.h"
#include "framework/ClassCombos.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PickList.h"
#include "framework/SharedSql.h"
#include "modules/materials/MaterialWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kit;

namespace {

// Every line of the date, warehouse and kind, whatever its document.
const QString kLines = QStringLiteral(
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, A.PUT_QTY, A.COST_AMT, A.BIGO1, "
    "       '1' CHK, A.INSP_NUM, A.GUBUN, A.INSP_DATE "
    "  FROM OP040MS A JOIN OP020MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.INSP_DATE = :SILS_DATE AND A.STRG_CODE = :STRG_CODE AND A.GUBUN = :GUBUN "
    " ORDER BY B.ITEM_NAME, A.INSP_NUM, A.INSP_SEQ").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// The materials that have moved in the warehouse, by the chooser's conditions.
const QString kMovedMaterials = QStringLiteral(
    "SELECT '0' SEL, A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM "
    "  FROM OP020MS A "
    " WHERE EXISTS (SELECT 1 FROM OP040MS M WHERE M.STRG_CODE = :STRG_CODE AND M.ITEM_CODE = A.ITEM_CODE) "
    "   AND A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    "   AND COALESCE(A.ITEM_NAME,'') LIKE COALESCE(:ITEM_NAME,'') || '%' "
    "   AND (COALESCE(:ITEM_INDEX,'') = '' OR A.ITEM_INDEX LIKE COALESCE(:ITEM_INDEX,'') || '%') "
    "   AND COALESCE(A.DIVIDE_CODE,'') LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
    " ORDER BY A.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

// The warehouses that keep materials: the business kinds marked for them,
// the maintenance warehouses (3..) and the course maintenance (42.).
const char *const kWarehouses =
    "SELECT STRG_CODE, STRG_NAME FROM OX060MS "
    " WHERE BUSI_GUBUN IN (SELECT Z.DETAIL FROM ZX010MS Z WHERE Z.HEAD = 'O0002' AND Z.ITEM2 = 'Y' "
    "                        AND COALESCE(TRIM(Z.DETAIL),'') <> '') "
    "   AND (STRG_CODE LIKE '3%' OR STRG_CODE LIKE '42%') "
    " ORDER BY STRG_CODE";

// Feeds the material lookup of the line panel. It lists only materials in use, and typed text is
// matched against ITEM_NAME.
const QString kMaterials = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM FROM OP020MS A "
    " WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

// Shown whenever the warehouse code is not three characters long, both before a chooser query and
// before a save.
const QString kChooseWarehouse = QStringLiteral("창고를 선택하고 조회하세요.");

// The page parameters SILS_DATE, STRG_CODE and GUBUN feed kLines. Columns of width 0 are carried
// in the line records but not shown. The "정 정" start button opens a new document with the kind
// combo set to kCorrection. The spec also lists the date, warehouse and document number
// (entryFields); MovementKeyOf reads this key by position.
JournalScreenSpec Spec()
{
    using namespace widgets;
    using Field = ListSearchField;
    return {
        .caption = QStringLiteral("입출고관리"),
        .page = {
            // label        object name            parameter    kind          max  width  read-only
            {"입력일자",    "medSILS_DATE_S",      "SILS_DATE",  Field::Date},
            {"창고코드",    "edtSTRG_CODE_S",      "STRG_CODE",  Field::Code,   3,   40},
            {"",            "edtSTRG_CODE_NM_S",   "",           Field::Text,   0,  130,   true},
            {"작업구분",    "cbTAX_GUBUN",         "GUBUN",      Field::Choice, 0,   90,   false,
             {{"I: 입 고", "I"}, {"O: 출 고", "O"}, {"M: 정 정", "M"}}},
        },
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOC010DT"), {
            // field            title          width  format         options
            {"STRG_CODE",      "창고코드",       0},
            {"STRG_CODE_NM",   "창 고 명",       0},
            {"ITEM_CODE",      "품목코드",       0},
            {"ITEM_NAME",      "품 목 명",     170},
            {"ITEM_STANDARD1", "규   격",      110},
            {"SOOBUL_UNIT_NM", "단   위",       50,  {},            col::Center},
            {"PUT_QTY",        "수   량",       80,  "#,##0.0",     col::Editable, {}, ColumnRule("OP040MS", "PUT_QTY", Positive)},
            {"COST_AMT",       "단   가",       90,  "#,##0.0000",  col::Editable, {}, ColumnRule("OP040MS", "COST_AMT", Positive)},
            {"BIGO1",          "비   고",      150,  {},            col::Editable},
            {"CHK",            "확인",           0},
            {"INSP_NUM",       "작업번호",       0},
            {"GUBUN",          "작업구분",       0},
            {"INSP_DATE",      "",               0},
        }, {}, 0, {{QStringLiteral("갯수")}}},
        .entryFields = {QStringLiteral("INSP_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("INSP_NUM")},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        // A correction is a new document of its own kind.
        .starts = {{QStringLiteral("bbtPrint_All"), QStringLiteral("정 정"), QStringLiteral("cbTAX_GUBUN"), materials::kCorrection}},
        .history = &materials::MovementHistory(),
    };
}

materials::MovementKey MovementKeyOf(const Params &key)
{
    // The key is read by position in entryFields order: 0 is the date, 1 the warehouse and 2 the
    // document number. QList::value yields an empty pair for a missing position, so a shorter key
    // gives empty strings.
    return {key.value(0).second, key.value(1).second, key.value(2).second};
}

} // namespace

TfrmOPI040::TfrmOPI040(QWidget *parent) : JournalScreen(QStringLiteral("OPI040"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOPI040"));
    // The warehouse edits are created from the spec's page, so they are found by object name
    // rather than built here.
    edtSTRG_CODE_S = findChild<QLineEdit *>(QStringLiteral("edtSTRG_CODE_S"));
    edtSTRG_CODE_NM_S = findChild<QLineEdit *>(QStringLiteral("edtSTRG_CODE_NM_S"));
    // The filters, the chooser and the line panel must exist before the lookups and the focus plan
    // below, which refer to their edits. The material lookup fills code, name, standard and unit
    // in ReturnValue order; clearing it also empties the quantity and price.
    buildFilters();
    buildChooser();
    buildLinePanel();
    InstallLookups({
        // button              filled from ReturnValue[0], [1], …                                          full list    typed prefix of
        {"pbtnSTRG_CODE_S",   {"edtSTRG_CODE_S", "edtSTRG_CODE_NM_S"},                                     kWarehouses, "STRG_CODE",
         TypedIn::Code, {QStringLiteral("창고코드"), QStringLiteral("창 고 명")}},
        {"pbtnITEM_CODE",     {"edtITEM_CODE", "edtITEM_NAME", "edtITEM_STANDARD1", "edtSOOBUL_UNIT_NM"},  kMaterials,  "ITEM_NAME",
         TypedIn::Name, {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("발주단위")},
         {}, {.afterClear = [this] { ClearFields({edtPUT_QTY, edtCOST_AMT}); }}},
    });
    setFocusPlan({.insert = edtITEM_NAME, .lastLineField = edtBIGO1, .noLines = edtITEM_NAME,
                  .browse = findChild<QWidget *>(QStringLiteral("medSILS_DATE_S"))});
    completeForm();
    // The type combos are filled only after completeForm has finished the form.
    types->reload();
}

void TfrmOPI040::buildFilters()
{
    QHBoxLayout *row = addSearchRow();
    types = new ClassCombos(ScreenConnection(), QStringLiteral("OP030MS"), panSearch);
    // The type combos go first, and the code, name and index fields follow them at the position
    // placeIn returns. The stretch keeps all of them to the left.
    const int at = types->placeIn(row, 0);
    edtItem_code_s = CodeBox(panSearch, "edtItem_code_s", 8, 70);
    edtItem_name_s = TextBox(panSearch, "edtItem_name_s", 40);
    edtItem_index = TextBox(panSearch, "edtItem_index", 20, Plain, 100);
    FieldRow(row, {Labelled(QStringLiteral("품목코드"), {edtItem_code_s}),
                   Labelled(QStringLiteral("품 목 명"), {edtItem_name_s}),
                   Labelled(QStringLiteral("품목색인"), {edtItem_index})}, at);
    row->addStretch(1);
}

void TfrmOPI040::buildChooser()
{
    using namespace widgets;
    // The chooser lists materials by name, with a hidden code column. Its query button runs
    // bbtItemSelectClick, and bbtMove copies its ticked rows into the lines.
    picks = new PickList({QStringLiteral("rgdItem"),
                          {
                              // field            title        width
                              {"ITEM_CODE",      "품목코드",      0},
                              {"ITEM_NAME",      "품 목 명",    150},
                              {"ITEM_STANDARD1", "규  격",       90},
                              {"SOOBUL_UNIT_NM", "단위",         40},
                          },
                          QStringLiteral("bbtItemSelect"), QStringLiteral("품목조회"), QStringLiteral("ITEM_NAME")},
                         panMain);
    picks->grid()->setObjectName(QStringLiteral("rgdItem"));
    sideColumn()->addWidget(picks, 1);
    OnUserAction(picks->bbtQuery, &QPushButton::clicked, this, [this] { bbtItemSelectClick(); });
}

void TfrmOPI040::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 품  목 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 40);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    // Quantity and price are entered as positive numbers with two decimals in the panel. The grid
    // shows them with one and four decimals.
    edtPUT_QTY = NumberBox(box, "edtPUT_QTY", 2, Positive);
    edtCOST_AMT = NumberBox(box, "edtCOST_AMT", 2, Positive);
    edtBIGO1 = TextBox(box, "edtBIGO1", 100);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}), Labelled(QStringLiteral("단    위"), {edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("수   량"), {edtPUT_QTY}), Labelled(QStringLiteral("단   가"), {edtCOST_AMT})},
        {Labelled(QStringLiteral("비   고"), {edtBIGO1}, 2)},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}), 2)},
    });
    bbtMove = makeButton(panInput, QStringLiteral("bbtMove"), QStringLiteral("품목조회 자료 가져오기"));
    lineColumn()->addWidget(bbtMove, 0, Qt::AlignLeft);

    // The LineEditor pairs each line field with its panel control. A line is accepted only with an
    // eight-character material code, which is five type characters plus three serial digits.
    setLines(new LineEditor(lineRecords(), linesGrid(),
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"PUT_QTY", edtPUT_QTY}, {"COST_AMT", edtCOST_AMT}, {"BIGO1", edtBIGO1}},
        {.qty = QStringLiteral("PUT_QTY"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME}},
         .entryFocus = edtITEM_NAME,
         // A material entered again takes its line's quantity, price and remark.
         .byItem = true},
        this));
    // The panel holds a line as its cells hold it: "추가" then writes back
    // what the user typed into the grid instead of the figures first shown.
    OnUserAction(linesGrid(), &widgets::GridBase::cellValueChanged, this,
                 [this](int col, int row) { showTypedCell(col, row); });
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        // Lines change only while a new document is being entered, since a saved document is not
        // edited.
        if (WorkMode != wmInsert)
            return;
        // The cell still being typed is committed before apply reads the line, or its last value
        // would be lost.
        linesGrid()->commitEditing();
        lines()->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        // Removes the current line, and only in insert mode.
        if (WorkMode == wmInsert)
            lines()->removeCurrent();
    });
    OnUserAction(bbtMove, &QPushButton::clicked, this, [this] { bbtMoveClick(); });
}

void TfrmOPI040::showTypedCell(int col, int row)
{
    // Only the current row is mirrored into the panel, because the panel shows only that row. Each
    // panel control linked to the changed column's field takes the record's value.
    if (row != lineRecords()->currentRow())
        return;
    const QString field = linesGrid()->column(col).field;
    for (const FieldLink &link : lines()->panel().links())
        if (link.field == field)
            SetControlValue(link.control, lineRecords()->value(row, field));
}

// ---------------------------------------------------------------- the page

QList<PanelCheck> TfrmOPI040::pageChecks() const
{
    QWidget *date = findChild<QWidget *>(QStringLiteral("medSILS_DATE_S"));
    // The warehouse check must stay first, since bbtItemSelectClick runs pageChecks().first()
    // alone. The date is checked only on save.
    return {{[this] { return pageText(QStringLiteral("edtSTRG_CODE_S")).size() == 3; }, kChooseWarehouse, edtSTRG_CODE_S},
            {IsFilled(date), QStringLiteral("일자를 정확히 입력하여 주십시오."), date}};
}

void TfrmOPI040::bbtItemSelectClick()
{
    // The chooser needs only a warehouse; without one it shows kChooseWarehouse and queries
    // nothing.
    if (!AllHold({pageChecks().first()}))
        return;
    // Empty conditions match every material through COALESCE(...,'') || '%'. DIVIDE_CODE is the
    // deepest type chosen, used as a prefix.
    picks->load(ScreenConnection(), kMovedMaterials,
                {{QStringLiteral("STRG_CODE"), pageText(QStringLiteral("edtSTRG_CODE_S"))},
                 {QStringLiteral("ITEM_CODE"), edtItem_code_s->text().trimmed()},
                 {QStringLiteral("ITEM_NAME"), edtItem_name_s->text().trimmed()},
                 {QStringLiteral("ITEM_INDEX"), edtItem_index->text().trimmed()},
                 {QStringLiteral("DIVIDE_CODE"), types->deepestCode()}});
    picks->grid()->setFocus();
}

// Ticked materials not yet among the lines join them with nothing moved;
// the user types the quantities and prices into their cells.
void TfrmOPI040::bbtMoveClick()
{
    // Materials are taken over only while a new document is entered.
    if (WorkMode != wmInsert)
        return;
    for (int row : picks->tickedRows()) {
        const QString code = picks->text(row, QStringLiteral("ITEM_CODE"));
        // A material already among the lines is skipped, so taking the same ticked rows over twice
        // adds nothing.
        if (lineRecords()->find(QStringLiteral("ITEM_CODE"), code) >= 0)
            continue;
        // Each new line takes the page's warehouse and the panel's current remark. Its quantity
        // and price start at 0.0, which zeroLinesAccepted later catches.
        lines()->appendLine({{QStringLiteral("STRG_CODE"), pageText(QStringLiteral("edtSTRG_CODE_S"))},
                             {QStringLiteral("STRG_CODE_NM"), edtSTRG_CODE_NM_S->text()},
                             {QStringLiteral("ITEM_CODE"), code},
                             {QStringLiteral("ITEM_NAME"), picks->text(row, QStringLiteral("ITEM_NAME"))},
                             {QStringLiteral("ITEM_STANDARD1"), picks->text(row, QStringLiteral("ITEM_STANDARD1"))},
                             {QStringLiteral("SOOBUL_UNIT_NM"), picks->text(row, QStringLiteral("SOOBUL_UNIT_NM"))},
                             {QStringLiteral("PUT_QTY"), 0.0},
                             {QStringLiteral("COST_AMT"), 0.0},
                             {QStringLiteral("BIGO1"), edtBIGO1->text()}});
    }
}

// ---------------------------------------------------------------- the store

void TfrmOPI040::glSave()
{
    // SaveOK is cleared first, so each early return below reads as a save that did not happen.
    SaveOK = false;
    if (!AllHold(pageChecks()))
        return;
    // The open cell is committed before the zero check, so a quantity still being typed is
    // counted.
    linesGrid()->commitEditing();
    if (!zeroLinesAccepted())
        return;
    JournalScreen::glSave();
}

// A line taken over from the chooser starts at 0 and may be forgotten. In a
// receipt or an issue it would move nothing; in a correction it states that
// nothing is left, which sets the stock to 0: that is done only when the
// user says so.
bool TfrmOPI040::zeroLinesAccepted()
{
    // A quantity that compares equal to 0 at db::kQtyScale counts as zero, the same scale at which
    // it would be stored.
    QList<int> zero;
    for (int row : lines()->lineRows())
        if (db::compareAt(lines()->number(row, QStringLiteral("PUT_QTY")), 0, db::kQtyScale) == 0)
            zero << row;
    if (zero.isEmpty())
        return true;
    const auto name = [this](int row) { return lines()->text(row, QStringLiteral("ITEM_NAME")); };
    // Receipts and issues are refused at the first zero line, which is named and focused; the
    // other zero lines are not listed.
    if (pageText(QStringLiteral("cbTAX_GUBUN")) != materials::kCorrection) {
        ShowInfo(materials::kMsgNoQuantity.arg(name(zero.first())));
        focusQuantity(zero.first());
        return false;
    }
    // A correction names every zero line in one question. Declining focuses the first of them and
    // stops the save.
    QStringList names;
    for (int row : std::as_const(zero))
        names << name(row);
    if (AskYesNo(QStringLiteral("[%1] 정정 수량이 0 입니다.\n재고를 0 으로 정정하시겠습니까?").arg(names.join(QStringLiteral(", ")))))
        return true;
    focusQuantity(zero.first());
    return false;
}

void TfrmOPI040::focusQuantity(int row)
{
    // The record moves to the row before the grid cell is set, so the panel and the grid show the
    // same line.
    lineRecords()->moveTo(row);
    linesGrid()->setCurrentCell(linesGrid()->columnIndex(QStringLiteral("PUT_QTY")), row);
    linesGrid()->setFocus();
}

bool TfrmOPI040::refuseDelete(const Params &key)
{
    // This check runs before the delete is confirmed. If a later document of the warehouse exists,
    // kMsgLaterDocuments is shown and the delete is refused.
    if (!materials::hasLaterMovements(ScreenConnection(), MovementKeyOf(key)))
        return false;
    ShowInfo(materials::kMsgLaterDocuments);
    return true;
}

void TfrmOPI040::writeEntry(db::Connection &conn)
{
    // The kind comes from the combo's value (I, O or M). Every line row goes into the draft in its
    // current order. The key that writeMovement returns is not used here.
    materials::MovementDraft draft{pageText(QStringLiteral("medSILS_DATE_S")), pageText(QStringLiteral("edtSTRG_CODE_S")),
                                   pageText(QStringLiteral("cbTAX_GUBUN")), {}};
    for (int row : lines()->lineRows())
        draft.lines << materials::MovementLine{lines()->text(row, QStringLiteral("ITEM_CODE")),
                                               lines()->number(row, QStringLiteral("PUT_QTY")),
                                               lines()->number(row, QStringLiteral("COST_AMT")),
                                               lines()->text(row, QStringLiteral("BIGO1"))};
    materials::writeMovement(conn, draft);
}

void TfrmOPI040::removeEntry(db::Connection &conn, const Params &key)
{
    // The page key becomes a MovementKey by position and is passed to removeMovement, which
    // reverses the document's posting and deletes it.
    materials::removeMovement(conn, MovementKeyOf(key));
}

#include "moc_OPI040.cpp"
