/*
 * Builds the twelve per-month SQL pivot expressions and the matching grid columns, and the first
 * and last date of a year. MonthColumns aliases each month as prefix plus a two-digit month, and
 * MonthGridColumns binds the same names, so both must be given the same prefix for the grid to
 * find its fields.
 */
#include "framework/MonthPivot.h"

#include <QStringList>

namespace pivot {

namespace {

// Zero-padded to two digits: 3 gives "03", 12 stays "12".
QString twoDigits(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

bool isYear(const QString &year)
{
    bool ok = false;
    // Exactly four characters that parse as a positive integer; "0000", "-123" and "12ab" all
    // fail.
    return year.size() == 4 && year.toInt(&ok) > 0 && ok;
}

} // namespace

QString MonthColumns(const QString &month, const QString &figure, const QString &prefix)
{
    QStringList columns;
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("MAX(CASE WHEN %1 = '%2' THEN %3 END) %4%2").arg(month, twoDigits(m), figure, prefix);
    return columns.join(QStringLiteral(",\n  "));
}

QVector<widgets::GridColumn> MonthGridColumns(const QString &prefix, int width, const QString &format)
{
    QVector<widgets::GridColumn> columns;
    for (int m = 1; m <= 12; ++m)
        columns.append({prefix + twoDigits(m), QStringLiteral("%1월").arg(m), width, format});
    return columns;
}

// A string that fails isYear gives an empty result, so callers can test isEmpty().
QString YearStart(const QString &year) { return isYear(year) ? year + QStringLiteral("-01-01") : QString(); }
QString YearEnd(const QString &year) { return isYear(year) ? year + QStringLiteral("-12-31") : QString(); }

} // namespace pivot
