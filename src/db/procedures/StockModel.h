#pragma once
// The monthly stock OZ010MS as the posting procedures keep it.
//
// A document's effect is a set of increments to cells (month, warehouse,
// item) and columns. What each document has posted is written down in
// OZ_POSTING_JOURNAL, so posting again replaces the earlier effect and a
// reversal takes back exactly what was posted, even after the document was
// edited or deleted. Every change to a month's stock is carried into the
// later months of the warehouse and item; missing months in between are
// created with the carried stock, so each warehouse and item has one
// unbroken run of monthly rows and a month's row always holds its stock.
// The carried amount OVER_AMT is never added to: it is worked out again from
// the carried quantity and the closing cost of the month before whenever
// either changes, so it never drifts from the valuation rule.
//
// The work is done by set-based statements on the server (StockRows.h).

#include "db/Connection.h"
#include "db/procedures/StockRows.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db::stock {

// A posting document as the journal names it. Kinds: "PUT" (receipt,
// INSP_NO), "DELI" (issue, DELI_NO), "MOVE" (transfer with its issue leg,
// MOVE_NO), "RETU" (return: date, supplier, number), "SIL" (opening or
// count lines: date, warehouse, kind).
struct Source {
    QString kind;
    QStringList parts;
    QString key() const { return parts.join(QLatin1Char('|')); }
};

// Serialises the postings of one document between workstations. Call it
// before reading anything the posting depends on.
void lockDocument(Connection &conn, const Source &source);

// Posts the document's current effect in place of what it posted before.
void post(Connection &conn, const Source &source, const Audit &audit);
// Takes back everything the document posted; nothing when it posted nothing.
void unpost(Connection &conn, const Source &source);

// Rebuilds month `yymm` ('YYYYMM') from the documents. The month's rows are
// checked against what the documents dated in it post and the stock carried
// in, in one statement grouped on the server; where they differ, every
// document posted in the month or dated in it on those warehouses and items
// is posted again by its current content (which also mends the other months
// it was or is posted in), the rows are set to what the journal holds, the
// months after them carry on from them, and warehouses and items with stock
// get the month's carried row. A month that agrees with its documents is
// left untouched and takes no lock that postings wait for.
void rebuildMonth(Connection &conn, const QString &yymm);

// Rebuilds month `yymm` from the documents whatever its rows hold: every
// document posted or dated in the month is posted again as it stands, and
// every row of the month (with a month missing between a pair's rows, and
// the rows of the stock carried in) is set to what the journal then holds,
// whether or not it still adds up; the months after it carry on from it.
// For a stock changed from outside the program (a restore, a crash, a
// statement run by hand): a row that still adds up and carries what the
// month before leaves looks right to rebuildMonth, which mends only what no
// longer agrees with itself. Takes the stock whole.
void rederiveMonth(Connection &conn, const QString &yymm);

// The journal entries the documents dated from :FIRST_DAY to :LAST_DAY
// ('YYYY-MM-DD') post by their current content, line by line: SRC_KIND,
// SRC_KEY, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT; a document's
// stock month is the month of its POST_DATE. For the checks that hold the
// stock against its documents.
QString postingsSql();

// Carries the stock into month `yymm`: creates the rows (and the months up to
// it) of every warehouse and item whose latest stock is not 0, and moves the
// carried quantity of existing rows, with every later month, to the previous
// month's stock. Call it with the stock taken whole.
void carryInto(Connection &conn, const QString &yymm);

// Runs the body of a posting procedure (named `procedure` in its answers): in
// the caller's transaction, or in its own when none is active. An answer
// other than "Y" or an error undoes every change of the call. Inside a
// caller's transaction that already holds stock (an earlier posting of the
// same save), which a posting of another workstation may be waiting for, a
// lock is waited for half a second at most: two saves that would wait for
// each other do not freeze, one of them is told to try again (PostgreSQL).
QString postAtomically(Connection &conn, const char *procedure, const std::function<QString()> &body);

// Helpers the procedures share.
enum class Flag { Ins, Del, Mod, Invalid };
Flag flagOf(const QString &text);
// "[PROC] text", within the 200 characters the callers make room for.
QString refusal(const char *procedure, const QString &text);
// 'YYYY-MM-DD' of 'YYYY-MM-DD', 'YYYY/MM/DD' or 'YYYYMMDD' (a time part is
// ignored); empty for anything else.
QString normalDate(const QString &text);
// Whether text is a month 'YYYYMM'.
bool isMonth(const QString &text);
QString nextMonth(const QString &yymm);

// The refusal of a posting that would have waited for another workstation.
QString busyRefusal(const char *procedure);

} // namespace db::stock
