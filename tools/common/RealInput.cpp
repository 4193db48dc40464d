#include "RealInput.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// X11 names its event types as macros; Qt's of the same names are meant below.
#undef KeyPress
#undef KeyRelease

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace realinput {

namespace {

unsigned long keysymOf(Qt::Key key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return XK_F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Backtab: return XK_Tab;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Space: return XK_space;
    case Qt::Key_Minus: return XK_minus;
    case Qt::Key_Period: return XK_period;
    case Qt::Key_Comma: return XK_comma;
    case Qt::Key_Slash: return XK_slash;
    default: return 0;
    }
}

// Where the frozen program is: the main thread's stack, by the debugger
// when the machine has one.
void printMainThreadStack()
{
    const QByteArray command = "gdb -p " + QByteArray::number(qApp->applicationPid())
        + " -batch -ex 'thread apply all bt 8' -ex 'thread 1' -ex 'bt 60' 2>/dev/null | grep -E '^#|^Thread' >&2";
    if (std::system("command -v gdb >/dev/null") == 0)
        std::system(command.constData());
}

struct Answer {
    QSemaphore done;
    QString error;
};

} // namespace

// Counts every event the program handles: a program busy without end (a
// layout that never settles) still answers a call queued to it, but handles
// thousands of events where a quiet one handles none.
struct EventCount : QObject {
    std::atomic<long> events = 0;
    // Keys and buttons let go, as the program takes them: what was sent has
    // reached it once this grows.
    std::atomic<long> releases = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        ++events;
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

struct Driver::X {
    Display *display = nullptr;
    EventCount count;
    ~X()
    {
        if (display)
            XCloseDisplay(display);
    }
};

bool available()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool xtest = XTestQueryExtension(d, &event, &error, &major, &minor);
    XCloseDisplay(d);
    return xtest;
}

Driver::Driver(int freezeLimitMs, std::function<void(const QString &)> onFreeze)
    : m_x(std::make_unique<X>()), m_freezeLimitMs(freezeLimitMs), m_onFreeze(std::move(onFreeze))
{
}

Driver::~Driver() = default;

QString Driver::run(const std::function<void(Driver &)> &script, int freezeLimitMs,
                    std::function<void(const QString &)> onFreeze)
{
    Driver driver(freezeLimitMs, std::move(onFreeze));
    qApp->installEventFilter(&driver.m_x->count);
    QString outcome;
    std::atomic<bool> finished = false;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            driver.m_x->display = XOpenDisplay(nullptr);
            if (!driver.m_x->display)
                throw Stop("no X display");
            script(driver);
        } catch (const std::exception &e) {
            outcome = QString::fromUtf8(e.what());
        }
        // A box the script left open runs a loop of its own that this one
        // waits behind: it is taken down, as a user closing it would.
        if (driver.m_x->display) {
            for (int n = 0; n < 10 && driver.gui([] { return QApplication::activeModalWidget() != nullptr; }); ++n) {
                driver.gui([] {
                    if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                        box->reject();
                    else if (QWidget *other = QApplication::activeModalWidget())
                        other->close();
                });
                QThread::msleep(50);
            }
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The script may end while a modal box still runs a loop of its own:
    // this loop quits once that one has returned.
    if (!finished)
        loop.exec();
    worker.join();
    qApp->removeEventFilter(&driver.m_x->count);
    return outcome;
}

void Driver::onMain(const std::function<void()> &f)
{
    // A read made inside another read is on the main thread already.
    if (QThread::currentThread() == qApp->thread()) {
        f();
        return;
    }
    // Shared with the main thread: a call the frozen program reaches only
    // after the script stopped must still find what it writes to.
    auto answer = std::make_shared<Answer>();
    auto call = std::make_shared<std::function<void()>>(f);
    QMetaObject::invokeMethod(
        qApp,
        [answer, call] {
            try {
                (*call)();
            } catch (const std::exception &e) {
                answer->error = QString::fromUtf8(e.what());
            }
            answer->done.release();
        },
        Qt::QueuedConnection);
    if (!answer->done.tryAcquire(1, m_freezeLimitMs))
        frozen(QStringLiteral("the program did not answer for %1 s").arg(m_freezeLimitMs / 1000));
    if (!answer->error.isEmpty())
        throw Stop(answer->error.toStdString());
}

void Driver::frozen(const QString &what)
{
    const QString why = what + QStringLiteral(": ") + m_context;
    if (m_onFreeze)
        m_onFreeze(why);
    // The main thread will never give control back to the caller.
    std::fprintf(stderr, "FREEZE: %s\n", why.toUtf8().constData());
    std::fflush(stderr);
    printMainThreadStack();
    std::_Exit(3);
}

void Driver::xkey(unsigned long keysym, bool shift)
{
    Display *d = m_x->display;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0)
        fail(QStringLiteral("no key for keysym %1").arg(keysym, 0, 16));
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    const long before = m_x->count.releases;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    XSync(d, False);
    arrived(before, 3000);
}

// Waits until the program has taken input sent after `before` releases: on
// a busy machine its reader may hand the key over only after the script
// would otherwise have moved on.
// (A popup that opens under the button takes its release without telling:
// a click waits a little only.)
void Driver::arrived(long before, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (m_x->count.releases <= before && waited.elapsed() < limitMs)
        QThread::msleep(2);
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const unsigned long sym = keysymOf(key);
    if (!sym)
        fail(QStringLiteral("no X key for Qt key %1").arg(int(key), 0, 16));
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    Display *d = m_x->display;
    QList<KeyCode> held;
    if (modifiers & Qt::ControlModifier)
        held.append(XKeysymToKeycode(d, XK_Control_L));
    if (modifiers & Qt::AltModifier)
        held.append(XKeysymToKeycode(d, XK_Alt_L));
    for (KeyCode c : held)
        XTestFakeKeyEvent(d, c, True, CurrentTime);
    xkey(sym, modifiers & Qt::ShiftModifier);
    for (KeyCode c : held)
        XTestFakeKeyEvent(d, c, False, CurrentTime);
    XSync(d, False);
    settle();
}

void Driver::type(const QString &text)
{
    Display *d = m_x->display;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u < 0x7f) {
            const unsigned long sym = u;   // Latin keysyms are their code points
            const KeyCode code = XKeysymToKeycode(d, sym);
            const bool shift = code && XkbKeycodeToKeysym(d, code, 0, 0) != sym;
            xkey(sym, shift);
        } else {
            // What an input method commits once a syllable is composed.
            const QString commit(c);
            gui([commit] {
                if (QObject *target = QGuiApplication::focusObject()) {
                    QInputMethodEvent event;
                    event.setCommitString(commit);
                    QCoreApplication::sendEvent(target, &event);
                }
            });
        }
    }
    settle();
}

void Driver::xbutton(QWidget *widget, QPoint pos, Qt::MouseButton button, int clicks)
{
    const QPointer<QWidget> target(widget);
    const QPoint global = gui([&] {
        if (!target)
            return QPoint(-1, -1);
        return target->mapToGlobal(pos.isNull() ? target->rect().center() : pos);
    });
    if (global.x() < 0)
        fail(QStringLiteral("clicked a widget that is gone"));
    Display *d = m_x->display;
    const unsigned x11Button = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    const long before = m_x->count.releases;
    for (int n = 0; n < clicks; ++n) {
        XTestFakeButtonEvent(d, x11Button, True, CurrentTime);
        XTestFakeButtonEvent(d, x11Button, False, CurrentTime);
    }
    XSync(d, False);
    arrived(before, 300);
    settle();
}

void Driver::click(QWidget *widget, QPoint pos, Qt::MouseButton button) { xbutton(widget, pos, button, 1); }

void Driver::doubleClick(QWidget *widget, QPoint pos) { xbutton(widget, pos, Qt::LeftButton, 2); }

void Driver::settle(int idleMs)
{
    // The server has made the events of what was sent; the program's own
    // reader takes them at once. (No round trip on the program's connection:
    // it would deliver them inside the call, and a box they open would then
    // hold that call until it closed.)
    XSync(m_x->display, False);
    QElapsedTimer quiet, waited;
    quiet.start();
    waited.start();
    while (quiet.elapsed() < idleMs) {
        QElapsedTimer answered;
        answered.start();
        const long before = m_x->count.events;
        gui([] {});
        QThread::msleep(5);
        // Still busy with what came before: slow to answer, or handling
        // more than a blinking cursor and the call itself.
        if (answered.elapsed() > 10 || m_x->count.events - before > 40)
            quiet.restart();
        if (waited.elapsed() > m_freezeLimitMs)
            frozen(QStringLiteral("the program was busy without end for %1 s").arg(m_freezeLimitMs / 1000));
    }
}

bool Driver::waitFor(const std::function<bool()> &ready, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!gui(ready)) {
        if (waited.elapsed() > limitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void Driver::check(bool condition, const QString &why)
{
    if (!condition)
        fail(why);
}

void Driver::fail(const QString &why)
{
    throw Stop((m_context.isEmpty() ? why : m_context + QStringLiteral(": ") + why).toStdString());
}

} // namespace realinput
