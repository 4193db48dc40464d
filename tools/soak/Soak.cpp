/*
 * Runs the soak from the controlling process and starts one child per workstation, each running
 * this same executable in workstation mode. The run goes in this order: prepare the database, load
 * the world, clear the old logs, then start every station. It then loops until the end time,
 * injecting faults at fixed fractions of the run and restarting killed stations through poll.
 * After the end it starts any restarts still pending and waits for every child within a grace
 * period. It then reads the logs, runs the checks, and prints and writes the report. m_stations,
 * m_events and m_ends fill up during the run and are read only at the end.
 */
#include "Soak.h"

#include "ActionLog.h"
#include "EndChecks.h"
#include "World.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>
#include <sys/types.h>

namespace soak {

namespace {

// How long the workstations get to finish their last action after the end.
constexpr qint64 kGraceMs = 120000;

// One stream on stdout, created on first use and shared by every call.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Flushes after each line so that progress shows at once even when stdout goes to a pipe or file.
void say(const QString &line)
{
    out() << line << '\n';
    out().flush();
}

QString logPath(const SoakOptions &o, int ws) { return QDir(o.logDir).filePath(QStringLiteral("ws-%1.log").arg(ws)); }

// Passed to each child as PGAPPNAME; cutConnection finds a workstation's sessions by this exact
// name, so the two must agree.
QString appName(int ws) { return QStringLiteral("soak-ws%1").arg(ws); }

// The last record of a log, when it is whole.
QJsonObject lastRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads only the last 8192 bytes, or the whole file when it is shorter. The first line of that
    // tail may start mid-record and the last may be half-written; neither parses as an object, so
    // the newest whole record wins.
    const qint64 size = file.size();
    file.seek(std::max<qint64>(0, size - 8192));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Walks backward so that the most recent parseable line is returned; an empty object means no
    // whole record was found.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QJsonDocument doc = QJsonDocument::fromJson(lines.at(i).trimmed());
        if (doc.isObject())
            return doc.object();
    }
    return {};
}

// One workstation child and its pending restart; restartAt is 0 when no restart is due.
struct Station {
    int ws = 0;
    std::unique_ptr<QProcess> process;
    qint64 restartAt = 0;   // a killed one is started again then
};

class Runner {
public:
    // The generator is derived from the run seed, so a given seed repeats the choice of fault
    // targets and the small delays before each fault.
    explicit Runner(const SoakOptions &options) : m_o(options), m_rng(options.seed ^ 0x50a4u) {}

    int run();

private:
    void start(Station &s);
    void killInSave(Station &s);
    void cutConnection(int ws);
    // Waits (up to a few seconds) until the workstation is inside a save.
    QJsonObject waitForSave(int ws);
    void poll();

    SoakOptions m_o;
    QRandomGenerator m_rng;
    db::Connection m_conn;
    std::vector<Station> m_stations;
    // End of the run in epoch milliseconds; it is set in run before any child starts, because
    // every child receives it as --until.
    qint64 m_until = 0;
    // Counts of started and killed children and the list of abnormal ends, all handed to checkRun.
    ProcessEnds m_ends;
    // A fault's description, its workstation and the action number it struck; n is 0 when no
    // intent record was seen.
    struct Event {
        QString text;
        int ws = 0, n = 0;
    };
    QList<Event> m_events;
};

// What became of the action a fault struck, from the workstation's log.
QString fateOf(const QList<QJsonObject> &log, int n)
{
    // n comes from the intent record that waitForSave returned; 0 means none was seen, so the
    // fault is reported as falling between actions.
    if (n == 0)
        return QStringLiteral("between actions");
    // The first record carrying this action number decides the fate: a "resolved" record reports
    // what the next start found, and an "answer" record reports the action's own outcome.
    for (const QJsonObject &r : log) {
        if (r.value(QStringLiteral("n")).toInt() != n)
            continue;
        const QString rec = r.value(QStringLiteral("rec")).toString();
        const QString outcome = r.value(QStringLiteral("outcome")).toString();
        if (rec == QLatin1String("resolved"))
            return outcome == QLatin1String("ok") ? QStringLiteral("its next start found the save stored whole")
                 : outcome == QLatin1String("nothing") ? QStringLiteral("its next start found nothing of the save")
                                                       : QStringLiteral("its next start could not tell what the action did");
        if (rec == QLatin1String("answer")) {
            // Gathers the names listed under "transients", one per retry.
            const QStringList tried = [&] {
                QStringList list;
                for (const QJsonValue &v : r.value(QStringLiteral("transients")).toArray())
                    list << v.toString();
                return list;
            }();
            QString fate = QStringLiteral("answered %1").arg(outcome);
            if (!r.value(QStringLiteral("note")).toString().isEmpty())
                fate += QStringLiteral(" (%1)").arg(r.value(QStringLiteral("note")).toString());
            // For example, transients ["a","b"] with outcome ok gives "answered ok after 2 retries
            // (a, b)"; a reason is appended only when no retry is listed.
            if (!tried.isEmpty())
                fate += QStringLiteral(" after %1 (%2)").arg(tried.size() == 1 ? QStringLiteral("one retry") : QStringLiteral("%1 retries").arg(tried.size()),
                                                            tried.join(QStringLiteral(", ")));
            else if (!r.value(QStringLiteral("reason")).toString().isEmpty())
                fate += QStringLiteral(": %1").arg(r.value(QStringLiteral("reason")).toString());
            return fate;
        }
    }
    // No record in the log carries that action number.
    return QStringLiteral("no answer logged");
}

// Assigning a new QProcess destroys the previous one of a restarted station.
void Runner::start(Station &s)
{
    s.process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server names each workstation's sessions, so that they can be found and cut.
    env.insert(QStringLiteral("PGAPPNAME"), appName(s.ws));
    // Offscreen platform, so that the workstation's widgets run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    s.process->setProcessEnvironment(env);
    s.process->setProcessChannelMode(QProcess::MergedChannels);
    // Output and errors merge into ws-N.out, opened for appending so that a restart keeps the
    // earlier output.
    s.process->setStandardOutputFile(QDir(m_o.logDir).filePath(QStringLiteral("ws-%1.out").arg(s.ws)), QIODevice::Append);
    s.process->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--workstation"), QString::number(s.ws), QStringLiteral("--until"), QString::number(m_until),
                      QStringLiteral("--seed"), QString::number(m_o.seed), QStringLiteral("--start"), m_o.start.toString(Qt::ISODate),
                      QStringLiteral("--day-seconds"), QString::number(m_o.daySeconds), QStringLiteral("--logs"), m_o.logDir,
                      m_o.alias});
    // A child that does not start within 10 s is recorded as abnormal.
    if (!s.process->waitForStarted(10000))
        m_ends.abnormal << QStringLiteral("ws%1 did not start: %2").arg(s.ws).arg(s.process->errorString());
    ++m_ends.started;
    // Clearing restartAt stops poll from starting this station again.
    s.restartAt = 0;
}

// Polls the log's tail every 3 ms for up to 6 s. An intent record carrying an id is returned at
// once. An intent without an id is returned only after 3 s, which gives a save the chance to come
// first. If nothing is found, the result is an empty object.
QJsonObject Runner::waitForSave(int ws)
{
    // A save of a document if one comes within a few seconds, else any action
    // (a run, a closing) the workstation is in.
    QJsonObject any;
    const QElapsedTimer waited = [] { QElapsedTimer t; t.start(); return t; }();
    while (waited.elapsed() < 6000) {
        const QJsonObject last = lastRecord(logPath(m_o, ws));
        if (last.value(QStringLiteral("rec")).toString() == QLatin1String("intent")) {
            if (last.contains(QStringLiteral("id")))
                return last;
            if (waited.elapsed() > 3000)
                return last;
        }
        QThread::msleep(3);
    }
    return any;
}

// Kills the child with SIGKILL, so it dies in the middle of the action with no cleanup. It waits
// up to 10 s for the process to end, and poll restarts it one second later if the run has not
// ended.
void Runner::killInSave(Station &s)
{
    const QJsonObject in = waitForSave(s.ws);
    // A random pause of 0 to 19 ms moves the kill to varying points inside the action.
    QThread::msleep(m_rng.bounded(20u));
    ::kill(pid_t(s.process->processId()), SIGKILL);
    s.process->waitForFinished(10000);
    ++m_ends.killed;
    const int n = in.value(QStringLiteral("n")).toInt();
    m_events.append({QStringLiteral("killed ws%1 (SIGKILL) in action %2 (%3 %4); started again a second later")
                         .arg(s.ws).arg(n).arg(in.value(QStringLiteral("kind")).toString(), in.value(QStringLiteral("verb")).toString()),
                     s.ws, n});
    s.restartAt = QDateTime::currentMSecsSinceEpoch() + 1000;
}

// Uses the runner's own connection to end every server session named after the workstation,
// leaving out its own session; COUNT gives how many ended. The process itself keeps running.
void Runner::cutConnection(int ws)
{
    const QJsonObject in = waitForSave(ws);
    QThread::msleep(m_rng.bounded(20u));
    const QString cut = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = :A AND pid <> pg_backend_pid()"),
        {{QStringLiteral("A"), appName(ws)}});
    const int n = in.value(QStringLiteral("n")).toInt();
    m_events.append({QStringLiteral("cut the connection of ws%1 on the server (%2 session(s) ended) in action %3 (%4 %5)")
                         .arg(ws).arg(cut).arg(n).arg(in.value(QStringLiteral("kind")).toString(), in.value(QStringLiteral("verb")).toString()),
                     ws, n});
}

void Runner::poll()
{
    // Lets QProcess update its state, which the fault loop reads through state().
    QCoreApplication::processEvents();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (Station &s : m_stations) {
        // Restarts are done only before m_until; later ones are left to run's final pass.
        if (s.restartAt && now >= s.restartAt && now < m_until)
            start(s);
    }
    // Sets the pace of the main loop, so faults land up to about 50 ms after their time.
    QThread::msleep(50);
}

int Runner::run()
{
    m_conn.open({m_o.alias, qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGPASSWORD")});
    // Engines other than PostgreSQL are refused, because the faults rely on pg_stat_activity and
    // pg_terminate_backend.
    if (m_conn.engine() != db::Engine::PostgreSQL)
        throw db::DbError(QStringLiteral("the soak runs against a PostgreSQL server: give a service name, not a file"));
    say(QStringLiteral("preparing %1: schema, demo master data, opening stock on %2").arg(m_o.alias, m_o.start.toString(Qt::ISODate)));
    prepareDatabase(m_conn, m_o.demoDir, m_o.start);
    // Loaded after preparation, so that it sees the imported items.
    const World world = loadWorld(m_conn, m_o.start);

    QDir().mkpath(m_o.logDir);
    // Each run starts with empty logs. A workstation counts the start records in its log to vary
    // its chances, and resumes from earlier records, so stale logs would change both.
    for (int ws = 1; ws <= m_o.workstations; ++ws) {
        QFile::remove(logPath(m_o, ws));
        QFile::remove(QDir(m_o.logDir).filePath(QStringLiteral("ws-%1.out").arg(ws)));
    }
    const qint64 begin = QDateTime::currentMSecsSinceEpoch();
    // For example, 0.5 minutes gives 30000 ms.
    const qint64 length = qint64(m_o.minutes * 60000.0);
    m_until = begin + length;
    say(QStringLiteral("%1 workstations for %2 minutes, seed %3, a day closed every %4 s, faults %5; logs in %6")
            .arg(m_o.workstations).arg(db::decimalText(m_o.minutes)).arg(m_o.seed).arg(m_o.daySeconds)
            .arg(m_o.faults ? QStringLiteral("on") : QStringLiteral("off"), m_o.logDir));
    for (int ws = 1; ws <= m_o.workstations; ++ws) {
        m_stations.push_back(Station{ws, nullptr, 0});
        start(m_stations.back());
    }

    // Faults: connections cut at a fifth, at half and at four fifths of the
    // run, a workstation killed in a save at a third and at two thirds.
    struct Fault { qint64 at; bool kill; int ws; };
    QList<Fault> faults;
    // Faults need at least two workstations. With a 60000 ms run they fall at 12000, 19800, 30000,
    // 39600 and 48000 ms after begin. The same station may be drawn more than once.
    if (m_o.faults && m_o.workstations >= 2) {
        const auto ws = [&] { return 1 + int(m_rng.bounded(quint32(m_o.workstations))); };
        for (double f : {0.2, 0.5, 0.8})
            faults.append({begin + qint64(length * f), false, ws()});
        for (double f : {0.33, 0.66})
            faults.append({begin + qint64(length * f), true, ws()});
        // Sorted so that takeFirst always takes the earliest fault.
        std::sort(faults.begin(), faults.end(), [](const Fault &a, const Fault &b) { return a.at < b.at; });
    }
    while (QDateTime::currentMSecsSinceEpoch() < m_until) {
        // At most one fault per pass; a fault blocks the loop for up to about 6 s while
        // waitForSave runs.
        if (!faults.isEmpty() && QDateTime::currentMSecsSinceEpoch() >= faults.first().at) {
            const Fault f = faults.takeFirst();
            Station &s = m_stations[f.ws - 1];
            // A fault aimed at a station that is not running, such as one awaiting restart, is
            // dropped without an event.
            if (s.process->state() == QProcess::Running) {
                if (f.kill)
                    killInSave(s);
                else
                    cutConnection(f.ws);
            }
        }
        poll();
    }
    // Their --until has already passed, so these children only settle their log and end.
    for (Station &s : m_stations) {
        if (s.restartAt)   // killed too late to be started again before the end: it settles its log now
            start(s);
    }
    for (Station &s : m_stations) {
        // Each wait gets what remains of the grace period after m_until, but never less than 1 s.
        // For example, 20 s past the end leaves 100000 ms.
        const qint64 left = std::max<qint64>(1000, m_until + kGraceMs - QDateTime::currentMSecsSinceEpoch());
        if (!s.process->waitForFinished(int(left))) {
            m_ends.abnormal << QStringLiteral("ws%1 did not end within %2 s of the end").arg(s.ws).arg(kGraceMs / 1000);
            s.process->kill();
            s.process->waitForFinished(5000);
            continue;
        }
        // A crash or any nonzero exit code is recorded; a workstation ends with 3 after unexpected
        // errors.
        if (s.process->exitStatus() != QProcess::NormalExit || s.process->exitCode() != 0)
            m_ends.abnormal << QStringLiteral("ws%1 ended with %2 %3 (see %4)")
                                   .arg(s.ws)
                                   .arg(s.process->exitStatus() == QProcess::NormalExit ? QStringLiteral("code") : QStringLiteral("a crash"))
                                   .arg(s.process->exitCode())
                                   .arg(QDir(m_o.logDir).filePath(QStringLiteral("ws-%1.out").arg(s.ws)));
    }
    say(QStringLiteral("ran %1 s; checking").arg((QDateTime::currentMSecsSinceEpoch() - begin) / 1000));

    // The logs are read only after every child has ended, so that no record is still being
    // written.
    Logs logs;
    for (int ws = 1; ws <= m_o.workstations; ++ws)
        logs.insert(ws, readLog(logPath(m_o, ws)));
    const Report report = checkRun(m_conn, world, logs, m_ends);

    QStringList lines;
    lines << QStringLiteral("faults injected:");
    // Events are listed in the order they were injected, each with its fate taken from that
    // station's log.
    for (const Event &e : std::as_const(m_events))
        lines << QStringLiteral("  %1: %2").arg(e.text, fateOf(logs.value(e.ws), e.n));
    if (m_events.isEmpty())
        lines << QStringLiteral("  none");
    lines << report.figures << QStringLiteral("checks:") << report.checks;
    if (!report.failures.isEmpty())
        lines << QStringLiteral("failed checks in detail:") << report.failures;
    lines << (report.passed() ? QStringLiteral("SOAK PASSED: every check holds") : QStringLiteral("SOAK FAILED"));
    for (const QString &line : std::as_const(lines))
        say(line);
    QFile file(QDir(m_o.logDir).filePath(QStringLiteral("report.txt")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    // The exit code follows the checks only; abnormal ends reach the checks through m_ends.
    return report.passed() ? 0 : 1;
}

} // namespace

int runSoak(const SoakOptions &options)
{
    return Runner(options).run();
}

} // namespace soak
