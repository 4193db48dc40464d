#pragma once
// The monkey's memory of what it did: the last events, one line each, ready to
// be written when the run stops for a finding, a freeze or a crash. A crash
// arrives as a signal, possibly on the program's thread while the monkey's
// thread is adding a line, so the report is kept written out in advance and
// the handler only copies bytes.

#include <QString>
#include <QStringList>

#include <atomic>
#include <string>

class EventLog {
public:
    // `replay` is the command line that runs the same events again, without
    // its --events bound (added when a report is written).
    EventLog(quint64 seed, const QString &replay, const QString &file);
    // Every event also printed on stdout as it is sent (to watch a long run,
    // or to compare two runs of one seed).
    void setTrace(bool on) { m_trace = on; }
    ~EventLog();

    // Numbers and keeps one event; the line names the screen and the focused
    // widget the event went to.
    void add(const QString &screen, const QString &focus, const QString &what);
    int count() const { return m_count; }

    // Writes why the run stopped, the seed, the replay command and the last
    // events to the log file and to stderr.
    void report(const QString &why);

    // SIGSEGV, SIGABRT, SIGFPE, SIGBUS and SIGILL write the report before the
    // process dies of them.
    void installCrashHandlers();

private:
    QString text(const QString &why) const;
    void prepareCrashText();
    static void onSignal(int signal);

    static constexpr int kKept = 100;
    quint64 m_seed;
    QString m_replay;
    QString m_file;
    QStringList m_lines;
    int m_count = 0;
    bool m_trace = false;
    // Two finished texts for the signal handler: one is written while the
    // other may be read.
    std::string m_crashText[2];
    std::atomic<int> m_ready{0};
    std::string m_crashFile;
};
