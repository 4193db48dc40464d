#pragma once
// The database connection. One of these is the program's `dbsDB`; tests and
// tools open their own.

#include "db/DbError.h"
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace db {

namespace call { class NumbersApart; }

enum class Engine { SQLite, PostgreSQL };

struct ConnectParams {
    QString alias;     // a SQLite database file, or a PostgreSQL service name
    QString user;
    QString password;
};

// Output parameters of a server procedure by name, e.g. "O_NO".
using ProcOutputs = QMap<QString, QString>;
using ProcInputs = QList<QPair<QString, QString>>;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // An alias names a SQLite file when it ends in .db/.sqlite/.sqlite3 or
    // contains a path separator; anything else is a PostgreSQL service name.
    static Engine engineOfAlias(const QString &alias);

    // Throws DbError. A SQLite file is created only when `create` is set.
    void open(const ConnectParams &params, bool create = false);
    void close();
    bool isOpen() const;
    Engine engine() const { return m_engine; }
    const ConnectParams &params() const { return m_params; }
    QSqlDatabase handle() const;

    // Passes on the error of a failed statement. A lost connection is
    // closed and noted: the next statement connects again (reconnect()).
    // A transaction open when the connection was lost is gone with it: it
    // stays open here, every statement in it fails as lost and its commit
    // too, until it is rolled back, so that nothing of it runs on the new
    // connection and no commit reports a transaction that ended on the server.
    DbError failure(DbError error);
    // After a lost connection: connects again with the same parameters;
    // throws a lost-connection DbError while the server is not back, or
    // while the transaction that was lost is not rolled back yet.
    void reconnect();
    bool isLost() const { return m_lost; }

    // Transactions: one at a time on a connection.
    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();   // throws when one is already active
    // A transaction that only reads, every statement of it seeing the
    // database as it stood at its first one, and keeping no other
    // workstation waiting (SQLite takes no write lock for it; PostgreSQL reads
    // a snapshot). Ended by commit() or rollback() like any other.
    void startReadSnapshot();
    void commit();
    void rollback();           // quiet when none is active

    // Savepoints inside the active transaction (names are the program's own).
    void savepoint(const char *name);
    void rollbackToSavepoint(const char *name);
    void releaseSavepoint(const char *name);

    // Runs a server procedure of the project's own procedure layer on this
    // connection and in its current transaction.
    ProcOutputs callProcedure(const QString &name, const ProcInputs &inputs);

    // Where the document numbers drawn on this connection come from while a
    // long run holds its transaction open (ProcedureCalls.h); none: from
    // this connection, in its transaction.
    call::NumbersApart *numbersApart() const { return m_numbersApart; }
    void setNumbersApart(call::NumbersApart *apart) { m_numbersApart = apart; }

    // Prepared statements kept for the next Query of the same text, so that
    // a statement run again is not compiled again (and, on PostgreSQL, not
    // prepared and dropped on the server each time). A session counts the
    // openings: a statement of an earlier session is not kept.
    quint64 session() const { return m_session; }
    std::unique_ptr<QSqlQuery> takeStatement(const QString &sql);
    void keepStatement(const QString &sql, quint64 session, std::unique_ptr<QSqlQuery> statement);
    // A change of the schema may change what a kept statement returns (on
    // PostgreSQL its plan then fails): every statement prepared before it,
    // kept or still running, is prepared anew.
    void forgetStatements();
    // A statement that failed is not kept. It is freed at once, or, inside a
    // transaction, once the transaction ends or is rolled back to a
    // savepoint: PostgreSQL frees nothing in a transaction a statement has
    // failed in, and the statement would stay prepared for the rest of the
    // session ("Unable to free statement").
    void discardStatement(std::unique_ptr<QSqlQuery> statement);

private:
    void execRaw(const QString &sql);
    void dropStatements();
    // Frees a statement on the server, or parks it until the transaction is over.
    void freeStatement(std::unique_ptr<QSqlQuery> statement);
    void freeParkedStatements();

    QString m_name;
    Engine m_engine = Engine::SQLite;
    ConnectParams m_params;
    bool m_inTransaction = false;
    bool m_lost = false;
    bool m_transactionLost = false;
    quint64 m_session = 0;
    call::NumbersApart *m_numbersApart = nullptr;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

// The password that the first line of a file holds: tools take it from
// there instead of their command line, which every user of the machine can
// read. Throws DbError naming the file (never its content).
QString readPasswordFile(const QString &path);

// Rolls back on scope exit unless committed: the body of every save.
class Transaction {
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    void commit();

private:
    Connection &m_conn;
    bool m_owner;
    bool m_done = false;
};

} // namespace db
