/*
 * Sets text the same way for measuring and for drawing: item flags become a text option, a layout
 * is broken into stacked lines of one width, line feeds become line separators, and a one-pixel
 * image gives text measurement a fixed resolution.
 */
#include "reports/TextSetting.h"
#include "reports/Report.h"

namespace reports {

QTextOption textOption(int flags)
{
    // Only the alignment bits pass into the option; the wrap bit is read separately on the next
    // line.
    QTextOption option(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    return option;
}

double setLines(QTextLayout &layout, double width)
{
    layout.beginLayout();
    double height = 0;
    // Each line takes the full width and starts where the previous one ended, so the running
    // height is also the next line's y.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QString withLineSeparators(QString text) { return text.replace(u'\n', QChar::LineSeparator); }

QImage metricsDevice()
{
    QImage metrics(1, 1, QImage::Format_RGB32);
    // Dividing dots per inch by 0.0254 metres per inch gives the dots per metre QImage takes.
    metrics.setDotsPerMeterX(qRound(kDpi / 0.0254));
    metrics.setDotsPerMeterY(qRound(kDpi / 0.0254));
    return metrics;
}

} // namespace reports
