#pragma once
#include "framework/ApprovalScreen.h"

// 입고 확정: the ticked inspection receipts are confirmed as received (and
// posted to stock), or their confirmation is taken back, in one run.
class TfrmOCI020 : public ApprovalScreen {
    Q_OBJECT
public:
    explicit TfrmOCI020(QWidget *parent = nullptr);

protected:
    // The amounts of the current receipt under its lines.
    void documentShown(int row) override;
};
