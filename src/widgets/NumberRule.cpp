/*
 * Builds one regular expression that allows any beginning of a number the rule permits while it is
 * being typed. accepts() checks finished text against that same pattern, then requires a
 * successful numeric parse and applies the zero rule.
 */
#include "widgets/NumberRule.h"

#include <QRegularExpression>

namespace widgets {

QString NumberRule::typingPattern() const
{
    QString pattern = negative ? QStringLiteral("-?") : QString();
    // With integers 3, decimals 2 and negative set, the pattern is -?\d{0,3}(\.\d{0,2})?, and with
    // decimals 0 no point is allowed.
    pattern += integers > 0 ? QStringLiteral("\\d{0,%1}").arg(integers) : QStringLiteral("\\d*");
    if (decimals > 0)
        pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    else if (decimals < 0)
        pattern += QStringLiteral("(\\.\\d*)?");
    return pattern;
}

bool NumberRule::accepts(const QString &text) const
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return zero;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(typingPattern()));
    bool number = false;
    const double value = typed.toDouble(&number);
    return whole.match(typed).hasMatch() && number && (zero || value != 0);
}

} // namespace widgets
