// The price chart: one line per supplier of the item's confirmed receipts,
// in the period asked for, and the window that shows it (or the box that
// says there is nothing to show).

#include "framework/charts/PriceChart.h"
#include "support/Charts.h"
#include "support/DialogRecorder.h"
#include "support/PriceCharts.h"
#include "support/Session.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
#include <QValueAxis>
#include <QtTest>

namespace {

const QString kItem = QStringLiteral("L1010001");

// Receipts of L1010001 from (주)대관령축산 (100001) and 한우명가유통 (100002):
// two on one day from the first, one not yet received, and one of another item.
void receipts(db::Connection &conn)
{
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-02"), QStringLiteral("100002"), 1, kItem, 950);
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-10"), QStringLiteral("100001"), 1, kItem, 900);
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-10"), QStringLiteral("100001"), 2, kItem, 910.5);
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-20"), QStringLiteral("100002"), 1, kItem, 980);
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-25"), QStringLiteral("100001"), 1, kItem, 999, false);
    fixtures::priceReceipt(conn, QStringLiteral("2026-03-05"), QStringLiteral("100001"), 1, QStringLiteral("L1010002"), 500);
}

// A line as "name: day price, day price".
QString described(const QString &name, const QList<QPointF> &points)
{
    QStringList shown;
    for (const QPointF &p : points)
        shown << QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date().toString(Qt::ISODate) + u' ' + QString::number(p.y());
    return name + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
}

QStringList described(const QList<ChartLine> &lines)
{
    QStringList out;
    for (const ChartLine &line : lines)
        out << described(line.name, line.points);
    return out;
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priceLinesPerSupplier_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("every receipt") << QString() << QString()
            << QStringList{"(주)대관령축산: 2026-03-10 900, 2026-03-10 910.5",
                           "한우명가유통: 2026-03-02 950, 2026-03-20 980"};
        QTest::newRow("from a day on") << QStringLiteral("2026-03-10") << QString()
            << QStringList{"(주)대관령축산: 2026-03-10 900, 2026-03-10 910.5", "한우명가유통: 2026-03-20 980"};
        QTest::newRow("up to a day") << QString() << QStringLiteral("2026-03-09")
            << QStringList{"한우명가유통: 2026-03-02 950"};
        QTest::newRow("a period without receipts") << QStringLiteral("2026-04-01") << QStringLiteral("2026-04-30")
            << QStringList{};
    }
    // Confirmed receipts only, each a point of its supplier's line, the
    // suppliers in order of their names.
    void priceLinesPerSupplier()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, lines);
        TestSession session;
        receipts(session.conn());
        QCOMPARE(described(PriceLines(session.conn(), kItem, {from, to})), lines);
    }

    // The window shows the same lines under the item's name; without an item
    // or without receipts a box says so and no window opens.
    void theWindowAndItsRefusals()
    {
        TestSession session;
        receipts(session.conn());
        DialogRecorder dialogs;
        QString caption, title;
        QStringList shown;
        dialogs.dialogHandlers.enqueue([&](QDialog *dialog) {
            caption = dialog->objectName() + u' ' + dialog->windowTitle();
            QChart *chart = dialog->findChild<QChartView *>(QStringLiteral("chtChart"))->chart();
            title = chart->title();
            for (QAbstractSeries *series : chart->series()) {
                auto *line = qobject_cast<QLineSeries *>(series);
                shown << described(line->name(), line->points());
            }
            return int(QDialog::Rejected);
        });
        ShowPriceChart(nullptr, kItem, {QStringLiteral("2026-03-10"), {}});
        QCOMPARE(caption, QStringLiteral("frmPriceChart 단가 추이"));
        QCOMPARE(title, QStringLiteral("[L1010001] 한우 등심 1+ 입고단가 추이"));
        QCOMPARE(shown, (QStringList{"(주)대관령축산: 2026-03-10 900, 2026-03-10 910.5", "한우명가유통: 2026-03-20 980"}));
        QVERIFY(dialogs.messages.isEmpty());

        bool opened = false;
        dialogs.dialogHandlers.enqueue([&](QDialog *) {
            opened = true;
            return int(QDialog::Rejected);
        });
        ShowPriceChart(nullptr, QStringLiteral("  "));
        ShowPriceChart(nullptr, QStringLiteral("L1010003"));
        QCOMPARE(dialogs.texts(), (QStringList{"품목을 먼저 선택하세요", "입고 확정된 자료가 없습니다."}));
        QVERIFY(!opened);
    }

    // Lines of one subject share a colour, drawn heavier or lighter than the
    // theme's; the legend entry of a line that may be hidden hides it and
    // shows it again (another's does nothing), the figures' axis spanning the
    // lines shown; the numbers on x are labelled each where they have room,
    // else every few with a finer line for each between.
    void weightsHidingAndNumbers()
    {
        ChartSpec spec;
        spec.objectName = QStringLiteral("frmTestChart");
        spec.xMin = 1;
        spec.xMax = 31;
        spec.legend = Qt::AlignRight;
        ChartDialog chart(spec, {{QStringLiteral("갑 월누계"), {{1, 10}, {2, 12}}, ChartLine::Weight::Emphasis, 0},
                                 {QStringLiteral("갑 당일"), {{1, 10}, {2, 90}}, ChartLine::Weight::Thin, 0, true},
                                 {QStringLiteral("을"), {{1, 20}, {2, 30}}}});
        chart.resize(1400, 600);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCoreApplication::processEvents();
        QStringList pens;
        for (QAbstractSeries *series : chart.chart()->series()) {
            const QPen pen = qobject_cast<QLineSeries *>(series)->pen();
            pens << QStringLiteral("%1 %2 %3 %4").arg(series->name()).arg(pen.widthF()).arg(pen.color().name()).arg(pen.color().alpha());
        }
        QCOMPARE(pens, (QStringList{"갑 월누계 4 #1f77b4 255", "갑 당일 1 #1f77b4 150", "을 2 #2ca02c 255"}));

        const auto *figures = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
        const auto shown = [&]() -> QString {
            QStringList visible;
            for (QAbstractSeries *series : chart.chart()->series())
                visible << QString::number(series->isVisible());
            return visible.join(u' ') + QStringLiteral(" | ") + QString::number(figures->max());
        };
        QCOMPARE(shown(), QStringLiteral("1 1 1 | 100"));
        clickLegendEntry(chart.chtChart, QStringLiteral("을"));
        QCOMPARE(shown(), QStringLiteral("1 1 1 | 100"));
        clickLegendEntry(chart.chtChart, QStringLiteral("갑 당일"));
        QCOMPARE(shown(), QStringLiteral("1 0 1 | 40"));
        clickLegendEntry(chart.chtChart, QStringLiteral("갑 당일"));
        QCOMPARE(shown(), QStringLiteral("1 1 1 | 100"));

        const auto *days = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Horizontal).value(0));
        QCOMPARE(days->tickInterval(), 1.0);
        QCOMPARE(days->minorTickCount(), 0);
        chart.resize(560, 600);
        QCoreApplication::processEvents();
        QCOMPARE_GT(days->tickInterval(), 1.0);
        QCOMPARE(days->minorTickCount(), int(days->tickInterval()) - 1);
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
