/*
 * Imports and exports a catalogue table as CSV. parseCsv splits the text into records, each tagged
 * with the line it starts on. importCsv checks the heading, then every row (values, referenced
 * codes, repeated keys), collecting faults so they are reported together. Only when nothing is
 * wrong does it open a Transaction, delete the rows being replaced and insert the file's rows, so
 * a bad file changes nothing. exportCsv writes every column of the table, in a fixed order,
 * through a QSaveFile.
 */
#include "db/CsvTable.h"
#include "db/Catalogue.h"
#include "db/Query.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace db {

namespace {

// The faults of a file, each "path:line: what", reported together.
class Faults {
public:
    explicit Faults(const QString &path) : m_path(path) {}

    void add(int line, const QString &what) { m_all.append(QStringLiteral("%1:%2: %3").arg(m_path).arg(line).arg(what)); }

    // A long list names its first faults and counts the rest.
    void throwIfAny() const
    {
        if (m_all.isEmpty())
            return;
        // With 25 faults the message lists the first 20 and ends with "... and 5 more faults".
        constexpr int kListed = 20;
        QStringList listed = m_all.mid(0, kListed);
        if (m_all.size() > kListed)
            listed.append(QStringLiteral("... and %1 more faults").arg(m_all.size() - kListed));
        throw DbError(listed.join(QLatin1Char('\n')));
    }

private:
    QString m_path;
    QStringList m_all;
};

DbError lineError(const QString &path, int line, const QString &what)
{
    return DbError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what));
}

// A number must fit its column as it stands: a decimal more than the column
// keeps would be rounded on one engine and kept on the other.
QString checkNumber(const Column &c, const QString &value)
{
    // Accepts an optional minus, digits and an optional point with digits; "+1", ".5", "1." and
    // "1e3" do not match.
    static const QRegularExpression number(QStringLiteral("^-?(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(value);
    if (!m.hasMatch())
        return QStringLiteral("%1 is not a number: %2").arg(QLatin1String(c.name), value);
    // A size of 0 means the column sets no digit limit, so any number of that form fits.
    if (c.size == 0)
        return {};
    // Leading zeros and trailing decimal zeros do not count: for size 5, scale 2, "007.500" leaves
    // whole "7" and decimals "5" and fits, while "1234.5" has 4 whole digits against 3 allowed and
    // fails.
    QString whole = m.captured(1), decimals = m.captured(2);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (decimals.size() > c.scale)
        return QStringLiteral("%1 takes %2 decimals at most: %3").arg(QLatin1String(c.name)).arg(c.scale).arg(value);
    if (whole.size() > c.size - c.scale)
        return QStringLiteral("%1 takes %2 digits before the point at most: %3")
            .arg(QLatin1String(c.name)).arg(c.size - c.scale).arg(value);
    return {};
}

// Empty when the value fits the column, otherwise why not.
QString checkValue(const Column &c, const QString &value)
{
    // An empty value is checked only for being required, whatever the column's type or default.
    if (value.isEmpty())
        return c.required ? QStringLiteral("%1 must not be empty").arg(QLatin1String(c.name)) : QString();
    switch (c.type) {
    case ColumnType::Text:
        // A size of 0 sets no length limit; length counts QString UTF-16 units.
        if (c.size > 0 && value.size() > c.size)
            return QStringLiteral("%1 is longer than %2 characters").arg(QLatin1String(c.name)).arg(c.size);
        return {};
    case ColumnType::Number:
        return checkNumber(c, value);
    case ColumnType::Date:
        if (!QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid())
            return QStringLiteral("%1 is not a date (YYYY-MM-DD): %2").arg(QLatin1String(c.name), value);
        return {};
    case ColumnType::DateTime:
        // A bare date is accepted too.
        if (!QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()
            && !QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid())
            return QStringLiteral("%1 is not a date and time: %2").arg(QLatin1String(c.name), value);
        return {};
    }
    return {};
}

// A value as it is stored: parameters lose their trailing blanks.
QString stored(QString value)
{
    // Only trailing spaces go; leading blanks and tabs stay, so codes and keys compare as the
    // database would hold them.
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

const Table &tableNamed(const QString &name)
{
    const Table *table = findTable(name);
    if (!table)
        throw DbError(QStringLiteral("no table named %1").arg(name));
    return *table;
}

const Column &columnNamed(const Table &table, const QString &name)
{
    const Column *column = findColumn(table, name);
    if (!column)
        throw DbError(QStringLiteral("%1 has no column %2").arg(QLatin1String(table.name), name));
    return *column;
}

// The file's columns in heading order.
struct Heading {
    // Columns point into the catalogue's Table, which outlives the Heading.
    QList<const Column *> columns;

    int indexOf(const QString &name) const
    {
        // Compares against the catalogue spelling exactly; -1 when the column is absent.
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (QLatin1String(columns.at(i)->name) == name)
                return int(i);
        return -1;
    }
};

// Unknown and repeated names are left out of columns, so columns can be shorter than the heading
// row; the caller throws those faults before any row is indexed by position.
Heading readHeading(const Table &table, const CsvRecord &record, const CsvImportOptions &options, Faults &faults)
{
    Heading heading;
    for (const QString &name : record.fields) {
        const Column *c = findColumn(table, name.trimmed());
        if (!c)
            faults.add(record.line, QStringLiteral("%1 has no column %2").arg(QLatin1String(table.name), name.trimmed()));
        else if (heading.columns.contains(c))
            faults.add(record.line, QStringLiteral("column %1 appears twice").arg(QLatin1String(c->name)));
        else
            heading.columns.append(c);
    }
    for (const Column &c : table.columns) {
        // A column every row must give, with no default to fall back on, has to appear in the
        // heading.
        if (c.required && !c.defaultValue && heading.indexOf(QLatin1String(c.name)) < 0)
            faults.add(record.line, QStringLiteral("the heading lacks %1, which every row must give").arg(QLatin1String(c.name)));
    }
    if (!options.replaceByColumn.isEmpty() && heading.indexOf(options.replaceByColumn) < 0)
        faults.add(record.line, QStringLiteral("the heading lacks %1, by which the rows are replaced").arg(options.replaceByColumn));
    return heading;
}

// The codes of another table a column may name.
QSet<QString> codesOf(Connection &conn, const CsvReference &reference)
{
    const Table &table = tableNamed(reference.table);
    const Column &column = columnNamed(table, reference.tableColumn);
    // Each referenced table is read once, so checking a row is a set lookup.
    Query q(conn, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column.name), QLatin1String(table.name)));
    q.exec();
    QSet<QString> codes;
    while (q.next())
        codes.insert(q.text(0));
    return codes;
}

// Every data row against its columns, the table's key and the codes it names.
void checkRows(Connection &conn, const Table &table, const Heading &heading, const QList<CsvRecord> &records,
               const CsvImportOptions &options, Faults &faults)
{
    // A key column missing from the heading yields -1 here, and a table with no key gives an empty
    // list; either way keyGiven is false and repeats are not checked.
    QList<int> keyAt;
    for (const QString &name : table.primaryKey)
        keyAt.append(heading.indexOf(name));
    const bool keyGiven = !keyAt.isEmpty() && !keyAt.contains(-1);
    QHash<QString, int> keyLines;
    struct Named {
        int at;
        QString table;
        QSet<QString> codes;
    };
    QList<Named> references;
    for (const CsvReference &reference : options.references) {
        const int at = heading.indexOf(reference.column);
        // A reference whose column the file does not carry is not checked.
        if (at >= 0)
            references.append({at, reference.table, codesOf(conn, reference)});
    }
    // Record 0 is the heading.
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord &record = records.at(r);
        if (record.fields.size() != heading.columns.size()) {
            faults.add(record.line, QStringLiteral("%1 fields where the heading has %2")
                                        .arg(record.fields.size()).arg(heading.columns.size()));
            // A row of the wrong width gets no other checks, since its fields cannot be matched to
            // columns.
            continue;
        }
        for (qsizetype i = 0; i < heading.columns.size(); ++i) {
            const QString problem = checkValue(*heading.columns.at(i), record.fields.at(i));
            if (!problem.isEmpty())
                faults.add(record.line, problem);
        }
        for (const Named &reference : std::as_const(references)) {
            const QString code = stored(record.fields.at(reference.at));
            if (!code.isEmpty() && !reference.codes.contains(code))
                faults.add(record.line, QStringLiteral("%1 %2 names nothing in %3")
                                            .arg(QLatin1String(heading.columns.at(reference.at)->name), code, reference.table));
        }
        if (!keyGiven)
            continue;
        QStringList key;
        for (int at : std::as_const(keyAt))
            key.append(stored(record.fields.at(at)));
        // Key parts are joined with a control character, so keys like ("a,b","c") and ("a","b,c")
        // stay apart. 0 means not seen yet; record lines start at 1.
        const int first = keyLines.value(key.join(QChar(0x1f)), 0);
        if (first > 0)
            faults.add(record.line, QStringLiteral("%1 = %2 is given again (first on line %3)")
                                        .arg(table.primaryKey.join(QStringLiteral(", ")), key.join(QStringLiteral(", ")))
                                        .arg(first));
        else
            keyLines.insert(key.join(QChar(0x1f)), record.line);
    }
}

QString csvField(const QString &value)
{
    // Only commas, quotes and line breaks force quoting; surrounding spaces are written bare.
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    // A quote inside the value is doubled, the form parseCsv reads back as one quote.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QList<CsvRecord> parseCsv(const QString &text, const QString &source)
{
    QList<CsvRecord> records;
    QStringList fields;
    QString field;
    // fieldStarted tells a record of one empty field (a lone "" or a comma) from a blank line,
    // which makes no record.
    bool quoted = false, fieldStarted = false;
    int line = 1, recordLine = 1, quoteLine = 0;
    auto endRecord = [&] {
        // A blank line adds nothing; a line holding only "" adds one record with one empty field;
        // "a," adds two fields, the second empty.
        if (fieldStarted || !fields.isEmpty() || !field.isEmpty()) {
            fields.append(field);
            records.append({recordLine, fields});
        }
        fields.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted field stand for one quote character.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // After the closing quote, characters up to the comma still join the field:
                    // "ab"c reads as abc.
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; elsewhere it is kept as a character.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n')) {
            endRecord();
            ++line;
            recordLine = line;
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (quoted)
        throw DbError(QStringLiteral("%1%2: quoted field is not closed")
                          .arg(source.isEmpty() ? QStringLiteral("line ") : source + QLatin1Char(':'))
                          .arg(quoteLine));
    // The last record may lack a closing line break.
    endRecord();
    return records;
}

CsvImportResult importCsv(Connection &conn, const QString &tableName, const QString &path, const CsvImportOptions &options)
{
    const Table &table = tableNamed(tableName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A UTF-8 byte order mark would otherwise become part of the first column name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QList<CsvRecord> records = parseCsv(text, path);
    // Also reached when the file holds only blank lines.
    if (records.isEmpty())
        throw lineError(path, 1, QStringLiteral("the heading row of column names is missing"));

    Faults faults(path);
    const Heading heading = readHeading(table, records.first(), options, faults);
    // Heading faults stop here, since checkRows reads fields by the heading's positions.
    faults.throwIfAny();
    checkRows(conn, table, heading, records, options, faults);
    // Every row fault is raised before the transaction, so a file with any fault writes nothing.
    faults.throwIfAny();

    QStringList names, placeholders;
    for (const Column *c : heading.columns) {
        names.append(QLatin1String(c->name));
        placeholders.append(QLatin1Char(':') + QLatin1String(c->name));
    }
    // Placeholders are named after their columns, so each row binds by column name.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(table.name), names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));

    // On a connection already in a transaction this joins it: the commit below is then left to the
    // outer owner, and a throw here rolls nothing back itself.
    Transaction tx(conn);
    CsvImportResult result;
    // Without a replace column the whole table is emptied; replacedRows is the count it held
    // before.
    if (options.replaceByColumn.isEmpty()) {
        result.replacedRows = Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table.name))).toInt();
        Query(conn, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.name))).exec();
    } else {
        const Column &by = columnNamed(table, options.replaceByColumn);
        const int at = heading.indexOf(options.replaceByColumn);
        QSet<QString> replaced;
        // Each distinct value in the replace column is counted and deleted once, however many rows
        // carry it.
        for (qsizetype r = 1; r < records.size(); ++r)
            replaced.insert(records.at(r).fields.at(at));
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(QLatin1String(table.name), QLatin1String(by.name));
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE %2 = :V").arg(QLatin1String(table.name), QLatin1String(by.name));
        for (const QString &value : std::as_const(replaced)) {
            result.replacedRows += Query::scalar(conn, count, {{QStringLiteral("V"), value}}).toInt();
            Query(conn, remove).bind(QStringLiteral("V"), value).exec();
        }
        // Sorted so the report lists the values in a stable order.
        result.replacedValues = replaced.values();
        result.replacedValues.sort();
    }
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord &record = records.at(r);
        Query q(conn, insert);
        for (qsizetype i = 0; i < heading.columns.size(); ++i)
            q.bind(QLatin1String(heading.columns.at(i)->name), record.fields.at(i));
        try {
            q.exec();
        } catch (const DbError &e) {
            // A database error is tagged with the row's line; leaving by throw makes tx roll back
            // the deletes and earlier inserts.
            throw lineError(path, record.line, e.message());
        }
        ++result.rows;
    }
    tx.commit();
    return result;
}

int exportCsv(Connection &conn, const QString &tableName, const QString &path)
{
    const Table &table = tableNamed(tableName);
    QStringList names;
    for (const Column &c : table.columns)
        names.append(QLatin1String(c.name));
    // Rows go out by primary key, or by the first column when there is none, so two exports of the
    // same data match.
    const QStringList order = table.primaryKey.isEmpty() ? QStringList(names.first()) : table.primaryKey;
    Query q(conn, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                      .arg(names.join(QStringLiteral(", ")), QLatin1String(table.name), order.join(QStringLiteral(", "))));
    q.exec();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // The heading uses the catalogue's column names in catalogue order, names readHeading accepts.
    QString out = names.join(QLatin1Char(',')) + QLatin1Char('\n');
    int rows = 0;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < names.size(); ++i)
            fields.append(csvField(q.text(i)));
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        ++rows;
    }
    // The whole file is built in memory and written in one call.
    file.write(out.toUtf8());
    if (!file.commit())
        throw DbError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return rows;
}

} // namespace db
