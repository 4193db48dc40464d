/*
 * Purchase request entry, built on DocumentScreen and driven by Spec: it lists request headers by
 * period, warehouse and number, and edits one request's header and lines beside the list. The
 * constructor takes the framework's grids and record sets first, then builds the header, the line
 * panel with its LineEditor and price history, the line styling, the print menus and the lookups.
 * Choosing an item fills in stock, price history and the last inspected supplier and price.
 * Leaving the required quantity derives the purchase quantity. Saving gathers the header and lines
 * into RequestHeader and RequestLine values for WriteRequest; deleting goes to DeleteRequest.
 */
#include "modules/requests/OAI010.h"
#include "modules/requests/OAI015.h"
#include "modules/requests/OAP010.h"
#include "modules/requests/OAP030.h"
#include "modules/requests/OAP040.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/PriceHistory.h"
#include "framework/SharedSql.h"
#include "framework/charts/PriceChart.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace requests;
using namespace kit;

namespace {

// Supplier and price of the item's latest inspection on or before the request date.
const QString kLastPrice = sql::ItemReceiptsSql(QStringLiteral(" AND A.INSP_DATE <= :USE_DATE"));

// The background of line rows whose ORDER_SET_YN is 'Y'.
const QColor kOrderedRow(0xA6, 0xCA, 0xF0);

// RequestLine carries its numbers as text; each one is converted through db::decimalText.
QString numberText(double value) { return db::decimalText(value); }

DocumentScreenSpec Spec()
{
    using widgets::col::Center;
    using widgets::col::Right;
    using Field = ListSearchField;
    // The warehouse name and department search fields carry no parameter name; the warehouse
    // lookup fills them and takeSearchFields makes them read-only.
    return {
        .caption = QStringLiteral("구매의뢰 등록"),
        .search = {
            {QStringLiteral("의뢰기간"), QStringLiteral("medPURC_DATE_S"), QStringLiteral("PURC_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medPURC_DATE_E"), QStringLiteral("PURC_DATE_E"), Field::Date},
            {QStringLiteral("의뢰창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), Field::Text, 0, 0, true},
            {QString(), QStringLiteral("edtDEPT_NAME"), QString(), Field::Text, 0, 50, true},
            {QStringLiteral("의뢰번호"), QStringLiteral("edtPURC_NO_S"), QStringLiteral("PURC_NO"), Field::Code, 15, 120},
        },
        .listSql = RequestHeadersSql(),
        .list = {QStringLiteral("rdgOA010MS"),
                 {
                     // field            title          width
                     {"PURC_DATE",      "의뢰일자",       80},
                     {"PURC_NUM",       "번호",            0},
                     {"PURC_NO",        "의뢰번호",      110},
                     {"APPR_GUBUN_NM",  "승인상태",       70},
                     {"STRG_CODE",      "창고코드",       60},
                     {"STRG_CODE_NM",   "창 고 명",      120},
                     {"DEPT_CODE_NM",   "의뢰부서",      100},
                     {"PLAN_DATE",      "입고예정",       80},
                     {"CHAR_NAME",      "현업담당",       80},
                     {"CHAR_TEL",       "연 락 처",      100},
                     {"REMARK",         "비고",          180},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("PURC_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("PURC_NUM")},
        .linesSql = RequestLinesSql(),
        .lines = {QStringLiteral("rgdOA010DT"),
                  {
                      // field            title          width  format          options
                      {"PURC_SEQ",       "순번",            0},
                      {"EMER_CHK",       "긴급",           36,  {},            Center},
                      {"ITEM_CODE",      "품목코드",        0},
                      {"ITEM_NAME",      "품 목 명",      160},
                      {"ITEM_STANDARD1", "규    격",      100},
                      {"NEED_QTY",       "",                0,  "#,##0"},
                      {"COST_AMT",       "확정단가",        0,  "#,##0.0000"},
                      {"GUMAE_UNIT_NM",  "단위",           40},
                      {"QTY",            "구매수량",        70,  "#,##0.0"},
                      {"ESTI_AMT",       "예상단가",        80,  "#,##0"},
                      {"AMT",            "금    액",        90,  "#,##0"},
                      {"C_CODE",         "",                0},
                      {"C_CODE_NM",      "거래처명",        0},
                      {"REMARK",         "비    고",      150},
                      {"ORDER_SET_YN",   "발주확정",        0},
                      {"STOCK_QTY",      "현재고",         60,  {},            Right},
                  },
                  {},
                  3,
                  {{QStringLiteral("갯수")}}},
        .gate = RequestGate(),
        .noLinesMessage = QStringLiteral("구매의뢰 품목을 입력하세요"),
        // The request list spans the width; the request is entered below it.
        .linePanelPlace = DocumentScreenSpec::LinePanel::BesideLines,
        .history = &requests::RequestHistory(),
    };
}

// The positions follow Spec's keyFields order: date, warehouse, serial.
RequestKey KeyOf(const Params &key) { return {key.at(0).second, key.at(1).second, key.at(2).second}; }

} // namespace

TfrmOAI010::TfrmOAI010(QWidget *parent) : DocumentScreen(QStringLiteral("OAI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOAI010"));
    panMaster->hide();
    // The framework's record sets and grids are taken into the named members first, because
    // buildHeader, buildLinePanel and styleLines use them.
    cdsOA010MS = listRecords();
    rdgOA010MS = listGrid();
    rgdOA010DT = linesGrid();
    cdsOA010DT = lineRecords();
    takeSearchFields();
    buildHeader();
    buildLinePanel();
    styleLines();
    buildPrintMenus();
    installLookups();
    // The data-aware edits write themselves; these are the others.
    setHeader({{"PURC_DATE", medPURC_DATE}, {"PLAN_DATE", medPLAN_DATE}, {"PURC_NO", edtPURC_NO},
               {"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM}},
              {medPURC_DATE, edtSTRG_CODE, PopupBtn(QStringLiteral("pbtnSTRG_CODE"))});
    // Enter runs from the header into the line input, not into the lines.
    setFocusPlan({.insert = medPURC_DATE, .edit = medPLAN_DATE, .lastLineField = edtREMARK_DT,
                  .noLines = edtITEM_NAME, .linesAfterPanel = true});
    completeForm();
}

void TfrmOAI010::takeSearchFields()
{
    // The search widgets are created from Spec by name; these casts rely on those names and on
    // date fields being MaskEdits.
    const auto field = [this](const char *name) { return static_cast<QLineEdit *>(searchPanel().field(QLatin1String(name))); };
    medPURC_DATE_S = static_cast<widgets::MaskEdit *>(field("medPURC_DATE_S"));
    medPURC_DATE_E = static_cast<widgets::MaskEdit *>(field("medPURC_DATE_E"));
    edtSTRG_CODE_S = field("edtSTRG_CODE_S");
    edtSTRG_CODE_NM_S = field("edtSTRG_CODE_NM_S");
    edtDEPT_NAME = field("edtDEPT_NAME");
    edtPURC_NO_S = field("edtPURC_NO_S");
    // Enter passes over what the warehouse search fills in.
    for (QLineEdit *filled : {edtSTRG_CODE_NM_S, edtDEPT_NAME})
        SetReadOnly(filled, true);
}

void TfrmOAI010::buildHeader()
{
    QGroupBox *header = headerPanel();
    medPURC_DATE = DateBox(header, "medPURC_DATE");
    edtPURC_NO = TextBox(header, "edtPURC_NO", 15, ReadOnly, 120);
    edtSTRG_CODE = CodeBox(header, "edtSTRG_CODE", 3, 40);
    edtSTRG_CODE_NM = TextBox(header, "edtSTRG_CODE_NM", 0, ReadOnly);
    // The department code box is read-only and bound to the list's DEPT_CODE; the warehouse and
    // department lookups fill it.
    dbeDept_code = DbBox(header, cdsOA010MS, "DEPT_CODE", "dbeDept_code", 4, ReadOnly, 50);
    // The department comes with the warehouse; Enter passes over it, a
    // click opens it for another one.
    dbeDept_code_nm = DbBox(header, cdsOA010MS, "DEPT_CODE_NM", "dbeDept_code_nm", 100);
    dbeDept_code_nm->setFocusPolicy(Qt::ClickFocus);
    medPLAN_DATE = DateBox(header, "medPLAN_DATE");
    dbeREMARK_MS = DbBox(header, cdsOA010MS, "REMARK", "dbeREMARK_MS", 30);
    dbeCHAR_NAME = DbBox(header, cdsOA010MS, "CHAR_NAME", "dbeCHAR_NAME", 20);
    dbeCHAR_TEL = DbBox(header, cdsOA010MS, "CHAR_TEL", "dbeCHAR_TEL", 20);
    LabelledGrid(header, {
        {Labelled(QStringLiteral("의뢰일자"), {medPURC_DATE}), Labelled(QStringLiteral("의뢰번호"), {edtPURC_NO}),
         Labelled(QStringLiteral("창    고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
         Labelled(QStringLiteral("부    서"), {dbeDept_code, dbeDept_code_nm})},
        {Labelled(QStringLiteral("입고예정"), {medPLAN_DATE}), Labelled(QStringLiteral("내    역"), {dbeREMARK_MS}),
         Labelled(QStringLiteral("[ 의뢰 ] 담당"), {dbeCHAR_NAME}), Labelled(QStringLiteral("전화번호"), {dbeCHAR_TEL})},
    });
}

void TfrmOAI010::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setObjectName(QStringLiteral("grpLine"));
    box->setTitle(QStringLiteral("[ 구매의뢰 품목 ]"));
    // The item code is read-only and is set only by the item lookup from the name field. The
    // purchase quantity is read-only because needQtyLeft derives it.
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100, Upper);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtNEED_QTY = NumberBox(box, "edtNEED_QTY", 0, Positive);
    edtStock_Qty = NumberBox(box, "edtStock_Qty", 1, ReadOnly);
    edtQTY = NumberBox(box, "edtQTY", 1, ReadOnly);
    edtGUMAE_UNIT_NM = TextBox(box, "edtGUMAE_UNIT_NM", 0, ReadOnly, 50);
    // itemChosen presets the estimated price to the confirmed one, and the user can overwrite it.
    edtESTI_AMT = NumberBox(box, "edtESTI_AMT", 4, Positive);
    // On the grid, an urgent line's 'Y' also turns its cell red.
    chkEMER_CHK = CheckBox(box, "chkEMER_CHK", QStringLiteral("긴급발주"));
    chkEMER_CHK->setStyleSheet(QStringLiteral("color: red"));
    edtREMARK_DT = TextBox(box, "edtREMARK_DT", 30);
    // The supplier and the confirmed price are read-only: itemChosen fills them from the last
    // inspection, and the supplier button is disabled.
    edtC_CODE = TextBox(box, "edtC_CODE", 10, ReadOnly, 70);
    edtC_CODE_NM = TextBox(box, "edtC_CODE_NM", 0, ReadOnly);
    edtCOST_AMT = NumberBox(box, "edtCOST_AMT", 4, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}, 2)},
        {Labelled(QStringLiteral("필요수량"), {edtNEED_QTY}), Labelled(QStringLiteral("현 재 고"), {edtStock_Qty})},
        {Labelled(QStringLiteral("구매수량"), {edtQTY, edtGUMAE_UNIT_NM}, 2)},
        {Labelled(QStringLiteral("예상단가"), {edtESTI_AMT, chkEMER_CHK}, 2)},
        {Labelled(QStringLiteral("구매사유"), {edtREMARK_DT}, 2)},
        {Labelled(QStringLiteral("거 래 처"), {edtC_CODE, edtC_CODE_NM}, 2)},
        {Labelled(QStringLiteral("확정단가"), {edtCOST_AMT}, 2)},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}), 2)},
    });
    auto *historyBox = new QGroupBox(QStringLiteral(" [ 최근 입고단가 정보 ] "), panInput);
    rdgHistory = new PriceHistory(historyBox);
    // The price history never takes focus, so Enter moves past it.
    rdgHistory->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(historyBox))->addWidget(rdgHistory);
    // The line panel shows the current line in every mode, the item being entered while editing.
    AttachPriceChart(addButton(QStringLiteral("bbtPriceChart"), QStringLiteral("단가 추이"), bbtExcel),
                     [this] { return edtITEM_CODE->text(); });
    lineColumn()->addWidget(historyBox, 1);

    // Maps list fields to the panel's edits: PURC_SEQ numbers the lines and AMT is summed. The
    // quantity check sends focus to the required quantity because the purchase quantity itself is
    // read-only.
    auto *editor = new LineEditor(cdsOA010DT, rgdOA010DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"NEED_QTY", edtNEED_QTY, 1}, {"QTY", edtQTY, 1}, {"GUMAE_UNIT_NM", edtGUMAE_UNIT_NM},
         {"COST_AMT", edtCOST_AMT}, {"ESTI_AMT", edtESTI_AMT}, {"C_CODE", edtC_CODE}, {"C_CODE_NM", edtC_CODE_NM},
         {"REMARK", edtREMARK_DT}, {"STOCK_QTY", edtStock_Qty}, {"EMER_CHK", chkEMER_CHK}},
        {.seq = QStringLiteral("PURC_SEQ"), .price = QStringLiteral("ESTI_AMT"), .amount = QStringLiteral("AMT"),
         .countColumn = QStringLiteral("EMER_CHK"), .sums = {QStringLiteral("AMT")},
         // The code itself is only chosen through the name; the purchase
         // quantity follows from the required one.
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtNEED_QTY}},
         .entryFocus = edtITEM_NAME},
        this);
    setLines(editor);
    // When a line row is shown, the history follows its item; any other row, or none, clears it by
    // passing an empty code.
    OnUserAction(editor, &LineEditor::lineShown, this, [this](int row) {
        rdgHistory->showItem(ScreenConnection(), row >= 0 && lines()->isLine(row) ? edtITEM_CODE->text() : QString());
    });
    setLineButtons(btnLineAppend, btnLineDelete);
}

// Lines taken into an order stand out, and so do urgent ones.
void TfrmOAI010::styleLines()
{
    using widgets::CellStyle;
    // The amount cell of footer row 0 is bold and blue; column indexes are looked up once, when
    // the grid is styled.
    const int amountColumn = rgdOA010DT->columnIndex(QStringLiteral("AMT"));
    QFont bold = rgdOA010DT->font();
    bold.setBold(true);
    rgdOA010DT->setFooterFont(0, bold, amountColumn);
    rgdOA010DT->setFooterColor(0, Qt::blue, amountColumn);
    // Ordered lines colour their whole row, while the urgent flag colours only its own cell.
    rgdOA010DT->setRowStyler([this](int row, CellStyle &style) {
        if (cdsOA010DT->value(row, QStringLiteral("ORDER_SET_YN")).toString() == QLatin1String("Y"))
            style.background = kOrderedRow;
    });
    const int emerColumn = rgdOA010DT->columnIndex(QStringLiteral("EMER_CHK"));
    rgdOA010DT->setCellStyler([this, emerColumn](int col, int row, CellStyle &style) {
        if (col == emerColumn && cdsOA010DT->value(row, QStringLiteral("EMER_CHK")).toString() == QLatin1String("Y"))
            style.background = Qt::red;
    });
}

void TfrmOAI010::installLookups()
{
    // The search warehouse fills code, name and department in the search panel. The header
    // warehouse also fills the department code and name, then moves focus to the planned date.
    // Clearing the item clears the confirmed price and the stock, and clearing the supplier clears
    // the confirmed price, so no figure is left behind for an empty code.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"),
                          {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S"), QStringLiteral("edtDEPT_NAME")},
                          true),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"),
                          {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_CODE_NM"), QStringLiteral("dbeDept_code"),
                           QStringLiteral("dbeDept_code_nm")},
                          true, {.focusAfter = QStringLiteral("medPLAN_DATE")}),
        lookup::Department(QStringLiteral("pbtnDEPT_CODE"), {QStringLiteral("dbeDept_code"), QStringLiteral("dbeDept_code_nm")}),
        lookup::Item(QStringLiteral("pbtnITEM_CODE"),
                     {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                      QStringLiteral("edtGUMAE_UNIT_NM")},
                     {.afterPick = [this](TPopupBtn &) { itemChosen(); },
                      .afterClear = [this] { ClearFields({edtCOST_AMT, edtStock_Qty}); }}),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("edtC_CODE"), QStringLiteral("edtC_CODE_NM")}, false,
                         {.afterClear = [this] { ClearFields({edtCOST_AMT}); }}),
    });
    // Suppliers and confirmed prices come from quotations, not from here.
    PopupBtn(QStringLiteral("pbtnC_CODE"))->setEnabled(false);
}

void TfrmOAI010::buildPrintMenus()
{
    // Opens the resolution entry through BitBtn1Click, only when usable() allows the button.
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("결의서 등록"), bbtSave);
    OnUserAction(BitBtn1, &QPushButton::clicked, this, [this] {
        if (usable(BitBtn1, this))
            BitBtn1Click();
    });
    // The same three printouts in both menus: the request form to the preview
    // or the printer, the resolutions in their report windows.
    const auto entry = [this](QMenu *menu, const char *name, const QString &caption, std::function<void()> run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        OnUserAction(action, &QAction::triggered, this, std::move(run));
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    entry(PopupMenu1, "N4", QStringLiteral("구매의뢰서"), [this] { printRequest(true); });
    entry(PopupMenu1, "PR1", QStringLiteral("결   의   서"), [this] { showResolution(); });
    entry(PopupMenu1, "N5", QStringLiteral("공사 및 수선 결의서"), [this] { showWorksResolution(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    entry(PopupMenu2, "MenuItem1", QStringLiteral("구매의뢰서"), [this] { printRequest(false); });
    entry(PopupMenu2, "MenuItem2", QStringLiteral("결   의   서"), [this] { showResolution(); });
    entry(PopupMenu2, "N6", QStringLiteral("공사 및 수선 결의서"), [this] { showWorksResolution(); });
    // Each menu opens at its button's lower-left corner, mapped to screen coordinates.
    connect(bbtPreview, &QPushButton::clicked, this, [this] {
        if (usable(bbtPreview, this))
            PopupMenu1->popup(bbtPreview->mapToGlobal(QPoint(0, bbtPreview->height())));
    });
    connect(bbtPrint, &QPushButton::clicked, this, [this] {
        if (usable(bbtPrint, this))
            PopupMenu2->popup(bbtPrint->mapToGlobal(QPoint(0, bbtPrint->height())));
    });
    // The preview and print buttons are shown here because they open this screen's menus.
    bbtPreview->show();
    bbtPrint->show();
}

// The number of the request the list shows; a new one has none yet.
QString TfrmOAI010::shownRequest() const { return listText(QStringLiteral("PURC_NO")).trimmed(); }

void TfrmOAI010::printRequest(bool toPreview)
{
    const QString purcNo = shownRequest();
    // A request without a number, such as a new unsaved one, prints nothing.
    if (purcNo.isEmpty())
        return;
    // The form is a local object and lives only for this call.
    TfrmOAP010 form;
    form.Execute(purcNo, toPreview, this);
}

TfrmOAP030 *TfrmOAI010::showResolution()
{
    const QString purcNo = shownRequest();
    if (purcNo.isEmpty())
        return nullptr;
    // Non-modal and parented to the screen; callers get the window, or null when no request is
    // shown.
    auto *window = new TfrmOAP030(this);
    window->setRequest(purcNo);
    window->show();
    return window;
}

TfrmOAP040 *TfrmOAI010::showWorksResolution()
{
    const QString purcNo = shownRequest();
    if (purcNo.isEmpty())
        return nullptr;
    auto *window = new TfrmOAP040(this);
    window->setRequest(purcNo);
    window->show();
    return window;
}

// The resolution of the shown request, modal; the window goes when it closes.
void TfrmOAI010::BitBtn1Click()
{
    const QString purcNo = shownRequest();
    // Refused in every mode but browse.
    if (purcNo.isEmpty() || WorkMode != wmBrowse)
        return;
    // Created without a parent; ExecScreenModal runs it modally over this screen.
    auto *resolution = new TfrmOAI015;
    resolution->setRequest(purcNo);
    ExecScreenModal(resolution, this);
}

// Requests of every status.
Params TfrmOAI010::searchParams() const
{
    return DocumentScreen::searchParams() + Params{{QStringLiteral("APPR_GUBUN"), QString()}};
}

// ---------------------------------------------------------------- the line panel

// Stock, price history and the last price of the chosen item.
void TfrmOAI010::itemChosen()
{
    const QString item = edtITEM_CODE->text().trimmed();
    // Stock is read for the header's warehouse at the request date, so both of those header fields
    // should be set before an item is picked.
    edtStock_Qty->setValue(GetStockQty(edtSTRG_CODE->text().trimmed(), item, medPURC_DATE->dateText(), ScreenConnection()));
    rdgHistory->showItem(ScreenConnection(), item);
    db::Query q(ScreenConnection(), kLastPrice);
    q.bind(QStringLiteral("ITEM_CODE"), item).bind(QStringLiteral("USE_DATE"), medPURC_DATE->dateText()).exec();
    // When no inspection is found, the supplier is cleared and the confirmed price set to 0.
    const bool found = q.next();
    edtC_CODE->setText(found ? q.text(QStringLiteral("C_CODE")) : QString());
    edtC_CODE_NM->setText(found ? q.text(QStringLiteral("C_NAME")) : QString());
    edtCOST_AMT->setValue(found ? q.number(QStringLiteral("COST_AMT")) : 0);
    edtESTI_AMT->setValue(edtCOST_AMT->value());
}

void TfrmOAI010::needQtyLeft()
{
    const double need = edtNEED_QTY->value();
    // Example: a need of 10 with a stock of 4 gives 6; a stock of -2 gives 12, which exceeds the
    // need and is reported. A stock above the need gives a negative quantity, which the line check
    // (quantity > 0) then refuses.
    const double qty = need - edtStock_Qty->value();
    edtQTY->setValue(qty);
    if (qty > need) {
        ShowInfo(QStringLiteral("구매 수량을 확인해주세요."));
        // The focus is on its way to the next field; bring it back after.
        QTimer::singleShot(0, edtNEED_QTY, [this] { edtNEED_QTY->setFocus(Qt::OtherFocusReason); });
    }
}

void TfrmOAI010::glOnExitEvent(QWidget *control)
{
    // The base handling runs first; the purchase quantity is worked out only outside browse mode.
    DocumentScreen::glOnExitEvent(control);
    if (control == edtNEED_QTY && WorkMode != wmBrowse)
        needQtyLeft();
}

// ---------------------------------------------------------------- the request

void TfrmOAI010::startDocument()
{
    // A new request starts with both the request date and the planned date set to the system date.
    const QString today = GetSystemDate();
    medPURC_DATE->setPlainText(today);
    medPLAN_DATE->setPlainText(today);
}

QList<PanelCheck> TfrmOAI010::headerChecks() const
{
    // In the header, only the request date and the warehouse are required.
    return {{IsFilled(medPURC_DATE), QStringLiteral("의뢰일자는 반드시 입력하세요"), medPURC_DATE},
            {IsFilled(edtSTRG_CODE), QStringLiteral("의뢰창고는 반드시 입력하세요"), edtSTRG_CODE}};
}

QVector<RequestLine> TfrmOAI010::enteredLines() const
{
    const LineEditor *entered = lines();
    QVector<RequestLine> result;
    // Only rows the editor counts as lines are taken; values are listed in RequestLine's member
    // order, with numbers passed as decimal text.
    for (int row : entered->lineRows()) {
        const auto text = [&](const char *field) { return entered->text(row, QLatin1String(field)); };
        const auto number = [&](const char *field) { return numberText(entered->number(row, QLatin1String(field))); };
        result.append({text("ITEM_CODE"), number("QTY"), number("NEED_QTY"), text("C_CODE"), number("COST_AMT"),
                       number("ESTI_AMT"), text("REMARK"), text("EMER_CHK"), number("STOCK_QTY")});
    }
    return result;
}

void TfrmOAI010::writeDocument(db::Connection &conn, bool inserting)
{
    // A new request takes its date and warehouse from the current list row and leaves the serial
    // empty for WriteRequest to assign; an edit uses editKey().
    RequestKey key = KeyOf(inserting ? documentKey(cdsOA010MS->currentRow()) : editKey());
    if (inserting)
        key.purcNum.clear();   // the next serial of the day and warehouse
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    RequestHeader header{key, field("PURC_NO"), field("PLAN_DATE"), field("CHAR_NAME"), field("CHAR_TEL"),
                         field("REMARK"), field("DEPT_CODE")};
    // WriteRequest returns the serial. For a new request the list row then takes that serial, the
    // request number as it stands in header after the write, and status "3" with its name.
    const QString purcNum = WriteRequest(conn, header, enteredLines(), inserting);
    if (inserting) {
        setListValue(QStringLiteral("PURC_NUM"), purcNum.toDouble());
        setListValue(QStringLiteral("PURC_NO"), header.purcNo);
        setListValue(QStringLiteral("APPR_GUBUN"), QStringLiteral("3"));
        setListValue(QStringLiteral("APPR_GUBUN_NM"), sql::RequestStatusName(QStringLiteral("3")));
    }
}

// The list key's three values become the RequestKey that DeleteRequest works on.
void TfrmOAI010::removeDocument(db::Connection &conn, const Params &key) { DeleteRequest(conn, KeyOf(key)); }

#include "moc_OAI010.cpp"
