/*
 * The purchase order entry screen 구매발주 등록. Its list shows the order headers (OB010MS) of a period,
 * filtered by supplier and order number prefixes, and its lines grid shows the current order's
 * lines (OB010DT). The header panel mirrors list columns through setHeader, and a LineEditor moves
 * one line at a time between the line panel and the lines grid. Lines can be typed in or taken
 * from a purchase request picked in TfrmOBI011. Saving turns the list row and lines into an
 * OrderDraft for writeOrder; deleting passes the key to deleteOrder.
 */
#include "modules/orders/OBI010.h"
#include "session/Dialogs.h"

#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/PriceHistory.h"
#include "framework/SharedSql.h"
#include "framework/charts/PriceChart.h"
#include "modules/orders/OBI011.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orders;
using namespace kit;

namespace {

// %1 becomes the status-name expression for APPR_GUBUN. Each name comes from a MAX subquery, which
// yields one name or null. The LEFT JOIN keeps orders with no request; their warehouse and
// department names are then null. A null supplier or order number parameter becomes '', so its
// prefix LIKE matches every row.
const QString kSelect = QStringLiteral(R"(SELECT A.ORDE_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM,
  A.ORDE_NUM, A.PUT_DATE, A.ORDE_NO, A.ORDE_AMT, A.PURC_NO, A.ORDE_CHAR, A.ORDE_TEL, A.INSP_CHAR, A.INSP_TEL,
  A.DOCUMENT, A.GIVE_TERM, A.PAYM_TERM, A.DELI_TERM, A.REPA_TERM, A.APPR_GUBUN, %1 APPR_GUBUN_NM,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = B.STRG_CODE) STRG_CODE_NM, A.REMARK,
  B.STRG_CODE, (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = B.DEPT_CODE) DEPT_CODE_NM
FROM OB010MS A LEFT JOIN OA010MS B ON B.PURC_NO = A.PURC_NO
WHERE A.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND A.ORDE_NO LIKE COALESCE(:ORDE_NO,'') || '%'
ORDER BY A.ORDE_DATE, A.C_CODE, A.ORDE_NUM)").arg(sql::OrderStatusNameSql(QStringLiteral("A.APPR_GUBUN")));

// Reads the lines of one order by its three-part key. STOCK_QTY is a constant 0, so saved lines
// show no stock. OLD_SEQ repeats ORDE_SEQ, so the stored sequence travels with the line into draft
// as oldSeq. %1 is the unit-name expression for B.GUMAE_UNIT.
const QString kLines = QStringLiteral(R"(SELECT A.ORDE_SEQ, A.PURC_NO, A.PURC_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY,
  %1 GUMAE_UNIT_NM,
  A.COST_AMT, A.AMT, A.REMARK, A.PUT_END, A.PUT_QTY, A.ORDE_CANCEL, 0 STOCK_QTY, A.ORDE_SEQ OLD_SEQ,
  A.TAX_GUBUN, CASE A.TAX_GUBUN WHEN '1' THEN '1: 과  세' WHEN '2' THEN '2: 비과세' ELSE '' END TAX_GUBUN_NM,
  A.TAX_AMT, A.SUM_AMT
FROM OB010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.ORDE_DATE = :ORDE_DATE AND A.C_CODE = :C_CODE AND A.ORDE_NUM = :ORDE_NUM
ORDER BY A.ORDE_SEQ)").arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));

// Zero-width list and line columns carry fields the screen needs without showing them, such as the
// header terms and each line's request and receiving state. keyFields fixes the key order
// ORDE_DATE, C_CODE, ORDE_NUM, which KeyOf reads by position.
DocumentScreenSpec Spec()
{
    return {
        .caption = QStringLiteral("구매발주 등록"),
        .search = {
            {QStringLiteral("발주기간"), QStringLiteral("medORDE_DATE_S"), QStringLiteral("ORDE_DATE_S"), ListSearchField::Date},
            {QStringLiteral("~"), QStringLiteral("medORDE_DATE_E"), QStringLiteral("ORDE_DATE_E"), ListSearchField::Date},
            {QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_NM_S")},
            {QString(), QStringLiteral("edtC_CODE_S"), QStringLiteral("C_CODE"), ListSearchField::Text, 10, 70, true},
            {QStringLiteral("발주번호"), QStringLiteral("edtORDE_NO_S"), QStringLiteral("ORDE_NO"), ListSearchField::Code, 15},
        },
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOB010MS"),
                 {
                     {"ORDE_DATE", "발주일자", 80, "yyyy-mm-dd"},
                     {"C_CODE", "거래처", 60},
                     {"C_CODE_NM", "거래처명", 140},
                     {"ORDE_NUM", "", 0},
                     {"PUT_DATE", "납기예정", 80, "yyyy-mm-dd"},
                     {"ORDE_NO", "발주번호", 100},
                     {"ORDE_AMT", "금  액", 90, "#,##0"},
                     {"PURC_NO", "의뢰번호", 100},
                     {"ORDE_CHAR", "", 0}, {"ORDE_TEL", "", 0}, {"INSP_CHAR", "", 0}, {"INSP_TEL", "", 0}, {"DOCUMENT", "", 0},
                     {"GIVE_TERM", "", 0}, {"PAYM_TERM", "", 0}, {"DELI_TERM", "", 0}, {"REPA_TERM", "", 0}, {"APPR_GUBUN", "", 0},
                     {"APPR_GUBUN_NM", "확정구분", 70, {}, widgets::col::Center},
                     {"STRG_CODE_NM", "의뢰창고", 100},
                     {"REMARK", "비    고", 160},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("ORDE_DATE"), QStringLiteral("C_CODE"), QStringLiteral("ORDE_NUM")},
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOB010DT"),
                  {
                      {"ORDE_SEQ", "", 0}, {"PURC_NO", "", 0}, {"PURC_SEQ", "", 0}, {"ITEM_CODE", "", 0},
                      {"ITEM_NAME", "품 목 명", 170},
                      {"ITEM_STANDARD1", "규    격", 110},
                      {"QTY", "수량", 70, "#,##0.0"},
                      {"GUMAE_UNIT_NM", "단위", 50},
                      {"COST_AMT", "단  가", 90, "#,##0.0000"},
                      {"AMT", "금  액", 90, "#,##0"},
                      {"REMARK", "비    고", 140},
                      {"PUT_END", "", 0}, {"PUT_QTY", "", 0, "#,##0.0"}, {"ORDE_CANCEL", "", 0},
                      {"STOCK_QTY", "", 0, "#,##0"}, {"OLD_SEQ", "", 0},
                  },
                  {},
                  2,
                  {{QStringLiteral("갯수")}}},
        .gate = OrderGate(),
        .noLinesMessage = QStringLiteral("발주 품목을 입력하세요"),
        .history = &orders::OrderHistory(),
    };
}

// Names are read as Latin-1, so they must be plain ASCII object names.
QStringList Named(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *n : names)
        list << QString::fromLatin1(n);
    return list;
}

// Reads the key by position: entries 0, 1 and 2 must be ORDE_DATE, C_CODE and ORDE_NUM, in the
// order keyFields gives them.
OrderKey KeyOf(const Params &key) { return {key.at(0).second, key.at(1).second, key.at(2).second}; }

} // namespace

TfrmOBI010::TfrmOBI010(QWidget *parent) : DocumentScreen(QStringLiteral("OBI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOBI010"));
    // The grids and list records come from the base, which Spec built. cdsOB010DT is taken only
    // after buildLinePanel, because that method's setLines call is what gives lines() its editor.
    rgdOB010MS = listGrid();
    cdsOB010MS = listRecords();
    rgdOB010DT = linesGrid();
    buildHeader();
    buildLinePanel();
    cdsOB010DT = lines()->records();
    // The supplier code is filled by its search only.
    SetReadOnly(static_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtC_CODE_S"))), true);
    // After a pick, the item lookup fills in the stock and price history for the chosen item;
    // clearing the item empties both, so they do not stay on an item that has left the panel.
    InstallLookups({
        lookup::Supplier(QStringLiteral("pbtnC_CODE_S"), Named({"edtC_CODE_S", "edtC_CODE_NM_S"}), false),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), Named({"edtC_CODE", "edtC_CODE_NM"}), true),
        lookup::Item(QStringLiteral("pbtnITEM_CODE"),
                     Named({"edtITEM_CODE", "edtITEM_NAME", "edtITEM_STANDARD1", "edtGUMAE_UNIT_NM"}),
                     {.afterPick = [this](TPopupBtn &) { itemChosen(); },
                      .afterClear = [this] {
                          ClearFields({edtStock_Qty});
                          rdgHistory->showItem(ScreenConnection(), QString());
                      }}),
    });
    // Maps list columns onto header widgets by name. The second list holds the order date, the
    // supplier name and the supplier lookup button, which are the controls behind the ORDE_DATE
    // and C_CODE parts of the key.
    setHeader({{"ORDE_DATE", medORDE_DATE}, {"C_CODE", edtC_CODE}, {"C_CODE_NM", edtC_CODE_NM},
               {"PUT_DATE", medPUT_DATE}, {"ORDE_NO", edtORDE_NO}, {"REMARK", edtREMARK_MS},
               {"ORDE_CHAR", edtORDE_CHAR}, {"ORDE_TEL", edtORDE_TEL}, {"INSP_CHAR", edtINSP_CHAR},
               {"INSP_TEL", edtINSP_TEL}, {"GIVE_TERM", edtGIVE_TERM}, {"PAYM_TERM", edtPAYM_TERM},
               {"DELI_TERM", edtDELI_TERM}, {"REPA_TERM", edtREPA_TERM}, {"DOCUMENT", edtDOCUMENT},
               {"PURC_NO", edtPURC_NO}, {"DEPT_CODE_NM", edtDEPT_CODE_NM}, {"STRG_CODE", edtSTRG_CODE},
               {"STRG_CODE_NM", edtSTRG_CODE_NM}},
              {medORDE_DATE, edtC_CODE_NM, PopupBtn(QStringLiteral("pbtnC_CODE"))});
    setFocusPlan({.insert = medORDE_DATE, .edit = medPUT_DATE, .lastLineField = edtREMARK_DT,
                  .enterAppliesInEdit = false, .noLines = edtITEM_NAME});
    // Runs after every widget, lookup and mapping above exists.
    completeForm();
}

void TfrmOBI010::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medORDE_DATE = DateBox(panel, "medORDE_DATE");
    // Read-only: the supplier code arrives from the pbtnC_CODE lookup or from a request taken in
    // takeRequest.
    edtC_CODE = TextBox(panel, "edtC_CODE", 10, ReadOnly, 70);
    edtC_CODE_NM = TextBox(panel, "edtC_CODE_NM");
    medPUT_DATE = DateBox(panel, "medPUT_DATE");
    edtORDE_NO = TextBox(panel, "edtORDE_NO", 15, ReadOnly);
    edtREMARK_MS = TextBox(panel, "edtREMARK_MS", 100);
    edtORDE_CHAR = TextBox(panel, "edtORDE_CHAR", 30);
    edtORDE_TEL = TextBox(panel, "edtORDE_TEL", 30);
    edtINSP_CHAR = TextBox(panel, "edtINSP_CHAR", 30);
    edtINSP_TEL = TextBox(panel, "edtINSP_TEL", 30);
    edtGIVE_TERM = TextBox(panel, "edtGIVE_TERM", 30);
    edtPAYM_TERM = ComboBox(panel, "edtPAYM_TERM", {QStringLiteral("당사결재조건"), QStringLiteral("당월현금"),
                                                    QStringLiteral("익월현금"), QStringLiteral("60일어음"), QStringLiteral("90일어음")}, 30);
    // The empty entry lets the delivery term be left blank.
    edtDELI_TERM = ComboBox(panel, "edtDELI_TERM", {QStringLiteral("현장하차도"), QStringLiteral("현장도착도"), QString()}, 30);
    edtREPA_TERM = TextBox(panel, "edtREPA_TERM", 30);
    edtDOCUMENT = ComboBox(panel, "edtDOCUMENT", {QStringLiteral("세금계산서,거래명세표"),
                                                  QStringLiteral("세금계산서,거래명세표,통장사본"),
                                                  QStringLiteral("세금계산서,거래명세표,성적서")}, 80);
    edtPURC_NO = TextBox(panel, "edtPURC_NO", 15, ReadOnly);
    edtDEPT_CODE_NM = TextBox(panel, "edtDEPT_CODE_NM", 0, ReadOnly);
    edtSTRG_CODE_NM = TextBox(panel, "edtSTRG_CODE_NM", 0, ReadOnly);
    // The warehouse code stays hidden but is still mapped to STRG_CODE. It is filled from a
    // request, and itemChosen reads it for the stock figure.
    edtSTRG_CODE = TextBox(panel, "edtSTRG_CODE", 3, ReadOnly);
    edtSTRG_CODE->hide();
    bbtPurcSerch = makeButton(panel, QStringLiteral("bbtPurcSerch"), QStringLiteral("구매의뢰 내역 조회"));
    bbtPurcSerch->setFixedWidth(130);
    OnUserAction(bbtPurcSerch, &QPushButton::clicked, this, [this] { bbtPurcSerchClick(); });
    LabelledGrid(panel, {
        {Labelled(QStringLiteral("발주일자"), {medORDE_DATE}), Labelled(QStringLiteral("거 래 처"), {edtC_CODE, edtC_CODE_NM}),
         Labelled(QStringLiteral("납기예정"), {medPUT_DATE}), Labelled(QStringLiteral("발주번호"), {edtORDE_NO})},
        {Labelled(QStringLiteral("[ 발주 ] 담당"), {edtORDE_CHAR}), Labelled(QStringLiteral("전화번호"), {edtORDE_TEL}),
         Labelled(QStringLiteral("[ 검수 ] 담당"), {edtINSP_CHAR}), Labelled(QStringLiteral("전화번호"), {edtINSP_TEL})},
        {Labelled(QStringLiteral("납    기"), {edtGIVE_TERM}), Labelled(QStringLiteral("지불조건"), {edtPAYM_TERM}),
         Labelled(QStringLiteral("인도조건"), {edtDELI_TERM}), Labelled(QStringLiteral("하자기간"), {edtREPA_TERM})},
        {Labelled(QStringLiteral("구비서류"), {edtDOCUMENT}), Labelled(QStringLiteral("비    고"), {edtREMARK_MS}),
         Bare(bbtPurcSerch)},
        {Labelled(QStringLiteral("의뢰번호"), {edtPURC_NO}), Labelled(QStringLiteral("의뢰부서"), {edtDEPT_CODE_NM}),
         Labelled(QStringLiteral("의뢰창고"), {edtSTRG_CODE, edtSTRG_CODE_NM})},
    });
}

void TfrmOBI010::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 발주 품목 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtQTY = NumberBox(box, "edtQTY", 1, Positive);
    edtGUMAE_UNIT_NM = TextBox(box, "edtGUMAE_UNIT_NM", 0, ReadOnly, 50);
    edtCOST_AMT = NumberBox(box, "edtCOST_AMT", 4, Positive);
    edtAMT = NumberBox(box, "edtAMT", 0, ReadOnly);
    edtREMARK_DT = TextBox(box, "edtREMARK_DT", 40);
    edtStock_Qty = NumberBox(box, "edtStock_Qty", 1, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품    목"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("수    량"), {edtQTY, edtGUMAE_UNIT_NM})},
        {Labelled(QStringLiteral("단    가"), {edtCOST_AMT})},
        {Labelled(QStringLiteral("금    액"), {edtAMT})},
        {Labelled(QStringLiteral("비    고"), {edtREMARK_DT})},
        {Labelled(QStringLiteral("현 재 고"), {edtStock_Qty})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });
    // The history box is parented to the line panel's parent and placed in lineColumn with stretch
    // 1, so it does not sit inside the panel itself.
    auto *historyBox = new QGroupBox(QStringLiteral(" [ 최근 입고단가 정보 ] "), box->parentWidget());
    rdgHistory = new PriceHistory(historyBox);
    rdgHistory->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(historyBox))->addWidget(rdgHistory);
    // The line panel shows the current line in every mode, the item being entered while editing.
    AttachPriceChart(addButton(QStringLiteral("bbtPriceChart"), QStringLiteral("단가 추이"), bbtExcel),
                     [this] { return edtITEM_CODE->text(); });
    lineColumn()->addWidget(historyBox, 1);

    // Binds line columns to panel fields. newLine gives each entered line PUT_END 'N', PUT_QTY 0
    // and ORDE_CANCEL 'N', the state of a line with nothing received. The checks refuse a line
    // unless the trimmed item code has exactly 8 characters and the quantity is above 0. ORDE_SEQ
    // is the line number column, and the AMT sum feeds the list total below.
    auto *editor = new LineEditor(lineRecords(), rgdOB010DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"QTY", edtQTY, 1}, {"GUMAE_UNIT_NM", edtGUMAE_UNIT_NM}, {"COST_AMT", edtCOST_AMT}, {"AMT", edtAMT},
         {"REMARK", edtREMARK_DT}, {"STOCK_QTY", edtStock_Qty}},
        {.seq = QStringLiteral("ORDE_SEQ"), .price = QStringLiteral("COST_AMT"), .amount = QStringLiteral("AMT"),
         .countColumn = QStringLiteral("ITEM_NAME"), .sums = {QStringLiteral("AMT")},
         .newLine = {{QStringLiteral("PUT_END"), QStringLiteral("N")}, {QStringLiteral("PUT_QTY"), 0},
                     {QStringLiteral("ORDE_CANCEL"), QStringLiteral("N")}},
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY}},
         // Receiving addresses the line by its number: it stays the item it was
         // received as, with at least what was received.
         .refuseOverwrite = [this](int row) {
             // ReceivedLineRefusal weighs the row's stored item, received quantity and PUT_END
             // flag against the item and quantity now in the panel.
             return ReceivedLineRefusal(lines()->text(row, QStringLiteral("ITEM_CODE")), lines()->number(row, QStringLiteral("PUT_QTY")),
                                        lines()->text(row, QStringLiteral("PUT_END")), edtITEM_CODE->text().trimmed(), edtQTY->value());
         },
         .entryFocus = edtITEM_NAME},
        this);
    // From here on lines() returns this editor.
    setLines(editor);
    OnUserAction(editor, &LineEditor::lineShown, this, [this](int row) {
        // A row below 0, or a row that is not a line, clears the price history instead of leaving
        // the last item's history shown.
        if (row >= 0 && lines()->isLine(row))
            rdgHistory->showItem(ScreenConnection(), edtITEM_CODE->text());
        else
            rdgHistory->showItem(ScreenConnection(), QString());
    });
    // The list shows the amount being entered; cancelling the edit restores it.
    connect(editor, &LineEditor::linesChanged, this, [this] {
        // Runs only while inserting or editing, and only with a list row current, because
        // otherwise there is no row to update; ORDE_AMT then shows the sum of the lines' AMT.
        if (WorkMode != wmBrowse && cdsOB010MS->currentRow() >= 0)
            setListValue(QStringLiteral("ORDE_AMT"), lines()->sum(QStringLiteral("AMT")));
    });
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        // In browse mode the panel is only a view, so nothing is applied.
        if (WorkMode != wmBrowse)
            lines()->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        // Returns in browse mode, when nothing was removed, or while lines remain. Removing the
        // last line clears the request fields, which also lets bbtPurcSerchClick take a request
        // again in insert mode.
        if (WorkMode == wmBrowse || !lines()->removeCurrent() || lines()->lineCount() > 0)
            return;
        ClearFields({edtPURC_NO, edtDEPT_CODE_NM, edtSTRG_CODE, edtSTRG_CODE_NM});   // no request behind the order any more
    });
}

// ---------------------------------------------------------------- lines

void TfrmOBI010::itemChosen()
{
    // Stock of the chosen item in the request's warehouse, as of the order date.
    edtStock_Qty->setValue(GetStockQty(edtSTRG_CODE->text().trimmed(), edtITEM_CODE->text().trimmed(), medORDE_DATE->dateText()));
    rdgHistory->showItem(ScreenConnection(), edtITEM_CODE->text());
}

void TfrmOBI010::bbtPurcSerchClick()
{
    // The request dialog changes the document, so it is not offered while browsing.
    if (WorkMode == wmBrowse)
        return;
    if (WorkMode == wmInsert && !edtPURC_NO->text().trimmed().isEmpty())
        return;   // one request per order
    TfrmOBI011 dialog(this);
    // When editing an order that came from a request, the dialog opens on that request.
    if (WorkMode == wmEdit && !edtPURC_NO->text().trimmed().isEmpty())
        dialog.setRequest(edtPURC_NO->text().trimmed());
    // Only a pick confirmed through execute() is passed to takeRequest; otherwise the document is
    // left as it was.
    if (dialog.execute())
        takeRequest(dialog.picked());
}

// An order goes to one supplier: request lines priced with different
// suppliers (among themselves or against the order's) are refused, naming
// them, rather than all ordered from the last one's.
bool TfrmOBI010::refuseMixedSuppliers(const RequestPick &pick)
{
    QStringList names;
    // The order's own supplier counts only once the order has lines; an empty order takes its
    // supplier from the first request line that has a code.
    QString code = lines()->lineCount() > 0 ? edtC_CODE->text().trimmed() : QString();
    if (!code.isEmpty())
        names << edtC_CODE_NM->text().trimmed();
    bool mixed = false;
    for (const RequestPick::Line &line : pick.lines) {
        const QString lineCode = line.cCode.trimmed();
        // Request lines without a supplier code are neither named nor compared.
        if (lineCode.isEmpty())
            continue;
        // Each name is listed once, in the order it is met.
        if (!names.contains(line.cName.trimmed()))
            names << line.cName.trimmed();
        // Example: an empty order and request lines priced with A, A, B. The code becomes A at the
        // first line, the second line matches, and B sets mixed; the message then names A and B.
        if (code.isEmpty())
            code = lineCode;
        else if (lineCode != code)
            mixed = true;
    }
    if (!mixed)
        return false;
    ShowInfo(QStringLiteral("거래처가 다른 품목은 한 발주서로 발주할 수 없습니다.\n거래처별로 나누어 발주하십시오. (%1)")
                 .arg(names.join(QStringLiteral(", "))));
    return true;
}

void TfrmOBI010::takeRequest(const RequestPick &pick)
{
    if (refuseMixedSuppliers(pick))
        return;
    int taken = 0;
    for (const RequestPick::Line &line : pick.lines) {
        // A request line already among the order's lines is not taken twice.
        bool present = false;
        // The pair PURC_NO and PURC_SEQ identifies a request line, and every present line is
        // scanned for it.
        for (int row : lines()->lineRows())
            present = present || (lines()->text(row, QStringLiteral("PURC_NO")) == pick.purcNo
                                  && lines()->text(row, QStringLiteral("PURC_SEQ")) == line.purcSeq);
        if (present)
            continue;
        // Each new line carries its request number and sequence, so a later pick of the same
        // request skips it.
        lines()->appendLine({{QStringLiteral("PURC_NO"), pick.purcNo}, {QStringLiteral("PURC_SEQ"), line.purcSeq},
                             {QStringLiteral("ITEM_CODE"), line.itemCode}, {QStringLiteral("ITEM_NAME"), line.itemName},
                             {QStringLiteral("ITEM_STANDARD1"), line.standard}, {QStringLiteral("QTY"), line.qty},
                             {QStringLiteral("STOCK_QTY"), line.stock}, {QStringLiteral("GUMAE_UNIT_NM"), line.unit},
                             {QStringLiteral("COST_AMT"), line.cost}, {QStringLiteral("REMARK"), line.remark}});
        // The header supplier follows each appended line and ends as the last one's.
        edtC_CODE->setText(line.cCode);
        edtC_CODE_NM->setText(line.cName);
        ++taken;
    }
    // When every picked line was already present, the header keeps its request fields and due date
    // as they were.
    if (taken == 0)
        return;
    // The request's plan date fills the due date only when it is blank, so a date the user typed
    // is kept.
    if (medPUT_DATE->isBlank())
        medPUT_DATE->setPlainText(pick.planDate);
    // The request's number, department and warehouse replace the header's; the warehouse code then
    // drives the stock figure in itemChosen.
    edtPURC_NO->setText(pick.purcNo);
    edtDEPT_CODE_NM->setText(pick.deptName);
    edtSTRG_CODE->setText(pick.strgCode);
    edtSTRG_CODE_NM->setText(pick.strgName);
}

// ---------------------------------------------------------------- the document

void TfrmOBI010::startDocument() { medORDE_DATE->setPlainText(GetSystemDate()); }

QList<PanelCheck> TfrmOBI010::headerChecks() const
{
    // A missing supplier sends focus to the supplier name, because the code box is read-only.
    return {{IsFilled(medORDE_DATE), QStringLiteral("발주일자는 반드시 입력하세요"), medORDE_DATE},
            {IsFilled(edtC_CODE), QStringLiteral("거래처는 반드시 입력하세요"), edtC_CODE_NM}};
}

OrderDraft TfrmOBI010::draft(bool inserting) const
{
    // The header values are read from the current list row, not from the header widgets.
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    OrderDraft d;
    d.inserting = inserting;
    // A new order has no number yet, so ORDE_NUM stays empty, and writeDocument reads back from
    // order.key the number that writeOrder leaves there. Editing keeps the key the document was
    // opened with, taken from editKey.
    d.key = inserting ? OrderKey{field("ORDE_DATE"), field("C_CODE"), QString()} : KeyOf(editKey());
    d.ordeNo = field("ORDE_NO");
    d.putDate = field("PUT_DATE");
    d.purcNo = field("PURC_NO");
    d.ordeChar = field("ORDE_CHAR");
    d.ordeTel = field("ORDE_TEL");
    d.inspChar = field("INSP_CHAR");
    d.inspTel = field("INSP_TEL");
    d.document = field("DOCUMENT");
    d.giveTerm = field("GIVE_TERM");
    d.paymTerm = field("PAYM_TERM");
    d.deliTerm = field("DELI_TERM");
    d.repaTerm = field("REPA_TERM");
    d.remark = field("REMARK");
    const LineEditor *entered = lines();
    for (int row : entered->lineRows()) {
        OrderLine line;
        // oldSeq is left empty when inserting; when editing it is the stored ORDE_SEQ that kLines
        // copied into OLD_SEQ.
        line.oldSeq = inserting ? QString() : entered->text(row, QStringLiteral("OLD_SEQ"));
        line.purcNo = entered->text(row, QStringLiteral("PURC_NO"));
        line.purcSeq = entered->text(row, QStringLiteral("PURC_SEQ"));
        line.itemCode = entered->text(row, QStringLiteral("ITEM_CODE"));
        line.qty = entered->number(row, QStringLiteral("QTY"));
        line.costAmt = entered->number(row, QStringLiteral("COST_AMT"));
        // The amount is recomputed from quantity and price, not read from AMT: 2.5 at 1,200.0000
        // gives 3,000.
        line.amt = line.qty * line.costAmt;
        line.remark = entered->text(row, QStringLiteral("REMARK"));
        d.lines << line;
    }
    return d;
}

void TfrmOBI010::writeDocument(db::Connection &conn, bool inserting)
{
    OrderDraft order = draft(inserting);
    OrderTotals totals;
    // The list row is updated afterwards from what writeOrder leaves in order and totals.
    writeOrder(conn, order, &totals);
    if (inserting) {
        setListValue(QStringLiteral("ORDE_NUM"), order.key.ordeNum.toInt());
        setListValue(QStringLiteral("ORDE_NO"), order.ordeNo);
        // A new order is listed with status '3', named through sql::OrderStatusName.
        setListValue(QStringLiteral("APPR_GUBUN"), QStringLiteral("3"));
        setListValue(QStringLiteral("APPR_GUBUN_NM"), sql::OrderStatusName(QStringLiteral("3")));
    }
    // ORDE_AMT takes the total that writeOrder computed, replacing the running sum shown during
    // entry.
    setListValue(QStringLiteral("ORDE_AMT"), totals.amt);
}

void TfrmOBI010::removeDocument(db::Connection &conn, const Params &key)
{
    // The order number is taken from the list row and passed along with the key.
    deleteOrder(conn, KeyOf(key), listText(QStringLiteral("ORDE_NO")));
}

// ---------------------------------------------------------------- fields

void TfrmOBI010::glOnExitEvent(QWidget *control)
{
    // The base handling runs first. Leaving a date box in the search panel checks its date;
    // leaving the quantity or price outside browse mode recomputes the amount, so 3 at 1,500.0000
    // gives 4,500.
    DocumentScreen::glOnExitEvent(control);
    // The search dates are checked as the document's are.
    if (auto *date = qobject_cast<widgets::MaskEdit *>(control); date && searchPanel().contains(control))
        CheckDateOnLeave(date);
    else if ((control == edtQTY || control == edtCOST_AMT) && WorkMode != wmBrowse)
        edtAMT->setValue(edtQTY->value() * edtCOST_AMT->value());
}

#include "moc_OBI010.cpp"
