#pragma once
#include "framework/ApprovalScreen.h"

// 구매발주 확정: confirms the ticked orders, or cancels their confirmation.
class TfrmOBI020 : public ApprovalScreen {
    Q_OBJECT
public:
    explicit TfrmOBI020(QWidget *parent = nullptr);
};
