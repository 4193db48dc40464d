#pragma once
#include "framework/ListScreen.h"

class QPushButton;

// DAILY FOOD/BEVERAGE COST REPORT: "마감(F3)" compiles the day's report and
// shows its lines; the printout adds group subtotals and grand totals.
class TfrmOES070 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOES070(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsStock;
    // "원가율 추이": the outlets' month-to-date and daily cost percentages of
    // the date's month as a chart, each closed day's report compiled first.
    QPushButton *bbtCostChart;
    void showCostChart();

protected:
    void glSelect() override;
    void glOnExitEvent(QWidget *control) override;
    void printList(bool toPreview) override;

private:
    // Compiles the day in a transaction of its own (or the one open); a
    // refusal is shown and rolled back.
    void compileDay(const QString &date);
    // The date of the search field; empty, after saying it is required.
    QString requiredDate();
};
