/*
 * Keeps the monkey's last events as numbered lines and writes them out when a run stops. After
 * each add, a complete crash report is rebuilt into whichever of two std::string buffers the
 * atomic index does not point at, and the index is then switched, so the signal handler reads a
 * finished text and only copies bytes. report writes the same text, with the caller's reason, to
 * the log file and to stderr. installCrashHandlers points the file-level crashLog at this object
 * so onSignal can reach it, and the destructor clears that pointer again.
 */
#include "EventLog.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The log that onSignal writes. installCrashHandlers sets it, and the destructor and the handler
// itself clear it, so a second signal during the handler only re-raises.
EventLog *crashLog = nullptr;

// A single ::write may take fewer bytes than asked, so this loops over the rest. It stops on an
// error or a zero-byte write, so the handler never spins on a dead descriptor.
void writeAll(int fd, const char *text, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= size_t(n);
    }
}

} // namespace

EventLog::EventLog(quint64 seed, const QString &replay, const QString &file)
    : m_seed(seed), m_replay(replay), m_file(file), m_crashFile(file.toStdString())
{
    // Filled at construction, so a crash before the first event still leaves a report saying 0
    // events.
    prepareCrashText();
}

EventLog::~EventLog()
{
    if (crashLog == this)
        crashLog = nullptr;
}

void EventLog::add(const QString &screen, const QString &focus, const QString &what)
{
    ++m_count;
    // The count is right-aligned in five places, e.g. "#    7 [screen] {focus} key F3".
    QString line = QStringLiteral("#%1 [%2] {%3} %4").arg(m_count, 5).arg(screen, focus, what);
    // Box texts can hold line breaks; replacing them keeps each event on exactly one line of the
    // report.
    line.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    if (m_trace) {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }
    m_lines.append(line);
    // Only the newest kKept (100) lines are kept: the 101st add drops the oldest.
    if (m_lines.size() > kKept)
        m_lines.removeFirst();
    prepareCrashText();
}

QString EventLog::text(const QString &why) const
{
    // QString::arg fills every %3 with the count, so the replay command gets an --events bound
    // equal to the events sent, and the replay stops where this run did.
    QString text = QStringLiteral("purchasing-monkey stopped: %1\nseed %2, %3 events sent\n"
                                  "replay (same demo database, same day): %4 --events %3\nlast %5 events:\n")
                       .arg(why)
                       .arg(m_seed)
                       .arg(m_count)
                       .arg(m_replay)
                       .arg(m_lines.size());
    for (const QString &line : m_lines)
        text += line + QLatin1Char('\n');
    return text;
}

void EventLog::prepareCrashText()
{
    // Writes into the buffer not currently published. If m_ready is 0, the text goes into buffer 1
    // and 1 is stored, and the next add writes buffer 0 while a handler may still be reading 1.
    const int next = 1 - m_ready.load();
    m_crashText[next] = text(QStringLiteral("CRASH (a fatal signal, named below)")).toStdString();
    m_ready.store(next);
}

void EventLog::report(const QString &why)
{
    const QByteArray bytes = text(why).toUtf8();
    QFile file(m_file);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    std::fputs(bytes.constData(), stderr);
    std::fprintf(stderr, "(written to %s)\n", qPrintable(m_file));
    std::fflush(stderr);
}

void EventLog::installCrashHandlers()
{
    crashLog = this;
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, &EventLog::onSignal);
}

// Only what a signal handler may do: write prepared bytes, then die of the
// same signal so that the exit status names it.
void EventLog::onSignal(int signal)
{
    if (EventLog *log = crashLog) {
        crashLog = nullptr;
        // The longest result, "signal: SIGSEGV\n", is 16 characters plus the terminator, well
        // within 48.
        char name[48];
        const char *sig = signal == SIGSEGV ? "SIGSEGV"
                        : signal == SIGABRT ? "SIGABRT"
                        : signal == SIGFPE  ? "SIGFPE"
                        : signal == SIGBUS  ? "SIGBUS"
                                            : "SIGILL";
        std::strcpy(name, "signal: ");
        std::strcat(name, sig);
        std::strcat(name, "\n");
        // Whichever buffer was published last; any signal other than the four named ones is
        // labelled SIGILL, which is only right because just these five are installed.
        const std::string &text = log->m_crashText[log->m_ready.load()];
        // If the file cannot be opened, the text still goes to stderr: the loop skips a negative
        // descriptor.
        const int fd = ::open(log->m_crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (const int out : {fd, int(STDERR_FILENO)}) {
            if (out < 0)
                continue;
            writeAll(out, text.data(), text.size());
            writeAll(out, name, std::strlen(name));
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Restoring the default action and raising again makes the process end by the same signal, so
    // its exit status names it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
