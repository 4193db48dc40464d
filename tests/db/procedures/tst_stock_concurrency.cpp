// Eight workstations posting and reversing documents of the same items and
// warehouses at the same time, each on its own connection: every call
// succeeds, and once every document is posted the stock agrees with them.
// Two saves that each post two documents with crossing items deadlock once:
// one save fails whole at once, and the other commits.

#include "support/StockFixtures.h"
#include "support/StockInvariants.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using namespace stockfx;

namespace {

struct Doc {
    const char *procedure;
    const char *input;
    QString number;
};

QList<Doc> createDocuments(db::Connection &conn)
{
    Documents docs(conn);
    QList<Doc> out;
    const QStringList stores = {"101", "102"};
    const QStringList items = {"A0000001", "A0000002"};
    for (int i = 0; i < 24; ++i) {
        const QString date = QDate(2026, 1 + i % 4, 1 + i % 27).toString(Qt::ISODate);
        const QString strg = stores.at(i % 2), other = stores.at((i + 1) % 2);
        const QList<Line> lines = {{items.at(i % 2), double(1 + i)}, {items.at((i + 1) % 2), 2.5}};
        const QString serial = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        switch (i % 4) {
        case 0:
            docs.receipt("IN202600" + serial, strg, lines, date);
            out.append({"PR_O_DATE_STOCK_PUT_UPDATE", "I_PUT_NO", "IN202600" + serial});
            break;
        case 1:
            docs.issue("DE202600" + serial, "1", date, strg, lines, date);
            out.append({"PR_O_DATE_STOCK_DELI_UPDATE", "I_DELI_NO", "DE202600" + serial});
            break;
        case 2:
            docs.transfer("MO202600" + serial, "1", date, strg, other, lines, date);
            out.append({"PR_O_DATE_STOCK_MOVE_UPDATE", "I_MOVE_NO", "MO202600" + serial});
            break;
        default:
            docs.issue("DE202699" + serial, "2", date, other, lines, date);
            docs.transfer("MO202600" + serial, "2", date, strg, other, lines, date, "DE202699" + serial);
            out.append({"PR_O_DATE_STOCK_MOVE_UPDATE", "I_MOVE_NO", "MO202600" + serial});
        }
    }
    return out;
}

} // namespace

class TestStockConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eightWorkstations()
    {
        const QString alias = testdb::freshAlias();
        auto conn = testdb::connect(alias);
        const QList<Doc> docs = createDocuments(*conn);

        QMutex mutex;
        QStringList failures;
        int calls = 0;
        QList<QThread *> workstations;
        for (int w = 0; w < 8; ++w) {
            workstations.append(QThread::create([&, w] {
                QRandomGenerator rand(1000 + w);
                try {
                    auto own = testdb::connect(alias);
                    QElapsedTimer timer;
                    timer.start();
                    int done = 0;
                    for (; done < 60 && timer.elapsed() < 8000; ++done) {
                        const Doc &d = docs.at(int(rand.bounded(docs.size())));
                        const char *flag = rand.bounded(2) ? "INS" : "DEL";
                        // Some calls inside a transaction of the caller, as a screen's save does.
                        const bool inSave = rand.bounded(3) == 0;
                        if (inSave)
                            own->startTransaction();
                        const QString answer = post(*own, d.procedure, d.input, d.number, flag);
                        if (inSave)
                            own->commit();
                        if (answer != QLatin1String("Y")) {
                            QMutexLocker lock(&mutex);
                            failures << d.number + ": " + answer;
                        }
                    }
                    QMutexLocker lock(&mutex);
                    calls += done;
                } catch (const std::exception &e) {
                    QMutexLocker lock(&mutex);
                    failures << QString::fromUtf8(e.what());
                }
            }));
        }
        for (QThread *t : workstations)
            t->start();
        for (QThread *t : workstations) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 5).join('\n')));
        QVERIFY(calls > 8);

        for (const Doc &d : docs)
            QCOMPARE(post(*conn, d.procedure, d.input, d.number, "INS"), QStringLiteral("Y"));
        const QStringList broken = checkInvariants(*conn);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 10).join('\n')));
    }

    // Each save posts a receipt of one item, then one of the other: the
    // second posting of each waits for the item the other save's first one
    // holds. The locks of a save's first posting stay held through any retry
    // of its second, so only giving up the whole save breaks the wait.
    void crossingSavesDeadlockOnce()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("SQLite runs one save at a time");
        const QString alias = testdb::freshAlias();
        auto conn = testdb::connect(alias);
        Documents docs(*conn);
        const QString date = QStringLiteral("2026-03-10");
        docs.receipt(QStringLiteral("IN202603A0001"), QStringLiteral("101"), {{QStringLiteral("A0000001"), 5}}, date);
        docs.receipt(QStringLiteral("IN202603A0002"), QStringLiteral("101"), {{QStringLiteral("A0000002"), 5}}, date);
        docs.receipt(QStringLiteral("IN202603B0001"), QStringLiteral("101"), {{QStringLiteral("A0000002"), 7}}, date);
        docs.receipt(QStringLiteral("IN202603B0002"), QStringLiteral("101"), {{QStringLiteral("A0000001"), 7}}, date);
        const auto deadlocks = [&] {
            // Statistics of the backends that have ended, read afresh.
            db::Query::scalar(*conn, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            return db::Query::scalar(*conn, QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
                .toInt();
        };
        const int deadlocksBefore = deadlocks();

        QSemaphore firstPosted;
        QMutex mutex;
        QStringList committed, failed;
        const auto save = [&](const QString &first, const QString &second) {
            return QThread::create([&, first, second] {
                try {
                    auto own = testdb::connect(alias);
                    db::Transaction tx(*own);
                    QCOMPARE(post(*own, "PR_O_DATE_STOCK_PUT_UPDATE", "I_PUT_NO", first, "INS"), QStringLiteral("Y"));
                    firstPosted.release();
                    firstPosted.acquire(2);
                    firstPosted.release(2);
                    try {
                        QCOMPARE(post(*own, "PR_O_DATE_STOCK_PUT_UPDATE", "I_PUT_NO", second, "INS"), QStringLiteral("Y"));
                        tx.commit();
                        QMutexLocker lock(&mutex);
                        committed << first;
                    } catch (const db::DbError &e) {
                        QMutexLocker lock(&mutex);
                        failed << first + QLatin1Char(' ') + e.sqlState();
                    }
                } catch (const std::exception &e) {
                    QMutexLocker lock(&mutex);
                    failed << QString::fromUtf8(e.what());
                }
            });
        };
        QThread *a = save(QStringLiteral("IN202603A0001"), QStringLiteral("IN202603A0002"));
        QThread *b = save(QStringLiteral("IN202603B0001"), QStringLiteral("IN202603B0002"));
        a->start();
        b->start();
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        delete a;
        delete b;

        QCOMPARE(committed.size(), 1);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().endsWith(QLatin1String(" 40P01")), qPrintable(failed.first()));
        // The failed save's backend has ended, and with it its count of deadlocks.
        QTRY_COMPARE_WITH_TIMEOUT(db::Query::scalar(*conn, QStringLiteral(
                                      "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()")),
                                  QStringLiteral("0"), 10000);
        QCOMPARE(deadlocks() - deadlocksBefore, 1);

        // What the committed save posted, and nothing of the failed one; then
        // the failed save pressed again.
        const bool aCommitted = committed.first() == QLatin1String("IN202603A0001");
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT SUM(CURR_PUT_QTY) FROM OZ010MS WHERE STOC_YYMM = '202603'")).toDouble(),
                 aCommitted ? 10.0 : 14.0);
        for (const QString &no : aCommitted ? QStringList{"IN202603B0001", "IN202603B0002"} : QStringList{"IN202603A0001", "IN202603A0002"})
            QCOMPARE(post(*conn, "PR_O_DATE_STOCK_PUT_UPDATE", "I_PUT_NO", no, "INS"), QStringLiteral("Y"));
        const QStringList broken = checkInvariants(*conn);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 10).join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestStockConcurrency)
#include "tst_stock_concurrency.moc"
