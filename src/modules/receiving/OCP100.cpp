/*
 * Supplies the food summary per item. The SQL totals a period's inspection lines per item under a
 * class cut from the item's classification code, and spec groups them by that class. buildItemList
 * fills in the unit-name expression and passes the result with the parameters to
 * receiving::FoodSummary. TfrmOCP100 is the window that shows the report.
 */
#include "modules/receiving/OCP100.h"

#include "framework/SharedSql.h"
#include "framework/TablePrintout.h"
#include "modules/receiving/ReceivingReports.h"

namespace {

// The food lines inspected in the period per item, under the item's middle
// class; the price is the amount over the quantity received (purchase units).
const char *const kSelect = R"(SELECT S.CLASS_CODE, (SELECT MAX(D.DIVIDE_NAME) FROM OX030MS D WHERE D.DIVIDE_CODE = S.CLASS_CODE) CLASS_NM,
       S.ITEM_CODE, X.ITEM_NAME, X.ITEM_STANDARD1, %1 GUMAE_UNIT_NM, S.QTY, S.AMT, S.TAX_AMT,
       CASE WHEN S.QTY <> 0 THEN ROUND(S.AMT * 1.0 / S.QTY, 0) END COST_AMT
  FROM (SELECT SUBSTR(COALESCE(C.DIVIDE_CODE, ''), 1, 3) CLASS_CODE, B.ITEM_CODE,
               SUM(B.ORDE_QTY) QTY, SUM(B.AMT) AMT, SUM(B.TAX_AMT) TAX_AMT
          FROM OC010MS A
          JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
          JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE
         WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
           AND B.ITEM_CODE LIKE COALESCE(:ITEM_CODE, '') || '%'
           AND COALESCE(A.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
           AND C.ITEM_TYPE = :ITEM_TYPE
         GROUP BY SUBSTR(COALESCE(C.DIVIDE_CODE, ''), 1, 3), B.ITEM_CODE) S
  JOIN OX010MS X ON X.ITEM_CODE = S.ITEM_CODE
 ORDER BY S.CLASS_CODE, S.ITEM_CODE)";

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    const QString amount = QStringLiteral("#,##0");
    // COST_AMT is AMT over QTY rounded to whole units: 10000 over 3 gives 3333. It is empty when
    // QTY is 0, because the CASE has no other branch. Multiplying by 1.0 keeps the division from
    // being an integer one.
    TableSpec s{"OCP100", "품목별집계자료(식자재)", QPageLayout::Portrait,
                {{"CLASS_NM", "분  류", 8, Kind::Wrapped},
                 {"ITEM_NAME", "품  목  명", 15, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규    격", 9, Kind::Wrapped},
                 {"QTY", "수량", 7, Kind::Number, "#,##0.0"},
                 {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                 {"COST_AMT", "평균단가", 8, Kind::Number, amount},
                 {"AMT", "금    액", 10, Kind::Number, amount},
                 {"TAX_AMT", "부가세액", 9, Kind::Number, amount}},
                {},
                {"AMT", "TAX_AMT"}};
    // The class is the first three characters of the item's classification code, and its name is
    // looked up by that shorter code. Items with no code share the class ''.
    s.groups = {{"CLASS_CODE"}};
    return s;
}

} // namespace

TfrmOCP100::TfrmOCP100(QWidget *parent)
    : reports::ReportViewer(QString::fromUtf8(kReport), QStringLiteral("품목별집계자료(식자재)"), parent)
{
    setObjectName(QStringLiteral("frmOCP100"));
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace reports {

Document buildItemList(db::Connection &conn, const QStringList &parameters)
{
    // %1 becomes the expression sql::UnitName builds for X.GUMAE_UNIT of the outer item row.
    return receiving::FoodSummary(conn, spec(), QString::fromUtf8(kSelect).arg(sql::UnitName(QStringLiteral("X.GUMAE_UNIT"))), parameters);
}

} // namespace reports

#include "moc_OCP100.cpp"
