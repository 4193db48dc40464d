#pragma once
#include "framework/ListScreen.h"

class TfrmOPP050;

// 품목별 재고수불부: the movements of a material in the warehouse chosen over
// a period, with the stock after each; "출  력" shows them in the report
// window 자재수불현황.
class TfrmOPS050 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOPS050(QWidget *parent = nullptr);

    QPushButton *bbtPrint_All;

    // "출  력": the report window for the material, warehouse and period chosen.
    TfrmOPP050 *bbtPrint_AllClick();
    // "/rp [material][warehouse][from][to]", the dates as eight digits.
    QString reportArgument() const;
};
