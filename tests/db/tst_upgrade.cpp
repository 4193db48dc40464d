// Upgrades as an administrator meets them: a database made by the schema of
// an earlier commit is brought to this program's schema keeping every row, and
// ends the same as a database made new; an upgrade that cannot keep its
// promise changes nothing.
//
// upgrade/schema-<commit>.<engine>.sql is frozen: what that commit's
// db/Schema.cpp derived from its catalogue (schemaDdl of each engine), one
// statement per ";" and blank line. A schema worth keeping gets a file of its
// own; none is ever regenerated.

#include "db/CsvTable.h"
#include "db/Query.h"
#include "db/Upgrade.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The frozen DDL of a commit for this run's engine, statement by statement.
QStringList frozenSchema(const QString &commit)
{
    QFile f(QStringLiteral(PURCHASING_SCHEMA_FIXTURES "/schema-%1.%2.sql").arg(commit, testdb::engineName()));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no schema fixture %s", qPrintable(f.fileName()));
    QStringList statements = QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n\n"), Qt::SkipEmptyParts);
    statements.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
    return statements;
}

// The version a commit's program recorded: the signature of both engines'
// DDL (db/Schema.h), as the frozen files of the commit hold it.
QString frozenSignature(const QString &commit)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const char *engine : {"sqlite", "pg"}) {
        QFile f(QStringLiteral(PURCHASING_SCHEMA_FIXTURES "/schema-%1.%2.sql").arg(commit, QLatin1String(engine)));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("no schema fixture %s", qPrintable(f.fileName()));
        for (const QString &statement : QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n\n"), Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty())
                digest.addData((statement + QStringLiteral("\n;\n")).toUtf8());
        }
    }
    return QString::fromLatin1(digest.result().toHex().left(10));
}

// Edits the CREATE TABLE statement of `table` as an earlier catalogue had it.
void editTable(QStringList &ddl, const QString &table, const QString &from, const QString &to)
{
    for (QString &statement : ddl) {
        if (statement.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(table))) {
            QVERIFY2(statement.contains(from), qPrintable(from));
            statement.replace(from, to);
        }
    }
}

void run(db::Connection &conn, const QString &sql, const db::Params &params = {}) { db::exec(conn, sql, params); }

// An earlier version's database in use: the demo's master and reference data
// and documents, stock and sales in the tables that have changed since.
void fill(db::Connection &conn, bool salesKeyed)
{
    const QDir demo(QStringLiteral(PURCHASING_DEMO_DIR));
    for (const QString &file : demo.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        db::importCsv(conn, QFileInfo(file).baseName(), demo.filePath(file));
    run(conn, QStringLiteral("INSERT INTO OD010MS (DELI_DATE, STRG_CODE, DELI_NUM, DELI_NO, DELI_GUBUN, APPR_GUBUN) "
                             "VALUES ('2026-06-01', '110', 1, 'DE20260600001', '1', '2')"));
    run(conn, QStringLiteral("INSERT INTO OD010DT (DELI_DATE, STRG_CODE, DELI_NUM, DELI_SEQ, ITEM_CODE, QTY) "
                             "VALUES ('2026-06-01', '110', 1, 1, 'L1010001', 2.5)"));
    run(conn, QStringLiteral("INSERT INTO OD010DT (DELI_DATE, STRG_CODE, DELI_NUM, DELI_SEQ, ITEM_CODE, QTY) "
                             "VALUES ('2026-06-01', '110', 1, 2, 'L3020001', 0.3)"));
    run(conn, QStringLiteral("INSERT INTO OD020MS (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_NO, MOVE_GUBUN) "
                             "VALUES ('2026-06-02', '110', '210', 1, 'MO20260600001', '1')"));
    run(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_AMT) "
                             "VALUES ('2026-06-01', '100001', 1, 'IN20260600001', '110', 196000)"));
    run(conn, QStringLiteral("INSERT INTO OZ010MS (STOC_YYMM, STRG_CODE, ITEM_CODE, OVER_QTY, OVER_AMT, CURR_PUT_QTY, STOC_QTY) "
                             "VALUES ('202606', '110', 'L1010001', 1.5, 147000, 2, 1)"));
    run(conn, QStringLiteral("INSERT INTO OZ050MS (STOCK_DATE, ITEM_CODE, STOCK_QTY, STOCK_COST, STOCK_AMT) "
                             "VALUES ('2026-06-01', 'L1010001', 1, 98000.12345, 98000.12345)"));
    // Two rows of one day and outlet where the table had no key yet.
    const QStringList sales = salesKeyed ? QStringList{"'2026-06-01', '2010', 150, 15"}
                                         : QStringList{"'2026-06-01', '2010', 100, 10", "'2026-06-01', '2010', 50, 5"};
    for (const QString &values : sales + QStringList{"'2026-06-01', '2050', 300, NULL", "'2026-06-02', '2010', 7, 1"})
        run(conn, QStringLiteral("INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) VALUES (%1)").arg(values));
}

QString oldDatabase(const QStringList &ddl, bool salesKeyed)
{
    const QString alias = testdb::emptyAlias();
    auto conn = testdb::connect(alias);
    db::Transaction tx(*conn);
    for (const QString &statement : ddl)
        db::execDdl(*conn, statement);
    tx.commit();
    fill(*conn, salesKeyed);
    return alias;
}

QStringList columnsOf(db::Connection &conn, const QString &table)
{
    db::Query q(conn, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    q.exec();
    return q.columns();
}

// Every row of the tables of `tables`, each in the columns it had, as text.
QMap<QString, QStringList> rowsOf(db::Connection &conn, const QMap<QString, QStringList> &tables)
{
    QMap<QString, QStringList> rows;
    for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
        QStringList order;
        for (int i = 1; i <= t.value().size(); ++i)
            order << QString::number(i);
        db::Query q(conn, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(t.value().join(QStringLiteral(", ")), t.key(), order.join(QStringLiteral(", "))));
        q.exec();
        QStringList &out = rows[t.key()];
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < t.value().size(); ++c)
                values << q.text(c);
            out << values.join(u'|');
        }
    }
    return rows;
}

QMap<QString, QStringList> tablesOf(db::Connection &conn)
{
    QMap<QString, QStringList> tables;
    for (const QString &key : db::describeSchema(conn).keys()) {
        if (key.startsWith(QLatin1String("TABLE ")))
            tables.insert(key.mid(6), columnsOf(conn, key.mid(6)));
    }
    return tables;
}

// The objects whose descriptions differ, for a readable failure.
QString differences(const QMap<QString, QString> &got, const QMap<QString, QString> &expected)
{
    QStringList out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!got.contains(it.key()))
            out << QStringLiteral("missing %1").arg(it.key());
        else if (got.value(it.key()) != it.value())
            out << QStringLiteral("%1 differs:\n%2\nexpected:\n%3").arg(it.key(), got.value(it.key()), it.value());
    }
    for (auto it = got.cbegin(); it != got.cend(); ++it) {
        if (!expected.contains(it.key()))
            out << QStringLiteral("extra %1").arg(it.key());
    }
    return out.join(u'\n');
}

bool describeHas(db::Connection &conn, const QString &key) { return db::describeSchema(conn).contains(key); }

QMap<QString, QString> freshDescription()
{
    auto fresh = testdb::connect(testdb::freshAlias());
    return db::describeSchema(*fresh);
}

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void earlierDatabaseKeepsItsRowsAndEndsAsANewOne_data()
    {
        QTest::addColumn<QStringList>("ddl");
        QTest::addColumn<bool>("salesKeyed");
        QTest::addColumn<QStringList>("changes");   // among the upgrade's lines
        // Before the posting journal: its table, five indexes (the stock
        // summaries' among them) and the key of the outlet sales came later.
        QTest::newRow("schema of 9b9d351") << frozenSchema(QStringLiteral("9b9d351")) << false
                                           << QStringList{"OZ_POSTING_JOURNAL: created", "OZ_SCHEMA_VERSION: created",
                                                          "OZ010MS: index IX_OZ010MS_ITEM created",
                                                          "OZ050MS: index IX_OZ050MS_ITEM created",
                                                          "JA020MS: rebuilt to the catalogue, 3 rows kept"};
        // The last schema before versions were recorded: all but the version and
        // the archive of past years' orders with the order lines' number index.
        QTest::newRow("schema of 4d6d426") << frozenSchema(QStringLiteral("4d6d426")) << true
                                           << QStringList{"OZ_SCHEMA_VERSION: created", "OB010MS_BK: created",
                                                          "OB010DT_BK: created",
                                                          "OB010DT: index IX_OB010DT_ORDE_NO created"};
        // The same with a column added in the middle of the issue lines since
        // (their order is relied on) and their quantity widened.
        QStringList edited = frozenSchema(QStringLiteral("4d6d426"));
        const bool pg = testdb::engine() == db::Engine::PostgreSQL;
        editTable(edited, QStringLiteral("OD010DT"),
                  pg ? QStringLiteral("  REMARK VARCHAR(40),\n")
                     : QStringLiteral("  REMARK VARCHAR(40) CHECK (LENGTH(REMARK) <= 40),\n"),
                  QString());
        editTable(edited, QStringLiteral("OD010DT"), QStringLiteral("QTY NUMERIC(13,5)"), QStringLiteral("QTY NUMERIC(9,5)"));
        QTest::newRow("a column added and a type widened") << edited << true
                                                           << QStringList{"OD010DT: rebuilt to the catalogue, 2 rows kept"};
    }
    void earlierDatabaseKeepsItsRowsAndEndsAsANewOne()
    {
        QFETCH(QStringList, ddl);
        QFETCH(bool, salesKeyed);
        QFETCH(QStringList, changes);
        const QString alias = oldDatabase(ddl, salesKeyed);
        auto conn = testdb::connect(alias);
        QCOMPARE(db::storedSchemaVersion(*conn).text(), QStringLiteral("none"));
        const bool journalled = describeHas(*conn, QStringLiteral("TABLE OZ_POSTING_JOURNAL"));
        if (journalled)
            run(*conn, QStringLiteral("INSERT INTO OZ_POSTING_JOURNAL (SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, "
                                      "POST_DATE, QTY) VALUES ('PUT', 'IN20260600001', '202606', '110', 'L1010001', "
                                      "'CURR_PUT_QTY', '2026-06-01', 2)"));
        const QMap<QString, QStringList> tables = tablesOf(*conn);
        QMap<QString, QStringList> expectedRows = rowsOf(*conn, tables);
        expectedRows[QStringLiteral("JA020MS")] = QStringList{"2026-06-01|2010|150|15", "2026-06-01|2050|300|",
                                                              "2026-06-02|2010|7|1"};

        const db::UpgradeResult result = db::upgradeSchema(*conn);
        for (const QString &change : changes)
            QVERIFY2(result.changes.contains(change), qPrintable(result.changes.join(u'\n')));
        QCOMPARE(result.to, db::programSchemaVersion());
        QCOMPARE(db::storedSchemaVersion(*conn), db::programSchemaVersion());
        QCOMPARE(rowsOf(*conn, tables), expectedRows);
        const QString diff = differences(db::describeSchema(*conn), freshDescription());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // What a new database does, the upgraded one does: the issue lines
        // take a column-less insert, the sales refuse a day and outlet twice.
        run(*conn, QStringLiteral("INSERT INTO OD010DT VALUES ('2026-06-03', '110', 1, 1, 'L1010001', 1, NULL, NULL, NULL, NULL)"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, run(*conn, QStringLiteral("INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE) "
                                                                        "VALUES ('2026-06-02', '2010')")));

        // The documents posted before are marked once for the next month
        // rebuild to look at; a document written from now on is marked as
        // it is written.
        const auto marks = [&] {
            return db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(DISTINCT SRC_KEY) || ' ' || COALESCE(MIN(SRC_KEY), '') "
                                                           "FROM OZ_POSTING_DIRTY"));
        };
        QCOMPARE(marks(), journalled ? QStringLiteral("1 IN20260600001") : QStringLiteral("0 "));
        run(*conn, QStringLiteral("DELETE FROM OZ_POSTING_DIRTY"));
        run(*conn, QStringLiteral("UPDATE OD020MS SET MOVE_GUBUN = '1' WHERE MOVE_NO = 'MO20260600001'"));
        QCOMPARE(marks(), QStringLiteral("1 MO20260600001"));
        run(*conn, QStringLiteral("DELETE FROM OZ_POSTING_DIRTY"));

        // A second upgrade finds nothing to do.
        const db::UpgradeResult again = db::upgradeSchema(*conn);
        QVERIFY2(again.changes.isEmpty(), qPrintable(again.changes.join(u'\n')));
        QCOMPARE(again.from, again.to);
        run(*conn, QStringLiteral("UPDATE OD020MS SET MOVE_GUBUN = '1' WHERE MOVE_NO = 'MO20260600001'"));
        QCOMPARE(marks(), QStringLiteral("1 MO20260600001"));
    }

    // A database of the last version before the documents' history, its
    // version recorded as that program recorded it: the upgrade creates the
    // history's tables, and the database ends as a new one.
    void lastVersionGetsTheHistory()
    {
        auto conn = testdb::connect(oldDatabase(frozenSchema(QStringLiteral("26083b8")), true));
        run(*conn, QStringLiteral("INSERT INTO OZ_SCHEMA_VERSION (SCHEMA_STEP, CATALOGUE_SIGN) VALUES (2, :SIGN)"),
            {{QStringLiteral("SIGN"), frozenSignature(QStringLiteral("26083b8"))}});
        const db::UpgradeResult result = db::upgradeSchema(*conn);
        QCOMPARE(result.from.text(), QStringLiteral("2.6e4571278c"));
        for (const char *created : {"OZ_DOC_HISTORY: created", "OZ_DOC_HISTORY_FIELD: created"})
            QVERIFY2(result.changes.contains(QLatin1String(created)), qPrintable(result.changes.join(u'\n')));
        QCOMPARE(db::storedSchemaVersion(*conn), db::programSchemaVersion());
        const QString diff = differences(db::describeSchema(*conn), freshDescription());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OZ_DOC_HISTORY")), QStringLiteral("0"));
    }

    // A new database is current: its upgrade changes nothing.
    void newDatabaseIsCurrent()
    {
        auto conn = testdb::connect(testdb::freshAlias());
        QCOMPARE(db::storedSchemaVersion(*conn), db::programSchemaVersion());
        const QMap<QString, QString> before = db::describeSchema(*conn);
        for (const db::Table &t : db::tables())
            QCOMPARE(before.value(QStringLiteral("TABLE ") + QLatin1String(t.name)), db::expectedTableText(t, testdb::engine()));
        QVERIFY(db::upgradeSchema(*conn).changes.isEmpty());
        QCOMPARE(db::describeSchema(*conn), before);
    }

    // Refused upgrades leave the database as it was.
    void refusedUpgradeChangesNothing_data()
    {
        QTest::addColumn<QString>("change");    // made to a new database first
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a column this program does not know")
            << "ALTER TABLE OX050MS ADD COLUMN NEWER_COLUMN VARCHAR(5)" << "OX050MS holds columns this program does not know (NEWER_COLUMN)";
        QTest::newRow("a newer program's version") << "UPDATE OZ_SCHEMA_VERSION SET SCHEMA_STEP = SCHEMA_STEP + 1"
                                                   << "newer than this program's";
        QTest::newRow("a receipt number twice")
            << "DROP INDEX IX_OC010MS_INSP_NO; CREATE INDEX IX_OC010MS_INSP_NO ON OC010MS (INSP_NO); "
               "INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO) VALUES ('2026-06-01', '100001', 1, 'IN20260600001'); "
               "INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO) VALUES ('2026-06-01', '100001', 2, 'IN20260600001')"
            << "OC010MS: INSP_NO stands more than once (IN20260600001)";
        QTest::newRow("rows the new key cannot hold")
            << "DROP TABLE OZ060MS; CREATE TABLE OZ060MS (CLOS_DATE DATE, CLOS_CHK VARCHAR(1), U_EMP_NO VARCHAR(8), "
               "U_DATE TIMESTAMP(0), U_IP VARCHAR(20)); INSERT INTO OZ060MS (CLOS_DATE) VALUES ('2026-06-01'); "
               "INSERT INTO OZ060MS (CLOS_DATE) VALUES ('2026-06-01')"
            << "";
    }
    void refusedUpgradeChangesNothing()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        auto conn = testdb::connect(testdb::freshAlias());
        for (const QString &statement : change.split(QStringLiteral("; ")))
            db::execDdl(*conn, statement);
        run(*conn, QStringLiteral("INSERT INTO OX050MS (STRG_CODE, ITEM_CODE, LIMI_STOCK) VALUES ('110', 'L1010001', 3)"));
        const QMap<QString, QString> before = db::describeSchema(*conn);
        const db::SchemaVersion version = db::storedSchemaVersion(*conn);
        try {
            db::upgradeSchema(*conn);
            QFAIL("the upgrade went through");
        } catch (const db::DbError &e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        QCOMPARE(db::describeSchema(*conn), before);
        QCOMPARE(db::storedSchemaVersion(*conn), version);
        QCOMPARE(db::Query::scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM OX050MS")), QStringLiteral("1"));
        QVERIFY(!conn->inTransaction());
    }

    // On a server, a role the workstations sign in with keeps what it was
    // granted on a table the upgrade rebuilds, and no more.
    void rebuiltTableKeepsItsGrants()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no roles");
        auto conn = testdb::connect(oldDatabase(frozenSchema(QStringLiteral("9b9d351")), false));
        // Roles belong to the whole server: a name of this run's own.
        const QString role = QStringLiteral("workstation%1").arg(QCoreApplication::applicationPid());
        db::execDdl(*conn, QStringLiteral("CREATE ROLE %1").arg(role));
        db::execDdl(*conn, QStringLiteral("GRANT SELECT, INSERT ON JA020MS TO %1").arg(role));
        QVERIFY(db::upgradeSchema(*conn).changes.contains(QStringLiteral("JA020MS: rebuilt to the catalogue, 3 rows kept")));
        auto may = [&](const char *privilege) {
            return db::Query::scalar(*conn, QStringLiteral("SELECT CASE WHEN has_table_privilege(:ROLE_NAME, 'JA020MS', :PRIVILEGE) "
                                                           "THEN 'Y' ELSE 'N' END"),
                                     {{QStringLiteral("ROLE_NAME"), role}, {QStringLiteral("PRIVILEGE"), QLatin1String(privilege)}});
        };
        QCOMPARE(may("SELECT") + may("INSERT") + may("DELETE"), QStringLiteral("YYN"));
    }

    void databaseWithoutSchemaIsRefused()
    {
        auto conn = testdb::connect(testdb::emptyAlias());
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::upgradeSchema(*conn));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
