#pragma once
// A run that may take a while on the user interface thread: a search that
// reads many rows, the export of a long list. The user sees at once that
// the program works (a wait cursor, a text in the status bar of the screen);
// once the run has lasted a moment, a window shows how far it is, with
// "중지", which ends the run at its next step. (The closing screens show
// their steps on a bar of their own, modules/closing/ClosingScreen.)
//
//   LongRun run(screen, QStringLiteral("조회 중입니다..."), QStringLiteral("조회를 중지했습니다."));
//   while (q.next()) { ...; if (!run.step(++rows)) return; }   // or CountRow(rows)
//
// While the window shows it keeps the rest of the program from input, so the
// run is never entered twice. A box or dialog shown during the run (a search
// refusing its dates, say) shows with the ordinary pointer and without the
// window, which comes back with the next step. The searches of the screen base classes run
// under a LongRun and the rows they read count through CountRow (Records.h),
// so every list says it is working and can be stopped without code of its own.

#include "framework/ErrorDisplay.h"
#include "session/Dialogs.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QWidget;
class LongRunWindow;

// A run stopped by its user: ends the operation without an error box.
class ERunStopped : public SilentAbort {
public:
    const char *what() const noexcept override { return "stopped by the user"; }
};

class LongRun {
public:
    // `owner`: the screen (or a widget of it) whose status bar says
    // `working` during the run and `stoppedText` after "중지"; may be null.
    LongRun(QWidget *owner, const QString &working, const QString &stoppedText);
    ~LongRun();
    LongRun(const LongRun &) = delete;
    LongRun &operator=(const LongRun &) = delete;

    // The steps of the whole run; 0, the default, when that is not known
    // (the window then counts what is done).
    void setTotal(int steps) { m_total = steps; }
    // `done` steps are done. False once the user pressed "중지": the caller
    // ends the run, keeping nothing half done.
    bool step(int done);
    bool stopped() const { return m_stopped; }

    // The innermost run in force, or null.
    static LongRun *current();
    // How long a run goes on before its window shows (500 ms; tests take 0).
    static void setWindowDelay(int milliseconds);

private:
    friend class LongRunWindow;
    void stop() { m_stopped = true; }

    // Stands in the dialog seam while the run is in force: each box the run
    // shows goes to the responder before it, the run paused around it.
    class Pausing : public DialogResponder {
    public:
        Pausing(LongRun &run) : m_run(run) {}
        bool message(MessageKind kind, const QString &caption, const QString &text) override;
        QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                             const QString &filter) override;
        int execDialog(QDialog *dialog) override;
        DialogResponder *inner = nullptr;

    private:
        template <typename Ask>
        auto paused(Ask ask);
        LongRun &m_run;
    };

    QPointer<QWidget> m_owner;
    QString m_working;
    QString m_stoppedText;
    LongRun *m_outer;
    LongRunWindow *m_window = nullptr;
    QPointer<QWidget> m_focus;          // where the focus was when the window took it
    QElapsedTimer m_clock;
    QElapsedTimer m_pumped;
    int m_total = 0;
    bool m_stopped = false;
    Pausing m_pausing{*this};
};

// What the status bar says while a search runs, and after its "중지".
inline const QString kSearching = QStringLiteral("조회 중입니다...");
inline const QString kSearchStopped = QStringLiteral("조회를 중지했습니다.");

// One more row read: the run in force, if any, counts `rows`; after its
// "중지" this throws ERunStopped.
void CountRow(int rows);
