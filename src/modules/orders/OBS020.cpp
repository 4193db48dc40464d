/*
 * Warehouse-keyed order status of every item, with sub-warehouses, the archive tick and four
 * sign-off boxes.
 */
#include "modules/orders/OBS020.h"

TfrmOBS020::TfrmOBS020(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS020"),
        {.key = orders::OrderStatusKind::ByWarehouse,
         .caption = QStringLiteral("창고별 발주 현황"),
         .printTitle = QStringLiteral("창고별 발주 현황"),
         .excelTitle = QStringLiteral("창고별 발주 현황"),
         .subWarehouses = true,
         .archive = true,
         .approval = {QStringLiteral("담    당"), QStringLiteral("팀   장"), QStringLiteral("부  서  장"), QStringLiteral("본  부  장")}},
        parent)
{
}

#include "moc_OBS020.cpp"
