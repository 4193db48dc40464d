/*
 * Enters and shows a stock count for one count date and warehouse, chosen in the search panel.
 * Each line holds an item's counted quantity beside its book stock, day cost and monthly issues,
 * with the adjustment kept as counted minus book. Lines are typed in the line panel or carried
 * over from the items ticked in the ItemPicker. A saved count cannot be edited: the edit button is
 * hidden, so a count is changed by deleting it and counting again. Saving first passes refuseSave,
 * which confirms the date and refuses closed days, and then writeDocument builds a CountDraft for
 * writeCount. Deleting passes refuseDelete and then removeCount.
 */
#include "modules/closing/OEI010.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ItemPicker.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/closing/CountWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kit;

namespace {

// The filter that names one count. It is shared by the list query and both gate statements, and
// keeps only rows whose SILS_GUBUN is '2'.
const QString kCountOf = QStringLiteral(
    " WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '2'");

// Book stock and adjustment are read from SILS_AMT and SILS_COST under the aliases STOC_QTY and
// GG_QTY. Issues come from the count month's OZ010MS row and cost from the count day's OZ050MS
// row; each falls to 0 when no row exists, and MAX keeps each subquery to one value.
const QString kCount = QStringLiteral(
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, "
    "       COALESCE((SELECT MAX(Z.CURR_DELI_QTY) FROM OZ010MS Z WHERE Z.STOC_YYMM = TO_CHAR(A.SILS_DATE,'YYYYMM') "
    "                 AND Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE), 0) DELI_QTY, "
    "       A.SILS_QTY, A.SILS_AMT STOC_QTY, "
    "       COALESCE((SELECT MAX(C.STOCK_COST) FROM OZ050MS C WHERE C.STOCK_DATE = A.SILS_DATE "
    "                 AND C.ITEM_CODE = A.ITEM_CODE), 0) STOC_COST, "
    "       A.SILS_COST GG_QTY, %1 SOOBUL_UNIT_NM, '1' CHK "
    "  FROM OZ020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.SILS_DATE = :SILS_DATE AND A.SILS_GUBUN = '2' AND A.STRG_CODE = :STRG_CODE "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE")
    .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// COALESCE over MAX returns one row holding 0 when the day has no cost for the item.
const QString kDayCost = QStringLiteral(
    "SELECT COALESCE(MAX(STOCK_COST),0) FROM OZ050MS WHERE STOCK_DATE = :STOCK_DATE AND ITEM_CODE = :ITEM_CODE");

const QString kChooseWarehouse = QStringLiteral("창고를 선택하고 조회하세요.");

// The counted column has this light yellow background.
const QColor kCountedColour(255, 255, 128);
// Index of SILS_QTY in the line columns, counting from STRG_CODE as 0. It must move if the columns
// are reordered.
constexpr int kCountedColumn = 6;

DocumentScreenSpec Spec()
{
    using namespace widgets;
    // The gate pairs a select of the count's items with an update that sets SILS_QTY to itself, so
    // no value changes. kMsgDeletedMeanwhile is its message.
    return {
        .caption = QStringLiteral("재고 실사 조정"),
        .search = {
            {QStringLiteral("실사일자"), QStringLiteral("medSILS_DATE_S"), QStringLiteral("SILS_DATE"), ListSearchField::Date},
            {QStringLiteral("창고코드"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), ListSearchField::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), ListSearchField::Text, 0, 120, true},
        },
        .listSql = QStringLiteral("SELECT DISTINCT SILS_DATE, STRG_CODE FROM OZ020MS") + kCountOf,
        .list = {QStringLiteral("rgdOZ020MS"), {{"SILS_DATE", "실사일자", 0}, {"STRG_CODE", "창고코드", 0}}},
        .keyFields = {QStringLiteral("SILS_DATE"), QStringLiteral("STRG_CODE")},
        .linesSql = kCount,
        .lines = {QStringLiteral("rgdOX050MS"),
                  {
                      // field            title        width  format          options
                      {"STRG_CODE",      "창고코드",      0},
                      {"STRG_CODE_NM",   "창 고 명",      0},
                      {"ITEM_CODE",      "품목코드",      0},
                      {"ITEM_NAME",      "품 목 명",    150,  {},             col::Sortable},
                      {"ITEM_STANDARD1", "규    격",     90,  {},             col::Sortable},
                      {"DELI_QTY",       "출고",          70,  "#,##0.0",     col::Sortable},
                      {"SILS_QTY",       "실사수량",      70,  "#,##0.0",     col::Editable | col::Sortable, {},
                       ColumnRule("OZ020MS", "SILS_QTY", Positive)},
                      {"STOC_QTY",       "현재고",        70,  "#,##0.0",     col::Sortable},
                      {"STOC_COST",      "단  가",        80,  "#,##0.0000",  col::Sortable},
                      {"GG_QTY",         "조정수량",      70,  "#,##0.0",     col::Sortable},
                      {"SOOBUL_UNIT_NM", "단위",          40,  {},             col::Sortable},
                      {"CHK",            "확인",          0},
                  },
                  {},
                  3,
                  {{QStringLiteral("갯수")}}},
        .gate = {QStringLiteral("SELECT ITEM_CODE FROM OZ020MS") + kCountOf,
                 {QStringLiteral("UPDATE OZ020MS SET SILS_QTY = SILS_QTY") + kCountOf},
                 {},
                 kMsgDeletedMeanwhile},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .linePanelPlace = DocumentScreenSpec::LinePanel::AboveLines,
        .namedBySearch = true,
        .history = &closing::CountHistory(),
    };
}

} // namespace

TfrmOEI010::TfrmOEI010(QWidget *parent) : DocumentScreen(QStringLiteral("OEI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOEI010"));
    // A saved count is changed by deleting it and counting again.
    bbtEdit->hide();
    // The casts rely on each named search field being built with the type given in Spec().
    medSILS_DATE_S = static_cast<widgets::MaskEdit *>(searchPanel().field(QStringLiteral("medSILS_DATE_S")));
    edtSTRG_CODE_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_S")));
    edtSTRG_CODE_NM_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_NM_S")));
    rgdOX050MS = linesGrid();
    cdsOX050MS = lineRecords();
    // The grid and record set must be taken before buildLinePanel, which styles the grid and hands
    // both to the LineEditor. buildPicking runs first so bbtMove goes into the line column ahead
    // of the panel's widgets.
    buildPicking();
    buildLinePanel();

    // Clearing the item also clears its stock, cost and adjustment, so figures of the item chosen
    // before do not remain.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")},
                          false),
        lookup::StockItem(QStringLiteral("pbtnITEM_CODE"),
                          {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"),
                           QStringLiteral("edtITEM_STANDARD1"), QStringLiteral("edtSOOBUL_UNIT_NM")},
                          {.afterPick = [this](TPopupBtn &) { itemChosen(); },
                           .afterClear = [this] { ClearFields({edtStoc_Qty, edtStoc_Cost, edtGG_QTY}); }}),
    });
    setFocusPlan({.insert = edtITEM_NAME, .lastLineField = edtSils_Qty, .noLines = edtITEM_NAME, .linesAfterPanel = true});
    completeForm();
    // The picker starts on the first seven characters of the system date text.
    picker->start(GetSystemDate().left(7));
}

void TfrmOEI010::buildPicking()
{
    picker = new ItemPicker(ScreenConnection(), true, panMain);
    sideColumn()->insertWidget(0, picker, 1);
    // It takes the ticks over into the count being entered: it stands with the
    // line panel, and Tab reaches it right after the chooser's grid.
    bbtMove = makeButton(panInput, QStringLiteral("bbtMove"), QStringLiteral("품목조회 자료 가져오기"));
    lineColumn()->addWidget(bbtMove, 0, Qt::AlignLeft);
    OnUserAction(picker->bbtItemSelect, &QPushButton::clicked, this, [this] { bbtItemSelectClick(); });
    OnUserAction(picker->bbtStock, &QPushButton::clicked, this, [this] { bbtStockClick(); });
    OnUserAction(bbtMove, &QPushButton::clicked, this, [this] { bbtMoveClick(); });
}

void TfrmOEI010::buildLinePanel()
{
    // Every row's counted column is given the counted colour.
    rgdOX050MS->setCellStyler([](int col, int, widgets::CellStyle &style) {
        if (col == kCountedColumn)
            style.background = kCountedColour;
    });

    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 실사품목 ]"));
    // The hidden warehouse boxes exist so the LineEditor copies the count's warehouse into each
    // line; startDocument fills them from the search panel.
    edtSTRG_CODE = TextBox(box, "edtSTRG_CODE", 3, ReadOnly);
    edtSTRG_CODE_NM = TextBox(box, "edtSTRG_CODE_NM", 0, ReadOnly);
    edtSTRG_CODE->hide();
    edtSTRG_CODE_NM->hide();
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSils_Qty = NumberBox(box, "edtSils_Qty", 1, Positive);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtStoc_Qty = NumberBox(box, "edtStoc_Qty", 1, ReadOnly);
    edtStoc_Cost = NumberBox(box, "edtStoc_Cost", 4, ReadOnly);
    edtGG_QTY = NumberBox(box, "edtGG_QTY", 1, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}), Labelled(QStringLiteral("실사수량"), {edtSils_Qty, edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("현 재 고"), {edtStoc_Qty}), Labelled(QStringLiteral("단    가"), {edtStoc_Cost})},
        {Labelled(QStringLiteral("조정수량"), {edtGG_QTY}), Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // A line is refused unless the trimmed item code has exactly 8 characters, and focus then goes
    // to the item name.
    setLines(new LineEditor(cdsOX050MS, rgdOX050MS,
        {{"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM}, {"ITEM_CODE", edtITEM_CODE},
         {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1}, {"SILS_QTY", edtSils_Qty, 1.0},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"STOC_QTY", edtStoc_Qty}, {"STOC_COST", edtStoc_Cost},
         {"GG_QTY", edtGG_QTY}},
        {.qty = QStringLiteral("SILS_QTY"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME}},
         .entryFocus = edtITEM_NAME, .byItem = true},
        this));
    // The adjustment follows the counted quantity as it is typed, so Enter
    // there takes the line as shown.
    connect(edtSils_Qty, &widgets::NumEdit::valueChanged, this, [this] { showAdjustment(); });
    setLineButtons(btnLineAppend, btnLineDelete);
    connect(cdsOX050MS, &widgets::RecordSet::valueChanged, this, &TfrmOEI010::countedChanged);
}

// ---------------------------------------------------------------- helpers

QString TfrmOEI010::countDate() const { return medSILS_DATE_S->dateText(); }

// warehouseChosen holds only for a trimmed code of exactly three characters.
QString TfrmOEI010::warehouse() const { return edtSTRG_CODE_S->text().trimmed(); }

PanelCheck TfrmOEI010::warehouseChosen() const
{
    return {[this] { return warehouse().size() == 3; }, kChooseWarehouse, edtSTRG_CODE_S};
}

QList<PanelCheck> TfrmOEI010::countNamed() const
{
    return {warehouseChosen(), {IsFilled(medSILS_DATE_S), QStringLiteral("실사일자는 반드시 입력하세요"), medSILS_DATE_S}};
}

// Gives true only when RefuseClosedDay refuses the date, after moving focus to the count date.
// Otherwise it returns false and the caller goes on.
bool TfrmOEI010::dayClosed(const QString &date)
{
    if (!RefuseClosedDay(date, ScreenConnection()))
        return false;
    medSILS_DATE_S->setFocus();
    return true;
}

void TfrmOEI010::itemChosen()
{
    const QString item = edtITEM_CODE->text().trimmed();
    // Book stock of the item in this warehouse on the count date.
    edtStoc_Qty->setValue(GetStockQty(warehouse(), item, countDate(), ScreenConnection()));
    double cost = 0;
    // A failing cost query leaves the cost at 0 instead of stopping the line entry.
    try {
        cost = db::Query::scalar(ScreenConnection(), kDayCost,
                                 {{QStringLiteral("STOCK_DATE"), countDate()}, {QStringLiteral("ITEM_CODE"), item}})
                   .toDouble();
    } catch (const std::exception &) {
        // No price list for the day: the count still goes on, at no cost shown.
    }
    edtStoc_Cost->setValue(cost);
    showAdjustment();
}

void TfrmOEI010::showAdjustment()
{
    // E.g. counted 12.0 and book 15.5 give -3.5, rounded to kQtyScale.
    edtGG_QTY->setValue(db::roundTo(edtSils_Qty->value() - edtStoc_Qty->value(), db::kQtyScale));
}

void TfrmOEI010::countedChanged(int row, int field)
{
    // Only edits of SILS_QTY while a new count is being entered count here. Writing GG_QTY below
    // raises valueChanged again, but for a different field, so this return stops it going round.
    if (WorkMode != wmInsert || cdsOX050MS->field(field).name != QLatin1String("SILS_QTY"))
        return;
    const QVariant counted = cdsOX050MS->value(row, QStringLiteral("SILS_QTY"));
    const QVariant book = cdsOX050MS->value(row, QStringLiteral("STOC_QTY"));
    // Rows that are not lines, and cells with empty text, are left alone.
    if (lines()->isLine(row) && !counted.toString().isEmpty() && !book.toString().isEmpty())
        cdsOX050MS->setValue(row, QStringLiteral("GG_QTY"), db::roundTo(counted.toDouble() - book.toDouble(), db::kQtyScale));
}

void TfrmOEI010::glOnExitEvent(QWidget *control)
{
    DocumentScreen::glOnExitEvent(control);
    // Leaving the picker's month field lets the picker check the month.
    if (control == picker->medYYMM)
        picker->checkMonthOnLeave();
}

// ---------------------------------------------------------------- picking

void TfrmOEI010::bbtItemSelectClick()
{
    // The month is the count date with dashes removed, cut to six characters, so yyyy-mm-dd
    // becomes yyyymm.
    if (AllHold(countNamed()))
        picker->queryItems(warehouse(), QString(countDate()).remove(u'-').left(6));
}

void TfrmOEI010::bbtStockClick()
{
    if (AllHold({warehouseChosen()}))
        picker->queryStock(warehouse());
}

// Ticked stock-managed items not yet counted join the count with nothing
// counted; the user types what was found.
void TfrmOEI010::bbtMoveClick()
{
    // Items can be carried over only while a new count is being entered.
    if (WorkMode != wmInsert)
        return;
    for (const PickedItem &item : picker->ticked()) {
        // Items that are not stock-managed, and items already among the lines, are skipped, so no
        // item is listed twice.
        if (!item.stockManaged || cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item.code) >= 0)
            continue;
        lines()->appendLine({{QStringLiteral("STRG_CODE"), warehouse()},
                             {QStringLiteral("STRG_CODE_NM"), edtSTRG_CODE_NM_S->text()},
                             {QStringLiteral("ITEM_CODE"), item.code},
                             {QStringLiteral("ITEM_NAME"), item.name},
                             {QStringLiteral("ITEM_STANDARD1"), item.standard},
                             {QStringLiteral("DELI_QTY"), item.issues},
                             {QStringLiteral("SILS_QTY"), 0.0},
                             {QStringLiteral("STOC_QTY"), item.stock},
                             {QStringLiteral("GG_QTY"), 0.0},
                             {QStringLiteral("SOOBUL_UNIT_NM"), item.unitName}});
    }
}

// ---------------------------------------------------------------- the count

void TfrmOEI010::glSelect()
{
    // A count is looked up only once date and warehouse are both filled.
    if (AllHold(countNamed()))
        DocumentScreen::glSelect();
}

void TfrmOEI010::startDocument()
{
    // The grid is editable while a new count is entered and read-only once a saved count is shown.
    rgdOX050MS->setReadOnly(false);
    edtSTRG_CODE->setText(warehouse());
    edtSTRG_CODE_NM->setText(edtSTRG_CODE_NM_S->text());
}

void TfrmOEI010::documentShown(int) { rgdOX050MS->setReadOnly(true); }

QList<PanelCheck> TfrmOEI010::headerChecks() const { return countNamed(); }

// The count date is asked once more: a count posted on the wrong day is
// deleted and counted again.
bool TfrmOEI010::refuseSave()
{
    // Answering no refuses the save with a message. A yes still meets the closed-day check.
    if (!AskYesNo(QStringLiteral("해당일 [%1] 실사 조정일이 맞는지 확인하세요?").arg(medSILS_DATE_S->text()))) {
        ShowInfo(QStringLiteral("실자조정 작업을 취소합니다"));
        return true;
    }
    return dayClosed(countDate());
}

void TfrmOEI010::writeDocument(db::Connection &conn, bool)
{
    // The key comes from the list's current row in keyFields order, so at(0) is the date and at(1)
    // the warehouse.
    const Params key = documentKey(listRecords()->currentRow());
    closing::CountDraft draft{{key.at(0).second, key.at(1).second}, {}};
    const LineEditor *counted = lines();
    for (int row : counted->lineRows())
        draft.lines << closing::CountLine{counted->text(row, QStringLiteral("ITEM_CODE")),
                                          counted->number(row, QStringLiteral("SILS_QTY")),
                                          counted->number(row, QStringLiteral("GG_QTY")),
                                          counted->number(row, QStringLiteral("STOC_QTY"))};
    closing::writeCount(conn, draft);
}

// A count on a closed day cannot be deleted.
bool TfrmOEI010::refuseDelete(const Params &key) { return dayClosed(key.at(0).second); }

void TfrmOEI010::removeDocument(db::Connection &conn, const Params &key)
{
    closing::removeCount(conn, {key.at(0).second, key.at(1).second});
}

#include "moc_OEI010.cpp"
