/*
 * Derives from the documents' postings what OZ010MS, OZ050MS, OZ040MS and the posting journal
 * should hold, and reports each figure that differs at five decimals. checkStock reads everything
 * in one snapshot. readStock gathers postings and stored stock rows per warehouse and item;
 * readCosts gathers day figures, price lists, day flags, closed months and month costs. compare
 * walks the months in order, carrying stock and latest costs forward, while compareJournal
 * compares the journal in SQL. attachDocuments then names the documents behind each finding, and
 * listWork gathers the months and days with work.
 */
#include "db/StockCheck.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "db/procedures/StockModel.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace db::stockcheck {

namespace {

// ------------------------------------------------------------------ figures

enum Column { OverQty, OverAmt, CurrPut, CurrRetu, CurrDeli, TageDeli, LossDeli, MovePut, MoveDeli, StocActu, StocQty,
              kColumns };
// Follows Column's order, because Column values index both Figures and these names, and compare
// copies CurrPut through StocActu as one range. The names are the OZ010MS columns and also the COL
// values of the postings.
const char *const kColumnNames[kColumns] = {"OVER_QTY", "OVER_AMT", "CURR_PUT_QTY", "CURR_RETU_QTY", "CURR_DELI_QTY",
                                            "TAGE_DELI_QTY", "LOSS_DELI_QTY", "MOVE_PUT_QTY", "MOVE_DELI_QTY",
                                            "STOC_ACTU_QTY", "STOC_QTY"};
using Figures = std::array<double, kColumns>;

// Returns -1 for a COL value not in the list; readStock skips such postings.
int columnOf(const QString &name)
{
    for (int c = 0; c < kColumns; ++c)
        if (name == QLatin1String(kColumnNames[c]))
            return c;
    return -1;
}

// At five decimals. The figures added here are sums of figures of five
// decimals, never a half of the fifth: below a billion, scaling and
// rounding the double gives what db::roundTo gives, at a fraction of its
// cost (a price list of a year is some hundred thousand figures).
double at5(double value)
{
    // For example, 0.1 + 0.2, held as 0.30000000000000004, comes back as 0.3.
    return std::fabs(value) < 1e9 ? std::round(value * 1e5) / 1e5 : roundTo(value, kValueScale);
}
// A gap under 5e-7 counts as equal and one over 2e-5 as different, with no further work. Only the
// band between goes to compareAt at the value scale.
bool same5(double a, double b)
{
    const double gap = std::fabs(a - b);
    if (gap < 5e-7)
        return true;
    if (gap > 2e-5)
        return false;
    return compareAt(a, b, kValueScale) == 0;
}
bool zero5(double value) { return same5(value, 0); }

// Turns "YYYY-MM-DD" into "YYYYMM". firstDay goes back to the first of that month, and following
// gives the next month, so a December gives January of the next year.
QString monthOf(const QString &day) { return day.left(4) + day.mid(5, 2); }
QDate firstDay(const QString &yymm) { return QDate(yymm.left(4).toInt(), yymm.mid(4, 2).toInt(), 1); }
QString dayText(const QDate &d) { return d.toString(Qt::ISODate); }
QString following(const QString &yymm) { return firstDay(yymm).addMonths(1).toString(QStringLiteral("yyyyMM")); }

// ------------------------------------------------------------------ statements

// What each document posts to each warehouse, item, month and column, as the
// journal is to hold it: summed per document, nothing for what adds up to
// nothing. %1 is the documents' postings (StockModel.h).
#define WANTED                                                                                                     \
    "SELECT SRC_KIND, SRC_KEY, POST_DATE, STRG_CODE, ITEM_CODE, COL, QTY, AMT FROM ("                             \
    "  SELECT SRC_KIND, SRC_KEY, POST_DATE, STRG_CODE, ITEM_CODE, COL, ROUND(SUM(QTY), 5) QTY, ROUND(SUM(AMT), 5) AMT " \
    "  FROM (%1) P GROUP BY SRC_KIND, SRC_KEY, POST_DATE, STRG_CODE, ITEM_CODE, COL) G "                           \
    "WHERE QTY <> 0 OR AMT <> 0"

// The movements of each warehouse, item and month by column (OVER_QTY: the
// opening stock, its amount in AMT).
const char *const kPosted =
    "SELECT STRG_CODE, ITEM_CODE, TO_CHAR(POST_DATE,'YYYYMM') STOC_YYMM, COL, ROUND(SUM(QTY), 5) QTY, "
    "       ROUND(SUM(AMT), 5) AMT "
    "FROM (" WANTED ") W GROUP BY STRG_CODE, ITEM_CODE, TO_CHAR(POST_DATE,'YYYYMM'), COL";

// The journal's entries that are not what the documents post: each
// document's entries against what it posts now.
const char *const kJournalDiffers =
    "SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, ROUND(SUM(WQ), 5) WANT_QTY, "
    "       ROUND(SUM(HQ), 5) HAS_QTY, ROUND(SUM(WA), 5) WANT_AMT, ROUND(SUM(HA), 5) HAS_AMT, SUM(WN) WANTED, SUM(HN) HELD "
    "FROM ("
    "  SELECT SRC_KIND, SRC_KEY, TO_CHAR(POST_DATE,'YYYYMM') STOC_YYMM, STRG_CODE, ITEM_CODE, COL, "
    "         TO_CHAR(POST_DATE,'YYYY-MM-DD') POST_DAY, QTY WQ, AMT WA, 0 HQ, 0 HA, 1 WN, 0 HN FROM (" WANTED ") W "
    "  UNION ALL "
    "  SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, TO_CHAR(POST_DATE,'YYYY-MM-DD'), "
    "         0, 0, COALESCE(QTY,0), COALESCE(AMT,0), 0, 1 FROM OZ_POSTING_JOURNAL) X "
    "GROUP BY SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DAY "
    "HAVING ABS(SUM(WQ) - SUM(HQ)) >= 0.000005 OR ABS(SUM(WA) - SUM(HA)) >= 0.000005";

// The documents behind figures: each document's postings of a span of days.
const char *const kDocumentsOfDays =
    "SELECT SRC_KIND, SRC_KEY, STRG_CODE, ITEM_CODE, TO_CHAR(POST_DATE,'YYYY-MM-DD') POST_DAY, COL "
    "FROM (" WANTED ") W GROUP BY SRC_KIND, SRC_KEY, STRG_CODE, ITEM_CODE, TO_CHAR(POST_DATE,'YYYY-MM-DD'), COL "
    "ORDER BY 5, 1, 2";
#undef WANTED

// What the day closing counts per item and day, as its price list counts it
// (closing/ClosingSupport.h): receipts by their receipt date with their
// amounts (R), plain returns to suppliers with theirs (X) and exchanges (E),
// issues (I) by their confirmation (kinds 1 and 2) or their date (returns of
// issued goods, disposals, losses), count adjustments (C, the signed
// adjustment) and opening stock (O).
const char *const kDayFigures =
    "SELECT ITEM_CODE, ON_DAY, KIND, SUM(Q) Q, SUM(A) A FROM ("
    "  SELECT D.ITEM_CODE, TO_CHAR(H.PUT_DATE,'YYYY-MM-DD') ON_DAY, 'R' KIND, COALESCE(D.PUT_QTY,0) Q, COALESCE(D.AMT,0) A "
    "  FROM OC010MS H JOIN OC010DT D ON D.INSP_DATE = H.INSP_DATE AND D.C_CODE = H.C_CODE AND D.INSP_NUM = H.INSP_NUM "
    "  WHERE H.PUT_DATE IS NOT NULL "
    "  UNION ALL "
    "  SELECT ITEM_CODE, TO_CHAR(RETU_DATE,'YYYY-MM-DD'), CASE WHEN RETU_GUBUN = '2' THEN 'X' ELSE 'E' END, "
    "         COALESCE(QTY,0), COALESCE(AMT,0) FROM OD030DT "
    "  UNION ALL "
    "  SELECT D.ITEM_CODE, TO_CHAR(CASE WHEN H.DELI_GUBUN IN ('3','4','5') THEN H.DELI_DATE ELSE H.APPR_DATE END,'YYYY-MM-DD'), "
    "         'I', COALESCE(D.QTY,0), 0 "
    "  FROM OD010MS H JOIN OD010DT D ON D.DELI_DATE = H.DELI_DATE AND D.STRG_CODE = H.STRG_CODE AND D.DELI_NUM = H.DELI_NUM "
    "  WHERE H.DELI_GUBUN IN ('3','4','5') OR (H.DELI_GUBUN IN ('1','2') AND H.APPR_GUBUN = '2' AND H.APPR_DATE IS NOT NULL) "
    "  UNION ALL "
    "  SELECT ITEM_CODE, TO_CHAR(SILS_DATE,'YYYY-MM-DD'), CASE WHEN SILS_GUBUN = '1' THEN 'O' ELSE 'C' END, "
    "         CASE WHEN SILS_GUBUN = '1' THEN COALESCE(SILS_QTY,0) ELSE COALESCE(SILS_COST,0) END, 0 "
    "  FROM OZ020MS WHERE SILS_GUBUN IN ('1','2')"
    ") X WHERE ITEM_CODE IS NOT NULL AND ON_DAY IS NOT NULL GROUP BY ITEM_CODE, ON_DAY, KIND";

// Month, warehouse and item are read by position; the figures are read by name.
const char *const kStockRows =
    "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, OVER_QTY, OVER_AMT, CURR_PUT_QTY, CURR_RETU_QTY, CURR_DELI_QTY, "
    "       TAGE_DELI_QTY, LOSS_DELI_QTY, MOVE_PUT_QTY, MOVE_DELI_QTY, STOC_ACTU_QTY, STOC_QTY FROM OZ010MS";
const char *const kPriceLists =
    "SELECT TO_CHAR(STOCK_DATE,'YYYY-MM-DD') STOCK_DATE, ITEM_CODE, STOCK_QTY, STOCK_COST, STOCK_AMT FROM OZ050MS";
// A flag other than 'Y' marks a day closed and then reopened; a day with no row was never closed.
const char *const kDayFlags = "SELECT TO_CHAR(CLOS_DATE,'YYYY-MM-DD') CLOS_DATE, CLOS_CHK FROM OZ060MS";
const char *const kClosedMonths = "SELECT CLOS_YYMM FROM OZ030MS WHERE ORDE_CLOSE = 'Y'";
// Only the averages of purchase-closed months are read, so no other month's averages are compared.
const char *const kMonthCosts =
    "SELECT C.YYMM, C.ITEM_CODE, C.QTY, C.COST, C.AMT FROM OZ040MS C "
    "WHERE C.YYMM IN (SELECT M.CLOS_YYMM FROM OZ030MS M WHERE M.ORDE_CLOSE = 'Y')";

// ------------------------------------------------------------------ what was read

using Pair = std::pair<QString, QString>;   // warehouse, item

struct PairHistory {
    // Here OVER_QTY and OVER_AMT hold only the month's opening-stock postings; compare adds the
    // carried part.
    std::map<QString, Figures> posted;    // by month: movements, opening (OVER_QTY, OVER_AMT)
    std::map<QString, Figures> stored;    // by month
    // lastMonth is the later of the last posted and the last stored month; derived rows are
    // compared only up to it.
    QString firstPosted, lastMonth;       // the months its rows run from and to
    // The StocQty derived for the last month worked, carried into the next.
    double carried = 0;                   // the stock carried into the month being worked
    // Set at the first month with a posting. A stored row before it has no derived row to be
    // compared with.
    bool started = false;
};

// Per item and day, as the price list counts them.
struct DayFigures {
    double receiptQty = 0, receiptAmt = 0, plainQty = 0, plainAmt = 0, returnedQty = 0, issued = 0, counted = 0,
           opening = 0;
};

struct Price {
    double qty = 0, cost = 0, amt = 0;
};

struct Read {
    // Ordered by warehouse, then item.
    std::map<Pair, PairHistory> pairs;
    QHash<QString, QHash<QString, DayFigures>> days;     // by day, item
    QHash<QString, QHash<QString, Price>> lists;         // stored price lists by day, item
    QHash<QString, bool> dayFlags;                        // closed ('Y') or reopened, by day
    QSet<QString> closedMonths;
    QHash<QString, QHash<QString, Price>> monthCosts;    // stored, by month, item
    // The span of every month seen in any table read; compare works through each month of it.
    QString firstMonth, lastMonth;
};

void widen(Read &r, const QString &yymm)
{
    // Text that is not six characters long, such as the empty month of a NULL date, does not widen
    // the span.
    if (yymm.size() != 6)
        return;
    if (r.firstMonth.isEmpty() || yymm < r.firstMonth)
        r.firstMonth = yymm;
    if (r.lastMonth.isEmpty() || yymm > r.lastMonth)
        r.lastMonth = yymm;
}

void readStock(Connection &conn, Read &r, Report &report)
{
    Query posted(conn, QString::fromLatin1(kPosted).arg(stock::postingsSql()));
    // The postings statement takes a span of days; binding the whole calendar makes every document
    // count.
    posted.bind(QStringLiteral("FIRST_DAY"), QStringLiteral("0001-01-01")).bind(QStringLiteral("LAST_DAY"), QStringLiteral("9999-12-31"));
    posted.exec();
    while (posted.next()) {
        const QString yymm = posted.text(QStringLiteral("STOC_YYMM"));
        const int c = columnOf(posted.text(QStringLiteral("COL")));
        if (c < 0 || yymm.size() != 6)
            continue;
        PairHistory &p = r.pairs[{posted.text(QStringLiteral("STRG_CODE")), posted.text(QStringLiteral("ITEM_CODE"))}];
        Figures &f = p.posted.try_emplace(yymm, Figures{}).first->second;
        // Postings of the same month and column add up. Only opening-stock postings bring their
        // amount along.
        f[c] += posted.number(QStringLiteral("QTY"));
        if (c == OverQty)
            f[OverAmt] += posted.number(QStringLiteral("AMT"));
        widen(r, yymm);
    }
    Query rows(conn, QString::fromLatin1(kStockRows));
    rows.exec();
    while (rows.next()) {
        const QString yymm = rows.text(0);
        Figures f{};
        for (int c = 0; c < kColumns; ++c)
            f[c] = rows.number(kColumnNames[c]);
        // Every stored row counts toward stockRows, whether it matches or not.
        r.pairs[{rows.text(1), rows.text(2)}].stored[yymm] = f;
        widen(r, yymm);
        ++report.stockRows;
    }
    for (auto &[key, p] : r.pairs) {
        if (!p.posted.empty())
            p.firstPosted = p.posted.begin()->first;
        const QString lastPosted = p.posted.empty() ? QString() : p.posted.rbegin()->first;
        const QString lastStored = p.stored.empty() ? QString() : p.stored.rbegin()->first;
        // Months are "YYYYMM" text, so the string maximum is the later month, and an empty side
        // loses.
        p.lastMonth = std::max(lastPosted, lastStored);
    }
}

void readCosts(Connection &conn, Read &r)
{
    Query figures(conn, QString::fromLatin1(kDayFigures));
    figures.exec();
    while (figures.next()) {
        // Column 0 is the item, 1 the day and 2 the kind.
        const QString day = figures.text(1);
        DayFigures &f = r.days[day][figures.text(0)];
        const QString kind = figures.text(2);
        const double q = figures.number(QStringLiteral("Q")), a = figures.number(QStringLiteral("A"));
        if (kind == QLatin1String("R")) {
            f.receiptQty += q;
            f.receiptAmt += a;
        } else if (kind == QLatin1String("X")) {
            f.plainQty += q;
            f.plainAmt += a;
            f.returnedQty += q;
        } else if (kind == QLatin1String("E")) {
            f.returnedQty += q;
        } else if (kind == QLatin1String("I")) {
            f.issued += q;
        } else if (kind == QLatin1String("C")) {
            f.counted += q;
        } else if (kind == QLatin1String("O")) {
            f.opening += q;
        }
        widen(r, monthOf(day));
    }
    Query lists(conn, QString::fromLatin1(kPriceLists));
    lists.exec();
    while (lists.next()) {
        const QString day = lists.text(0);
        r.lists[day][lists.text(1)] = {lists.number(QStringLiteral("STOCK_QTY")), lists.number(QStringLiteral("STOCK_COST")),
                                       lists.number(QStringLiteral("STOCK_AMT"))};
        widen(r, monthOf(day));
    }
    Query flags(conn, QString::fromLatin1(kDayFlags));
    flags.exec();
    while (flags.next()) {
        // A day with a flag row is in dayFlags either way; only 'Y', after trimming, counts as
        // closed.
        r.dayFlags[flags.text(0)] = flags.text(1).trimmed() == QLatin1String("Y");
        widen(r, monthOf(flags.text(0)));
    }
    Query months(conn, QString::fromLatin1(kClosedMonths));
    months.exec();
    while (months.next()) {
        r.closedMonths.insert(months.text(0));
        widen(r, months.text(0));
    }
    Query costs(conn, QString::fromLatin1(kMonthCosts));
    costs.exec();
    // Month costs do not widen the span, because they exist only for closed months, which
    // kClosedMonths has already added.
    while (costs.next())
        r.monthCosts[costs.text(0)][costs.text(1)] = {costs.number(QStringLiteral("QTY")), costs.number(QStringLiteral("COST")),
                                                      costs.number(QStringLiteral("AMT"))};
}

// ------------------------------------------------------------------ comparing

class Comparer {
public:
    explicit Comparer(Report &report) : m_report(report) {}

    // Figures equal at five decimals make no finding. An absent side is recorded with its flag
    // false and a value of 0, so text() can tell "no row" from a stored 0.
    void figure(Table table, const QString &warehouse, const QString &item, const QString &period, const QString &column,
                std::optional<double> stored, std::optional<double> derived)
    {
        if (stored && derived && same5(*stored, *derived))
            return;
        Finding f;
        f.table = table;
        f.warehouse = warehouse;
        f.item = item;
        f.period = period;
        f.column = column;
        f.stored = stored.has_value();
        f.derived = derived.has_value();
        f.storedValue = stored.value_or(0);
        f.derivedValue = derived.value_or(0);
        m_report.findings.append(f);
    }

    // A row compared column by column: a missing row by the figures the
    // documents make (by its column `named` when they are all 0), a row the
    // documents do not make by the figures it holds.
    template <typename Names>
    void row(Table table, const QString &warehouse, const QString &item, const QString &period, const Names &names,
             const double *stored, const double *derived, int columns, int named)
    {
        // Whether a missing row has already been reported through one of its columns.
        bool told = false;
        for (int c = 0; c < columns; ++c) {
            const QString column = QLatin1String(names[c]);
            // With both sides, every column is compared. With one side, only nonzero columns are
            // reported, so a stored row of zeros with no derived counterpart yields nothing.
            if (stored && derived) {
                figure(table, warehouse, item, period, column, stored[c], derived[c]);
            } else if (derived && !zero5(derived[c])) {
                figure(table, warehouse, item, period, column, std::nullopt, derived[c]);
                told = true;
            } else if (stored && !zero5(stored[c])) {
                figure(table, warehouse, item, period, column, stored[c], std::nullopt);
            }
        }
        // A derived row of all zeros that no stored row matches still gets one finding, on the
        // column named, with a derived value of 0. That column is STOC_QTY for stock rows and COST
        // for cost rows.
        if (!stored && derived && !told)
            figure(table, warehouse, item, period, QLatin1String(names[named]), std::nullopt, 0.0);
    }

private:
    Report &m_report;
};

// Ordered qty, cost, amt, like the arrays built from Price; index 1 is the cost column passed as
// named.
const char *const kPriceColumns[] = {"STOCK_QTY", "STOCK_COST", "STOCK_AMT"};
const char *const kAverageColumns[] = {"QTY", "COST", "AMT"};

// The price list of an item on a day, by the rules of the day closing, from
// the figures of its month up to the day.
struct ItemMonth {
    // Includes the month's own opening postings, since compare adds them into OVER_QTY and
    // OVER_AMT.
    double carriedQty = 0, carriedAmt = 0;     // Σ OVER_QTY, Σ OVER_AMT of the month's rows
    // Lets priceOf take out the opening stock entered after the day being priced.
    double openingTotal = 0;                   // opening stock of the whole month
    DayFigures sofar;                          // the month up to the day
    // The price worked out last; a day the item did not move, and its latest
    // price is that one, prices it alike.
    std::optional<Price> last;
    // Starts true, so an item is priced on the first closed day it meets.
    bool moved = true;
};

// The day's stock is the carried quantity less openings still to come, plus receipts, less returns
// and issues, plus count adjustments. The cost is the carried plus received amount, less plain
// returns, over the matching quantity. Example: 10 carried for 100, 5 received for 60 and 3 issued
// give q 15, a 160, cost 10.66667, stock 12 and amount 128.00004.
std::optional<Price> priceOf(const ItemMonth &m, std::optional<double> previousCost)
{
    const DayFigures &f = m.sofar;
    const double bq = at5(m.carriedQty), ba = at5(m.carriedAmt), rq = at5(f.receiptQty), ra = at5(f.receiptAmt),
                 xq = at5(f.plainQty), xa = at5(f.plainAmt);
    const double sq = at5(m.carriedQty - (m.openingTotal - f.opening) + f.receiptQty - f.returnedQty - f.issued + f.counted);
    // With no earlier cost and every figure zero, there is nothing to price. The item then gets no
    // list entry and a cost of 0 in the averages.
    if (!previousCost && zero5(sq) && zero5(bq) && zero5(ba) && zero5(rq) && zero5(ra) && zero5(xq) && zero5(xa))
        return std::nullopt;
    const double q = at5(bq + rq - xq), a = at5(ba + ra - xa);
    // With no positive quantity, or with a negative amount, the cost falls back to the latest
    // earlier cost, or to 0 when there is none.
    const double cost = q > 0 && a >= 0 ? divideAt(a, q, kValueScale) : at5(previousCost.value_or(0));
    return Price{sq, cost, multiplyAt(sq, cost, kValueScale)};
}

// Adds every field, so the running month totals keep step with the day figures.
void add(DayFigures &to, const DayFigures &f)
{
    to.receiptQty += f.receiptQty;
    to.receiptAmt += f.receiptAmt;
    to.plainQty += f.plainQty;
    to.plainAmt += f.plainAmt;
    to.returnedQty += f.returnedQty;
    to.issued += f.issued;
    to.counted += f.counted;
    to.opening += f.opening;
}

// Month after month: the rows the documents make, compared with the stored
// ones; the month's carried figures per item; day after day the price lists
// of the closed days, and at a purchase-closed month's end its averages.
void compare(Read &r, Report &report)
{
    Comparer comparer(report);
    // Changes only after a closed day's whole list is compared, or from a reopened day's stored
    // list.
    std::map<QString, double> latestCost;   // per item: the latest price before the day worked
    // Days with a stored price list and no flag row at all.
    QSet<QString> neverClosed;
    for (auto it = r.lists.cbegin(); it != r.lists.cend(); ++it)
        if (!r.dayFlags.contains(it.key()))
            neverClosed.insert(it.key());
    // A bool adds as 1, so closedDays counts the days flagged 'Y'.
    for (auto it = r.dayFlags.cbegin(); it != r.dayFlags.cend(); ++it)
        report.closedDays += it.value();

    // Month text compares in calendar order, so the loop runs from the first month seen to the
    // last. With nothing read, firstMonth is empty and the loop does not run.
    for (QString yymm = r.firstMonth; !yymm.isEmpty() && yymm <= r.lastMonth; yymm = following(yymm)) {
        // Values the stock carried into the month at the costs as they stood when it began,
        // untouched by the days worked below.
        const std::map<QString, double> costBefore = latestCost;
        std::map<QString, ItemMonth> items;
        std::map<QString, double> monthEndStock;
        std::set<QString> itemsWithRows;
        for (auto &[key, p] : r.pairs) {
            const auto posted = p.posted.find(yymm);
            const auto stored = p.stored.find(yymm);
            // A pair starts at its first posted month and stays started. From then on, months
            // without postings are still derived, so the stock carries on.
            if (!p.started && posted != p.posted.end())
                p.started = true;
            if (!p.started) {
                if (stored != p.stored.end()) {
                    itemsWithRows.insert(key.second);
                    // Before any posting, a stored row is one the documents do not make.
                    comparer.row(Table::Stock, key.first, key.second, yymm, kColumnNames, stored->second.data(), nullptr, kColumns, StocQty);
                }
                continue;
            }
            const Figures t = posted == p.posted.end() ? Figures{} : posted->second;
            const auto cost = costBefore.find(key.second);
            Figures d{};
            for (int c = CurrPut; c <= StocActu; ++c)
                d[c] = at5(t[c]);
            d[OverQty] = at5(p.carried + t[OverQty]);
            // Carried stock is valued at the item's cost before the month, and the opening
            // postings' amount is added. For example, 12 carried at 10.66667 with no opening gives
            // OVER_QTY 12 and OVER_AMT 128.00004.
            d[OverAmt] = at5(multiplyAt(at5(p.carried), cost == costBefore.end() ? 0 : cost->second, kValueScale) + at5(t[OverAmt]));
            // With CurrPut 4 and CurrDeli 6 on that row, StocQty is 12 + 4 − 6 = 10. TAGE_DELI,
            // LOSS_DELI and STOC_ACTU are compared but do not enter the balance.
            d[StocQty] = at5(d[OverQty] + d[CurrPut] - d[CurrRetu] - d[CurrDeli] + d[MovePut] - d[MoveDeli]);
            // Taken before carried is overwritten: whether this month began with stock.
            const bool carriedOn = !zero5(p.carried);
            p.carried = d[StocQty];
            // Item figures add up every warehouse of the item, since prices and averages are kept
            // per item.
            ItemMonth &m = items[key.second];
            m.carriedQty += d[OverQty];
            m.carriedAmt += d[OverAmt];
            monthEndStock[key.second] += d[StocQty];
            // After the pair's last month, no stored row is compared. An item still carrying stock
            // in joins the averages all the same.
            if (yymm <= p.lastMonth) {
                comparer.row(Table::Stock, key.first, key.second, yymm, kColumnNames,
                             stored == p.stored.end() ? nullptr : stored->second.data(), d.data(), kColumns, StocQty);
                itemsWithRows.insert(key.second);
            } else if (carriedOn) {
                itemsWithRows.insert(key.second);   // the month's roll carries its stock in
            }
        }

        // Day after day: what each item did up to the day.
        const QDate first = firstDay(yymm);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // A first pass over the month serves only to learn each item's opening total, which
        // priceOf needs from the first day on. The totals are then cleared for the day-by-day
        // pass.
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const QString dt = dayText(day);
            const auto moved = r.days.constFind(dt);
            if (moved != r.days.cend()) {
                for (auto f = moved->cbegin(); f != moved->cend(); ++f)
                    add(items[f.key()].sofar, f.value());
            }
        }
        // The opening stock of the whole month; then the month again, day by day.
        for (auto &[item, m] : items) {
            m.openingTotal = m.sofar.opening;
            m.sofar = {};
        }
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const QString dt = dayText(day);
            const auto moved = r.days.constFind(dt);
            if (moved != r.days.cend()) {
                for (auto f = moved->cbegin(); f != moved->cend(); ++f) {
                    ItemMonth &m = items[f.key()];
                    add(m.sofar, f.value());
                    // A day with movements makes the item be priced anew on the next closed day.
                    m.moved = true;
                }
            }
            // Every item with an earlier cost is priced on each closed day, even one that did not
            // move this month.
            for (const auto &[item, cost] : latestCost)
                items.try_emplace(item);
            // Reads latestCost when called, so a price builds on the last list before the day.
            const auto priced = [&](const QString &item, const ItemMonth &m) {
                const auto prev = latestCost.find(item);
                return priceOf(m, prev == latestCost.end() ? std::nullopt : std::optional<double>(prev->second));
            };

            // The averages are worked on the month's last day, before that day's list updates
            // latestCost.
            if (day == last && r.closedMonths.contains(yymm)) {
                ++report.closedMonths;
                // Items with a stock row this month, stored or derived, or with stock carried in,
                // are averaged. A stored average of any other item is reported as a row the
                // documents do not make.
                std::set<QString> averaged = itemsWithRows;
                const auto storedCosts = r.monthCosts.value(yymm);
                for (auto s = storedCosts.cbegin(); s != storedCosts.cend(); ++s)
                    if (!averaged.count(s.key()))
                        comparer.row(Table::MonthCost, {}, s.key(), yymm, kAverageColumns,
                                     std::array<double, 3>{s->qty, s->cost, s->amt}.data(), nullptr, 3, 1);
                for (const QString &item : averaged) {
                    const auto p = priced(item, items[item]);
                    // The quantity is the month-end stock summed over all warehouses and the cost
                    // is the item's month-end price. So 10 in stock at 10.66667 gives an amount of
                    // 106.6667.
                    const double qty = at5(monthEndStock[item]);
                    const double cost = p ? p->cost : 0;
                    const std::array<double, 3> d{qty, cost, multiplyAt(qty, cost, kValueScale)};
                    const auto s = storedCosts.constFind(item);
                    const std::array<double, 3> sv = s == storedCosts.cend() ? std::array<double, 3>{} : std::array<double, 3>{s->qty, s->cost, s->amt};
                    comparer.row(Table::MonthCost, {}, item, yymm, kAverageColumns, s == storedCosts.cend() ? nullptr : sv.data(), d.data(), 3, 1);
                }
            }

            const auto flag = r.dayFlags.constFind(dt);
            const auto storedList = r.lists.constFind(dt);
            // Only a day flagged 'Y' gets a derived price list.
            if (flag != r.dayFlags.cend() && *flag) {
                const QHash<QString, Price> stored = storedList == r.lists.cend() ? QHash<QString, Price>() : *storedList;
                std::map<QString, double> costs;
                for (auto &[item, m] : items) {
                    // An item is priced again only after a movement; otherwise its earlier price,
                    // quantity included, is compared again.
                    if (m.moved) {
                        m.last = priced(item, m);
                        m.moved = false;
                    }
                    const std::optional<Price> &p = m.last;
                    // An item priceOf left out has no list entry to compare.
                    if (!p)
                        continue;
                    costs[item] = p->cost;
                    const std::array<double, 3> d{p->qty, p->cost, p->amt};
                    const auto s = stored.constFind(item);
                    const std::array<double, 3> sv = s == stored.cend() ? std::array<double, 3>{} : std::array<double, 3>{s->qty, s->cost, s->amt};
                    comparer.row(Table::DayCost, {}, item, dt, kPriceColumns, s == stored.cend() ? nullptr : sv.data(), d.data(), 3, 1);
                }
                // Stored entries of items that got no derived price are reported as rows the
                // documents do not make.
                for (auto s = stored.cbegin(); s != stored.cend(); ++s) {
                    if (!costs.count(s.key()))
                        comparer.row(Table::DayCost, {}, s.key(), dt, kPriceColumns,
                                     std::array<double, 3>{s->qty, s->cost, s->amt}.data(), nullptr, 3, 1);
                }
                // Costs enter latestCost only after the whole day is compared, so every item of a
                // day is priced on the costs of earlier days.
                for (const auto &[item, cost] : costs)
                    latestCost[item] = cost;
            } else if (storedList != r.lists.cend()) {
                if (flag == r.dayFlags.cend()) {
                    // A price list of a day never closed: no closing struck it.
                    for (auto s = storedList->cbegin(); s != storedList->cend(); ++s)
                        comparer.row(Table::DayCost, {}, s.key(), dt, kPriceColumns,
                                     std::array<double, 3>{s->qty, s->cost, s->amt}.data(), nullptr, 3, 1);
                } else {
                    // A reopened day keeps the list its closing left; the
                    // later days and months are costed on it.
                    for (auto s = storedList->cbegin(); s != storedList->cend(); ++s) {
                        latestCost[s.key()] = s->cost;
                        // Marked as moved, so the next closed day prices each of these items
                        // again, on the cost just taken.
                        items[s.key()].moved = true;
                    }
                }
            }
        }
    }
    for (const QString &day : std::as_const(neverClosed))
        report.daysNeverClosed << day;
    report.daysNeverClosed.sort();
}

// ------------------------------------------------------------------ the journal

void compareJournal(Connection &conn, Report &report)
{
    // Counts every journal entry for the report, whether it differs or not.
    report.journalEntries = Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OZ_POSTING_JOURNAL")).toInt();
    Query q(conn, QString::fromLatin1(kJournalDiffers).arg(stock::postingsSql()));
    // The documents' postings over the whole calendar, as in readStock.
    q.bind(QStringLiteral("FIRST_DAY"), QStringLiteral("0001-01-01")).bind(QStringLiteral("LAST_DAY"), QStringLiteral("9999-12-31"));
    q.exec();
    while (q.next()) {
        const QString column = q.text(QStringLiteral("COL"));
        // The finding is on AMT only when the quantities agree and the amounts do not; otherwise
        // it shows the column's quantity.
        const bool amount = !same5(q.number(QStringLiteral("WANT_AMT")), q.number(QStringLiteral("HAS_AMT")))
            && same5(q.number(QStringLiteral("WANT_QTY")), q.number(QStringLiteral("HAS_QTY")));
        Finding f;
        f.table = Table::Journal;
        f.warehouse = q.text(QStringLiteral("STRG_CODE"));
        f.item = q.text(QStringLiteral("ITEM_CODE"));
        f.period = q.text(QStringLiteral("STOC_YYMM"));
        f.column = amount ? QStringLiteral("AMT") : column;
        f.entryOf = {q.text(QStringLiteral("SRC_KIND")), q.text(QStringLiteral("SRC_KEY"))};
        // HELD and WANTED count the journal entries and the document postings; a side with none is
        // reported as absent.
        f.stored = q.number(QStringLiteral("HELD")) > 0;
        f.derived = q.number(QStringLiteral("WANTED")) > 0;
        f.storedValue = q.number(amount ? QStringLiteral("HAS_AMT") : QStringLiteral("HAS_QTY"));
        f.derivedValue = q.number(amount ? QStringLiteral("WANT_AMT") : QStringLiteral("WANT_QTY"));
        // A journal finding already names its single document, and attachDocuments leaves it as it
        // is.
        f.documents = {f.entryOf};
        report.findings.append(f);
    }
}

// ------------------------------------------------------------------ the documents behind

struct Posting {
    // One posting of a document, on a day, to a warehouse and column.
    DocumentRef document;
    QString warehouse, day, column;
};

// The transfer columns, which makes leaves out of per-item figures.
bool movesWithin(const QString &column)
{
    return column == QLatin1String("MOVE_PUT_QTY") || column == QLatin1String("MOVE_DELI_QTY");
}

// Whether a posting makes the finding's figure.
bool makes(const Finding &f, const Posting &p)
{
    // Whether the finding is on a cost or amount column: STOCK_COST, STOCK_AMT, COST or AMT.
    const bool cost = f.column.endsWith(QLatin1String("COST")) || f.column.endsWith(QLatin1String("AMT"));
    switch (f.table) {
    case Table::Stock:
        if (p.warehouse != f.warehouse)
            return false;
        // A missing side or a STOC_QTY difference can come from any posting to the warehouse in
        // that month.
        if (!f.stored || !f.derived || f.column == QLatin1String("STOC_QTY"))
            return true;
        if (f.column == QLatin1String("OVER_QTY") || f.column == QLatin1String("OVER_AMT"))
            return p.column == QLatin1String("OVER_QTY");
        return p.column == f.column;
    case Table::DayCost:
        // A day's price list is made only by postings up to that day.
        if (p.day > f.period)
            return false;
        [[fallthrough]];
    case Table::MonthCost:
        // Costs and amounts of a list or average come from PUT and RETU documents; quantities come
        // from any posting except a transfer.
        if (cost)
            return p.document.kind == QLatin1String("PUT") || p.document.kind == QLatin1String("RETU");
        return !movesWithin(p.column);
    case Table::Journal:
        return false;
    }
    return false;
}

void attachDocuments(Connection &conn, Report &report)
{
    // Takes the span of months of every finding except journal ones, so one statement reads all
    // the postings needed.
    QString from, to;
    for (const Finding &f : std::as_const(report.findings)) {
        if (f.table == Table::Journal)
            continue;
        const QString yymm = f.period.size() == 6 ? f.period : monthOf(f.period);
        if (from.isEmpty() || yymm < from)
            from = yymm;
        if (to.isEmpty() || yymm > to)
            to = yymm;
    }
    // With no findings outside the journal, there is nothing to attach and no statement runs.
    if (from.isEmpty())
        return;
    QHash<QString, QList<Posting>> byItemMonth;   // "item|YYYYMM"
    Query q(conn, QString::fromLatin1(kDocumentsOfDays).arg(stock::postingsSql()));
    // A carried figure is made by the month before.
    q.bind(QStringLiteral("FIRST_DAY"), dayText(firstDay(from).addMonths(-1)))
        .bind(QStringLiteral("LAST_DAY"), dayText(firstDay(to).addMonths(1).addDays(-1)))
        .exec();
    while (q.next()) {
        const QString day = q.text(QStringLiteral("POST_DAY"));
        byItemMonth[q.text(QStringLiteral("ITEM_CODE")) + QLatin1Char('|') + monthOf(day)].append(
            {{q.text(QStringLiteral("SRC_KIND")), q.text(QStringLiteral("SRC_KEY"))}, q.text(QStringLiteral("STRG_CODE")), day,
             q.text(QStringLiteral("COL"))});
    }
    for (Finding &f : report.findings) {
        if (f.table == Table::Journal)
            continue;
        // A day-cost finding's period is a day, so its month is taken for the lookup.
        const QString yymm = f.period.size() == 6 ? f.period : monthOf(f.period);
        for (const Posting &p : byItemMonth.value(f.item + QLatin1Char('|') + yymm)) {
            // Each document is listed once per finding, in the order the statement returns it.
            if (makes(f, p) && !f.documents.contains(p.document))
                f.documents.append(p.document);
        }
        // The stock carried in: what the month before moved of the row.
        const bool carried = f.column == QLatin1String("OVER_QTY") || f.column == QLatin1String("OVER_AMT")
            || (f.column == QLatin1String("STOC_QTY") && f.documents.isEmpty());
        // Only stock rows look back to the month before, and only for a carried figure or for a
        // balance that no posting of its own month explains.
        if (f.table != Table::Stock || !carried)
            continue;
        const QString before = firstDay(yymm).addMonths(-1).toString(QStringLiteral("yyyyMM"));
        for (const Posting &p : byItemMonth.value(f.item + QLatin1Char('|') + before)) {
            // Only postings to the same warehouse in the month before count.
            if (p.warehouse == f.warehouse && !f.documents.contains(p.document))
                f.documents.append(p.document);
        }
    }
}

// Where the repair has work.
void listWork(Report &report)
{
    // Each list comes out sorted and without duplicates. Stock months come from stock and journal
    // findings, days from day-cost findings, and months from average findings.
    std::set<QString> stockMonths, days, costMonths;
    const QSet<QString> neverClosed(report.daysNeverClosed.cbegin(), report.daysNeverClosed.cend());
    for (const Finding &f : std::as_const(report.findings)) {
        switch (f.table) {
        case Table::Stock:
        case Table::Journal:
            stockMonths.insert(f.period);
            break;
        case Table::DayCost:
            // A list on a day never closed is not a day to cost again.
            if (!neverClosed.contains(f.period))
                days.insert(f.period);
            break;
        case Table::MonthCost:
            costMonths.insert(f.period);
            break;
        }
    }
    report.stockMonths = QStringList(stockMonths.cbegin(), stockMonths.cend());
    report.closedDaysToCost = QStringList(days.cbegin(), days.cend());
    report.costMonths = QStringList(costMonths.cbegin(), costMonths.cend());
}

// Rounded to the value scale before being written as decimal text.
QString figureText(double value) { return decimalText(roundTo(value, kValueScale)); }

} // namespace

// Names the table each kind of finding is about, for keys and text.
QString tableName(Table table)
{
    switch (table) {
    case Table::Stock:
        return QStringLiteral("OZ010MS");
    case Table::Journal:
        return QStringLiteral("OZ_POSTING_JOURNAL");
    case Table::DayCost:
        return QStringLiteral("OZ050MS");
    case Table::MonthCost:
        return QStringLiteral("OZ040MS");
    }
    return {};
}

QString DocumentRef::text() const
{
    // Keys are parts joined by '|'. A RETU key and a SIL key of three parts are each shown with a
    // fixed label; the SIL label is chosen by whether the third part is "1". Any other key is
    // shown as it stands.
    const QStringList parts = key.split(QLatin1Char('|'));
    if (kind == QLatin1String("RETU") && parts.size() == 3)
        return QStringLiteral("반품 %1 %2-%3").arg(parts.at(0), parts.at(1), parts.at(2));
    if (kind == QLatin1String("SIL") && parts.size() == 3)
        return QStringLiteral("%1 %2 %3")
            .arg(parts.at(2) == QLatin1String("1") ? QStringLiteral("기초재고") : QStringLiteral("재고실사"), parts.at(0), parts.at(1));
    return key;
}

QString Finding::key() const
{
    // Identifies a finding by where it is and not by its values, so the same disagreement gives
    // the same key from one run to the next.
    return QStringList{tableName(table), period, warehouse, item, column, entryOf.kind, entryOf.key}.join(QLatin1Char('|'));
}

QString Finding::text() const
{
    // Reads like "OZ010MS <month> <warehouse> <item> STOC_QTY: stored 10, documents 12 (…)"; cost
    // findings have no warehouse.
    QStringList where = {tableName(table), period};
    if (!warehouse.isEmpty())
        where << warehouse;
    where << item << column;
    QString line = where.join(QLatin1Char(' '));
    // A journal finding names its entry's document here instead of listing documents at the end.
    if (table == Table::Journal)
        line += QStringLiteral(" of ") + entryOf.text();
    line += QStringLiteral(": ") + (stored ? QStringLiteral("stored ") + figureText(storedValue) : QStringLiteral("no row"));
    line += QStringLiteral(", ")
        + (derived ? QStringLiteral("documents ") + figureText(derivedValue) : QStringLiteral("no row by the documents"));
    if (!documents.isEmpty() && table != Table::Journal) {
        QStringList names;
        for (const DocumentRef &d : documents)
            names << d.text();
        line += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return line;
}

Report checkStock(Connection &conn)
{
    QElapsedTimer clock;
    clock.start();
    Report report;
    // One snapshot for every statement: a posting committed between two of
    // them would look like a disagreement.
    const bool own = !conn.inTransaction();
    if (own)
        conn.startReadSnapshot();
    try {
        Read read;
        readStock(conn, read, report);
        readCosts(conn, read);
        compare(read, report);
        compareJournal(conn, report);
        attachDocuments(conn, report);
        if (own)
            conn.commit();
    } catch (...) {
        if (own)
            conn.rollback();
        throw;
    }
    // The work lists and the time are worked out after the snapshot ends; they read only the
    // report.
    listWork(report);
    report.milliseconds = clock.elapsed();
    return report;
}

} // namespace db::stockcheck
