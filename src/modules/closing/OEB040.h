#pragma once
#include "db/StockCheck.h"
#include "framework/ListScreen.h"

#include <optional>

class QPushButton;

namespace closing { struct StockRepair; }

// 재고 점검: the stock held against its documents (db/StockCheck.h).
// "점검(F3)" lists every disagreement of the monthly stock, its posting
// journal, the closed days' costs and the purchase-closed months' average
// costs, each with its row, the stored figure, the figure the documents make
// and the documents behind it. "재고 복구" asks first, then derives what
// disagrees again through the stock procedures (StockRepair.h) and shows the
// list as it was with what became of each row, and the count before and
// after.
class TfrmOEB040 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOEB040(QWidget *parent = nullptr);

    QPushButton *bbtRepair;
    void bbtRepairClick();

protected:
    void readMaster(widgets::RecordSet &records) override;

private:
    // The findings of `before` into the list; after a repair each with what
    // became of it, and those found anew after it.
    void list(widgets::RecordSet &records, const db::stockcheck::Report &before, const closing::StockRepair *repair);

    std::optional<db::stockcheck::Report> m_found;   // the last check, what a repair acts on
};
