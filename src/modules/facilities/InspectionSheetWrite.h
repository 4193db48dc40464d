#pragma once
// Writing and deleting the inspection sheets of a facility part with their
// items, apart from the screen so that the demo history writes them as the
// screen does:
//
// - a sheet is numbered within its part (INSP_SEQ, three digits: a
//   thousandth sheet of a part is refused);
// - its items are written again at every save, numbered 1, 2, 3 … in their
//   order; deleting a sheet deletes its items in the same transaction.

#include "framework/Documents.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace facilities {

struct SheetKey {
    QString faciPart;
    QString inspSeq;    // empty: a new sheet
};

Params KeyParams(const SheetKey &key);

struct SheetItem {
    QString subjName;
    // What is recorded for the item: the check, two readings and a
    // cumulative reading; an empty label records nothing.
    QString itemChk, itemNm1, itemNm2, itemNm3;
};

struct InspectionSheet {
    SheetKey key;
    QString inspName, faciJugi, makeSubj;
    QVector<SheetItem> items;
};

// The cycles a sheet is carried out in.
const QStringList &Cycles();

// What the history keeps of an inspection sheet (framework/DocumentHistory.h).
const history::Kind &SheetHistory();

// Refuses the change or the delete of a sheet deleted meanwhile.
const StatusGate &SheetGate();

void writeInspectionSheet(db::Connection &conn, InspectionSheet &sheet);
void deleteInspectionSheet(db::Connection &conn, const SheetKey &key);

// How an inspection log names the sheet it followed (OG040MS.INSP_NAME):
// the sheet's name, 69 blanks and its number.
QString SheetEntry(const QString &inspName, const QString &inspSeq);
// The sheet's name in an entry SheetEntry made, as an inspection stores it:
// what a printout shows, without the blanks and the number behind it.
QString SheetName(const QString &entry);

} // namespace facilities
