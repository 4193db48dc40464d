#pragma once
// Writing and deleting returns of issued goods apart from the screen: goods
// issued and not used that come back into a warehouse, stored as an issue of
// kind '3' with negative quantities (issues/IssueWrite.h numbers and inserts
// its header) and posted by PR_O_STOCK_DELI_UPDATE for as long as it
// exists: a change reverses the posting and posts the new content, a delete
// reverses it. A return deleted meanwhile on another workstation is
// refused. Transactions and refusals as in issues/IssueWrite.h.

#include "modules/issues/IssueWrite.h"

namespace receiving {

struct IssueReturnDraft {
    issues::IssueKey key;              // DELI_NUM empty for a new return; filled by the write
    QList<issues::StockLine> lines;    // the quantities that came back, positive
    QString deliNo;                    // filled by the write: drawn for a new return, the stored one else
};

// Refuses a change or a delete of a return that is gone.
const StatusGate &IssueReturnGate();

// Writes the return and posts it.
void writeIssueReturn(db::Connection &conn, IssueReturnDraft &draft);

// Reverses the return's posting and deletes it.
void removeIssueReturn(db::Connection &conn, const issues::IssueKey &key);

} // namespace receiving
