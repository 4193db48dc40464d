#pragma once
#include "modules/orders/OrderStatus.h"

// 거래처별 발주 현황: confirmed order lines of a period by supplier, every item; the printout names the ordering company (printout OBP030).
class TfrmOBS030 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS030(QWidget *parent = nullptr);
};
