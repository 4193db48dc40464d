// The price chart: one line per supplier of the item's confirmed receipts,
// in the period asked for, and the window that shows it (or the box that
// says there is nothing to show).

#include "framework/charts/PriceChart.h"
#include "support/DialogRecorder.h"
#include "support/PriceCharts.h"
#include "support/Session.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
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
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
