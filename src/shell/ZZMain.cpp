/*
 * Builds the main window: a menu bar read from the menu and rights tables for the user's project
 * and employee number, and a tab widget holding one program screen per tab. A window menu's first,
 * hidden entry closes the active screen, and its later entries follow the tabs one to one.
 * OpenProgram adds a tab, asks CreateProgramForm for the screen, and HostForm places that screen
 * in the tab; removeActiveTab takes the tab and its window entry away again. While no tab is open,
 * the first-start panel takes the tab widget's place and is read again whenever the last tab
 * closes.
 */
#include "shell/ZZMain.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZZI000.h"
#include "session/Dialogs.h"
#include "shell/LauncherLink.h"
#include "session/Session.h"
#include "shell/FirstStart.h"
#include "shell/ZZD000.h"
#include "widgets/FocusRing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Fetches the caption for the window title, keyed by the upper-cased database user.
const char *const kDbTitle = "SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :P0";

// Only menus whose DISPLAY_SEQ is above zero are listed, in that order.
const char *const kMenus =
    "SELECT MENU_ID, MENU_NAME FROM ZA040MS WHERE PROJECT_ID = :P0 AND DISPLAY_SEQ > 0 ORDER BY DISPLAY_SEQ";

// Level grants joined with personal additions, personal removals taken away.
const char *const kMenuPrograms =
    "SELECT A.MENU_ID, A.PROGRAM_ID, A.PROGRAM_NAME FROM ZA050MS A "
    "WHERE A.PROJECT_ID = :P0 AND A.MENU_ID = :P1 AND A.DISPLAY_SEQ > 0 "
    "  AND A.PROGRAM_ID IN ("
    "    SELECT G.PROGRAM_ID FROM ZA140MS G, ZA130MS L "
    "     WHERE G.PROJECT_ID = :P0 AND L.EMP_NO = :P2 AND L.PROJECT_ID = :P0 "
    "       AND G.PROJECT_LEVEL = L.PROJECT_LEVEL "
    "    UNION ALL "
    "    SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'Y' "
    "    EXCEPT "
    "    SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'N') "
    "ORDER BY A.DISPLAY_SEQ";

// The two marks: an inactive and the active program.
QIcon markIcon(bool active)
{
    // A 12-pixel pixmap holding an 8-pixel dot two pixels in from each edge.
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(active ? QColor(0, 150, 60) : QColor(170, 170, 170));
    p.drawEllipse(2, 2, 8, 8);
    return QIcon(pm);
}

} // namespace

TfrmZZMain::TfrmZZMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmZZMain"));
    setWindowTitle(QStringLiteral("구매 자재 관리"));
    setMinimumSize(1024, 746);
    QFont f(QStringLiteral("NanumGothicCoding"));
    f.setPixelSize(12);
    setFont(f);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel and the tab widget are shown in turn: the panel while no tab is open, the tab
    // widget otherwise.
    panTabs = new QFrame(central);
    panTabs->setObjectName(QStringLiteral("panTabs"));
    panTabs->setFrameShape(QFrame::Box);
    panTabs->setAutoFillBackground(true);
    panTabs->setBackgroundRole(QPalette::Dark);
    auto *hintLayout = new QVBoxLayout(panTabs);
    panFirstStart = new FirstStartHint(
        panTabs, [this](const QString &id) { return menuEntryOf(id); },
        [this](const QString &id) {
            // Opens the program through the menu entry whose object name is the program id, so the
            // hint takes the same path as a click and finds nothing for a program outside the
            // user's menu.
            if (auto *entry = menuBar()->findChild<QAction *>(id))
                entry->trigger();
        });
    panFirstStart->hide();
    hintLayout->addWidget(panFirstStart, 0, Qt::AlignCenter);
    pgcTabs = new QTabWidget(central);
    pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
    pgcTabs->setVisible(false);
    layout->addWidget(pgcTabs);
    layout->addWidget(panTabs);
    setCentralWidget(central);
    // The cursor belongs in a screen, where its keys live: a click on a tab
    // brings the screen forward with the cursor where it was left.
    pgcTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    widgets::InstallFocusRing(qApp);
    connect(pgcTabs, &QTabWidget::currentChanged, this, &TfrmZZMain::pgcTabsChange);
    // This is connected after pgcTabsChange, so the marks are updated before the focus moves.
    connect(pgcTabs, &QTabWidget::currentChanged, this, &TfrmZZMain::focusCurrentScreen);

    mmuMenuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
    mmuMenuWindowClose = mmuMenuWindow->addAction(QStringLiteral("종료"));
    mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
    mmuMenuWindowClose->setVisible(false);
    connect(mmuMenuWindowClose, &QAction::triggered, this, &TfrmZZMain::mmuMenuWindowCloseClick);
    // A hidden entry's shortcut does not fire in Qt; the window carries its F12.
    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_F12), this);
    closeKey->setObjectName(QStringLiteral("mmuMenuWindowCloseKey"));
    connect(closeKey, &QShortcut::activated, mmuMenuWindowClose, &QAction::trigger);
}

bool TfrmZZMain::FormCreate()
{
    const QSettings ini(gAppDir + QStringLiteral("Main.ini"), QSettings::IniFormat);
    bool number = false;
    // Example: a PROGRAM_COUNT of 5 allows five tabs, while "abc", 0 or -3 fall back to
    // kDefaultMaxPrograms, which is 10.
    const int count = ini.value(QStringLiteral("MAIN/PROGRAM_COUNT"), kDefaultMaxPrograms).toInt(&number);
    // A value that is no count at all would refuse every program.
    m_maxPrograms = number && count > 0 ? count : kDefaultMaxPrograms;
    try {
        // A false from BuildMenu means there is no open connection; an exception from a query is
        // shown and also ends start-up.
        if (!BuildMenu())
            return false;
    } catch (const std::exception &e) {
        ShowStandardError(e);
        return false;
    }
    setWindowTitle(windowTitle() + QStringLiteral("(") + gDbTitle + QStringLiteral(")"));
    // Read after the menu is built, because the hint's menuEntry callback looks entries up in it.
    refreshFirstStart();
    return true;
}

QString TfrmZZMain::menuEntryOf(const QString &programId) const
{
    // Finds the entry by the object name BuildMenu gave it; window-menu entries carry the id only
    // as a tooltip, so they are never found here. The entry's parent is the menu that created it
    // through addAction.
    const QAction *entry = menuBar()->findChild<QAction *>(programId);
    const auto *menu = entry ? qobject_cast<const QMenu *>(entry->parent()) : nullptr;
    return menu ? menu->title() + QStringLiteral(" > ") + entry->text() : QString();
}

// Read whenever the empty area shows again: the user may have loaded a step meanwhile.
void TfrmZZMain::refreshFirstStart()
{
    RunUserAction([this] { panFirstStart->refresh(TfrmZZD000::instance()->dbsDB, ProjectId()); });
}

bool TfrmZZMain::BuildMenu()
{
    auto *data = TfrmZZD000::instance();
    // Without a data module, or with a closed connection, no menu is built and FormCreate ends
    // start-up.
    if (!data || !data->dbsDB.isOpen())
        return false;
    db::Connection &conn = data->dbsDB;
    const QString project = ProjectId();
    gDbTitle = db::Query::scalar(conn, QString::fromLatin1(kDbTitle), {{QStringLiteral("P0"), gDbUser.toUpper()}});

    db::Query menus(conn, QString::fromLatin1(kMenus));
    menus.bind(QStringLiteral("P0"), project).exec();
    while (menus.next()) {
        // Runs one query per menu. UNION ALL and EXCEPT bind equally and run left to right, so a
        // personal removal drops a program whether a level grant or a personal addition brought it
        // in, and EXCEPT also removes duplicates.
        db::Query programs(conn, QString::fromLatin1(kMenuPrograms));
        programs.bind(QStringLiteral("P0"), project)
            .bind(QStringLiteral("P1"), menus.text(QStringLiteral("MENU_ID")))
            .bind(QStringLiteral("P2"), gEmpNo)
            .exec();
        QMenu *menu = nullptr;
        while (programs.next()) {
            // The menu is created at its first permitted program, so a menu with none never
            // appears.
            if (!menu) {
                menu = new QMenu(menus.text(QStringLiteral("MENU_NAME")), menuBar());
                menu->setObjectName(QStringLiteral("mmuMenu") + menus.text(QStringLiteral("MENU_ID")));
                // Each menu is inserted before the window menu, which therefore stays last in the
                // bar.
                menuBar()->insertMenu(mmuMenuWindow->menuAction(), menu);
            }
            QAction *entry = menu->addAction(programs.text(QStringLiteral("PROGRAM_NAME")));
            // The object name is what menuEntryOf and the hint's open callback search for; the
            // tooltip is what MenuProgramClick passes on as the id.
            entry->setObjectName(programs.text(QStringLiteral("PROGRAM_ID")));
            entry->setToolTip(programs.text(QStringLiteral("PROGRAM_ID")));
            connect(entry, &QAction::triggered, this, &TfrmZZMain::MenuProgramClick);
        }
    }
    return true;
}

void TfrmZZMain::MenuProgramClick()
{
    // The sender is either a program entry or a window-menu entry; both keep the program id in
    // their tooltip, so a window entry just brings its open tab forward.
    if (auto *entry = qobject_cast<QAction *>(sender()))
        OpenProgram(entry->text(), entry->toolTip());
}

bool TfrmZZMain::OpenProgram(const QString &caption, const QString &programId)
{
    // Tabs are matched by their tooltip, which holds the program id.
    for (int i = 0; i < pgcTabs->count(); ++i) {
        if (pgcTabs->tabToolTip(i) == programId) {
            pgcTabs->setCurrentIndex(i);
            pgcTabsChange();
            return false;
        }
    }
    // The count is checked before the new tab is added: with a limit of 10, the eleventh program
    // is refused.
    if (pgcTabs->count() >= m_maxPrograms) {
        ShowError(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(m_maxPrograms));
        return false;
    }
    QString shown = caption;
    // The caption loses its accelerator suffix: "Items(&I)" becomes "Items".
    if (const qsizetype cut = shown.indexOf(QLatin1String("(&")); cut >= 0)
        shown.truncate(cut);

    pgcTabs->setVisible(true);
    panTabs->setVisible(false);
    auto *sheet = new QWidget;
    auto *sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    // The tab is added and made current before the screen exists, so that HostForm finds it as the
    // last tab.
    const int index = pgcTabs->addTab(sheet, shown);
    pgcTabs->setTabToolTip(index, programId);
    pgcTabs->setCurrentIndex(index);

    QWidget *screen = nullptr;
    try {
        screen = CreateProgramForm(programId);
        if (!screen)
            ShowInfo(QStringLiteral("%1 프로그램은 아직 준비되지 않았습니다.").arg(programId));
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
    // With no screen, the tab is taken out again and its sheet deleted, since removeTab does not
    // delete the page. The panel returns if no tab is left.
    if (!screen) {
        pgcTabs->removeTab(index);
        delete sheet;
        pgcTabs->setVisible(pgcTabs->count() > 0);
        panTabs->setVisible(pgcTabs->count() == 0);
        pgcTabsChange();
        return false;
    }
    // This entry is appended after the hidden close entry and the earlier tabs' entries, so tab i
    // has its entry at position i + 1; pgcTabsChange and removeActiveTab rely on that.
    QAction *entry = mmuMenuWindow->addAction(shown);
    entry->setToolTip(programId);
    connect(entry, &QAction::triggered, this, &TfrmZZMain::MenuProgramClick);
    pgcTabsChange();
    return true;
}

// The frame itself knows no program; a subclass returns the hosted screen.
QWidget *TfrmZZMain::CreateProgramForm(const QString &) { return nullptr; }

QWidget *TfrmZZMain::HostForm(QWidget *screen)
{
    // The screen goes into the last tab, which is the one OpenProgram has just added.
    QWidget *sheet = pgcTabs->widget(pgcTabs->count() - 1);
    screen->setParent(sheet, Qt::Widget);   // without a border: hosted
    sheet->layout()->addWidget(screen);
    screen->show();
    if (!screen->focusWidget())
        FocusFirstIn(screen);   // the focus moves into the new screen, unless it placed the cursor itself
    return screen;
}

void TfrmZZMain::pgcTabsChange()
{
    // entries[0] is the hidden close entry, hence the offset of one.
    const QList<QAction *> entries = mmuMenuWindow->actions();
    for (int i = 0; i < pgcTabs->count(); ++i) {
        const bool active = i == pgcTabs->currentIndex();
        pgcTabs->setTabIcon(i, markIcon(active));
        // The guard covers currentChanged firing while OpenProgram has added a tab but not yet its
        // window entry.
        if (i + 1 < entries.size())
            entries[i + 1]->setIcon(markIcon(active));
    }
}

void TfrmZZMain::focusCurrentScreen()
{
    QWidget *sheet = pgcTabs->currentWidget();
    // There is nothing to do when the focus is already inside this tab, or when the sheet holds no
    // screen yet, as between addTab and HostForm.
    if (!sheet || sheet->isAncestorOf(QApplication::focusWidget()) || sheet->layout()->count() == 0)
        return;
    QWidget *screen = sheet->layout()->itemAt(0)->widget();
    if (!screen)
        return;
    // The widget that last had focus gets it back if it is still visible and enabled; otherwise
    // the screen's first widget gets it.
    if (QWidget *last = screen->focusWidget(); last && last->isVisibleTo(screen) && last->isEnabled())
        last->setFocus(Qt::OtherFocusReason);
    else
        FocusFirstIn(screen);
}

void TfrmZZMain::mmuMenuWindowCloseClick()
{
    QWidget *sheet = pgcTabs->currentWidget();
    // This only asks the screen to close; the tab itself is not removed here but by
    // removeActiveTab.
    if (!sheet || sheet->layout()->count() == 0)
        return;
    if (QWidget *screen = sheet->layout()->itemAt(0)->widget())
        screen->close();
}

void TfrmZZMain::removeActiveTab()
{
    const int index = pgcTabs->currentIndex();
    // An index of -1 means no tab is open.
    if (index < 0)
        return;
    const QList<QAction *> entries = mmuMenuWindow->actions();
    // The tab's window entry sits one position after the tab index.
    if (index + 1 < entries.size()) {
        mmuMenuWindow->removeAction(entries[index + 1]);
        entries[index + 1]->deleteLater();
    }
    QWidget *sheet = pgcTabs->widget(index);
    pgcTabs->removeTab(index);
    sheet->hide();
    // The screen is still inside its own close handling: free it afterwards.
    sheet->deleteLater();
    pgcTabs->setVisible(pgcTabs->count() > 0);
    panTabs->setVisible(pgcTabs->count() == 0);
    pgcTabsChange();
    // While the window is closing its tabs, the hint is not read again.
    if (pgcTabs->count() == 0 && !m_closing)
        refreshFirstStart();
}

void TfrmZZMain::closeEvent(QCloseEvent *event)
{
    // m_closing stays true until this handler returns and is then restored.
    const QScopedValueRollback closing(m_closing, true);
    // Sends one close request per open tab, each to the current screen. If every screen closes,
    // the count reaches zero and the window closes; if one refuses, tabs remain and the close is
    // ignored.
    for (int n = pgcTabs->count(); n > 0; --n)
        mmuMenuWindowCloseClick();
    NotifyLauncherClosed();
    if (pgcTabs->count() == 0)
        event->accept();
    else
        event->ignore();
}

#include "moc_ZZMain.cpp"
