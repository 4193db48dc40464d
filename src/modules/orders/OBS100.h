#pragma once
#include "modules/orders/OrderStatus.h"

// 공사/수선 거래처별 발주 현황: the construction and repair materials' order lines by supplier (printout OBP100).
class TfrmOBS100 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS100(QWidget *parent = nullptr);
};
