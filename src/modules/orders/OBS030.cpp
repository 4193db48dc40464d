/*
 * Supplier-keyed order status of every item, with the archive tick, three sign-off boxes, the
 * company block and a unit-price column.
 */
#include "modules/orders/OBS030.h"

TfrmOBS030::TfrmOBS030(QWidget *parent)
    : OrderStatusScreen(QStringLiteral("OBS030"),
        {.key = orders::OrderStatusKind::BySupplier,
         .caption = QStringLiteral("거래처별 발주 현황"),
         .printTitle = QStringLiteral("거래처별 발주 현황"),
         .excelTitle = QStringLiteral("거래처별 발주 현황"),
         .archive = true,
         .approval = {QStringLiteral("담    당"), QStringLiteral("팀   장"), QStringLiteral("본  부  장")},
         .companyBlock = true,
         .unitPrice = true},
        parent)
{
}

#include "moc_OBS030.cpp"
