/*
 * Runs the recipe entry screen, a document screen whose list shows recipes. Its header holds the
 * date, menu name, portion, sale price and loss, and its lines hold the items used, with quantity,
 * unit cost and cost. The line editor keeps the lines. Any change to them, to the loss or to the
 * price recomputes the header sums through Figures. Choosing a new item fetches its daily cost as
 * of the recipe date, and leaving the quantity or unit cost box recosts the line. Saving builds a
 * RecipeDraft from the list record and the editor's rows, passes it to writeRecipe and writes the
 * returned code and figures back into the list; the list's popup copies a recipe.
 */
#include "modules/recipes/OHI010.h"
#include "modules/recipes/OHP010.h"
#include "modules/recipes/RecipeLists.h"

#include "framework/Controls.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupMenu.h"
#include "framework/SharedSql.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace recipes;
using namespace kit;

namespace {

// Items in use by name; the list shows the purchase unit, a line the stock
// unit in which its quantity and the daily cost count (the hidden fifth column).
const QString kItems = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 GUMAE_UNIT_NM, %2 SOOBUL_UNIT_NM "
    "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_NAME")
    .arg(sql::UnitName(QStringLiteral("A.GUMAE_UNIT")), sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

// RECI_SEQ and ITEM_CODE have width 0, so they are loaded but hidden. The key is RECI_CODE alone,
// which draft and removeDocument read as the first key value. RecipeGate decides when an edit or
// delete is refused.
DocumentScreenSpec Spec()
{
    return {
        .caption = QStringLiteral("RECIPE 등록"),
        .search = {MenuNameSearch()},
        .listSql = RecipeListSql(),
        .list = RecipeListGrid(),
        .keyFields = {QStringLiteral("RECI_CODE")},
        .linesSql = RecipeLinesSql(),
        .lines = {QStringLiteral("rgdOH010DT"),
                  {
                      // field            title            width  format
                      {"RECI_SEQ",       "순번",              0},
                      {"ITEM_CODE",      "품목코드",          0},
                      {"ITEM_NAME",      "품 목 명",        160},
                      {"ITEM_STANDARD1", "규    격",        100},
                      {"ITEM_QTY",       "소요량",           80,  "#,##0.0000"},
                      {"RECI_BIGO",      "비고",            100},
                      {"SOOBUL_UNIT_NM", "단위",             40},
                      {"COST",           "UN/box/COST",      90,  "#,##0.0000"},
                      {"ITEM_COST",      "COST",             90,  "#,##0.0000"},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = RecipeGate(),
        .noLinesMessage = kMsgNoLines,
        .printable = true,
        .history = &recipes::RecipeHistory(),
    };
}

// Builds a lookup's field-name list. An empty name keeps its position, so each later name still
// lines up with its lookup column.
QStringList Named(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *n : names)
        list << QString::fromLatin1(n);
    return list;
}

} // namespace

TfrmOHI010::TfrmOHI010(QWidget *parent) : DocumentScreen(QStringLiteral("OHI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOHI010"));
    panMaster->hide();
    edtMENU_ITEM_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtMENU_ITEM_S")));
    cdsOH010MS = listRecords();
    rgdOH010MS = listGrid();
    rgdOH010DT = linesGrid();
    cdsOH010DT = lineRecords();
    // The popup's only entry copies the selected list recipe into a new one through N4Click.
    PopupMenu1 = AttachPopupMenu(rgdOH010MS, QStringLiteral("PopupMenu1"),
                                 {{QStringLiteral("N4"), QStringLiteral("복사해서 새로만들기"), [this] { N4Click(); }}});
    buildHeader();
    buildLinePanel();
    // The item lookup searches by the typed name and fills code, name, standard and stock unit,
    // skipping the fourth column (the purchase unit). The fifth column has width "0" and no title,
    // so the stock unit reaches its box without being shown. After a pick, itemPicked costs the
    // line.
    InstallLookups({
        {QStringLiteral("pbtnITEM_CODE"),
         Named({"edtITEM_CODE", "edtITEM_NAME", "edtITEM_STANDARD1", "", "edtSOOBUL_UNIT_NM"}),
         kItems, QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
         {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위"),
          QString()},
         {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6"), QStringLiteral("0")},
         {.afterPick = [this](TPopupBtn &) { itemPicked(); }}},
    });
    // edtCOST_SUM_LOSS is not bound here, so the loss sum is only computed on screen by
    // showFigures and never read from or written to the list.
    setHeader({{"RECI_DATE", medRECI_DATE}, {"MENU_ITEM", edtMENU_ITEM}, {"PREP_INST", memPREP_INST},
               {"LOSS", edtLOSS}, {"MENU_PRICE", edtMENU_PRICE}, {"PORTION", edtPORTION}, {"COST_PER", edtCOST_PER},
               {"COST_SUM", edtCOST_SUM}, {"COST_DATE", edtCOST_DATE}},
              {});
    setFocusPlan({.insert = medRECI_DATE, .edit = medRECI_DATE, .lastLineField = edtITEM_COST,
                  .enterAppliesInEdit = false, .noLines = edtITEM_NAME, .linesAfterPanel = true});
    // Called last, after every header and line widget has been built and bound.
    completeForm();
}

void TfrmOHI010::buildHeader()
{
    QGroupBox *header = headerPanel();
    // The three sum boxes and the cost date are read-only because showFigures and CostDate fill
    // them.
    medRECI_DATE = DateBox(header, "medRECI_DATE");
    edtMENU_ITEM = TextBox(header, "edtMENU_ITEM", 30);
    edtPORTION = NumberBox(header, "edtPORTION", 0, Positive);
    edtMENU_PRICE = NumberBox(header, "edtMENU_PRICE", 0, Positive);
    edtLOSS = NumberBox(header, "edtLOSS", kLossDecimals, Positive);
    edtCOST_SUM = NumberBox(header, "edtCOST_SUM", 4, ReadOnly);
    edtCOST_SUM_LOSS = NumberBox(header, "edtCOST_SUM_LOSS", 4, ReadOnly);
    edtCOST_PER = NumberBox(header, "edtCOST_PER", 2, ReadOnly);
    edtCOST_DATE = TextBox(header, "edtCOST_DATE", 10, ReadOnly, 90);
    // Steps of the preparation, one per line: Enter starts a new one, Tab leaves.
    memPREP_INST = MemoBox(header, "memPREP_INST", NewLines, 3000);
    memPREP_INST->setFixedHeight(64);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("작성일자"), {medRECI_DATE}), Labelled(QStringLiteral("메뉴명칭"), {edtMENU_ITEM}),
         Labelled(QStringLiteral("Portion"), {edtPORTION}), Labelled(QStringLiteral("판 매 가"), {edtMENU_PRICE})},
        {Labelled(QStringLiteral("Loss %"), {edtLOSS}), Labelled(QStringLiteral("단가합계"), {edtCOST_SUM}),
         Labelled(QStringLiteral("Loss합계"), {edtCOST_SUM_LOSS}), Labelled(QStringLiteral("Cost Per"), {edtCOST_PER})},
        {Labelled(QStringLiteral("PREPARATION INSTRUCTIONS"), {memPREP_INST}, 3),
         Labelled(QStringLiteral("원가기준일"), {edtCOST_DATE})},
    });
}

void TfrmOHI010::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 사용재료 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 60);
    // The line's quantity must be above zero before the editor accepts the line.
    edtITEM_QTY = NumberBox(box, "edtITEM_QTY", kQtyDecimals, Positive);
    edtRECI_BIGO = TextBox(box, "edtRECI_BIGO", 20);
    // Costs are kept at the five decimals their column stores.
    edtCOST = NumberBox(box, "edtCOST", kCostDecimals, Positive);
    edtITEM_COST = NumberBox(box, "edtITEM_COST", kCostDecimals, Positive);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품    목"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("단    위"), {edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("소 요 량"), {edtITEM_QTY})},
        {Labelled(QStringLiteral("비    고"), {edtRECI_BIGO})},
        {Labelled(QStringLiteral("UN/box/COST"), {edtCOST})},
        {Labelled(QStringLiteral("COST"), {edtITEM_COST})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // Each entered line is mapped to its box. The editor accepts a line only when the item code
    // has eight characters and the quantity is above zero; each check names its message and the
    // box that takes the focus.
    auto *editor = new LineEditor(lineRecords(), rgdOH010DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"ITEM_QTY", edtITEM_QTY}, {"RECI_BIGO", edtRECI_BIGO},
         {"COST", edtCOST}, {"ITEM_COST", edtITEM_COST}},
        {.table = QStringLiteral("OH010DT"), .seq = QStringLiteral("RECI_SEQ"), .qty = QStringLiteral("ITEM_QTY"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목은 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtITEM_QTY->value() > 0; }, kMsgNoQuantity, edtITEM_QTY}},
         .entryFocus = edtITEM_NAME,
         // The same item again adds its quantity and the cost of it.
         .addedOnMerge = {QStringLiteral("ITEM_COST")}},
        this);
    setLines(editor);
    // Assigned again after setLines, so that it refers to what lineRecords returns once the editor
    // is installed.
    cdsOH010DT = lineRecords();
    // Records the item of the line being shown, so itemPicked can tell a newly chosen item from
    // the line's own item found again.
    OnUserAction(editor, &LineEditor::lineShown, this, [this] { m_lineItem = edtITEM_CODE->text().trimmed(); });
    OnUserAction(editor, &LineEditor::linesChanged, this, [this] { showFigures(); });
    setLineButtons(btnLineAppend, btnLineDelete);
}

// ---------------------------------------------------------------- figures

// The line's cost at its unit cost; none without a quantity or a unit cost.
void TfrmOHI010::costLine() { edtITEM_COST->setValue(LineCost(edtITEM_QTY->value(), edtCOST->value())); }

// The header's sums follow the lines, the loss and the price at once.
void TfrmOHI010::showFigures()
{
    // The lines' ITEM_COST total goes into Figures with the loss and the price. The footer of the
    // ITEM_COST column then shows the cost sum with four decimals.
    const RecipeFigures f = Figures(lines()->sum(QStringLiteral("ITEM_COST")), edtLOSS->value(), edtMENU_PRICE->value());
    edtCOST_SUM->setValue(f.costSum);
    edtCOST_SUM_LOSS->setValue(f.lossSum);
    edtCOST_PER->setValue(f.costPer);
    rgdOH010DT->setFooterText(0, rgdOH010DT->columnIndex(QStringLiteral("ITEM_COST")),
                              widgets::formatNumber(f.costSum, QStringLiteral("#,##0.0000")));
}

// Refreshes the sums whenever a document is shown, so they match the lines just loaded.
void TfrmOHI010::documentShown(int) { showFigures(); }

// A newly chosen item is costed as of the recipe's date; the line's own item
// found again (its name passed through) keeps the costs the line has.
void TfrmOHI010::itemPicked()
{
    const QString item = edtITEM_CODE->text().trimmed();
    // Returning on an unchanged item keeps a reopened line's stored costs rather than fetching the
    // day's cost again.
    if (item.isEmpty() || item == m_lineItem)
        return;
    m_lineItem = item;
    // With no daily cost found, the unit cost becomes 0 through value_or, so the line costs
    // nothing until a unit cost is typed.
    edtCOST->setValue(DailyCost(ScreenConnection(), item, medRECI_DATE->dateText()).value_or(0));
    costLine();
}

void TfrmOHI010::glOnExitEvent(QWidget *control)
{
    // The base handling runs first; in browse mode nothing is recomputed.
    DocumentScreen::glOnExitEvent(control);
    if (WorkMode == wmBrowse)
        return;
    if (control == medRECI_DATE)
        edtCOST_DATE->setText(CostDate(ScreenConnection(), medRECI_DATE->dateText()));
    // A quantity or unit cost change recosts the line in the boxes, while a loss or price change
    // only redoes the header sums, since line costs do not depend on them.
    if (control == edtITEM_QTY || control == edtCOST)
        costLine();
    else if (control == edtLOSS || control == edtMENU_PRICE)
        showFigures();
}

// ---------------------------------------------------------------- the recipe

void TfrmOHI010::startDocument()
{
    // A new recipe starts on the system date, with the cost date that applies to it.
    medRECI_DATE->setPlainText(GetSystemDate());
    edtCOST_DATE->setText(CostDate(ScreenConnection(), medRECI_DATE->dateText()));
}

QList<PanelCheck> TfrmOHI010::headerChecks() const
{
    // Saving needs a date and a portion of at least 1; each check names the box that takes the
    // focus when it fails.
    return {{IsFilled(medRECI_DATE), kMsgNoDate, medRECI_DATE},
            {[this] { return edtPORTION->value() >= 1; }, kMsgNoPortion, edtPORTION}};
}

RecipeDraft TfrmOHI010::draft(bool inserting) const
{
    RecipeDraft d;
    // When inserting, the code is left empty so that writeRecipe assigns one; writeDocument then
    // reads it back from the draft.
    d.reciCode = inserting ? QString() : editKey().at(0).second;
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    d.reciDate = field("RECI_DATE");
    d.menuItem = field("MENU_ITEM");
    d.menuPrice = field("MENU_PRICE").toDouble();
    d.portion = field("PORTION").toInt();
    d.loss = field("LOSS").toDouble();
    d.prepInst = field("PREP_INST");
    const LineEditor *entered = lines();
    // Only the rows the editor reports as lines go into the draft, in its order, each with item,
    // quantity, cost and remark; the unit cost COST is not passed.
    for (int row : entered->lineRows())
        d.lines.append({entered->text(row, QStringLiteral("ITEM_CODE")), entered->number(row, QStringLiteral("ITEM_QTY")),
                        entered->number(row, QStringLiteral("ITEM_COST")), entered->text(row, QStringLiteral("RECI_BIGO"))});
    return d;
}

void TfrmOHI010::writeDocument(db::Connection &conn, bool inserting)
{
    RecipeDraft recipe = draft(inserting);
    // The code and figures from writeRecipe go back into the list record, so the list shows the
    // saved values without searching again.
    const RecipeFigures f = writeRecipe(conn, recipe);
    setListValue(QStringLiteral("RECI_CODE"), recipe.reciCode);
    setListValue(QStringLiteral("COST_SUM"), f.costSum);
    setListValue(QStringLiteral("COST_PER"), f.costPer);
}

void TfrmOHI010::removeDocument(db::Connection &conn, const Params &key) { deleteRecipe(conn, key.at(0).second); }

void TfrmOHI010::printDocument(bool toPreview)
{
    TfrmOHP010 form;
    form.Execute(listText(QStringLiteral("RECI_CODE")), toPreview, this);
}

void TfrmOHI010::N4Click()
{
    const QString code = listText(QStringLiteral("RECI_CODE")).trimmed();
    // A copy is made only in browse mode with a recipe selected.
    if (WorkMode != wmBrowse || code.isEmpty())
        return;
    const QString copy = copyRecipe(ScreenConnection(), code);
    // The list is searched again so the copy appears in it, and is then positioned on the copy's
    // code; glEnabledCheck refreshes the buttons for that row.
    glSelect();
    cdsOH010MS->locate(QStringLiteral("RECI_CODE"), copy);
    glEnabledCheck();
}

#include "moc_OHI010.cpp"
