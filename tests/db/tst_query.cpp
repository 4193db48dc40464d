// What a statement sees and returns must be the same on both engines.

#include "db/Query.h"
#include "support/TestDb.h"

#include <QtTest>

#include <functional>

using db::Query;

// Each slot works on its own connection, opened on a fresh alias by init and dropped by cleanup;
// the counts below start from zero, so they rely on each alias starting with an empty OA010DT.
class TestQuery : public QObject {
    Q_OBJECT
    std::unique_ptr<db::Connection> conn;

    // Adds one OA010DT line with PURC_NUM fixed at 1 and PURC_SEQ one past the largest so far.
    // That number comes from a separate scalar query that runs before the insert, so the first
    // line gets 1 and the third gets 3. The quantity text is bound once as :Q and fills both QTY
    // and COST_AMT, and the remark defaults to a null QString.
    void insertRequestLine(const QString &date, const QString &strg, const QString &item, const QString &qty,
                           const QString &remark = {})
    {
        // The SEQ value is read on the same connection, so inside a transaction it also counts
        // lines the transaction has already added.
        Query(*conn, QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, ITEM_CODE, QTY, "
                                    "COST_AMT, REMARK) VALUES (:D, :S, 1, :SEQ, :I, :Q, :Q, :R)"))
            .bind(QStringLiteral("D"), date)
            .bind(QStringLiteral("S"), strg)
            .bind(QStringLiteral("SEQ"), Query::scalar(*conn, QStringLiteral("SELECT COALESCE(MAX(PURC_SEQ),0)+1 FROM OA010DT")))
            .bind(QStringLiteral("I"), item)
            .bind(QStringLiteral("Q"), qty)
            .bind(QStringLiteral("R"), remark)
            .exec();
    }

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, so each row of the
    // data-driven slots also gets a new alias.
    void init() { conn = testdb::connect(testdb::freshAlias()); }
    // Resetting the pointer destroys the connection, including one a slot has put in place of the
    // one init opened.
    void cleanup() { conn.reset(); }

    // Dates are bound and compared as 'YYYY-MM-DD' text, and TO_CHAR must give the same result
    // whichever case its pattern is written in.
    void datesTravelAsText()
    {
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
        insertRequestLine(QStringLiteral("2004-04-02"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
        Query q(*conn, QStringLiteral("SELECT PURC_DATE, TO_CHAR(PURC_DATE,'YYYYMM') YYMM, TO_CHAR(PURC_DATE,'yyyy-mm-dd') D "
                                      "FROM OA010DT WHERE PURC_DATE = :D"));
        // Only the first of the two inserted days matches, so one row comes back and the second
        // next() returns false.
        q.bind(QStringLiteral("D"), QStringLiteral("2004-04-01")).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("PURC_DATE")), QStringLiteral("2004-04-01"));
        // 'YYYYMM' has no separator, so 1 April 2004 gives 200404; the lower-case 'yyyy-mm-dd'
        // pattern must read as year, month and day just like the upper-case one.
        QCOMPARE(q.text(QStringLiteral("YYMM")), QStringLiteral("200404"));
        QCOMPARE(q.text(QStringLiteral("D")), QStringLiteral("2004-04-01"));
        QVERIFY(!q.next());
        // BETWEEN on bound text includes both ends, so the lines dated the 1st and the 2nd of
        // April count 2; scalar hands the count back as text.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE PURC_DATE BETWEEN :S AND :E"),
                               {{QStringLiteral("S"), QStringLiteral("2004-04-01")}, {QStringLiteral("E"), QStringLiteral("2004-04-30")}}),
                 QStringLiteral("2"));
        // SYSDATE() is compared with the local date of the machine running the slot, formatted the
        // same way.
        const QString now = Query::scalar(*conn, QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
        QCOMPARE(now, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // A null QString must reach the database as NULL, and trailing blanks on a code must change
    // neither comparison nor the value read back.
    void emptyTextIsNullAndCodesHaveOneForm()
    {
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01  "), QStringLiteral("A0101001"), QStringLiteral("1"), QString());
        // The remark was passed as QString(), and the IS NULL count shows it was stored as NULL
        // rather than as empty text.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE REMARK IS NULL")), QStringLiteral("1"));
        // typed with a trailing blank, picked from a combo entry, found by a lookup: one code
        for (const QString &typed : {QStringLiteral("A01"), QStringLiteral("A01 "), QStringLiteral("A01   ")}) {
            // Each spelling, with zero, one or three trailing blanks, must match the single line
            // whose code was written as 'A01' plus two blanks.
            QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE STRG_CODE = :S"),
                                   {{QStringLiteral("S"), typed}}),
                     QStringLiteral("1"));
        }
        // The only line comes back as 'A01' without the two blanks it was written with.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT STRG_CODE FROM OA010DT")), QStringLiteral("A01"));
    }

    // The three items are A0101001, A0101002 and B0101001. An empty search matches all three,
    // 'A01' matches the two that start with it and a full code matches one. A text with quotes and
    // OR matches none, because it is bound as a value rather than spliced into the statement.
    void optionalConditionPattern_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("count");
        // A null QString is bound as NULL, which COALESCE turns into '', so the pattern becomes
        // '%'.
        QTest::newRow("empty matches all") << QString() << QStringLiteral("3");
        QTest::newRow("prefix") << QStringLiteral("A01") << QStringLiteral("2");
        QTest::newRow("full code") << QStringLiteral("A0101002") << QStringLiteral("1");
        QTest::newRow("a quote is just a character") << QStringLiteral("A0' OR '1'='1") << QStringLiteral("0");
    }
    void optionalConditionPattern()
    {
        QFETCH(QString, search);
        QFETCH(QString, count);
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101002"), QStringLiteral("1"));
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("B0101001"), QStringLiteral("1"));
        // The pattern is the bound text with '%' appended: 'A01' becomes 'A01%', which A0101001
        // and A0101002 match but B0101001 does not.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%'"),
                               {{QStringLiteral("ITEM_CODE"), search}}),
                 count);
    }

    // Decimal quantities go in as text and must come out with every digit, and sums of decimals
    // must not pick up binary rounding.
    void numbersKeepTheirDecimals()
    {
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("12.34567"));
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101002"), QStringLiteral("0.1"));
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101003"), QStringLiteral("0.2"));
        Query q(*conn, QStringLiteral("SELECT QTY, COST_AMT FROM OA010DT WHERE ITEM_CODE = :I"));
        q.bind(QStringLiteral("I"), QStringLiteral("A0101001")).exec();
        QVERIFY(q.next());
        // QTY reads back as exactly the text it was bound as, with no digits lost or added.
        QCOMPARE(q.text(QStringLiteral("QTY")), QStringLiteral("12.34567"));
        // COST_AMT got the same bound text and is read here as a double; QCOMPARE compares doubles
        // with fuzzy comparison.
        QCOMPARE(q.number(QStringLiteral("COST_AMT")), 12.34567);
        // Only A0101002 and A0101003 sort above A0101001, so the sum is 0.1 + 0.2. It must read
        // "0.3", not the 0.30000000000000004 that adding two binary doubles prints.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT SUM(QTY) FROM OA010DT WHERE ITEM_CODE > :I"),
                               {{QStringLiteral("I"), QStringLiteral("A0101001")}}),
                 QStringLiteral("0.3"));
        // The three inserts took PURC_SEQ 1, 2 and 3, so the next number is 4.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COALESCE(MAX(PURC_SEQ),0) + 1 FROM OA010DT")), QStringLiteral("4"));
    }

    // A number is bound as the digits a user would write, never with an
    // exponent: engines and text comparisons read "1e+06" otherwise.
    void numbersAreBoundAsPlainDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a million") << 1e6 << QStringLiteral("1000000");
        // 1e20 is exactly representable as a double, so all 21 digits are expected.
        QTest::newRow("1e20") << 1e20 << QStringLiteral("100000000000000000000");
        // 0.00001 has no exact double, so the expected text is its shortest decimal form rather
        // than a longer expansion.
        QTest::newRow("a hundred thousandth") << 0.00001 << QStringLiteral("0.00001");
        QTest::newRow("a negative half") << -2.5 << QStringLiteral("-2.5");
    }
    void numbersAreBoundAsPlainDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Casting the parameter to text returns the digits the engine was given; forty characters
        // hold the 21-digit case.
        Query q(*conn, QStringLiteral("SELECT CAST(:V AS VARCHAR(40)) V"));
        q.bind(QStringLiteral("V"), value).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("V")), text);
    }

    // Placeholder names are found only outside string literals and comments. They are upper-cased
    // and listed once, in order of first use, so ':b' becomes B and the repeated :A counts once.
    // Running with a placeholder unbound, or binding a name the statement lacks, throws.
    void parametersAreChecked()
    {
        // The quoted ':NOT_A_PARAM' and the ':ALSO_NOT' after '--' are not parameters, which
        // leaves CODE as the only one.
        Query q(*conn, QStringLiteral("SELECT ':NOT_A_PARAM' X FROM OX030MS WHERE DIVIDE_CODE = :CODE -- :ALSO_NOT"));
        QCOMPARE(Query::placeholders(QStringLiteral("SELECT ':NOT' FROM T WHERE A = :A AND B = :b OR A = :A")),
                 QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.exec());                               // unbound
        // OTHER is not a placeholder of this statement, so bind itself throws before anything
        // runs.
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.bind(QStringLiteral("OTHER"), QStringLiteral("x")));
        // A failure reported by the engine, here an unknown table, arrives as the same DbError
        // type.
        QVERIFY_THROWS_EXCEPTION(db::DbError, Query(*conn, QStringLiteral("SELECT * FROM NO_SUCH_TABLE")).exec());
    }

    // A Transaction destroyed without a commit rolls back. A second Transaction on the same
    // connection joins the first, and committing the joined one leaves the outer transaction open.
    void transactions()
    {
        {
            db::Transaction tx(*conn);
            QVERIFY(conn->inTransaction());
            insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
            // Starting a transaction directly while one is active throws; only a Transaction
            // object joins the active one.
            QVERIFY_THROWS_EXCEPTION(db::DbError, conn->startTransaction());
            db::Transaction inner(*conn);   // joins the active one
            inner.commit();
            // The inner commit did not end the outer transaction.
            QVERIFY(conn->inTransaction());
        }   // not committed: rolled back
        QVERIFY(!conn->inTransaction());
        // The line inserted inside the uncommitted block is gone.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("0"));
        {
            db::Transaction tx(*conn);
            insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
            tx.commit();
        }
        // A committed block keeps its line.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("1"));
    }

    // The server ends the session in the middle of a save: the rest of the
    // save must not run on the new connection the next statement makes (each
    // statement would commit on its own, half a document), nor may its
    // commit report the transaction the server took back.
    void aTransactionLostWithItsConnectionEndsWithIt()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no server session to lose");
        // conn is replaced by a connection on a new alias, and a second connection on the same
        // alias ends the first one's server session by its backend pid.
        const QString alias = testdb::freshAlias();
        conn = testdb::connect(alias);
        const auto admin = testdb::connect(alias);
        const QString pid = Query::scalar(*conn, QStringLiteral("SELECT pg_backend_pid()"));
        // The transaction and the savepoint are open, holding one inserted line, when the session
        // is ended.
        conn->startTransaction();
        conn->savepoint("SAVE");
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
        db::exec(*admin, QStringLiteral("SELECT pg_terminate_backend(CAST(:P AS INTEGER))"), {{QStringLiteral("P"), pid}});
        // pg_terminate_backend only signals the backend, so the slot polls pg_stat_activity for up
        // to 30 seconds until the pid is gone before using conn again.
        QTRY_COMPARE_WITH_TIMEOUT(Query::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(:P AS INTEGER)"),
                                                {{QStringLiteral("P"), pid}}),
                                  QStringLiteral("0"), 30000);
        // Returns true only when the statement throws a DbError marked as a lost connection. It
        // returns false when the statement succeeds or fails for another reason, and other
        // exception types pass through.
        const auto lost = [](const std::function<void()> &statement) {
            try {
                statement();
            } catch (const db::DbError &e) {
                return e.isConnectionLost();
            }
            return false;
        };
        // Both later inserts must fail as lost; had the first one connected again, the second
        // would run on a new session outside the transaction.
        for (const QString &qty : {QStringLiteral("2"), QStringLiteral("3")})
            QVERIFY(lost([&] { insertRequestLine(QStringLiteral("2004-04-02"), QStringLiteral("A01"), QStringLiteral("A0101001"), qty); }));
        // Rolling back to the savepoint fails the same way, yet the connection still counts the
        // transaction as open, so only the commit ends it.
        QVERIFY(lost([&] { conn->rollbackToSavepoint("SAVE"); }));
        QVERIFY(conn->inTransaction());
        // The commit must report the loss instead of success, and afterwards the connection is out
        // of the transaction.
        QVERIFY(lost([&] { conn->commit(); }));
        QVERIFY(!conn->inTransaction());
        // Over, the next statement connects again and finds nothing of it.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("0"));
        // A different backend pid shows that this query ran on a new server session.
        QVERIFY(Query::scalar(*conn, QStringLiteral("SELECT pg_backend_pid()")) != pid);
    }

    // The server ends the session while a statement of it is still open: the
    // driver finds the session gone when it frees that statement and fails
    // the next ones without a message. They must still count as a lost
    // connection, which the statement after them connects again.
    void aSessionEndedUnderAnOpenStatementIsALostConnection()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no server session to lose");
        const QString alias = testdb::freshAlias();
        conn = testdb::connect(alias);
        const auto admin = testdb::connect(alias);
        const QString pid = Query::scalar(*conn, QStringLiteral("SELECT pg_backend_pid()"));
        {
            // The query is executed but its rows are never read, so it is still open when the
            // session ends and is freed only when the block closes.
            Query open(*conn, QStringLiteral("SELECT ITEM_CODE FROM OX010MS WHERE ITEM_CODE = :I"));
            open.bind(QStringLiteral("I"), QStringLiteral("A0101001")).exec();
            db::exec(*admin, QStringLiteral("SELECT pg_terminate_backend(CAST(:P AS INTEGER))"), {{QStringLiteral("P"), pid}});
            // Waits as above until the server has removed the session.
            QTRY_COMPARE_WITH_TIMEOUT(Query::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(:P AS INTEGER)"),
                                                    {{QStringLiteral("P"), pid}}),
                                      QStringLiteral("0"), 30000);
        }
        // Stays empty if the next statement succeeds. It becomes "lost" for a lost connection and
        // carries the message for any other DbError, which QVERIFY2 prints on failure.
        QString failure;
        try {
            Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OX010MS"));
        } catch (const db::DbError &e) {
            failure = e.isConnectionLost() ? QStringLiteral("lost") : QStringLiteral("other: ") + e.message();
        }
        QVERIFY2(failure.isEmpty() || failure == QLatin1String("lost"), qPrintable(failure));
        // The statement after the failure must run on a connection made again; WHERE 1 = 0 makes
        // its count 0.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OX030MS WHERE 1 = 0")), QStringLiteral("0"));
    }

    // The connection keeps a statement prepared for the next Query of the
    // same text: runs one after the other, one inside the other's rows, after
    // a failed run, a rolled-back transaction and a new opening all see
    // their own parameters and rows.
    void aStatementRunAgainSeesItsOwnParameters()
    {
        // The three lines get PURC_SEQ 1, 2 and 3.
        for (const char *item : {"A0101001", "A0101002", "A0101003"})
            insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QLatin1String(item), QStringLiteral("1"));
        const QString items = QStringLiteral("SELECT ITEM_CODE FROM OA010DT WHERE ITEM_CODE >= :I ORDER BY ITEM_CODE");
        // scalar returns the first row's first column, so each run must see its own :I: first
        // A0101002, then A0101003.
        QCOMPARE(Query::scalar(*conn, items, {{"I", "A0101002"}}), QStringLiteral("A0101002"));
        QCOMPARE(Query::scalar(*conn, items, {{"I", "A0101003"}}), QStringLiteral("A0101003"));

        // A second Query of the same text runs inside each step of the first. The outer query must
        // still return all three codes in order, and each inner one only A0101003.
        Query outer(*conn, items);
        outer.bind(QStringLiteral("I"), QStringLiteral("A0101001")).exec();
        QStringList seen;
        while (outer.next()) {
            seen << outer.text(0);
            Query inner(*conn, items);
            inner.bind(QStringLiteral("I"), QStringLiteral("A0101003")).exec();
            QVERIFY(inner.next());
            QCOMPARE(inner.text(0), QStringLiteral("A0101003"));
        }
        QCOMPARE(seen, QStringList({"A0101001", "A0101002", "A0101003"}));

        // Every key column is fixed except PURC_SEQ, so SEQ 1 collides with the first line
        // inserted above.
        const QString insert = QStringLiteral(
            "INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, ITEM_CODE) VALUES ('2004-04-01', 'A01', 1, :SEQ, 'A0101009')");
        {
            db::Transaction tx(*conn);
            // The failed insert happens inside a transaction that is then dropped, and so rolled
            // back.
            QVERIFY_THROWS_EXCEPTION(db::DbError, Query(*conn, insert).bind(QStringLiteral("SEQ"), QStringLiteral("1")).exec());
        }   // rolled back
        // The same text then runs outside any transaction and reports one affected row.
        QCOMPARE(db::exec(*conn, insert, {{"SEQ", "9"}}), 1);
        // Reopening with the connection's own parameters starts a new session, in which statements
        // kept from the old one must not be used.
        conn->close();
        conn->open(conn->params());
        // The line with SEQ 9 was written outside a transaction, so it is still found after
        // reopening.
        QCOMPARE(Query::scalar(*conn, items, {{"I", "A0101009"}}), QStringLiteral("A0101009"));
        QCOMPARE(db::exec(*conn, insert, {{"SEQ", "10"}}), 1);
    }

    // A statement that fails inside a transaction (a key taken, a figure its
    // column cannot hold) is freed once the transaction ends: PostgreSQL
    // refuses to free anything in a failed transaction, and the statement
    // would stay prepared in the session for as long as it lasts.
    void aStatementThatFailedInATransactionIsFreed_data()
    {
        // One row ends the transaction by rolling it back; the other recovers at a savepoint and
        // commits.
        QTest::addColumn<bool>("savepoint");
        QTest::newRow("the transaction rolled back") << false;
        QTest::newRow("rolled back to a savepoint, then committed") << true;
    }
    void aStatementThatFailedInATransactionIsFreed()
    {
        QFETCH(bool, savepoint);
        // Any Qt warning matching this text fails the slot, so a driver that cannot free the
        // statement is caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
        // This line takes PURC_SEQ 1, so the insert below with SEQ 1 collides on the key.
        insertRequestLine(QStringLiteral("2004-04-01"), QStringLiteral("A01"), QStringLiteral("A0101001"), QStringLiteral("1"));
        const QString insert = QStringLiteral(
            "INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, ITEM_CODE) VALUES ('2004-04-01', 'A01', 1, :SEQ, 'A0101007')");
        // On PostgreSQL this counts the session's prepared statements whose text contains the
        // failing insert's item code. On other engines it reports "0", so the check after the
        // block always passes there.
        const auto prepared = [this] {
            return conn->engine() == db::Engine::PostgreSQL
                ? Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE :S"),
                                {{"S", "%A0101007%"}})
                : QStringLiteral("0");
        };
        {
            db::Transaction tx(*conn);
            if (savepoint)
                conn->savepoint("TRY");
            QVERIFY_THROWS_EXCEPTION(db::DbError, Query(*conn, insert).bind(QStringLiteral("SEQ"), QStringLiteral("1")).exec());
            if (savepoint) {
                // After rolling back to TRY and releasing it, the transaction can still commit, so
                // this row ends by commit rather than by rollback.
                conn->rollbackToSavepoint("TRY");
                conn->releaseSavepoint("TRY");
                tx.commit();
            }
        }
        // Whichever way the transaction ended, no prepared copy of the failed insert may remain.
        QCOMPARE(prepared(), QStringLiteral("0"));
        // The statement runs again as well.
        QCOMPARE(db::exec(*conn, insert, {{"SEQ", "2"}}), 1);
        // Exactly one A0101007 line exists, so the failed attempt left nothing behind.
        QCOMPARE(Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE ITEM_CODE = 'A0101007'")),
                 QStringLiteral("1"));
    }
};

// Qt Test's main runs the slots under a QCoreApplication without a GUI; the moc include below is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
