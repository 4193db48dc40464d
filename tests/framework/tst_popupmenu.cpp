// The pop-up menu of a list: opened by the menu key (a context menu request
// from the keyboard) or Shift+F10 below the current row, an entry chosen by
// keys runs as a user action (a refusal shown, not thrown), and a disabled
// list, as while a document is edited, opens none.

#include "framework/ErrorDisplay.h"
#include "framework/PopupMenu.h"
#include "support/DialogRecorder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

namespace {

struct List {
    QListWidget list;
    QStringList ran;
    QMenu *menu = nullptr;

    List()
    {
        list.addItems({QStringLiteral("00000001"), QStringLiteral("00000002")});
        list.setCurrentRow(1);
        menu = AttachPopupMenu(&list, QStringLiteral("PopupMenu1"),
                               {{QStringLiteral("N4"), QStringLiteral("복사해서 새로만들기"),
                                 [this] { ran << list.currentItem()->text(); }},
                                {QStringLiteral("N5"), QStringLiteral("거절"), [] { throw EUserExcept(QStringLiteral("복사할 수 없습니다")); }}});
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus();
    }
    // The menu key: Qt asks the focused widget for its context menu.
    void menuKey()
    {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, list.viewport()->rect().center());
        QApplication::sendEvent(list.viewport(), &event);
    }
    QMenu *shown() const { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }
    // Down to the entry, Enter on it.
    void choose(int entry)
    {
        QMenu *open = shown();
        QVERIFY(open);
        for (int i = 0; i <= entry; ++i)
            QTest::keyClick(open, Qt::Key_Down);
        QTest::keyClick(open, Qt::Key_Return);
    }
};

} // namespace

class TestPopupMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesRunFromTheKeyboard()
    {
        DialogRecorder dialogs;
        List l;
        QCOMPARE(l.menu->objectName(), QStringLiteral("PopupMenu1"));
        QCOMPARE(l.menu->actions().at(0)->objectName(), QStringLiteral("N4"));
        QCOMPARE(l.menu->actions().at(0)->text(), QStringLiteral("복사해서 새로만들기"));

        l.menuKey();
        QTRY_VERIFY(l.shown() == l.menu);
        l.choose(0);
        QTRY_VERIFY(!l.shown());
        QCOMPARE(l.ran, QStringList{QStringLiteral("00000002")});

        QTest::keyClick(&l.list, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(l.shown() == l.menu);
        l.choose(1);
        QTRY_VERIFY(!l.shown());
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("복사할 수 없습니다.")});
        QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Error);
    }

    void aDisabledListOpensNone()
    {
        DialogRecorder dialogs;
        List l;
        l.list.setEnabled(false);
        l.menuKey();
        QTest::keyClick(&l.list, Qt::Key_F10, Qt::ShiftModifier);
        QTest::qWait(50);
        QVERIFY(!l.shown());
        QVERIFY(l.ran.isEmpty());
    }
};

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
