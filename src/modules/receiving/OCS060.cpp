/*
 * Sums each item's inspection lines over a period, optionally narrowed by item class. The screen
 * has a grid and Excel output but no printout, since printable is not set. glSelect runs the base
 * search only once the period is complete. The base class binds the query's parameters, because
 * searchParams is not overridden here.
 */
#include "modules/receiving/OCS060.h"

#include "framework/SharedSql.h"

using namespace receiving;

namespace {

// The period's inspection lines per item. The quantities are in purchase
// units, as inspected, and so is the unit shown with them; an item whose
// unit has no name is listed all the same.
const char *const kSelect = R"(SELECT A.ITEM_CODE, X.ITEM_NAME, X.ITEM_STANDARD1, %1 GUMAE_UNIT_NM,
       A.NORM_QTY, A.BAD_QTY, A.PUT_QTY, A.AMT, A.TAX_AMT
  FROM (SELECT D.ITEM_CODE, SUM(D.ORDE_QTY) PUT_QTY, SUM(D.NORM_QTY) NORM_QTY, SUM(D.BAD_QTY) BAD_QTY,
               SUM(D.AMT) AMT, SUM(D.TAX_AMT) TAX_AMT
          FROM OC010DT D JOIN OX010MS B ON B.ITEM_CODE = D.ITEM_CODE
         WHERE D.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND COALESCE(B.DIVIDE_CODE, '') LIKE COALESCE(:DIVIDE_CODE, '') || '%'
         GROUP BY D.ITEM_CODE) A
  JOIN OX010MS X ON X.ITEM_CODE = A.ITEM_CODE
 ORDER BY X.ITEM_NAME, A.ITEM_CODE)";

// The band spans NormQty to PutQty. The footer counts rows under ItemName and sums the three
// quantities and both amounts.
enum Column { ItemName, Standard, NormQty, BadQty, PutQty, Unit, Amt, TaxAmt };

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("품목별 검수 집계표");
    s.search = PeriodFields(QStringLiteral("검수기간"));
    // Only the class combos are added to the period. DIVIDE_CODE matches as a prefix, and an empty
    // code matches every item.
    s.search.append({QStringLiteral("품목유형 [대]"), {}, {}, ListSearchField::Classes});
    s.classTable = QStringLiteral("OX030MS");
    // The %1 in the select list becomes the unit-name expression that sql::UnitName builds for the
    // item's purchase unit.
    s.masterSql = QString::fromUtf8(kSelect).arg(sql::UnitName(QStringLiteral("X.GUMAE_UNIT")));
    s.master = {QStringLiteral("rgdOC010MS"),
                {
                    // field             title          width  format
                    {"ITEM_NAME",       "품 목 명",      200},
                    {"ITEM_STANDARD1",  "규    격",      130},
                    {"NORM_QTY",        "정상",           80,   "#,##0.0"},
                    {"BAD_QTY",         "불량",           70,   "#,##0.0"},
                    {"PUT_QTY",         "입고",           80,   "#,##0.0"},
                    {"GUMAE_UNIT_NM",   "단위",           50},
                    {"AMT",             "금  액",        110,   "#,##0"},
                    {"TAX_AMT",         "부가세액",      100,   "#,##0"},
                },
                {{QStringLiteral("수    량"), NormQty, PutQty}},
                0,
                {{QStringLiteral("갯수"), ItemName, {NormQty, BadQty, PutQty, Amt, TaxAmt}}}};
    s.excel = true;
    s.excelSubtitle = QStringLiteral("품목별 검수 집계표");
    return s;
}

} // namespace

TfrmOCS060::TfrmOCS060(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS060"), spec(), parent), cdsOC010MS(masterRecords())
{
}

void TfrmOCS060::glSelect()
{
    // The base search runs only when the period is complete; otherwise the message is shown and
    // medORDE_DATE_S is passed along with it.
    if (periodComplete(QStringLiteral("검수기간을 정확히 입력하세요"), QStringLiteral("medORDE_DATE_S")))
        ReceivingReportScreen::glSelect();
}

#include "moc_OCS060.cpp"
