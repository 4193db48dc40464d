/*
 * Splits and builds the "/rp" parameter text that opens catalogue reports, and turns a date
 * parameter into 'YYYY-MM-DD'. parseReportParameters and reportParameterText are near inverses: a
 * value holding ']' does not survive the trip back. The three functions share no state.
 */
#include "reports/Parameters.h"

#include <QDate>

namespace reports {

QStringList parseReportParameters(const QString &text)
{
    QStringList values;
    qsizetype pos = 0;
    const QString prefix = QStringLiteral("/rp");
    const qsizetype start = text.indexOf(prefix, 0, Qt::CaseInsensitive);
    // The prefix is skipped only when nothing but blanks comes before it. Otherwise the scan
    // starts at 0, so "x/rp[a]" still gives "a".
    if (start >= 0 && text.left(start).trimmed().isEmpty())
        pos = start + prefix.size();
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) {
            values.append(text.mid(open + 1));
            break;
        }
        values.append(text.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
    return values;
}

QString parameterDate(const QString &value)
{
    QString digits = value.trimmed();
    // "2004/01/01" has the same separator at 4 and 7, so both are removed, 7 first so that index 4
    // stays valid, leaving "20040101". A mixed "2004-01/01" keeps its length and gives an empty
    // result.
    if (digits.size() == 10 && (digits.at(4) == u'-' || digits.at(4) == u'/') && digits.at(7) == digits.at(4))
        digits.remove(7, 1).remove(4, 1);
    const QDate day = digits.size() == 8 ? QDate::fromString(digits, QStringLiteral("yyyyMMdd")) : QDate();
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString reportParameterText(const QStringList &values)
{
    QString text = QStringLiteral("/rp ");
    for (const QString &v : values)
        text += u'[' + v + u']';
    return text;
}

} // namespace reports
