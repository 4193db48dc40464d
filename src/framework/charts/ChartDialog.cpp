#include "framework/charts/ChartDialog.h"
#include "widgets/Format.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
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
Span spanOf(const QList<ChartLine> &lines, bool ofX)
{
    Span s{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const ChartLine &line : lines) {
        for (const QPointF &p : line.points) {
            const double v = ofX ? p.x() : p.y();
            s.low = std::min(s.low, v);
            s.high = std::max(s.high, v);
        }
    }
    if (s.low > s.high)
        s = {0, 0};
    return s;
}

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
    chart->legend()->setAlignment(Qt::AlignBottom);
    int count = 0;
    for (const ChartLine &line : lines) {
        auto *series = new QLineSeries(chart);
        series->setName(line.name);
        series->append(line.points);
        series->setPointsVisible(true);   // a single receipt is a point, not a line
        chart->addSeries(series);
        series->setColor(QColor(kLineColours[count++ % std::size(kLineColours)]));   // after the theme's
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
        const Span days = spanOf(lines, true);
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
    }
    x->setTitleText(spec.xTitle);

    const Span figures = spanOf(lines, false);
    const double margin = figures.high > figures.low ? (figures.high - figures.low) * 0.1
                                                     : std::max(1.0, std::abs(figures.high) * 0.1);
    auto *y = new QValueAxis;
    y->setRange(figures.low >= 0 ? std::max(0.0, figures.low - margin) : figures.low - margin, figures.high + margin);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.%1f").arg(spec.yDecimals));
    y->setTitleText(spec.yTitle);

    QChart *c = chart();
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series : c->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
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
