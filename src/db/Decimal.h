#pragma once
// Quantities and amounts at the scale of their column. SQLite keeps a
// NUMERIC column as a binary double, so 0.7 - 0.4 comes back as
// 0.29999999999999993; PostgreSQL keeps it exact. Values are rounded to the
// column's decimals before they are stored and compared as whole numbers of
// the column's smallest unit, so both engines give the same answer.

#include <QtGlobal>

namespace db {

// The decimals of the quantity columns (NUMERIC(13,5)).
constexpr int kQtyScale = 5;
// The decimals of the whole-won amounts of the reports (NUMERIC(14,0),
// NUMERIC(15,0)).
constexpr int kAmountScale = 0;
// The decimals of prices, unit costs and the amounts documents and the stock
// keep (NUMERIC(17,5), NUMERIC(19,5)).
constexpr int kValueScale = 5;

// `value` in units of 10^-scale, rounded half away from zero. The value is
// read at 15 significant digits, as formatNumber shows it: the noise of
// binary arithmetic lies beyond them, so 2.675 (2.67499999999999982 as a
// double) is the half the user typed and goes to 268 at scale 2.
qint64 scaled(double value, int scale);
// `value` rounded to `scale` decimals, half away from zero: the double
// nearest to that decimal.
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

} // namespace db
