#pragma once
#include "modules/orders/OrderStatus.h"

// 공사/수선 창고별 발주현황: the construction and repair materials' order lines by requesting warehouse (printout OBP090).
class TfrmOBS090 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS090(QWidget *parent = nullptr);
};
