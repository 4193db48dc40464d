#pragma once
// Loading and writing whole tables as CSV (RFC 4180, UTF-8, a heading row
// of column names). Used to load the reference tables of other systems and
// the demo data set.

#include "db/Connection.h"

namespace db {

struct CsvImportResult {
    int rows = 0;
    // What the file replaced: the stored rows it took the place of, and, for
    // a file that replaces by a column, the values of that column it held.
    int replacedRows = 0;
    QStringList replacedValues;
};

// A column whose every value must name a row of another table: a code of
// another system, whose table has no key a constraint could point at.
struct CsvReference {
    QString column;
    QString table;
    QString tableColumn;
};

struct CsvImportOptions {
    // The stored rows the file replaces: every row when empty, else the rows
    // whose value of this column occurs in the file (a feed that comes a few
    // days at a time, a day sent again replacing that day).
    QString replaceByColumn;
    QList<CsvReference> references;
};

// Replaces rows of `table` with the file's rows in one transaction. The
// whole file is checked first and every fault is reported, each with its
// file's line (unknown or missing column, malformed line, value that does
// not fit its column, key given twice, code that names nothing); then
// DbError is thrown and nothing is loaded. A row the database refuses
// throws naming its line as well.
CsvImportResult importCsv(Connection &conn, const QString &table, const QString &path,
                          const CsvImportOptions &options = {});

// Writes every row of `table` with all catalogue columns, ordered by its key.
int exportCsv(Connection &conn, const QString &table, const QString &path);

// Parses CSV text into records with the line number each record starts on.
struct CsvRecord {
    int line;
    QStringList fields;
};
// Throws DbError on an unterminated quote, naming `source` and the line.
QList<CsvRecord> parseCsv(const QString &text, const QString &source = {});

} // namespace db
