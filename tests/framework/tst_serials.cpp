// Two workstations numbering new rows as maximum + 1 at the same moment:
// both rows are saved, with different numbers.

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "support/OtherWorkstation.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// Numbers within store '101' as the largest APPR_NUM plus one; with no row yet, COALESCE turns the
// empty maximum into 0, so the first number is 1.
const char *const kNext = "SELECT COALESCE(MAX(APPR_NUM),0)+1 FROM OX070MS WHERE STRG_CODE = '101'";
const char *const kInsert = "INSERT INTO OX070MS (STRG_CODE, APPR_NUM, EMP_NO) VALUES ('101', :N, :E)";

// The maximum is read inside the callback, next to the insert. When InsertWithNextSerial runs the
// callback again, the number is read afresh instead of reusing one that has already been taken.
void addApprover(db::Connection &conn, const QString &emp)
{
    InsertWithNextSerial(conn, [&] {
        const QString next = db::Query::scalar(conn, QString::fromLatin1(kNext));
        db::Query(conn, QString::fromLatin1(kInsert)).bind(QStringLiteral("N"), next).bind(QStringLiteral("E"), emp).exec();
    });
}

} // namespace

class TestSerials : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondWorkstationTakesTheNextNumber()
    {
        const QString alias = testdb::freshAlias();
        auto first = testdb::connect(alias);
        // The first connection keeps its transaction open, so its row numbered 1 stays uncommitted
        // until commit() below.
        first->startTransaction();
        addApprover(*first, QStringLiteral("E1"));   // number 1, not committed yet

        // The second workstation reads the same maximum while the first has not committed.
        OtherWorkstation second(alias);
        // Whether the second insert waits or collides, its callback reads the maximum again once
        // the first row is committed. It gets 2 rather than a second 1.
        second.start([](db::Connection &conn) { addApprover(conn, QStringLiteral("E2")); });
        QTest::qWait(300);   // it is now waiting on the first one's row or lock
        first->commit();
        // finish() must report that the other workstation ended. Its error text is empty only when
        // nothing was thrown there.
        QVERIFY(second.finish());
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));

        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT EMP_NO FROM OX070MS WHERE APPR_NUM = 1")), QStringLiteral("E1"));
        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT EMP_NO FROM OX070MS WHERE APPR_NUM = 2")), QStringLiteral("E2"));
    }

    void otherErrorsAreNotRetried()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        int attempts = 0;
        // The failing attempt runs inside an open transaction. The later insert and commit show
        // that the undone attempt did not spoil the transaction.
        db::Transaction tx(*conn);
        QVERIFY_THROWS_EXCEPTION(db::DbError, InsertWithNextSerial(*conn, [&] {
            ++attempts;
            db::Query(*conn, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")).exec();
        }));
        QCOMPARE(attempts, 1);
        // the transaction is still usable after the undone attempt
        db::Query(*conn, QString::fromLatin1(kInsert)).bind(QStringLiteral("N"), QStringLiteral("1")).bind(QStringLiteral("E"), QStringLiteral("E1")).exec();
        tx.commit();
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OX070MS")), QStringLiteral("1"));
    }

    void givesUpAfterTheTries()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        // The existing row 1 makes every attempt below collide, since the callback always binds 1.
        db::Query(*conn, QString::fromLatin1(kInsert)).bind(QStringLiteral("N"), QStringLiteral("1")).bind(QStringLiteral("E"), QStringLiteral("E1")).exec();
        int attempts = 0;
        try {
            InsertWithNextSerial(*conn, [&] {
                ++attempts;
                db::Query(*conn, QString::fromLatin1(kInsert)).bind(QStringLiteral("N"), QStringLiteral("1")).bind(QStringLiteral("E"), QStringLiteral("E2")).exec();
            }, 3);
            QFAIL("no error");
        } catch (const db::DbError &e) {
            QVERIFY2(e.isKeyCollision(), qPrintable(e.message() + " / " + e.sqlState()));
        }
        QCOMPARE(attempts, 3);
    }

    // A number its column cannot hold is refused with a message before any
    // insert; so are more lines than the line number holds.
    void numbersBeyondTheColumnAreRefused()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        // The capacity is the largest number each column can hold: 999 for INSP_SEQ and 99 for
        // JOB_SEQ.
        QCOMPARE(SerialCapacity("OG020MS", "INSP_SEQ"), 999);
        QCOMPARE(SerialCapacity("OF010MS", "JOB_SEQ"), 99);
        const QString next = QStringLiteral("SELECT COALESCE(MAX(INSP_SEQ),0)+1 FROM OG020MS WHERE FACI_PART = '01'");
        db::exec(*conn, QStringLiteral("INSERT INTO OG020MS (FACI_PART, INSP_SEQ, INSP_NAME) VALUES ('01', 998, 'A')"));
        // With 998 stored, the next number is 999, still within the capacity, so it is returned as
        // text.
        QCOMPARE(NextSerial(*conn, next, {}, "OG020MS", "INSP_SEQ"), QStringLiteral("999"));
        db::exec(*conn, QStringLiteral("INSERT INTO OG020MS (FACI_PART, INSP_SEQ, INSP_NAME) VALUES ('01', 999, 'B')"));
        try {
            // With 999 stored, the next number would be 1000, over the capacity of 999. The
            // refusal comes as an EUserExcept before any insert.
            NextSerial(*conn, next, {}, "OG020MS", "INSP_SEQ");
            QFAIL("a thousandth inspection was numbered");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("일련번호는 999까지입니다. 더 이상 등록할 수 없습니다."));
        }
        // A line count equal to the capacity passes; one more is refused.
        RequireLineCapacity(99, "OF020DT", "WORK_SEQ");
        QVERIFY_THROWS_EXCEPTION(EUserExcept, RequireLineCapacity(100, "OF020DT", "WORK_SEQ"));
    }
};

QTEST_GUILESS_MAIN(TestSerials)
#include "tst_serials.moc"
