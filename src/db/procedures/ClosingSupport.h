#pragma once
// Pieces shared by the closing procedures (day, purchase and system closing,
// the daily cost report, the resolution figures): the atomic run with its
// retry, the input formats, the month flags and the cumulative average cost.

#include "db/Connection.h"
#include "db/Query.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <functional>

namespace db::closing {

// "Y", or a refusal: the procedure name in brackets and the text, at most 200
// characters, fit to be shown as it stands.
inline const QString kYes = QStringLiteral("Y");
QString refusal(const char *procedure, const QString &text);

// Runs `body` (answering "Y" or a refusal) inside the caller's transaction, or
// in one of its own when none is active (committed on "Y"). A refusal or an
// error undoes everything the body did; a deadlock, a serialization failure or
// a busy database is retried a few times before the error is passed on.
QString runAtomically(Connection &conn, const std::function<QString()> &body);

// A day given as 'YYYY-MM-DD', 'YYYY/MM/DD' or 'YYYYMMDD', with any time part
// ignored; invalid when the text is none of these.
QDate dayFromText(const QString &text);
// A month 'YYYYMM'; the first day of it, invalid when the text is no month.
QDate monthFromText(const QString &text);

QString monthKey(const QDate &day);               // 'YYYYMM'
QString dayText(const QDate &day);                // 'YYYY-MM-DD'
QString monthTitle(const QDate &day);             // 'YYYY-MM' as the closing messages show it
inline QDate lastDayOfMonth(const QDate &day) { return QDate(day.year(), day.month(), day.daysInMonth()); }

// The month's closing flags, read after locking the month's OZ030MS row
// (inserted open when missing) so that two workstations closing the same
// month run one after the other.
struct MonthFlags {
    bool purchaseClosed = false;
    bool systemClosed = false;
};
MonthFlags lockMonthFlags(Connection &conn, const QString &yymm, const QString &empNo);
// The text the month check gives for a month in this state.
QString monthStateText(const QDate &month, const MonthFlags &flags);

// The price list of a day as a statement: per item with a monthly stock row
// in the day's month, a movement in it so far, or a daily cost before the
// day, its company-wide stock at the end of the day (STOCK_QTY: the month's
// carried stock and the documents dated in the month up to the day) and its
// cumulative monthly weighted average cost from the first of the month to the
// day (STOCK_COST), both at five decimals. Grouped on the server in one
// statement; bindDayCosts gives it the day.
QString dayCostsSql();
Query &bindDayCosts(Query &q, const QDate &day);

// The daily food and beverage cost report of a day into OT010MS (the two
// report procedures share it; `procedure` names the one called).
QString compileDailyCostReport(Connection &conn, const char *procedure, const QString &day);

} // namespace db::closing
