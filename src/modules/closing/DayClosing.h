#pragma once
// Closing and reopening days, window-free: the daily closing and its cancel.

#include "db/Connection.h"

#include <QStringList>

namespace closing {

// Closes one day in a transaction of its own: the month's stock rows rebuilt
// from its documents, then the day's costs. Empty when the day is closed,
// else why not (nothing of it stays).
QString CloseDay(db::Connection &conn, const QString &day);

// Reopens the closed days ('YYYY-MM-DD') together, in the caller's
// transaction, or none of them: a day of a month whose purchase closing is
// done is refused with the month-closed message (its month's average cost is
// struck on these days' stock; cancel the month's closing first).
void ReopenDays(db::Connection &conn, const QStringList &days);

} // namespace closing
