/*
 * Turns the catalogue into each engine's DDL and runs it. schemaDdl puts support functions first,
 * then each table with its indexes, then views, triggers and, on PostgreSQL, the revoking of
 * changes on insert-only tables. createSchema refuses when the first catalogue table already
 * exists; otherwise it runs every statement in one transaction and writes the version row. The
 * program's version pairs the last upgrade step with a digest of both engines' DDL, and
 * storedSchemaVersion reads the recorded one back for comparison.
 */
#include "db/Schema.h"
#include "db/Query.h"
#include "db/Upgrade.h"
#include "db/procedures/PostingMarks.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

const char *const kSchemaVersionTable = "OZ_SCHEMA_VERSION";

// Dates stay text on SQLite, in 'YYYY-MM-DD' form. A Text column of size 0 becomes VARCHAR(4000),
// a Number of size 10 and scale 2 becomes NUMERIC(10,2), and a Number of size 0 becomes plain
// NUMERIC.
QString typeDdl(const Column &c, Engine engine)
{
    switch (c.type) {
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 4000);
    case ColumnType::Number:
        if (c.size <= 0)
            return QStringLiteral("NUMERIC");
        return QStringLiteral("NUMERIC(%1,%2)").arg(c.size).arg(c.scale);
    case ColumnType::Date:
        return engine == Engine::PostgreSQL ? QStringLiteral("DATE") : QStringLiteral("TEXT");
    case ColumnType::DateTime:
        return engine == Engine::PostgreSQL ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT");
    }
    return {};
}

// SYSDATE() as SQLite gets it from the connection: local time to the second.
const char *const kPgSysdate =
    "CREATE OR REPLACE FUNCTION SYSDATE() RETURNS TIMESTAMP(0) "
    "AS 'SELECT LOCALTIMESTAMP(0)' LANGUAGE SQL STABLE";

// DEC_MUL(a, b, scale) as SQLite gets it from the connection: the exact
// product rounded half away from zero.
const char *const kPgDecMul =
    "CREATE OR REPLACE FUNCTION DEC_MUL(A NUMERIC, B NUMERIC, S INTEGER) RETURNS NUMERIC "
    "AS 'SELECT ROUND(A * B, S)' LANGUAGE SQL IMMUTABLE";

// DEC_DIV(a, b, scale) as SQLite gets it: the exact quotient rounded half
// away from zero (0 for a divisor of 0), worked out on whole numbers so that
// no digit of it is rounded twice.
const char *const kPgDecDiv =
    "CREATE OR REPLACE FUNCTION DEC_DIV(A NUMERIC, B NUMERIC, S INTEGER) RETURNS NUMERIC "
    "AS 'SELECT CASE WHEN B = 0 THEN 0 ELSE ROUND(SIGN(A) * SIGN(B) "
    "* DIV(ABS(A) * POWER(10::NUMERIC, S) * 2 + ABS(B), ABS(B) * 2) / POWER(10::NUMERIC, S), S) END' "
    "LANGUAGE SQL IMMUTABLE";

} // namespace

QString columnDdl(const Column &c, Engine engine)
{
    // The default text is copied in as written. On SQLite, a required Text column CODE of size 10
    // becomes "CODE VARCHAR(10) NOT NULL CHECK (LENGTH(CODE) <= 10)"; PostgreSQL gets no CHECK.
    QString ddl = QLatin1String(c.name) + QLatin1Char(' ') + typeDdl(c, engine);
    if (c.defaultValue)
        ddl += QStringLiteral(" DEFAULT ") + QLatin1String(c.defaultValue);
    if (c.required)
        ddl += QStringLiteral(" NOT NULL");
    // SQLite ignores declared lengths; the check refuses what PostgreSQL refuses.
    if (engine == Engine::SQLite && c.type == ColumnType::Text && c.size > 0)
        ddl += QStringLiteral(" CHECK (LENGTH(%1) <= %2)").arg(QLatin1String(c.name)).arg(c.size);
    return ddl;
}

QStringList tableDdl(const Table &t, Engine engine)
{
    QStringList parts;
    for (const Column &c : t.columns)
        parts.append(columnDdl(c, engine));
    // The key constraint is named PK_ followed by the table name. Each index is its own statement,
    // placed after the CREATE TABLE it needs.
    if (!t.primaryKey.isEmpty())
        parts.append(QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(QLatin1String(t.name), t.primaryKey.join(QStringLiteral(", "))));
    QStringList ddl;
    ddl.append(QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(QLatin1String(t.name), parts.join(QStringLiteral(",\n  "))));
    for (const Index &i : t.indexes)
        ddl.append(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(i.name), QLatin1String(t.name),
                            i.columns.join(QStringLiteral(", "))));
    return ddl;
}

QString viewDdl(const View &v)
{
    return QStringLiteral("CREATE VIEW %1 AS\n%2").arg(QLatin1String(v.name), QLatin1String(v.select));
}

QStringList supportDdl(Engine engine)
{
    // DEC_DIV works on whole numbers. For A=2, B=3 and scale 0 it takes DIV(2·2+3, 6) = 1, so
    // 0.667 rounds up; for A=1, B=2 it takes DIV(4, 4) = 1, so the half rounds away from zero. The
    // sign is applied afterwards.
    if (engine == Engine::PostgreSQL)
        return {QLatin1String(kPgSysdate), QLatin1String(kPgDecMul), QLatin1String(kPgDecDiv)};
    return {};
}

QStringList triggerDdl(Engine engine)
{
    return stock::postingMarkTriggers(engine);
}

QStringList privilegeDdl(Engine engine)
{
    // For each insert-only table, a DO block finds every role other than the owner that holds
    // UPDATE, DELETE or TRUNCATE on it in the current schema, PUBLIC included (grantee 0). It
    // revokes all three from each. pg_class lists unquoted names in lower case, hence the lowered
    // name. Run again, it finds no such grant and does nothing.
    if (engine != Engine::PostgreSQL)
        return {};
    QStringList ddl;
    for (const Table &t : tables()) {
        if (!t.insertOnly)
            continue;
        ddl << QStringLiteral(
                   "DO $$ DECLARE G RECORD; BEGIN "
                   "FOR G IN SELECT DISTINCT CASE WHEN A.GRANTEE = 0 THEN 'PUBLIC' ELSE quote_ident(R.ROLNAME) END AS WHO "
                   "FROM pg_class C JOIN pg_namespace N ON N.oid = C.relnamespace "
                   "CROSS JOIN LATERAL aclexplode(C.relacl) A LEFT JOIN pg_roles R ON R.oid = A.GRANTEE "
                   "WHERE N.nspname = current_schema() AND C.relname = '%1' AND A.GRANTEE <> C.relowner "
                   "AND A.privilege_type IN ('UPDATE', 'DELETE', 'TRUNCATE') "
                   "LOOP EXECUTE 'REVOKE UPDATE, DELETE, TRUNCATE ON %2 FROM ' || G.WHO; END LOOP; END $$")
                   .arg(QString::fromLatin1(t.name).toLower(), QLatin1String(t.name));
    }
    return ddl;
}

QStringList schemaDdl(Engine engine)
{
    QStringList ddl = supportDdl(engine);
    for (const Table &t : tables())
        ddl += tableDdl(t, engine);
    for (const View &v : views())
        ddl.append(viewDdl(v));
    ddl += triggerDdl(engine);
    ddl += privilegeDdl(engine);
    return ddl;
}

bool schemaExists(Connection &conn)
{
    // Looks only for the first catalogue table, ignoring case, so the catalogue must not be empty.
    const QStringList existing = conn.handle().tables(QSql::Tables);
    for (const QString &name : existing) {
        if (name.compare(QLatin1String(tables().front().name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void execDdl(Connection &conn, const QString &statement)
{
    // Kept statements are dropped first, so none prepared before the DDL is reused after it. The
    // text runs directly, so casts such as "::NUMERIC" and "$$" bodies reach the server unchanged.
    conn.forgetStatements();
    QSqlQuery q(conn.handle());
    if (!q.exec(statement))
        throw DbError(QStringLiteral("%1\n%2").arg(q.lastError().text(), statement));
}

void createSchema(Connection &conn)
{
    if (schemaExists(conn))
        throw DbError(QStringLiteral("the schema already exists on this database"));
    Transaction tx(conn);
    for (const QString &statement : schemaDdl(conn.engine()))
        execDdl(conn, statement);
    // The version row is written in the same transaction, before commit, so it lands only together
    // with the tables.
    recordSchemaVersion(conn);
    tx.commit();
}

QString SchemaVersion::text() const
{
    return signature.isEmpty() ? QStringLiteral("none") : QStringLiteral("%1.%2").arg(step).arg(signature);
}

SchemaVersion programSchemaVersion()
{
    // Computed once per process. Each SQLite and PostgreSQL statement is hashed with a "\n;\n"
    // separator, and the first ten hex digits of the SHA-1 are kept. The step is the number of the
    // last declared upgrade step, or 0 when there is none.
    static const SchemaVersion version = [] {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            for (const QString &statement : schemaDdl(engine))
                digest.addData((statement + QStringLiteral("\n;\n")).toUtf8());
        }
        const int steps = upgradeSteps().empty() ? 0 : upgradeSteps().back().number;
        return SchemaVersion{steps, QString::fromLatin1(digest.result().toHex().left(10))};
    }();
    return version;
}

SchemaVersion storedSchemaVersion(Connection &conn)
{
    // The table is looked for first, so a database made before versions were recorded yields step
    // 0 and no signature instead of a failing SELECT. An empty table yields the same.
    bool recorded = false;
    for (const QString &name : conn.handle().tables(QSql::Tables))
        recorded = recorded || name.compare(QLatin1String(kSchemaVersionTable), Qt::CaseInsensitive) == 0;
    if (!recorded)
        return {};
    Query q(conn, QStringLiteral("SELECT SCHEMA_STEP, CATALOGUE_SIGN FROM OZ_SCHEMA_VERSION"));
    q.exec();
    if (!q.next())
        return {};
    return {q.text(0).toInt(), q.text(1)};
}

void recordSchemaVersion(Connection &conn)
{
    const SchemaVersion version = programSchemaVersion();
    exec(conn, QStringLiteral("DELETE FROM OZ_SCHEMA_VERSION"));
    // SYSDATE() exists on both engines: as a function from supportDdl on PostgreSQL and as a
    // registered function on SQLite. The step travels as text.
    exec(conn, QStringLiteral("INSERT INTO OZ_SCHEMA_VERSION (SCHEMA_STEP, CATALOGUE_SIGN, U_DATE) VALUES (:STEP, :SIGN, SYSDATE())"),
         {{QStringLiteral("STEP"), QString::number(version.step)}, {QStringLiteral("SIGN"), version.signature}});
}

} // namespace db
