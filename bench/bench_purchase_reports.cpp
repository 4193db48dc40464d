// The order status and receiving lists on a demo history (purchasing-db demo
// ALIAS --scale N): each list searched for a year as its screen searches it
// (the statement, the rows into the list, the footers), against a plain
// aggregate of the same rows (and the lists of lines also against those lines
// read plainly into a list); then the printout of the slowest one, from the
// preview button to its first page drawn.
//   bench_purchase_reports ALIAS
// The year is the twelve whole months before the newest order's month.
// Runs headless (QT_QPA_PLATFORM=offscreen unless set).

#include "BenchSupport.h"
#include "ScreenBench.h"
#include "db/Query.h"
#include "framework/Records.h"
#include "modules/orders/OBS020.h"
#include "modules/orders/OBS030.h"
#include "modules/receiving/OCS010.h"
#include "modules/receiving/OCS020.h"
#include "modules/receiving/OCS030.h"
#include "modules/receiving/OCS040.h"
#include "modules/receiving/OCS060.h"
#include "modules/receiving/OCS070.h"
#include "reports/Preview.h"
#include "reports/Render.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

struct Period {
    QString start, end;   // 'YYYY-MM-DD'
};

// This thread's processor time in milliseconds: on a machine shared with
// other work the wall clock says more about the others than about us.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Best of three: the rows read, the wall clock and the processor time (milliseconds).
struct Timing {
    int rows = 0;
    double ms = 1e18;
    double cpu = 1e18;
    void keep(int r, double wall, double processor)
    {
        rows = r;
        ms = std::min(ms, wall);
        cpu = std::min(cpu, processor);
    }
};

// Measures one run of `work`, which returns the rows it read.
template <typename Work>
void measure(Timing &best, Work work)
{
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const int rows = work();
    best.keep(rows, t.nsecsElapsed() / 1e6, cpuMs() - cpu);
}

Timing plain(db::Connection &conn, const char *sql, const Period &p)
{
    Timing best;
    for (int i = 0; i < 3; ++i)
        measure(best, [&] {
            db::Query q(conn, QString::fromUtf8(sql));
            q.bind(QStringLiteral("S"), p.start).bind(QStringLiteral("E"), p.end).exec();
            int rows = 0;
            while (q.next())
                ++rows;
            return rows;
        });
    return best;
}

// A list searched as a user searches it: the period typed, "조회(F3)".
struct List {
    const char *title;
    std::function<ListScreen *()> open;
    const char *plainSql;    // the same rows, aggregated as plainly as they come
    const char *rowsSql;     // the same rows as they are stored, no names, no order
    bool yearField = false;  // "조회년월": the calendar year of the period's end
};

// The rows of `sql` read into a list as a screen reads them.
Timing plainRows(db::Connection &conn, const char *sql, const Period &p)
{
    Timing best;
    for (int i = 0; i < 3; ++i)
        measure(best, [&] {
            widgets::RecordSet rows;
            return OpenRecords(rows, conn, QString::fromUtf8(sql), {{QStringLiteral("S"), p.start}, {QStringLiteral("E"), p.end}});
        });
    return best;
}

template <typename Screen>
std::function<ListScreen *()> make() { return [] { return new Screen; }; }

void typePeriod(ListScreen &screen, const List &list, const Period &p)
{
    if (list.yearField) {
        screen.findChild<QLineEdit *>(QStringLiteral("medYYMM"))->setText(p.end.left(4));
        return;
    }
    screen.findChild<widgets::MaskEdit *>(QStringLiteral("medORDE_DATE_S"))->setPlainText(p.start);
    screen.findChild<widgets::MaskEdit *>(QStringLiteral("medORDE_DATE_E"))->setPlainText(p.end);
}

Timing search(ListScreen &screen, const List &list, const Period &p)
{
    typePeriod(screen, list, p);
    Timing best;
    for (int i = 0; i < 3; ++i)
        measure(best, [&] {
            screen.bbtSearchClick();
            return screen.RecordCount;
        });
    return best;
}

const char *const kPlainOrders = R"(SELECT COUNT(*), SUM(A.AMT) FROM OB010MS C
  JOIN OB010DT A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE AND A.ORDE_NUM = C.ORDE_NUM
 WHERE C.ORDE_DATE BETWEEN :S AND :E AND C.APPR_GUBUN = '2')";
const char *const kPlainOpen = R"(SELECT COUNT(*), SUM(A.QTY - A.PUT_QTY) FROM OB010MS C
  JOIN OB010DT A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE AND A.ORDE_NUM = C.ORDE_NUM
 WHERE C.ORDE_DATE BETWEEN :S AND :E AND C.APPR_GUBUN = '2' AND A.PUT_QTY < A.QTY AND A.PUT_END = 'N' AND A.ORDE_CANCEL = 'N')";
const char *const kPlainLines = R"(SELECT COUNT(*), SUM(B.AMT) FROM OC010MS A
  JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
 WHERE A.INSP_DATE BETWEEN :S AND :E)";
const char *const kRowsOrders = R"(SELECT C.ORDE_DATE, C.C_CODE, A.ORDE_NO, A.ORDE_SEQ, A.PURC_SEQ, A.ITEM_CODE, A.QTY,
       A.COST_AMT, A.AMT, A.REMARK, C.PURC_NO FROM OB010MS C
  JOIN OB010DT A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE AND A.ORDE_NUM = C.ORDE_NUM
 WHERE C.ORDE_DATE BETWEEN :S AND :E AND C.APPR_GUBUN = '2')";
const char *const kRowsLines = R"(SELECT A.INSP_DATE, A.C_CODE, A.INSP_NO, B.INSP_SEQ, A.STRG_CODE, B.ITEM_CODE, B.ORDE_QTY,
       B.NORM_QTY, B.BAD_QTY, B.COST_AMT, B.AMT, B.TAX_AMT FROM OC010MS A
  JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
 WHERE A.INSP_DATE BETWEEN :S AND :E)";
const char *const kPlainSupplierItems =
    "SELECT C_CODE, ITEM_CODE, SUM(ORDE_QTY), SUM(AMT) FROM OC010DT WHERE INSP_DATE BETWEEN :S AND :E GROUP BY C_CODE, ITEM_CODE";
const char *const kPlainSuppliers =
    "SELECT C_CODE, COUNT(*), SUM(PUT_AMT) FROM OC010MS WHERE PUT_DATE BETWEEN :S AND :E GROUP BY C_CODE";
const char *const kPlainItems =
    "SELECT ITEM_CODE, SUM(ORDE_QTY), SUM(AMT) FROM OC010DT WHERE INSP_DATE BETWEEN :S AND :E GROUP BY ITEM_CODE";
const char *const kPlainMonths = "SELECT C_CODE, ITEM_CODE, TO_CHAR(INSP_DATE, 'MM'), SUM(PUT_QTY), SUM(AMT) FROM OC010DT "
                                 "WHERE INSP_DATE BETWEEN :S AND :E GROUP BY C_CODE, ITEM_CODE, TO_CHAR(INSP_DATE, 'MM')";

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenBench bench("bench_purchase_reports");
    if (!bench.ok())
        return 2;
    db::Connection &conn = bench.conn();

    const QDate newest = QDate::fromString(db::Query::scalar(conn, QStringLiteral("SELECT MAX(ORDE_DATE) FROM OB010MS")), Qt::ISODate);
    const QDate end = QDate(newest.year(), newest.month(), 1).addDays(-1);
    const Period year{QDate(end.year(), end.month(), 1).addMonths(-11).toString(Qt::ISODate), end.toString(Qt::ISODate)};
    const Period calendar{end.toString(QStringLiteral("yyyy-01-01")), end.toString(QStringLiteral("yyyy-12-31"))};
    std::printf("%s  year %s ~ %s: %s order lines, %s inspection lines\n", g_engine, qPrintable(year.start), qPrintable(year.end),
                qPrintable(db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OB010DT"))),
                qPrintable(db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OC010DT"))));

    const List lists[] = {
        {"OBS020 창고별 발주 현황", make<TfrmOBS020>(), kPlainOrders, kRowsOrders},
        {"OBS030 거래처별 발주 현황", make<TfrmOBS030>(), kPlainOrders, kRowsOrders},
        {"OCS010 미입고 현황", make<TfrmOCS010>(), kPlainOpen, nullptr},
        {"OCS020 거래처별 검수 집계표", make<TfrmOCS020>(), kPlainSupplierItems, nullptr},
        {"OCS030 검수 명세서", make<TfrmOCS030>(), kPlainLines, kRowsLines},
        {"OCS040 거래처별 구매실적", make<TfrmOCS040>(), kPlainSuppliers, nullptr},
        {"OCS060 품목별 검수 집계표", make<TfrmOCS060>(), kPlainItems, nullptr},
        {"OCS070 기간별 입고 단가 조회", make<TfrmOCS070>(), kPlainMonths, nullptr, true},
    };
    const List *slowest = nullptr;   // of those with a printout
    double slowestMs = 0;
    for (const List &list : lists) {
        std::unique_ptr<ListScreen> screen(list.open());
        const Period &p = list.yearField ? calendar : year;
        const Timing t = search(*screen, list, p);
        const Timing base = plain(conn, list.plainSql, p);
        std::printf("%s  %-36s %6d rows %7.1f ms (cpu %6.1f)   plain aggregate %6.1f ms (cpu %6.1f)   ratio %5.1f (cpu %5.1f)\n",
                    g_engine, list.title, t.rows, t.ms, t.cpu, base.ms, base.cpu, t.ms / base.ms, t.cpu / base.cpu);
        if (list.rowsSql) {
            const Timing rows = plainRows(conn, list.rowsSql, p);
            std::printf("%s  %-36s %6d rows %7.1f ms (cpu %6.1f)   read plainly into a list, ratio %5.1f (cpu %5.1f)\n", g_engine,
                        "  the same lines, no names, no order", rows.rows, rows.ms, rows.cpu, t.ms / rows.ms, t.cpu / rows.cpu);
        }
        if (t.ms > slowestMs && screen->bbtPrint->isVisibleTo(screen.get())) {
            slowestMs = t.ms;
            slowest = &list;
        }
    }

    // The printout of the slowest list that has one: from "미리보기" to its first page drawn.
    std::unique_ptr<ListScreen> screen(slowest->open());
    screen->show();
    search(*screen, *slowest, slowest->yearField ? calendar : year);
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    screen->bbtPrintClick(true);
    auto *window = screen->findChild<reports::PreviewWindow *>();
    if (window) {
        const reports::Document &doc = window->pane()->document();
        const QImage first = reports::pageImage(doc, 0);
        std::printf("%s  %s printout: %d pages, first page in the preview after %.0f ms (cpu %.0f) (%dx%d)\n", g_engine,
                    slowest->title, doc.pageCount(), t.nsecsElapsed() / 1e6, cpuMs() - cpu, first.width(), first.height());
    } else {
        std::printf("%s  %s has no printout\n", g_engine, slowest->title);
    }
    std::printf("%s  peak memory kb=%ld\n", g_engine, peakMemoryKb());
    screen.reset();
    return 0;
}
