#pragma once
#include "framework/ReportScreen.h"

// OBS040: the receipts of a period of the food items (codes starting with
// 'L'), one item or all, in the report "ItemSection.mrd".
class TfrmOBS040 : public ReportScreen {
    Q_OBJECT
public:
    explicit TfrmOBS040(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/ItemSection.mrd";

protected:
    // "/rp  [start] [end] [item]", the dates as typed.
    QString reportArgument() const override;
};
