/*
 * Builds the inspection statement screen: spec() gives the search fields, the query and the grid
 * to ReceivingReportScreen, and the constructor keeps the base's master records as cdsOC010MS.
 * Printing branches on the "출력구분" radio. The itemised choice prints the rows already loaded. The
 * other choice needs a supplier code and hands the search texts to TfrmOCP060, which gets no rows.
 * Two added buttons each open a food-material summary window, and both windows get the same
 * argument built from the typed search boxes.
 */
#include "modules/receiving/OCS030.h"

#include "framework/ClassCombos.h"
#include "framework/ErrorDisplay.h"
#include "modules/receiving/OCP030.h"
#include "modules/receiving/OCP060.h"
#include "modules/receiving/OCP080.h"
#include "modules/receiving/OCP100.h"
#include "session/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace receiving;

namespace {

// Every inspection line of the period, confirmed or not, with the quantity
// its order line asked for (empty for a line without an order); what the list
// and its printout show, the names by joins (a year holds many lines).
const char *const kSelect = R"(SELECT A.INSP_DATE, V.C_NAME C_CODE_NM, A.INSP_NO, B.INSP_SEQ, S.STRG_NAME STRG_CODE_NM,
       B.ITEM_CODE, C.ITEM_NAME, C.ITEM_STANDARD1, O.QTY ORDE_QTY, B.ORDE_QTY PUT_QTY, B.NORM_QTY, B.BAD_QTY,
       U.DETAIL_NAME GUMAE_UNIT_NM, B.COST_AMT, B.AMT, B.TAX_AMT
  FROM OC010MS A
  JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
  JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE
  LEFT JOIN OB010DT O ON O.ORDE_NO = B.ORDE_NO AND O.ORDE_SEQ = B.ORDE_SEQ
  LEFT JOIN OX060MS S ON S.STRG_CODE = A.STRG_CODE
  LEFT JOIN (SELECT C_CODE, MAX(C_NAME) C_NAME FROM VA050MS GROUP BY C_CODE) V ON V.C_CODE = A.C_CODE
  LEFT JOIN (SELECT DETAIL, MAX(DETAIL_NAME) DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' GROUP BY DETAIL) U
         ON U.DETAIL = C.GUMAE_UNIT
 WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
   AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
   AND B.ITEM_CODE LIKE COALESCE(:ITEM_CODE, '') || '%'
   AND COALESCE(A.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
   AND COALESCE(C.DIVIDE_CODE, '') LIKE COALESCE(:DIVIDE_CODE, '') || '%'
 ORDER BY A.INSP_DATE, A.C_CODE, A.INSP_NUM, B.INSP_SEQ)";

// Indexes into the grid's column list below, in the same order (InspDate is 0, TaxAmt is 12). The
// header band and the footer refer to columns by these values, so the enum and the column list
// must be reordered together.
enum Column { InspDate, Supplier, Warehouse, ItemName, Standard, OrdeQty, NormQty, BadQty, PutQty, Unit, Cost, Amt, TaxAmt };

// printList compares the radio's search text with this value, so any other value (here "2") takes
// the per-document branch.
const QString kItemised = QStringLiteral("1");

ListScreenSpec spec()
{
    using Field = ListSearchField;
    ListScreenSpec s;
    s.caption = QStringLiteral("검수 명세서");
    s.search = PeriodFields(QStringLiteral("검수기간")) + SupplierFields() + WarehouseFields();
    // An empty field of kind NewRow starts a new search row. The Classes field brings the class
    // combos that conditionTexts reads back at levels 1 to 3.
    s.search += {{{}, {}, {}, Field::NewRow}, {QStringLiteral("품목유형 [대]"), {}, {}, Field::Classes}};
    s.search += ItemFields();
    // The note beside the radio matches printList: the per-document printout is given the period,
    // supplier and warehouse, but no class or item.
    s.search += {{{}, {}, {}, Field::NewRow},
                 {QStringLiteral("출력구분"), QStringLiteral("rgReport_gb"), {}, Field::Radio, 0, 0, false,
                  {{QStringLiteral("건별 검수명세서"), kItemised}, {QStringLiteral("합계 검수명세서"), QStringLiteral("2")}}},
                 {QStringLiteral("[ 합계 검수명세서 출력시 품목유형 및 품목코드는 조건에 반영 안됨 ]"), {}, {}, Field::Note}};
    s.classTable = QStringLiteral("OX030MS");
    s.masterSql = QString::fromUtf8(kSelect);
    // In these rows ORDE_QTY is the order line's quantity and PUT_QTY is the inspected quantity,
    // as the query aliases them. The band spans OrdeQty to PutQty, and the footer counts rows
    // under InspDate and sums Amt and TaxAmt.
    s.master = {QStringLiteral("rgdOB010MS"),
                {
                    // field             title          width  format
                    {"INSP_DATE",       "검수일자",       80,   "yyyy-mm-dd"},
                    {"C_CODE_NM",       "거래처명",      130},
                    {"STRG_CODE_NM",    "입고창고",      100},
                    {"ITEM_NAME",       "품 목 명",      170},
                    {"ITEM_STANDARD1",  "규    격",      110},
                    {"ORDE_QTY",        "발주",           60,   "#,##0.0"},
                    {"NORM_QTY",        "정상",           60,   "#,##0.0"},
                    {"BAD_QTY",         "불량",           50,   "#,##0.0"},
                    {"PUT_QTY",         "입고",           60,   "#,##0.0"},
                    {"GUMAE_UNIT_NM",   "단위",           40},
                    {"COST_AMT",        "단  가",         90,   "#,##0.0000"},
                    {"AMT",             "금  액",         90,   "#,##0"},
                    {"TAX_AMT",         "부가세액",       80,   "#,##0"},
                },
                {{QStringLiteral("수    량"), OrdeQty, PutQty}},
                0,
                {{QStringLiteral("갯수"), InspDate, {Amt, TaxAmt}}}};
    s.printable = true;
    s.excel = true;
    s.excelSubtitle = QStringLiteral("검수 명세서");
    return s;
}

} // namespace

// cdsOC010MS is bound to the base's master records, so it exists only once the base has been built
// from spec().
TfrmOCS030::TfrmOCS030(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS030"), spec(), parent), cdsOC010MS(masterRecords())
{
    hideNavigation();
    // The new buttons are created with the Excel button and then with each other as their last
    // argument.
    bbtPrint_ITEM = addButton(QStringLiteral("bbtPrint_ITEM"), QStringLiteral("품목집계표(식자재)"), bbtExcel);
    bbtPrint_All = addButton(QStringLiteral("bbtPrint_All"), QStringLiteral("집계표(식자재)"), bbtPrint_ITEM);
    // The clicks discard the window pointer that the click methods return.
    OnUserAction(bbtPrint_All, &QPushButton::clicked, this, [this] { bbtPrint_AllClick(); });
    OnUserAction(bbtPrint_ITEM, &QPushButton::clicked, this, [this] { bbtPrint_ITEMClick(); });
}

// The itemised statement's labels: period, supplier, item, warehouse, classes.
QStringList TfrmOCS030::conditionTexts() const
{
    // Each level's current text is bracketed. If only the top combo shows a text X, the label
    // reads "[X] [] []".
    QStringList classes;
    for (int level = 1; level <= 3; ++level)
        classes << QLatin1Char('[') + classCombos()->box(level)->currentText() + QLatin1Char(']');
    // The order is period, warehouse, supplier, item, classes.
    return {periodText(),
            codeAndNameOrAll(QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")),
            codeAndNameOrAll(QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")),
            codeAndNameOrAll(QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME")),
            classes.join(QLatin1Char(' '))};
}

// "출력(F11)" prints and "미리보기" previews whichever statement "출력구분" chooses.
void TfrmOCS030::printList(bool toPreview)
{
    // The itemised statement prints what cdsOC010MS holds, that is, the rows of the last search,
    // along with that search's conditions.
    if (searchText(QStringLiteral("rgReport_gb")) == kItemised) {
        TfrmOCP030 printout;
        printout.setConditions(searchedConditions());
        printout.Execute(*cdsOC010MS, toPreview, this);
        return;
    }
    // The statement per document names one supplier; class and item do not apply to it.
    if (fieldText(QStringLiteral("edtC_CODE_S")).isEmpty()) {
        ShowInfo(QStringLiteral("거래처는 반드시 선택하세요"));
        findChild<QLineEdit *>(QStringLiteral("edtC_CODE_NM_S"))->setFocus();
        return;
    }
    TfrmOCP060 printout;
    // These conditions are built here and not taken from conditionTexts: the period, the supplier
    // name on its own, and the warehouse.
    printout.setConditions({periodText(),
                            fieldText(QStringLiteral("edtC_CODE_NM_S")),
                            codeAndNameOrAll(QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S"))});
    // OCP060 is given the period boundaries and the codes rather than the loaded rows, so a search
    // need not have been run first.
    printout.Execute(searchText(QStringLiteral("medORDE_DATE_S")), searchText(QStringLiteral("medORDE_DATE_E")),
                     searchText(QStringLiteral("edtC_CODE_S")), searchText(QStringLiteral("edtSTRG_CODE_S")), toPreview, this);
}

// Dates are passed as typed digits and codes as field texts. The two summary windows get this same
// string.
QString TfrmOCS030::foodSummaryArgument() const
{
    return FoodSummaryArgument(typedDigits(QStringLiteral("medORDE_DATE_S")), typedDigits(QStringLiteral("medORDE_DATE_E")),
                               fieldText(QStringLiteral("edtC_CODE_S")), fieldText(QStringLiteral("edtITEM_CODE")),
                               fieldText(QStringLiteral("edtSTRG_CODE_S")));
}

// When the button is not usable, this returns nullptr and opens no window. Otherwise the window is
// parented to the screen, so Qt deletes it along with the screen.
TfrmOCP080 *TfrmOCS030::bbtPrint_AllClick()
{
    if (!usable(bbtPrint_All, this))
        return nullptr;
    auto *window = new TfrmOCP080(this);
    window->setArgument(foodSummaryArgument());
    window->show();
    return window;
}

// Follows the same path as bbtPrint_AllClick, with the item summary window.
TfrmOCP100 *TfrmOCS030::bbtPrint_ITEMClick()
{
    if (!usable(bbtPrint_ITEM, this))
        return nullptr;
    auto *window = new TfrmOCP100(this);
    window->setArgument(foodSummaryArgument());
    window->show();
    return window;
}

#include "moc_OCS030.cpp"
