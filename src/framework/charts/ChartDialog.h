#pragma once
// A chart of lines in a window of its own, for the figures people would
// rather look at than read: each line a series of points (a supplier's
// receipt prices over time, an outlet's daily cost percentage), named in the
// legend, its figure shown when the pointer rests on a point. A line may be
// drawn heavier or lighter than the others, share its colour with the lines
// of the same subject and be hidden and shown again from its legend entry.
// Qt Charts is linked only by what shows a chart (the purchasing_charts library).
//
//   ChartDialog chart(spec, lines, screen);
//   chart.execute();                        // modal, through the dialog seam

#include "framework/ZZH000.h"

#include <QList>
#include <QPointF>
#include <QString>

class QAbstractSeries;
class QChart;
class QChartView;
class QDate;
class QLegendMarker;
class QValueAxis;

// One series: its name in the legend and its points in order of x.
struct ChartLine {
    // How strongly the line is drawn: Emphasis for the figure the chart is
    // read by, Thin for the detail beside it (both then shown in the legend
    // as lines of their weight).
    enum class Weight { Normal, Emphasis, Thin };

    QString name;
    QList<QPointF> points;
    Weight weight = Weight::Normal;
    int colour = -1;           // a place in the palette shared by the lines of one subject; -1: a place of its own
    bool hideable = false;     // a click on its legend entry hides the line and a second shows it again
};

struct ChartSpec {
    QString objectName;        // the window's, e.g. "frmPriceChart"; its size is kept under the name without "frm"
    QString caption;           // the window's title
    QString title;             // over the chart
    // Days on x: a point's x is the day's local midnight in milliseconds
    // since the epoch (DayOnAxis). Otherwise x is a plain number shown from
    // xMin to xMax, one tick per unit (the days of a month), or per two,
    // three, five … units where the chart is too narrow for every label.
    bool daysOnX = false;
    double xMin = 0;
    double xMax = 0;
    QString xTitle;
    QString yTitle;
    int yDecimals = 0;         // of the axis labels
    QString yFormat = QStringLiteral("#,##0");   // a point's figure, as the lists show it
    // Where the legend stands: beside the chart, a long list of names keeps them whole.
    Qt::Alignment legend = Qt::AlignBottom;
};

// x of a day on a chart whose x holds days.
double DayOnAxis(const QDate &day);

class ChartDialog : public TfrmZZH000 {
    Q_OBJECT
public:
    ChartDialog(const ChartSpec &spec, const QList<ChartLine> &lines, QWidget *owner = nullptr);

    QChart *chart() const;
    QChartView *chtChart;

private:
    void addAxes(const ChartSpec &spec, const QList<ChartLine> &lines);
    // y spans the figures of the lines shown.
    void fitFigures();
    // The numbers on x labelled as often as the plot's width leaves room for.
    void fitNumbers(QValueAxis *axis, double width);
    void showLine(QAbstractSeries *series, QLegendMarker *marker, bool shown);
    QString pointText(const QString &series, const QPointF &point) const;

    ChartSpec m_spec;
    QValueAxis *m_figures = nullptr;
};
