// The closing screens on the generated month of bench_closing (made here
// when the database holds no stock yet; left as bench_closing leaves it
// otherwise): the cancels that reopen May 2026, then the daily closing of
// all 31 days as OEB030 runs it (one transaction per day), the purchase
// closing (OEB010) and the system closing (OEB020) of the month.
//   bench_closing_screens ALIAS
// Runs headless (QT_QPA_PLATFORM=offscreen unless set).

#include "BenchSupport.h"
#include "ScreenBench.h"
#include "ClosingData.h"
#include "modules/closing/OEB010.h"
#include "modules/closing/OEB020.h"
#include "modules/closing/OEB030.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

template <typename Screen>
void press(const char *title, QPushButton *Screen::*button)
{
    Screen screen;
    screen.medYYMM->setPlainText(QStringLiteral("202605"));
    QElapsedTimer timer;
    timer.start();
    (screen.*button)->click();
    std::printf("%s  %-32s ms=%lld\n", g_engine, title, timer.elapsed());
}

// Ticks every day of May 2026 and presses `button`.
void dailyClosing(const char *title, bool cancel)
{
    TfrmOEB030 screen;
    screen.medYYMM->setPlainText(QStringLiteral("202605"));
    screen.bbtSearchClick();
    for (int row = 0; row < screen.cdsEnd->recordCount(); ++row)
        screen.cdsEnd->setValue(row, QStringLiteral("SEL"), QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    const long long cpuBefore = processCpuMs();
    (cancel ? screen.bbtEnd_Cancel : screen.bbEnd)->click();
    const qint64 ms = timer.elapsed();
    std::printf("%s  %-32s ms=%lld  per day=%lld  cpu of this process ms=%lld\n", g_engine, title, ms,
                ms / qMax(1, screen.cdsEnd->recordCount()), processCpuMs() - cpuBefore);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenBench bench("bench_closing_screens");
    if (!bench.ok())
        return 2;
    db::Connection &conn = bench.conn();

    if (db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OZ010MS")).toInt() == 0) {
        QElapsedTimer timer;
        timer.start();
        closing_data::generate(conn);
        std::printf("%s  closing data generated in %lld ms\n", g_engine, timer.elapsed());
    }
    press<TfrmOEB020>("system closing cancel 202605", &TfrmOEB020::bbtEnd_Cancel);
    press<TfrmOEB010>("purchase closing cancel 202605", &TfrmOEB010::bbtEnd_Cancel);
    dailyClosing("daily closing cancel, May 2026", true);
    dailyClosing("daily closing of May 2026", false);
    press<TfrmOEB010>("purchase closing 202605", &TfrmOEB010::bbEnd);
    press<TfrmOEB020>("system closing 202605", &TfrmOEB020::bbEnd);
    std::printf("%s  peak memory kb=%ld\n", g_engine, peakMemoryKb());
    return 0;
}
