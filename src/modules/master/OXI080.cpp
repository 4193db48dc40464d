/*
 * Enters opening stock: for one date and one warehouse, a list of items with quantity, unit cost
 * and amount, kept in OZ020MS. The generic document screen finds the list by date and warehouse,
 * loads its lines with kList and edits them through a LineEditor. It saves them through
 * master::writeOpening after refuseSave has turned away a closed day. Items come from the line
 * panel's lookup or in bulk from the ItemPicker. The amount is worked out from quantity and cost
 * as they are typed. Button1 posts every opening list of the search date in one transaction, also
 * refused on a closed day.
 */
#include "modules/master/OXI080.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ItemPicker.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/master/OpeningWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kit;

namespace {

// One filter shared by the list query, the gate's select and the gate's update, so all three
// address the same rows: the date, the warehouse and SILS_GUBUN '1'.
const QString kListOf = QStringLiteral(
    " WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '1'");

// Loads the lines of one date and warehouse, sorted by item name, with the unit name from
// sql::UnitName.
const QString kList = QStringLiteral(
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.SILS_QTY, %1 SOOBUL_UNIT_NM, A.SILS_COST, A.SILS_AMT "
    "  FROM OZ020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.SILS_DATE = :SILS_DATE AND A.SILS_GUBUN = '1' AND A.STRG_CODE = :STRG_CODE "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// Date and warehouse name the document together, in that order. refuseDelete relies on that when
// it takes the date from key.at(0).
DocumentScreenSpec Spec()
{
    return {
        .caption = QStringLiteral("기초재고 등록"),
        .search = {
            {QStringLiteral("창고코드"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), ListSearchField::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), ListSearchField::Text, 0, 120, true},
            {QStringLiteral("기초일자"), QStringLiteral("medSILS_DATE_S"), QStringLiteral("SILS_DATE"), ListSearchField::Date},
        },
        .listSql = QStringLiteral("SELECT DISTINCT SILS_DATE, STRG_CODE FROM OZ020MS") + kListOf,
        .list = {QStringLiteral("rgdOZ020MS"), {{"SILS_DATE", "기초일자", 0}, {"STRG_CODE", "창고코드", 0}}},
        .keyFields = {QStringLiteral("SILS_DATE"), QStringLiteral("STRG_CODE")},
        .linesSql = kList,
        .lines = {QStringLiteral("rgdOX050MS"),
                  {
                      // field            title        width  format
                      {"STRG_CODE",      "창고코드",      0},
                      {"STRG_CODE_NM",   "창 고 명",      0},
                      {"ITEM_CODE",      "품목코드",      0},
                      {"ITEM_NAME",      "품 목 명",    160},
                      {"ITEM_STANDARD1", "규    격",    100},
                      {"SILS_QTY",       "수량",          70,  "#,##0.0"},
                      {"SOOBUL_UNIT_NM", "단위",          40},
                      {"SILS_COST",      "단  가",        90,  "#,##0.0000"},
                      {"SILS_AMT",       "금  액",        90,  "#,##0"},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = {QStringLiteral("SELECT ITEM_CODE FROM OZ020MS") + kListOf,
                 {QStringLiteral("UPDATE OZ020MS SET SILS_QTY = SILS_QTY") + kListOf},
                 {},
                 kMsgDeletedMeanwhile},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .linePanelPlace = DocumentScreenSpec::LinePanel::AboveLines,
        .namedBySearch = true,
        .history = &master::OpeningHistory(),
    };
}

} // namespace

// The lines grid and records come from the base screen before the panels are built, because
// buildLinePanel hands them to the LineEditor.
TfrmOXI080::TfrmOXI080(QWidget *parent) : DocumentScreen(QStringLiteral("OXI080"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOXI080"));
    rgdOX050MS = linesGrid();
    cdsOX050MS = lineRecords();
    buildSearch();
    buildPicking();
    buildLinePanel();

    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")},
                          false),
        lookup::StockItem(QStringLiteral("pbtnITEM_CODE"),
                          {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                           QStringLiteral("edtSOOBUL_UNIT_NM")}),
    });
    // The warehouse and the date name the list: an edit may not move it elsewhere.
    setHeader({}, {edtSTRG_CODE_S, medSILS_DATE_S, PopupBtn(QStringLiteral("pbtnSTRG_CODE_S"))});
    // Entry starts in the item name. edtSils_Cost is the last field of a line.
    setFocusPlan({.insert = edtITEM_NAME, .edit = edtITEM_NAME, .lastLineField = edtSils_Cost, .noLines = edtITEM_NAME,
                  .linesAfterPanel = true});
    completeForm();
    // The picker starts on the first seven characters of the system date. Unlike OXI050, the dash
    // is kept.
    picker->start(GetSystemDate().left(7));
}

void TfrmOXI080::buildSearch()
{
    edtSTRG_CODE_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_S")));
    edtSTRG_CODE_NM_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_NM_S")));
    medSILS_DATE_S = static_cast<widgets::MaskEdit *>(searchPanel().field(QStringLiteral("medSILS_DATE_S")));
    // The batch posts the lists of the date: Tab reaches it right after the date.
    Button1 = makeButton(panSearch, QStringLiteral("Button1"), QStringLiteral("기초재고등록자료 배치작업"));
    // Inserted right after the date box in the search layout, so the tab order reaches it there.
    FieldRow(m_searchLayout, {Bare(Button1)}, m_searchLayout->indexOf(medSILS_DATE_S) + 1);
    OnUserAction(Button1, &QPushButton::clicked, this, [this] {
        if (usable(Button1, this))
            Button1Click();
    });
}

void TfrmOXI080::buildPicking()
{
    picker = new ItemPicker(ScreenConnection(), false, panMain);
    picker->pgcPick->setTabVisible(1, false);   // opening stock is not taken from a month's stock
    sideColumn()->insertWidget(0, picker, 1);
    // It takes the ticks over into the list being entered: it stands with the
    // line panel, and Tab reaches it right after the chooser's grid.
    bbtMove = makeButton(panInput, QStringLiteral("bbtMove"), QStringLiteral("품목조회 자료 가져오기"));
    lineColumn()->addWidget(bbtMove, 0, Qt::AlignLeft);
    OnUserAction(picker->bbtItemSelect, &QPushButton::clicked, this, [this] {
        // Items are queried for the opening date's month, not the current one: dashes removed,
        // first six characters kept. With no date typed, the text is empty.
        picker->queryItems(edtSTRG_CODE_S->text().trimmed(), QString(openingDate()).remove(u'-').left(6));
    });
    OnUserAction(bbtMove, &QPushButton::clicked, this, [this] { bbtMoveClick(); });
}

void TfrmOXI080::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 기초재고 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtSils_Qty = NumberBox(box, "edtSils_Qty", 1, Positive);
    edtSils_Cost = NumberBox(box, "edtSils_Cost", 4, Positive);
    // The amount has no decimals and is read-only. It is only ever set by the handler below.
    edtSils_Amt = NumberBox(box, "edtSils_Amt", 0, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}), Labelled(QStringLiteral("단    위"), {edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("기초수량"), {edtSils_Qty}), Labelled(QStringLiteral("재고단가"), {edtSils_Cost})},
        {Labelled(QStringLiteral("재고금액"), {edtSils_Amt}), Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // Quantity times price gives the amount, and SILS_AMT is summed. With byItem, the panel works
    // on the chosen item's own line whichever grid line is selected. A line needs an 8-character
    // item code.
    setLines(new LineEditor(cdsOX050MS, rgdOX050MS,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"SILS_QTY", edtSils_Qty}, {"SILS_COST", edtSils_Cost},
         {"SILS_AMT", edtSils_Amt}},
        {.qty = QStringLiteral("SILS_QTY"), .price = QStringLiteral("SILS_COST"), .amount = QStringLiteral("SILS_AMT"),
         .countColumn = QStringLiteral("ITEM_NAME"), .sums = {QStringLiteral("SILS_AMT")},
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME}},
         // One line per item: the item's line takes the panel, whichever line is selected.
         .entryFocus = edtITEM_NAME, .byItem = true},
        this));
    // The amount follows what is typed, so Enter in the price takes the line as shown.
    for (widgets::NumEdit *figure : {edtSils_Qty, edtSils_Cost})
        connect(figure, &widgets::NumEdit::valueChanged, this, [this] {
            // The amount is rounded to db::kValueScale. For example, 2.5 at a cost of 1000.1234
            // gives 2500.3085 before rounding.
            edtSils_Amt->setValue(db::roundTo(edtSils_Qty->value() * edtSils_Cost->value(), db::kValueScale));
        });
    setLineButtons(btnLineAppend, btnLineDelete);
}

// The date as the date box gives it, in the same dashed form the picker query strips.
QString TfrmOXI080::openingDate() const { return medSILS_DATE_S->dateText(); }

PanelCheck TfrmOXI080::dated() const
{
    // The one check shared by the list and the batch: a date must be entered.
    return {IsFilled(medSILS_DATE_S), QStringLiteral("기초일자는 반드시 입력하세요"), medSILS_DATE_S};
}

QList<PanelCheck> TfrmOXI080::listNamed() const
{
    // The warehouse needs a full 3-character code and the date must be present, both before a
    // search and as header checks.
    return {{[this] { return edtSTRG_CODE_S->text().trimmed().size() == 3; }, QStringLiteral("창고를 선택하고 조회하세요."),
             edtSTRG_CODE_S},
            dated()};
}

// Returns true when the day is closed and moves focus to the date box. RefuseClosedDay returning
// false means the day is open and focus stays where it was.
bool TfrmOXI080::dayClosed(const QString &date)
{
    if (!RefuseClosedDay(date, ScreenConnection()))
        return false;
    medSILS_DATE_S->setFocus();
    return true;
}

void TfrmOXI080::bbtMoveClick()
{
    // In browse mode no list is open, so the ticks are ignored.
    if (WorkMode == wmBrowse)
        return;
    for (const PickedItem &item : picker->ticked()) {
        // Items already in the lines are skipped, including repeats among the ticks themselves.
        if (cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item.code) >= 0)
            continue;
        // A new line starts with quantity and cost at 0, so its amount is 0 until both are typed.
        lines()->appendLine({{QStringLiteral("ITEM_CODE"), item.code}, {QStringLiteral("ITEM_NAME"), item.name},
                             {QStringLiteral("ITEM_STANDARD1"), item.standard},
                             {QStringLiteral("SOOBUL_UNIT_NM"), item.unitName}, {QStringLiteral("SILS_QTY"), 0.0},
                             {QStringLiteral("SILS_COST"), 0.0}});
    }
}

// ---------------------------------------------------------------- the list

void TfrmOXI080::glSelect()
{
    // Refuses the search unless the warehouse and date checks all hold.
    if (AllHold(listNamed()))
        DocumentScreen::glSelect();
}

QList<PanelCheck> TfrmOXI080::headerChecks() const { return listNamed(); }

// A save is refused when the opening date's day is closed.
bool TfrmOXI080::refuseSave() { return dayClosed(openingDate()); }

void TfrmOXI080::writeDocument(db::Connection &conn, bool inserting)
{
    // A new list takes its key from the current row of the list records, an existing one from
    // editKey. Either way the date comes first and the warehouse second.
    const Params key = inserting ? documentKey(listRecords()->currentRow()) : editKey();
    // The second member is true when an existing list is being rewritten.
    master::OpeningDraft draft{{key.at(0).second, key.at(1).second}, !inserting, {}};
    const LineEditor *entered = lines();
    // Every line passes its item, quantity, cost and amount, with the amount as already rounded in
    // the panel.
    for (int row : entered->lineRows())
        draft.lines << master::OpeningLine{entered->text(row, QStringLiteral("ITEM_CODE")),
                                           entered->number(row, QStringLiteral("SILS_QTY")),
                                           entered->number(row, QStringLiteral("SILS_COST")),
                                           entered->number(row, QStringLiteral("SILS_AMT"))};
    master::writeOpening(conn, draft);
}

// The date is the first key field, so a list of a closed day cannot be deleted.
bool TfrmOXI080::refuseDelete(const Params &key) { return dayClosed(key.at(0).second); }

void TfrmOXI080::removeDocument(db::Connection &conn, const Params &key)
{
    // Passes the date and the warehouse, in key order.
    master::removeOpening(conn, {key.at(0).second, key.at(1).second});
}

// Posts every opening list of the date; a closed day takes no opening stock.
void TfrmOXI080::Button1Click()
{
    // Needs only the date. The warehouse in the search panel plays no part, because the batch
    // covers every warehouse's list of that date.
    if (!AllHold({dated()}) || dayClosed(openingDate()))
        return;
    // The success message shows only when the transaction committed. Failures are reported by
    // RunInTransaction under FailureForm::Reporting.
    const bool committed =
        RunInTransaction(FailureForm::Reporting, [&] { master::postOpeningBatch(ScreenConnection(), openingDate()); });
    if (committed)
        ShowInfo(QStringLiteral("처리가 완료 되었습니다."));
}

#include "moc_OXI080.cpp"
