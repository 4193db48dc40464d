#pragma once
// The program as a user meets it: the real main window with its menus and
// program tabs, on the private X display of the test run (with its window
// manager), on a copy of the demo database with months of activity, driven
// by real keys and mouse clicks (realinput::Driver). Message boxes and code
// search windows are the real ones; the script answers them by keys.

#include "RealInput.h"
#include "app/O0Main.h"
#include "shell/ZZD000.h"

#include <QSize>
#include <QString>
#include <memory>

class QAbstractButton;
class QLineEdit;
class TfrmZZI000;

// Points the application at the test run's X display; called before the
// QApplication exists. False (and why on stderr) when there is none.
bool UseRealDisplay();

// Runs a script against the real window (realinput::Driver::run's
// arguments); fails the test with what stopped it.
#define RUN_SCRIPT(...)                                                       \
    do {                                                                      \
        const QString stopped = realinput::Driver::run(__VA_ARGS__);          \
        QVERIFY2(stopped.isEmpty(), qPrintable(stopped));                     \
    } while (false)

class RealWindow {
public:
    // A copy of the demo with activity, signed in as `empNo`, the main window
    // shown maximized and active.
    explicit RealWindow(const QString &empNo = QStringLiteral("A0000001"));
    ~RealWindow();

    TfrmO0Main &main() { return *m_main; }
    db::Connection &conn() { return m_data->dbsDB; }
    QString scalar(const QString &sql, const QList<QPair<QString, QString>> &params = {});

    // The main window at a user's size (not maximized), laid out again.
    void resize(realinput::Driver &d, QSize size);
    // Opens a program through the menu bar by mouse, as a user does, and
    // returns its screen once it has the focus inside it.
    TfrmZZI000 *open(realinput::Driver &d, const QString &programId);
    // The screen of the current tab.
    TfrmZZI000 *current(realinput::Driver &d);
    // Closes the current tab by its close key.
    void closeCurrent(realinput::Driver &d);

private:
    QString m_alias;
    QString m_appDir;
    std::unique_ptr<TfrmZZD000> m_data;
    std::unique_ptr<TfrmO0Main> m_main;
};

// Reads of the program on its own thread, for scripts.
namespace look {
// The object name of the widget with the focus ("" when none), and whether
// it lies inside `screen`.
QString focused(realinput::Driver &d);
bool focusInside(realinput::Driver &d, QWidget *screen);
// The text of a line edit found by object name inside `screen`.
QString text(realinput::Driver &d, QWidget *screen, const QString &name);
// The modal box or window open now, or null.
QWidget *modal(realinput::Driver &d);
QString modalText(realinput::Driver &d);
// Waits for a modal box to open, returning its text; "" when none came.
QString waitForModal(realinput::Driver &d, int limitMs = 5000);
// Waits until no modal box is open.
bool waitNoModal(realinput::Driver &d, int limitMs = 5000);
// Clicks the field named `name` inside `screen` and types over its text.
void typeInto(realinput::Driver &d, QWidget *screen, const QString &name, const QString &text);
// In the code search window open now, moves down to the row whose column
// `column` (the first unless told) reads `code` and takes it with Enter.
void pickInCodeSearch(realinput::Driver &d, const QString &code, int column = 0);
} // namespace look
