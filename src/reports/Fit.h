#pragma once
// Whether the texts of a prepared document read on paper: anything drawn
// past the paper's edge, a text cut at its
// cell (too wide or too tall for it), set so small by shrinking that nobody
// reads it, or drawn so close to a neighbour that the two read as one
// ("961,400일식당 주방"). Texts measured as the pages draw them, at 96 dpi;
// texts declared to be cut on purpose are passed over.

#include "reports/Report.h"

namespace reports {

struct FitFault {
    int page = 0;        // 1-based
    QString band;        // "Detail", "ColumnHeader", ...
    QString field;       // the element's name
    QString text;
    QString what;        // what is wrong, e.g. "cut: 134.2 px wide in 90 px"
};

// The smallest font a text may be shrunk to, in pixels at 96 dpi (6 pt).
constexpr double kSmallestReadablePixels = 8;
// Texts on one line closer than this read as one: apart by a rule drawn
// between them, or by open paper, where the gap must be wider than the
// blanks between their own words.
constexpr double kLeastGap = 2;
constexpr double kLeastOpenGap = 6;
// What an open cell keeps between its text and each side, so that
// neighbouring cells' texts stand the open gap apart.
constexpr double kOpenInset = kLeastOpenGap / 2;

QVector<FitFault> fitFaults(const Document &doc);

// "page 2, Detail, qrdAMT «961,400»: runs into qrdSTRG_NAME"
QString describe(const FitFault &fault);

} // namespace reports
