#pragma once
// Writing and deleting the opening stock of a warehouse on an opening date
// (OZ020MS lines of kind '1') apart from the screen: one list rewritten as a
// whole and posted to the stock with it (PR_O_DATE_STOCK_SIL_UPDATE), in the
// caller's transaction when one is active. Count lines of the same day and
// warehouse belong to the stock count and keep their posting. A list that
// was being changed or deleted and is gone meanwhile (another workstation
// deleted it) is refused, as is a warehouse that does not exist; two lists
// of the day saved at once are written one after the other, the second
// replacing the first. Refusals throw EUserExcept with the text to show;
// a closed day is the caller's test before the save, and the save's own
// after its posting (framework/Checks.h).

#include <QList>
#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace master {

struct OpeningKey {
    QString silsDate;   // 'YYYY-MM-DD'
    QString strgCode;
};

struct OpeningLine {
    QString itemCode;
    double qty = 0;
    double cost = 0;    // per stock unit
    double amt = 0;     // as the screen computed it
};

struct OpeningDraft {
    OpeningKey key;
    bool replacing = false;   // the stored list is changed (its posting is taken out first)
    QList<OpeningLine> lines;
};

// What the history keeps of an opening list (framework/DocumentHistory.h): its
// lines, by item; the date and the warehouse name it.
const history::Kind &OpeningHistory();

void writeOpening(db::Connection &conn, const OpeningDraft &draft);

// Takes the list's posting out and deletes it.
void removeOpening(db::Connection &conn, const OpeningKey &key);

// Posts every opening list of the day to the stock at once (the batch of the
// opening); a closed day refuses it after the posting.
void postOpeningBatch(db::Connection &conn, const QString &silsDate);

} // namespace master
