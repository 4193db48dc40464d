/*
 * Draws a Document's pages onto any QPainter and drives the three outputs: an image, a PDF file
 * and a printer. Page items are in 96-dpi page pixels. drawPage scales them by the factor its
 * caller derives from the device's resolution, and FontScaler keeps point sizes true under that
 * scale. In PDF output, texts that contain blanks go through drawWords, which draws them word by
 * word. writePdf and printPages both draw every page in turn on one painter, starting a new sheet
 * between pages.
 */
#include "reports/Render.h"
#include "reports/TextSetting.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

namespace reports {

namespace {

// A painter resolves point sizes at its device's resolution and then scales
// them again by the page transform; dividing by that resolution first makes
// a 10-point text 10 points on paper and on screen alike.
class FontScaler {
public:
    // A painter without a device gets the factor 1. On a 1200-dpi printer the factor is 96/1200,
    // so a 10-point font is set to 0.8 point. That is 13.3 device pixels, which the 12.5 page
    // scale brings back to 166.7, the 10 points it should be.
    explicit FontScaler(const QPainter &painter)
        : m_factor(kDpi / (painter.device() ? painter.device()->logicalDpiY() : kDpi)) {}
    const QFont &operator()(const QFont &font)
    {
        // The scaled copy is made again only when the font differs from the last one, because
        // successive items mostly share a font.
        if (!(font == m_last)) {
            m_last = font;
            m_scaled = font;
            // A pixel-sized font has no positive point size and is left as it is; the page
            // transform alone scales it.
            if (font.pointSizeF() > 0)
                m_scaled.setPointSizeF(font.pointSizeF() * m_factor);
        }
        return m_scaled;
    }

private:
    double m_factor;
    QFont m_last, m_scaled;
};

void drawFrame(QPainter &painter, const Item &item)
{
    // Each side named in the frame mask is drawn along the edge of the item's rectangle with the
    // item's pen.
    const QRectF r = item.rect;
    painter.setPen(item.pen);
    if (item.frame & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frame & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (item.frame & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
}

// PDF files name each glyph's character for text extraction by the lowest
// code point the font maps to it, and the Nanum fonts map control codes to
// the blank: copied text would read "\x01" for every blank. Drawing the
// words one by one leaves the blanks to the extractor, which reads the gaps.
// As the painter's own text drawing does, what does not fit is cut at the
// rectangle: a long text never runs over the next cell.
void drawWords(QPainter &painter, const QRectF &rect, int flags, const QString &original)
{
    const QString text = withLineSeparators(original);
    QTextLayout layout(text, painter.font(), painter.device());
    layout.setTextOption(textOption(flags));
    const double height = setLines(layout, rect.width());
    // It fits only if the whole height and every single line's width stay within the rectangle.
    // Only then is the clip left off.
    bool fits = height <= rect.height();
    for (int i = 0; fits && i < layout.lineCount(); ++i)
        fits = layout.lineAt(i).naturalTextWidth() <= rect.width();
    painter.save();
    // The clip is intersected with any clip already set, and save and restore undo it for the
    // items after this one.
    if (!fits)
        painter.setClipRect(rect, Qt::IntersectClip);
    double top = rect.top();
    // Vertical alignment is done by hand because the words are drawn at points, not inside a
    // rectangle. A text taller than its cell starts above the cell when centred.
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Each word is placed on its line's baseline: the line's top from the layout plus its
        // ascent.
        const double baseline = top + line.y() + line.ascent();
        const int end = line.textStart() + line.textLength();
        for (int k = line.textStart(); k < end;) {
            // Blanks are skipped and never drawn; the next run of non-blanks is one word.
            while (k < end && text.at(k).isSpace())
                ++k;
            int w = k;
            while (w < end && !text.at(w).isSpace())
                ++w;
            if (w > k)
                painter.drawText(QPointF(rect.left() + line.cursorToX(k), baseline), text.mid(k, w - k));
            k = w;
        }
    }
    painter.restore();
}

} // namespace

void drawPage(QPainter &painter, const Document &doc, int page, double scale)
{
    // A page outside the document draws nothing.
    if (page < 0 || page >= doc.pageCount())
        return;
    const Page drawn = doc.page(page);
    painter.save();
    // Items are in page pixels; one scale turns them into the device's units, and the caller picks
    // it.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FontScaler scaled(painter);
    // Only PDF output goes word by word; screens, images and printers draw whole texts.
    const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    for (const Item &item : drawn.items) {
        switch (item.kind) {
        case Item::Text:
            // The fill goes under the text and the frame is drawn over both, so rules stay visible
            // over shaded cells.
            if (item.brush.style() != Qt::NoBrush)
                painter.fillRect(item.rect, item.brush);
            if (!item.text.isEmpty()) {
                // Framed cells keep their text off the rules.
                const QRectF textRect = item.frame ? item.rect.adjusted(kCellPadding, 0, -kCellPadding, 0) : item.rect;
                painter.setFont(scaled(item.font));
                painter.setPen(item.color);
                if (pdf && item.text.contains(u' '))
                    drawWords(painter, textRect, item.flags, item.text);
                else if (item.flags & Qt::TextWordWrap)
                    painter.drawText(textRect, item.text, textOption(item.flags));
                else
                    painter.drawText(textRect, item.flags, item.text);
            }
            if (item.frame)
                drawFrame(painter, item);
            break;
        case Item::Box:
            painter.setPen(item.pen);
            painter.setBrush(item.brush);
            if (item.radius > 0)
                painter.drawRoundedRect(item.rect, item.radius, item.radius);
            else
                painter.drawRect(item.rect);
            break;
        case Item::Line:
            painter.setPen(item.pen);
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        // A picture keeps its aspect ratio and is centred in its rectangle. A 200×100 image in a
        // 100×100 cell is drawn 100×50, 25 pixels from the top.
        case Item::Picture: {
            QSizeF size = item.image.size();
            size.scale(item.rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(item.rect.center());
            painter.drawImage(target, item.image);
            break;
        }
        }
    }
    painter.restore();
}

QImage pageImage(const Document &doc, int page, double scale)
{
    // The image's pixel size is the page size times the scale, so a scale of 1 gives one pixel per
    // page pixel.
    const QSize size = (doc.pageSize * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    // The image records its resolution in dots per metre: 96 dpi at scale 2 is 192 dots per inch,
    // about 7559 per metre.
    image.setDotsPerMeterX(qRound(kDpi * scale / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi * scale / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, doc, page, scale);
    return image;
}

bool writePdf(const Document &doc, const QString &fileName, QString *error)
{
    if (doc.isEmpty()) {
        if (error)
            *error = QStringLiteral("출력할 페이지가 없습니다.");
        return false;
    }
    QPdfWriter writer(fileName);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("구매 자재 관리"));
    // No margins: page coordinates start at the paper's corner, and the report's own print area
    // holds its margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("파일을 만들 수 없습니다: %1").arg(fileName);
        return false;
    }
    // Page pixels go to writer units; at a 1200-dpi writer the scale is 12.5.
    const double scale = writer.resolution() / kDpi;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        drawPage(painter, doc, i, scale);
    }
    // The result of end() reports whether the file could be finished.
    return painter.end();
}

bool printPages(const Document &doc, QPrinter &printer, const std::function<bool(int, int)> &progress)
{
    if (doc.isEmpty())
        return false;
    // Full page puts the painter's origin at the paper's corner, as in the PDF, instead of at the
    // printable area's corner.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(doc.orientation);
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    int from = 1, to = doc.pageCount();
    // A page range is used only when the printer is set to PageRange with a first page. Asking for
    // 3 to 99 in a 5-page document prints 3 to 5, and a last page before the first prints only the
    // first.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(doc.pageCount(), qMax(from, printer.toPage()));
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The device resolution sets the scale, as writePdf does with its writer's resolution.
    const double scale = painter.device()->logicalDpiX() / kDpi;
    const int total = to - from + 1;
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        drawPage(painter, doc, p - 1, scale);
        // Progress is reported after each page, counted from 1 within the range. A false answer
        // aborts the print job and returns false.
        if (progress && !progress(p - from + 1, total)) {
            printer.abort();
            painter.end();
            return false;
        }
    }
    return painter.end();
}

} // namespace reports
