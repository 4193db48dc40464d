#pragma once
// A chart of lines in a window of its own, for the figures people would
// rather look at than read: each line a series of points (a supplier's
// receipt prices over time, an outlet's daily cost percentage), named in the
// legend, its figure shown when the pointer rests on a point. Qt Charts is
// linked only by what shows a chart (the purchasing_charts library).
//
//   ChartDialog chart(spec, lines, screen);
//   chart.execute();                        // modal, through the dialog seam

#include "framework/ZZH000.h"

#include <QList>
#include <QPointF>
#include <QString>

class QChart;
class QChartView;
class QDate;

// One series: its name in the legend and its points in order of x.
struct ChartLine {
    QString name;
    QList<QPointF> points;
};

struct ChartSpec {
    QString objectName;        // the window's, e.g. "frmPriceChart"; its size is kept under the name without "frm"
    QString caption;           // the window's title
    QString title;             // over the chart
    // Days on x: a point's x is the day's local midnight in milliseconds
    // since the epoch (DayOnAxis). Otherwise x is a plain number shown from
    // xMin to xMax, one tick per unit (the days of a month).
    bool daysOnX = false;
    double xMin = 0;
    double xMax = 0;
    QString xTitle;
    QString yTitle;
    int yDecimals = 0;         // of the axis labels
    QString yFormat = QStringLiteral("#,##0");   // a point's figure, as the lists show it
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
    QString pointText(const QString &series, const QPointF &point) const;

    ChartSpec m_spec;
};
