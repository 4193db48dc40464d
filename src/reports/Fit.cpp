/*
 * Checks a laid-out Document, page by page, for text that will not read well. It flags items off
 * the paper, fonts below kSmallestReadablePixels, text cut by its box, and text running into a
 * neighbour on the same line. inkOf measures where each text's glyphs actually stand using
 * QTextLayout on metricsDevice. fitFaults then sorts those inks by their left edge and compares
 * nearby pairs. describe turns one FitFault into one line of text.
 */
#include "reports/Fit.h"
#include "reports/TextSetting.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// A kind past the table prints as its number: 4 gives "Detail", 12 gives "12".
QString bandName(quint8 kind)
{
    static const char *const names[] = {"PageHeader", "Title", "ColumnHeader", "GroupHeader", "Detail",
                                        "SubDetail",  "GroupFooter", "Summary", "PageFooter"};
    return kind < std::size(names) ? QString::fromLatin1(names[kind]) : QString::number(kind);
}

// A font set in points is converted to pixels as points × kDpi / 72, since a point is 1/72 inch.
double pixelSize(const QFont &font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72; }

// Where a text's ink stands on the page, and whether it is cut.
struct Ink {
    const Item *item;
    QRectF box;
    QString cut;   // empty when it fits
};

Ink inkOf(const Item &item, const QImage &device)
{
    // Framed cells lose kCellPadding on the left and right before the text is measured.
    const QRectF room = item.frame ? item.rect.adjusted(kCellPadding, 0, -kCellPadding, 0) : item.rect;
    QTextLayout layout(withLineSeparators(item.text), item.font, const_cast<QImage *>(&device));
    layout.setTextOption(textOption(item.flags));
    // Without word wrap, the width of 1e6 keeps every line unbroken, so its natural width shows
    // how far it overflows.
    const double height = setLines(layout, (item.flags & Qt::TextWordWrap) ? room.width() : 1e6);
    double width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());

    // The glyphs' own height, not the font's: a line box a little taller
    // than its cell cuts nothing while its letters stay inside.
    const QFontMetricsF metrics(item.font, const_cast<QImage *>(&device));
    // A sample that mixes tall letters and descenders gives the glyphs' tight extent around the
    // baseline.
    const QRectF glyphs = metrics.tightBoundingRect(QStringLiteral("가Hgj"));
    double top = room.top();
    if (item.flags & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (item.flags & Qt::AlignBottom)
        top += room.height() - height;
    // glyphs.top() is negative, above the baseline. The bottom uses the last line's baseline: the
    // text's height minus one line height, plus the ascent.
    const double inkTop = top + metrics.ascent() + glyphs.top();
    const double inkBottom = top + height - metrics.height() + metrics.ascent() + glyphs.bottom();

    double left = room.left();
    if (item.flags & Qt::AlignRight)
        left = room.right() - width;
    else if (item.flags & Qt::AlignHCenter)
        left = room.center().x() - width / 2;

    // The ink box is clipped to the room plus 2 px above and below, so an oversized text does not
    // spread into its neighbours.
    Ink ink{&item, QRectF(QPointF(left, inkTop), QPointF(left + width, inkBottom)).intersected(room.adjusted(0, -2, 0, 2)), {}};
    // There is 0.5 px of slack. A text both too wide and too tall reports only its width.
    if (width > room.width() + 0.5)
        ink.cut = QStringLiteral("cut: %1 px wide in %2 px").arg(width, 0, 'f', 1).arg(room.width(), 0, 'f', 1);
    else if (inkTop < room.top() - 0.5 || inkBottom > room.bottom() + 0.5)
        ink.cut = QStringLiteral("cut: %1 px tall in %2 px").arg(inkBottom - inkTop, 0, 'f', 1).arg(room.height(), 0, 'f', 1);
    return ink;
}

// Two inks on one line: they share most of the shorter one's height.
bool onOneLine(const QRectF &a, const QRectF &b)
{
    // For a from 10 to 20 and b from 15 to 30, they share 5, which is not more than half of 10, so
    // they are not on one line.
    const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared > 0.5 * std::min(a.height(), b.height());
}

} // namespace

QVector<FitFault> fitFaults(const Document &doc)
{
    const QImage device = metricsDevice();
    QVector<FitFault> faults;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page page = doc.page(p);
        const auto fault = [&](const Item &item, const QString &what) {
            faults.append({p + 1, bandName(item.band), item.name, item.text, what});
        };
        const QRectF paper(QPointF(0, 0), doc.pageSize);
        QVector<Ink> inks;
        for (const Item &item : page.items) {
            const QRectF edge = paper.adjusted(-0.5, -0.5, 0.5, 0.5);   // a line has no area: its ends are tested
            // An empty paper size skips this test.
            if (!paper.isEmpty() && (!edge.contains(item.rect.topLeft()) || !edge.contains(item.rect.bottomRight())))
                fault(item, QStringLiteral("off the paper"));
            // Non-text items and blank texts are still tested for the paper edge, but for nothing
            // else.
            if (item.kind != Item::Text || item.text.trimmed().isEmpty())
                continue;
            if (pixelSize(item.font) < kSmallestReadablePixels - 0.01)
                fault(item, QStringLiteral("shrunk to %1 px").arg(pixelSize(item.font), 0, 'f', 1));
            Ink ink = inkOf(item, device);
            // mayCut silences only the cut fault; the ink still takes part in the overlap test.
            if (!ink.cut.isEmpty() && !item.mayCut)
                fault(item, ink.cut);
            inks.append(std::move(ink));
        }
        // Sorting by left edge lets the inner loop stop at the first ink starting kLeastOpenGap or
        // more beyond ink i's right edge.
        std::sort(inks.begin(), inks.end(), [](const Ink &a, const Ink &b) { return a.box.left() < b.box.left(); });
        for (int i = 0; i < inks.size(); ++i) {
            for (int j = i + 1; j < inks.size() && inks[j].box.left() < inks[i].box.right() + kLeastOpenGap; ++j) {
                const Ink &a = inks[i], &b = inks[j];
                // Items sharing one rect are not compared with each other.
                if (a.item->rect == b.item->rect || !onOneLine(a.box, b.box))
                    continue;
                const Ink &left = a.box.center().x() <= b.box.center().x() ? a : b;
                const Ink &right = &left == &a ? b : a;
                // A frame line between the two allows the smaller kLeastGap; open text needs
                // kLeastOpenGap.
                const bool ruled = (left.item->frame & FrameRight) || (right.item->frame & FrameLeft);
                if (right.box.left() - left.box.right() >= (ruled ? kLeastGap : kLeastOpenGap))
                    continue;
                // The fault is reported on the left item and names the right one.
                fault(*left.item, QStringLiteral("runs into %1 «%2»").arg(right.item->name, right.item->text));
            }
        }
    }
    return faults;
}

QString describe(const FitFault &f)
{
    // One line a fault: a text of several lines is shown with its breaks as " / ".
    QString text = f.text;
    text.replace(u'\n', QStringLiteral(" / "));
    // A page-2 Detail field qrdA holding "a\nb" that is too wide reads "page 2, Detail, qrdA «a /
    // b»: cut: …".
    return QStringLiteral("page %1, %2, %3 «%4»: %5").arg(f.page).arg(f.band, f.field, text, f.what);
}

} // namespace reports
