// A posting workstation beside the daily closing: the generated month of
// the closing benchmarks is posted once (as the screens would have kept it),
// ten-line receipts of June are posted alone for two seconds (what a
// posting costs in a stock of 7,500 pairs and six months), then every day
// of May 2026 is closed as OEB030 closes it (the month
// rebuilt, then the day closed, one transaction a day) while another
// workstation confirms a ten-line receipt of June every 20 ms. Reports how
// long the postings took, the longest of them being the longest wait behind
// the closing.
//   bench_posting_beside_closing ALIAS
// ALIAS must hold the schema and no stock data (purchasing-db init ALIAS).

#include "ClosingData.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>

using namespace closing_data;

namespace {

QString answer(db::Connection &conn, const QString &procedure, const db::ProcInputs &inputs)
{
    return conn.callProcedure(procedure, inputs).value(QStringLiteral("O_CHK"));
}

db::ConnectParams paramsOf(const QString &alias)
{
    return {alias, qEnvironmentVariable("PGUSER", QStringLiteral("VMUSER")), qEnvironmentVariable("PGPASSWORD", QStringLiteral("vmuser"))};
}

// Confirms receipts of June numbered from `first` on, each in a
// transaction of its own, until told to stop; the time each posting took,
// in milliseconds.
QList<double> postReceipts(const QString &alias, const QAtomicInt &stop, int first)
{
    db::Connection conn;
    conn.open(paramsOf(alias));
    QList<double> took;
    for (int k = first; !stop.loadRelaxed(); ++k) {
        const QString no = QStringLiteral("IN2026069%1").arg(k, 4, 10, QLatin1Char('0'));
        {
            db::Transaction tx(conn);
            db::Query(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE) "
                                           "VALUES ('2026-06-01', :C, 1, :NO, :S, '2026-06-01')"))
                .bind(QStringLiteral("C"), QStringLiteral("W%1").arg(k))
                .bind(QStringLiteral("NO"), no)
                .bind(QStringLiteral("S"), warehouse(k % kWarehouses))
                .exec();
            for (int line = 1; line <= 10; ++line) {
                db::Query(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, PUT_QTY, AMT) "
                                               "VALUES ('2026-06-01', :C, 1, :SEQ, :NO, :I, 5, 5000)"))
                    .bind(QStringLiteral("C"), QStringLiteral("W%1").arg(k))
                    .bind(QStringLiteral("SEQ"), QString::number(line))
                    .bind(QStringLiteral("NO"), no)
                    .bind(QStringLiteral("I"), item((k * 13 + line * 17) % kItems))
                    .exec();
            }
            tx.commit();
        }
        QElapsedTimer timer;
        timer.start();
        const QString result = answer(conn, QStringLiteral("PR_O_DATE_STOCK_PUT_UPDATE"), {{"I_PUT_NO", no}, {"I_FLAG", "INS"}});
        took.append(timer.nsecsElapsed() / 1e6);
        if (result != QLatin1String("Y"))
            std::fprintf(stderr, "posting %s: %s\n", qPrintable(no), qPrintable(result));
        QThread::msleep(20);
    }
    return took;
}

// Mean, 95th percentile and longest of the times.
struct Spread {
    double mean = 0, p95 = 0, longest = 0;
};

Spread spreadOf(QList<double> took)
{
    if (took.isEmpty())
        return {};
    std::sort(took.begin(), took.end());
    double total = 0;
    for (const double ms : std::as_const(took))
        total += ms;
    return {total / took.size(), took.at(int(took.size() * 0.95)), took.last()};
}

// Postings for `ms` milliseconds on a workstation of their own.
QList<double> postFor(const QString &alias, int ms, int first)
{
    QAtomicInt stop;
    QList<double> took;
    QThread *poster = QThread::create([&] { took = postReceipts(alias, stop, first); });
    poster->start();
    QThread::msleep(ms);
    stop.storeRelaxed(1);
    poster->wait();
    delete poster;
    return took;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fputs("usage: bench_posting_beside_closing ALIAS\n", stderr);
        return 2;
    }
    const QString alias = app.arguments().at(1);
    const char *engine = db::Connection::engineOfAlias(alias) == db::Engine::SQLite ? "sqlite" : "postgresql";
    db::Connection conn;
    conn.open(paramsOf(alias));
    QElapsedTimer timer;
    timer.start();
    generate(conn);
    answer(conn, QStringLiteral("PR_O_OZ010MS_RESET"), {{"I_DATE", "202605"}});
    std::printf("%s  closing data generated and posted in %lld ms\n", engine, timer.elapsed());
    // Alone, the postings show what they cost in a stock of this size.
    const QList<double> alone = postFor(alias, 2000, 5000);
    const Spread a = spreadOf(alone);
    std::printf("%s  %lld postings alone: a posting took %.1f ms on average, %.1f ms at the longest\n", engine,
                qint64(alone.size()), a.mean, a.longest);

    QAtomicInt stop;
    QList<double> took;
    QThread *poster = QThread::create([&] { took = postReceipts(alias, stop, 0); });
    poster->start();
    QThread::msleep(200);
    timer.restart();
    for (int day = 1; day <= 31; ++day) {
        const QString date = QStringLiteral("2026-05-%1").arg(day, 2, 10, QLatin1Char('0'));
        db::Transaction tx(conn);
        if (answer(conn, QStringLiteral("PR_O_OZ010MS_RESET"), {{"I_DATE", "202605"}}) == QLatin1String("Y")
            && answer(conn, QStringLiteral("PR_O_DAY_END"), {{"I_DATE", date}}) == QLatin1String("Y"))
            tx.commit();
        else
            std::fprintf(stderr, "closing of %s failed\n", qPrintable(date));
    }
    const qint64 closingMs = timer.elapsed();
    QThread::msleep(200);
    stop.storeRelaxed(1);
    poster->wait();
    delete poster;

    const Spread b = spreadOf(took);
    std::printf("%s  31 days closed in %lld ms beside %lld postings: posting took %.1f ms on average, "
                "%.1f ms at the 95th percentile, %.1f ms at the longest\n",
                engine, closingMs, qint64(took.size()), b.mean, b.p95, b.longest);
    return 0;
}
