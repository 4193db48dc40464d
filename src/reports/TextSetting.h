#pragma once
// How a text is set in its rectangle, the same where the layout measures a
// stretching text and where a page draws it: lines end at line feeds, and a
// wrapping text breaks at blanks, inside a word only where the word is
// wider than the line (a Korean name runs without blanks).

#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace reports {

// The alignment and wrapping of an item's flags (Qt::Alignment | Qt::TextWordWrap); a
// text layout takes the horizontal alignment, the painter's text drawing both.
QTextOption textOption(int flags);

// Lays the text of `layout` out in lines of `width`, one under the other
// from 0; returns the height of the lines.
double setLines(QTextLayout &layout, double width);

// `text` with its line feeds as the line separators a text layout breaks at.
QString withLineSeparators(QString text);

// A 96-dpi device to measure text on, as the pages are laid out.
QImage metricsDevice();

} // namespace reports
