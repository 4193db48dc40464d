#pragma once
// Quantities and amounts at the scale of their column. SQLite keeps a
// NUMERIC column as a binary double, so 0.7 - 0.4 comes back as
// 0.29999999999999993; PostgreSQL keeps it exact. Values are rounded to the
// column's decimals before they are stored and compared as whole numbers of
// the column's smallest unit, so both engines give the same answer.

#include <QtGlobal>

namespace db {

// The decimals of the quantity and price columns (NUMERIC(13,5)) and of the
// amount columns (NUMERIC(15,0)).
constexpr int kQtyScale = 5;
constexpr int kAmountScale = 0;

// `value` in units of 10^-scale, rounded half away from zero.
qint64 scaled(double value, int scale);
// `value` rounded to `scale` decimals, half away from zero.
double roundTo(double value, int scale);
// -1, 0 or 1 as a is below, equal to or above b at `scale` decimals.
int compareAt(double a, double b, int scale);

} // namespace db
