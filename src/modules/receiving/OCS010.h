#pragma once
#include "modules/receiving/ReceivingReports.h"

// 미입고 현황: the lines of confirmed orders of a period still waiting for
// goods, with what was ordered, received and is still to come (printout OCP010).
class TfrmOCS010 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS010(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOB010MS;

protected:
    QStringList conditionTexts() const override;
    void printList(bool toPreview) override;
};
