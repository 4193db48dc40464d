#pragma once
#include "framework/ListScreen.h"

class QPushButton;

// 적정재고 미달 품목: the items whose current stock in a warehouse, with what
// its requests and orders have on the way ("발주잔량"), is below its stock
// norm, with the shortfall and the item's last supplier and receipt price;
// "구매의뢰 작성" raises a purchase request of each warehouse for its ticked
// lines (in purchase units), as the request entry writes one.
class TfrmOAS050 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOAS050(QWidget *parent = nullptr);

    QPushButton *bbtRequest;
    // The requests of the ticked lines, one per warehouse, in one transaction.
    void raiseRequests();

protected:
    Params searchParams() const override;
};
