#pragma once
// What the benchmarks of screens share: the program's connection to the alias
// their one argument names, an employee, and every box a screen would show
// printed instead. Each line printed starts with g_engine.

#include "db/Connection.h"
#include "session/Database.h"
#include "session/Dialogs.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <cstdio>

// "sqlite" or "postgresql": the engine of the benchmark's alias.
inline const char *g_engine = "";

class ScreenBench : private DialogResponder {
public:
    // `name` for the usage line printed when the alias is missing (then !ok()).
    explicit ScreenBench(const char *name)
    {
        const QStringList args = QCoreApplication::arguments();
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: %s ALIAS\n", name);
            return;
        }
        const QString alias = args.at(1);
        g_engine = db::Connection::engineOfAlias(alias) == db::Engine::SQLite ? "sqlite" : "postgresql";
        m_conn.open({alias, qEnvironmentVariable("PGUSER", QStringLiteral("VMUSER")),
                     qEnvironmentVariable("PGPASSWORD", QStringLiteral("vmuser"))});
        SetProgramConnection(&m_conn);
        gEmpNo = QStringLiteral("A0000001");
        setDialogResponder(this);
        m_ok = true;
    }
    ~ScreenBench() override
    {
        setDialogResponder(nullptr);
        SetProgramConnection(nullptr);
    }
    ScreenBench(const ScreenBench &) = delete;
    ScreenBench &operator=(const ScreenBench &) = delete;

    bool ok() const { return m_ok; }
    db::Connection &conn() { return m_conn; }

private:
    bool message(MessageKind, const QString &, const QString &text) override
    {
        std::printf("%s    says: %s\n", g_engine, qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1String(" / "))));
        return true;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *) override { return 0; }

    db::Connection m_conn;
    bool m_ok = false;
};
