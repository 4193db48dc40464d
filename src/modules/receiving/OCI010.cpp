/*
 * Builds the inspection-receipt screen on DocumentScreen: a searchable list of OC010MS receipts, a
 * header panel, and a line panel whose LineEditor holds the OC010DT lines. A line's receipt
 * quantity, amount and tax are recomputed from ordered quantity, conversion, price and tax type
 * whenever one of those fields is left or the tax type changes. While editing, the list row
 * mirrors the running totals. Lines are typed in against the item lookup or taken from order lines
 * picked in TfrmOCI011. Saving gathers header and lines into a ReceiptDraft for writeReceipt, then
 * copies the assigned number and totals back into the list row.
 */
#include "modules/receiving/OCI010.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "framework/TextHelpers.h"
#include "modules/receiving/OCI011.h"
#include "modules/receiving/OCP070.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace receiving;
using namespace kit;

namespace {

// Only the leading digit of these texts is read elsewhere: a text starting with '2' selects the
// second combo entry. kLines builds the same two texts in SQL.
const QString kTaxable = QStringLiteral("1: 과  세");
const QString kTaxFree = QStringLiteral("2: 비과세");

// An empty or null supplier code or number becomes just '%' after COALESCE, so that filter matches
// every row, and the BETWEEN date bounds are inclusive. The names come from MAX subqueries, so a
// receipt whose master row is missing still appears, with a null name.
const QString kSelect = QStringLiteral(R"(SELECT A.INSP_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.INSP_NUM, A.INSP_NO, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, A.INSP_EMP_NO,
  (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.INSP_EMP_NO) INSP_EMP_NO_NM, A.INSP_NAME,
  A.PUT_DATE, A.PUT_EMP_NO, (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.PUT_EMP_NO) PUT_EMP_NO_NM,
  A.PUT_AMT, A.TAX_AMT, A.SUM_AMT
FROM OC010MS A
WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND A.INSP_NO LIKE COALESCE(:INSP_NO,'') || '%'
ORDER BY A.INSP_DATE, A.C_CODE, A.INSP_NUM)");

// %1 and %2 are filled by sql::UnitName for the GUMAE_UNIT and SOOBUL_UNIT columns. CHANGE_QTY
// falls back to 1 when the item has none, so quantities then convert one to one.
const QString kLines = QStringLiteral(R"(SELECT A.INSP_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.ORDE_QTY, A.NORM_QTY,
  A.BAD_QTY, %1 GUMAE_UNIT_NM, A.INSP_STAT,
  (SELECT MAX(Z.DETAIL_NAME) FROM ZX010MS Z WHERE Z.HEAD = 'O0003' AND Z.DETAIL = A.INSP_STAT) INSP_STAT_NM,
  A.PUT_QTY, %2 SOOBUL_UNIT_NM, A.COST_AMT, A.AMT, A.TAX_AMT, A.REMARK,
  CASE A.TAX_GUBUN WHEN '2' THEN '2: 비과세' ELSE '1: 과  세' END TAX_GUBUN_NM, A.ORDE_NO, A.ORDE_SEQ,
  COALESCE(B.CHANGE_QTY,1) CHANGE_QTY, B.SOOBUL_YN
FROM OC010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.INSP_DATE = :INSP_DATE AND A.C_CODE = :C_CODE AND A.INSP_NUM = :INSP_NUM
ORDER BY A.INSP_SEQ)")
    .arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")), sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// Only items with USE_YN = 'Y', ordered by name. The seven columns line up with the seven target
// fields of the item lookup in the constructor.
const QString kItems = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 GUMAE_UNIT_NM, %2 SOOBUL_UNIT_NM, "
    "  COALESCE(A.CHANGE_QTY,1) CHANGE_QTY, A.SOOBUL_YN FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_NAME")
    .arg(sql::UnitName(QStringLiteral("A.GUMAE_UNIT")), sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

// The item's price on its latest receipt: a hint for the price to type.
const QString kLastCost = sql::ItemReceiptsSql();

// Row background for lines whose SOOBUL_YN is N.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);


// keyFields name the list columns that identify a receipt. draft() reads the key by position as
// date, supplier and number, so this order must hold.
DocumentScreenSpec Spec()
{
    return {
        .caption = QStringLiteral("검수입고 등록"),
        .search = {
            {QStringLiteral("검수기간"), QStringLiteral("medINSP_DATE_S"), QStringLiteral("INSP_DATE_S"), ListSearchField::Date},
            {QStringLiteral("~"), QStringLiteral("medINSP_DATE_E"), QStringLiteral("INSP_DATE_E"), ListSearchField::Date},
            {QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_NM_S")},
            {QString(), QStringLiteral("edtC_CODE_S"), QStringLiteral("C_CODE"), ListSearchField::Text, 10, 70, true},
            {QStringLiteral("입고번호"), QStringLiteral("edtINSP_NO_S"), QStringLiteral("INSP_NO"), ListSearchField::Code, 15},
        },
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOC010MS"),
                 {
                     {"INSP_DATE", "검수일자", 80, "yyyy-mm-dd"},      // 0
                     {"C_CODE", "거래처코드", 0},
                     {"C_CODE_NM", "거래처명", 140},
                     {"INSP_NUM", "검수넘버", 0},
                     {"INSP_NO", "입고번호", 100},
                     {"STRG_CODE", "창고코드", 0},                      // 5
                     {"STRG_CODE_NM", "입고창고", 100},
                     {"INSP_EMP_NO", "검수사번", 0},
                     {"INSP_EMP_NO_NM", "검수자", 70},
                     {"INSP_NAME", "업체검수자", 80},
                     {"PUT_DATE", "입고일자", 80, "yyyy-mm-dd"},        // 10
                     {"PUT_EMP_NO", "입고사번", 0},
                     {"PUT_EMP_NO_NM", "입고사원", 70},
                     {"PUT_AMT", "금  액", 90, "#,##0"},
                     {"TAX_AMT", "부가세액", 80, "#,##0"},
                     {"SUM_AMT", "합계금액", 90, "#,##0"},               // 15
                 },
                 {{QStringLiteral("검  수  확  인"), 8, 9}, {QStringLiteral("입  고  확  인"), 10, 12}},
                 3,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("INSP_DATE"), QStringLiteral("C_CODE"), QStringLiteral("INSP_NUM")},
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOC010DT"),
                  {
                      {"INSP_SEQ", "순번", 0, "#,##0"},                  // 0
                      {"ITEM_CODE", "품목코드", 0},
                      {"ITEM_NAME", "품 목 명", 170},
                      {"ITEM_STANDARD1", "규    격", 110},
                      {"ORDE_QTY", "발주수량", 0, "#,##0.0"},
                      {"NORM_QTY", "검수수량", 0, "#,##0.0"},            // 5
                      {"BAD_QTY", "불량수량", 0, "#,##0.0"},
                      {"GUMAE_UNIT_NM", "구매단위", 0},
                      {"INSP_STAT", "검수코드", 0},
                      {"INSP_STAT_NM", "검수상태", 0},
                      {"PUT_QTY", "수량", 70, "#,##0.0"},                // 10
                      {"SOOBUL_UNIT_NM", "단위", 50},
                      {"COST_AMT", "단  가", 90, "#,##0.0000"},
                      {"AMT", "금  액", 90, "#,##0"},
                      {"TAX_AMT", "부가세액", 80, "#,##0"},
                      {"REMARK", "비  고", 140},                         // 15
                      {"TAX_GUBUN_NM", "과세구분", 0},
                      {"ORDE_NO", "발주관리번호", 0},
                      {"ORDE_SEQ", "발주순번", 0},
                      {"CHANGE_QTY", "환산수량", 0, "#,##0.0"},
                      {"SOOBUL_YN", "수불관리여부", 0},                  // 20
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = ReceiptGate(),
        .noLinesMessage = QStringLiteral("입고 품목을 입력하세요"),
        .printable = true,
        .history = &receiving::ReceiptHistory(),
    };
}

// Turns Latin-1 literals into the QStringList form the lookups take for their target field names.
QStringList Named(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *n : names)
        list << QString::fromLatin1(n);
    return list;
}

} // namespace

// The order matters here. The grids and record sets come from the base, lines() exists only after
// buildLinePanel has called setLines, the lookups name widgets the builders create, and
// completeForm runs last.
TfrmOCI010::TfrmOCI010(QWidget *parent) : DocumentScreen(QStringLiteral("OCI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOCI010"));
    rgdOC010MS = listGrid();
    cdsOC010MS = listRecords();
    rgdOC010DT = linesGrid();
    buildHeader();
    buildLinePanel();
    cdsOC010DT = lines()->records();
    // After an item is picked, itemPicked recomputes the line. Clearing the item also empties the
    // last-cost hint and the derived receipt quantity.
    InstallLookups({
        lookup::Supplier(QStringLiteral("pbtnC_CODE_S"), Named({"edtC_CODE_S", "edtC_CODE_NM_S"}), false),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), Named({"edtC_CODE", "edtC_CODE_NM"}), true),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"), Named({"edtSTRG_CODE", "edtSTRG_CODE_NM"}), false),
        lookup::Employee(QStringLiteral("pbtnINSP_EMP_NO"), Named({"edtINSP_EMP_NO", "edtINSP_EMP_NO_NM"})),
        {QStringLiteral("pbtnITEM_CODE"),
         Named({"edtITEM_CODE", "edtITEM_NAME", "edtITEM_STANDARD1", "edtGUMAE_UNIT_NM", "edtSOOBUL_UNIT_NM",
                "edtCHANGE_QTY", "edtSOOBUL_YN"}),
         kItems, QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
         {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("발주단위"),
          QStringLiteral("수불단위"), QStringLiteral("환산수량"), QStringLiteral("수불관리여부")},
         {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6"), QStringLiteral("6"),
          QStringLiteral("0"), QStringLiteral("0")},
         {.afterPick = [this](TPopupBtn &) { itemPicked(); },
          .afterClear = [this] { ClearFields({edtLastCost, edtPUT_QTY}); }}},
    });
    setHeader({{"INSP_DATE", medINSP_DATE}, {"INSP_NO", edtINSP_NO}, {"C_CODE", edtC_CODE}, {"C_CODE_NM", edtC_CODE_NM},
               {"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM}, {"INSP_EMP_NO", edtINSP_EMP_NO},
               {"INSP_EMP_NO_NM", edtINSP_EMP_NO_NM}, {"INSP_NAME", edtINSP_NAME}},
              {medINSP_DATE, edtC_CODE_NM, PopupBtn(QStringLiteral("pbtnC_CODE"))});
    setFocusPlan({.insert = medINSP_DATE, .edit = edtSTRG_CODE, .lastLineField = edtREMARK, .noLines = edtITEM_NAME});
    completeForm();
}

void TfrmOCI010::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medINSP_DATE = DateBox(panel, "medINSP_DATE");
    edtINSP_NO = TextBox(panel, "edtINSP_NO", 15, ReadOnly);
    edtC_CODE = TextBox(panel, "edtC_CODE", 10, ReadOnly, 70);
    edtC_CODE_NM = TextBox(panel, "edtC_CODE_NM");
    edtSTRG_CODE = CodeBox(panel, "edtSTRG_CODE", 3, 50);
    edtSTRG_CODE_NM = TextBox(panel, "edtSTRG_CODE_NM", 0, ReadOnly);
    edtINSP_EMP_NO = TextBox(panel, "edtINSP_EMP_NO", 8, Plain, 80);
    edtINSP_EMP_NO_NM = TextBox(panel, "edtINSP_EMP_NO_NM", 0, ReadOnly);
    edtINSP_NAME = TextBox(panel, "edtINSP_NAME", 10);
    bbtOrdeSerch = makeButton(panel, QStringLiteral("bbtOrdeSerch"), QStringLiteral("구매발주 내역 조회"));
    bbtOrdeSerch->setFixedWidth(130);
    OnUserAction(bbtOrdeSerch, &QPushButton::clicked, this, [this] { bbtOrdeSerchClick(); });
    LabelledGrid(panel, {
        {Labelled(QStringLiteral("검수일자"), {medINSP_DATE}), Labelled(QStringLiteral("입고번호"), {edtINSP_NO}),
         Labelled(QStringLiteral("거래처"), {edtC_CODE, edtC_CODE_NM})},
        {Labelled(QStringLiteral("입고창고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
         Labelled(QStringLiteral("검 수 자"), {edtINSP_EMP_NO, edtINSP_EMP_NO_NM}),
         Labelled(QStringLiteral("업체확인"), {edtINSP_NAME}), Bare(bbtOrdeSerch)},
    });
}

void TfrmOCI010::buildLinePanel()
{
    using namespace widgets;
    // Items kept outside the stock books stand out.
    rgdOC010DT->setRowStyler([this](int row, CellStyle &style) {
        // Compares against exactly "N", so an empty or missing flag leaves the row unstyled.
        if (cdsOC010DT->value(row, QStringLiteral("SOOBUL_YN")).toString() == QLatin1String("N"))
            style.background = kSkyBlue;
    });

    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 입고 품목 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtORDE_QTY = NumberBox(box, "edtORDE_QTY", 2, Positive);
    edtGUMAE_UNIT_NM = TextBox(box, "edtGUMAE_UNIT_NM", 0, ReadOnly, 50);
    // The item's conversion as the receipt quantity is computed with it: all its decimals.
    edtCHANGE_QTY = NumberBox(box, "edtCHANGE_QTY", db::kQtyScale, ReadOnly);
    // Never typed: recomputeLine derives it from the ordered quantity and the conversion.
    edtPUT_QTY = NumberBox(box, "edtPUT_QTY", 2, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    cbTAX_GUBUN = new QComboBox(box);
    cbTAX_GUBUN->setObjectName(QStringLiteral("cbTAX_GUBUN"));
    cbTAX_GUBUN->addItems({kTaxable, kTaxFree});
    // Holds four decimals so that prices brought in from order lines keep their fractions, while
    // glOnKeyDown limits what can be typed.
    edtCOST_AMT = NumberBox(box, "edtCOST_AMT", 4, Positive);
    edtAMT = NumberBox(box, "edtAMT", 0, ReadOnly);
    edtTax_amt = NumberBox(box, "edtTax_amt", 0, ReadOnly);
    // A read-only hint filled by showLastCost.
    edtLastCost = NumberBox(box, "edtLastCost", 4, ReadOnly);
    edtREMARK = TextBox(box, "edtREMARK", 40);
    // Held for the line without being shown: the tax type as the line
    // stores it, the item's stock-managed flag and the order line it came from.
    edtTAX_GUBUN = TextBox(box, "edtTAX_GUBUN");
    edtSOOBUL_YN = TextBox(box, "edtSOOBUL_YN");
    edtORDE_NO = TextBox(box, "edtORDE_NO");
    edtORDE_SEQ = TextBox(box, "edtORDE_SEQ");
    // Hidden, but still mapped in the LineEditor below, so their values travel with each line.
    for (QWidget *held : {edtTAX_GUBUN, edtSOOBUL_YN, edtORDE_NO, edtORDE_SEQ})
        held->hide();
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("발주입고"), {edtORDE_QTY, edtGUMAE_UNIT_NM})},
        {Labelled(QStringLiteral("환    산"), {edtCHANGE_QTY})},
        {Labelled(QStringLiteral("입    고"), {edtPUT_QTY, edtSOOBUL_UNIT_NM})},
        {Bare(new QLabel(QStringLiteral("[입고 = 발주 * 환산]"), box))},
        {Labelled(QStringLiteral("과세구분"), {cbTAX_GUBUN})},
        {Labelled(QStringLiteral("단    가"), {edtCOST_AMT})},
        {Labelled(QStringLiteral("금    액"), {edtAMT})},
        {Labelled(QStringLiteral("부가세액"), {edtTax_amt})},
        {Labelled(QStringLiteral("최근입고단가"), {edtLastCost})},
        {Labelled(QStringLiteral("비    고"), {edtREMARK})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // Maps line columns to the input widgets. The LineRules say which columns are sequence,
    // quantity, price and amount, and which are summed.
    auto *editor = new LineEditor(lineRecords(), rgdOC010DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"ORDE_QTY", edtORDE_QTY, 1}, {"GUMAE_UNIT_NM", edtGUMAE_UNIT_NM}, {"CHANGE_QTY", edtCHANGE_QTY},
         {"PUT_QTY", edtPUT_QTY}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"COST_AMT", edtCOST_AMT}, {"AMT", edtAMT},
         {"TAX_AMT", edtTax_amt}, {"REMARK", edtREMARK}, {"TAX_GUBUN_NM", edtTAX_GUBUN, kTaxable},
         {"SOOBUL_YN", edtSOOBUL_YN}, {"ORDE_NO", edtORDE_NO}, {"ORDE_SEQ", edtORDE_SEQ}},
        {.table = QStringLiteral("OC010DT"), .seq = QStringLiteral("INSP_SEQ"), .qty = QStringLiteral("ORDE_QTY"),
         .price = QStringLiteral("COST_AMT"),
         .amount = QStringLiteral("AMT"), .countColumn = QStringLiteral("ITEM_NAME"),
         .sums = {QStringLiteral("AMT"), QStringLiteral("TAX_AMT")},
         .newLine = {{QStringLiteral("BAD_QTY"), 0}},
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드를 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtPUT_QTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtORDE_QTY}},
         .entryFocus = edtITEM_NAME,
         // Each line answers for its own order line, even for the same item.
         .repeat = LineRules::Repeat::NewLine},
        this);
    setLines(editor);
    OnUserAction(editor, &LineEditor::lineShown, this, [this](int) {
        // A stored tax text starting with '2' shows the second entry. Anything else, empty
        // included, shows the first.
        cbTAX_GUBUN->setCurrentIndex(edtTAX_GUBUN->text().startsWith(u'2') ? 1 : 0);
        showLastCost();
    });
    // Keeps the hidden tax text in step with the combo so the line stores it. In browse mode only
    // the text follows and nothing is recomputed.
    connect(cbTAX_GUBUN, &QComboBox::currentIndexChanged, this, [this] {
        edtTAX_GUBUN->setText(cbTAX_GUBUN->currentText());
        if (WorkMode != wmBrowse)
            recomputeLine();
    });
    // The list shows the totals being entered; cancelling the edit restores them.
    connect(editor, &LineEditor::linesChanged, this, [this] {
        // Nothing is mirrored in browse mode or when the list has no current row.
        if (WorkMode == wmBrowse || cdsOC010MS->currentRow() < 0)
            return;
        // With line amounts summing to 10000 and tax to 1000, the list shows PUT_AMT 10000,
        // TAX_AMT 1000 and SUM_AMT 11000.
        const double amt = lines()->sum(QStringLiteral("AMT")), tax = lines()->sum(QStringLiteral("TAX_AMT"));
        setListValue(QStringLiteral("PUT_AMT"), amt);
        setListValue(QStringLiteral("TAX_AMT"), tax);
        setListValue(QStringLiteral("SUM_AMT"), amt + tax);
    });
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] { btnLineAppendClick(); });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] { btnLineDeleteClick(); });
}

// ---------------------------------------------------------------- lines

void TfrmOCI010::recomputeLine()
{
    // Receipt quantity is ordered quantity times conversion at kQtyScale: 3 ordered at a
    // conversion of 12 gives 36.
    edtPUT_QTY->setValue(db::multiplyAt(edtORDE_QTY->value(), edtCHANGE_QTY->value(), db::kQtyScale));
    // The amount is priced on the ordered quantity, not the receipt quantity: 3 at a price of 1500
    // gives 4500.
    const double amt = db::multiplyAt(edtORDE_QTY->value(), edtCOST_AMT->value(), db::kValueScale);
    edtAMT->setValue(amt);
    // Tax is computed only for a positive amount, from the tax type text now in the combo. A zero
    // amount gives zero tax.
    edtTax_amt->setValue(amt > 0 ? LineTax(amt, cbTAX_GUBUN->currentText()) : 0.0);
}

// A line taken from an order answers for that order line only while it holds
// the order's item: another item typed over it is a line of its own.
void TfrmOCI010::itemPicked()
{
    const int row = cdsOC010DT->currentRow();
    // Compares with the item stored on the current row. With no current row (-1), the order link
    // is kept.
    if (row >= 0 && cdsOC010DT->value(row, QStringLiteral("ITEM_CODE")).toString().trimmed() != edtITEM_CODE->text().trimmed())
        ClearFields({edtORDE_NO, edtORDE_SEQ});
    // Runs after the lookup has filled the new item's conversion, so the derived quantity uses it.
    recomputeLine();
    showLastCost();
}

void TfrmOCI010::showLastCost()
{
    // With no item or no earlier receipt the hint shows 0. Only the first row the query returns is
    // read.
    const QString item = edtITEM_CODE->text().trimmed();
    double cost = 0;
    if (!item.isEmpty()) {
        db::Query q(ScreenConnection(), kLastCost);
        q.bind(QStringLiteral("ITEM_CODE"), item).exec();
        if (q.next())
            cost = q.number(QStringLiteral("COST_AMT"));
    }
    edtLastCost->setValue(cost);
}

void TfrmOCI010::btnLineAppendClick()
{
    if (WorkMode == wmBrowse)
        return;
    // Recomputing before apply keeps the stored figures current even when the last edited field
    // was never left.
    recomputeLine();
    lines()->apply();
}

void TfrmOCI010::btnLineDeleteClick()
{
    if (WorkMode != wmBrowse)
        lines()->removeCurrent();
}

void TfrmOCI010::printDocument(bool toPreview)
{
    TfrmOCP070 form;
    // The report is chosen by the INSP_NO of the current list row.
    form.Execute(listText(QStringLiteral("INSP_NO")), toPreview, this);
}

void TfrmOCI010::bbtOrdeSerchClick()
{
    if (WorkMode == wmBrowse)
        return;
    // The order search is per supplier, so without a supplier the user is sent to pick one first.
    if (edtC_CODE->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("거래처를 먼저 선택하고 발주 내역을 조회하세요"));
        edtC_CODE_NM->setFocus();
        return;
    }
    const QString today = GetSystemDate();
    // The search runs from the first of the current month, built from the system date's first
    // eight characters followed by 01, up to today.
    TfrmOCI011 dialog(edtC_CODE->text().trimmed(), edtC_CODE_NM->text().trimmed(), today.left(8) + QStringLiteral("01"),
                      today, this);
    if (dialog.execute())
        takeOrderLines(dialog.picked());
}

void TfrmOCI010::takeOrderLines(const QVector<OrderLinePick> &picked)
{
    // Each picked order line becomes a line of its own, and NORM_QTY starts equal to the ordered
    // quantity.
    for (const OrderLinePick &line : picked) {
        lines()->appendLine({{QStringLiteral("ITEM_CODE"), line.itemCode}, {QStringLiteral("ITEM_NAME"), line.itemName},
                             {QStringLiteral("ITEM_STANDARD1"), line.standard}, {QStringLiteral("GUMAE_UNIT_NM"), line.gumaeUnit},
                             {QStringLiteral("ORDE_QTY"), line.ordeQty}, {QStringLiteral("NORM_QTY"), line.ordeQty},
                             {QStringLiteral("CHANGE_QTY"), line.changeQty}, {QStringLiteral("PUT_QTY"), line.putQty},
                             {QStringLiteral("SOOBUL_UNIT_NM"), line.soobulUnit}, {QStringLiteral("COST_AMT"), line.costAmt},
                             {QStringLiteral("TAX_AMT"), line.taxAmt}, {QStringLiteral("TAX_GUBUN_NM"), line.taxText},
                             {QStringLiteral("ORDE_NO"), line.ordeNo}, {QStringLiteral("ORDE_SEQ"), line.ordeSeq},
                             {QStringLiteral("SOOBUL_YN"), line.soobulYn}});
        // A picked line's warehouse overwrites the header's. With several picks, the last one that
        // has a warehouse wins.
        if (!line.strgCode.isEmpty()) {
            edtSTRG_CODE->setText(line.strgCode);
            edtSTRG_CODE_NM->setText(line.strgName);
        }
    }
    rgdOC010DT->setFocus();
}

// ---------------------------------------------------------------- the document

void TfrmOCI010::startDocument()
{
    // A new receipt starts with today's date and the signed-in employee as inspector.
    medINSP_DATE->setPlainText(GetSystemDate());
    edtINSP_EMP_NO->setText(gEmpNo);
    // MAX returns one row even when no employee matches, so the name is then just empty.
    edtINSP_EMP_NO_NM->setText(db::Query::scalar(ScreenConnection(),
        QStringLiteral("SELECT MAX(EMP_K_NAME) FROM QA010MS WHERE EMP_NO = :EMP_NO"), {{QStringLiteral("EMP_NO"), gEmpNo}}));
}

QList<PanelCheck> TfrmOCI010::headerChecks() const
{
    return {{IsFilled(medINSP_DATE), QStringLiteral("검수일자는 반드시 입력하세요"), medINSP_DATE},
            {IsFilled(edtC_CODE), QStringLiteral("거래처는 반드시 입력하세요"), edtC_CODE_NM},
            {IsFilled(edtSTRG_CODE), QStringLiteral("창고는 반드시 입력하세요"), edtSTRG_CODE}};
}

ReceiptDraft TfrmOCI010::draft(bool inserting) const
{
    ReceiptDraft d;
    d.inserting = inserting;
    // A new receipt takes date and supplier from the current list row and leaves INSP_NUM empty
    // for the write to assign. An edit uses editKey() instead.
    const Params key = inserting ? documentKey(cdsOC010MS->currentRow()) : editKey();
    d.key = {key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second};
    // Header values are read from the list row, not from the widgets.
    d.inspNo = listText(QStringLiteral("INSP_NO"));
    d.strgCode = listText(QStringLiteral("STRG_CODE"));
    d.inspEmpNo = listText(QStringLiteral("INSP_EMP_NO"));
    d.inspName = listText(QStringLiteral("INSP_NAME"));
    const LineEditor *entered = lines();
    // Only item, ordered quantity, price, tax text, remark and order link are passed for each
    // line. PUT_QTY, AMT and TAX_AMT are not.
    for (int row : entered->lineRows())
        d.lines.append({entered->text(row, QStringLiteral("ITEM_CODE")), entered->number(row, QStringLiteral("ORDE_QTY")),
                        entered->number(row, QStringLiteral("COST_AMT")), entered->text(row, QStringLiteral("TAX_GUBUN_NM")),
                        entered->text(row, QStringLiteral("REMARK")), entered->text(row, QStringLiteral("ORDE_NO")),
                        entered->text(row, QStringLiteral("ORDE_SEQ"))});
    return d;
}

void TfrmOCI010::writeDocument(db::Connection &conn, bool inserting)
{
    ReceiptDraft receipt = draft(inserting);
    ReceiptTotals totals;
    // After the write, the assigned INSP_NUM and INSP_NO and the written totals go back into the
    // list row. Amount 10000 and tax 1000 show a SUM_AMT of 11000.
    writeReceipt(conn, receipt, &totals);
    setListValue(QStringLiteral("INSP_NUM"), receipt.key.inspNum.toInt());
    setListValue(QStringLiteral("INSP_NO"), receipt.inspNo);
    setListValue(QStringLiteral("PUT_AMT"), totals.amt);
    setListValue(QStringLiteral("TAX_AMT"), totals.tax);
    setListValue(QStringLiteral("SUM_AMT"), totals.amt + totals.tax);
}

void TfrmOCI010::removeDocument(db::Connection &conn, const Params &key)
{
    // The key comes in the keyFields order: date, supplier, number.
    deleteReceipt(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

// ---------------------------------------------------------------- fields and keys

void TfrmOCI010::glOnExitEvent(QWidget *control)
{
    // The base handler runs first. Then leaving the ordered quantity, the price or the tax combo
    // outside browse mode refreshes the line's figures.
    DocumentScreen::glOnExitEvent(control);
    if ((control == edtORDE_QTY || control == edtCOST_AMT || control == cbTAX_GUBUN) && WorkMode != wmBrowse)
        recomputeLine();
}

bool TfrmOCI010::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Prices are typed in whole units; fractions come with the order lines.
    if (control == edtCOST_AMT && !DigitFieldAccepts(*event))
        return true;
    return DocumentScreen::glOnKeyDown(control, event);
}

#include "moc_OCI010.cpp"
