#pragma once
// Each engine's DDL, derived from the catalogue.

#include "db/Catalogue.h"
#include "db/Connection.h"

namespace db {

QString columnDdl(const Column &c, Engine engine);
QStringList tableDdl(const Table &t, Engine engine);     // CREATE TABLE + its indexes
QString viewDdl(const View &v);
QStringList supportDdl(Engine engine);                   // the functions the statements need (PostgreSQL)
QStringList triggerDdl(Engine engine);                   // the triggers on the tables, made after them
// On a server, what roles besides the owner may do with the insert-only
// tables: UPDATE, DELETE and TRUNCATE taken from every one of them (whatever
// default privileges gave), so that the workstations' role inserts and reads
// their rows and never changes them. Made after the tables, again at every
// upgrade; nothing on SQLite, which has no roles.
QStringList privilegeDdl(Engine engine);
QStringList schemaDdl(Engine engine);                    // everything, in creation order

// True when the catalogue's tables already exist on the connection.
bool schemaExists(Connection &conn);
// Creates tables, indexes, views and support functions in one transaction and
// records the program's schema version; throws DbError when the schema
// already exists or a statement fails.
void createSchema(Connection &conn);

// The version of a schema: the declared upgrade steps it has taken and the
// signature of the catalogue it was made or upgraded to (a digest of both
// engines' DDL, so any change of a table, column, key, index or view is a new
// version without anyone counting). A database made before versions were
// recorded has step 0 and no signature.
struct SchemaVersion {
    int step = 0;
    QString signature;

    QString text() const;   // "2.5f3a09c1d2"; "none" when nothing is recorded
    bool operator==(const SchemaVersion &other) const = default;
};

// The version this program's catalogue and upgrade steps make.
SchemaVersion programSchemaVersion();
// The version the database records.
SchemaVersion storedSchemaVersion(Connection &conn);
// Records the program's version (inside the caller's transaction).
void recordSchemaVersion(Connection &conn);

// Runs DDL as it stands (no parameters); throws DbError naming the statement.
void execDdl(Connection &conn, const QString &statement);

} // namespace db
