/*
 * Supplier-keyed status limited to the construction and repair item types, without archive,
 * sign-off boxes or company block.
 */
#include "modules/orders/OBS100.h"

TfrmOBS100::TfrmOBS100(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS100"),
        {.key = orders::OrderStatusKind::BySupplier,
         .caption = QStringLiteral("공사/수선 거래처별 발주 현황"),
         .printTitle = QStringLiteral("공사/수선 거래처별 발주 현황"),
         .excelTitle = QStringLiteral("거래처별 발주 현황"),
         .itemTypes = orders::kConstruction},
        parent)
{
}

#include "moc_OBS100.cpp"
