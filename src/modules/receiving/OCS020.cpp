/*
 * Lists, per supplier and item, what a period's inspections received against what the orders asked
 * for. spec sets up the search, SQL and grid of the ReceivingReportScreen base. glSelect requires
 * a complete period before the base searches, and printList sends the listed records to the OCP020
 * printout. The list can also be exported to Excel under its subtitle.
 */
#include "modules/receiving/OCS020.h"

#include "framework/SharedSql.h"
#include "modules/receiving/OCP020.h"

using namespace receiving;

namespace {

// The period's inspection lines per supplier, order and item, set against
// the quantity the order asked for; then per supplier and item. The order
// side is summed per order and item before it is joined, so that an order
// holding an item on two lines does not count the receipts twice.
const char *const kSelect = R"(SELECT A.C_CODE, (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM,
       A.ITEM_CODE, X.ITEM_NAME, X.ITEM_STANDARD1, %1 GUMAE_UNIT_NM,
       A.ORDE_QTY, A.NORM_QTY, A.BAD_QTY, A.PUT_QTY, A.AMT, A.TAX_AMT
  FROM (SELECT I.C_CODE, I.ITEM_CODE, SUM(O.QTY) ORDE_QTY, SUM(I.NORM_QTY) NORM_QTY, SUM(I.BAD_QTY) BAD_QTY,
               SUM(I.PUT_QTY) PUT_QTY, SUM(I.AMT) AMT, SUM(I.TAX_AMT) TAX_AMT
          FROM (SELECT D.C_CODE, D.ORDE_NO, D.ITEM_CODE, SUM(D.ORDE_QTY) PUT_QTY, SUM(D.NORM_QTY) NORM_QTY,
                       SUM(D.BAD_QTY) BAD_QTY, SUM(D.AMT) AMT, SUM(D.TAX_AMT) TAX_AMT
                  FROM OC010DT D
                 WHERE D.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
                   AND D.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
                 GROUP BY D.C_CODE, D.ORDE_NO, D.ITEM_CODE) I
          LEFT JOIN (SELECT L.ORDE_NO, L.ITEM_CODE, SUM(L.QTY) QTY FROM OB010DT L
                      WHERE L.ORDE_NO IN (SELECT R.ORDE_NO FROM OC010DT R
                                           WHERE R.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E)
                      GROUP BY L.ORDE_NO, L.ITEM_CODE) O
            ON O.ORDE_NO = I.ORDE_NO AND O.ITEM_CODE = I.ITEM_CODE
         GROUP BY I.C_CODE, I.ITEM_CODE) A
  JOIN OX010MS X ON X.ITEM_CODE = A.ITEM_CODE
 ORDER BY A.C_CODE, A.ITEM_CODE)";

// These are the grid column positions, in the order of the master list. The heading spans OrdeQty
// to PutQty, and the footer names the quantity and amount columns.
enum Column { Supplier, ItemName, Standard, OrdeQty, NormQty, BadQty, PutQty, Unit, Amt, TaxAmt };

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("거래처별 검수 집계표");
    s.search = PeriodFields(QStringLiteral("검수기간")) + SupplierFields();
    s.masterSql = QString::fromUtf8(kSelect).arg(sql::UnitName(QStringLiteral("X.GUMAE_UNIT")));
    s.master = {QStringLiteral("rgdOB010MS"),
                {
                    // field             title          width  format
                    {"C_CODE_NM",       "거래처명",      140},
                    {"ITEM_NAME",       "품 목 명",      180},
                    {"ITEM_STANDARD1",  "규    격",      120},
                    {"ORDE_QTY",        "발주",           70,   "#,##0.0"},
                    {"NORM_QTY",        "정상",           70,   "#,##0.0"},
                    {"BAD_QTY",         "불량",           60,   "#,##0.0"},
                    {"PUT_QTY",         "입고",           70,   "#,##0.0"},
                    {"GUMAE_UNIT_NM",   "단위",           50},
                    {"AMT",             "금  액",        100,   "#,##0"},
                    {"TAX_AMT",         "부가세액",       90,   "#,##0"},
                },
                {{QStringLiteral("수    량"), OrdeQty, PutQty}},
                0,
                {{QStringLiteral("갯수"), Supplier, {OrdeQty, NormQty, BadQty, PutQty, Amt, TaxAmt}}}};
    s.printable = true;
    s.excel = true;
    s.excelSubtitle = QStringLiteral("거래처별 검수 집계표");
    return s;
}

} // namespace

TfrmOCS020::TfrmOCS020(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS020"), spec(), parent), cdsOC010MS(masterRecords())
{
}

void TfrmOCS020::glSelect()
{
    // The base search runs only when periodComplete accepts the period. The message and the start
    // field are named for the case where it does not.
    if (periodComplete(QStringLiteral("검수기간을 정확히 입력하세요"), QStringLiteral("medORDE_DATE_S")))
        ReceivingReportScreen::glSelect();
}

QStringList TfrmOCS020::conditionTexts() const
{
    // Two texts, period then supplier, match the two condition lines of OCP020.
    return {periodText(),
            nameOrAll(QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S"))};
}

void TfrmOCS020::printList(bool toPreview)
{
    TfrmOCP020 printout;
    printout.setConditions(searchedConditions());
    // The printout is given the record set already listed on screen.
    printout.Execute(*cdsOC010MS, toPreview, this);
}

#include "moc_OCS020.cpp"
