/*
 * Warehouse-keyed status limited to the construction and repair item types, with the sub-warehouse
 * tick.
 */
#include "modules/orders/OBS090.h"

TfrmOBS090::TfrmOBS090(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS090"),
        {.key = orders::OrderStatusKind::ByWarehouse,
         .caption = QStringLiteral("공사/수선 창고별 발주현황"),
         .printTitle = QStringLiteral("공사/수선 창고별 발주 현황"),
         .excelTitle = QStringLiteral("창고별 발주 현황"),
         .itemTypes = orders::kConstruction,
         .subWarehouses = true},
        parent)
{
}

#include "moc_OBS090.cpp"
