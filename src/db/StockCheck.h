#pragma once
// The stock held against its documents, for the administrator: after a
// restore, an upgrade, a crash or a statement run by hand, every figure the
// stock engine derives from the documents is worked out again from the
// documents alone and compared with what is stored: the monthly stock rows
// (every month, the carried amounts included), the posting journal, the
// price lists of the closed days and the average costs of the
// purchase-closed months. Each disagreement names its row, the stored
// figure, the figure the documents make and the documents that make it.
//
// A few set-based statements read the documents and the stored figures, in
// one read-only snapshot (no workstation waits for it); the stock carried
// from month to month and the chain of costs (a month's carried amounts at
// the closing cost of the month before, each closed day's cumulative
// average) are worked out in memory, by the rules of the stock procedures.
// Stock rows of nothing but zeros are taken for rows not there, as the
// readers take them; a warehouse and item need no row after its last one
// (the readers carry the latest month's stock).

#include "db/Connection.h"

#include <QList>
#include <QStringList>

namespace db::stockcheck {

// The table a disagreement is found in.
enum class Table {
    Stock,       // OZ010MS: warehouse, item and month
    Journal,     // OZ_POSTING_JOURNAL: one document's entry of a warehouse, item and month
    DayCost,     // OZ050MS: an item's price of a day
    MonthCost,   // OZ040MS: an item's average cost of a purchase-closed month
};
QString tableName(Table table);

// A document as the posting journal names it: the kind (PUT receipt, DELI
// issue, MOVE transfer, RETU return to a supplier, SIL opening or count
// lines) and the key (the number; for a return its date, supplier and
// serial; for opening and count lines their date, warehouse and kind).
struct DocumentRef {
    QString kind;
    QString key;
    // The number, or what names a document without one ("반품 2026-05-03 100001-1",
    // "재고실사 2026-05-31 110", "기초재고 …").
    QString text() const;
    bool operator==(const DocumentRef &other) const { return kind == other.kind && key == other.key; }
};

struct Finding {
    Table table = Table::Stock;
    QString warehouse;       // Stock and Journal
    QString item;
    QString period;          // 'YYYYMM'; a day's price 'YYYY-MM-DD'
    QString column;          // the column of the table
    DocumentRef entryOf;     // Journal: the document whose entry it is
    bool stored = true;      // the row is stored
    bool derived = true;     // the documents make the row
    double storedValue = 0;  // 0 without a stored row
    double derivedValue = 0; // 0 where the documents make no row
    // The documents that make the figure: those of the row's month (its
    // column's; a carried figure's also the month before's), up to the day
    // for a price; the receipts and returns that make a cost.
    QList<DocumentRef> documents;

    // The row and column, whatever the figures: the same disagreement found
    // again has the same key.
    QString key() const;
    // One line: "OZ010MS 202611 110 L1010001 CURR_PUT_QTY: stored 25, documents 20 (IN…)".
    QString text() const;
};

struct Report {
    QList<Finding> findings;
    // What was looked at.
    int stockRows = 0;
    int journalEntries = 0;
    int closedDays = 0;
    int closedMonths = 0;
    qint64 milliseconds = 0;

    // Where a repair has work, ascending: months whose stock rows or journal
    // disagree; closed days whose price list disagrees; days with a price
    // list that were never closed; purchase-closed months whose average
    // costs disagree.
    QStringList stockMonths;
    QStringList closedDaysToCost;
    QStringList daysNeverClosed;
    QStringList costMonths;

    bool clean() const { return findings.isEmpty(); }
};

// Checks the whole stock. Throws DbError when a statement fails.
Report checkStock(Connection &conn);

} // namespace db::stockcheck
