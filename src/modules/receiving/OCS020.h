#pragma once
#include "modules/receiving/ReceivingReports.h"

// 거래처별 검수 집계표: what was inspected in a period, summed per supplier
// and item against what was ordered (printout OCP020).
class TfrmOCS020 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS020(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOC010MS;

protected:
    void glSelect() override;
    QStringList conditionTexts() const override;
    void printList(bool toPreview) override;
};
