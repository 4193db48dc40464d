#include "db/Decimal.h"

#include "db/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace db {

namespace {

using Units = __int128;

// No figure has more places than this, so that a product of two still has
// room in 128 bits (which hold 38 places) before it is checked.
constexpr int kMostPlaces = 36;

constexpr Units powerOfTen(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr Units kMostUnits = powerOfTen(38);   // what a product may reach before it is no figure

Units magnitude(Units u) { return u < 0 ? -u : u; }

// |value| = digits x 10^exponent, digits of 15 places: the decimal the double
// stands for.
struct Reading {
    qint64 digits;
    int exponent;
    bool negative;
};

Reading read(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    qint64 digits = buf[0] - '0';
    for (int i = 2; i < 16; ++i)
        digits = digits * 10 + (buf[i] - '0');
    return {digits, std::atoi(buf + 17) - 14, value < 0};
}

// `value` in units of 10^-scale, rounded half away from zero; none for a
// value of more than kMostPlaces places there (or infinite). NaN is 0.
std::optional<Units> unitsOf(double value, int scale)
{
    if (std::isnan(value))
        return Units(0);
    if (!std::isfinite(value))
        return std::nullopt;
    const Reading r = read(value);
    const int shift = r.exponent + scale;
    Units units;
    if (shift >= 0) {
        if (shift > kMostPlaces - 15)
            return std::nullopt;
        units = Units(r.digits) * powerOfTen(shift);
    } else if (shift < -15) {
        units = 0;   // below a tenth of the smallest unit
    } else {
        const qint64 unit = qint64(powerOfTen(-shift));
        units = r.digits / unit;
        if ((r.digits % unit) * 2 >= unit)
            ++units;
    }
    return r.negative ? -units : units;
}

// n / d rounded half away from zero (d > 0).
Units roundedQuotient(Units n, Units d)
{
    const Units m = magnitude(n);
    Units q = m / d;
    if ((m % d) * 2 >= d)
        ++q;
    return n < 0 ? -q : q;
}

// a x b, or none when it would pass kMostUnits.
std::optional<Units> product(Units a, Units b)
{
    if (a != 0 && magnitude(b) > kMostUnits / magnitude(a))
        return std::nullopt;
    return a * b;
}

// The decimal of `units` at `scale`, without needless zeros: "-12.5", "3".
QString unitsText(Units units, int scale)
{
    Units m = magnitude(units);
    char digits[48];
    int n = 0;
    do {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    } while (m != 0 || n <= scale);
    QString text;
    if (units < 0)
        text += QLatin1Char('-');
    for (int i = n - 1; i >= scale; --i)
        text += QLatin1Char(digits[i]);
    int last = 0;   // the lowest decimal kept
    while (last < scale && digits[last] == '0')
        ++last;
    if (last < scale) {
        text += QLatin1Char('.');
        for (int i = scale - 1; i >= last; --i)
            text += QLatin1Char(digits[i]);
    }
    return text;
}

// The double nearest the decimal `units` x 10^-scale.
double fromUnits(Units units, int scale)
{
    // Below 2^53 both operands are exact, so the quotient is the nearest double.
    if (magnitude(units) < (Units(1) << 53))
        return double(units) / double(powerOfTen(scale));
    return unitsText(units, scale).toDouble();
}

// The scales a figure is rounded at: those of the catalogue's columns.
int checkedScale(int scale) { return std::clamp(scale, 0, 15); }

// The subject of the message: what the users call the column's figure.
QString subjectOf(const QString &column)
{
    if (column == QLatin1String("ITEM_COST") || column == QLatin1String("COST_SUM"))
        return QStringLiteral("원가가");
    if (column == QLatin1String("STOC_QTY"))
        return QStringLiteral("재고수량이");
    if (column == QLatin1String("COST_PER"))
        return QStringLiteral("원가율이");
    if (column.contains(QLatin1String("QTY")) || column.contains(QLatin1String("STOCK")))
        return QStringLiteral("수량이");
    if (column.endsWith(QLatin1String("COST_AMT")) || column.endsWith(QLatin1String("COST"))
        || column.contains(QLatin1String("PRICE")))
        return QStringLiteral("단가가");
    if (column.contains(QLatin1String("AMT")) || column.contains(QLatin1String("SUM")))
        return QStringLiteral("금액이");
    return QStringLiteral("숫자가");
}

const Column &catalogueColumn(const char *table, const char *column)
{
    const Column *c = findNumberColumn(QLatin1String(table), QLatin1String(column));
    if (!c)
        throw std::invalid_argument(std::string("no sized number column ") + table + "." + column);
    return *c;
}

// The figure in units of the column's scale; none when the column cannot hold it.
std::optional<Units> unitsFor(const Column &column, double value)
{
    const std::optional<Units> units = unitsOf(value, checkedScale(column.scale));
    if (units && column.size > 0 && magnitude(*units) >= powerOfTen(std::min(column.size, kMostPlaces)))
        return std::nullopt;
    return units;
}

Units requireUnits(const Column &column, double value)
{
    const std::optional<Units> units = unitsFor(column, value);
    if (!units)
        throw FigureTooLarge(QLatin1String(column.name), column.size - column.scale);
    return *units;
}

} // namespace

double roundTo(double value, int scale)
{
    scale = checkedScale(scale);
    const std::optional<Units> units = unitsOf(value, scale);
    // A value of more places than any figure has no decimals left to round.
    return units ? fromUnits(*units, scale) : value;
}

int compareAt(double a, double b, int scale)
{
    scale = checkedScale(scale);
    const std::optional<Units> x = unitsOf(a, scale), y = unitsOf(b, scale);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

namespace {

// The operands' decimals: the scale of every stored quantity, price and amount.
constexpr int kOperandScale = 5;

} // namespace

double multiplyAt(double a, double b, int scale)
{
    scale = checkedScale(scale);
    const std::optional<Units> x = unitsOf(a, kOperandScale), y = unitsOf(b, kOperandScale);
    // a x b in units of 10^-(2 x kOperandScale), brought to `scale`; a product
    // beyond 128 bits is no figure of any column and stays as large as it is.
    const std::optional<Units> p = x && y ? product(*x, *y) : std::nullopt;
    if (!p)
        return a * b;
    const int shift = 2 * kOperandScale - scale;
    if (shift > 0)
        return fromUnits(roundedQuotient(*p, powerOfTen(shift)), scale);
    const std::optional<Units> widened = product(*p, powerOfTen(-shift));
    return widened ? fromUnits(*widened, scale) : a * b;
}

double divideAt(double a, double b, int scale)
{
    scale = checkedScale(scale);
    const std::optional<Units> x = unitsOf(a, kOperandScale), y = unitsOf(b, kOperandScale);
    if (y && *y == 0)
        return 0;
    const std::optional<Units> dividend = x ? product(*x, powerOfTen(scale)) : std::nullopt;
    if (!dividend || !y)
        return a / b;
    Units divisor = *y, n = *dividend;
    if (divisor < 0) {
        divisor = -divisor;
        n = -n;
    }
    return fromUnits(roundedQuotient(n, divisor), scale);
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return {};
    const Reading r = read(value);
    if (r.digits == 0)
        return QStringLiteral("0");
    QString digits = QString::number(r.digits);
    int point = int(digits.size()) + r.exponent;   // places before the point
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')) && digits.size() > point)
        digits.chop(1);
    QString text;
    if (r.negative)
        text += QLatin1Char('-');
    if (point <= 0)
        text += QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (point >= digits.size())
        text += digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        text += digits.left(point) + QLatin1Char('.') + digits.mid(point);
    return text;
}

FigureTooLarge::FigureTooLarge(const QString &column, int wholeDigits, const QString &concerning)
    : DbError((concerning.isEmpty() ? QString() : concerning + QLatin1Char(' ')) + figureTooLargeText(column, wholeDigits),
              QStringLiteral("22003")),
      m_column(column),
      m_wholeDigits(wholeDigits)
{
}

QString figureTooLargeText(const QString &column, int wholeDigits)
{
    return QStringLiteral("%1 너무 큽니다 (%2: 최대 %3자리)").arg(subjectOf(column), column).arg(wholeDigits);
}

bool fits(const Column &column, double value) { return unitsFor(column, value).has_value(); }

double fitTo(const Column &column, double value)
{
    return fromUnits(requireUnits(column, value), checkedScale(column.scale));
}

QString figureText(const Column &column, double value)
{
    return unitsText(requireUnits(column, value), checkedScale(column.scale));
}

double fitTo(const char *table, const char *column, double value) { return fitTo(catalogueColumn(table, column), value); }

QString figureText(const char *table, const char *column, double value)
{
    return figureText(catalogueColumn(table, column), value);
}

QString fitsSql(const Column &column, const QString &expression)
{
    // Below the first figure that rounds to a place too many (half the
    // smallest unit under 10^places): no ROUND, which costs SQLite a
    // conversion to text on every row.
    const int scale = checkedScale(column.scale);
    return QStringLiteral("ABS(%1) < %2").arg(expression, unitsText(powerOfTen(column.size + 1) - 5, scale + 1));
}

} // namespace db
