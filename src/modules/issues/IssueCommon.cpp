/*
 * SQL and column builders shared by the issue screens: an item lookup that shows the stock unit
 * name, CASE expressions that turn kind and state codes into names, and a matching pair of
 * line-grid columns and line statement. The column field names and the statement's aliases
 * (ITEM_CODE, QTY, STOCK_QTY, SOOBUL_UNIT_NM …) must stay the same for the grid to show the
 * query's rows.
 */
#include "modules/issues/IssueCommon.h"

#include "framework/SharedSql.h"

namespace issues {

Lookup StockItem(const QString &button, const QStringList &into, const LookupOptions &options)
{
    // Only items with USE_YN = 'Y' are offered, sorted by name; the unit name from sql::UnitName
    // is aliased SOOBUL_UNIT_NM.
    const QString statement =
        QStringLiteral("SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, A.PROD_ITEM "
                       "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_NAME")
            .arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));
    // Typed text is matched against A.ITEM_NAME; the widths follow the column order, so the
    // self-produced flag gets width 0.
    return {button, into, statement, QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
            {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위"),
             QStringLiteral("자체생산품")},
            {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6"), QStringLiteral("0")},
            options};
}

QString IssueKindNameSql(const QString &column)
{
    // Any code outside '1' to '5', NULL included, gives an empty name.
    return QStringLiteral("CASE %1 WHEN '1' THEN '정상출고' WHEN '2' THEN '이동불출' WHEN '3' THEN '불출반입' "
                          "WHEN '4' THEN '폐    기' WHEN '5' THEN '손 망 실' ELSE '' END").arg(column);
}

QString StateNameSql(const QString &column) { return sql::OrderStatusNameSql(column); }
QString StateName(const QString &apprGubun) { return sql::OrderStatusName(apprGubun); }

QList<widgets::GridColumn> StockLineColumns(const QString &seqField)
{
    return {
        {seqField, QStringLiteral("순번"), 0},
        {QStringLiteral("ITEM_CODE"), QStringLiteral("품목코드"), 0},
        {QStringLiteral("ITEM_NAME"), QStringLiteral("품 목 명"), 180},
        {QStringLiteral("ITEM_STANDARD1"), QStringLiteral("규    격"), 120},
        {QStringLiteral("QTY"), QStringLiteral("수량"), 70, QStringLiteral("#,##0.0")},
        {QStringLiteral("STOCK_QTY"), QStringLiteral("현재고"), 70, QStringLiteral("#,##0.0")},
        {QStringLiteral("SOOBUL_UNIT_NM"), QStringLiteral("단위"), 50},
        {QStringLiteral("REMARK"), QStringLiteral("비  고"), 200},
    };
}

QString StockLinesSql(const QString &table, const QString &seqField, const QString &strgColumn, const QString &where)
{
    // Placeholders: %1 line table, %2 sequence column, %3 warehouse column, %4 unit name, %5 the
    // condition. STOCK_QTY is the warehouse's stock of the item in the latest month it has a row
    // for, 0 when it has none; with rows for two months, the later one's quantity is shown.
    return QStringLiteral(R"(SELECT A.%2, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY,
  COALESCE((SELECT Z.STOC_QTY FROM OZ010MS Z
             WHERE Z.STRG_CODE = A.%3 AND Z.ITEM_CODE = A.ITEM_CODE
               AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y
                                   WHERE Y.STRG_CODE = A.%3 AND Y.ITEM_CODE = A.ITEM_CODE)), 0) STOCK_QTY,
  %4 SOOBUL_UNIT_NM, A.REMARK
FROM %1 A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE %5
ORDER BY A.%2)").arg(table, seqField, strgColumn, sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")), where);
}

} // namespace issues
