// purchasing-monkey: the program's real main window on a copy of a demo
// database, driven for a while through a real X display with random but
// plausible input by the administrator (every menu entry). It stops at a
// freeze, a crash or a box that is not one of the program's own messages,
// and writes the seed and the last events so that the run can be replayed.

#include "EventLog.h"
#include "Monkey.h"
#include "RealInput.h"

#include "app/O0Main.h"
#include "db/Query.h"
#include "session/Session.h"
#include "shell/Password.h"
#include "shell/ProgramApplication.h"
#include "shell/ProgramIcon.h"
#include "shell/ZZD000.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// Shown on stderr, with exit status 2, whenever parse() rejects the command line.
const char *const kUsage =
    "usage: purchasing-monkey [--seed N] [--minutes M | --seconds S] [--events N] [--log FILE] [--trace]\n"
    "                         DEMO_ALIAS\n"
    "  Opens the program's main window as the administrator A0000001 on a copy of\n"
    "  DEMO_ALIAS (a SQLite file: copied into a temporary folder; a PostgreSQL\n"
    "  service: copied with CREATE DATABASE ... TEMPLATE and dropped after) and sends\n"
    "  it random input through the X display of DISPLAY (QT_QPA_PLATFORM=xcb) for the\n"
    "  time given (default 1 minute; with --events alone, until that many events).\n"
    "  It stops with a non-zero status at a freeze (no answer for 10 s), a crash or a\n"
    "  box whose text is not one of the program's messages, and writes the seed and\n"
    "  the last 100 events to FILE (default purchasing-monkey.log) and stderr.\n"
    "  The same seed on the same demo database (made the same day) sends the same\n"
    "  events: --seed N --events COUNT replays a finding. --trace prints every event.\n"
    "  PostgreSQL: user and password from PGUSER and PGPASSWORD (VMUSER/vmuser when\n"
    "  unset); the service from PGSERVICEFILE or ~/.pg_service.conf.\n"
    "Exit status: 0 clean, 1 finding, 2 usage or set-up, 3 freeze, 4 the monkey itself\n"
    "stopped; a crash ends it by its signal.\n";

// The demo's user and password come from the PostgreSQL environment variables when set, else the
// fixed fallback; every connection here uses these two, including the program's own start.
QString dbUser() { return qEnvironmentVariable("PGUSER", QStringLiteral("VMUSER")); }
QString dbPassword() { return qEnvironmentVariable("PGPASSWORD", QStringLiteral("vmuser")); }

// A statement on the server's maintenance database, through the service of
// the demo database (its host and port).
void adminExec(const QString &service, const QString &sql)
{
    // A named connection keeps this short admin session apart from the default one the program
    // opens later.
    const QString name = QStringLiteral("monkey-admin");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setConnectOptions(QStringLiteral("service=%1").arg(service));
        db.setUserName(dbUser());
        db.setPassword(dbPassword());
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // A template is copied only when no session is on it; one that
            // just closed may still be ending on the server.
            for (int attempt = 0; attempt < 50; ++attempt) {
                QSqlQuery q(db);
                if (q.exec(sql)) {
                    // A success after failed tries must not leave the earlier error behind, or the
                    // call would throw.
                    error.clear();
                    break;
                }
                error = q.lastError().text();
                if (!error.contains(QLatin1String("being accessed by other users")))
                    break;
                QThread::msleep(100);
            }
            db.close();
        }
    }
    // The error is thrown only after the connection is removed, so that a failure leaves no
    // registered connection behind.
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw db::DbError(QStringLiteral("%1: %2").arg(sql, error));
}

// Any double quote inside the name is dropped rather than escaped before the name is wrapped, so
// my"db becomes "mydb".
QString quoted(const QString &identifier) { return QLatin1Char('"') + QString(identifier).remove(QLatin1Char('"')) + QLatin1Char('"'); }

// The service file that names the copy: the user's file with one more
// section, the demo's with the copy's database name.
void writeServiceFile(const QString &service, const QString &copy, const QString &path)
{
    // The file is looked up as libpq does: PGSERVICEFILE first, else the user's own file in the
    // home folder.
    QString source = qEnvironmentVariable("PGSERVICEFILE");
    if (source.isEmpty())
        source = QDir::homePath() + QStringLiteral("/.pg_service.conf");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::DbError(QStringLiteral("cannot read the service file %1 (PGSERVICEFILE)").arg(source));
    const QString text = QString::fromUtf8(in.readAll());
    QStringList section;
    bool inSection = false, found = false;
    // Keeps the section's settings (host, port and the like) but not its dbname, comments or blank
    // lines. A later [header] ends the section, while `found` stays true.
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + service + QLatin1Char(']');
            found = found || inSection;
            continue;
        }
        if (inSection && !line.isEmpty() && !line.startsWith(QLatin1Char('#')) && !line.startsWith(QLatin1String("dbname")))
            section.append(line);
    }
    if (!found)
        throw db::DbError(QStringLiteral("no service %1 in %2").arg(service, source));
    // Example: a service demo with host, port and dbname=demo gives a new section
    // [demo_monkey4321] with the same host and port and dbname=demo_monkey4321.
    section.append(QStringLiteral("dbname=") + copy);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        throw db::DbError(QStringLiteral("cannot write %1").arg(path));
    // The whole source file is written again with the new section after it, so the copy's name
    // serves as a service name beside every service the user already has.
    out.write((text + QStringLiteral("\n[%1]\n%2\n").arg(copy, section.join(QLatin1Char('\n')))).toUtf8());
}

// The demo database copied, so that the run never changes it; the alias of
// the copy. A PostgreSQL copy is named in `pgCopy` for the drop.
QString copyDatabase(const QString &alias, const QTemporaryDir &work, QString &pgCopy)
{
    // A SQLite alias is a file path. Anything else is taken as a PostgreSQL service name.
    if (db::Connection::engineOfAlias(alias) == db::Engine::SQLite) {
        // The temporary folder is new, so QFile::copy, which does not overwrite, finds no file in
        // the way.
        const QString copy = work.filePath(QStringLiteral("monkey.db"));
        if (!QFile::exists(alias) || !QFile::copy(alias, copy))
            throw db::DbError(QStringLiteral("cannot copy %1").arg(alias));
        // What the last writer left in the write-ahead log belongs to the file.
        if (QFile::exists(alias + QStringLiteral("-wal")))
            QFile::copy(alias + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
        return copy;
    }
    QString source;
    {
        db::Connection probe;
        probe.open({alias, dbUser(), dbPassword()});
        source = db::Query::scalar(probe, QStringLiteral("SELECT current_database()"));
    }
    // Example: the database demo and process 4321 give demo_monkey4321, so runs at the same time
    // do not clash.
    pgCopy = QStringLiteral("%1_monkey%2").arg(source).arg(QCoreApplication::applicationPid());
    writeServiceFile(alias, pgCopy, work.filePath(QStringLiteral("pg_service.conf")));
    adminExec(alias, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(pgCopy), quoted(source)));
    // From here on every connection by this process, the program's included, finds the copy's
    // service in the written file.
    qputenv("PGSERVICEFILE", work.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit());
    return pgCopy;
}

// A few codes of the copy, as a user knows some by heart: items spread over
// the register, and the warehouses.
QStringList knownCodes(const QString &alias)
{
    db::Connection conn;
    conn.open({alias, dbUser(), dbPassword()});
    QStringList items;
    db::Query q(conn, QStringLiteral("SELECT ITEM_CODE FROM OX010MS ORDER BY ITEM_CODE"));
    q.exec();
    while (q.next())
        items.append(q.text(QStringLiteral("ITEM_CODE")));
    QStringList codes;
    // About twelve items spread evenly: 120 items give step 10 and the indices 0, 10, …, 110 (12
    // codes). 25 items give step 2 and 13 codes. Fewer than 12 give step 1 and all of them. Every
    // warehouse code is added after the items.
    const qsizetype step = qMax<qsizetype>(1, items.size() / 12);
    for (qsizetype i = 0; i < items.size(); i += step)
        codes.append(items.at(i));
    db::Query w(conn, QStringLiteral("SELECT STRG_CODE FROM OX060MS ORDER BY STRG_CODE"));
    w.exec();
    while (w.next())
        codes.append(w.text(QStringLiteral("STRG_CODE")));
    return codes;
}

struct Options {
    quint64 seed = 0;
    // Minutes and seconds both end up in milliseconds here. The one given last on the command line
    // wins.
    qint64 limitMs = -1;   // -1: not given
    int events = 0;        // 0: no bound
    QString log = QStringLiteral("purchasing-monkey.log");
    bool trace = false;
    QString alias;
};

// Options are read in any order. Only --trace stands alone. Every other --option takes the next
// argument as its value, and an unknown option fails because `ok` stays false. A second bare
// argument fails too.
bool parse(QStringList args, Options &o)
{
    bool seeded = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--trace")) {
            o.trace = true;
            continue;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            if (!o.alias.isEmpty())
                return false;
            o.alias = a;
            continue;
        }
        if (args.isEmpty())
            return false;
        const QString value = args.takeFirst();
        bool ok = false;
        if (a == QLatin1String("--seed")) {
            o.seed = value.toULongLong(&ok);
            seeded = true;
        } else if (a == QLatin1String("--minutes")) {
            // Fractions are allowed: --minutes 1.5 gives 90000 ms.
            o.limitMs = qint64(value.toDouble(&ok) * 60000);
        } else if (a == QLatin1String("--seconds")) {
            o.limitMs = qint64(value.toDouble(&ok) * 1000);
        } else if (a == QLatin1String("--events")) {
            o.events = value.toInt(&ok);
            ok = ok && o.events > 0;
        } else if (a == QLatin1String("--log")) {
            o.log = value;
            ok = !value.isEmpty();
        }
        if (!ok)
            return false;
    }
    if (!seeded)
        o.seed = quint64(QDateTime::currentMSecsSinceEpoch() % 1000000);
    if (o.limitMs < 0)
        o.limitMs = o.events > 0 ? 0 : 60000;   // 0: no time bound
    return !o.alias.isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    ProgramApplication app(argc, argv);
    Options o;
    // The program's name is dropped before parsing.
    if (!parse(app.arguments().mid(1), o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!realinput::available()) {
        std::fputs("purchasing-monkey: needs an X display with XTEST (DISPLAY, QT_QPA_PLATFORM=xcb)\n", stderr);
        return 2;
    }
    QTemporaryDir work;
    QString pgCopy, copy;
    // The day is taken once at start-up, so dates typed during the run do not shift if it passes
    // midnight.
    TextPool pool{{}, QDate::currentDate()};
    try {
        copy = copyDatabase(o.alias, work, pgCopy);
        pool.codes = knownCodes(copy);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "purchasing-monkey: %s\n", e.what());
        return 2;
    }
    std::printf("purchasing-monkey: seed %llu on a copy of %s (%s)\n", static_cast<unsigned long long>(o.seed),
                qPrintable(o.alias), qPrintable(copy));
    std::fflush(stdout);

    // Started as ProgramStart::start starts the program, the launcher's
    // password file written beside it.
    const QString appDir = work.filePath(QStringLiteral("app"));
    QDir().mkpath(appDir);
    // The stored password is written into the folder handed to the program's data object below, as
    // the launcher would leave it.
    WriteStoredPassword(appDir, dbPassword());
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(kAppTitle);
    QApplication::setWindowIcon(ProgramIcon());
    gProjectId = QStringLiteral("PURCHASING");
    auto data = std::make_unique<TfrmZZD000>(QStringList{copy, dbUser(), QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir);
    auto window = std::make_unique<TfrmO0Main>();
    // Either the database connection or the main form's set-up failing counts as a set-up failure,
    // status 2.
    if (!data->dbsDB.isOpen() || !window->FormCreate()) {
        std::fputs("purchasing-monkey: the program did not start on the copy\n", stderr);
        return 2;
    }
    window->showMaximized();

    // The replay line has no --events; the log holds the count of events to add.
    const QString replay = QStringLiteral("purchasing-monkey --seed %1 %2").arg(o.seed).arg(o.alias);
    EventLog log(o.seed, replay, o.log);
    log.setTrace(o.trace);
    log.installCrashHandlers();
    QString finding;
    Figures figures;
    int entries = 0;
    QElapsedTimer clock;
    clock.start();
    // The session runs inside the driver. The 10000 ms limit and the callback turn a wait without
    // answer into a FREEZE report in the log.
    const QString outcome = realinput::Driver::run(
        [&](realinput::Driver &driver) {
            Monkey monkey(driver, *window, log, o.seed, pool);
            entries = monkey.menuEntries();
            // Up to 5 s for the maximized main window to become active, so that the first event
            // reaches it.
            driver.waitFor([&] { return QApplication::activeWindow() == window.get(); }, 5000);
            auto more = [&] {
                // Both bounds hold together, and 0 turns either one off.
                return (o.limitMs == 0 || clock.elapsed() < o.limitMs) && (o.events == 0 || log.count() < o.events);
            };
            bool clean = true;
            while (clean && more())
                clean = monkey.step();
            // The session is closed down only when no finding stopped it, within at most 150
            // events.
            if (clean)
                clean = monkey.closeEverything(150);
            finding = monkey.finding();
            figures = monkey.figures();
        },
        10000, [&](const QString &why) { log.report(QStringLiteral("FREEZE: ") + why); });

    int status = 0;
    // A finding comes first: it outranks a stop of the driver, and the figures are printed only
    // for a run with neither.
    if (!finding.isEmpty()) {
        log.report(finding);
        status = 1;
    } else if (!outcome.isEmpty()) {
        log.report(QStringLiteral("the monkey itself stopped: ") + outcome);
        status = 4;
    } else {
        // Sorted so that two runs print their screens in the same order.
        QStringList screens(figures.screens.cbegin(), figures.screens.cend());
        screens.sort();
        std::printf("events sent: %d in %lld s\n", log.count(), static_cast<long long>(clock.elapsed() / 1000));
        std::printf("screens visited: %lld of %d menu entries (%s)\n", static_cast<long long>(screens.size()), entries,
                    qPrintable(screens.join(QLatin1Char(' '))));
        std::printf("boxes answered: %d, code searches answered: %d, windows closed for the user: %d\n",
                    figures.boxes, figures.codeSearches, figures.forced);
    }

    // The main window goes before the data object it was created beside, and both go before the
    // PostgreSQL copy is dropped.
    window.reset();
    data.reset();
    if (!pgCopy.isEmpty()) {
        try {
            // FORCE ends any session still on the copy. A failed drop is reported but does not
            // change the run's exit status.
            adminExec(o.alias, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(pgCopy)));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "purchasing-monkey: %s\n", e.what());
        }
    }
    return status;
}
