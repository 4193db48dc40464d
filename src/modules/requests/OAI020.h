#pragma once
#include "framework/ApprovalScreen.h"

// 구매의뢰 승인: approves the ticked requests, or cancels their approval, in one go.
class TfrmOAI020 : public ApprovalScreen {
    Q_OBJECT
public:
    explicit TfrmOAI020(QWidget *parent = nullptr);
};
