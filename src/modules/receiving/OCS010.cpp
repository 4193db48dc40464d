/*
 * Lists the open lines of confirmed orders in a period. spec gives the ReceivingReportScreen base
 * its search fields, SQL and grid, and the base fills the master record set. printList hands that
 * set to the OCP010 printout with the searched conditions.
 */
#include "modules/receiving/OCS010.h"

#include "modules/receiving/OCP010.h"

using namespace receiving;

namespace {

// An order line still open: confirmed, not cancelled, not closed and not
// received in full. An order without a purchase request is not listed.
const char *const kSelect = R"(SELECT A.ORDE_DATE, A.C_CODE, V.C_NAME C_CODE_NM,
       A.ORDE_NUM, A.ORDE_NO, B.ORDE_SEQ, B.ITEM_CODE, C.ITEM_NAME, C.ITEM_STANDARD1, B.QTY, U.DETAIL_NAME GUMAE_UNIT_NM,
       B.COST_AMT, B.AMT, B.TAX_AMT, B.SUM_AMT, B.PUT_QTY, ROUND(B.QTY - B.PUT_QTY, 5) MI_QTY,
       D.STRG_CODE, S.STRG_NAME STRG_CODE_NM
  FROM OB010MS A
  JOIN OB010DT B ON B.ORDE_DATE = A.ORDE_DATE AND B.C_CODE = A.C_CODE AND B.ORDE_NUM = A.ORDE_NUM
  JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE
  JOIN OA010MS D ON D.PURC_NO = A.PURC_NO
  LEFT JOIN OX060MS S ON S.STRG_CODE = D.STRG_CODE
  LEFT JOIN (SELECT C_CODE, MAX(C_NAME) C_NAME FROM VA050MS GROUP BY C_CODE) V ON V.C_CODE = A.C_CODE
  LEFT JOIN (SELECT DETAIL, MAX(DETAIL_NAME) DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' GROUP BY DETAIL) U
         ON U.DETAIL = C.GUMAE_UNIT
 WHERE A.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
   AND D.STRG_CODE LIKE COALESCE(:STRG_CODE, '') || '%'
   AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
   AND A.APPR_GUBUN = '2'
   AND B.PUT_QTY < B.QTY
   AND B.PUT_END = 'N'
   AND B.ORDE_CANCEL = 'N'
 ORDER BY A.ORDE_DATE, A.C_CODE, A.ORDE_NUM, B.ORDE_SEQ)";

// These are the positions of the grid columns, in the order of spec's master list. The heading and
// footer entries refer to columns through these values, so they must change along with that list.
enum Column { OrdeDate, Supplier, Warehouse, OrdeSeq, ItemName, Standard, Qty, PutQty, MiQty, Unit };

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("미입고 현황");
    // The period fields bind ORDE_DATE_S and ORDE_DATE_E, the names the SQL uses.
    s.search = PeriodFields(QStringLiteral("발주기간"), QStringLiteral("ORDE_DATE_S"), QStringLiteral("ORDE_DATE_E"))
               + WarehouseFields() + SupplierFields();
    s.masterSql = QString::fromUtf8(kSelect);
    // The warehouse is the purchase request's, and a request with a null warehouse code never
    // matches the LIKE, even under an empty filter. Supplier and unit names come from subqueries
    // that keep one name per code, so each order line stays one row.
    s.master = {QStringLiteral("rgdOB010MS"),
                {
                    // field             title          width  format
                    {"ORDE_DATE",       "발주일자",       80,   "yyyy-mm-dd"},
                    {"C_CODE_NM",       "거래처명",      140},
                    {"STRG_CODE_NM",    "의뢰창고",      110},
                    {"ORDE_SEQ",        "순번",           40},
                    {"ITEM_NAME",       "품 목 명",      180},
                    {"ITEM_STANDARD1",  "규    격",      120},
                    {"QTY",             "발주",           70,   "#,##0.0"},
                    {"PUT_QTY",         "입고",           70,   "#,##0.0"},
                    {"MI_QTY",          "미입고",         70,   "#,##0.0"},
                    {"GUMAE_UNIT_NM",   "단위",           50},
                },
                {{QStringLiteral("수    량"), Qty, MiQty}},
                0,
                {{QStringLiteral("갯수"), OrdeDate, {Qty, PutQty, MiQty}}}};
    s.printable = true;
    return s;
}

} // namespace

TfrmOCS010::TfrmOCS010(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS010"), spec(), parent), cdsOB010MS(masterRecords())
{
}

QStringList TfrmOCS010::conditionTexts() const
{
    // The texts come in OCP010's order of condition lines: period, supplier, warehouse.
    return {periodText(),
            nameOrAll(QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")),
            nameOrAll(QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S"))};
}

void TfrmOCS010::printList(bool toPreview)
{
    TfrmOCP010 printout;
    printout.setConditions(searchedConditions());
    // The printout is given the record set already listed on screen.
    printout.Execute(*cdsOB010MS, toPreview, this);
}

#include "moc_OCS010.cpp"
