/*
 * Supplier-keyed status limited to the consumable item types, with no archive tick, sign-off boxes
 * or company block.
 */
#include "modules/orders/OBS070.h"

TfrmOBS070::TfrmOBS070(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS070"),
        {.key = orders::OrderStatusKind::BySupplier,
         .caption = QStringLiteral("소모품 거래처별 발주현황"),
         .printTitle = QStringLiteral("소모품 거래처별 발주 현황"),
         .excelTitle = QStringLiteral("거래처별 발주 현황"),
         .itemTypes = orders::kConsumables},
        parent)
{
}

#include "moc_OBS070.cpp"
