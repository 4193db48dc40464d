#pragma once
// Input as a user gives it at a real X display. A script runs on a thread of
// its own while the program's event loop runs on the main thread, as a
// person sits beside the program: keys and mouse buttons go through the X
// server (the XTEST extension), so they reach whatever window the window
// manager made active and whatever widget has the focus there, modal boxes
// and code search windows included; Korean text arrives as an input
// method's commit to the focused widget, the way an input method delivers it.
// What the script reads of the program it reads on the main thread (gui()).
// A program that stops answering is a freeze: the script ends with it.

#include <QPoint>
#include <QSemaphore>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace realinput {

// True when the application runs on an X display that offers XTEST.
bool available();

// A script's end: a failed check or a freeze, with what happened.
struct Stop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    // Runs `script` on a thread of its own while this (the main) thread runs
    // the event loop. Returns an empty text when the script ended well, else
    // what stopped it. A program frozen longer than `freezeLimitMs` stops the
    // script; `onFreeze` (when set) is told first and may end the process,
    // since a frozen main thread never gives control back.
    static QString run(const std::function<void(Driver &)> &script, int freezeLimitMs = 10000,
                       std::function<void(const QString &)> onFreeze = {});

    // A key pressed and released, with its modifiers held around it.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Text typed: ASCII as keys, anything else as an input method's commit.
    void type(const QString &text);
    // A mouse click at `pos` of `widget` (its centre when pos is null).
    void click(QWidget *widget, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QWidget *widget, QPoint pos = QPoint());

    // Lets the program take what was sent: the X server has handed it over
    // and the event loop has answered at once for `idleMs`.
    void settle(int idleMs = 40);
    // Waits up to `limitMs` until `ready` (run on the main thread) holds.
    bool waitFor(const std::function<bool()> &ready, int limitMs = 5000);

    // Runs `f` on the main thread and waits for it; a program that does not
    // get to it within the freeze limit stops the script.
    template <typename F>
    auto gui(F f) -> decltype(f())
    {
        if constexpr (std::is_void_v<decltype(f())>) {
            onMain([&] { f(); });
        } else {
            decltype(f()) result{};
            onMain([&] { result = f(); });
            return result;
        }
    }

    // Ends the script with `why` when `condition` does not hold.
    void check(bool condition, const QString &why);
    [[noreturn]] void fail(const QString &why);

    // What the script is doing, named in a freeze's report.
    void setContext(const QString &context) { m_context = context; }
    QString context() const { return m_context; }

private:
    explicit Driver(int freezeLimitMs, std::function<void(const QString &)> onFreeze);
    ~Driver();
    void onMain(const std::function<void()> &f);
    [[noreturn]] void frozen(const QString &what);
    void xkey(unsigned long keysym, bool shift);
    void arrived(long before, int limitMs);
    void xbutton(QWidget *widget, QPoint pos, Qt::MouseButton button, int clicks);

    struct X;
    std::unique_ptr<X> m_x;
    int m_freezeLimitMs;
    std::function<void(const QString &)> m_onFreeze;
    QString m_context;
};

} // namespace realinput
