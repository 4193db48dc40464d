#include "db/Connection.h"
#include "db/Procedures.h"
#include "db/SqliteFunctions.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace db {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("purchasing-%1").arg(counter.fetchAndAddRelaxed(1));
}

DbError errorOf(const QSqlError &e)
{
    const QString text = e.databaseText().trimmed();
    return DbError(text.isEmpty() ? e.driverText().trimmed() : text, e.nativeErrorCode());
}

// The most statements a connection keeps prepared.
constexpr int kKeptStatements = 200;

} // namespace

struct Connection::Statements {
    QHash<QString, QSqlQuery *> idle;
    // Statements to free once the transaction is over.
    std::vector<std::unique_ptr<QSqlQuery>> parked;
    ~Statements() { qDeleteAll(idle); }
};

Connection::Connection() : m_name(nextConnectionName()), m_statements(std::make_unique<Statements>()) {}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

Engine Connection::engineOfAlias(const QString &alias)
{
    const QString lower = alias.toLower();
    if (lower.endsWith(QLatin1String(".db")) || lower.endsWith(QLatin1String(".sqlite"))
        || lower.endsWith(QLatin1String(".sqlite3")) || alias.contains(QLatin1Char('/')))
        return Engine::SQLite;
    return Engine::PostgreSQL;
}

void Connection::open(const ConnectParams &params, bool create)
{
    close();
    ++m_session;
    m_params = params;
    m_engine = engineOfAlias(params.alias);
    QSqlDatabase db;
    if (m_engine == Engine::SQLite) {
        if (!create && !QFileInfo::exists(params.alias))
            throw DbError(QStringLiteral("database file not found: %1").arg(params.alias));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(params.alias);
        // Several workstations may share one file: wait for a writer instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        // The alias is a service of libpq's service file, as a net service name was.
        QString service = params.alias;
        service.remove(QLatin1Char('\'')).remove(QLatin1Char('\\')).remove(QLatin1Char(' '));
        db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=10").arg(service));
        db.setUserName(params.user);
        db.setPassword(params.password);
    }
    if (!db.open()) {
        const DbError e = errorOf(db.lastError());
        db = QSqlDatabase();   // the last handle goes before the connection is removed
        QSqlDatabase::removeDatabase(m_name);
        throw e;
    }
    if (m_engine == Engine::SQLite) {
        registerSqliteFunctions(db);
        execRaw(QStringLiteral("PRAGMA journal_mode=WAL"));
        execRaw(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        execRaw(QStringLiteral("SET datestyle TO ISO, YMD"));
        execRaw(QStringLiteral("SET client_encoding TO 'UTF8'"));
        // A statement kept prepared is still planned for the values of each
        // run, as a statement prepared anew is.
        execRaw(QStringLiteral("SET plan_cache_mode TO force_custom_plan"));
        // Compiling a statement costs this client's short statements more
        // than it saves: a report's lookups per line, costed high, waited
        // half a second for the compiler.
        execRaw(QStringLiteral("SET jit TO off"));
        // A month rebuild sorts and groups a month of document lines (about
        // 15 MB at 100,000 lines); at the server's default the sorts spill to
        // disk and take twice as long.
        execRaw(QStringLiteral("SET work_mem TO '32MB'"));
    }
    prepareProcedureSession(*this);
}

void Connection::close()
{
    ++m_session;
    if (!QSqlDatabase::contains(m_name)) {
        dropStatements();
        freeParkedStatements();
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // The transaction ends first: its statements are freed after it.
        if (db.isOpen() && m_inTransaction)
            rollback();
        m_inTransaction = false;
        dropStatements();
        freeParkedStatements();
        if (db.isOpen())
            db.close();
    }
    m_transactionLost = false;
}

DbError Connection::failure(DbError error)
{
    // The driver that found the session gone (the server ended it while a
    // statement of it was being freed) closes itself and fails the next
    // statements without a message: that too is a lost connection.
    if (!error.isConnectionLost() && !isOpen())
        error = DbError(QStringLiteral("no connection to the server"), QStringLiteral("08003"));
    if (error.isConnectionLost()) {
        const bool inTransaction = m_inTransaction;
        close();
        m_lost = true;
        m_transactionLost = inTransaction;
        m_inTransaction = inTransaction;
    }
    return error;
}

void Connection::dropStatements()
{
    const QList<QSqlQuery *> idle = m_statements->idle.values();
    m_statements->idle.clear();
    for (QSqlQuery *statement : idle)
        freeStatement(std::unique_ptr<QSqlQuery>(statement));
}

void Connection::freeStatement(std::unique_ptr<QSqlQuery> statement)
{
    // SQLite frees a statement of its own at any time.
    if (m_inTransaction && m_engine == Engine::PostgreSQL && isOpen())
        m_statements->parked.push_back(std::move(statement));
}

void Connection::freeParkedStatements()
{
    // Moved out first: freeing one runs a statement of the driver's own.
    std::vector<std::unique_ptr<QSqlQuery>> parked;
    parked.swap(m_statements->parked);
}

void Connection::discardStatement(std::unique_ptr<QSqlQuery> statement)
{
    freeStatement(std::move(statement));
}

void Connection::forgetStatements()
{
    dropStatements();
    ++m_session;
}

std::unique_ptr<QSqlQuery> Connection::takeStatement(const QString &sql)
{
    return std::unique_ptr<QSqlQuery>(m_statements->idle.take(sql));
}

void Connection::keepStatement(const QString &sql, quint64 session, std::unique_ptr<QSqlQuery> statement)
{
    if (session != m_session || m_statements->idle.contains(sql)) {
        freeStatement(std::move(statement));
        return;
    }
    if (m_statements->idle.size() >= kKeptStatements)
        dropStatements();
    statement->finish();
    m_statements->idle.insert(sql, statement.release());
}

void Connection::reconnect()
{
    if (!m_lost)
        return;
    if (m_transactionLost)
        throw DbError(QStringLiteral("server closed the connection during the transaction"), QStringLiteral("08003"));
    m_lost = false;
    try {
        open(m_params);
    } catch (const DbError &e) {
        m_lost = true;
        throw DbError(e.message(), QStringLiteral("08001"));   // still no server: still lost
    }
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

void Connection::execRaw(const QString &sql)
{
    reconnect();
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw failure(errorOf(q.lastError()));
}

void Connection::startTransaction()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("a transaction is already active on this connection"));
    // IMMEDIATE takes the write lock at once, so two workstations on one
    // SQLite file queue up instead of failing when both upgrade their locks.
    execRaw(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                       : QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
    m_inTransaction = true;
}

void Connection::startReadSnapshot()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("a transaction is already active on this connection"));
    // A deferred SQLite transaction reads the snapshot its first statement
    // finds in the write-ahead log.
    execRaw(m_engine == Engine::SQLite ? QStringLiteral("BEGIN DEFERRED")
                                       : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    try {
        execRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        rollback();
        throw;
    }
    m_inTransaction = false;
    freeParkedStatements();
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_transactionLost) {
        m_transactionLost = false;   // the server took it back when the connection went
        freeParkedStatements();
        return;
    }
    {
        QSqlQuery q(handle());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    freeParkedStatements();
}

void Connection::savepoint(const char *name) { execRaw(QStringLiteral("SAVEPOINT ") + QLatin1String(name)); }

void Connection::rollbackToSavepoint(const char *name)
{
    execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT ") + QLatin1String(name));
    // The transaction takes statements again.
    freeParkedStatements();
}

void Connection::releaseSavepoint(const char *name)
{
    execRaw(QStringLiteral("RELEASE SAVEPOINT ") + QLatin1String(name));
}

ProcOutputs Connection::callProcedure(const QString &name, const ProcInputs &inputs)
{
    return runProcedure(*this, name, inputs);
}

QString readPasswordFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("password file %1: %2").arg(path, file.errorString()));
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

Transaction::Transaction(Connection &c) : m_conn(c), m_owner(!c.inTransaction())
{
    if (m_owner)
        m_conn.startTransaction();
}

Transaction::~Transaction()
{
    if (m_owner && !m_done)
        m_conn.rollback();
}

void Transaction::commit()
{
    if (m_owner)
        m_conn.commit();
    m_done = true;
}

} // namespace db
