#pragma once
#include "modules/receiving/ReceivingReports.h"

// 품목별 검수 집계표: what was inspected in a period, summed per item.
class TfrmOCS060 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS060(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOC010MS;

protected:
    void glSelect() override;
};
