// The purchase request approval, driven as a user drives it, and what the
// entry screen then allows.

#include "modules/requests/OAI010.h"
#include "modules/requests/OAI020.h"
#include "support/ScreenDriver.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "RequestFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Screen drives the approval form only through focus, keys and clicks, so the form's own key and
// grid handling runs as it would for a user.
struct Screen : ScreenDriver<TfrmOAI020> {
    Screen() { form.resize(1280, 860); }
    // Finds the index of the list record whose PURC_NO equals no; tick and shown both address
    // their row through it.
    int rowOf(const QString &no) const { return form.listRecords()->find(QStringLiteral("PURC_NO"), no); }
    void tick(const QString &no)
    {
        form.listGrid()->setFocus();
        form.listGrid()->setCurrentCell(0, rowOf(no));
        QTest::keyClick(form.listGrid(), Qt::Key_Space);
    }
    // Reads one field of the request's list row as text, for example SEL, APPR_GUBUN_NM or
    // APPR_DATE.
    QString shown(const QString &no, const char *field) const
    {
        return form.listRecords()->value(rowOf(no), QLatin1String(field)).toString();
    }
    void approver(const QString &empNo)
    {
        form.employee()->setFocus();
        form.employee()->selectAll();
        typeText(form.employee(), empNo);
        QTest::keyClick(form.employee(), Qt::Key_Return);
    }
};

// Three requests of today: not approved, approved, approval cancelled.
QString setUp(TestSession &session)
{
    // Today is read from the database clock, so the fixture dates and the APPR_DATE that approval
    // stamps compare equal.
    const QString day = session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
    // Requests 1, 2 and 3 get status codes 3, 2 and 1; statusListChoosesTheRequests finds them
    // under combo entries 3, 2 and 1, and request 2 is the only one with two lines.
    fixtures::request(session.conn(), day, 1, QStringLiteral("PU20260100001"), QStringLiteral("3"), {QStringLiteral("L1010001")});
    fixtures::request(session.conn(), day, 2, QStringLiteral("PU20260100002"), QStringLiteral("2"),
                      {QStringLiteral("L1010002"), QStringLiteral("L1010003")});
    fixtures::request(session.conn(), day, 3, QStringLiteral("PU20260100003"), QStringLiteral("1"), {QStringLiteral("L1010004")});
    // Marks the second line of request 2 as an emergency; browsingTheList reads it back as "Y" in
    // cell (1, 1) of the lines grid.
    fixtures::exec(session.conn(), QStringLiteral("UPDATE OA010DT SET EMER_CHK = 'Y' WHERE ITEM_CODE = 'L1010003'"));
    return day;
}

// Returns "APPR_GUBUN|APPR_EMP_NO|APPR_DATE", with empty parts for nulls: "3||" for an untouched
// request 1, and "2|K0000001|" followed by today after it is approved.
QString status(TestSession &session, int num)
{
    return session.scalar(QStringLiteral("SELECT APPR_GUBUN || '|' || COALESCE(APPR_EMP_NO,'') || '|' || "
                                         "COALESCE(TO_CHAR(APPR_DATE,'YYYY-MM-DD'),'') FROM OA010MS WHERE PURC_NUM = :N"),
                          {{QStringLiteral("N"), QString::number(num)}});
}

} // namespace

class TestOAI020 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The entry is the combo index and each row is named by that entry's caption; entry 0 lists
    // all three requests in PURC_NO order.
    void statusListChoosesTheRequests_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("전    체") << 0 << QStringList{"PU20260100001", "PU20260100002", "PU20260100003"};
        QTest::newRow("승인취소") << 1 << QStringList{"PU20260100003"};
        QTest::newRow("승    인") << 2 << QStringList{"PU20260100002"};
        QTest::newRow("미 결 재") << 3 << QStringList{"PU20260100001"};
    }
    void statusListChoosesTheRequests()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, numbers);
        TestSession session;
        setUp(session);
        DialogRecorder dialogs;
        Screen s;
        // Before any search the approval screen shows no add, save or input panel.
        QVERIFY(!s.form.bbtAdd->isVisible() && !s.form.bbtSave->isVisible() && !s.form.panInput->isVisible());
        s.field<QComboBox>("cobAPPR_GUBUN")->setFocus();
        s.field<QComboBox>("cobAPPR_GUBUN")->setCurrentIndex(entry);
        s.key(Qt::Key_F3);
        QStringList found;
        for (int row = 0; row < s.form.listRecords()->recordCount(); ++row)
            found << s.form.listRecords()->value(row, QStringLiteral("PURC_NO")).toString();
        QCOMPARE(found, numbers);
        // The footer of the list's first column holds the row count, so it equals the number of
        // requests found.
        QCOMPARE(s.form.listGrid()->footerText(0, 0), QString::number(numbers.size()));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The lines follow the current request, the caption its status; a title
    // click sorts and marks the column.
    void browsingTheList()
    {
        TestSession session;
        setUp(session);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        // F3 leaves request 1 current (status 3, one line), so the button offers confirming; after
        // sbtNext, request 2 (status 2, two lines) makes it offer cancelling.
        QCOMPARE(s.form.linesGrid()->rowCount(), 1);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("의뢰확정"));
        s.form.sbtNext->click();
        QCOMPARE(s.form.linesGrid()->rowCount(), 2);
        QCOMPARE(s.form.linesGrid()->footerText(0, 1), QStringLiteral("2"));
        QCOMPARE(s.form.linesGrid()->cells(1, 1), QStringLiteral("Y"));
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("의뢰취소"));

        const int warehouseName = s.form.listGrid()->columnIndex(QStringLiteral("STRG_CODE_NM"));
        // The first click on a title sorts descending and the second ascending, each shown by the
        // column's sort mark.
        s.form.listGrid()->sortByTitle(warehouseName);
        QCOMPARE(s.form.listGrid()->sortMark(warehouseName), widgets::SortMark::Descending);
        s.form.listGrid()->sortByTitle(warehouseName);
        QCOMPARE(s.form.listGrid()->sortMark(warehouseName), widgets::SortMark::Ascending);
        // The list grid must stay editable for the Space key to tick column 0, which carries the
        // Tick option.
        QCOMPARE(s.form.listGrid()->isReadOnly(), false);
        QVERIFY(s.form.listGrid()->column(0).options.testFlag(widgets::col::Tick));
    }

    // One press approves what was not approved and cancels what was; the
    // entry screen then refuses and allows accordingly.
    void approveAndCancelInOnePass()
    {
        TestSession session;
        const QString day = setUp(session);
        DialogRecorder dialogs;
        {
            // The approval screen is destroyed when this block ends, before the entry screen is
            // opened.
            Screen s;
            s.key(Qt::Key_F3);

            // Nothing ticked: nothing happens.
            s.approver(QStringLiteral("K0000001"));
            QCOMPARE(s.form.employeeName()->text(), QStringLiteral("이수진"));
            // With nothing ticked, pressing run shows no dialog and leaves request 1 at "3||".
            QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
            QVERIFY(dialogs.messages.isEmpty());
            QCOMPARE(status(session, 1), QStringLiteral("3||"));

            s.tick(QStringLiteral("PU20260100001"));
            s.tick(QStringLiteral("PU20260100002"));
            QCOMPARE(s.shown(QStringLiteral("PU20260100001"), "SEL"), QStringLiteral("1"));
            // A single press flips each ticked row: request 1 goes from 3 to 2, request 2 goes
            // from 2 to 1, and both get the approver and today. Request 3 was not ticked and keeps
            // "1||".
            QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
            QVERIFY(dialogs.messages.isEmpty());
            QCOMPARE(status(session, 1), QStringLiteral("2|K0000001|%1").arg(day));
            QCOMPARE(status(session, 2), QStringLiteral("1|K0000001|%1").arg(day));
            QCOMPARE(status(session, 3), QStringLiteral("1||"));
            QCOMPARE(s.shown(QStringLiteral("PU20260100001"), "APPR_GUBUN_NM"), QStringLiteral("승    인"));
            QCOMPARE(s.shown(QStringLiteral("PU20260100002"), "APPR_GUBUN_NM"), QStringLiteral("승인취소"));
            QCOMPARE(s.shown(QStringLiteral("PU20260100002"), "APPR_EMP_NO_NM"), QStringLiteral("이수진"));
            QCOMPARE(s.shown(QStringLiteral("PU20260100002"), "APPR_DATE"), day);
            QCOMPARE(s.shown(QStringLiteral("PU20260100001"), "SEL"), QStringLiteral("1"));   // ticks stay
        }

        TfrmOAI010 entry;
        entry.show();
        QVERIFY(QTest::qWaitForWindowActive(&entry));
        // Sends keys to whichever widget has focus, falling back to the entry form itself.
        auto key = [&entry](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &entry, k);
        };
        key(Qt::Key_F3);
        QCOMPARE(entry.cdsOA010MS->recordCount(), 3);
        dialogs.clear();
        // Request 1 is now approved, so F5 (edit) is refused with a message and the form stays in
        // browse mode; request 2, whose approval was cancelled, opens for editing.
        entry.cdsOA010MS->locate(QStringLiteral("PURC_NUM"), 1);   // approved now
        key(Qt::Key_F5);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("구매의뢰 확정 처리된 자료는 수정 할 수 없습니다.")});
        QCOMPARE(entry.WorkMode, quint8(wmBrowse));
        dialogs.clear();
        entry.cdsOA010MS->locate(QStringLiteral("PURC_NUM"), 2);   // approval cancelled now
        key(Qt::Key_F5);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(entry.WorkMode, quint8(wmEdit));
    }

    void approvalNeedsDateAndApprover()
    {
        TestSession session;
        setUp(session);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        s.tick(QStringLiteral("PU20260100001"));
        // The approver is checked first: with an empty employee field the message names it and
        // focus moves there.
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("사원번호는 반드시 입력하세요")});
        QCOMPARE(QApplication::focusWidget(), s.form.employee());

        dialogs.clear();
        s.approver(QStringLiteral("K00"));   // no whole number: no approver
        QCOMPARE(s.form.employee()->text(), QString());
        s.approver(QStringLiteral("K0000001"));
        // With a valid approver but a cleared date, the date check fails and takes focus; both
        // refusals leave request 1 at "3||".
        s.form.runDate()->clear();
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("의뢰일자는 반드시 입력하세요")});
        QCOMPARE(QApplication::focusWidget(), s.form.runDate());
        QCOMPARE(status(session, 1), QStringLiteral("3||"));
    }
};

QTEST_MAIN(TestOAI020)
#include "tst_OAI020.moc"
