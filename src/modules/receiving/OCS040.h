#pragma once
#include "modules/receiving/ReceivingReports.h"

// 거래처별 구매실적: the confirmed receipts of a period per supplier, net of
// the returns to the supplier in that period (printout OCP040).
namespace widgets { class MaskEdit; }

class TfrmOCS040 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS040(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsDef;

protected:
    void glSelect() override;
    QStringList conditionTexts() const override;
    void printList(bool toPreview) override;
    // A start date left: the end becomes the last day of its month; a date
    // that is no day: "년월을 정확히 입력하여 주십시오.".
    void glOnExitEvent(QWidget *control) override;

private:
    void checkPeriodBox(widgets::MaskEdit *box);
};
