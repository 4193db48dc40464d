#pragma once
// Writing and deleting returns to suppliers (OD030MS/OD030DT) apart from the
// screen. A return is posted for as long as it exists: a change reverses the
// posting before anything of it changes, so that its old lines leave the
// warehouse they were posted to whichever warehouse it names now, and posts
// the new content; a delete reverses it. A return deleted meanwhile on
// another workstation is refused. Transactions, refusals and closed days as
// in IssueWrite.h.

#include "framework/Documents.h"

#include <QList>
#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace issues {

struct SupplierReturnKey {
    QString retuDate;   // 'YYYY-MM-DD'
    QString cCode;
    QString retuNum;
};

// The key as the parameters RETU_DATE, C_CODE and RETU_NUM.
Params KeyParams(const SupplierReturnKey &key);

struct SupplierReturnLine {
    QString itemCode;
    QString itemStandard;   // kept to the column's 50 characters
    double qty = 0;
    double costAmt = 0;     // AMT is quantity times price
    double taxAmt = 0;      // as typed
    QString remark;         // kept to the column's 30 characters
    QString retuGubun;      // '1' exchange, '2' plain return
};

struct SupplierReturnDraft {
    SupplierReturnKey key;   // RETU_NUM empty for a new return; filled by the write
    QString strgCode, retuReas, planDate;
    QList<SupplierReturnLine> lines;
};

// What the history keeps of a return (framework/DocumentHistory.h); a return
// has no number: its date, supplier and serial name it.
const history::Kind &SupplierReturnHistory();

// Refuses a change or a delete of a return that is gone.
const StatusGate &SupplierReturnGate();

// Writes the return and posts it.
void writeSupplierReturn(db::Connection &conn, SupplierReturnDraft &draft);

// Reverses the return's posting and deletes it.
void removeSupplierReturn(db::Connection &conn, const SupplierReturnKey &key);

} // namespace issues
