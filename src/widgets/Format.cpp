/*
 * Formats and parses numbers and dates with the screens' patterns. formatNumber splits a pattern
 * into prefix, digit places and suffix through parsePattern. It then takes the value's 15
 * significant digits from snprintf's exponent form, rounds them at the last allowed decimal, and
 * builds the integer, grouped and decimal parts itself. parseNumber, numberOf and formatValue turn
 * stored values into numbers or shown text, and formatValue chooses date or number handling from
 * the pattern.
 */
#include "widgets/Format.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace widgets {

namespace {

bool isPlace(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

struct NumberPattern {
    int first = -1;         // first digit place (prefix ends here)
    int last = -1;          // last digit place (suffix starts after it)
    int end = 0;            // end of the first section
    int minInt = 0;         // '0' places before the point
    int minDec = 0;         // decimals always shown
    int maxDec = 0;         // decimals shown when not zero
    bool grouped = false;
};

// Only the text before the first ';' counts. For '#,##0.0#' the result is first 0, last 7,
// grouped, minInt 1, minDec 1 and maxDec 2.
NumberPattern parsePattern(const QString &format)
{
    NumberPattern p;
    p.end = format.indexOf(u';');
    if (p.end < 0)
        p.end = int(format.size());
    for (int i = 0; i < p.end; ++i) {
        if (isPlace(format.at(i))) {
            if (p.first < 0)
                p.first = i;
            p.last = i;
        }
    }
    bool afterPoint = false;
    for (int i = p.first; i >= 0 && i <= p.last; ++i) {
        const QChar c = format.at(i);
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                p.grouped = true;
        } else if (c == u'0') {
            if (afterPoint)
                p.minDec = ++p.maxDec;
            else
                ++p.minInt;
        } else if (c == u'#') {
            if (afterPoint)
                ++p.maxDec;
        }
    }
    return p;
}

// QDate and QDateTime pass through. Other values are read as text keeping only the digits: eight
// make a day, six make the first of a month, and any other count gives an invalid date.
QDate dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString();
    QVarLengthArray<char, 16> digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits.append(char(c.unicode()));
        if (digits.size() > 8)
            return {};
    }
    const auto part = [&](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i)
            n = n * 10 + (digits[i] - '0');
        return n;
    };
    if (digits.size() == 8)
        return QDate(part(0, 4), part(4, 2), part(6, 2));
    if (digits.size() == 6)
        return QDate(part(0, 4), part(4, 2), 1);
    return {};
}

} // namespace

QString formatNumber(double value, const QString &format)
{
    // NaN and infinities produce empty text.
    if (!std::isfinite(value))
        return QString();
    if (format.isEmpty())   // plain: all 15 digits, never an exponent ("1e+05" is no figure a user types)
        return formatNumber(value, QStringLiteral("0.##############"));

    const NumberPattern p = parsePattern(format);
    if (p.first < 0)
        return format.left(p.end);  // no digit places: the pattern is all literal

    // 15 significant digits, as "d.dddddddddddddde+XX"
    char buf[40];
    // '%.14e' prints one digit, a point and 14 more: 1234.5 gives '1.23450000000000e+03'.
    // Characters 0 and 2..15 are the 15 significant digits, and point is the exponent plus 1, here
    // 4.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    char digits[17];
    int nd = 0;
    digits[nd++] = buf[0];
    for (int i = 2; i < 16; ++i)
        digits[nd++] = buf[i];
    int point = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // value = 0.digits * 10^point

    // keep counts the significant digits up to the last allowed decimal; 1234.5 with two decimals
    // keeps 6. Below 0 nothing is kept. Otherwise the first dropped digit rounds the magnitude up
    // at '5' or more, which is away from zero.
    const int keep = point + p.maxDec;
    if (keep < 0) {
        nd = 0;
    } else if (keep < nd) {
        const bool up = digits[keep] >= '5';
        nd = keep;
        if (up) {
            int i = nd - 1;
            // The carry runs through trailing 9s. When every kept digit was 9, the digits become
            // '1' followed by zeros and the point moves right, so 9.996 at two decimals gives
            // 10.00.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, size_t(nd));
                digits[0] = '1';
                ++nd;
                ++point;
            }
        }
    }
    // Positions outside the kept digits read as '0', giving trailing zeros for large values and
    // leading zeros after the point.
    const auto digitAt = [&](int k) { return k >= 0 && k < nd ? digits[k] : '0'; };

    QVarLengthArray<char, 64> intPart;
    int k = 0;
    // Leading zeros of the integer part are skipped, then the pattern's '0' places pad it back.
    // For 0.5, '#,##0.0' shows '0.5' and '#.0' shows '.5'.
    while (k < point && digitAt(k) == '0')
        ++k;
    for (int pad = p.minInt - std::max(0, point - k); pad > 0; --pad)
        intPart.append('0');
    for (; k < point; ++k)
        intPart.append(digitAt(k));

    QVarLengthArray<char, 32> decPart;
    for (int j = 0; j < p.maxDec; ++j)
        decPart.append(digitAt(point + j));
    int decLen = int(decPart.size());
    // Trailing zero decimals beyond the '0' places are dropped.
    while (decLen > p.minDec && decPart[decLen - 1] == '0')
        --decLen;

    // A value that shows as all zeros gets no minus sign, so -0.001 with '0.00' shows '0.00'.
    bool zero = true;
    for (char c : intPart)
        zero = zero && c == '0';
    for (int j = 0; j < decLen; ++j)
        zero = zero && decPart[j] == '0';

    QVarLengthArray<char, 96> out;
    if (value < 0 && !zero)
        out.append('-');
    const int intLen = int(intPart.size());
    for (int i = 0; i < intLen; ++i) {
        // A separator goes before each group of three digits counted from the right, so '1234567'
        // becomes '1,234,567'.
        if (p.grouped && i > 0 && (intLen - i) % 3 == 0)
            out.append(',');
        out.append(intPart[i]);
    }
    if (decLen > 0) {
        out.append('.');
        out.append(decPart.constData(), decLen);
    }

    QString text = QString::fromLatin1(out.constData(), out.size());
    // The pattern's text before and after the digit places is put back around the number; '$#,##0'
    // keeps its '$'.
    if (p.first > 0)
        text.prepend(format.left(p.first));
    if (p.last + 1 < p.end)
        text.append(format.mid(p.last + 1, p.end - p.last - 1));
    return text;
}

double parseNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(u',');
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    bool good = false;
    double d = t.isEmpty() ? 0.0 : t.toDouble(&good);
    // Text that reads as an infinity or NaN counts as unreadable.
    if (good && !std::isfinite(d))
        good = false;
    if (!good)
        d = 0.0;
    if (ok)
        *ok = good;
    return d;
}

double numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    // Bool gives 1 or 0; dates and types not listed give 0.
    case QMetaType::Bool:
        return value.toDouble();
    case QMetaType::QString:
        return parseNumber(value.toString());
    case QMetaType::QByteArray:
        return parseNumber(QString::fromUtf8(value.toByteArray()));
    default:
        return 0.0;
    }
}

// Any '#' or '0' makes it a number pattern. Otherwise a 'y', 'm' or 'd' in either case makes it a
// date pattern: 'yyyy-mm-dd' is a date, '#,##0' is not.
bool isDateFormat(const QString &format)
{
    bool datePart = false;
    for (QChar c : format) {
        if (c == u'#' || c == u'0')
            return false;
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd')
            datePart = true;
    }
    return datePart;
}

QString formatValue(const QVariant &value, const QString &format)
{
    // Invalid and null values show as empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    // Without a pattern, dates show in ISO form, doubles as plain digits with no exponent, and
    // anything else as QVariant's own text.
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return formatNumber(value.toDouble(), QString());
        return value.toString();
    }
    if (isDateFormat(format)) {
        const QDate date = dateOf(value);
        // Text that does not read as a date is shown unchanged.
        if (!date.isValid())
            return value.toString();
        // The screens' patterns write months as "mm"; Qt reads that as minutes.
        QString pattern = format.toLower();
        pattern.replace(u'm', u'M');
        return date.toString(pattern);
    }
    switch (value.typeId()) {
    // A string becomes a formatted number only when it reads as one; other text is returned as it
    // is.
    case QMetaType::QString: {
        const QString text = value.toString();
        bool ok = false;
        const double d = parseNumber(text, &ok);
        return ok ? formatNumber(d, format) : text;
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        // Numbers, bools and other types go through numberOf, so a value that cannot convert shows
        // as a formatted 0.
        return formatNumber(numberOf(value), format);
    }
}

} // namespace widgets
