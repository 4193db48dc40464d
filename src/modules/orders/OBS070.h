#pragma once
#include "modules/orders/OrderStatus.h"

// 소모품 거래처별 발주현황: the consumables' order lines by supplier (printout OBP070).
class TfrmOBS070 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS070(QWidget *parent = nullptr);
};
