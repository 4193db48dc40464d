#include "db/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace db {

namespace {

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

qint64 scaled(double value, int scale)
{
    if (!std::isfinite(value))
        return 0;
    // |value| = digits x 10^(exponent - 14), digits of 15 places
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    qint64 digits = buf[0] - '0';
    for (int i = 2; i < 16; ++i)
        digits = digits * 10 + (buf[i] - '0');
    const int shift = std::atoi(buf + 17) - 14 + scale;
    qint64 units;
    if (shift >= 0) {
        units = digits * powerOfTen(shift);
    } else if (shift < -15) {
        units = 0;   // below a tenth of the smallest unit
    } else {
        const qint64 unit = powerOfTen(-shift);
        units = digits / unit;
        if ((digits % unit) * 2 >= unit)
            ++units;
    }
    return value < 0 ? -units : units;
}

double roundTo(double value, int scale)
{
    // Both operands are exact, so the quotient is the double nearest the decimal.
    return double(scaled(value, scale)) / double(powerOfTen(scale));
}

int compareAt(double a, double b, int scale)
{
    const qint64 x = scaled(a, scale), y = scaled(b, scale);
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

// The operands' decimals: the scale of every stored quantity, price and amount.
constexpr int kOperandScale = 5;

// n / d rounded half away from zero (d > 0).
__int128 roundedQuotient(__int128 n, __int128 d)
{
    const bool negative = n < 0;
    const __int128 magnitude = negative ? -n : n;
    __int128 q = magnitude / d;
    if ((magnitude % d) * 2 >= d)
        ++q;
    return negative ? -q : q;
}

double fromUnits(__int128 units, int scale)
{
    // Exact for every figure a column of 19 digits holds.
    return double(qint64(units)) / double(powerOfTen(scale));
}

} // namespace

double multiplyAt(double a, double b, int scale)
{
    // a x b in units of 10^-(2 x kOperandScale), brought to `scale`.
    const __int128 product = __int128(scaled(a, kOperandScale)) * scaled(b, kOperandScale);
    const int shift = 2 * kOperandScale - scale;
    if (shift <= 0)
        return fromUnits(product * powerOfTen(-shift), scale);
    return fromUnits(roundedQuotient(product, powerOfTen(shift)), scale);
}

double divideAt(double a, double b, int scale)
{
    __int128 divisor = scaled(b, kOperandScale);
    if (divisor == 0)
        return 0;
    __int128 dividend = __int128(scaled(a, kOperandScale)) * powerOfTen(scale);
    if (divisor < 0) {
        divisor = -divisor;
        dividend = -dividend;
    }
    return fromUnits(roundedQuotient(dividend, divisor), scale);
}

} // namespace db
