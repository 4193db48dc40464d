/*
 * Starts the application's main window against a scratch copy of a demo database on a real X
 * display and drives it through realinput::Driver, so tests use menus, tabs, keys and modal
 * dialogs as a user would. RealWindow owns the session object and the main window for its lifetime
 * and drops the database copy when destroyed. Functions in look read focus, field text and modal
 * dialogs, and type or pick values. Every widget access runs inside d.gui, and each action is
 * followed by d.waitFor on a visible effect, with d.check reporting when it never appears.
 */
#include "RealWindow.h"
#include "db/Query.h"
#include "framework/PopupWnd.h"
#include "framework/ZZI000.h"
#include "session/Session.h"
#include "shell/Password.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include "widgets/DataGrid.h"

#include <QtTest>

// PURCHASING_TEST_DISPLAY wins over DISPLAY, and false is returned when neither is set. It forces
// the xcb platform, so it must run before the QApplication is created for that setting to take
// effect.
bool UseRealDisplay()
{
    QString display = qEnvironmentVariable("PURCHASING_TEST_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        std::fputs("no X display: run through tools/run-tests.sh, which starts one\n", stderr);
        return false;
    }
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

// Any failed step ends the whole test process through qFatal rather than failing one test.
RealWindow::RealWindow(const QString &empNo)
{
    const QString demo = qEnvironmentVariable("PURCHASING_WINDOW_DEMO");
    if (demo.isEmpty())
        qFatal("PURCHASING_WINDOW_DEMO names no demo database");
    m_alias = testdb::copyOf(demo);
    // The static counter gives each RealWindow in one process its own directory, such as window1
    // and then window2, so files written for one window never collide with another's.
    static int counter = 0;
    m_appDir = testdb::scratchDir() + QStringLiteral("/window%1").arg(++counter);
    QDir().mkpath(m_appDir);
    WriteStoredPassword(m_appDir, testdb::password());
    m_data = std::make_unique<TfrmZZD000>(QStringList{m_alias, testdb::user(), empNo, QStringLiteral("시험사용자")}, m_appDir);
    if (!m_data->dbsDB.isOpen())
        qFatal("could not connect to %s", qPrintable(m_alias));
    gProjectId = QStringLiteral("PURCHASING");
    m_main = std::make_unique<TfrmO0Main>();
    if (!m_main->FormCreate())
        qFatal("the main window did not start");
    m_main->showMaximized();
    // Waits for activation so that later synthetic keystrokes reach this window.
    if (!QTest::qWaitForWindowActive(m_main.get()))
        qFatal("the main window never became active");
}

// Tears down in the reverse order of construction, dropping the database copy only after the
// window and session object are gone.
RealWindow::~RealWindow()
{
    m_main->close();
    m_main.reset();
    m_data.reset();
    testdb::drop(m_alias);
}

QString RealWindow::scalar(const QString &sql, const QList<QPair<QString, QString>> &params)
{
    return db::Query::scalar(conn(), sql, params);
}

// showNormal comes first because a maximized window does not take a new size. The wait accepts
// either the exact size or merely leaving the maximized state, since the window manager may adjust
// the requested size.
void RealWindow::resize(realinput::Driver &d, QSize size)
{
    d.gui([&] {
        m_main->showNormal();
        m_main->resize(size);
    });
    d.waitFor([&] { return m_main->size() == size || !m_main->isMaximized(); });
    d.settle(100);
}

// The menu entry is found by an object name equal to the program id. Its parent menu's title is
// clicked in the menu bar, and then the entry's centre is clicked inside the opened menu.
TfrmZZI000 *RealWindow::open(realinput::Driver &d, const QString &programId)
{
    d.setContext(programId + QStringLiteral(" opened through the menu"));
    struct Place {
        QWidget *bar = nullptr;
        QPoint title;
        QMenu *menu = nullptr;
        QAction *entry = nullptr;
    };
    const Place place = d.gui([&] {
        Place p;
        p.entry = m_main->menuBar()->findChild<QAction *>(programId);
        if (!p.entry)
            return p;
        p.menu = qobject_cast<QMenu *>(p.entry->parent());
        p.bar = m_main->menuBar();
        p.title = m_main->menuBar()->actionGeometry(p.menu->menuAction()).center();
        return p;
    });
    d.check(place.entry && place.menu, QStringLiteral("no menu entry"));
    d.click(place.bar, place.title);
    d.check(d.waitFor([&] { return place.menu->isVisible(); }), QStringLiteral("the menu did not open"));
    const QPoint at = d.gui([&] { return place.menu->actionGeometry(place.entry).center(); });
    d.click(place.menu, at);
    TfrmZZI000 *screen = nullptr;
    // Success needs the current tab's screen to carry the requested id, be visible and hold the
    // keyboard focus. A null focus widget counts as failure, because isAncestorOf returns false
    // for it.
    d.check(d.waitFor([&] {
        screen = current(d);
        return screen && screen->programId() == programId && screen->isVisible() && screen->isAncestorOf(QApplication::focusWidget());
    }),
            QStringLiteral("the screen did not open with the focus in it (focus on %1)").arg(look::focused(d)));
    d.settle();
    return screen;
}

TfrmZZI000 *RealWindow::current(realinput::Driver &d)
{
    // Returns null when no tab page is current, otherwise the first TfrmZZI000 found under that
    // page.
    return d.gui([&]() -> TfrmZZI000 * {
        QWidget *sheet = m_main->pgcTabs->currentWidget();
        return sheet ? sheet->findChild<TfrmZZI000 *>() : nullptr;
    });
}

void RealWindow::closeCurrent(realinput::Driver &d)
{
    const int before = d.gui([&] { return m_main->pgcTabs->count(); });
    d.key(Qt::Key_F12);
    // Success is measured by the tab count dropping by exactly one, for example from 3 to 2.
    d.check(d.waitFor([&] { return m_main->pgcTabs->count() == before - 1; }), QStringLiteral("F12 did not close the tab"));
}

namespace look {

QString focused(realinput::Driver &d)
{
    return d.gui([] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); });
}

bool focusInside(realinput::Driver &d, QWidget *screen)
{
    return d.gui([&] { return screen->isAncestorOf(QApplication::focusWidget()); });
}

QString text(realinput::Driver &d, QWidget *screen, const QString &name)
{
    return d.gui([&] {
        auto *e = screen->findChild<QLineEdit *>(name);
        // A marker text is returned instead of an empty string, so a missing field is not mistaken
        // for an empty one.
        return e ? e->text() : QStringLiteral("<no field %1>").arg(name);
    });
}

QWidget *modal(realinput::Driver &d)
{
    return d.gui([] { return QApplication::activeModalWidget(); });
}

QString modalText(realinput::Driver &d)
{
    return d.gui([] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(w))
            return box->text();
        // Dialogs other than message boxes are identified by object name, and an empty result
        // means no modal is open.
        return w ? w->objectName() : QString();
    });
}

QString waitForModal(realinput::Driver &d, int limitMs)
{
    // The modal must also be the active window so that keys go to it. On timeout the result is
    // empty, which matches what modalText reports when no modal exists.
    if (!d.waitFor([] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->isActiveWindow(); },
                   limitMs))
        return QString();
    d.settle();
    return modalText(d);
}

bool waitNoModal(realinput::Driver &d, int limitMs)
{
    return d.waitFor([] { return !QApplication::activeModalWidget(); }, limitMs);
}

void typeInto(realinput::Driver &d, QWidget *screen, const QString &name, const QString &text)
{
    auto *field = d.gui([&] { return screen->findChild<QLineEdit *>(name); });
    d.check(field, QStringLiteral("no field %1").arg(name));
    d.click(field);
    // Ctrl+A selects the existing text so the typed text replaces it.
    d.key(Qt::Key_A, Qt::ControlModifier);
    d.type(text);
}

void pickInCodeSearch(realinput::Driver &d, const QString &code, int column)
{
    auto *wnd = d.gui([] { return qobject_cast<TfrmPopupWnd *>(QApplication::activeModalWidget()); });
    d.check(wnd, QStringLiteral("no code search window"));
    const int row = d.gui([&] {
        for (int r = 0; r < wnd->DBGrid->rowCount(); ++r)
            if (wnd->DBGrid->cellText(column, r) == code)
                return r;
        return -1;
    });
    d.check(row >= 0, QStringLiteral("%1 is not listed").arg(code));
    // Moves down from the current row to the match; from row 0 to a match on row 3 that is three
    // Down presses. No key is sent when the current row is already at or past the match.
    for (int r = d.gui([&] { return wnd->DBGrid->currentRow(); }); r < row; ++r)
        d.key(Qt::Key_Down);
    d.key(Qt::Key_Return);
    d.check(waitNoModal(d), QStringLiteral("the code search window stayed open"));
}

} // namespace look
