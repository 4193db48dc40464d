#pragma once
// The stock repaired from its documents, window-free, for the administrator
// (재고 점검, purchasing-db check --repair): what the stock check
// (db/StockCheck.h) finds disagreeing is derived again by the stock engine's
// own procedures, then the stock is checked again.
//
// The steps, in this order, each in a transaction of its own under the
// engine's locks (a workstation posting meanwhile waits for a step, never
// for the whole repair, and never sees half of one):
//   - a price list of a day never closed is taken away (no closing struck it);
//   - each month whose rows or journal disagree, and each month whose average
//     costs do, is derived again whole from its documents (PR_O_OZ010MS_RESET
//     for the whole month): also a row changed from outside the program that
//     still adds up;
//   - each closed day whose price list disagrees is closed again (CloseDay),
//     in the order of the days: a day's costs carry into the later ones;
//   - each purchase-closed month whose average costs disagree is closed again
//     from its state (its closings cancelled and run again, ClosingWrite.h).

#include "db/StockCheck.h"

#include <QList>
#include <functional>

namespace closing {

struct RepairStep {
    enum Kind {
        RemovePriceList,   // period: the day never closed
        RederiveMonth,     // period: 'YYYYMM'
        CloseDayAgain,     // period: 'YYYY-MM-DD'
        CloseMonthAgain,   // period: 'YYYYMM'
    };
    Kind kind;
    QString period;
    bool done = false;
    QString refusal = {};  // the engine's words when it refused the step
};

struct StockRepair {
    db::stockcheck::Report before;
    db::stockcheck::Report after;
    QList<RepairStep> steps;
    bool stopped = false;   // the user stopped it between two steps
};

// Called before each step with the steps done so far and all of them; false
// stops the repair before the step (what is done stays done).
using RepairProgress = std::function<bool(int done, int total, const RepairStep &step)>;

// Repairs what `found` (a check just made) names, then checks again.
// A database failure ends the repair with DbError; the steps done stay.
StockRepair RepairStock(db::Connection &conn, const db::stockcheck::Report &found, const RepairProgress &progress = {});

// The steps a repair of `found` takes, in order.
QList<RepairStep> RepairSteps(const db::stockcheck::Report &found);

} // namespace closing
