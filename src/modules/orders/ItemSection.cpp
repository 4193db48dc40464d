/*
 * Builds the OBS040 printout. The period and item parameters are read and checked, the order-line
 * query gets its unit-name expression, and TablePrintout runs the query grouped by item, with the
 * period and item shown as conditions.
 */
#include "modules/orders/ItemSection.h"

#include "framework/SharedSql.h"
#include "framework/TablePrintout.h"
#include "reports/Parameters.h"

#include <stdexcept>

namespace {

// Only orders with APPR_GUBUN '2' and item codes starting with 'L' are read; a null item becomes
// '' so the second LIKE matches every such code. ORDER BY starts with ITEM_CODE, which keeps each
// item's rows together for the grouping. The LEFT JOIN keeps orders without a request, whose
// warehouse name is then null.
const char *const kSelect = R"(SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, C.ORDE_DATE, C.ORDE_NO,
       (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = C.C_CODE) C_CODE_NM,
       (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = D.STRG_CODE) STRG_CODE_NM,
       A.QTY, %1 GUMAE_UNIT_NM, A.COST_AMT, A.AMT, A.PUT_QTY
  FROM OB010MS C
  JOIN OB010DT A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE AND A.ORDE_NUM = C.ORDE_NUM
  JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
  LEFT JOIN OA010MS D ON D.PURC_NO = C.PURC_NO
 WHERE C.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
   AND C.APPR_GUBUN = '2'
   AND A.ITEM_CODE LIKE 'L%'
   AND A.ITEM_CODE LIKE COALESCE(:ITEM_CODE, '') || '%'
 ORDER BY A.ITEM_CODE, C.ORDE_DATE, C.ORDE_NO, A.ORDE_SEQ)";

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{"OBS040", "식자재 품목별 구매현황", QPageLayout::Portrait,
                {{"ITEM_NAME", "품  목  명", 13, Kind::Wrapped},
                 {"ORDE_DATE", "발주일자", 9, Kind::Centred},
                 {"C_CODE_NM", "거래처명", 12, Kind::Wrapped},
                 {"STRG_CODE_NM", "의뢰창고", 9, Kind::Wrapped},
                 {"QTY", "수량", 7, Kind::Number, "#,##0.0"},
                 {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                 {"COST_AMT", "단  가", 9, Kind::Number, "#,##0.0000"},
                 {"AMT", "금  액", 9, Kind::Number, "#,##0"},
                 {"PUT_QTY", "입고", 7, Kind::Number, "#,##0.0"}},
                {},
                {"QTY", "AMT"}};
    s.groups = {{"ITEM_CODE"}};
    // Each item's quantity in its own unit; the grand total only of the amounts.
    s.groupSumsOnly = {"QTY"};
    s.conditions = {{"qrlPeriod", "◆조회기간 : "}, {"qrlItem", "◆품    목 : "}};
    return s;
}

} // namespace

namespace reports {

Document buildItemSection(db::Connection &conn, const QStringList &parameters)
{
    // A missing or unreadable date gives an empty string, and if either date is empty the build
    // stops by throwing this message.
    const QString start = parameterDate(parameters.value(0)), end = parameterDate(parameters.value(1));
    if (start.isEmpty() || end.isEmpty())
        throw std::runtime_error("조회기간을 정확히 입력하세요");
    // A blank item shows as "전  체" and matches every food item.
    const QString item = parameters.value(2).trimmed();
    TablePrintout form(spec());
    form.qryQuery = QString::fromUtf8(kSelect).arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));
    form.setConditions({start + QStringLiteral(" ~ ") + end, item.isEmpty() ? QStringLiteral("전  체") : item});
    return form.build(conn, {{QStringLiteral("ORDE_DATE_S"), start}, {QStringLiteral("ORDE_DATE_E"), end},
                             {QStringLiteral("ITEM_CODE"), item}});
}

} // namespace reports
