// A document's history as a user opens it: F7 on the request entry screen,
// and the list's pop-up entry, show the current request's events with who
// made them and in which program, and what the chosen event changed.

#include "framework/ZZH020.h"
#include "modules/requests/OAI010.h"
#include "session/Session.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOAI010> {
    Screen() { form.resize(1280, 860); }
};

// What the window shows: its caption line, each event, and the fields of the current one.
struct Shown {
    QString document;
    QStringList events;
    QStringList fields;
    int current = -1;
};

Shown read(QDialog *dialog)
{
    Shown shown;
    auto *window = qobject_cast<TfrmZZH020 *>(dialog);
    if (!window)
        return shown;
    shown.document = window->findChild<QLabel *>(QStringLiteral("lblDocument"))->text();
    const widgets::RecordSet &events = *window->events();
    for (int row = 0; row < events.recordCount(); ++row)
        shown.events << QStringList{events.text(row, QStringLiteral("EVENT_NM")), events.text(row, QStringLiteral("U_EMP_NO")),
                                    events.text(row, QStringLiteral("EMP_NAME")), events.text(row, QStringLiteral("PROGRAM_ID"))}
                            .join(u' ');
    shown.current = events.currentRow();
    const widgets::RecordSet &fields = *window->fields();
    for (int row = 0; row < fields.recordCount(); ++row)
        shown.fields << QStringList{fields.text(row, QStringLiteral("LINE_NO")), fields.text(row, QStringLiteral("ITEM_NAME")),
                                    fields.text(row, QStringLiteral("LINE_CHANGE_NM")),
                                    fields.text(row, QStringLiteral("FIELD_CAPTION")), fields.text(row, QStringLiteral("OLD_VALUE")),
                                    fields.text(row, QStringLiteral("NEW_VALUE"))}
                            .join(u'|');
    return shown;
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A request the reorder list raised, changed on the entry screen: F7 shows
    // both events, the change current with the field it changed; the list's
    // pop-up menu offers the same window.
    void keyAndMenuShowTheCurrentRequestsHistory()
    {
        TestSession session;
        const QString day = session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
        requests::RequestHeader header;
        header.key = {day, QStringLiteral("110"), {}};
        header.deptCode = QStringLiteral("1300");
        {
            const ActingProgram reorder(QStringLiteral("OAS050"));
            header.key.purcNum = requests::WriteRequest(session.conn(), header,
                                                        {{QStringLiteral("L1010001"), QStringLiteral("2"), QStringLiteral("2"),
                                                          {}, QStringLiteral("0"), QStringLiteral("98000"), {},
                                                          QStringLiteral("N"), {}}},
                                                        true);
        }
        DialogRecorder dialogs;
        Screen s;
        TfrmOAI010 &f = s.form;
        s.key(Qt::Key_F3);
        s.key(Qt::Key_F5);
        f.dbeREMARK_MS->setFocus();
        f.dbeREMARK_MS->selectAll();
        typeText(f.dbeREMARK_MS, QStringLiteral("주말 행사분"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(f.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));

        Shown shown;
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            shown = read(d);
            return int(QDialog::Rejected);
        });
        f.listGrid()->setFocus();
        s.key(Qt::Key_F7);
        QVERIFY(dialogs.dialogHandlers.isEmpty());
        QCOMPARE(shown.document, QStringLiteral("구매의뢰  %1").arg(header.purcNo));
        QCOMPARE(shown.events, (QStringList{"신규 A0000001 관리자 OAS050", "수정 A0000001 관리자 OAI010"}));
        QCOMPARE(shown.current, 1);
        QCOMPARE(shown.fields, QStringList{"|||내역||주말 행사분"});

        // The same from the list's pop-up menu, by its keys.
        Shown again;
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            again = read(d);
            return int(QDialog::Rejected);
        });
        f.listGrid()->setFocus();
        s.key(Qt::Key_F10, Qt::ShiftModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("mnuHistory"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("변경 이력"));
        menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(dialogs.dialogHandlers.isEmpty());
        QCOMPARE(again.events, shown.events);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_history_window.moc"
