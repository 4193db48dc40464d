#include "framework/LongRun.h"
#include "framework/ZZI000.h"
#include "session/Session.h"
#include "widgets/Format.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

LongRun *innermost = nullptr;
int windowDelay = 500;
// Between two looks at the user's input while the window shows.
constexpr int kPumpInterval = 50;

// The screen whose status bar speaks for `owner`; none for a dialog's run.
TfrmZZI000 *screenOf(QWidget *owner)
{
    for (QWidget *w = owner; w; w = w->parentWidget()) {
        if (auto *screen = qobject_cast<TfrmZZI000 *>(w))
            return screen;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QString count(int n) { return widgets::formatNumber(n, QStringLiteral("#,##0")); }

} // namespace

// The progress window: what runs, how far it is, and "중지" (Escape and
// closing the window stop the run too). It is never run modally: the run
// goes on and looks at the user's input between its steps.
class LongRunWindow : public QDialog {
public:
    LongRunWindow(LongRun &run, QWidget *owner, const QString &working)
        : QDialog(owner ? owner->window() : nullptr), m_run(run), m_working(working)
    {
        setObjectName(QStringLiteral("frmLongRun"));
        setWindowTitle(kAppTitle);
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        lblRun = new QLabel(working, this);
        lblRun->setObjectName(QStringLiteral("lblRun"));
        pgbRun = new QProgressBar(this);
        pgbRun->setObjectName(QStringLiteral("pgbRun"));
        pgbRun->setTextVisible(false);
        bbtStop = makeButton(this, QStringLiteral("bbtStop"), QStringLiteral("중지"));
        layout->addWidget(lblRun);
        layout->addWidget(pgbRun);
        layout->addWidget(bbtStop, 0, Qt::AlignRight);
        setMinimumWidth(360);
        connect(bbtStop, &QPushButton::clicked, this, [this] { reject(); });
    }

    void showProgress(int done, int total)
    {
        pgbRun->setRange(0, total);   // 0 to 0: a bar that only says it works
        if (total > 0)
            pgbRun->setValue(qMin(done, total));
        lblRun->setText(total > 0 ? QStringLiteral("%1  (%2 / %3건)").arg(m_working, count(done), count(total))
                                  : QStringLiteral("%1  (%2건)").arg(m_working, count(done)));
        if (!isVisible()) {
            show();
            bbtStop->setFocus();
        }
    }

    // "중지", Escape or the window's close: the run ends at its next step;
    // the window goes with the run.
    void reject() override
    {
        m_run.stop();
        bbtStop->setEnabled(false);
    }

private:
    LongRun &m_run;
    QString m_working;
    QLabel *lblRun;
    QProgressBar *pgbRun;
    QPushButton *bbtStop;
};

template <typename Ask>
auto LongRun::Pausing::paused(Ask ask)
{
    if (m_run.m_window)
        m_run.m_window->hide();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    struct Resume {
        ~Resume() { QApplication::restoreOverrideCursor(); }
    } resume;
    return ask(*inner);
}

bool LongRun::Pausing::message(MessageKind kind, const QString &caption, const QString &text)
{
    return paused([&](DialogResponder &r) { return r.message(kind, caption, text); });
}

QString LongRun::Pausing::saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                       const QString &filter)
{
    return paused([&](DialogResponder &r) { return r.saveFileName(parent, caption, fileName, filter); });
}

int LongRun::Pausing::execDialog(QDialog *dialog)
{
    return paused([&](DialogResponder &r) { return r.execDialog(dialog); });
}

LongRun::LongRun(QWidget *owner, const QString &working, const QString &stoppedText)
    : m_owner(owner), m_working(working), m_stoppedText(stoppedText), m_outer(innermost)
{
    innermost = this;
    m_pausing.inner = setDialogResponder(&m_pausing);
    m_clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (TfrmZZI000 *screen = screenOf(owner))
        screen->ShowStatus(working);
}

LongRun::~LongRun()
{
    if (m_window) {
        delete m_window;
        // The window took the focus: give it back to where the user was.
        // (At once: what runs next, e.g. the controller's own focus rule,
        // must find it there, not wait for the window system's answer.)
        if (m_focus) {
            m_focus->activateWindow();
            QApplication::setActiveWindow(m_focus->window());
            m_focus->setFocus(Qt::OtherFocusReason);
        }
    }
    QApplication::restoreOverrideCursor();
    setDialogResponder(m_pausing.inner);
    innermost = m_outer;
    TfrmZZI000 *screen = screenOf(m_owner);
    if (!screen)
        return;
    if (m_stopped)
        screen->ShowStatus(m_stoppedText);
    else if (screen->statusText(1) == m_working)
        screen->ShowStatus(QString());
}

bool LongRun::step(int done)
{
    if (m_stopped)
        return false;
    if (!m_window) {
        if (m_clock.elapsed() < windowDelay)
            return true;
        m_focus = QApplication::focusWidget();
        m_window = new LongRunWindow(*this, m_owner, m_working);
        // Over the window the pointer says that the program works but takes clicks.
        QApplication::changeOverrideCursor(Qt::BusyCursor);
    } else if (m_pumped.elapsed() < kPumpInterval) {
        return true;
    }
    m_window->showProgress(done, m_total);
    QCoreApplication::processEvents();
    m_pumped.start();
    return !m_stopped;
}

LongRun *LongRun::current() { return innermost; }

void LongRun::setWindowDelay(int milliseconds) { windowDelay = milliseconds; }

void CountRow(int rows)
{
    if (LongRun *run = LongRun::current(); run && !run->step(rows))
        throw ERunStopped();
}
