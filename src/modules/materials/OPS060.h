#pragma once
#include "framework/ReportScreen.h"

// 품목별자재수불부: the material ledger of a warehouse over a period, one
// material or all, in the report "pr_report1.mrd".
class TfrmOPS060 : public ReportScreen {
    Q_OBJECT
public:
    explicit TfrmOPS060(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/pr_report1.mrd";

protected:
    // "/rp  [material] [warehouse] [from] [to]", the dates as 'YYYY-MM-DD'.
    QString reportArgument() const override;
    void glOnExitEvent(QWidget *control) override;
};
