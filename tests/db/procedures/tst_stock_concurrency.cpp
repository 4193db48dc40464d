// Eight workstations posting and reversing documents of the same items and
// warehouses at the same time, each on its own connection: every call
// succeeds, and once every document is posted the stock agrees with them.
// Two saves posting documents of crossing items never freeze each other.

#include "support/StockFixtures.h"
#include "support/StockInvariants.h"
#include "framework/ErrorDisplay.h"
#include "support/OtherWorkstation.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using namespace stockfx;

namespace {

// One document to post: the posting procedure's name, the name of the parameter that carries the
// number, and the document number itself.
struct Doc {
    const char *procedure;
    const char *input;
    QString number;
};

// Builds 24 documents, each posted by a different kind of call depending on i % 4. The date is
// month 1 + i % 4 and day 1 + i % 27, so i = 5 gives 2026-02-06. Only the number to post is
// returned; in the fourth kind, the linked issue is created but never posted directly.
QList<Doc> createDocuments(db::Connection &conn)
{
    Documents docs(conn);
    QList<Doc> out;
    const QStringList stores = {"101", "102"};
    const QStringList items = {"A0000001", "A0000002"};
    for (int i = 0; i < 24; ++i) {
        const QString date = QDate(2026, 1 + i % 4, 1 + i % 27).toString(Qt::ISODate);
        // The warehouse alternates between 101 and 102 with i, and other is always the warehouse
        // not chosen.
        const QString strg = stores.at(i % 2), other = stores.at((i + 1) % 2);
        // Both items appear on every document with their roles swapped by parity. For i = 0,
        // A0000001 gets 1 and A0000002 gets 2.5; for i = 1, A0000002 gets 2 and A0000001 gets 2.5.
        const QList<Line> lines = {{items.at(i % 2), double(1 + i)}, {items.at((i + 1) % 2), 2.5}};
        // The serial is padded to five digits, so i = 0 gives 00001.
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

// Confirms a receipt by sending its number to the receipt-posting procedure with flag INS.
QString confirm(db::Connection &conn, const QString &inspNo)
{
    return post(conn, QStringLiteral("PR_O_DATE_STOCK_PUT_UPDATE"), QStringLiteral("I_PUT_NO"), inspNo, QStringLiteral("INS"));
}

} // namespace

class TestStockConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Eight threads share the documents, the failure list and the call count. The failure list and
    // call count are only touched under the mutex. Each thread opens its own connection on the
    // same alias as the main connection.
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
                // Seeding with 1000 + w makes each workstation repeat the same sequence of choices
                // on every run.
                QRandomGenerator rand(1000 + w);
                try {
                    auto own = testdb::connect(alias);
                    QElapsedTimer timer;
                    timer.start();
                    int done = 0;
                    // The loop stops after 60 calls or 8000 ms, whichever comes first. done counts
                    // the calls that were started.
                    for (; done < 60 && timer.elapsed() < 8000; ++done) {
                        const Doc &d = docs.at(int(rand.bounded(docs.size())));
                        // Picking INS or DEL at random means a document can be reversed before it
                        // was ever posted, and the test still requires Y.
                        const char *flag = rand.bounded(2) ? "INS" : "DEL";
                        // Some calls inside a transaction of the caller, as a screen's save does.
                        const bool inSave = rand.bounded(3) == 0;
                        if (inSave)
                            own->startTransaction();
                        const QString answer = post(*own, d.procedure, d.input, d.number, flag);
                        if (inSave)
                            own->commit();
                        // Any answer other than Y counts as a failure.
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
        // More than eight calls means that, on average, each workstation got past its first call.
        QVERIFY(calls > 8);

        // Posting every document with INS at the end must answer Y even for documents already
        // posted. After this, the stock must agree with all of them.
        for (const Doc &d : docs)
            QCOMPARE(post(*conn, d.procedure, d.input, d.number, "INS"), QStringLiteral("Y"));
        const QStringList broken = checkInvariants(*conn);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 10).join('\n')));
    }

    // Two workstations each confirm two receipts in one save, of crossing
    // items: this one A then B, the other one B then A. Each holds what the
    // other waits for; instead of freezing, one of them is told at once to
    // try again and the other one finishes; neither waits a second. (On
    // SQLite the other workstation's save waits for this one's: nothing
    // crosses, both finish.)
    void crossingSavesDoNotFreeze()
    {
        const QString alias = testdb::freshAlias();
        auto conn = testdb::connect(alias);
        Documents docs(*conn);
        // Receipts 1 and 4 hold A0000001, and receipts 2 and 3 hold A0000002. This connection
        // confirms 1 then 2; the other confirms 3 then 4, so their item order crosses.
        docs.receipt("IN20260500001", "101", {{"A0000001", 1}}, "2026-05-02");
        docs.receipt("IN20260500002", "101", {{"A0000002", 1}}, "2026-05-02");
        docs.receipt("IN20260500003", "101", {{"A0000002", 1}}, "2026-05-02");
        docs.receipt("IN20260500004", "101", {{"A0000001", 1}}, "2026-05-02");

        // The open transaction keeps whatever confirming receipt 1 holds until the commit or
        // rollback below.
        conn->startTransaction();
        QCOMPARE(confirm(*conn, "IN20260500001"), QStringLiteral("Y"));
        QSemaphore holdsB;
        QString otherAnswer;
        qint64 otherWaitMs = 0;
        OtherWorkstation other(alias);
        other.start([&](db::Connection &c) {
            const QString first = confirm(c, "IN20260500003");
            holdsB.release();
            QElapsedTimer waited;
            waited.start();
            otherAnswer = first == QLatin1String("Y") ? confirm(c, "IN20260500004") : first;
            otherWaitMs = waited.elapsed();
            if (otherAnswer != QLatin1String("Y"))
                throw EUserExcept(otherAnswer);
        });
        // On PostgreSQL, this waits up to 10 s for the other workstation to hold B. It then pauses
        // 200 ms so that its confirmation of receipt 4 is already waiting when this one asks for
        // B.
        if (testdb::engine() == db::Engine::PostgreSQL) {
            QVERIFY(holdsB.tryAcquire(1, 10000));
            QThread::msleep(200);   // it is waiting for A now
        }
        QElapsedTimer waited;
        waited.start();
        const QString answer = confirm(*conn, "IN20260500002");
        const qint64 waitMs = waited.elapsed();
        // Only a Y is committed. A refusal rolls back, so receipt 1's confirmation is undone too
        // and must be repeated below.
        if (answer == QLatin1String("Y"))
            conn->commit();
        else
            conn->rollback();
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));

        // The expected refusal text, prefixed with the procedure's name.
        const QString busy = QStringLiteral("[PR_O_DATE_STOCK_PUT_UPDATE] 다른 사용자가 같은 품목의 재고를 처리하고 있습니다. "
                                            "잠시 후 다시 처리하십시오.");
        // At least one of the two saves must succeed, and any answer other than Y must be exactly
        // the refusal text.
        QVERIFY2(answer == QLatin1String("Y") || otherAnswer == QLatin1String("Y"), qPrintable(answer + " / " + otherAnswer));
        for (const QString &a : {answer, otherAnswer})
            QVERIFY2(a == QLatin1String("Y") || a == busy, qPrintable(a));
        // Under a second on both sides shows that the refusal came at once rather than after a
        // long wait.
        QVERIFY2(waitMs < 1000, qPrintable(QString::number(waitMs)));
        QVERIFY2(otherWaitMs < 1000, qPrintable(QString::number(otherWaitMs)));

        // Tried again, the refused save goes through.
        if (answer != QLatin1String("Y")) {
            // Outside any transaction now, the refused save confirms both of its receipts again.
            for (const char *no : {"IN20260500001", "IN20260500002"})
                QCOMPARE(confirm(*conn, no), QStringLiteral("Y"));
        }
        if (otherAnswer != QLatin1String("Y")) {
            for (const char *no : {"IN20260500003", "IN20260500004"})
                QCOMPARE(confirm(*conn, no), QStringLiteral("Y"));
        }
        // The invariants are checked once all four receipts are confirmed.
        const QStringList broken = checkInvariants(*conn);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 10).join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestStockConcurrency)
#include "tst_stock_concurrency.moc"
