#pragma once
// The monthly stock rows OZ010MS as the stock procedures change them. Every
// change is a few set-based statements over the connection's work tables
// (temporary tables of its own session), so that it costs what it touches,
// whatever the size of the history and the month.
//
// Work tables, filled and read by the procedures of one call:
//   OZ_WORK_DOCS, OZ_WORK_CHANGED  documents (SRC_KIND, SRC_KEY): the ones a
//                                  rebuild looks at, and those of them whose
//                                  posting no longer matches the document;
//   OZ_WORK_WANT                   the journal entries the documents post by
//                                  their current content;
//   OZ_WORK_DELTA                  increments per cell and column;
//   OZ_WORK_PAIRS                  warehouse-item pairs with a span of months
//                                  (FROM_YYMM..TO_YYMM) their rows must cover;
//   OZ_WORK_DIRTY                  the same for the pairs a rebuild mends;
//   OZ_WORK_NEW, OZ_WORK_ROWS      rows created, and increments per row;
//   OZ_WORK_REVALUE                rows whose carried amount is worked out again;
//   OZ_WORK_SHIFT                  stock carried wrongly into a month, per pair;
//   OZ_WORK_COSTS, OZ_WORK_ITEMS   costs of items, and items, a closing
//                                  compares and revalues.

#include "db/Connection.h"

#include <QString>

namespace db::stock {

// Who the rows a posting writes are credited to.
struct Audit {
    QString empNo;
    QString ip;
};

namespace rows {

// Creates the work tables of a new session; they live as long as the
// connection, and every use empties a table before it fills it.
void createWorkTables(Connection &conn);

void clear(Connection &conn, const char *table);
// After a posting filled a work table with a few rows: PostgreSQL never
// gathers figures of a temporary table itself, takes it for hundreds of rows
// and joins it by reading every stock row (13 ms a statement in a stock of
// 45,000 rows, for several statements of each posting). A work table of many
// rows (a month rebuilt) is left as it is: taken for fewer rows than it
// holds, it could be joined row by row.
void refreshFiguresOfFew(Connection &conn, const char *table, int rows);
// After a table has grown by many rows in a transaction: PostgreSQL plans
// the next statements with its figures again (the rows are still invisible
// to everyone else).
void refreshStatistics(Connection &conn, const char *table);
int count(Connection &conn, const char *table);

// Serialisation between workstations (PostgreSQL; a SQLite transaction holds
// the whole database from its first statement). Postings share the stock and
// lock the warehouse-item pairs they change; closings and repairs take the
// stock whole for the rest of their transaction.
void lockShared(Connection &conn);
void lockExclusive(Connection &conn);
// The pairs of OZ_WORK_DELTA, in one global order.
void lockPairsOfDelta(Connection &conn);
// Serialises the postings of one document.
void lockDocument(Connection &conn, const QString &kind, const QString &key);

// Inside a transaction that already holds stock locks, a lock is waited for
// half a second at most (PostgreSQL's lock_timeout, for the rest of the
// transaction or until restored): two transactions that each hold what the
// other waits for must not freeze. Returns the setting to restore.
QString boundLockWaits(Connection &conn);
void restoreLockWaits(Connection &conn, const QString &previous);

// Applies OZ_WORK_DELTA (`increments` rows) to the rows: missing months are
// created with the stock carried into them, each row gets its increments,
// every later month of the pair carries the change of stock, and rows whose
// carried amount are to be valued again: they are marked in
// OZ_WORK_REVALUE, and their number returned.
int applyDelta(Connection &conn, const Audit &audit, int increments);

// Creates the months of the spans in OZ_WORK_PAIRS that have no row yet,
// each carrying the stock of the pair's latest earlier row, and marks them
// for revaluation; returns how many.
int fillSpans(Connection &conn, const Audit &audit);

// Rows of `yymm` (of the pairs in OZ_WORK_PAIRS, or all) whose OVER_QTY is not
// what the latest earlier row carries plus the month's opening stock are
// moved, with every later row of the pair; the moved rows are marked for
// revaluation. Returns how many pairs moved.
int alignCarried(Connection &conn, const QString &yymm, bool pairsOnly);

// OVER_AMT = carried quantity x the item's closing cost of the previous
// month + the month's opening amounts: of the rows marked in
// OZ_WORK_REVALUE, of one month, or of every month after `yymm` (only of
// the items in OZ_WORK_ITEMS when `listedItems`). Rows whose amount is right
// stay untouched.
void revalueMarked(Connection &conn);
void revalueMonth(Connection &conn, const QString &yymm);
// The marked rows of other months, and every row of `yymm`, each once.
void revalueMarkedAndMonth(Connection &conn, const QString &yymm);
void revalueAfter(Connection &conn, const QString &yymm, bool listedItems = false);

// Sets the row of `yymm` of every pair in OZ_WORK_PAIRS to what the journal
// holds for it, carrying in the latest earlier row's stock, and marks it for
// revaluation. The rows must exist.
void setFromJournal(Connection &conn, const QString &yymm);

// Puts into OZ_WORK_DIRTY the pairs whose row of `yymm` does not add up or
// does not carry in the latest earlier row's stock and the month's opening
// stock, and those with stock carried in and no row of `yymm` (spanning from
// their latest row); returns how many.
int rowsToMend(Connection &conn, const QString &yymm);

// Puts into OZ_WORK_PAIRS the pairs whose latest row before `yymm` holds
// stock and that have no row of `yymm`, spanning from that row to `yymm`.
int stockToCarry(Connection &conn, const QString &yymm);

// How an increment of an OZ010MS column moves STOC_QTY, as an SQL
// expression of a column name: 1, -1 or 0.
QString stockSignOf(const QString &columnExpression);

// 'YYYY-MM-DD' of the first and last day of a month 'YYYYMM'.
QString firstDayOf(const QString &yymm);
QString lastDayOf(const QString &yymm);
QString nextMonth(const QString &yymm);
QString previousMonth(const QString &yymm);

} // namespace rows
} // namespace db::stock
