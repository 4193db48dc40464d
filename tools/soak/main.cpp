// purchasing-soak: many workstations on one PostgreSQL database for a while,
// with faults, and the checks that nothing was lost, doubled or half written.

#include "Soak.h"
#include "Workstation.h"

#include "db/DbError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Printed on --help to stdout and on any argument error to stderr.
const char *const kUsage =
    "usage: purchasing-soak [OPTIONS] SERVICE\n"
    "  Starts workstation processes against the PostgreSQL database of SERVICE (a\n"
    "  service of the libpq service file), lets them work through the whole road of\n"
    "  the stock at random for a while, and checks the database and their logs.\n"
    "  The database gets the schema and the demo master data when it lacks them; it\n"
    "  must hold no documents. User and password come from PGUSER and PGPASSWORD.\n"
    "  --workstations N   workstation processes (default 4)\n"
    "  --minutes M        how long they work (default 1; fractions allowed)\n"
    "  --seed S           the chance of the run (default 2026)\n"
    "  --start DATE       the first day, YYYY-MM-DD (default 2030-01-01)\n"
    "  --day-seconds S    how long a day stays open before it is closed (default 3)\n"
    "  --no-faults        no workstation killed, no connection cut\n"
    "  --logs DIR         the workstations' logs and the report (default soak-logs)\n"
    "  --help             this text\n"
    "Exit code 0 when every check passed.\n";

// Accepts only text that parses as a number within [low, high], and leaves to unchanged otherwise.
// For example, "0.02" for --minutes fails against its low of 0.05.
bool takeNumber(const QString &value, double low, double high, double &to)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || n < low || n > high)
        return false;
    to = n;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // A workstation drives the confirmation screens and needs the widgets.
    bool workstation = false;
    // Scanned from the raw argv, because the kind of application object must be chosen before one
    // exists to parse arguments.
    for (int i = 1; i < argc; ++i)
        workstation = workstation || std::strcmp(argv[i], "--workstation") == 0;
    std::unique_ptr<QCoreApplication> app(workstation ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));

    // The arguments without the program name.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QLatin1String("--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    soak::SoakOptions options;
    options.logDir = QStringLiteral("soak-logs");
    options.demoDir = QStringLiteral(PURCHASING_DEMO_DIR);
    int ws = 0;
    qint64 until = 0;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString option = args.at(i);
        // Anything not starting with "--" is positional; exactly one, the service name, is
        // required.
        if (!option.startsWith(QLatin1String("--"))) {
            positional << option;
            continue;
        }
        if (option == QLatin1String("--no-faults")) {
            options.faults = false;
            continue;
        }
        // Every other option takes the next argument as its value, or an empty one when it comes
        // last, which fails every numeric and date check.
        const QString value = i + 1 < args.size() ? args.at(++i) : QString();
        double n = 0;
        // ok stays true only when a branch matches and its value passes; an unknown option sets it
        // false.
        bool ok = true;
        if (option == QLatin1String("--workstations") && (ok = takeNumber(value, 1, 40, n)))
            options.workstations = int(n);
        else if (option == QLatin1String("--minutes") && (ok = takeNumber(value, 0.05, 24 * 60, n)))
            options.minutes = n;
        else if (option == QLatin1String("--seed") && (ok = takeNumber(value, 0, 4294967295.0, n)))
            options.seed = quint32(n);
        else if (option == QLatin1String("--day-seconds") && (ok = takeNumber(value, 1, 3600, n)))
            options.daySeconds = int(n);
        else if (option == QLatin1String("--start"))
            ok = (options.start = QDate::fromString(value, Qt::ISODate)).isValid();
        else if (option == QLatin1String("--logs"))
            options.logDir = value;
        else if (option == QLatin1String("--workstation") && (ok = takeNumber(value, 1, 40, n)))
            ws = int(n);
        else if (option == QLatin1String("--until") && (ok = takeNumber(value, 0, 1e15, n)))
            until = qint64(n);
        else
            ok = false;
        // Exit code 2 marks wrong usage, apart from the soak's 0 and 1.
        if (!ok) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (positional.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    options.alias = positional.first();
    try {
        // The log path is built like the runner's logPath, so that parent and child use the same
        // ws-N.log; the day length is passed in milliseconds.
        if (workstation)
            return soak::runWorkstation({options.alias, ws, until, options.seed, options.start, options.daySeconds * 1000,
                                         QDir(options.logDir).filePath(QStringLiteral("ws-%1.log").arg(ws))});
        return soak::runSoak(options);
    } catch (const std::exception &e) {
        // Errors thrown out of either mode end the process with code 2 and the message on stderr.
        std::fprintf(stderr, "purchasing-soak: %s\n", e.what());
        return 2;
    }
}
