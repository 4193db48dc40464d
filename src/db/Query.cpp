/*
 * Runs SQL with named parameters on a Connection and reads its results as text. The constructor
 * reconnects, then takes a statement the connection kept for the same SQL or makes a fresh
 * unprepared one. bind stores each value by upper-case name; exec checks that every placeholder
 * found in the SQL is bound, prepares when needed, binds, runs and caches the result's columns.
 * The destructor hands a prepared statement back to the connection. Reads by column name go
 * through that cache, and valueText turns dates and doubles into the text the screens compare.
 */
#include "db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace db {

namespace {

// Cuts only trailing whitespace and keeps leading blanks: "AB  " gives "AB". All-blank text gives
// empty text, which bind then turns into NULL.
QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Decimal text without trailing zeros: "12.50000" -> "12.5", "3.000" -> "3".
QString trimDecimal(QString s)
{
    // Text without a decimal point keeps its zeros, so "100" stays "100". Exponent forms are left
    // alone, because stripping zeros from "1.0e10" would change the exponent.
    if (!s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace

QString valueText(const QVariant &v)
{
    // NULL reads as empty text, the same as an empty string, which matches bind sending empty text
    // as NULL.
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // 15 significant digits hide the binary noise of sums kept as doubles
        const double d = v.toDouble();
        // With 15 digits, 'g' gives exponent form for very small or very large values; those fall
        // back to five fixed decimals. So 0.000001 gives "0.00000" and then "0", while 12.5 stays
        // "12.5".
        const QString s = QString::number(d, 'g', 15);
        return trimDecimal(s.contains(QLatin1Char('e')) ? QString::number(d, 'f', 5) : s);
    }
    default:
        return v.toString();
    }
}

// The placeholder names are read from the SQL once, here, so bind can refuse names the statement
// lacks. The session is noted before the statement is taken and goes back with it in the
// destructor. A kept statement counts as prepared; a fresh one waits for exec to prepare it.
Query::Query(Connection &conn, const QString &sql) : m_conn(conn), m_sql(sql), m_names(placeholders(sql))
{
    // Connected again first when the connection was lost.
    conn.reconnect();
    m_session = conn.session();
    m_query = conn.takeStatement(sql);
    m_prepared = m_query != nullptr;
    if (!m_prepared)
        newStatement();
}

void Query::newStatement()
{
    // Also called after a failed run, so the Query holds a usable statement again. HighPrecision
    // on PostgreSQL returns numeric values as text rather than doubles, which text(int) then
    // trims.
    m_query = std::make_unique<QSqlQuery>(m_conn.handle());
    // Not forward-only on PostgreSQL: the driver would stream the rows and the
    // connection could run no other statement until they are all read, yet
    // screens read a second list while walking the first.
    if (m_conn.engine() == Engine::PostgreSQL)
        m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    else
        m_query->setForwardOnly(true);
}

Query::~Query()
{
    // Three kinds of statement are not handed back: one never prepared, one replaced after a
    // failed run, and a null one left by a move.
    if (m_query && m_prepared)
        m_conn.keepStatement(m_sql, m_session, std::move(m_query));
}

// Quoted text and "--" comments up to the end of the line are skipped, and a name must start with
// a letter or underscore. For example, "WHERE A = :strg AND B = ':X' AND C = :STRG" gives only
// ["STRG"], since names are upper-cased and each is kept once.
QStringList Query::placeholders(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c != QLatin1Char(':') || i + 1 >= sql.size())
            continue;
        const QChar first = sql.at(i + 1);
        if (!(first.isLetter() || first == QLatin1Char('_')))
            continue;
        qsizetype j = i + 1;
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
            ++j;
        const QString name = sql.mid(i + 1, j - i - 1).toUpper();
        if (!names.contains(name))
            names.append(name);
        i = j - 1;
    }
    return names;
}

Query &Query::bind(const QString &name, const QString &value)
{
    // The name may be given with or without its colon and in any case. An unknown name throws here
    // rather than at exec.
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1).toUpper() : name.toUpper();
    if (!m_names.contains(key))
        throw DbError(QStringLiteral("statement has no parameter :%1").arg(key));
    const QString v = rightTrimmed(value);
    m_values[key] = v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
    return *this;
}

// The int and qint64 overloads arrive here too, so 42 binds as the text "42".
Query &Query::bind(const QString &name, double value)
{
    // Plain digits ("1000000", never "1e+06"): the text is stored as typed on SQLite.
    return bind(name, QString::number(value, 'f', QLocale::FloatingPointShortest));
}

Query &Query::exec()
{
    // Every placeholder must have a value before the statement is prepared. Values stay bound from
    // one run to the next, so a second exec may rebind only what changes.
    for (const QString &name : std::as_const(m_names)) {
        if (!m_values.contains(name))
            throw DbError(QStringLiteral("parameter :%1 is not bound").arg(name));
    }
    if (!m_prepared) {
        if (!m_query->prepare(m_sql)) {
            const QSqlError e = m_query->lastError();
            // The database's own message is preferred, with the driver's text when it gives none.
            // Either one goes through the connection's failure before it is thrown.
            throw m_conn.failure(DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode()));
        }
        m_prepared = true;
    }
    // Every placeholder is bound again on each run, so a statement taken from the connection
    // carries no values from its last user.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        m_query->bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!m_query->exec()) {
        const QSqlError e = m_query->lastError();
        const DbError error(e.databaseText().isEmpty() ? e.text() : e.databaseText().trimmed(), e.nativeErrorCode());
        // A statement that failed is not kept: a run again prepares it anew.
        m_prepared = false;
        m_conn.discardStatement(std::move(m_query));
        // The fresh statement is made before the throw, so next(), columns() and the destructor
        // still find one.
        newStatement();
        throw m_conn.failure(error);
    }
    m_record = m_query->record();
    // Cleared first, so no column of an earlier run can be found by name. With columns A, B, A,
    // the reverse walk leaves A at index 0.
    m_columnIndex.clear();
    for (int i = m_record.count() - 1; i >= 0; --i)   // the first of equal names wins
        m_columnIndex.insert(m_record.fieldName(i).toUpper(), i);
    return *this;
}

bool Query::next() { return m_query->next(); }

int Query::rowsAffected() const { return m_query->numRowsAffected(); }

QStringList Query::columns() const
{
    QStringList names;
    for (int i = 0; i < m_record.count(); ++i)
        names.append(m_record.fieldName(i).toUpper());
    return names;
}

QMetaType Query::fieldType(const QString &column) const
{
    return m_record.field(requireColumn(column)).metaType();
}

bool Query::isNumeric(const QString &column) const
{
    switch (fieldType(column).id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

int Query::columnIndex(const QString &name) const
{
    return m_columnIndex.value(name.toUpper(), -1);
}

int Query::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("result has no column %1").arg(name));
    return i;
}

QString Query::text(int column) const
{
    const QVariant v = m_query->value(column);
    // A PostgreSQL numeric read as text keeps its scale's zeros. Trimming makes "12.50000" read as
    // "12.5", as a double gives it on SQLite.
    if (m_conn.engine() == Engine::PostgreSQL && v.metaType().id() == QMetaType::QString
        && m_record.field(column).metaType().id() == QMetaType::Double)
        return trimDecimal(v.toString());
    return valueText(v);
}

QString Query::text(const QString &column) const { return text(requireColumn(column)); }

double Query::number(const QString &column) const
{
    // A NULL or non-numeric text reads as 0.
    return m_query->value(requireColumn(column)).toDouble();
}

bool Query::isNull(const QString &column) const
{
    return m_query->value(requireColumn(column)).isNull();
}

// Gives empty text both for no row and for a NULL first column. The statement goes back to the
// connection when q leaves scope.
QString Query::scalar(Connection &conn, const QString &sql, const Params &params)
{
    Query q(conn, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    return q.next() ? q.text(0) : QString();
}

int exec(Connection &conn, const QString &sql, const Params &params)
{
    Query q(conn, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    return q.rowsAffected();
}

} // namespace db
