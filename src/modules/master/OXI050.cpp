/*
 * Keeps the stock norm of each item of one warehouse in OX050MS and edits it as a single document
 * named by the warehouse. The generic document screen loads the lines with kList and keeps them in
 * a LineEditor over cdsOX050MS and its grid. On save it hands the whole set to master::writeNorms.
 * Items enter the lines one at a time through the line panel and its stock item lookup. They can
 * also arrive in bulk from the ItemPicker beside the list, through BitBtn2. Current stock is shown
 * only as information and is never written.
 */
#include "modules/master/OXI050.h"

#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ItemPicker.h"
#include "framework/LineEditor.h"
#include "framework/SharedSql.h"
#include "modules/master/NormWrite.h"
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

// The norms with the stock of the latest month the warehouse holds the item in.
const QString kList = QStringLiteral(
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, A.LIMI_STOCK, "
    "       COALESCE((SELECT MAX(Z.STOC_QTY) FROM OZ010MS Z WHERE Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE "
    "                   AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y "
    "                                       WHERE Y.STRG_CODE = A.STRG_CODE AND Y.ITEM_CODE = A.ITEM_CODE)), 0) STOC_QTY "
    "  FROM OX050MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.STRG_CODE = :STRG_CODE "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// The search asks for the warehouse code and shows its name. The list query returns that warehouse
// at most once and nothing when it has no norms. The warehouse alone is the document key.
DocumentScreenSpec Spec()
{
    // Warehouse columns and the item code have width 0: every line belongs to the searched
    // warehouse, and the name column stands for the item. The lines are counted in the ITEM_NAME
    // column.
    return {
        .caption = QStringLiteral("창고별 적정재고 등록"),
        .search = {
            {QStringLiteral("창    고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), ListSearchField::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), ListSearchField::Text, 0, 140, true},
        },
        .listSql = QStringLiteral("SELECT DISTINCT STRG_CODE FROM OX050MS WHERE STRG_CODE = :STRG_CODE"),
        .list = {QStringLiteral("rgdOX050MS_STRG"), {{"STRG_CODE", "창고코드", 0}}},
        .keyFields = {QStringLiteral("STRG_CODE")},
        .linesSql = kList,
        .lines = {QStringLiteral("rgdOX050MS"),
                  {
                      // field            title        width  format
                      {"STRG_CODE",      "창고코드",      0},
                      {"STRG_CODE_NM",   "창 고 명",      0},
                      {"ITEM_CODE",      "품목코드",      0},
                      {"ITEM_NAME",      "품 목 명",    170},
                      {"ITEM_STANDARD1", "규    격",    110},
                      {"SOOBUL_UNIT_NM", "단위",          45},
                      {"LIMI_STOCK",     "적정재고",      80,  "#,##0.0"},
                      {"STOC_QTY",       "현재고",        80,  "#,##0.0"},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        // Norms are no document of anyone's: nothing refuses their change.
        .gate = {},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .linePanelPlace = DocumentScreenSpec::LinePanel::AboveLines,
        .namedBySearch = true,
        .listAlwaysThere = true,
        .history = &master::NormHistory(),
    };
}

} // namespace

// The search panel builds its own fields, so they are fetched by object name. The casts rely on
// the Code and Text kinds being line edits.
TfrmOXI050::TfrmOXI050(QWidget *parent) : DocumentScreen(QStringLiteral("OXI050"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOXI050"));
    edtSTRG_CODE_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_S")));
    edtSTRG_CODE_NM_S = static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_NM_S")));
    rgdOX050MS = linesGrid();
    cdsOX050MS = lineRecords();
    buildPicking();
    buildLinePanel();

    // Picking an item fetches its stock into the panel. Clearing the item also clears that stock
    // figure, which the lookup does not fill itself.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false),
        lookup::StockItem(QStringLiteral("pbtnITEM_CODE"),
                          {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                           QStringLiteral("edtSOOBUL_UNIT_NM")},
                          {.afterPick = [this](TPopupBtn &) { itemChosen(); },
                           .afterClear = [this] { ClearFields({edtStoc_Qty}); }}),
    });
    // The warehouse names the list: an edit may not move it elsewhere.
    setHeader({}, {edtSTRG_CODE_S, PopupBtn(QStringLiteral("pbtnSTRG_CODE_S"))});
    // Every mode starts entry in the item name, and focus goes to the lines once the panel is
    // done.
    setFocusPlan({.insert = edtITEM_NAME, .edit = edtITEM_NAME, .noLines = edtITEM_NAME, .linesAfterPanel = true});
    completeForm();
    // The picker starts on the current month: dashes removed and six characters kept, so a
    // YYYY-MM-DD text gives YYYYMM.
    picker->start(GetSystemDate().remove(u'-').left(6));
}

void TfrmOXI050::buildPicking()
{
    // A second ItemPicker argument of false, placed first in the side column with stretch 1.
    picker = new ItemPicker(ScreenConnection(), false, panMain);
    sideColumn()->insertWidget(0, picker, 1);
    // It takes the ticks over into the list being edited: it stands with the
    // line panel, above the list.
    BitBtn2 = makeButton(panInput, QStringLiteral("BitBtn2"), QStringLiteral("품목조회 자료 가져오기"));
    BitBtn2->setFixedWidth(170);
    lineColumn()->addWidget(BitBtn2, 0, Qt::AlignLeft);
    OnUserAction(picker->bbtItemSelect, &QPushButton::clicked, this, [this] {
        // Items are queried for the searched warehouse and the current month, in the same YYYYMM
        // form as start.
        picker->queryItems(edtSTRG_CODE_S->text().trimmed(), GetSystemDate().remove(u'-').left(6));
    });
    OnUserAction(picker->bbtStock, &QPushButton::clicked, this, [this] { picker->queryStock(edtSTRG_CODE_S->text().trimmed()); });
    OnUserAction(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TfrmOXI050::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 적정재고 ]"));
    // The item code is read-only and comes only from the lookup or the picker. That is why the
    // line check tests its length, not whether it was typed.
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    // The norm box is created under the name edtLIMI_STOCK and then renamed, so edtQTY is the
    // object name it keeps.
    edtQTY = NumberBox(box, "edtLIMI_STOCK", 1, Positive);
    edtQTY->setObjectName(QStringLiteral("edtQTY"));
    // Stock is shown read-only. It comes from itemChosen or the picker, and writeDocument never
    // reads it.
    edtStoc_Qty = NumberBox(box, "edtStoc_Qty", 1, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}), Labelled(QStringLiteral("단    위"), {edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("적정재고"), {edtQTY}), Labelled(QStringLiteral("현 재 고"), {edtStoc_Qty})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}), 2)},
    });

    // Maps the record fields to the panel boxes. LIMI_STOCK is the line's quantity. A line is
    // accepted only with an 8-character item code, otherwise the message shows and focus goes to
    // the item name.
    setLines(new LineEditor(cdsOX050MS, rgdOX050MS,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"LIMI_STOCK", edtQTY}, {"STOC_QTY", edtStoc_Qty}},
        {.qty = QStringLiteral("LIMI_STOCK"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME}},
         .entryFocus = edtITEM_NAME, .repeat = LineRules::Repeat::Replace},
        this));
    setLineButtons(btnLineAppend, btnLineDelete);
}

QList<PanelCheck> TfrmOXI050::searchChecks() const
{
    // A search needs a full 3-character warehouse code, since the list query compares STRG_CODE
    // with '='.
    return {{[this] { return edtSTRG_CODE_S->text().trimmed().size() == 3; }, QStringLiteral("창고를 선택하고 조회하세요."),
             edtSTRG_CODE_S}};
}

// The chosen item's stock in the warehouse this month.
void TfrmOXI050::itemChosen()
{
    // Passes the full system date, not a YYYYMM month, together with the searched warehouse and
    // the chosen item.
    edtStoc_Qty->setValue(GetStockQty(edtSTRG_CODE_S->text().trimmed(), edtITEM_CODE->text().trimmed(), GetSystemDate(),
                                      ScreenConnection()));
}

void TfrmOXI050::glOnExitEvent(QWidget *control)
{
    DocumentScreen::glOnExitEvent(control);
    // Only the picker's month box gets the month check on leaving it.
    if (control == picker->medYYMM)
        picker->checkMonthOnLeave();
}

void TfrmOXI050::BitBtn2Click()
{
    // In browse mode no document is open for editing, so the ticks are ignored.
    if (WorkMode == wmBrowse)
        return;
    for (const PickedItem &item : picker->ticked()) {
        // An item already in the lines is skipped. This covers lines that were already present and
        // duplicates within the ticks, because each append is visible to the next find.
        if (cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item.code) >= 0)
            continue;
        // A new line starts with a norm of 0 and the picker's stock. STRG_CODE is the searched
        // warehouse, matching what kList returns for loaded lines.
        lines()->appendLine({{QStringLiteral("STRG_CODE"), edtSTRG_CODE_S->text().trimmed()},
                             {QStringLiteral("ITEM_CODE"), item.code}, {QStringLiteral("ITEM_NAME"), item.name},
                             {QStringLiteral("ITEM_STANDARD1"), item.standard}, {QStringLiteral("SOOBUL_UNIT_NM"), item.unitName},
                             {QStringLiteral("LIMI_STOCK"), 0.0}, {QStringLiteral("STOC_QTY"), item.stock}});
    }
}

void TfrmOXI050::writeDocument(db::Connection &conn, bool)
{
    // Only the item code and norm of each line go to the database. Names, units and stock are for
    // display.
    QVector<master::Norm> norms;
    const LineEditor *entered = lines();
    for (int row : entered->lineRows())
        norms.append({entered->text(row, QStringLiteral("ITEM_CODE")), entered->number(row, QStringLiteral("LIMI_STOCK"))});
    // editKey() carries the warehouse as its only field, the one key that Spec declares.
    master::writeNorms(conn, editKey().at(0).second, norms);
}

// Removes the norms of the warehouse in the document key.
void TfrmOXI050::removeDocument(db::Connection &conn, const Params &key) { master::removeNorms(conn, key.at(0).second); }

#include "moc_OXI050.cpp"
