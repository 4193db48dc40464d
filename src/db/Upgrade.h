#pragma once
// Bringing a database made by an earlier version of the program to the
// program's catalogue, keeping every row (purchasing-db upgrade).
//
// Most of it follows from the catalogue alone: a table the database lacks is
// created, an index it lacks is created, a table whose columns, types, sizes,
// defaults or key differ is rebuilt to the catalogue with its rows, the views
// and the triggers are made again. What the catalogue cannot tell is
// declared as a step.

#include "db/Schema.h"

#include <QMap>
#include <QStringList>
#include <vector>

namespace db {

// A change the catalogue alone cannot carry out: rows merged before a new key
// is laid on them, a renamed column's values carried over, a new required
// column filled. Its statements run unchanged on both engines.
struct UpgradeStep {
    int number;                 // in the order the changes were made; never reused
    const char *table;          // the table it mends: a database without it passes the step over
    const char *description;
    QStringList before;         // on the table as the database has it
    QStringList after = {};     // once the tables are those of the catalogue
};

// The declared steps, in order (db/UpgradeSteps.cpp).
const std::vector<UpgradeStep> &upgradeSteps();

// Every table, index and view of the database as DDL text in the catalogue's
// own form, by "TABLE X", "INDEX X" and "VIEW X" (upper-case names): two
// databases of one engine with the same description have the same schema.
QMap<QString, QString> describeSchema(Connection &conn);

// The description a new database of the engine has: what describeSchema
// gives for a table or index made from the catalogue.
QString expectedTableText(const Table &t, Engine engine);

struct UpgradeResult {
    SchemaVersion from;
    SchemaVersion to;
    QStringList changes;        // one line each, e.g. "JA020MS: rebuilt, 12 rows kept"
};

// In one transaction: takes the declared steps above the database's own,
// creates the tables and indexes it lacks, rebuilds the tables that differ
// from the catalogue with their rows, makes the views and the triggers
// again and records the program's version. Throws DbError, and changes
// nothing, when the database has no schema, is newer than the program, holds
// a column the catalogue does not have, or a statement fails.
UpgradeResult upgradeSchema(Connection &conn);

} // namespace db
