#pragma once
// Writing and deleting the stock count of a warehouse on a count date
// (OZ020MS lines of kind '2') apart from the screen, posted to the stock
// with it (PR_O_DATE_STOCK_SIL_UPDATE, the whole count whatever class was
// chosen), in the caller's transaction when one is active. A count is
// written once: a second count of the same day and warehouse is refused (it
// is deleted and counted again), also when both are saved at the same moment
// on two workstations; a warehouse that does not exist is refused; deleting
// a count that is gone meanwhile is refused. Refusals throw EUserExcept with the text to show; a closed day
// is the caller's test before the save, and the save's own after its posting (framework/Checks.h).

#include <QList>
#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace closing {

struct CountKey {
    QString silsDate;   // 'YYYY-MM-DD'
    QString strgCode;
};

// A counted item, stored as SILS_QTY (counted), SILS_COST (the adjustment
// posted) and SILS_AMT (the book quantity the adjustment was taken from).
struct CountLine {
    QString itemCode;
    double counted = 0;
    double adjustment = 0;   // as the screen shows it (counted − book once a count is typed)
    double book = 0;
};

struct CountDraft {
    CountKey key;
    QList<CountLine> lines;
};

// What the history keeps of a count (framework/DocumentHistory.h): its lines,
// by item; the date and the warehouse name it.
const history::Kind &CountHistory();

void writeCount(db::Connection &conn, const CountDraft &draft);

// Takes the count's posting back and deletes it.
void removeCount(db::Connection &conn, const CountKey &key);

} // namespace closing
