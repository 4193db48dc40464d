/*
 * Warehouse-keyed status limited to the consumable item types, with sub-warehouses but no archive
 * tick or sign-off boxes.
 */
#include "modules/orders/OBS060.h"

TfrmOBS060::TfrmOBS060(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS060"),
        {.key = orders::OrderStatusKind::ByWarehouse,
         .caption = QStringLiteral("소모품 창고별 발주현황"),
         .printTitle = QStringLiteral("소모품 창고별 발주 현황"),
         .excelTitle = QStringLiteral("창고별 발주 현황"),
         .itemTypes = orders::kConsumables,
         .subWarehouses = true},
        parent)
{
}

#include "moc_OBS060.cpp"
