#pragma once
#include "modules/receiving/ReceivingReports.h"

// 창고별 구매실적: the confirmed receipts of a month per warehouse (printout OCP050).
class TfrmOCS050 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS050(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsDef;

protected:
    void glSelect() override;
    Params searchParams() const override;
    QStringList conditionTexts() const override;
    void printList(bool toPreview) override;
};
