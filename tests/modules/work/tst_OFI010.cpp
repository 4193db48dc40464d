// The work request, filed, changed and withdrawn as a requesting
// department does it.

#include "modules/work/OFI010.h"
#include "modules/work/WorkRequestWrite.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "WorkFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOFI010> {
    Screen() { form.resize(1280, 860); }
    // Goes into a field, types over its text and leaves it with Enter.
    void enter(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(0);
    }
    // A new request of 총무팀 to 시설팀, its text typed on two lines.
    void fileNew(const QString &firstLine, const QString &secondLine)
    {
        key(Qt::Key_F4);
        enter(form.edtDEPT_CODE_NM, QStringLiteral("총무팀"));
        enter(form.edtJOB_EMP_NO_NM, QStringLiteral("한지원"));
        enter(form.edtJOB_TEL, QStringLiteral("033-330-1100"));
        form.memJOB_STORY->setFocus();
        typeText(form.memJOB_STORY, firstLine);
        QTest::keyClick(form.memJOB_STORY, Qt::Key_Return);
        typeText(form.memJOB_STORY, secondLine);
        enter(form.edtWORK_DEPT_NM, QStringLiteral("시설팀"));
    }
};

} // namespace

class TestOFI010 : public QObject {
    Q_OBJECT

    TestSession session;
    QString day;

    QStringList stored()
    {
        return fixtures::rows(session, QStringLiteral("SELECT JOB_SEQ, DEPT_CODE, JOB_EMP_NO, JOB_TEL, JOB_STORY, WORK_DEPT, "
                                                      "WORK_YN FROM OF010MS ORDER BY JOB_SEQ"));
    }

private Q_SLOTS:
    void initTestCase() { day = fixtures::today(session); }
    void cleanup() { db::exec(session.conn(), QStringLiteral("DELETE FROM OF010MS")); }

    // Numbered within date and department from 1; the highest number,
    // deleted, is given again; the text keeps its line break.
    void fileChangeAndWithdraw()
    {
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.focused(), QStringLiteral("medJOB_DATE_S"));
        s.fileNew(QStringLiteral("조명 교체"), QStringLiteral("3층 복도"));
        QCOMPARE(s.form.medJOB_DATE->dateText(), day);
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(stored(), QStringList{QStringLiteral("1|1100|P0000001|033-330-1100|조명 교체\n3층 복도|6100|N")});
        QVERIFY(s.form.edtJOB_NO->text().startsWith(QStringLiteral("JO") + QString(day).remove(u'-').left(6)));
        QCOMPARE(s.form.cdsOF010MS->text(QStringLiteral("JOB_SEQ")), QStringLiteral("1"));

        s.fileNew(QStringLiteral("배수구"), QStringLiteral("막힘"));
        s.key(Qt::Key_F2);
        QCOMPARE(stored().size(), 2);
        QVERIFY(stored().at(1).startsWith(QStringLiteral("2|1100")));

        // changed: requester and text; date and department stay, they are the key
        s.form.rgdOF010MS->setFocus();
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QVERIFY(s.form.medJOB_DATE->isReadOnly() && s.form.edtDEPT_CODE_NM->isReadOnly());
        QCOMPARE(s.focused(), QStringLiteral("edtJOB_EMP_NO_NM"));
        s.form.memJOB_STORY->setPlainText(QStringLiteral("배수구 역류"));
        s.key(Qt::Key_F2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT JOB_STORY FROM OF010MS WHERE JOB_SEQ = 2")), QStringLiteral("배수구 역류"));

        // withdrawn: the highest number is free again
        dialogs.answerYes();
        s.form.rgdOF010MS->setFocus();
        s.key(Qt::Key_Delete);
        QCOMPARE(dialogs.lastText(), QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
        QCOMPARE(stored().size(), 1);
        s.fileNew(QStringLiteral("냉방"), QStringLiteral("불량"));
        s.key(Qt::Key_F2);
        QVERIFY(stored().at(1).startsWith(QStringLiteral("2|1100")));
        QVERIFY(!dialogs.shownInTransaction());
    }

    // Each field the save needs, left out, is asked for where it is typed.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("date") << "medJOB_DATE" << "의뢰일자는 반드시 입력하세요" << "medJOB_DATE";
        QTest::newRow("department") << "edtDEPT_CODE_NM" << "의뢰부서는 반드시 입력하세요" << "edtDEPT_CODE_NM";
        QTest::newRow("processing department") << "edtWORK_DEPT_NM" << "처리부서는 반드시 입력하세요" << "edtWORK_DEPT_NM";
    }
    void requiredFields()
    {
        QFETCH(QString, leftOut);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DialogRecorder dialogs;
        Screen s;
        s.fileNew(QStringLiteral("가"), QStringLiteral("나"));
        auto *field = s.form.findChild<QLineEdit *>(leftOut);
        field->setFocus();
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);   // leaving an emptied name empties its code too
        QTest::qWait(0);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), message);
        QCOMPARE(s.focused(), focus);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QVERIFY(stored().isEmpty());
    }

    // The fields hold what their columns hold: a longer contact or text is
    // cut while it is typed, never refused by the server.
    void fieldsHoldTheirColumns()
    {
        DialogRecorder dialogs;
        Screen s;
        s.fileNew(QString(150, u'가'), QString(80, u'나'));
        s.enter(s.form.edtJOB_TEL, QStringLiteral("033-330-1100 내선 12345678"));
        s.key(Qt::Key_F2);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(session.scalar(QStringLiteral("SELECT JOB_TEL FROM OF010MS")), QStringLiteral("033-330-1100 내선 1234"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT LENGTH(JOB_STORY) FROM OF010MS")), QStringLiteral("200"));
    }

    // A received request is the processing department's now; once its
    // receipt is cancelled the requester may change it again.
    void receivedRequestStaysAsItIs()
    {
        fixtures::request(session.conn(), day, 1, QStringLiteral("JO20990100001"), day);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.medWORK_DATE->dateText(), day);
        QCOMPARE(s.form.edtWORK_EMP_NO_NM->text(), QStringLiteral("윤성호"));
        s.form.rgdOF010MS->setFocus();
        s.key(Qt::Key_Return);
        QCOMPARE(dialogs.lastText(), QStringLiteral("접수 완료된 자료는 수정할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("접수 완료된 자료는 삭제할 수 없습니다."));
        QCOMPARE(stored().size(), 1);

        work::cancelReceipt(session.conn(), {day, QStringLiteral("1100"), QStringLiteral("1")});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OF010MS WHERE WORK_DATE IS NULL AND WORK_EMP_NO IS NULL")),
                 QStringLiteral("1"));
        dialogs.clear();
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Eight digits that are no day are said so and emptied; fewer are emptied quietly.
    void dateLeftUnfinished_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("30 February") << "20260230" << QStringList{QStringLiteral("일자를 정확히 입력하여 주십시오.")};
        QTest::newRow("six digits") << "202602" << QStringList();
    }
    void dateLeftUnfinished()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        s.form.medJOB_DATE->setFocus();
        s.form.medJOB_DATE->clear();
        QTest::keyClicks(s.form.medJOB_DATE, typed);
        QTest::keyClick(s.form.medJOB_DATE, Qt::Key_Return);
        QTest::qWait(0);
        QCOMPARE(dialogs.texts(), said);
        QCOMPARE(s.form.medJOB_DATE->plainText(), QString());
    }

    // Two digits number the requests of a day and department: the
    // hundredth is refused with a message, the input stays.
    void hundredthRequestIsRefused()
    {
        for (int seq = 1; seq <= 99; ++seq)
            fixtures::request(session.conn(), day, seq, QStringLiteral("JO2099010%1").arg(seq, 4, 10, QLatin1Char('0')));
        DialogRecorder dialogs;
        Screen s;
        s.fileNew(QStringLiteral("백번째"), QStringLiteral("의뢰"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("일련번호는 99까지입니다. 더 이상 등록할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.memJOB_STORY->toPlainText(), QStringLiteral("백번째\n의뢰"));
        QCOMPARE(stored().size(), 99);
        QVERIFY(!dialogs.shownInTransaction());
    }
};

QTEST_MAIN(TestOFI010)
#include "tst_OFI010.moc"
