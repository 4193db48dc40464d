// Material movement documents written and deleted apart from the screen:
// the running stock after each kind, the numbers of a month over every
// warehouse, two workstations numbering at once, the newest-only delete and
// the refusals that leave nothing behind.

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "modules/materials/MaterialWrite.h"
#include "support/OtherWorkstation.h"
#include "support/Session.h"

#include <QtTest>

using namespace materials;

namespace {

// kLamp and kCable are material codes the test database must already hold. kLamp's code also
// appears inside the expected refusal texts of refusalsLeaveNothingBehind_data, so changing it
// means changing those texts too.
const QString kLamp = QStringLiteral("E1010001");
const QString kCable = QStringLiteral("E2010001");

// The draft is brace-initialised with date, warehouse, kind and lines in that order; the lines are
// moved in rather than copied.
MovementDraft draft(const QString &date, const QString &strg, const QString &kind, QList<MovementLine> lines)
{
    return {date, strg, kind, std::move(lines)};
}

// Picks one line of one document by its full key (date, warehouse, number) plus the material, and
// returns STOC_QTY as text. That way each comparison checks the exact decimal the database stored,
// not a rounded double.
QString stockAfter(TestSession &s, const MovementKey &key, const QString &item)
{
    return s.scalar(QStringLiteral("SELECT STOC_QTY FROM OP040MS WHERE INSP_DATE = :D AND STRG_CODE = :S "
                                   "AND INSP_NUM = :N AND ITEM_CODE = :I"),
                    {{QStringLiteral("D"), key.date}, {QStringLiteral("S"), key.strgCode},
                     {QStringLiteral("N"), key.number}, {QStringLiteral("I"), item}});
}

// Counts the rows of every document in OP040MS; a refused write must leave this at 0.
int movements(TestSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS")).toInt(); }

} // namespace

// Each slot builds its own TestSession, so the numbers and stock figures it expects start from
// that session alone.
class TestMaterialWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Receipts add, issues take away, a correction states the stock; the
    // figures stay exact at the quantities' decimals (0.7 - 0.4 is 0.3).
    void runningStockAfterEachKind()
    {
        // All five documents below are in warehouse 310 on successive days, so each stock figure
        // builds on the one before.
        TestSession session;
        // The line fields are material, quantity, cost and note. The cable comes in at 0.7 with
        // cost 1234.56789, and the lamp at 12 with cost 8500 and an empty note.
        const MovementKey in = writeMovement(session.conn(), draft("2026-04-01", "310", kReceipt,
            {{kCable, 0.7, 1234.56789, QStringLiteral("입고")}, {kLamp, 12, 8500, {}}}));
        // With no earlier stock, the receipt's quantity is the stock: 0.7.
        QCOMPARE(stockAfter(session, in, kCable), QStringLiteral("0.7"));
        QCOMPARE(stockAfter(session, in, kLamp), QStringLiteral("12"));
        // The filter is only on the material, so this relies on the cable having a single row at
        // this point; all five cost decimals come back intact.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COST_AMT FROM OP040MS WHERE ITEM_CODE = :I"), {{"I", kCable}}),
                 QStringLiteral("1234.56789"));

        // 0.7 − 0.4 in doubles prints as 0.29999999999999993; the stored figure must read exactly
        // 0.3.
        const MovementKey out = writeMovement(session.conn(), draft("2026-04-02", "310", kIssue, {{kCable, 0.4, 0, {}}}));
        QCOMPARE(stockAfter(session, out, kCable), QStringLiteral("0.3"));

        // The correction sets the lamp to 9.5 outright, ignoring the 12 it held.
        const MovementKey fix = writeMovement(session.conn(), draft("2026-04-03", "310", kCorrection, {{kLamp, 9.5, 0, {}}}));
        QCOMPARE(stockAfter(session, fix, kLamp), QStringLiteral("9.5"));

        // An issue after a correction works from the corrected figure: 9.5 − 1.25 = 8.25.
        const MovementKey after = writeMovement(session.conn(), draft("2026-04-04", "310", kIssue, {{kLamp, 1.25, 0, {}}}));
        QCOMPARE(stockAfter(session, after, kLamp), QStringLiteral("8.25"));

        // A correction of 0: nothing was found.
        const MovementKey gone = writeMovement(session.conn(), draft("2026-04-05", "310", kCorrection, {{kCable, 0, 0, {}}}));
        // A zero correction still writes a line, and its stock reads as "0".
        QCOMPARE(stockAfter(session, gone, kCable), QStringLiteral("0"));

        // Each document is its own kind, lines numbered from 1, stamped by the user.
        QCOMPARE(session.scalar(QStringLiteral("SELECT GUBUN || '/' || U_EMP_NO FROM OP040MS "
                                               "WHERE INSP_NUM = :N AND INSP_SEQ = 2 AND ITEM_CODE = :I"),
                                {{"N", in.number}, {"I", kLamp}}),
                 QStringLiteral("I/A0000001"));
        // Every line written above carries an INPUT_DATE.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE INPUT_DATE IS NULL")), QStringLiteral("0"));
    }

    // "PR", the document's month and a serial over every warehouse of that
    // month, following the highest number the month already has.
    void numbersCountOverWarehousesWithinTheMonth()
    {
        TestSession session;
        // The first April document gets PR, then 202604, then serial 00001.
        QCOMPARE(writeMovement(session.conn(), draft("2026-04-03", "310", kReceipt, {{kLamp, 1, 0, {}}})).number,
                 QStringLiteral("PR20260400001"));
        // A different warehouse in the same month takes the next serial, 00002, so serials are
        // counted per month, not per warehouse.
        QCOMPARE(writeMovement(session.conn(), draft("2026-04-20", "320", kReceipt, {{kLamp, 1, 0, {}}})).number,
                 QStringLiteral("PR20260400002"));
        // May starts again at 00001. An issue keeps the same PR prefix as a receipt.
        QCOMPARE(writeMovement(session.conn(), draft("2026-05-01", "310", kIssue, {{kLamp, 1, 0, {}}})).number,
                 QStringLiteral("PR20260500001"));
        // A number the month holds from elsewhere is passed over.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OP040MS (INSP_DATE, STRG_CODE, INSP_NUM, INSP_SEQ, GUBUN, "
                                                "ITEM_CODE, PUT_QTY) VALUES ('2026-04-05', '330', 'PR20260400007', 1, "
                                                "'I', 'M1010001', 1)"));
        // April now holds three numbers, and the highest is 00007. Counting rows would give 00004;
        // the highest number plus one gives 00008.
        QCOMPARE(writeMovement(session.conn(), draft("2026-04-21", "330", kReceipt, {{kLamp, 1, 0, {}}})).number,
                 QStringLiteral("PR20260400008"));
    }

    // The other workstation has drawn a number and not committed yet: this
    // one waits for it and takes the next one.
    void twoWorkstationsNeverShareANumber()
    {
        TestSession session;
        OtherWorkstation other(session.alias());
        // On its own connection, the other workstation writes a receipt for 2026-06-10 in
        // warehouse 320 and keeps its transaction open, so it holds number 00001 uncommitted.
        other.hold([](db::Connection &conn) {
            writeMovement(conn, draft("2026-06-10", "320", kReceipt, {{kLamp, 3, 0, {}}}));
        });
        // This call blocks until the other side's number is settled, and only then draws its own.
        const MovementKey mine = writeMovement(session.conn(), draft("2026-06-11", "310", kReceipt, {{kLamp, 2, 0, {}}}));
        // finish lets the held write complete; it must report success.
        QVERIFY(other.finish());
        // Both error and refusal must be empty. On failure, their joined text is printed.
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        // This document is dated the 11th, later than the other's, and it still gets 00002 because
        // it drew second.
        QCOMPARE(mine.number, QStringLiteral("PR20260600002"));
        // Number 00001 belongs to the other workstation's warehouse 320 document, not to this one.
        QCOMPARE(session.scalar(QStringLiteral("SELECT STRG_CODE FROM OP040MS WHERE INSP_NUM = 'PR20260600001'")),
                 QStringLiteral("320"));
    }

    // Each row gives a kind, the material codes of the lines, one quantity used for every line,
    // and the exact refusal text.
    void refusalsLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("message");
        // An empty list means a draft with no lines at all.
        QTest::newRow("no lines") << kReceipt << QStringList() << 1.0 << "품목을 입력하세요";
        // "X" matches no movement kind.
        QTest::newRow("no kind") << "X" << QStringList{kLamp} << 1.0 << "작업구분이 일치하지 않습니다.";
        // A negative quantity is refused even for an issue.
        QTest::newRow("below zero") << kIssue << QStringList{kLamp} << -1.0 << "입력 값은 0 보다 작을 수 없습니다.";
        // Zero is refused for receipts and issues, though a correction of 0 is accepted in
        // runningStockAfterEachKind. The message starts with the material's code in brackets.
        QTest::newRow("nothing received") << kReceipt << QStringList{kLamp} << 0.0 << "[E1010001] 수량이 0 입니다. 수량을 입력하세요.";
        QTest::newRow("nothing issued") << kIssue << QStringList{kLamp} << 0.0 << "[E1010001] 수량이 0 입니다. 수량을 입력하세요.";
        // The repeat is caught even with another line between the two lamp lines, and the lamp's
        // code is named.
        QTest::newRow("a material twice") << kReceipt << QStringList{kLamp, kCable, kLamp} << 1.0
                                          << "[E1010001] 같은 품목이 두 번 입력되었습니다.";
        // The first line is a known material, yet the whole draft fails on the unknown second one,
        // which the message names.
        QTest::newRow("no such material") << kReceipt << QStringList{kLamp, "Z9999999"} << 1.0
                                          << "[Z9999999] 등록되지 않은 품목입니다.";
    }
    void refusalsLeaveNothingBehind()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, items);
        QFETCH(double, qty);
        QFETCH(QString, message);
        TestSession session;
        QList<MovementLine> lines;
        // Every line gets the row's quantity, cost 0 and an empty note.
        for (const QString &item : items)
            lines.append({item, qty, 0, {}});
        try {
            writeMovement(session.conn(), draft("2026-04-01", "310", kind, lines));
            // Getting here means the write returned instead of refusing.
            QFAIL("written");
        } catch (const EUserExcept &e) {
            // what() gives UTF-8 bytes, so it is decoded before being compared with the Korean
            // text.
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        // The refusal must leave no transaction open on the session's connection.
        QVERIFY(!session.conn().inTransaction());
        QCOMPARE(movements(session), 0);
        // The month's first number is still there to draw.
        QCOMPARE(writeMovement(session.conn(), draft("2026-04-01", "310", kReceipt, {{kLamp, 1, 0, {}}})).number,
                 QStringLiteral("PR20260400001"));
    }

    // Older documents of a warehouse are corrected, not deleted; deleting
    // the newest takes its stock back.
    void onlyTheNewestDocumentOfAWarehouseIsDeleted()
    {
        TestSession session;
        db::Connection &conn = session.conn();
        // Warehouse 310's first document is a receipt of 10 lamps.
        const MovementKey first = writeMovement(conn, draft("2026-04-01", "310", kReceipt, {{kLamp, 10, 0, {}}}));
        // A same-day receipt in warehouse 320 starts a separate sequence for that warehouse.
        const MovementKey elsewhere = writeMovement(conn, draft("2026-04-02", "320", kReceipt, {{kLamp, 4, 0, {}}}));
        // Later documents are judged only within the document's own warehouse, so 320's only
        // document has none yet.
        QVERIFY(!hasLaterMovements(conn, elsewhere));
        // An issue in 310 dated the 2nd makes first no longer the newest there.
        const MovementKey second = writeMovement(conn, draft("2026-04-02", "310", kIssue, {{kLamp, 3, 0, {}}}));
        // first now has a later document in 310, while second has none.
        QVERIFY(hasLaterMovements(conn, first));
        QVERIFY(!hasLaterMovements(conn, second));

        // Removing first is refused while second exists, and the refused delete leaves its stock
        // of 10 as it was.
        QVERIFY_THROWS_EXCEPTION(EUserExcept, removeMovement(conn, first));
        QCOMPARE(stockAfter(session, first, kLamp), QStringLiteral("10"));

        // second is the newest in 310, so it is removed, with all of its lines.
        removeMovement(conn, second);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE INSP_NUM = :N"), {{"N", second.number}}),
                 QStringLiteral("0"));
        // With second gone, first is the newest again and can be removed.
        removeMovement(conn, first);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE STRG_CODE = '310'")), QStringLiteral("0"));
        // Removing 310's documents leaves warehouse 320's stock of 4 unchanged.
        QCOMPARE(stockAfter(session, elsewhere, kLamp), QStringLiteral("4"));
        try {
            // The document is already gone, so this must throw a refusal instead of succeeding
            // quietly.
            removeMovement(conn, first);
            QFAIL("deleted twice");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오."));
        }
    }
};

// The GUI-less test main runs these slots without creating any widgets.
QTEST_GUILESS_MAIN(TestMaterialWrite)
#include "tst_MaterialWrite.moc"
