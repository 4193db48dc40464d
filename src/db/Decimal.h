#pragma once
// Quantities and amounts at the scale of their column. SQLite keeps a
// NUMERIC column as a binary double, so 0.7 - 0.4 comes back as
// 0.29999999999999993; PostgreSQL keeps it exact. Values are rounded to the
// column's decimals before they are stored and compared as whole numbers of
// the column's smallest unit, so both engines give the same answer.
//
// A figure is worked out in 128-bit units and never wraps: one that no
// column holds stays as large as it is, and the column it goes to refuses it
// (fitTo, figureText) before any statement sees it, alike on both engines
// (PostgreSQL would fail the statement with its own English text, SQLite
// would keep a double that no NUMERIC(p,s) holds).

#include "db/DbError.h"

#include <QString>
#include <QtGlobal>

namespace db {

struct Column;

// The decimals of the quantity columns (NUMERIC(13,5)).
constexpr int kQtyScale = 5;
// The decimals of the whole-won amounts of the reports (NUMERIC(14,0),
// NUMERIC(15,0)).
constexpr int kAmountScale = 0;
// The decimals of prices, unit costs and the amounts documents and the stock
// keep (NUMERIC(17,5), NUMERIC(19,5)).
constexpr int kValueScale = 5;

// `value` rounded to `scale` decimals, half away from zero: the double
// nearest to that decimal. The value is read at 15 significant digits, as
// formatNumber shows it: the noise of binary arithmetic lies beyond them, so
// 2.675 (2.67499999999999982 as a double) is the half the user typed and
// goes to 2.68 at scale 2.
double roundTo(double value, int scale);
// -1, 0 or 1 as a is below, equal to or above b at `scale` decimals.
int compareAt(double a, double b, int scale);

// a x b and a / b rounded to `scale` decimals, half away from zero, worked
// out exactly on the decimals of five places that a and b stand for (every
// stored figure has at most five): what PostgreSQL's ROUND(a * b, scale)
// gives on the same figures, so that both engines store the same amount.
// A division by zero gives 0.
double multiplyAt(double a, double b, int scale);
double divideAt(double a, double b, int scale);

// The decimal a double stands for (15 significant digits), written out
// plainly: "100000", "0.3", "-12.5", never "1e+05"; empty for a value that
// is no number (NaN, infinite).
QString decimalText(double value);

// A figure that the number column it goes to cannot hold: more places before
// the point than NUMERIC(size, scale) has. A DbError (SQLSTATE 22003, as
// PostgreSQL names a numeric overflow) whose message is the user's:
// "금액이 너무 큽니다 (AMT: 최대 14자리)", after what it concerns when that
// is given ("품목 L3020001 (창고 110): 재고수량이 …").
class FigureTooLarge : public DbError {
public:
    FigureTooLarge(const QString &column, int wholeDigits, const QString &concerning = {});
    QString column() const { return m_column; }
    int wholeDigits() const { return m_wholeDigits; }

private:
    QString m_column;
    int m_wholeDigits;
};

// The message of FigureTooLarge.
QString figureTooLargeText(const QString &column, int wholeDigits);

// Whether `value`, rounded to the column's scale, has no more places before
// the point than the column holds.
bool fits(const Column &column, double value);
// `value` rounded to the scale of the column it goes to; FigureTooLarge when
// the column cannot hold it.
double fitTo(const Column &column, double value);
// The same figure as the decimal text a statement binds ("1234.5",
// "100000"): exact at the column's scale, never an exponent.
QString figureText(const Column &column, double value);
// The catalogue's column `table`.`column` (std::invalid_argument when the
// catalogue has no such number column).
double fitTo(const char *table, const char *column, double value);
QString figureText(const char *table, const char *column, double value);
// The condition, in SQL of both engines, that the figure `expression` fits
// the column once rounded: "ABS(expression) < 99999999.999995" (NUMERIC(13,5)).
QString fitsSql(const Column &column, const QString &expression);

} // namespace db
