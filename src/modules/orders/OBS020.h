#pragma once
#include "modules/orders/OrderStatus.h"

// 창고별 발주 현황: confirmed order lines of a period by requesting warehouse, every item (printout OBP020).
class TfrmOBS020 : public orders::OrderStatusScreen {
    Q_OBJECT
public:
    explicit TfrmOBS020(QWidget *parent = nullptr);
};
