#pragma once
// The closings, window-free: a day's closing and its cancel, a month's
// purchase closing (its average cost struck) and its system closing (its
// stock carried forward), each with its cancel. The screens, the demo
// history and the soak all close through these.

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

// The month's closings ('YYYY-MM'), in the caller's transaction (or one of
// their own). Each runs only from its state (framework/Checks.h: the
// purchase closing from an open month, the system closing from a
// purchase-closed one, each cancel from the state its closing left) and
// refuses otherwise with ERefusal telling the month's state; the closing
// procedures' refusals come in their own words. The purchase closing is
// signed by the session's employee.
void ClosePurchaseMonth(db::Connection &conn, const QString &month);
void CancelPurchaseMonth(db::Connection &conn, const QString &month);
void CloseSystemMonth(db::Connection &conn, const QString &month);
void CancelSystemMonth(db::Connection &conn, const QString &month);

} // namespace closing
