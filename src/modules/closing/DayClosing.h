#pragma once
// Reopening closed days, window-free: the daily closing's cancel.

#include "db/Connection.h"

#include <QStringList>

namespace closing {

// Reopens the closed days ('YYYY-MM-DD') together, in the caller's
// transaction, or none of them: a day of a month whose purchase closing is
// done is refused with the month-closed message (its month's average cost is
// struck on these days' stock; cancel the month's closing first).
void ReopenDays(db::Connection &conn, const QStringList &days);

} // namespace closing
