/*
 * Brings an existing database to the program's catalogue within one transaction. The database is
 * described as a map from keys such as "TABLE X", "INDEX X" and "VIEW X" to DDL text, which comes
 * from SQLite's stored statements or is written from PostgreSQL's catalogue. `upgradeSchema` first
 * drops the views and triggers and runs the `before` statements of due upgrade steps.
 * `bringTablesToCatalogue` then creates missing tables, rebuilds tables whose text differs and
 * remakes differing indexes. After that come the steps' `after` statements, the support DDL,
 * views, triggers and privileges, and finally the version record.
 */
#include "db/Upgrade.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace db {

namespace {

// Upper-casing lets names from either engine and from the catalogue meet under the same key.
QString tableKey(const QString &name) { return QStringLiteral("TABLE ") + name.toUpper(); }
QString indexKey(const QString &name) { return QStringLiteral("INDEX ") + name.toUpper(); }
QString viewKey(const QString &name) { return QStringLiteral("VIEW ") + name.toUpper(); }

// SQLite keeps each statement as it was given: the catalogue's DDL is its
// description.
QMap<QString, QString> describeSqlite(Connection &conn)
{
    // The 'sqlite%' filter drops SQLite's internal tables, and the `sql IS NOT NULL` condition
    // skips objects that have no stored statement.
    QMap<QString, QString> described;
    Query q(conn, QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                 "WHERE sql IS NOT NULL AND type IN ('table', 'index', 'view') "
                                 "AND name NOT LIKE 'sqlite%'"));
    q.exec();
    while (q.next())
        described.insert(q.text(0).toUpper() + QLatin1Char(' ') + q.text(1).toUpper(), q.text(2));
    return described;
}

// A PostgreSQL column type as the catalogue's DDL writes it.
QString pgType(const Query &q)
{
    // For example, numeric with precision 15 and scale 2 becomes "NUMERIC(15,2)", and numeric with
    // no precision becomes "NUMERIC". Any unlisted type is only upper-cased, so "integer" becomes
    // "INTEGER".
    const QString type = q.text(QStringLiteral("DATA_TYPE"));
    if (type == QLatin1String("character varying"))
        return QStringLiteral("VARCHAR(%1)").arg(q.text(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")));
    if (type == QLatin1String("character"))
        return QStringLiteral("CHAR(%1)").arg(q.text(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")));
    if (type == QLatin1String("numeric")) {
        const QString precision = q.text(QStringLiteral("NUMERIC_PRECISION"));
        return precision.isEmpty() ? QStringLiteral("NUMERIC")
                                   : QStringLiteral("NUMERIC(%1,%2)").arg(precision, q.text(QStringLiteral("NUMERIC_SCALE")));
    }
    if (type == QLatin1String("timestamp without time zone"))
        return QStringLiteral("TIMESTAMP(%1)").arg(q.text(QStringLiteral("DATETIME_PRECISION")));
    return type.toUpper();
}

// "'N'::character varying" is the server's form of DEFAULT 'N'.
QString pgDefault(QString value)
{
    // This strips a trailing cast together with an optional parenthesised size, so "'N'::character
    // varying" becomes "'N'".
    static const QRegularExpression cast(QStringLiteral("::[a-z ]+(\\([0-9, ]+\\))?$"));
    return value.remove(cast);
}

// PostgreSQL keeps no statement: the description is written from its
// catalogue in the form of the catalogue's DDL.
QMap<QString, QString> describePg(Connection &conn)
{
    // Columns come in ordinal order, so each definition list follows the table's column order.
    QMap<QString, QStringList> parts;   // by table: its column definitions, then its key
    Query columns(conn, QStringLiteral(
        "SELECT c.TABLE_NAME, c.COLUMN_NAME, c.DATA_TYPE, c.CHARACTER_MAXIMUM_LENGTH, c.NUMERIC_PRECISION, "
        "c.NUMERIC_SCALE, c.DATETIME_PRECISION, c.IS_NULLABLE, c.COLUMN_DEFAULT "
        "FROM information_schema.columns c JOIN information_schema.tables t "
        "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "ORDER BY c.table_name, c.ordinal_position"));
    columns.exec();
    while (columns.next()) {
        QString definition = columns.text(QStringLiteral("COLUMN_NAME")).toUpper() + QLatin1Char(' ') + pgType(columns);
        const QString defaultValue = columns.text(QStringLiteral("COLUMN_DEFAULT"));
        if (!defaultValue.isEmpty())
            definition += QStringLiteral(" DEFAULT ") + pgDefault(defaultValue);
        if (columns.text(QStringLiteral("IS_NULLABLE")) == QLatin1String("NO"))
            definition += QStringLiteral(" NOT NULL");
        parts[columns.text(QStringLiteral("TABLE_NAME")).toUpper()].append(definition);
    }

    // Key columns are appended in key position order, and each row of the same constraint writes
    // the same name again.
    QMap<QString, QPair<QString, QStringList>> keys;   // by table: constraint name, columns
    Query key(conn, QStringLiteral(
        "SELECT tc.TABLE_NAME, tc.CONSTRAINT_NAME, k.COLUMN_NAME FROM information_schema.table_constraints tc "
        "JOIN information_schema.key_column_usage k ON k.constraint_schema = tc.constraint_schema "
        "AND k.constraint_name = tc.constraint_name AND k.table_name = tc.table_name "
        "WHERE tc.table_schema = current_schema() AND tc.constraint_type = 'PRIMARY KEY' "
        "ORDER BY tc.table_name, k.ordinal_position"));
    key.exec();
    while (key.next()) {
        auto &entry = keys[key.text(QStringLiteral("TABLE_NAME")).toUpper()];
        entry.first = key.text(QStringLiteral("CONSTRAINT_NAME")).toUpper();
        entry.second.append(key.text(QStringLiteral("COLUMN_NAME")).toUpper());
    }

    QMap<QString, QString> described;
    // Table 635 compares this text with the catalogue's exactly, so any difference in spacing,
    // order or type spelling leads to a rebuild.
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        QStringList definition = it.value();
        if (keys.contains(it.key())) {
            const auto &[name, keyColumns] = keys.value(it.key());
            definition.append(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(name, keyColumns.join(QStringLiteral(", "))));
        }
        described.insert(tableKey(it.key()), QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                                                 .arg(it.key(), definition.join(QStringLiteral(",\n  "))));
    }

    // Primary-key indexes are left out because the key already appears in the table's text. An
    // index's columns are appended in position order.
    QMap<QString, QPair<QString, QStringList>> indexes;   // by index: "CREATE [UNIQUE] INDEX x ON t", columns
    Query index(conn, QStringLiteral(
        "SELECT t.relname AS TABLE_NAME, i.relname AS INDEX_NAME, a.attname AS COLUMN_NAME, x.indisunique AS IS_UNIQUE "
        "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
        "JOIN pg_namespace n ON n.oid = t.relnamespace "
        "JOIN LATERAL unnest(CAST(x.indkey AS int2[])) WITH ORDINALITY AS k(attnum, position) ON TRUE "
        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
        "WHERE n.nspname = current_schema() AND NOT x.indisprimary "
        "ORDER BY i.relname, k.position"));
    index.exec();
    while (index.next()) {
        const QString name = index.text(QStringLiteral("INDEX_NAME")).toUpper();
        auto &entry = indexes[name];
        const bool unique = index.text(QStringLiteral("IS_UNIQUE")) == QLatin1String("true");
        entry.first = QStringLiteral("CREATE %1INDEX %2 ON %3")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name,
                               index.text(QStringLiteral("TABLE_NAME")).toUpper());
        entry.second.append(index.text(QStringLiteral("COLUMN_NAME")).toUpper());
    }
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it)
        described.insert(indexKey(it.key()),
                         QStringLiteral("%1 (%2)").arg(it.value().first, it.value().second.join(QStringLiteral(", "))));

    // In this file, only the presence of a view's key is used, to decide which views to drop.
    Query view(conn, QStringLiteral("SELECT viewname, definition FROM pg_views WHERE schemaname = current_schema()"));
    view.exec();
    while (view.next())
        described.insert(viewKey(view.text(0)), view.text(1));
    return described;
}

// The catalogue's statements of a table as the engine describes them: a
// key's columns are required on PostgreSQL whatever the catalogue says.
QStringList expectedDdl(const Table &t, Engine engine)
{
    // PostgreSQL reports primary-key columns as NOT NULL, so the expected text marks them
    // required. Without this, a key column declared optional would never match and its table would
    // be rebuilt on every upgrade.
    if (engine == Engine::SQLite)
        return tableDdl(t, engine);
    Table keyed = t;
    for (Column &c : keyed.columns)
        c.required = c.required || t.primaryKey.contains(QLatin1String(c.name), Qt::CaseInsensitive);
    return tableDdl(keyed, engine);
}

// The name in "CREATE [UNIQUE] INDEX name ON ...".
QString indexName(const QString &createIndex)
{
    // For example, "CREATE UNIQUE INDEX OZ_X ON T (A)" gives "OZ_X".
    const QStringList words = createIndex.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.value(words.indexOf(QStringLiteral("INDEX")) + 1);
}

// A number the index is to keep unique that stands twice already: the
// upgrade stops before it and names them, for the administrator to settle.
void refuseDuplicates(Connection &conn, const Table &t, const QString &createIndex)
{
    // Non-unique indexes are never checked.
    if (!createIndex.startsWith(QLatin1String("CREATE UNIQUE")))
        return;
    // For example, "... ON OD010MS (DELI_NUM)" gives "DELI_NUM". Nulls are left out of the
    // duplicate count.
    const QString columns = createIndex.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    Query q(conn, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1")
                      .arg(columns, QLatin1String(t.name)));
    q.exec();
    QStringList twice;
    // At most ten duplicated values are named in the error.
    while (q.next() && twice.size() < 10)
        twice << q.text(0);
    if (!twice.isEmpty())
        throw DbError(QStringLiteral("%1: %2 stands more than once (%3); settle them before the upgrade")
                          .arg(QLatin1String(t.name), columns, twice.join(QStringLiteral(", "))));
}

QStringList columnsOf(Connection &conn, const QString &table)
{
    // This returns no rows but does give the result's column names.
    Query q(conn, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    q.exec();
    return q.columns();
}

int rowCount(Connection &conn, const QString &table)
{
    return Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// What roles besides its owner may do with a table, as the GRANT statements
// that give it to the table made again (PostgreSQL; a SQLite file has no roles).
QStringList grantsOf(Connection &conn, const QString &table)
{
    if (conn.engine() != Engine::PostgreSQL)
        return {};
    // aclexplode yields one row per grantee and privilege. A grantee without a pg_roles row is
    // written as PUBLIC, and the owner's own rights are left out.
    Query q(conn, QStringLiteral(
        "SELECT COALESCE(r.rolname, 'PUBLIC') AS GRANTEE, a.privilege_type AS PRIVILEGE "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "CROSS JOIN LATERAL aclexplode(c.relacl) a LEFT JOIN pg_roles r ON r.oid = a.grantee "
        "WHERE n.nspname = current_schema() AND c.relname = :TABLE_NAME AND a.grantee <> c.relowner"));
    // The lookup uses the lower-cased name because unquoted names are stored in lower case.
    q.bind(QStringLiteral("TABLE_NAME"), table.toLower()).exec();
    QStringList grants;
    while (q.next()) {
        QString grantee = q.text(QStringLiteral("GRANTEE"));
        // Role names are quoted with any inner quotes doubled, while PUBLIC stays unquoted.
        if (grantee != QLatin1String("PUBLIC"))
            grantee = QLatin1Char('"') + grantee.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        grants << QStringLiteral("GRANT %1 ON %2 TO %3").arg(q.text(QStringLiteral("PRIVILEGE")), table, grantee);
    }
    return grants;
}

// The table made again to the catalogue, its rows copied over column by
// column of the same name and its grants given again; returns the rows kept.
int rebuild(Connection &conn, const Table &t)
{
    // Unknown columns are refused before anything is dropped. `kept` is then narrowed to the
    // catalogue columns the old table has. With catalogue columns A, B and C and existing columns
    // A and B, only A and B are copied, and C gets whatever its new definition gives. If the
    // existing table has A, B and D, the rebuild throws and names D.
    const QString name = QLatin1String(t.name);
    QStringList kept;
    for (const Column &c : t.columns)
        kept.append(QLatin1String(c.name));
    QStringList unknown;
    const QStringList existing = columnsOf(conn, name);
    for (const QString &column : existing) {
        if (!kept.contains(column, Qt::CaseInsensitive))
            unknown.append(column);
    }
    if (!unknown.isEmpty())
        throw DbError(QStringLiteral("%1 holds columns this program does not know (%2): the database is of a newer "
                                     "program, or the change needs a declared upgrade step")
                          .arg(name, unknown.join(QStringLiteral(", "))));
    kept.removeIf([&](const QString &column) { return !existing.contains(column, Qt::CaseInsensitive); });

    // The row count and grants are read before the DROP, since dropping the table discards its
    // grants.
    const int rows = rowCount(conn, name);
    const QStringList grants = grantsOf(conn, name);
    // The rows go to a temporary copy, the table is remade with every statement `tableDdl`
    // returns, and the rows are copied back.
    execDdl(conn, QStringLiteral("CREATE TEMP TABLE UPGRADE_ROWS AS SELECT * FROM %1").arg(name));
    execDdl(conn, QStringLiteral("DROP TABLE %1").arg(name));
    for (const QString &statement : tableDdl(t, conn.engine()) + grants)
        execDdl(conn, statement);
    execDdl(conn, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM UPGRADE_ROWS").arg(name, kept.join(QStringLiteral(", "))));
    execDdl(conn, QStringLiteral("DROP TABLE UPGRADE_ROWS"));
    // A changed row count aborts the upgrade with both counts named.
    if (rowCount(conn, name) != rows)
        throw DbError(QStringLiteral("%1: %2 rows before its rebuild, %3 after").arg(name).arg(rows).arg(rowCount(conn, name)));
    return rows;
}

// Creates what the database lacks and rebuilds what differs, table by table.
void bringTablesToCatalogue(Connection &conn, QStringList &changes)
{
    // `actual` is the description taken before any change and is not refreshed during the loop.
    const QMap<QString, QString> actual = describeSchema(conn);
    for (const Table &t : tables()) {
        const QString name = QLatin1String(t.name);
        const QStringList expected = expectedDdl(t, conn.engine());
        if (!actual.contains(tableKey(name))) {
            // Creating or rebuilding a table runs all of `tableDdl`'s statements, its indexes
            // included. That is why the index pass below runs only for tables whose text already
            // matched.
            for (const QString &statement : tableDdl(t, conn.engine()))
                execDdl(conn, statement);
            changes << QStringLiteral("%1: created").arg(name);
            continue;
        }
        if (actual.value(tableKey(name)) != expected.first()) {
            const int rows = rebuild(conn, t);
            changes << QStringLiteral("%1: rebuilt to the catalogue, %2 rows kept").arg(name).arg(rows);
            continue;
        }
        // Each index is compared as text under its "INDEX name" key. A differing or missing index
        // is checked for duplicates, any old index of that name is dropped, and the index is
        // created.
        for (const QString &index : expected.mid(1)) {
            const QString key = indexKey(indexName(index));
            if (actual.value(key) == index)
                continue;
            refuseDuplicates(conn, t, index);
            if (actual.contains(key))
                execDdl(conn, QStringLiteral("DROP INDEX %1").arg(indexName(index)));
            execDdl(conn, index);
            // "made again" means an index of that name existed before the upgrade began.
            changes << QStringLiteral("%1: index %2 %3").arg(name, indexName(index),
                                                             actual.contains(key) ? QStringLiteral("made again")
                                                                                  : QStringLiteral("created"));
        }
    }
}

// The triggers stand on tables the upgrade may rebuild and may have changed
// with the program: every trigger of the schema is dropped, to be made again
// once the tables are those of the catalogue.
void dropTriggers(Connection &conn)
{
    // All trigger names are gathered before any DROP runs.
    QStringList drops;
    if (conn.engine() == Engine::SQLite) {
        Query q(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
        q.exec();
        while (q.next())
            drops << QStringLiteral("DROP TRIGGER %1").arg(q.text(0));
    } else {
        // Internal triggers are excluded.
        Query q(conn, QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE NOT t.tgisinternal AND n.nspname = current_schema()"));
        q.exec();
        while (q.next())
            drops << QStringLiteral("DROP TRIGGER %1 ON %2").arg(q.text(0), q.text(1));
    }
    for (const QString &statement : std::as_const(drops))
        execDdl(conn, statement);
}

} // namespace

QMap<QString, QString> describeSchema(Connection &conn)
{
    return conn.engine() == Engine::SQLite ? describeSqlite(conn) : describePg(conn);
}

QString expectedTableText(const Table &t, Engine engine)
{
    // This is the first statement of the expected DDL, the text that a table's description is
    // compared with.
    return expectedDdl(t, engine).first();
}

UpgradeResult upgradeSchema(Connection &conn)
{
    if (!schemaExists(conn))
        throw DbError(QStringLiteral("there is no schema on this database to upgrade: create one with init"));
    UpgradeResult result{storedSchemaVersion(conn), programSchemaVersion(), {}};
    // Only a newer database is refused. At the same step, the whole pass still runs and remakes
    // anything that differs from the catalogue.
    if (result.from.step > result.to.step)
        throw DbError(QStringLiteral("the database is at schema version %1, newer than this program's %2")
                          .arg(result.from.text(), result.to.text()));

    // Every statement below runs between this Transaction and `tx.commit()`, which is reached only
    // if nothing threw.
    Transaction tx(conn);
    const QMap<QString, QString> before = describeSchema(conn);
    // The views stand on the tables that may be rebuilt: they are made again last.
    for (auto v = views().crbegin(); v != views().crend(); ++v) {
        if (before.contains(viewKey(QLatin1String(v->name))))
            execDdl(conn, QStringLiteral("DROP VIEW %1").arg(QLatin1String(v->name)));
    }
    dropTriggers(conn);
    std::vector<const UpgradeStep *> due;
    // A step is due when its number is above the stored step and its table existed before the
    // upgrade. A table created fresh starts out in the catalogue's form.
    for (const UpgradeStep &step : upgradeSteps()) {
        if (step.number > result.from.step && before.contains(tableKey(QLatin1String(step.table))))
            due.push_back(&step);
    }
    for (const UpgradeStep *step : due) {
        // Each due step's `before` statements run before the tables are brought to the catalogue,
        // and its `after` statements run once they have been.
        for (const QString &statement : step->before)
            execDdl(conn, statement);
        result.changes << QStringLiteral("step %1: %2").arg(step->number).arg(QLatin1String(step->description));
    }
    bringTablesToCatalogue(conn, result.changes);
    for (const UpgradeStep *step : due) {
        for (const QString &statement : step->after)
            execDdl(conn, statement);
    }
    for (const QString &statement : supportDdl(conn.engine()))
        execDdl(conn, statement);
    for (const View &v : views())
        execDdl(conn, viewDdl(v));
    for (const QString &statement : triggerDdl(conn.engine()) + privilegeDdl(conn.engine()))
        execDdl(conn, statement);
    // The version is recorded last, inside the same transaction as the changes it describes.
    recordSchemaVersion(conn);
    tx.commit();
    return result;
}

} // namespace db
