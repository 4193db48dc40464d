// The main window as a user meets it: the menu of his rights, program tabs,
// the window menu, closing tabs and the window.

#include "db/DbError.h"
#include "db/Query.h"
#include "framework/ProgramTable.h"
#include "framework/ScreenLayout.h"
#include "framework/ZZI000.h"
#include "shell/LauncherLink.h"
#include "app/O0Main.h"
#include "session/Session.h"
#include "shell/FirstStart.h"
#include "support/DialogRecorder.h"
#include "support/LauncherListener.h"
#include "support/Session.h"
#include "widgets/GridBase.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The frame with a table of plain screens, so that tab handling can be
// watched with as many programs as a test needs.
class TestMain : public TfrmZZMain {
public:
    QWidget *CreateProgramForm(const QString &programId) override
    {
        // Only ids beginning with "T" get a screen, so "T1", "T2" and "T3" open while an id such
        // as "XXI999" yields null, which the tests below treat as a program that opens no tab.
        if (!programId.startsWith(QLatin1String("T")))
            return nullptr;
        // The plain screen is built with the program id and handed to HostForm, so it sits inside
        // a tab rather than in a window of its own.
        return HostForm(new TfrmZZI000(programId));
    }
};

// Collects the tooltip of each action directly under each top-level menu, and the tests compare
// those tooltips with program ids. Top-level actions without a menu are skipped, as is the window
// menu "창(&W)", whose entries are the open tabs rather than rights. Only one level is read: a
// submenu adds its own action, not the actions inside it.
QStringList menuEntries(QMainWindow &w)
{
    QStringList entries;
    for (QAction *top : w.menuBar()->actions()) {
        if (!top->menu() || top->text() == QStringLiteral("창(&W)"))
            continue;
        for (QAction *a : top->menu()->actions())
            entries.append(a->toolTip());
    }
    return entries;
}

// Starts at index 1, so the first action of the window menu is left out. Entry i+1 of the menu's
// actions therefore belongs to tab i, an offset the tab-order test uses again when it reads the
// actions directly.
QStringList windowMenu(TfrmZZMain &w)
{
    QStringList entries;
    const QList<QAction *> actions = w.mmuMenuWindow->actions();
    for (qsizetype i = 1; i < actions.size(); ++i)
        entries.append(actions[i]->text());
    return entries;
}

// The tab tooltips are read because they hold the program id, while the tab text holds the menu
// caption.
QStringList tabs(TfrmZZMain &w)
{
    QStringList ids;
    for (int i = 0; i < w.pgcTabs->count(); ++i)
        ids.append(w.pgcTabs->tabToolTip(i));
    return ids;
}

// A root screen after its creation handler.
struct CreatedScreen : TfrmZZI000 {
    // FormCreate is run in the constructor, so the status bar panels are filled before any check
    // reads them.
    CreatedScreen() : TfrmZZI000(QStringLiteral("OPI010")) { FormCreate(); }
};

} // namespace

// Each private slot is one test case. A slot whose name ends in _data feeds rows, one run per row,
// to the slot of the same name without the suffix.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives an employee number, the program ids whose menu entries must exist and the ids
    // whose entries must not.
    void menuFollowsTheRights_data()
    {
        QTest::addColumn<QString>("empNo");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("level grant, an 'N' removal wins") << "T0000001" << QStringList{"OAI010"} << QStringList{"OAI020"};
        QTest::newRow("a 'Y' addition without a level") << "T0000002" << QStringList{"OXI010"} << QStringList{"OAI010"};
        QTest::newRow("kitchen level and an addition") << "T0000003" << QStringList{"OAI010", "OBI010"} << QStringList{"OEB020"};
        QTest::newRow("administrator sees every program") << "A0000001" << QStringList{"OXI010", "OEB020", "OPI010"} << QStringList{};
    }
    void menuFollowsTheRights()
    {
        QFETCH(QString, empNo);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestSession session(empNo);
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        const QStringList entries = menuEntries(w);
        for (const QString &id : present)
            QVERIFY2(entries.contains(id), qPrintable(id));
        for (const QString &id : absent)
            QVERIFY2(!entries.contains(id), qPrintable(id));
        // For this employee, the whole list must be exactly the one granted program.
        if (empNo == QLatin1String("T0000002"))
            QCOMPARE(entries, QStringList{"OXI010"});   // and no empty menus
        // The administrator's entry count must equal the number of program rows of the project in
        // ZA050MS.
        if (empNo == QLatin1String("A0000001"))
            QCOMPARE(entries.size(), int(session.scalar(QStringLiteral("SELECT COUNT(*) FROM ZA050MS WHERE PROJECT_ID = 'PURCHASING'")).toInt()));
        // The expected title takes the detail name stored under HEAD Z9999 for the upper-cased
        // database user.
        QCOMPARE(w.windowTitle(), QStringLiteral("구매 자재 관리(%1)").arg(session.scalar(
                                      QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :U"),
                                      {{QStringLiteral("U"), gDbUser.toUpper()}})));
    }

    void menuEntryOpensTheDepartmentRegisterInATab()
    {
        TestSession session;
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        // Menu actions carry the program id as their object name, so the entry can be found
        // without walking the menus.
        QAction *entry = w.findChild<QAction *>(QStringLiteral("OPI010"));
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(tabs(w), QStringList{"OPI010"});
        QCOMPARE(w.pgcTabs->tabText(0), entry->text());
        // The hosted screen is named "frm" followed by the program id, and it lies inside the
        // tab's page rather than being that page.
        auto *screen = w.pgcTabs->currentWidget()->findChild<TfrmZZI000 *>(QStringLiteral("frmOPI010"));
        QVERIFY(screen && screen->isHosted() && screen->isVisible());
        QCOMPARE(screen->statusText(0), QStringLiteral("OPI010"));
        entry->trigger();   // a second choice only brings the tab forward
        QCOMPARE(w.pgcTabs->count(), 1);
        // The second trigger must not add a window menu entry either, so the menu still lists one
        // program.
        QCOMPARE(windowMenu(w).size(), 1);
    }

    // A database just made by `purchasing-db init`: the empty area says what
    // to load first, step by step, and how; nothing to open yet.
    void firstStartOnAnEmptyDatabaseSaysWhatToLoad()
    {
        // Created before the window, so that a message raised during FormCreate would be caught
        // too.
        DialogRecorder dialogs;
        TestSession session(QStringLiteral("A0000001"), false);
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(w.panFirstStart->isVisible());
        const QVector<SetupStep> &steps = w.panFirstStart->steps();
        // Seven steps are expected. The labels below are numbered from 1 while the list counts
        // from 0, so label n shows step n-1.
        QCOMPARE(steps.size(), 7);
        QCOMPARE(steps.at(0).tables, (QStringList{"ZA040MS", "ZA050MS", "ZA130MS", "ZA140MS"}));
        QCOMPARE(steps.at(4).programId, QStringLiteral("OXI020"));
        QCOMPARE(steps.at(5).programId, QStringLiteral("OXI060"));
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblStepState%1").arg(n))->text(), QStringLiteral("미등록"));
        const QString command = w.findChild<QLabel *>(QStringLiteral("lblImportCommand"))->text();
        // The command shown must name the tool and the import of this session's database alias.
        QVERIFY2(command.contains(QStringLiteral("purchasing-db ")) && command.contains(QStringLiteral(" import ") + session.alias()),
                 qPrintable(command));
        // An open button exists only for a program in the user's menu, and the empty database has
        // no menu yet.
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("bbtOpenOXI020")));   // no menu yet
    }

    // With the menus loaded and the program started again, a register of
    // the user's menu opens from the hint; a step done meanwhile shows done
    // when the last tab closes.
    void firstStartOpensTheRegistersOfTheMenu()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        // One row goes into each of the four tables of the first step: a menu, the program OXI020
        // in it, level '00' for the administrator and that level's grant of OXI020.
        for (const char *sql : {"INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('PURCHASING', 'M01', '기준정보', 10)",
                                "INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) "
                                "VALUES ('PURCHASING', 'M01', 'OXI020', '품목분류코드 등록', 20)",
                                "INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('A0000001', 'PURCHASING', '00')",
                                "INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('PURCHASING', '00', 'OXI020')"})
            db::Query(session.conn(), QString::fromUtf8(sql)).exec();
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        // Step 1 counts the rows just inserted, so it reads done with one row. Step 2 had nothing
        // inserted and stays unregistered.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblStepState1"))->text(), QStringLiteral("완료 (1건)"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblStepState2"))->text(), QStringLiteral("미등록"));
        // OXI060 was given no menu row, so no button exists for it even though it has a step.
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("bbtOpenOXI060")));   // not in this user's menu
        QPushButton *open = w.findChild<QPushButton *>(QStringLiteral("bbtOpenOXI020"));
        QVERIFY(open);
        open->click();
        QCOMPARE(tabs(w), QStringList{"OXI020"});
        QCOMPARE(w.pgcTabs->tabText(0), QStringLiteral("품목분류코드 등록"));
        QVERIFY(!w.panTabs->isVisible());

        // A row in OX030MS is what step 5 (OXI020, index 4) counts, so once the hint is rebuilt
        // that label must read done with one row.
        db::Query(session.conn(), QStringLiteral("INSERT INTO OX030MS (DIVIDE_CODE, DIVIDE_NAME, DIVIDE_LEVEL) VALUES ('L', '식자재', 1)")).exec();
        w.mmuMenuWindowCloseClick();
        // Closed screens are removed through deferred deletion, so posted deletions are flushed
        // before the state after closing is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.panFirstStart->isVisible());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblStepState5"))->text(), QStringLiteral("완료 (1건)"));
    }

    // On a database that holds what the hint asks for, it never shows.
    void noHintOnTheDemo()
    {
        TestSession session;
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(w.panTabs->isVisible());
        QVERIFY(!w.panFirstStart->isVisible());
        for (const SetupStep &step : w.panFirstStart->steps())
            QVERIFY2(step.done && step.rows > 0, qPrintable(step.what));
    }

    // A screen keeps its lists' layout without code of its own: a column
    // widened in its tab is as wide when the program is opened again.
    void aProgramOpenedAgainKeepsItsColumnWidths()
    {
        TestSession session;
        // The layout file lives in a temporary directory, so the widths saved here disappear with
        // the test.
        QTemporaryDir dir;
        SetLayoutFile(dir.filePath(QStringLiteral("layouts.ini")));
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        // Opening through the menu entry returns the list named RealDBGrid inside the new tab, or
        // null if there is none.
        const auto open = [&w] {
            w.findChild<QAction *>(QStringLiteral("OPI010"))->trigger();
            return w.pgcTabs->currentWidget()->findChild<widgets::GridBase *>(QStringLiteral("RealDBGrid"));
        };
        widgets::GridBase *grid = open();
        QVERIFY(grid);
        const int col = grid->columnIndex(QStringLiteral("DEPT_NAME"));
        QVERIFY(col >= 0);
        const int declared = grid->columnWidth(col);
        // The column is widened by 60 pixels, so a declared width of 120 must come back as 180
        // after reopening.
        grid->horizontalHeader()->resizeSection(col, declared + 60);
        // The tab is closed and its deletion flushed, because opening an already open program only
        // brings its tab forward and would not build a fresh screen that has to read the layout.
        w.mmuMenuWindowCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.pgcTabs->count(), 0);

        grid = open();
        QCOMPARE(grid->columnWidth(col), declared + 60);
        w.mmuMenuWindowCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The layout file is reset before the temporary directory is removed, so later code does
        // not write into a path that no longer exists.
        SetLayoutFile(QString());
    }

    void programOpensOnceAndTabsStayInOrder()
    {
        TestSession session;
        TestMain w;
        QVERIFY(w.FormCreate());
        // OpenProgram returns true only when it adds a tab. A repeated id returns false and
        // selects the existing tab.
        QVERIFY(w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1")));
        // The caption carries the accelerator "(&R)", and the tab text and window menu entry show
        // it without that suffix.
        QVERIFY(w.OpenProgram(QStringLiteral("구매의뢰 등록(&R)"), QStringLiteral("T2")));
        QVERIFY(!w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1")));   // activates the first
        QCOMPARE(w.pgcTabs->currentIndex(), 0);
        QVERIFY(w.OpenProgram(QStringLiteral("셋째"), QStringLiteral("T3")));
        QCOMPARE(tabs(w), (QStringList{"T1", "T2", "T3"}));
        QCOMPARE(windowMenu(w), (QStringList{"첫째", "구매의뢰 등록", "셋째"}));
        QCOMPARE(w.pgcTabs->tabText(1), QStringLiteral("구매의뢰 등록"));

        // An unknown program opens nothing.
        DialogRecorder dialogs;
        // "XXI999" does not start with "T", so TestMain builds no screen for it and the tab count
        // stays at three.
        QVERIFY(!w.OpenProgram(QStringLiteral("없음"), QStringLiteral("XXI999")));
        QCOMPARE(w.pgcTabs->count(), 3);

        // Closing the middle one keeps the others, their entries and their marks.
        w.pgcTabs->setCurrentIndex(1);
        w.mmuMenuWindowCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tabs(w), (QStringList{"T1", "T3"}));
        QCOMPARE(windowMenu(w), (QStringList{"첫째", "셋째"}));
        // The list still holds the leading non-program action, so tab i matches entry i+1.
        const QList<QAction *> entries = w.mmuMenuWindow->actions();
        const int active = w.pgcTabs->currentIndex();
        // Icons are compared as 12-pixel images, because a QIcon cannot be compared for equality
        // itself.
        const auto image = [](const QIcon &icon) { return icon.pixmap(12).toImage(); };
        QCOMPARE(image(entries[active + 1]->icon()), image(w.pgcTabs->tabIcon(active)));
        // With two tabs, 2 - active picks the other tab's entry: active 0 gives entry 2 (tab 1)
        // and active 1 gives entry 1 (tab 0). That entry must not carry the active tab's mark.
        QVERIFY(image(entries[2 - active]->icon()) != image(w.pgcTabs->tabIcon(active)));

        // The window menu entry brings its tab forward.
        entries[1]->trigger();
        // Entry 1 belongs to tab 0.
        QCOMPARE(w.pgcTabs->currentIndex(), 0);
    }

    void tabLimitComesFromMainIni()
    {
        TestSession session;
        // The temporary QSettings writes the value out when it is destroyed at the end of the
        // statement, before FormCreate reads Main.ini.
        QSettings(session.appDir() + QStringLiteral("/Main.ini"), QSettings::IniFormat).setValue(QStringLiteral("MAIN/PROGRAM_COUNT"), 1);
        TestMain w;
        QVERIFY(w.FormCreate());
        QCOMPARE(w.MaxPrograms(), 1);
        DialogRecorder dialogs;
        QVERIFY(w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1")));
        // With a limit of one, a second distinct program is refused with a single error message
        // and no tab.
        QVERIFY(!w.OpenProgram(QStringLiteral("둘째"), QStringLiteral("T2")));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("최대 1개의 프로그램만 동시에 실행할 수 있습니다.")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        QCOMPARE(w.pgcTabs->count(), 1);
    }

    // Text, empty, zero and negative values all count as no usable limit, so the default of ten
    // applies.
    void tabLimitFallsBackToTenWhenNoCount_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("letters") << "열개";
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
    }
    void tabLimitFallsBackToTenWhenNoCount()
    {
        QFETCH(QString, value);
        TestSession session;
        // The value is stored as a string, so each row's text is read as written, letters
        // included.
        QSettings(session.appDir() + QStringLiteral("/Main.ini"), QSettings::IniFormat).setValue(QStringLiteral("MAIN/PROGRAM_COUNT"), value);
        TestMain w;
        QVERIFY(w.FormCreate());
        QCOMPARE(w.MaxPrograms(), 10);
        DialogRecorder dialogs;
        QVERIFY(w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1")));
        // One tab under the default limit of ten raises no message.
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A menu entry whose screen is not built yet says so and leaves no tab;
    // a screen failing while it is created shows the error and leaves none either.
    void programWithoutAScreenOrFailingToOpenSaysSo()
    {
        TestSession session;
        // A menu entry of a program no area builds.
        db::exec(session.conn(), QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) "
                                                "VALUES ('PURCHASING', 'M01', 'OXI999', '준비중 프로그램', 999)"));
        // The program is granted to level '00', so it reaches the menu although no screen is
        // registered for it.
        db::exec(session.conn(), QStringLiteral("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) "
                                                "VALUES ('PURCHASING', '00', 'OXI999')"));
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        DialogRecorder dialogs;
        QAction *entry = w.findChild<QAction *>(QStringLiteral("OXI999"));
        QVERIFY(entry);
        entry->trigger();
        // A menu entry with no screen gives an information message, not an error, and leaves
        // neither a tab nor a window menu entry.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("OXI999 프로그램은 아직 준비되지 않았습니다.")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Info);
        QCOMPARE(w.pgcTabs->count(), 0);
        QVERIFY(windowMenu(w).isEmpty());

        // The factory registered for "ZZT999" throws a database error instead of returning a
        // screen, which exercises the failure path of OpenProgram.
        RegisterProgram(QStringLiteral("ZZT999"), []() -> QWidget * {
            throw db::DbError(QStringLiteral("relation \"ZZ999MS\" does not exist"));
        });
        QVERIFY(!w.OpenProgram(QStringLiteral("깨진 화면"), QStringLiteral("ZZT999")));
        // The error text is shown with a full stop added: "...does not exist" becomes "...does not
        // exist.".
        QCOMPARE(dialogs.lastText(), QStringLiteral("relation \"ZZ999MS\" does not exist."));
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Error);
        QCOMPARE(w.pgcTabs->count(), 0);
        // After the failed creation, a real program still opens into the only tab.
        QVERIFY(w.OpenProgram(QStringLiteral("창고코드 등록"), QStringLiteral("OXI060")));   // the next one opens
        QCOMPARE(tabs(w), QStringList{"OXI060"});
    }

    void closeButtonOfAHostedScreenRemovesItsTab()
    {
        TestSession session;
        TestMain w;
        QVERIFY(w.FormCreate());
        w.show();
        w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1"));
        w.OpenProgram(QStringLiteral("둘째"), QStringLiteral("T2"));
        // The current tab is T2, the last one opened, so the first screen found in its page is
        // T2's.
        auto *screen = w.pgcTabs->currentWidget()->findChild<TfrmZZI000 *>();
        QVERIFY(screen && screen->isHosted());
        // The guarded pointer turns null once the screen is deleted, which shows the close button
        // destroyed it rather than hiding it.
        QPointer<TfrmZZI000> watch(screen);
        QTest::mouseClick(screen->bbtClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());
        QCOMPARE(tabs(w), QStringList{"T1"});

        // F12 anywhere closes the active tab.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.pgcTabs->count(), 0);
        // With no tabs left, the tab widget is hidden as well.
        QVERIFY(!w.pgcTabs->isVisible());
    }

    void closeButtonOfAScreenInAWindowClosesIt()
    {
        TestSession session;
        // Made without a host, the screen is a window of its own, and its close button must delete
        // it.
        QPointer<TfrmZZI000> screen(new TfrmZZI000(QStringLiteral("T9")));
        screen->show();
        QVERIFY(!screen->isHosted());
        QTest::mouseClick(screen->bbtClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }

    void closingTheWindowClosesEveryTabAndTellsTheLauncher()
    {
        TestSession session;
        // The listener must be ready before the window closes, or the message to the launcher
        // would be missed.
        LauncherListener launcher;
        QVERIFY(launcher.listening);
        TestMain w;
        QVERIFY(w.FormCreate());
        w.show();
        w.OpenProgram(QStringLiteral("첫째"), QStringLiteral("T1"));
        w.OpenProgram(QStringLiteral("둘째"), QStringLiteral("T2"));
        // Closing is accepted and every tab is closed along with the window.
        QVERIFY(w.close());
        QCOMPARE(w.pgcTabs->count(), 0);
        // The message reaches the listener asynchronously, so the comparison is retried until it
        // matches or times out.
        QTRY_COMPARE(launcher.heard.trimmed(), QByteArray("1924"));
    }

    // Rows give the role type, the role name and the expected third status panel; type 2 leaves
    // that panel empty and type 0 ignores the name.
    void statusBarShowsProgramUserAndRole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panel3");
        QTest::newRow("team without a name") << 2 << QString() << QString();
        QTest::newRow("outlet") << 3 << QStringLiteral("한식당") << QStringLiteral("영업장 - 한식당");
        QTest::newRow("site") << 1 << QStringLiteral("리조트") << QStringLiteral("사업장 - 리조트");
        QTest::newRow("no role") << 0 << QStringLiteral("무시") << QString();
    }
    void statusBarShowsProgramUserAndRole()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, panel3);
        TestSession session;
        // The role is stored in the program's ini file under the session's application directory
        // and synced, so the screen reads the new values.
        QSettings role(session.appDir() + QStringLiteral("/tst_mainwindow.ini"), QSettings::IniFormat);
        role.setValue(QStringLiteral("Role/Type"), type);
        role.setValue(QStringLiteral("Role/Code"), QStringLiteral("R01"));
        role.setValue(QStringLiteral("Role/Name"), name);
        role.sync();
        // The team code is cleared so that only this row's screen can set it, and only type 2
        // should.
        gRoleTeamCode.clear();
        CreatedScreen screen;
        QCOMPARE(screen.statusText(0), QStringLiteral("OPI010"));
        QCOMPARE(screen.statusText(2), QStringLiteral("사용자 : 시험사용자"));
        QCOMPARE(screen.statusText(3), panel3);
        if (type == 2)
            QCOMPARE(gRoleTeamCode, QStringLiteral("R01"));

        // Panel widths follow their texts: a longer user name narrows the message panel.
        screen.resize(1000, 600);
        screen.show();
        const int message = screen.stbMessage->panelWidth(1);
        screen.stbMessage->setText(2, QStringLiteral("사용자 : 아주아주아주 긴 이름의 사용자"));
        // The message panel must lose width when the user panel's text grows, because panel widths
        // follow their texts.
        QVERIFY(screen.stbMessage->panelWidth(1) < message);
    }
};

// QTEST_MAIN supplies the application object and runs each test slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
