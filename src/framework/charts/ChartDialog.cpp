#include "framework/charts/ChartDialog.h"
#include "widgets/Format.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

namespace {

const char *const kDayFormat = "yyyy-MM-dd";
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

struct Span {
    double low = 0;
    double high = 0;
};

// The smallest and largest x (or y) of the points.
Span spanOf(const QList<QList<QPointF>> &lines, bool ofX)
{
    Span s{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const QList<QPointF> &points : lines) {
        for (const QPointF &p : points) {
            const double v = ofX ? p.x() : p.y();
            s.low = std::min(s.low, v);
            s.high = std::max(s.high, v);
        }
    }
    if (s.low > s.high)
        s = {0, 0};
    return s;
}

// Pen widths of the weights beside the theme's (2); a point is drawn in
// proportion to its line.
qreal penWidth(ChartLine::Weight weight, qreal normal)
{
    switch (weight) {
    case ChartLine::Weight::Emphasis: return 4;
    case ChartLine::Weight::Thin: return 1;
    case ChartLine::Weight::Normal: break;
    }
    return normal;
}

// A thin line stands back behind the emphasised ones in its colour.
constexpr int kThinAlpha = 150;
// A hidden line's legend entry, greyed.
constexpr qreal kHiddenEntryOpacity = 0.35;

// Ten colours told apart at a glance (the theme's own repeat after five,
// and a resort has more outlets than that).
const QRgb kLineColours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                             0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};

} // namespace

double DayOnAxis(const QDate &day) { return double(day.startOfDay().toMSecsSinceEpoch()); }

ChartDialog::ChartDialog(const ChartSpec &spec, const QList<ChartLine> &lines, QWidget *owner)
    : TfrmZZH000(owner), m_spec(spec)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.caption);
    resize(900, 560);
    bbtOK->hide();   // nothing to confirm: the chart is only looked at

    auto *chart = new QChart;
    chart->setTitle(spec.title);
    chart->legend()->setAlignment(spec.legend);
    // Lines of different weights are told apart in the legend by their own look.
    if (std::any_of(lines.cbegin(), lines.cend(), [&](const ChartLine &l) { return l.weight != lines.constFirst().weight; }))
        chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    int count = 0;
    for (const ChartLine &line : lines) {
        auto *series = new QLineSeries(chart);
        series->setName(line.name);
        series->append(line.points);
        series->setPointsVisible(true);   // a single receipt is a point, not a line
        chart->addSeries(series);
        // After the theme's colours, which it sets on adding the series.
        QColor colour(kLineColours[(line.colour >= 0 ? line.colour : count) % int(std::size(kLineColours))]);
        ++count;
        if (line.weight == ChartLine::Weight::Thin)
            colour.setAlpha(kThinAlpha);
        QPen pen = series->pen();
        pen.setColor(colour);
        pen.setWidthF(penWidth(line.weight, pen.widthF()));
        series->setPen(pen);
        if (line.hideable) {
            for (QLegendMarker *marker : chart->legend()->markers(series))
                connect(marker, &QLegendMarker::clicked, this, [this, series, marker] { showLine(series, marker, !series->isVisible()); });
        }
        connect(series, &QLineSeries::hovered, this, [this, name = line.name](const QPointF &point, bool entered) {
            if (entered)
                QToolTip::showText(QCursor::pos(), pointText(name, point), chtChart);
            else
                QToolTip::hideText();
        });
    }
    chtChart = new QChartView(chart, panMain);
    chtChart->setObjectName(QStringLiteral("chtChart"));
    chtChart->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(chtChart);
    addAxes(spec, lines);
}

QChart *ChartDialog::chart() const { return chtChart->chart(); }

// x spans the points' days (or the declared numbers), y the points' figures
// with a margin, from 0 when none is negative so that a change reads at its size.
void ChartDialog::addAxes(const ChartSpec &spec, const QList<ChartLine> &lines)
{
    QAbstractAxis *x = nullptr;
    if (spec.daysOnX) {
        QList<QList<QPointF>> points;
        for (const ChartLine &line : lines)
            points << line.points;
        const Span days = spanOf(points, true);
        const qint64 from = qint64(days.low) - kDayMs;
        const qint64 to = qint64(days.high) + kDayMs;
        auto *axis = new QDateTimeAxis;
        axis->setFormat(QLatin1String(kDayFormat));
        axis->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
        axis->setTickCount(int(std::clamp<qint64>((to - from) / kDayMs + 1, 2, 7)));
        x = axis;
    } else {
        auto *axis = new QValueAxis;
        axis->setRange(spec.xMin, spec.xMax);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(spec.xMin);
        axis->setTickInterval(1);
        axis->setLabelFormat(QStringLiteral("%d"));
        x = axis;
        connect(chart(), &QChart::plotAreaChanged, axis, [this, axis](const QRectF &area) { fitNumbers(axis, area.width()); });
    }
    x->setTitleText(spec.xTitle);

    m_figures = new QValueAxis;
    m_figures->setLabelFormat(QStringLiteral("%.%1f").arg(spec.yDecimals));
    m_figures->setTitleText(spec.yTitle);

    QChart *c = chart();
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(m_figures, Qt::AlignLeft);
    for (QAbstractSeries *series : c->series()) {
        series->attachAxis(x);
        series->attachAxis(m_figures);
    }
    fitFigures();
}

// One number labelled a unit while the labels have room side by side, else
// every second (third, fifth, tenth …) with a finer line for each unit between:
// a label that has no room is cut to "…".
void ChartDialog::fitNumbers(QValueAxis *axis, double width)
{
    const double units = m_spec.xMax - m_spec.xMin;
    if (units <= 0 || width <= 0)
        return;
    const QFontMetricsF metrics(axis->labelsFont());
    const double label = std::max(metrics.horizontalAdvance(QString::number(std::lround(m_spec.xMin))),
                                  metrics.horizontalAdvance(QString::number(std::lround(m_spec.xMax))))
        + 2 * metrics.averageCharWidth();
    int step = 1;
    for (int next : {2, 3, 5, 10, 20, 50, 100}) {
        if (step * width / units >= label)
            break;
        step = next;
    }
    if (int(axis->tickInterval()) == step)
        return;
    axis->setTickInterval(step);
    axis->setMinorTickCount(step - 1);
}

// Lines hidden leave the height to those shown: the swings of a day's
// figures hidden, a month's steadier ones read at their own size.
void ChartDialog::fitFigures()
{
    QList<QList<QPointF>> shown;
    for (QAbstractSeries *series : chart()->series()) {
        if (series->isVisible())
            shown << static_cast<QXYSeries *>(series)->points();
    }
    const Span figures = spanOf(shown, false);
    const double margin = figures.high > figures.low ? (figures.high - figures.low) * 0.1
                                                     : std::max(1.0, std::abs(figures.high) * 0.1);
    m_figures->setRange(figures.low >= 0 ? std::max(0.0, figures.low - margin) : figures.low - margin, figures.high + margin);
    m_figures->applyNiceNumbers();
}

void ChartDialog::showLine(QAbstractSeries *series, QLegendMarker *marker, bool shown)
{
    series->setVisible(shown);
    // The legend drops the entry of a hidden line; it stays, greyed, to be clicked again.
    marker->setVisible(true);
    const qreal opacity = shown ? 1.0 : kHiddenEntryOpacity;
    QColor label = chart()->legend()->labelColor();
    label.setAlphaF(label.alphaF() * opacity);
    marker->setLabelBrush(label);
    QPen pen = static_cast<QXYSeries *>(series)->pen();
    QColor colour = pen.color();
    colour.setAlphaF(colour.alphaF() * opacity);
    pen.setColor(colour);
    marker->setPen(pen);
    marker->setBrush(colour);
    fitFigures();
}

QString ChartDialog::pointText(const QString &series, const QPointF &point) const
{
    const QString x = m_spec.daysOnX
        ? QDateTime::fromMSecsSinceEpoch(qint64(std::llround(point.x()))).date().toString(QLatin1String(kDayFormat))
        : QString::number(std::lround(point.x()));
    return QStringLiteral("%1\n%2: %3\n%4: %5")
        .arg(series, m_spec.xTitle, x, m_spec.yTitle, widgets::formatNumber(point.y(), m_spec.yFormat));
}

#include "moc_ChartDialog.cpp"
