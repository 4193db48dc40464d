#pragma once
#include "modules/receiving/ReceivingReports.h"

class TfrmOCP080;
class TfrmOCP100;

// 검수 명세서: the inspection lines of a period, line by line; printed as
// the itemised statement (OCP030) or as the statement per document of one
// supplier (OCP060), as "출력구분" chooses; the food-material summaries of
// the report catalogue in windows of their own (OCP080, OCP100).
class TfrmOCS030 : public receiving::ReceivingReportScreen {
    Q_OBJECT
public:
    explicit TfrmOCS030(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOC010MS;
    QPushButton *bbtPrint_All;
    QPushButton *bbtPrint_ITEM;

    // "집계표(식자재)" and "품목집계표(식자재)": a new window each time, shown without waiting.
    TfrmOCP080 *bbtPrint_AllClick();
    TfrmOCP100 *bbtPrint_ITEMClick();

protected:
    QStringList conditionTexts() const override;
    void printList(bool toPreview) override;

private:
    QString foodSummaryArgument() const;
};
