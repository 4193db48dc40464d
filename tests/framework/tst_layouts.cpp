// What a user made of a screen outlives it: the window's size and place,
// the lists' column widths and sort, per employee and program, in one
// settings file; and the two resets of a list's context menu.

#include "framework/ScreenLayout.h"
#include "framework/ZZH000.h"
#include "framework/ZZI000.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

enum { Code, Name, Qty };

// A screen with two lists, shown in a window of its own (closing it hides it).
struct ListsScreen : TfrmZZI000 {
    widgets::RecordSet *rows = new widgets::RecordSet(this);
    widgets::DataGrid *list = new widgets::DataGrid(panMain);
    widgets::DataGrid *other = new widgets::DataGrid(panMain);

    explicit ListsScreen(const QString &programId = QStringLiteral("OXS900")) : TfrmZZI000(programId)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);   // closed, it stays for the test to look at
        FormCreate();
        auto *layout = new QVBoxLayout(panMain);
        list->setObjectName(QStringLiteral("rgdList"));
        other->setObjectName(QStringLiteral("rgdOther"));
        using namespace widgets;
        list->setColumns({{"CODE", "코드", 70, {}, col::Sortable},
                          {"NAME", "품 목 명", 160, {}, col::Sortable},
                          {"QTY", "수량", 80, "#,##0.0", col::Sortable}});
        other->setColumns({{"CODE", "코드", 70}});
        list->setRecordSet(rows);
        layout->addWidget(list);
        layout->addWidget(other);
        resize(900, 600);
    }
    void load()
    {
        rows->setFields({{"CODE"}, {"NAME"}, {"QTY", widgets::FieldKind::Number}});
        rows->beginLoad();
        for (int i = 0; i < 4; ++i)
            rows->appendRow({QStringLiteral("C%1").arg(i), QStringLiteral("품목%1").arg(i), double(i)});
        rows->endLoad();
    }
    void open()
    {
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
};

struct Dialog : TfrmZZH000 {
    Dialog() { setObjectName(QStringLiteral("frmOXH900")); }
};

// The list's context menu, as a right click on its titles (or the menu key
// on the list) opens it, and one of its entries chosen.
void choose(widgets::GridBase *grid, const char *entry, bool byKey = false)
{
    QWidget *target = byKey ? static_cast<QWidget *>(grid) : grid->horizontalHeader()->viewport();
    QContextMenuEvent event(byKey ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("열 너비·정렬 초기화"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("화면 배치 초기화"));
    QAction *action = menu->findChild<QAction *>(QLatin1String(entry));
    QVERIFY(action);
    action->trigger();
    menu->close();
}

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file;

private Q_SLOTS:
    void init()
    {
        file = dir.filePath(QStringLiteral("layouts%1.ini").arg(QRandomGenerator::global()->generate()));
        SetLayoutFile(file);
        gEmpNo = QStringLiteral("A0000001");
    }
    void cleanupTestCase() { SetLayoutFile(QString()); }

    // The second creation of the screen opens as the first was left.
    void windowAndListsSurviveARestart()
    {
        {
            ListsScreen first;
            first.open();
            first.resize(700, 480);
            first.move(40, 30);
            first.list->horizontalHeader()->resizeSection(Name, 240);
            first.list->sortByTitle(Qty);   // descending
            first.close();
        }
        ListsScreen second;
        second.open();
        QCOMPARE(second.size(), QSize(700, 480));
        QCOMPARE(second.list->columnWidth(Name), 240);
        QCOMPARE(second.list->columnWidth(Code), 70);
        QCOMPARE(second.list->sortMark(Qty), widgets::SortMark::Descending);
        second.load();
        QCOMPARE(second.list->cells(Code, 0), QStringLiteral("C3"));
        QCOMPARE(second.other->columnWidth(0), 70);

        // Kept as the user left it, not as it opened: a change of the second run is kept too.
        second.list->horizontalHeader()->resizeSection(Name, 160);   // back to its declared width
        second.list->sortByTitle(Qty);                               // ascending
        second.close();
        ListsScreen third;
        third.open();
        QCOMPARE(third.list->columnWidth(Name), 160);
        QCOMPARE(third.list->sortMark(Qty), widgets::SortMark::Ascending);
    }

    // Another employee at the same workstation, and another program, start
    // from the declared layout.
    void keptPerEmployeeAndProgram()
    {
        {
            ListsScreen first;
            first.open();
            first.resize(640, 420);
            first.list->horizontalHeader()->resizeSection(Code, 130);
            first.close();
        }
        gEmpNo = QStringLiteral("P0000001");
        ListsScreen otherUser;
        otherUser.open();
        QCOMPARE(otherUser.size(), QSize(900, 600));
        QCOMPARE(otherUser.list->columnWidth(Code), 70);
        otherUser.close();

        gEmpNo = QStringLiteral("A0000001");
        ListsScreen otherProgram(QStringLiteral("OXS901"));
        otherProgram.open();
        QCOMPARE(otherProgram.list->columnWidth(Code), 70);
        ListsScreen same;
        same.open();
        QCOMPARE(same.list->columnWidth(Code), 130);
    }

    // "열 너비·정렬 초기화" gives that list its declared widths and the
    // statement's order; "화면 배치 초기화" does so for every list and puts
    // the window back where it first opened. Both are kept at once.
    void resetsOfTheContextMenu()
    {
        {
            ListsScreen first;
            first.open();
            first.resize(660, 440);
            first.list->horizontalHeader()->resizeSection(Name, 250);
            first.list->sortByTitle(Code);
            first.other->horizontalHeader()->resizeSection(0, 150);
            first.close();
        }
        ListsScreen s;
        s.open();
        choose(s.list, "mnuResetList");
        QCOMPARE(s.list->columnWidth(Name), 160);
        QCOMPARE(s.list->sortMark(Code), widgets::SortMark::None);
        s.load();
        QCOMPARE(s.list->cells(Code, 0), QStringLiteral("C0"));
        QCOMPARE(s.other->columnWidth(0), 150);   // the other list keeps its own
        QCOMPARE(s.size(), QSize(660, 440));
        QSettings kept(file, QSettings::IniFormat);
        QVERIFY(!kept.contains(QStringLiteral("A0000001/OXS900/rgdList/widths")));
        QVERIFY(!kept.contains(QStringLiteral("A0000001/OXS900/rgdList/sort")));
        QVERIFY(kept.contains(QStringLiteral("A0000001/OXS900/rgdOther/widths")));

        s.list->horizontalHeader()->resizeSection(Qty, 130);
        choose(s.other, "mnuResetScreen", true);   // the menu key on the other list
        QCOMPARE(s.size(), QSize(900, 600));
        QCOMPARE(s.other->columnWidth(0), 70);
        QCOMPARE(s.list->columnWidth(Qty), 80);
        s.close();
        ListsScreen again;
        again.open();
        QCOMPARE(again.size(), QSize(900, 600));
        QCOMPARE(again.other->columnWidth(0), 70);
        QCOMPARE(again.list->columnWidth(Qty), 80);
    }

    // A dialog is kept under its own name.
    void dialogKeepsItsSize()
    {
        {
            Dialog first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.resize(520, 300);
            first.hide();
        }
        Dialog second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.size(), QSize(520, 300));
        QVERIFY(QSettings(file, QSettings::IniFormat).contains(QStringLiteral("A0000001/OXH900/window")));
    }

    // Without a settings file (tests, the picture tools) nothing is kept.
    void withoutAFileNothingIsKept()
    {
        SetLayoutFile(QString());
        {
            ListsScreen first;
            first.open();
            first.resize(610, 410);
            first.list->horizontalHeader()->resizeSection(Name, 230);
            first.close();
        }
        ListsScreen second;
        second.open();
        QCOMPARE(second.size(), QSize(900, 600));
        QCOMPARE(second.list->columnWidth(Name), 160);
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
