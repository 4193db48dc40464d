// The department register, driven as a user drives it.

#include "modules/materials/OPI010.h"
#include "db/Schema.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"
#include "support/ScreenDriver.h"

#include <QtTest>

namespace {

// rows reads the count from the form's record set. The test checks it against the form's own
// RecordCount field and the panel text, which must all agree.
struct Screen : ScreenDriver<TfrmOPI010> {
    int rows() const { return form.records()->recordCount(); }
};

} // namespace

// Each slot opens its own session, dialog recorder and screen, in that order.
class TestOPI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchNewEditDelete()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        // Taken straight from the table before any search, and it must be above zero so the search
        // has rows to show.
        const int before = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS")).toInt();
        QVERIFY(before > 0);

        // F3 searches. The record set, RecordCount and the panel text must all equal the table's
        // count.
        s.key(Qt::Key_F3);
        QCOMPARE(s.rows(), before);
        QCOMPARE(s.form.RecordCount, before);
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : %1").arg(before));

        // New: typed code and name, saved with F2.
        s.key(Qt::Key_F4);
        // F4 switches to insert mode. WorkMode is a quint8, so the enum is cast to compare.
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(QApplication::focusWidget(), s.field("dbeDEPT_CODE"));
        s.type("dbeDEPT_CODE", QStringLiteral("Z901"));
        // Return in the code field moves focus on to the name.
        QTest::keyClick(s.field("dbeDEPT_CODE"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.field("dbeDEPT_NAME"));
        typeText(s.field("dbeDEPT_NAME"), QStringLiteral("시험부서"));
        // The use flag gets Y; the level and type are left as the new record starts them.
        s.type("dbeUSE_YN", QStringLiteral("Y"));
        // F2 saves. Any dialog shown fails the test, and the last text is printed.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        // Status text at index 1 reports how the last action ended.
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT DEPT_NAME FROM OP010MS WHERE DEPT_CODE = 'Z901'")), QStringLiteral("시험부서"));
        // The saved row is stamped with the session user's number.
        QCOMPARE(session.scalar(QStringLiteral("SELECT U_EMP_NO FROM OP010MS WHERE DEPT_CODE = 'Z901'")), QStringLiteral("A0000001"));
        // The new row shows in the grid without searching again.
        QCOMPARE(s.rows(), before + 1);

        // Edit: the code is locked, the name changes.
        s.key(Qt::Key_F5);
        // In edit mode, F5 locks the code field and puts focus on the name.
        QVERIFY(s.field("dbeDEPT_CODE")->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), s.field("dbeDEPT_NAME"));
        s.type("dbeDEPT_NAME", QStringLiteral("바뀐부서"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT DEPT_NAME FROM OP010MS WHERE DEPT_CODE = 'Z901'")), QStringLiteral("바뀐부서"));
        // Once the edit is saved, the code field is editable again, ready for the next F4.
        QVERIFY(!s.field("dbeDEPT_CODE")->isReadOnly());

        // After an edit a new department takes a typed code again.
        s.key(Qt::Key_F4);
        s.type("dbeDEPT_CODE", QStringLiteral("Z902"));
        s.type("dbeDEPT_NAME", QStringLiteral("둘째부서"));
        s.key(Qt::Key_F2);
        // The second department is saved under its typed code, so the lock from the edit did not
        // carry over.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS WHERE DEPT_CODE = 'Z902'")), QStringLiteral("1"));

        // Delete: declined leaves it, confirmed removes it.
        s.form.records()->locate(QStringLiteral("DEPT_CODE"), QStringLiteral("Z901"));
        // Nothing has been queued with answerYes, so the recorder declines the confirmation.
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Confirm);
        // A declined delete leaves the status text empty and the row in place.
        QCOMPARE(s.form.statusText(1), QString());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS WHERE DEPT_CODE = 'Z901'")), QStringLiteral("1"));
        // Queues a yes for the next confirmation only, so the second F9 goes through.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS WHERE DEPT_CODE = 'Z901'")), QStringLiteral("0"));
        // Two departments were added and one removed: before + 2 − 1.
        QCOMPARE(s.rows(), before + 1);
        QCOMPARE(s.form.RecordCount, before + 1);
    }

    void refusalsKeepTheInput_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("others");   // "field=text" typed as well
        // With the code empty, focus goes back to the code field.
        QTest::newRow("no code") << QString() << QStringLiteral("이름") << QStringLiteral("부서코드는 반드시 입력하세요")
                                 << "dbeDEPT_CODE" << QStringList();
        QTest::newRow("no name") << QStringLiteral("Z903") << QString() << QStringLiteral("부서명은 반드시 입력하세요")
                                 << "dbeDEPT_NAME" << QStringList();
        // @EXISTING is a marker that the test slot replaces with the lowest code already in the
        // table.
        QTest::newRow("code taken") << QStringLiteral("@EXISTING") << QStringLiteral("이름")
                                    << QStringLiteral("이미 등록된 자료 입니다. 확인 하시고 등록 하십시오.") << "dbeDEPT_CODE"
                                    << QStringList();
        // The flags and the level take the values their notes name.
        QTest::newRow("in use: neither Y nor N") << QStringLiteral("Z903") << QStringLiteral("이름")
                                                 << QStringLiteral("사용유무는 Y(사용) 또는 N(미사용)으로 입력하세요")
                                                 << "dbeUSE_YN" << QStringList{"dbeUSE_YN=y"};
        // The use flag is typed as Y so the level check is the one that fails.
        QTest::newRow("level: 5") << QStringLiteral("Z903") << QStringLiteral("이름")
                                         << QStringLiteral("부서레벨은 2(팀), 3(파트), 4(창고) 중에서 입력하세요")
                                         << "dbeDEPT_LEVEL" << QStringList{"dbeUSE_YN=Y", "dbeDEPT_LEVEL=5"};
        // The level is typed as 2 so it passes; the use flag is left as the new record starts it,
        // and it passes too.
        QTest::newRow("form: X") << QStringLiteral("Z903") << QStringLiteral("이름")
                                       << QStringLiteral("부서형태는 N(재무), P(판관), Y(기타) 중에서 입력하세요")
                                       << "dbeDEPT_TYPE" << QStringList{"dbeDEPT_LEVEL=2", "dbeDEPT_TYPE=X"};
    }
    void refusalsKeepTheInput()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QStringList, others);
        TestSession session;
        // The marker becomes a real, existing code before the screen opens.
        if (code == QLatin1String("@EXISTING"))
            code = session.scalar(QStringLiteral("SELECT MIN(DEPT_CODE) FROM OP010MS"));
        // Kept as text to compare with the count after the refused save.
        const QString count = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS"));
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        if (!code.isEmpty())
            s.type("dbeDEPT_CODE", code);
        if (!name.isEmpty())
            s.type("dbeDEPT_NAME", name);
        for (const QString &typed : std::as_const(others))
            s.type(typed.section(u'=', 0, 0).toLatin1().constData(), typed.section(u'=', 1));
        s.key(Qt::Key_F2);
        // Exactly one dialog, with exactly the expected text.
        QCOMPARE(dialogs.texts(), QStringList{message});
        // The refusal is shown as information, not as an error.
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Info);
        // Focus is moved to the field that caused the refusal.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        // The screen stays in insert mode with what was typed still there, and the table count is
        // unchanged.
        QCOMPARE(s.field("dbeDEPT_CODE")->text(), code);
        QCOMPARE(s.field("dbeDEPT_NAME")->text(), name);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS")), count);
    }

    // Every field takes no more than its column holds (the code 4, a flag 1,
    // the level 2),
    // and codes only code characters: nothing typed can fail the statement.
    void fieldsTakeWhatTheirColumnsHold()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        // Each field's maxLength must equal the given width.
        const QList<QPair<const char *, int>> lengths{{"dbeDEPT_CODE", 4},  {"dbeDEPT_NAME", 40}, {"dbeUSE_YN", 1},
                                                      {"dbeDEPT_LEVEL", 2}, {"dbeDEPT_TYPE", 2}};
        for (const auto &[name, length] : lengths)
            QCOMPARE(s.field(name)->maxLength(), length);
        // The Korean character, the quote and the space are all dropped, so only the code
        // characters Z and 9 remain.
        s.type("dbeDEPT_CODE", QStringLiteral("한'Z 9"));
        QCOMPARE(s.field("dbeDEPT_CODE")->text(), QStringLiteral("Z9"));
    }

    void failedStatementIsReportedAndNothingIsLost()
    {
        TestSession session;
        // A rule of the database the screen does not know: department names are unique.
        db::execDdl(session.conn(), QStringLiteral("CREATE UNIQUE INDEX UX_OP010MS_NAME ON OP010MS (DEPT_NAME)"));
        // The lowest existing name, so the save is bound to break the index.
        const QString taken = session.scalar(QStringLiteral("SELECT MIN(DEPT_NAME) FROM OP010MS"));
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        s.type("dbeDEPT_CODE", QStringLiteral("Z999"));
        s.type("dbeDEPT_NAME", taken);
        // The insert fails in the database, not in the screen's own checks.
        s.key(Qt::Key_F2);
        // One dialog, of the Error kind, reports the failure.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        // The screen stays in insert mode with the typed values kept, no row is written, and the
        // transaction is not left open.
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.field("dbeDEPT_CODE")->text(), QStringLiteral("Z999"));
        QCOMPARE(s.field("dbeDEPT_NAME")->text(), taken);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP010MS WHERE DEPT_CODE = 'Z999'")), QStringLiteral("0"));
        QVERIFY(!session.conn().inTransaction());

        // Cancelling after the failure returns the screen to browse mode and reports it in the
        // status.
        s.key(Qt::Key_F8);   // cancel drops the new record
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QStringLiteral("작업이 취소 되었습니다."));
    }
};

// QTEST_MAIN creates a full application, because these tests show widgets and move focus.
QTEST_MAIN(TestOPI010)
#include "tst_OPI010.moc"
