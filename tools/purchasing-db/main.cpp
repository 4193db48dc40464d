// Administration of a purchasing database: create the schema, upgrade one made
// by an earlier version, load the demo data set, load and write the reference
// tables of other systems as CSV.

#include "db/Catalogue.h"
#include "db/CsvTable.h"
#include "db/Schema.h"
#include "db/StockCheck.h"
#include "db/Upgrade.h"
#include "demo/DemoHistory.h"
#include "modules/closing/StockRepair.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// The tables that import and export accept; the list printed at the end of kUsage is written out
// by hand, so a table added here must be added there too.
const QStringList kReferenceTables = {
    QStringLiteral("QA010MS"), QStringLiteral("QA160MS"), QStringLiteral("VA050MS"), QStringLiteral("VA020MS"),
    QStringLiteral("JA010MS"), QStringLiteral("JA020MS"), QStringLiteral("ZX010MS"), QStringLiteral("ZA040MS"),
    QStringLiteral("ZA050MS"), QStringLiteral("ZA130MS"), QStringLiteral("ZA140MS"), QStringLiteral("ZA150MS"),
};

// A table's file replaces the whole table, but for the outlet sales: the
// sales system sends them a few days at a time, so a file replaces the days
// it holds, and each of its outlets must be one of JA010MS.
db::CsvImportOptions importOptions(const QString &table)
{
    // Callers pass the name already upper-cased, so this case-sensitive comparison matches however
    // the user typed it; every other table gets default options, which replace the whole table.
    if (table != QLatin1String("JA020MS"))
        return {};
    return {QStringLiteral("SALE_DATE"),
            {{QStringLiteral("UPJANG_CODE"), QStringLiteral("JA010MS"), QStringLiteral("UPJANG_CODE")}}};
}

const char *const kUsage =
    "usage: purchasing-db [--user USER] [--password-file FILE] COMMAND ALIAS [ARGS]\n"
    "  init ALIAS                 create the schema (a new SQLite file or a PostgreSQL service)\n"
    "  upgrade ALIAS              bring a database made by an earlier version of the program to\n"
    "                             this one's schema, keeping every row (one transaction)\n"
    "  demo ALIAS [DIR]           load the demo data set (schema created when missing) and write\n"
    "                             a year of activity up to today, as a site lives it: the days up\n"
    "                             to the day before yesterday and the months before closed, today's\n"
    "                             work open in every state; options:\n"
    "                             --months N  months of activity before this one (0: the master\n"
    "                                         data only)\n"
    "                             --closed-months  the months only, every day and month closed\n"
    "                             --scale N   copies of outlets and items, 1 to 4, for benchmarks\n"
    "                             --no-closings  write and post the documents but close no\n"
    "                                         day or month (written faster)\n"
    "  import ALIAS TABLE FILE    replace a reference table's rows with a CSV file (UTF-8, a\n"
    "                             heading row of column names); JA020MS, the outlet sales,\n"
    "                             replaces only the days the file holds\n"
    "  export ALIAS TABLE FILE    write a reference table as CSV\n"
    "  check ALIAS [--repair]     hold the stock against the documents: every month's stock rows\n"
    "                             and posting journal, the closed days' costs and the purchase-\n"
    "                             closed months' average costs, worked out again from the\n"
    "                             documents; prints each disagreement with its row and documents\n"
    "                             (exit status 1 when there is one); --repair derives what\n"
    "                             disagrees again through the stock procedures (beside\n"
    "                             workstations that post) and checks again\n"
    "ALIAS ending in .db/.sqlite or containing '/' is a SQLite file; any other is a\n"
    "PostgreSQL service of the libpq service file (PGSERVICEFILE).\n"
    "The password of a PostgreSQL user comes from the first line of --password-file FILE,\n"
    "else PGPASSWORD, else libpq's password file (~/.pgpass); on a terminal the tool asks\n"
    "for it when the server wants one. --password PASSWORD works too, but every user of\n"
    "the machine can read a command line. USER is --user, else PGUSER.\n"
    "Reference tables: QA010MS QA160MS VA050MS VA020MS JA010MS JA020MS ZX010MS ZA040MS ZA050MS ZA130MS ZA140MS\n"
    "ZA150MS\n";

// One buffered stream on stdout shared by every command. It is written out when flushed or when
// the static is destroyed at exit, so progress that must show during a long step calls flush().
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// A command other than init and upgrade works on a schema of this program's version only.
void requireCurrentSchema(db::Connection &conn, const QString &alias)
{
    // A mismatch throws, so main prints the message with the alias to upgrade and exits with
    // status 1.
    const db::SchemaVersion found = db::storedSchemaVersion(conn);
    if (found != db::programSchemaVersion())
        throw db::DbError(QStringLiteral("the database is at schema version %1, this program at %2: "
                                         "run purchasing-db upgrade %3 first")
                              .arg(found.text(), db::programSchemaVersion().text(), alias));
}

int loadDemo(db::Connection &conn, const QString &alias, const QString &dir, const demo::HistoryOptions &history)
{
    // A new database gets the schema; an existing one must already be at this program's version,
    // so demo never loads into an older schema.
    if (!db::schemaExists(conn))
        db::createSchema(conn);
    else
        requireCurrentSchema(conn, alias);
    // Sorted by name, so tables load in the same order on every run.
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw db::DbError(QStringLiteral("no demo data found in %1").arg(dir));
    // All CSV files load in one transaction, and commit is reached only when every file has
    // loaded.
    db::Transaction tx(conn);
    for (const QString &file : files) {
        // baseName stops at the first dot, so "ZA040MS.csv" names table ZA040MS.
        const QString table = QFileInfo(file).baseName();
        const auto result = db::importCsv(conn, table, QDir(dir).filePath(file));
        out() << table << ": " << result.rows << " rows\n";
    }
    tx.commit();
    // --months 0 stops here, after the master data only.
    if (history.months == 0)
        return 0;
    demo::HistoryOptions options = history;
    options.dayDone = [](const QDate &day) {
        // Reports a month once its last day is done: for 2024-02-29 the next day is March 1, whose
        // day() is 1, so "2024-02" is printed. The flush makes it appear while generation goes on.
        if (day.addDays(1).day() == 1) {
            out() << day.toString(QStringLiteral("yyyy-MM")) << ": written and closed\n";
            out().flush();
        }
    };
    const demo::HistoryCounts counts = demo::generateHistory(conn, options);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out() << it.key() << ": " << it.value() << " rows of activity\n";
    return 0;
}

// "--months N" and "--scale N" of the demo command; false when a value is no number in range.
bool takeHistoryOption(const QString &option, const QString &value, demo::HistoryOptions &history)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    // Values outside 0 to 120 months, or outside 1 to kMaxScale for the scale, or not numbers at
    // all, fall through to false and main prints the usage.
    if (option == QLatin1String("--months") && ok && n >= 0 && n <= 120) {
        // N months before the current one, which follows the default months.
        history.firstMonth = history.firstMonth.addMonths(history.months - n);
        // After the shift, firstMonth plus months stays the same. For example, with 12 months and
        // --months 3, firstMonth moves 9 months later. So the span is cut from its start and still
        // ends where it did.
        history.months = n;
    } else if (option == QLatin1String("--scale") && ok && n >= 1 && n <= demo::kMaxScale)
        history.scale = n;
    else
        return false;
    return true;
}

// The demo data set of an installed tool (<prefix>/share/purchasing/demo),
// else the one of the source tree it was built from.
QString defaultDemoDir()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/purchasing/demo"));
    // The installed directory is tried first; PURCHASING_DEMO_DIR is the build-time path of the
    // source tree.
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : QStringLiteral(PURCHASING_DEMO_DIR);
}

void printCheck(const db::stockcheck::Report &report)
{
    // The time is shown in seconds with one decimal: 1234 ms prints "1.2 s".
    out() << "stock check: " << report.stockRows << " stock rows, " << report.journalEntries << " journal entries, "
          << report.closedDays << " closed days, " << report.closedMonths << " purchase-closed months in "
          << QString::number(report.milliseconds / 1000.0, 'f', 1) << " s\n";
    if (report.clean()) {
        out() << "the stock agrees with the documents\n";
        return;
    }
    out() << report.findings.size() << " disagreement(s):\n";
    for (const db::stockcheck::Finding &f : report.findings)
        out() << "  " << f.text() << "\n";
}

QString repairStepText(const closing::RepairStep &step)
{
    // Each of the four step kinds has its own text; any other value gives an empty string.
    switch (step.kind) {
    case closing::RepairStep::RemovePriceList:
        return QStringLiteral("price list of %1 taken away: the day was never closed").arg(step.period);
    case closing::RepairStep::RederiveMonth:
        return QStringLiteral("month %1: stock rows and journal derived again from the documents").arg(step.period);
    case closing::RepairStep::CloseDayAgain:
        return QStringLiteral("day %1 closed again: its price list").arg(step.period);
    case closing::RepairStep::CloseMonthAgain:
        return QStringLiteral("month %1 closed again: its average costs").arg(step.period);
    }
    return {};
}

// The stock against the documents; with `repair`, what disagrees derived
// again and checked once more. 0 when the stock agrees (at the end), else 1.
int checkStock(db::Connection &conn, bool repair)
{
    const db::stockcheck::Report found = db::stockcheck::checkStock(conn);
    printCheck(found);
    // Without --repair, or when nothing disagrees, the first check's result is the exit status.
    if (!repair || found.clean())
        return found.clean() ? 0 : 1;
    out() << "repair:\n";
    out().flush();
    // The progress callback ignores its two counts, prints each step as it is reached and returns
    // true for every step.
    const closing::StockRepair done = closing::RepairStock(conn, found, [](int, int, const closing::RepairStep &step) {
        out() << "  " << repairStepText(step) << "\n";
        out().flush();
        return true;
    });
    // Refusals are listed after the run from the steps of the result, with the reason stored on
    // each step.
    for (const closing::RepairStep &step : done.steps) {
        if (!step.refusal.isEmpty())
            out() << "  refused: " << repairStepText(step) << ": " << step.refusal << "\n";
    }
    out() << "after the repair: ";
    // The status comes from the check made after the repair, not from the first one.
    printCheck(done.after);
    return done.after.clean() ? 0 : 1;
}

int upgrade(db::Connection &conn)
{
    const db::UpgradeResult result = db::upgradeSchema(conn);
    // No version change and no listed change means there was nothing to do. Failures arrive as
    // exceptions, so this function returns 0 on both paths.
    if (result.from == result.to && result.changes.isEmpty()) {
        out() << "the schema is current: version " << result.to.text() << "\n";
        return 0;
    }
    out() << "schema upgraded from version " << result.from.text() << " to " << result.to.text() << "\n";
    for (const QString &change : result.changes)
        out() << "  " << change << "\n";
    return 0;
}

// The server refused for want of a password (none given, or not this one).
bool wantsPassword(const db::DbError &e)
{
    // Decided by the text of the server's or libpq's error message, not by an error code.
    return e.message().contains(QLatin1String("no password supplied"))
        || e.message().contains(QLatin1String("password authentication failed"));
}

// Asks on the terminal, without echo; empty when there is no terminal.
QString promptPassword(const QString &user, const QString &alias)
{
#ifdef Q_OS_UNIX
    // Without a terminal on stdin it returns empty, and openDatabase then rethrows the original
    // error.
    if (!isatty(STDIN_FILENO))
        return {};
    std::fprintf(stderr, "password of %s on %s: ", qPrintable(user), qPrintable(alias));
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    // Only echo is cleared, so the typed password is not shown but line input still works. The
    // saved settings are put back right after the read.
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    return QString::fromStdString(line);
#else
    Q_UNUSED(user);
    Q_UNUSED(alias);
    return {};
#endif
}

// Connects; on a terminal, asks for the password the server wants and none gave.
void openDatabase(db::Connection &conn, const db::ConnectParams &params, bool create)
{
    try {
        conn.open(params, create);
    } catch (const db::DbError &e) {
        // Asks only when no password was given at all and the error is about a password; any other
        // failure propagates unchanged.
        if (!params.password.isEmpty() || !wantsPassword(e))
            throw;
        const QString typed = promptPassword(params.user, params.alias);
        if (typed.isEmpty())
            throw;
        // One retry with the typed password; if it fails, that error propagates to main.
        conn.open({params.alias, params.user, typed}, create);
    }
}

void requireReference(const QString &table)
{
    // Compared in upper case, so "za040ms" is accepted; callers then use the upper-case name.
    if (!kReferenceTables.contains(table.toUpper()))
        throw db::DbError(QStringLiteral("%1 is not a reference table (%2)").arg(table, kReferenceTables.join(QLatin1Char(' '))));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name, so args holds only options, the command and its arguments.
    QStringList args = app.arguments().mid(1);
    QString user = qEnvironmentVariable("PGUSER");
    QString password = qEnvironmentVariable("PGPASSWORD");
    QString passwordFile;
    bool repair = false;
    // The history starts as a live site on today's date; --closed-months then clears today to a
    // null date.
    demo::HistoryOptions history = demo::aliveOn(QDate::currentDate());
    for (int i = 0; i < args.size();) {
        // Options may come anywhere on the line. Each one is removed with takeAt, so i stays put,
        // and what remains is the command and its positional arguments.
        if (!args.at(i).startsWith(QLatin1String("--"))) {
            ++i;
            continue;
        }
        const QString option = args.takeAt(i);
        if (option == QLatin1String("--repair")) {
            repair = true;
            continue;
        }
        if (option == QLatin1String("--no-closings")) {
            history.closings = false;
            continue;
        }
        if (option == QLatin1String("--closed-months")) {
            history.today = QDate();
            continue;
        }
        // A value-taking option at the end of the line gets an empty value, and a following word
        // is taken as the value even when it starts with "--".
        const QString value = i < args.size() ? args.takeAt(i) : QString();
        if (option == QLatin1String("--user"))
            user = value;
        else if (option == QLatin1String("--password"))
            password = value;
        else if (option == QLatin1String("--password-file"))
            passwordFile = value;
        else if (!takeHistoryOption(option, value, history)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const QString command = args.value(0);
    // With no arguments the command is empty and matches nothing. Each command fixes the count
    // including the alias: 2 for init, upgrade and check, 2 or 3 for demo, 4 for import and
    // export.
    const bool argumentsFit = ((command == QLatin1String("init") || command == QLatin1String("upgrade")) && args.size() == 2)
        || (command == QLatin1String("demo") && (args.size() == 2 || args.size() == 3))
        || (command == QLatin1String("check") && args.size() == 2)
        || ((command == QLatin1String("import") || command == QLatin1String("export")) && args.size() == 4);
    // --repair is accepted only with check.
    if (!argumentsFit || (repair && command != QLatin1String("check"))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // argumentsFit guarantees at least two arguments, so the alias is present.
    const QString alias = args.at(1);
    try {
        // A password file wins over --password and PGPASSWORD whatever their order on the line.
        if (!passwordFile.isEmpty())
            password = db::readPasswordFile(passwordFile);
        db::Connection conn;
        // Only init and demo may create a new database; the other commands need an existing one.
        openDatabase(conn, {alias, user, password}, command == QLatin1String("init") || command == QLatin1String("demo"));
        if (command == QLatin1String("init")) {
            db::createSchema(conn);
            out() << "schema created: " << db::tables().size() << " tables, " << db::views().size()
                  << " views, version " << db::programSchemaVersion().text() << "\n";
        } else if (command == QLatin1String("upgrade")) {
            return upgrade(conn);
        } else if (command == QLatin1String("demo")) {
            gLocalIP = GetLocalIP();
            return loadDemo(conn, alias, args.value(2, defaultDemoDir()), history);
        } else if (command == QLatin1String("check")) {
            requireCurrentSchema(conn, alias);
            return checkStock(conn, repair);
        } else if (command == QLatin1String("import")) {
            requireCurrentSchema(conn, alias);
            requireReference(args.at(2));
            const QString table = args.at(2).toUpper();
            // The table name is upper-cased both for the reference-table check and for the choice
            // of import options.
            const auto result = db::importCsv(conn, table, args.at(3), importOptions(table));
            // A sales file replaces whole days: a short file for a day of many
            // outlets leaves only its own rows, so the reader is told.
            out() << table << ": " << result.rows << " rows loaded, replacing " << result.replacedRows << " stored rows";
            // replacedValues is filled only for the day-by-day replacement of JA020MS.
            if (!result.replacedValues.isEmpty())
                out() << " of " << result.replacedValues.size() << " day(s): " << result.replacedValues.join(QStringLiteral(", "));
            out() << "\n";
        } else {
            requireCurrentSchema(conn, alias);
            requireReference(args.at(2));
            const int rows = db::exportCsv(conn, args.at(2).toUpper(), args.at(3));
            out() << args.at(2).toUpper() << ": " << rows << " rows written\n";
        }
    } catch (const std::exception &e) {
        // Any exception from opening, schema checks, import, export or the demo load ends here
        // with status 1; status 2 is kept for wrong arguments.
        std::fprintf(stderr, "purchasing-db: %s\n", e.what());
        return 1;
    }
    return 0;
}
