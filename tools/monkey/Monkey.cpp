/*
 * Drives the program's main window as a hurried user would, one event per step. Each step calls
 * look, which runs on the program's thread through the driver and sorts what holds the keyboard
 * into a Kind: a popup first, then a modal window (message box, code search, progress, file or
 * print dialog, other), then another active window, else the main window. look also gathers the
 * targets as global points. step then picks an action by kind and by m_sameWindow, the number of
 * consecutive steps spent on one window, which escalates from random input to Escape to
 * forceClose. Every event is first written to the EventLog through note, and a box whose text
 * ForeignSign flags ends the run as a finding. closeEverything uses the same looking and answering
 * to close all programs at the end.
 */
#include "Monkey.h"

#include "framework/ZZI000.h"
#include "shell/ZZMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QWindow>

#include <optional>

// What the monkey can aim at, read on the program's thread: positions are
// global, so a target is clicked without holding on to its widget (which the
// program may have deleted by then).
struct Target {
    // Used in the log line of a click; `at` is a global point gathered by look.
    QString name;
    QPoint at;
    // Set for a cell that is user-checkable or already carries a check state; actOnScreen prefers
    // such cells 30% of the time.
    bool tick = false;
};

// Either the visible cells of a list or table, or the clickable titles of a horizontal header;
// answerCodeSearch finds its list by the name "DBGrid".
struct Grid {
    QString name;
    QList<Target> cells;
};

// look checks these in a fixed order: a popup wins over a modal window, a modal window wins over
// another active window, and Main is what is left.
enum class Kind {
    Main,         // the main window is active, no modal window
    Box,          // a message box
    CodeSearch,   // the code search window (frmPopupWnd)
    Progress,     // the progress window of a long run (frmLongRun)
    Foreign,      // a file or print dialog: a hurried user cancels it
    Dialog,       // another modal window of the program
    Popup,        // an open menu or drop-down list
    Window,       // a window of its own (preview, report viewer) is active
};

struct View {
    Kind kind = Kind::Main;
    bool active = true;               // the window to act on has the keyboard
    // Compared with m_lastWindow on each step to count how long one window has lasted.
    quint64 window = 0;               // its identity (a box gone and the next one may share an address)
    QPointer<QWidget> handle;         // the same, to see whether it is still there
    QString screen = QStringLiteral("-");
    QString focus = QStringLiteral("-");
    QString text;                     // a box's text
    int rows = 0;                     // rows of a code search list
    // menus and menuEntries run in parallel: entry lists at index m belong to the menu at index m,
    // and no entry list is empty.
    QList<Target> buttons, fields, tabs, programTabs, menus;
    QList<QStringList> menuEntries;   // program ids, per menu
    int openTabs = 0;                 // program tabs of the main window
    QList<Grid> grids;
    QStringList functionKeys;         // as the buttons show them: "F3", "Shift+F11"
    QPoint activationPoint;           // where a click gives the window the keyboard
    QString holder;                   // what has the keyboard instead, when not `active`
};

namespace {

// Search words and field texts for madeUpText.
const QStringList kKoreanWords = {
    QStringLiteral("우유"), QStringLiteral("양파"), QStringLiteral("쌀"),     QStringLiteral("주방"),
    QStringLiteral("소고기"), QStringLiteral("세제"), QStringLiteral("전구"), QStringLiteral("배관"),
    QStringLiteral("김치"), QStringLiteral("계란"), QStringLiteral("밀가루"), QStringLiteral("객실"),
    QStringLiteral("점검"), QStringLiteral("냉장고"), QStringLiteral("식품창고"), QStringLiteral("한우"),
};

// A user's screens run from the smallest the program allows to full HD.
const QList<QSize> kWindowSizes = {{1024, 768}, {1280, 800}, {1366, 768}, {1600, 900}, {1920, 1080}};

// Signs of a text the program did not word: what the database server, the
// SQL driver or the C++ library says, passed through the standard error
// display (framework/ErrorDisplay.cpp shows an exception's what(); a
// db::DbError carries the server's own text). Matched without case.
const char *const kForeignSigns[] = {
    "error:", "qsqlerror", "driver", "unable to", "numeric field overflow", "std::", "basic_string",
    "bad_alloc", "violates", "constraint", "duplicate key", "syntax error", "no such table", "no such column",
    "no such function", "does not exist", "invalid input", "out of range", "division by zero",
    "datatype mismatch", "parameter count mismatch", "is not bound", "has no column", "no parameter",
    "value too long", "null value", "database is locked", "sqlstate", "exception",
};

// Counts precomposed Hangul syllables (U+AC00–U+D7A3) and compatibility jamo (U+3131–U+318E); a
// single such character is enough.
bool hasHangul(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E))
            return true;
    }
    return false;
}

// For example, an unnamed QLineEdit inside a combo box named cboX yields "cboX/QLineEdit". A null
// object yields "-".
QString nameOf(const QObject *o)
{
    if (!o)
        return QStringLiteral("-");
    if (!o->objectName().isEmpty())
        return o->objectName();
    // An unnamed part (a grid's cell editor, a combo box's line): named by
    // the nearest named owner.
    for (const QObject *up = o->parent(); up; up = up->parent()) {
        if (!up->objectName().isEmpty())
            return up->objectName() + QLatin1Char('/') + QLatin1String(o->metaObject()->className());
    }
    return QLatin1String(o->metaObject()->className());
}

// Checks the ancestors strictly between `w` and `scope`, so neither `w` itself nor a scope that is
// itself a T counts.
template <typename T>
bool inside(const QWidget *w, const QWidget *scope)
{
    for (const QWidget *up = w->parentWidget(); up && up != scope; up = up->parentWidget()) {
        if (qobject_cast<const T *>(up))
            return true;
    }
    return false;
}

// Only the primary screen counts, shrunk by 2 pixels on each side, so a point on the very edge is
// refused.
bool onScreen(QPoint global)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().adjusted(2, 2, -2, -2).contains(global);
}

// The middle of what can be seen of `w` (scrolled out of sight: nothing).
std::optional<QPoint> visibleCentre(const QWidget *w)
{
    // An invisible widget, one with less than 3 pixels showing in either direction, or one whose
    // centre falls off the screen yields nothing, and the caller then skips it.
    if (!w->isVisible())
        return std::nullopt;
    const QRect seen = w->visibleRegion().boundingRect();
    if (seen.width() < 3 || seen.height() < 3)
        return std::nullopt;
    const QPoint at = w->mapToGlobal(seen.center());
    if (!onScreen(at))
        return std::nullopt;
    return at;
}

// The tab's tooltip is the program id; "-" means no program tab is open, which step uses to tell
// the main window's empty area.
QString currentProgram(TfrmZZMain &main)
{
    const int index = main.pgcTabs->currentIndex();
    return index < 0 ? QStringLiteral("-") : main.pgcTabs->tabToolTip(index);
}

// A number for each window the monkey has seen, kept on the window itself.
quint64 serialOf(QWidget *window)
{
    // The counter is shared by all windows and the number is stored as a dynamic property. A new
    // window at a freed address has no property yet, so it gets a fresh number.
    static quint64 last = 0;
    if (!window)
        return 0;
    QVariant serial = window->property("monkeySerial");
    if (!serial.isValid()) {
        serial = ++last;
        window->setProperty("monkeySerial", serial);
    }
    return serial.toULongLong();
}

// A hidden or missing page yields null, so look aims at the tab area instead.
QWidget *usableScope(QWidget *scope) { return scope && scope->isVisible() ? scope : nullptr; }

// Buttons, input fields, lists and page tabs of `scope` (a screen or a
// window), in the order the program created them.
void collect(QWidget *scope, const QTabBar *programTabs, View &v)
{
    // Matches a key shown in a button's text, such as "(F3)" or "(Shift+F11)", and captures it
    // without the parentheses.
    static const QRegularExpression functionKey(QStringLiteral("\\(((?:Shift\\+)?F\\d+)\\)"));
    const QWidget *window = scope->window();
    // Skips disabled buttons, buttons of another window (a child dialog), and buttons inside a tab
    // bar or an item view, which are parts of those widgets rather than the screen's own buttons.
    for (QAbstractButton *b : scope->findChildren<QAbstractButton *>()) {
        if (!b->isEnabled() || b->window() != window || inside<QTabBar>(b, scope)
            || inside<QAbstractItemView>(b, scope))
            continue;
        if (const auto at = visibleCentre(b)) {
            v.buttons.append({nameOf(b) + QStringLiteral(" \"") + b->text() + QLatin1Char('"'), *at});
            const QRegularExpressionMatch m = functionKey.match(b->text());
            if (m.hasMatch() && !v.functionKeys.contains(m.captured(1)))
                v.functionKeys.append(m.captured(1));
        }
    }
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (!w->isEnabled() || w->window() != window)
            continue;
        // A line edit counts alone only when it is not the inner editor of a combo box, a spin box
        // or a list; those composite widgets count once, as a whole.
        const bool field = (qobject_cast<QLineEdit *>(w) && !inside<QComboBox>(w, scope)
                            && !inside<QAbstractSpinBox>(w, scope) && !inside<QAbstractItemView>(w, scope))
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
        if (field) {
            if (const auto at = visibleCentre(w))
                v.fields.append({nameOf(w), *at});
            continue;
        }
        // The program tab bar is left out here because look gathers it separately, by tooltip. A
        // page tab whose centre lies outside the bar (scrolled away) is skipped.
        if (auto *tabs = qobject_cast<QTabBar *>(w); tabs && tabs != programTabs && tabs->isVisible()) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QPoint at = tabs->mapToGlobal(tabs->tabRect(i).center());
                if (tabs->isTabEnabled(i) && tabs->rect().contains(tabs->tabRect(i).center()) && onScreen(at))
                    v.tabs.append({nameOf(tabs) + QStringLiteral(" \"") + tabs->tabText(i) + QLatin1Char('"'), at});
            }
            continue;
        }
        if (auto *header = qobject_cast<QHeaderView *>(w)) {
            // A title is clicked to sort by it.
            if (header->orientation() != Qt::Horizontal || !header->isVisible() || !header->sectionsClickable())
                continue;
            Grid titles{nameOf(header), {}};
            for (int i = 0; i < header->count(); ++i) {
                // Hidden titles and titles under 6 pixels wide are skipped, and the x test drops
                // titles scrolled out of the header's viewport.
                if (header->isSectionHidden(i) || header->sectionSize(i) < 6)
                    continue;
                const int x = header->sectionViewportPosition(i) + header->sectionSize(i) / 2;
                const QPoint at = header->viewport()->mapToGlobal(QPoint(x, header->height() / 2));
                if (x > 0 && x < header->viewport()->width() && onScreen(at))
                    titles.cells.append({QStringLiteral("%1 title %2").arg(titles.name).arg(i), at});
            }
            if (!titles.cells.isEmpty())
                v.grids.append(titles);
            continue;
        }
        auto *list = qobject_cast<QAbstractItemView *>(w);
        if (!list || !list->isVisible() || !list->model())
            continue;
        Grid grid{nameOf(list), {}};
        const QAbstractItemModel *model = list->model();
        const QRect viewport = list->viewport()->rect();
        // Lists that are not tables are scanned over their first 60 rows. A table is scanned from
        // its first visible row to its last; rowAt returns -1 past the last row, and in that case
        // every row to the end is scanned.
        int first = 0, last = qMin(model->rowCount(), 60) - 1;
        if (auto *table = qobject_cast<QTableView *>(list)) {
            first = qMax(0, table->rowAt(0));
            const int end = table->rowAt(viewport.height() - 1);
            last = end < 0 ? model->rowCount() - 1 : end;
        }
        for (int row = first; row <= last; ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // Intersecting with the viewport aims at the visible part of a partly scrolled
                // cell; a sliver under 4 pixels is skipped.
                const QRect cell = list->visualRect(index) & viewport;
                if (cell.width() < 4 || cell.height() < 4)
                    continue;
                const QPoint at = list->viewport()->mapToGlobal(cell.center());
                if (!onScreen(at))
                    continue;
                const bool tick = (model->flags(index) & Qt::ItemIsUserCheckable)
                    || index.data(Qt::CheckStateRole).isValid();
                grid.cells.append({QStringLiteral("%1 row %2 col %3%4")
                                       .arg(grid.name).arg(row).arg(column)
                                       .arg(tick ? QStringLiteral(" (tick)") : QString()),
                                   at, tick});
            }
        }
        // An empty list still gets one target at its centre, so clicking an empty grid is also
        // tried.
        if (grid.cells.isEmpty()) {
            if (const auto at = visibleCentre(list->viewport()))
                grid.cells.append({grid.name + QStringLiteral(" (empty)"), *at});
        }
        if (!grid.cells.isEmpty())
            v.grids.append(grid);
    }
}

} // namespace

// Returns the reason a box's text looks foreign, or an empty string. The Hangul test comes first,
// so "unable to open" alone reports "no Korean text", while a Korean sentence that quotes
// "duplicate key" reports that sign.
QString ForeignSign(const QString &text)
{
    // Every message of the program is written in Korean: a text without a
    // Hangul letter came from somewhere else.
    if (!hasHangul(text))
        return QStringLiteral("no Korean text");
    for (const char *sign : kForeignSigns) {
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return QString::fromLatin1(sign);
    }
    return {};
}

// m_random starts from the run's seed, which EventLog prints for replaying.
Monkey::Monkey(realinput::Driver &driver, TfrmZZMain &main, EventLog &log, quint64 seed, TextPool pool)
    : m_driver(driver), m_main(main), m_log(log), m_random(seed), m_pool(std::move(pool))
{
}

// Counts the actions of every top menu except the window menu, in one call on the program's
// thread.
int Monkey::menuEntries() const
{
    return m_driver.gui([&] {
        int n = 0;
        for (QAction *top : m_main.menuBar()->actions()) {
            if (top->menu() && top->menu() != m_main.mmuMenuWindow)
                n += int(top->menu()->actions().size());
        }
        return n;
    });
}

View Monkey::look()
{
    // The whole inspection runs inside m_driver.gui on the program's thread; only plain values and
    // a QPointer leave it.
    return m_driver.gui([&] {
        View v;
        TfrmZZMain &main = m_main;
        v.screen = currentProgram(main);
        v.focus = nameOf(QApplication::focusWidget());
        QWidget *active = QApplication::activeWindow();
        QWidget *popup = QApplication::activePopupWidget();
        QWidget *modal = QApplication::activeModalWidget();
        // A popup is answered before the modal window that opened it, and a modal window before
        // whatever is merely active.
        QWidget *window = popup ? popup : modal ? modal : active;
        v.window = serialOf(window);
        v.handle = window;
        v.holder = QStringLiteral("active window %1, focus window %2")
                       .arg(nameOf(active), nameOf(QGuiApplication::focusWindow()));
        if (popup) {
            v.kind = Kind::Popup;
            v.screen += QStringLiteral(" > ") + nameOf(popup);
            return v;
        }
        if (modal) {
            // A modal window can exist while another window holds the keyboard. step then clicks 6
            // pixels in from its top-left corner or waits for activation.
            v.active = active == modal;
            v.activationPoint = modal->mapToGlobal(QPoint(6, 6));
            v.screen += QStringLiteral(" > ") + nameOf(modal);
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                v.kind = Kind::Box;
                v.text = box->text();
                if (!box->informativeText().isEmpty())
                    v.text += QLatin1Char('\n') + box->informativeText();
                for (QAbstractButton *b : box->buttons()) {
                    if (const auto at = visibleCentre(b))
                        v.buttons.append({b->text(), *at});
                }
            } else if (modal->objectName() == QLatin1String("frmPopupWnd")) {
                // Recognised by object name; `rows` is the list's full model row count, not just
                // the visible rows.
                v.kind = Kind::CodeSearch;
                collect(modal, nullptr, v);
                if (auto *list = modal->findChild<QAbstractItemView *>(QStringLiteral("DBGrid")); list && list->model())
                    v.rows = list->model()->rowCount();
            } else if (modal->objectName() == QLatin1String("frmLongRun")) {
                v.kind = Kind::Progress;
            } else if (qobject_cast<QFileDialog *>(modal) || qobject_cast<QAbstractPrintDialog *>(modal)
                       || qobject_cast<QProgressDialog *>(modal)) {
                // These are never scanned for targets: step only sends Escape to them, then forces
                // them closed.
                v.kind = Kind::Foreign;
            } else {
                v.kind = Kind::Dialog;
                collect(modal, nullptr, v);
            }
            return v;
        }
        if (active && active != &main) {
            // A separate top-level window, such as a preview or a report viewer, that is active
            // without being modal.
            v.kind = Kind::Window;
            v.screen += QStringLiteral(" > ") + nameOf(active);
            v.activationPoint = active->mapToGlobal(QPoint(6, 6));
            collect(active, nullptr, v);
            return v;
        }
        v.kind = Kind::Main;
        v.active = active == &main;
        // Reset to the main window, because the active window may be null here, which would give
        // serial 0.
        v.window = serialOf(&main);
        v.handle = &main;
        QTabBar *bar = main.pgcTabs->tabBar();
        if (QWidget *sheet = usableScope(main.pgcTabs->currentWidget())) {
            collect(sheet, bar, v);
            auto *screen = sheet->findChild<TfrmZZI000 *>();
            // On a screen that has a TfrmZZI000, the activation click goes to the middle of its
            // message bar; otherwise it goes to the middle of the page.
            const QWidget *neutral = screen ? static_cast<QWidget *>(screen->stbMessage) : sheet;
            v.activationPoint = neutral->mapToGlobal(QPoint(neutral->width() / 2, neutral->height() / 2));
        } else {
            v.activationPoint = main.panTabs->mapToGlobal(QPoint(8, 8));
        }
        v.openTabs = bar->count();
        // A tab scrolled out of the bar is reached by the bar's arrows, or the window menu.
        for (int i = 0; i < bar->count(); ++i) {
            const QPoint centre = bar->tabRect(i).center();
            if (bar->isVisible() && bar->rect().contains(centre) && onScreen(bar->mapToGlobal(centre)))
                v.programTabs.append({bar->tabToolTip(i), bar->mapToGlobal(centre)});
        }
        // Only named, visible, enabled entries are listed, because openFromMenu finds the entry
        // again by object name; a menu with none, or whose title is off screen, is left out.
        for (QAction *top : main.menuBar()->actions()) {
            if (!top->menu() || top->menu() == main.mmuMenuWindow || !top->isVisible())
                continue;
            QStringList entries;
            for (QAction *entry : top->menu()->actions()) {
                if (entry->isVisible() && entry->isEnabled() && !entry->objectName().isEmpty())
                    entries.append(entry->objectName());
            }
            if (entries.isEmpty())
                continue;
            const QPoint at = main.menuBar()->mapToGlobal(main.menuBar()->actionGeometry(top).center());
            if (!onScreen(at))
                continue;
            v.menus.append({top->text(), at});
            v.menuEntries.append(entries);
        }
        return v;
    });
}

// Besides logging, the driver gets the event as context, so the driver can name the event it was
// sending if it fails.
void Monkey::note(const View &v, const QString &what)
{
    m_log.add(v.screen, v.focus, what);
    m_driver.setContext(QStringLiteral("event %1 [%2]: %3").arg(m_log.count()).arg(v.screen, what));
}

void Monkey::key(const View &v, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &why)
{
    // Backtab is named by hand so the log shows a readable name.
    QString name = QKeySequence(QKeyCombination(modifiers, key)).toString();
    if (key == Qt::Key_Backtab)
        name = QStringLiteral("Backtab");
    note(v, QStringLiteral("key %1%2").arg(name, why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
    m_driver.key(key, modifiers);
}

void Monkey::clickAt(QPoint global, Qt::MouseButton button, bool twice)
{
    // Aimed through the main window, which lives as long as the run: the
    // target itself may be gone by the time the click is sent.
    QPoint local = m_driver.gui([&] { return m_main.mapFromGlobal(global); });
    if (local.isNull())
        local = QPoint(0, 1);   // (0, 0) would mean "the middle" to the driver
    if (twice)
        m_driver.doubleClick(&m_main, local);
    else
        m_driver.click(&m_main, local, button);
}

// The event is logged before the click is sent, so a crash during the click still shows it as the
// last line.
void Monkey::click(const View &v, const Target &target, const QString &what, Qt::MouseButton button, bool twice)
{
    const QString how = twice ? QStringLiteral("double-click") : button == Qt::RightButton ? QStringLiteral("right-click")
                                                                                           : QStringLiteral("click");
    note(v, QStringLiteral("%1 %2 %3").arg(how, what, target.name));
    clickAt(target.at, button, twice);
}

bool Monkey::step()
{
    // The first word of `screen` is the current program id, or "-" on the empty main window; the
    // set of ids seen is kept in m_figures.
    const View v = look();
    // A program of the menu, not the main window's empty area ("-").
    if (const QString program = v.screen.section(QLatin1Char(' '), 0, 0); program != QLatin1String("-"))
        m_figures.screens.insert(program);
    // Returns false only here, when ownMessage flags a box; the caller then stops the run with
    // m_finding.
    if (!ownMessage(v))
        return false;
    // An inactive window does not advance m_sameWindow: the step waits up to 1.5 s, and if the
    // keyboard has not come back it clicks or asks the window manager.
    if (!v.active) {
        // A box that just closed hands the keyboard back a moment later, as
        // on every desktop; keys sent meanwhile would go nowhere.
        if (m_driver.waitFor([&] { return !v.handle || QApplication::activeWindow() == v.handle; }, 1500))
            return true;
        activate(v);
        return true;
    }
    // 0 for a window first seen, otherwise one more than the previous step's count; the thresholds
    // below escalate on it.
    m_sameWindow = v.window == m_lastWindow ? m_sameWindow + 1 : 0;
    m_lastWindow = v.window;
    switch (v.kind) {
    case Kind::Box:
        answerBox(v);
        break;
    case Kind::CodeSearch:
        answerCodeSearch(v);
        break;
    case Kind::Progress:
        // While the window has lasted fewer than 100 steps, 85% of steps wait 300 ms; from the
        // 100th step on, every step presses Escape.
        if (m_sameWindow < 100 && chance(85)) {
            note(v, QStringLiteral("wait for the run"));
            m_driver.settle(300);
        } else {
            key(v, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("stop the run"));
        }
        break;
    case Kind::Foreign:
        // Escape on the first three steps (counts 0, 1 and 2), then forceClose.
        if (m_sameWindow < 3)
            key(v, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("cancel"));
        else
            forceClose(v, QStringLiteral("cancel"));
        break;
    case Kind::Popup:
        answerPopup(v);
        break;
    case Kind::Dialog:
        // Up to 39 steps: 12% Escape, the rest normal input; from 40, Escape only; from 50, forced
        // closing.
        if (m_sameWindow >= 50)
            forceClose(v, QStringLiteral("close"));
        else if (m_sameWindow >= 40 || chance(12))
            key(v, Qt::Key_Escape);
        else
            actOnScreen(v, false);
        break;
    case Kind::Window:
        // Escape is likelier here (40%) and the window is forced shut after 12 steps.
        if (m_sameWindow >= 12)
            forceClose(v, QStringLiteral("close by its title bar"));
        else if (chance(40))
            key(v, Qt::Key_Escape);
        else
            actOnScreen(v, false);
        break;
    case Kind::Main:
        actOnScreen(v, true);
        break;
    }
    return true;
}

// Only message boxes are checked; the reason and text go to m_finding and are logged as a FINDING
// line.
bool Monkey::ownMessage(const View &v)
{
    if (v.kind != Kind::Box)
        return true;
    const QString sign = ForeignSign(v.text);
    if (sign.isEmpty())
        return true;
    m_finding = QStringLiteral("a box that is not the program's own message (%1):\n%2").arg(sign, v.text);
    note(v, QStringLiteral("FINDING: box \"%1\"").arg(v.text));
    return false;
}

void Monkey::answerBox(const View &v)
{
    // Counted once per box, on its first step.
    if (m_sameWindow == 0)
        ++m_figures.boxes;
    const QString said = QStringLiteral("box \"%1\"").arg(v.text);
    // Steps 0–3 answer at random, steps 4–7 click the first button, and from step 8 the box is
    // forced closed.
    if (m_sameWindow >= 8) {
        forceClose(v, QStringLiteral("answer"));
    } else if (m_sameWindow >= 4 && !v.buttons.isEmpty()) {
        click(v, v.buttons.first(), QStringLiteral("the first button of ") + said);
    } else {
        // 75% Return, 15% Escape, 10% a random button; without buttons, always Return.
        const int r = below(100);
        if (r < 75 || v.buttons.isEmpty())
            key(v, Qt::Key_Return, Qt::NoModifier, said);
        else if (r < 90)
            key(v, Qt::Key_Escape, Qt::NoModifier, said);
        else
            click(v, v.buttons.at(below(int(v.buttons.size()))), said + QStringLiteral(" button"));
    }
}

void Monkey::answerCodeSearch(const View &v)
{
    if (m_sameWindow == 0)
        ++m_figures.codeSearches;
    if (m_sameWindow >= 12) {
        forceClose(v, QStringLiteral("cancel"));
        return;
    }
    // The last grid named "DBGrid" is used; it stays null if the list showed no cells.
    const Grid *list = nullptr;
    for (const Grid &g : v.grids) {
        if (g.name == QLatin1String("DBGrid"))
            list = &g;
    }
    // From the 8th step r is fixed at 99, which misses every branch below, so the search is
    // cancelled with Escape.
    const int r = m_sameWindow >= 8 ? 99 : below(100);
    if (v.rows > 0 && r < 50) {
        // Down leaves the search text for the list; Enter there picks.
        const int down = below(qMin(v.rows, 6));
        note(v, QStringLiteral("code search: pick row %1 of %2 by keys").arg(down).arg(v.rows));
        m_driver.key(Qt::Key_Down);
        for (int i = 0; i < down; ++i)
            m_driver.key(Qt::Key_Down);
        m_driver.key(Qt::Key_Return);
    } else if (v.rows > 0 && list && r < 65) {
        // A double-click on a random visible cell of the list; reached only with r 50–64 (or 0–64
        // when the list has rows but no visible cells).
        const Target &cell = list->cells.at(below(int(list->cells.size())));
        click(v, cell, QStringLiteral("code search: pick"), Qt::LeftButton, true);
    } else if (r < (v.rows > 0 ? 80 : 40)) {
        // Searching takes r up to 79 when the list has rows, but only up to 39 when it is empty;
        // the rest cancels.
        const QString text = madeUpText();
        note(v, QStringLiteral("code search: search for \"%1\"").arg(text));
        // The text is typed into the search field when one named "Edit" is found, after selecting
        // its old text; otherwise it goes wherever the focus is.
        for (const Target &field : v.fields) {
            if (field.name == QLatin1String("Edit")) {
                clickAt(field.at);
                m_driver.key(Qt::Key_A, Qt::ControlModifier);
            }
        }
        m_driver.type(text);
        m_driver.key(Qt::Key_Return);
    } else {
        key(v, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("code search: cancel"));
    }
}

void Monkey::answerPopup(const View &v)
{
    // Same escalation as boxes: from 8 steps forced, from 4 Escape only; before that, 30% Escape.
    if (m_sameWindow >= 8) {
        forceClose(v, QStringLiteral("close"));
    } else if (m_sameWindow >= 4 || chance(30)) {
        key(v, Qt::Key_Escape);
    } else {
        // down is 0–4 and the loop sends down+1 Downs, so the entry chosen is the first to the
        // fifth.
        const int down = below(5);
        note(v, QStringLiteral("choose entry %1 (Down, Enter)").arg(down));
        for (int i = 0; i <= down; ++i)
            m_driver.key(Qt::Key_Down);
        m_driver.key(Qt::Key_Return);
    }
}

void Monkey::openFromMenu(const View &v)
{
    // actOnScreen gives menus weight 0 when there are none, and look keeps only non-empty entry
    // lists, so both random picks have a range of at least 1.
    const int m = below(int(v.menus.size()));
    const QStringList &entries = v.menuEntries.at(m);
    const int e = below(int(entries.size()));
    const bool byKeys = chance(30);
    const QString id = entries.at(e);
    note(v, QStringLiteral("menu %1 > %2 (%3)").arg(v.menus.at(m).name, id, byKeys ? QStringLiteral("keys") : QStringLiteral("mouse")));
    clickAt(v.menus.at(m).at);
    QPointer<QMenu> menu;
    // The menu counts as open only when the active popup is a QMenu holding the chosen entry,
    // within 2 s.
    const bool opened = m_driver.waitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && menu->findChild<QAction *>(id);
    }, 2000);
    if (!opened) {
        // The menu did not open (the click went to a window that took the
        // keyboard meanwhile): the entry is chosen as the menu would.
        note(v, QStringLiteral("menu did not open: %1 chosen by its entry").arg(id));
        // The stray popup is closed and the QAction is triggered directly, by its object name
        // under the menu bar.
        m_driver.gui([&] {
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
            if (auto *entry = m_main.menuBar()->findChild<QAction *>(id))
                entry->trigger();
        });
        m_driver.settle();
        return;
    }
    // e+1 Downs, then Return.
    if (byKeys) {
        for (int i = 0; i <= e; ++i)
            m_driver.key(Qt::Key_Down);
        m_driver.key(Qt::Key_Return);
    } else {
        // The entry's position is read again on the program's thread; (-1, -1) means the menu or
        // entry is gone, and then nothing is clicked.
        const QPoint at = m_driver.gui([&] {
            QAction *entry = menu ? menu->findChild<QAction *>(id) : nullptr;
            return entry ? menu->mapToGlobal(menu->actionGeometry(entry).center()) : QPoint(-1, -1);
        });
        if (at.x() >= 0)
            clickAt(at);
    }
}

void Monkey::actOnScreen(const View &v, bool withMenus)
{
    // Weights of a working user's input: keys and typing most, clicks on
    // what the screen offers, now and then another program or window size.
    const int menu = !withMenus || v.menus.isEmpty() ? 0 : v.openTabs == 0 ? 60 : v.openTabs < 10 ? 5 : 1;
    const int weights[] = {
        menu,                                            // 0 open a program
        22,                                              // 1 function key
        15,                                              // 2 typing
        20,                                              // 3 moving keys
        v.grids.isEmpty() ? 0 : 12,                      // 4 grid cell
        v.buttons.isEmpty() ? 0 : 10,                    // 5 button
        v.fields.isEmpty() ? 0 : 6,                      // 6 field
        v.programTabs.size() > 1 ? 3 : 0,                // 7 program tab
        v.tabs.isEmpty() ? 0 : 2,                        // 8 page tab of the screen
        withMenus ? 1 : 0,                               // 9 window size
    };
    // The three constant weights (22, 15 and 20) keep the total above zero, so below(total) always
    // has a range.
    int total = 0;
    for (const int w : weights)
        total += w;
    int r = below(total);
    int choice = 0;
    // Zero weights are never chosen, because r is never below 0. With weights
    // {0,22,15,20,0,10,6,0,0,1} and r=40: skip 0, subtract 22 to get 18, subtract 15 to get 3, and
    // 3 < 20 picks choice 3, moving keys.
    while (r >= weights[choice])
        r -= weights[choice++];

    switch (choice) {
    case 0:
        openFromMenu(v);
        return;
    case 1: {
        QString name;
        if (!v.functionKeys.isEmpty() && chance(80))
            name = v.functionKeys.at(below(int(v.functionKeys.size())));
        else
            name = QStringLiteral("F%1").arg(1 + below(12));
        // Closing comes less often than the screen's work.
        if (name == QLatin1String("F12") && chance(50))
            name = QStringLiteral("F3");
        const bool shift = name.startsWith(QLatin1String("Shift+"));
        // The number after the last 'F': "Shift+F11" gives 11, so F11 with Shift; Qt's F-key codes
        // run in sequence from Key_F1.
        const int n = name.section(QLatin1Char('F'), -1).toInt();
        key(v, Qt::Key(Qt::Key_F1 + n - 1), shift ? Qt::ShiftModifier : Qt::NoModifier);
        return;
    }
    case 2:
        typeSomething(v);
        return;
    case 3: {
        static const std::pair<Qt::Key, int> moves[] = {
            {Qt::Key_Tab, 25},     {Qt::Key_Backtab, 8}, {Qt::Key_Return, 20}, {Qt::Key_Down, 12},
            {Qt::Key_Up, 6},       {Qt::Key_Right, 5},   {Qt::Key_Left, 5},    {Qt::Key_Escape, 4},
            {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},  {Qt::Key_Home, 2},    {Qt::Key_End, 2},
            {Qt::Key_Space, 3},    {Qt::Key_Backspace, 2}, {Qt::Key_Delete, 2}, {Qt::Key_Insert, 1},
        };
        int sum = 0;
        for (const auto &[k, w] : moves)
            sum += w;
        // The move weights sum to 102, so m runs 0–104; 102, 103 and 104 send Ctrl+Down,
        // Ctrl+Right and Ctrl+A.
        int m = below(sum + 3);
        if (m >= sum) {
            // The grids' fill-down and widening, and select-all.
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Right, Qt::Key_A};
            // m − sum is 0, 1 or 2 here.
            key(v, keys[m - sum], Qt::ControlModifier);
            return;
        }
        for (const auto &[k, w] : moves) {
            if (m < w) {
                key(v, k);
                return;
            }
            m -= w;
        }
        return;
    }
    case 4: {
        // Half of the draws that land on a grid whose name ends with "QHeaderView" are drawn
        // again; the new draw may land on titles again.
        int g = below(int(v.grids.size()));
        // Titles (sorting) less often than the rows under them.
        if (v.grids.at(g).name.endsWith(QLatin1String("QHeaderView")) && chance(50))
            g = below(int(v.grids.size()));
        const Grid &grid = v.grids.at(g);
        QList<const Target *> ticks;
        for (const Target &cell : grid.cells) {
            if (cell.tick)
                ticks.append(&cell);
        }
        // When the grid has tickable cells, 30% of picks take one of them; otherwise any cell is
        // taken.
        const Target &cell = !ticks.isEmpty() && chance(30) ? *ticks.at(below(int(ticks.size())))
                                                            : grid.cells.at(below(int(grid.cells.size())));
        // 82% single click, 14% double-click, 4% right-click.
        const int how = below(100);
        if (how < 82)
            click(v, cell, QStringLiteral("cell"));
        else if (how < 96)
            click(v, cell, QStringLiteral("cell"), Qt::LeftButton, true);
        else
            click(v, cell, QStringLiteral("cell"), Qt::RightButton);
        return;
    }
    case 5: {
        // A button named "bbtClose …" is drawn again half the time, so closing comes roughly half
        // as often as any other button.
        int b = below(int(v.buttons.size()));
        // Closing comes less often than the screen's work.
        if (v.buttons.at(b).name.startsWith(QLatin1String("bbtClose ")) && chance(50))
            b = below(int(v.buttons.size()));
        click(v, v.buttons.at(b), QStringLiteral("button"));
        return;
    }
    case 6:
        click(v, v.fields.at(below(int(v.fields.size()))), QStringLiteral("field"));
        return;
    case 7:
        click(v, v.programTabs.at(below(int(v.programTabs.size()))), QStringLiteral("program tab"));
        return;
    case 8:
        click(v, v.tabs.at(below(int(v.tabs.size()))), QStringLiteral("page tab"));
        return;
    default: {
        // s runs 0–6: 0–4 pick a listed size and 5–6 maximize, so maximizing has 2 chances in 7.
        const int s = below(int(kWindowSizes.size()) + 2);
        if (s >= int(kWindowSizes.size())) {
            note(v, QStringLiteral("maximize the main window"));
            m_driver.gui([&] { m_main.showMaximized(); });
        } else {
            const QSize size = kWindowSizes.at(s);
            note(v, QStringLiteral("resize the main window to %1x%2").arg(size.width()).arg(size.height()));
            m_driver.gui([&] {
                // showNormal first, so the resize applies to a window that is not maximized.
                m_main.showNormal();
                m_main.resize(size);
            });
        }
        m_driver.settle(150);
        return;
    }
    }
}

// The bands of r: 0–19 digits, 20–32 fixed amounts, 33–49 a code from the pool (Korean words
// instead when the pool has no codes), 50–65 Korean words, 66–79 dates, 80–85 year-months, 86–93
// letters, 94–99 odd characters.
QString Monkey::madeUpText()
{
    const QDate today = m_pool.today;
    const int r = below(100);
    if (r < 20) {
        // Usually 1–8 digits; 10% of the time 20 digits, longer than most fields take.
        const int n = chance(10) ? 20 : 1 + below(8);
        QString digits;
        for (int i = 0; i < n; ++i)
            digits += QChar(u'0' + below(10));
        return digits;
    }
    if (r < 33) {
        static const char *const amounts[] = {"0", "1", "12.5", "-3", "1000000", "0.00001", "99999999", "3.14159"};
        return QString::fromLatin1(amounts[below(8)]);
    }
    // Half the time the whole code, otherwise its first 1 to all of its characters.
    if (r < 50 && !m_pool.codes.isEmpty()) {
        const QString code = m_pool.codes.at(below(int(m_pool.codes.size())));
        return chance(50) ? code : code.left(1 + below(int(code.size())));
    }
    if (r < 66) {
        const QString word = kKoreanWords.at(below(int(kKoreanWords.size())));
        return chance(20) ? word + QLatin1Char(' ') + QString::number(1 + below(20)) : word;
    }
    if (r < 80) {
        // A day up to 419 days back; forms 0–5 use dashes and forms 6–8 use eight digits.
        const QDate day = today.addDays(-below(420));
        const int form = below(10);
        if (form == 9)
            return QStringLiteral("%1-13-45").arg(today.year());   // no such day
        return day.toString(form < 6 ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyyMMdd"));
    }
    if (r < 86)
        return today.addMonths(-below(14)).toString(QStringLiteral("yyyyMM"));
    if (r < 94) {
        QString letters;
        // 1–6 letters, each uppercase with 70% chance.
        const int n = 1 + below(6);
        for (int i = 0; i < n; ++i)
            letters += QChar((chance(70) ? u'A' : u'a') + below(26));
        return letters;
    }
    // What slips in: quotes, the wildcards of LIKE, a blank.
    static const char *const odd[] = {"'", "%", "_", "a'b", "100%", " ", "--", "-"};
    return QString::fromLatin1(odd[below(8)]);
}

void Monkey::typeSomething(const View &v)
{
    // 15% of typing first presses Ctrl+A, so the text replaces the field's content instead of
    // adding to it.
    const bool replace = chance(15);
    const QString text = madeUpText();
    note(v, QStringLiteral("type \"%1\"%2").arg(text, replace ? QStringLiteral(" over Ctrl+A") : QString()));
    if (replace)
        m_driver.key(Qt::Key_A, Qt::ControlModifier);
    m_driver.type(text);
}

void Monkey::activate(const View &v)
{
    // The log line names what holds the keyboard instead.
    note(v, QStringLiteral("click to give the window the keyboard (%1)").arg(v.holder));
    clickAt(v.activationPoint);
    // Done when the window becomes active within 1 s, or when it is gone.
    if (m_driver.waitFor([&] { return !v.handle || QApplication::activeWindow() == v.handle; }, 1000))
        return;
    // As a user would through the task bar: the window manager activates it.
    note(v, QStringLiteral("activate the window by the window manager"));
    // The QPointer is checked on the program's thread, since the window may have closed meanwhile.
    m_driver.gui([&] {
        if (v.handle)
            v.handle->activateWindow();
    });
    m_driver.settle();
}

void Monkey::forceClose(const View &v, const QString &how)
{
    // Not a finding: a window that kept no key for many tries is closed as
    // its title bar's button would, and counted.
    ++m_figures.forced;
    note(v, QStringLiteral("%1 the window that takes no key").arg(how));
    // Tried in order: an open popup, the modal window as a QDialog, then any active window other
    // than the main window, which is never closed. The count in m_figures grows even when none of
    // these applies.
    m_driver.gui([&] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        else if (QWidget *active = QApplication::activeWindow(); active && active != &m_main)
            active->close();
    });
    m_driver.settle();
}

bool Monkey::closeEverything(int budget)
{
    // Each round uses up one unit of budget, including rounds spent waiting for activation. The
    // loop returns true as soon as the main window is active with no program tab open, and false
    // on a finding.
    for (; budget > 0; --budget) {
        const View v = look();
        if (!ownMessage(v))
            return false;
        // Unlike step, this activates right after a failed wait and spends the round.
        if (!v.active) {
            if (!m_driver.waitFor([&] { return !v.handle || QApplication::activeWindow() == v.handle; }, 1500))
                activate(v);
            continue;
        }
        // Escalation counts the same way as in step, so a window that keeps ignoring keys is
        // forced closed after four rounds.
        m_sameWindow = v.window == m_lastWindow ? m_sameWindow + 1 : 0;
        m_lastWindow = v.window;
        switch (v.kind) {
        case Kind::Box:
            answerBox(v);
            break;
        case Kind::Progress:
            // A long run is waited for here and never stopped with Escape.
            note(v, QStringLiteral("wait for the run"));
            m_driver.settle(300);
            break;
        case Kind::Main:
            if (v.openTabs == 0)
                return true;
            // F12 on the main window, the key actOnScreen treats as closing, shuts the current
            // program, one tab per round.
            key(v, Qt::Key_F12, Qt::NoModifier, QStringLiteral("closing the day"));
            break;
        default:
            // Any other window gets Escape for four rounds, then is forced closed.
            if (m_sameWindow >= 4)
                forceClose(v, QStringLiteral("close"));
            else
                key(v, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("closing the day"));
            break;
        }
    }
    // What still stands is closed for the user, so that the program can end.
    for (int n = 0; n < 20; ++n) {
        // Once the budget is spent, up to 20 forced closes clear the remaining modal windows and
        // popups; true is returned even if some still stand.
        const bool open = m_driver.gui([] { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); });
        if (!open)
            break;
        forceClose(look(), QStringLiteral("at the end, close"));
    }
    return true;
}
