// The printouts' fit check: a text too wide or too tall for its cell, shrunk
// below a readable size or drawn against its neighbour is found, with its
// page, band and field; a text that fits, or one cut on purpose, is not.

#include "reports/Fit.h"
#include "reports/Report.h"

#include <QtTest>

using namespace reports;

namespace {

// Every report in this file uses this one font, so each case's expected faults rest on the same
// glyph widths.
const QFont kFont = reportPixelFont(QStringLiteral("굴림"), 13);

// One title band holding the case's cells, laid out on one page.
QStringList faultsOf(const std::function<void(Band &)> &cells)
{
    // Zero rows means no detail band is repeated; only the title band that the case fills is laid
    // out.
    Report r;
    r.setRowCount(0);
    r.setFont(kFont);
    cells(r.title(60));
    QStringList out;
    // Each fault becomes "page band field: kind". The kind is the text of `what` before its first
    // colon, so "1 Title qrlDATE: cut", or a neighbour fault keeps its neighbour's name and text.
    for (const FitFault &f : fitFaults(r.prepare()))
        // The size a text is shrunk to depends on the font's widths: only that it is.
        out << QStringLiteral("%1 %2 %3: %4").arg(f.page).arg(f.band, f.field,
                                                        f.what.startsWith(QLatin1String("shrunk")) ? QStringLiteral("shrunk")
                                                                                                  : f.what.section(u':', 0, 0));
    return out;
}

} // namespace

class TestReportFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a lambda that places cells on the band with the fault lines it should
    // produce. An empty list means the layout must pass.
    void faults_data()
    {
        QTest::addColumn<std::function<void(Band &)>>("cells");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("fits") << std::function<void(Band &)>([](Band &b) {
            b.label(QStringLiteral("qrlA"), {0, 0, 120, 20}, QStringLiteral("961,400"));
            b.label(QStringLiteral("qrlB"), {130, 0, 120, 20}, QStringLiteral("일식당 주방"));
        }) << QStringList();
        QTest::newRow("too wide") << std::function<void(Band &)>([](Band &b) {
            // A ten-character date in a 60-wide cell is expected to be reported as cut.
            b.label(QStringLiteral("qrlDATE"), {0, 0, 60, 20}, QStringLiteral("2026-05-25"));
        }) << QStringList{QStringLiteral("1 Title qrlDATE: cut")};
        QTest::newRow("too tall") << std::function<void(Band &)>([](Band &b) {
            // Two text lines in a 24-high cell are expected to overflow vertically, even when
            // centred.
            b.label(QStringLiteral("qrlHEAD"), {0, 0, 40, 24}, QStringLiteral("수 량\n입고")).align(Qt::AlignCenter);
        }) << QStringList{QStringLiteral("1 Title qrlHEAD: cut")};
        QTest::newRow("wrapped over its cell") << std::function<void(Band &)>([](Band &b) {
            // Wrapping does not save it: the wrapped lines still outgrow the 20-high cell.
            b.label(QStringLiteral("qrlNOTE"), {0, 0, 60, 20}, QStringLiteral("길게 이어지는 비고 내용")).wrap();
        }) << QStringList{QStringLiteral("1 Title qrlNOTE: cut")};
        QTest::newRow("cut on purpose") << std::function<void(Band &)>([](Band &b) {
            // This is the same text and cell as the wrapped case, but marking it as cut on purpose
            // is expected to silence the fault.
            b.label(QStringLiteral("qrlNOTE"), {0, 0, 60, 20}, QStringLiteral("길게 이어지는 비고 내용")).cut();
        }) << QStringList();
        QTest::newRow("shrunk to fit") << std::function<void(Band &)>([](Band &b) {
            b.label(QStringLiteral("qrlAMT"), {0, 0, 70, 20}, QStringLiteral("12,345,678")).shrink();
        }) << QStringList();
        QTest::newRow("shrunk past reading") << std::function<void(Band &)>([](Band &b) {
            // Fourteen characters squeezed into 30 wide would need a size below the readable
            // limit, so shrinking is reported rather than accepted.
            b.label(QStringLiteral("qrlAMT"), {0, 0, 30, 20}, QStringLiteral("12,345,678,901")).shrink();
        }) << QStringList{QStringLiteral("1 Title qrlAMT: shrunk")};
        QTest::newRow("runs into its neighbour") << std::function<void(Band &)>([](Band &b) {
            // The right-aligned amount's cell ends at 60, exactly where the neighbour starts.
            b.label(QStringLiteral("qrlAMT"), {0, 0, 60, 20}, QStringLiteral("961,400")).align(Qt::AlignRight | Qt::AlignVCenter);
            b.label(QStringLiteral("qrlSTRG"), {60, 0, 120, 20}, QStringLiteral("일식당 주방"));
        }) << QStringList{QStringLiteral("1 Title qrlAMT: runs into qrlSTRG «일식당 주방»")};
        QTest::newRow("past the paper's edge") << std::function<void(Band &)>([](Band &b) {
            // The shape starts 50 before the band's width and is 200 wide, so it ends 150 past the
            // edge.
            b.shape(QStringLiteral("qrsBox"), {b.width() - 50, 0, 200, 20});
        }) << QStringList{QStringLiteral("1 Title qrsBox: off the paper")};
        QTest::newRow("framed cells side by side") << std::function<void(Band &)>([](Band &b) {
            // This is the same placement as the neighbour case, but with both cells framed; no
            // fault is expected.
            b.label(QStringLiteral("qrlAMT"), {0, 0, 60, 20}, QStringLiteral("961,400")).align(Qt::AlignRight | Qt::AlignVCenter).frame(FrameBox);
            b.label(QStringLiteral("qrlSTRG"), {60, 0, 120, 20}, QStringLiteral("일식당 주방")).frame(FrameBox);
        }) << QStringList();
    }
    void faults()
    {
        QFETCH(std::function<void(Band &)>, cells);
        QFETCH(QStringList, faults);
        // The lists must match in content and order.
        QCOMPARE(faultsOf(cells), faults);
    }

    // Where the fault stands: page and band of a detail row further down.
    void namesPageAndBand()
    {
        Report r;
        // With 80 rows, the long value on row 70 is expected to fall on page 2. Every other row
        // prints a short number that fits the 30-wide cell.
        r.setRowCount(80);
        r.setFont(kFont);
        r.detail(20).expression(QStringLiteral("qrdNO"), {0, 0, 30, 18}, [](const Row &row) {
            return row.line() == 70 ? QStringLiteral("7,000,000") : QString::number(row.line());
        });
        const QVector<FitFault> found = fitFaults(r.prepare());
        // Exactly one fault: only row 70's text outgrows its cell.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).page, 2);
        QCOMPARE(found.at(0).band, QStringLiteral("Detail"));
        QCOMPARE(found.at(0).field, QStringLiteral("qrdNO"));
        QCOMPARE(found.at(0).text, QStringLiteral("7,000,000"));
        // Only the prefix up to "cut: " is checked; the rest of the description is left free.
        QVERIFY(describe(found.at(0)).startsWith(QStringLiteral("page 2, Detail, qrdNO «7,000,000»: cut: ")));
    }
};

// This expands to a main that runs every private slot of the class as a test.
QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
