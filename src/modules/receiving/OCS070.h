#pragma once
#include "modules/receiving/ReceivingReports.h"

// 기간별 입고 단가 조회: the unit price each supplier received each item at,
// month by month through a year.
class TfrmOCS070 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS070(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOC010MS;

protected:
    void glSelect() override;
    Params searchParams() const override;
};
