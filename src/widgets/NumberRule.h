#pragma once
// What a number typed into an edit or a grid cell may be: the digits its
// column holds before and after the point, whether a minus sign may be
// typed and whether zero (or nothing) is a value. The widgets know no
// database; the framework derives a rule from a column of the catalogue.

#include <QString>

namespace widgets {

struct NumberRule {
    int integers = 0;        // digits before the point; 0: any count
    int decimals = -1;       // digits after the point; -1: any count
    bool negative = true;    // a minus sign may be typed
    bool zero = true;        // zero, or nothing, is a value

    // What may stand in the field while it is typed: a beginning of a number
    // the rule allows (for a QRegularExpressionValidator).
    QString typingPattern() const;
    // Whether `text` as typed (digits, a point, a sign; blanks around it) is
    // a value of the rule.
    bool accepts(const QString &text) const;
};

} // namespace widgets
