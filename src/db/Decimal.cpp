#include "db/Decimal.h"

#include <cmath>

namespace db {

namespace {

double powerOfTen(int scale)
{
    double p = 1;
    for (int i = 0; i < scale; ++i)
        p *= 10;
    return p;
}

} // namespace

qint64 scaled(double value, int scale)
{
    // The binary noise of a sum (…99999999993) sits far below half a unit,
    // so rounding the scaled value lands on the decimal the user meant.
    return qint64(std::llround(value * powerOfTen(scale)));
}

double roundTo(double value, int scale)
{
    return double(scaled(value, scale)) / powerOfTen(scale);
}

int compareAt(double a, double b, int scale)
{
    const qint64 x = scaled(a, scale), y = scaled(b, scale);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace db
