#pragma once
// A history of resort activity for the demo database and for benchmarks:
// purchase requests and orders, receipts, daily issues of the kitchens and
// outlets, transfers, returns, disposals, monthly counts and the day and
// month closings, written day by day through the program's own write paths,
// and the outlets' daily sales as the sales system would send them; then the
// year's work requests and facility logs (demo/WorkHistory.h) and the
// kitchens' recipes, costed at the daily costs the closings left.
// The same options and seed always give the same documents.

#include <QDate>
#include <QMap>
#include <functional>

namespace db { class Connection; }

namespace demo {

struct HistoryOptions {
    QDate firstMonth;          // first day of the first month
    int months = 12;
    // The history goes on after its months up to this day (none: it ends
    // with them), as a site lives it: the days up to the day before
    // yesterday closed, no month after the last one all of whose days are,
    // and this day's work left open in every state: requests to approve,
    // approved ones not ordered, orders to confirm, confirmed ones partly
    // received, receipts, issues and transfers to confirm, work requests
    // to receive.
    QDate today;
    // Multiplies the warehouses and the items of the master data (copies of
    // the outlets and items), and so the activity; 1 to kMaxScale.
    int scale = 1;
    // The warehouses of the demo master data that take part (all when
    // empty); a store that supplies one of them by transfer must be named too.
    QStringList warehouses;
    quint32 seed = 20261;
    // Whether each day and month is closed once written. The documents are
    // posted either way, as the program posts them; without the closings a
    // history is written faster.
    bool closings = true;
    // Called after each day is written and closed (for progress output).
    std::function<void(const QDate &)> dayDone;

    // The last day written: today, or the last of the months.
    QDate lastDay() const;
    // The days up to this one are closed (with closings): the day before
    // yesterday, or the last day.
    QDate closedThrough() const;
};

// Receipt serials have two digits per date and supplier, and at this scale
// one supplier's deliveries of a day still fit.
inline constexpr int kMaxScale = 4;

// The `months` before `today`'s and its days up to `today`, alive as the
// site is on `today` (HistoryOptions::today).
HistoryOptions aliveOn(const QDate &today, int months = 12);

// Documents written, by table.
using HistoryCounts = QMap<QString, int>;

// Writes the history into a database that holds the demo master data and
// no documents yet. Each day is one transaction (the closings of the day
// included), committed before the next day starts. Throws db::DbError when
// a statement fails or a closing does not answer 'Y', and EUserExcept when
// a write path refuses a document (its posting, the stock it draws on).
HistoryCounts generateHistory(db::Connection &conn, const HistoryOptions &options);

} // namespace demo
