#pragma once
#include "modules/orders/OrderStatus.h"

// 소모품 창고별 발주현황: the consumables' order lines by requesting warehouse (printout OBP060).
class TfrmOBS060 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS060(QWidget *parent = nullptr);
};
