// The stock check on a demo history (purchasing-db demo ALIAS [--scale N]):
// the whole check, best of three, with what it looked at; then each month
// derived again whole from its documents, as the repair does it, each in a
// transaction taken back (the database is left as it was).
//   bench_stock_check ALIAS

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "db/StockCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_stock_check ALIAS\n", stderr);
        return 2;
    }
    try {
        db::Connection conn;
        conn.open({QString::fromLocal8Bit(argv[1]), qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGPASSWORD")});
        db::stockcheck::Report best;
        qint64 bestMs = -1;
        const long long cpu = processCpuMs();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            db::stockcheck::Report r = db::stockcheck::checkStock(conn);
            const qint64 ms = t.elapsed();
            if (bestMs < 0 || ms < bestMs) {
                bestMs = ms;
                best = r;
            }
        }
        std::printf("check: %lld ms (best of 3; %lld ms processor time a run), %d stock rows, %d journal entries, "
                    "%d closed days, %d purchase-closed months, %lld disagreements, peak memory %ld kB\n",
                    bestMs, (processCpuMs() - cpu) / 3, best.stockRows, best.journalEntries, best.closedDays,
                    best.closedMonths, (long long)best.findings.size(), peakMemoryKb());

        db::Query months(conn, QStringLiteral("SELECT DISTINCT STOC_YYMM FROM OZ010MS ORDER BY STOC_YYMM"));
        months.exec();
        QStringList all;
        while (months.next())
            all << months.text(0);
        qint64 total = 0, slowest = 0;
        for (const QString &yymm : std::as_const(all)) {
            QElapsedTimer t;
            t.start();
            conn.startTransaction();
            db::call::rederiveMonthStock(conn, yymm);
            conn.rollback();
            const qint64 ms = t.elapsed();
            total += ms;
            slowest = std::max(slowest, ms);
        }
        std::printf("each month derived again whole: %lld months in %lld ms, the slowest %lld ms\n",
                    (long long)all.size(), total, slowest);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_stock_check: %s\n", e.what());
        return 1;
    }
    return 0;
}
