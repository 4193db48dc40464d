// The work record: a request filed, received, carried out and recorded with
// the materials it used, across the three work screens; the materials
// merged, replaced, left out; a deleted record takes its materials along.

#include "modules/work/OFI010.h"
#include "modules/work/OFI020.h"
#include "modules/work/OFI030.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "WorkFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

template <typename Form>
struct Driver : ScreenDriver<Form> {
    // `this->` is needed because form is a member of a dependent base class.
    Driver() { this->form.resize(1280, 860); }
    void enter(QLineEdit *field, const QString &text)
    {
        // Focusing with a tab reason, then selecting all, makes the typed text replace the field's
        // old text.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        // Lets the work queued by Enter, such as a name lookup, finish before the next step reads
        // the form.
        QTest::qWait(0);
    }
};

struct Record : Driver<TfrmOFI030> {
    // A material by its name and quantity, added with Enter in the quantity.
    void material(const QString &name, const QString &qty)
    {
        // The name goes in first, so its lookup fills in the item before the quantity is entered.
        enter(form.edtITEM_NAME, name);
        enter(form.edtQTY, qty);
    }
    QStringList lines()
    {
        QStringList shown;
        // Rows without an item code are left out. Each row that is kept reads, for example,
        // "P1010005×5 EA".
        for (int row = 0; row < form.cdsDT->recordCount(); ++row)
            if (!form.cdsDT->value(row, QStringLiteral("ITEM_CODE")).toString().isEmpty())
                shown << form.cdsDT->value(row, QStringLiteral("ITEM_CODE")).toString() + u'×'
                             + form.cdsDT->value(row, QStringLiteral("QTY")).toString() + u' '
                             + form.cdsDT->value(row, QStringLiteral("SOOBUL_UNIT_NM")).toString();
        return shown;
    }
};

} // namespace

class TestOFI030 : public QObject {
    Q_OBJECT

    TestSession session;
    QString day;

    QStringList storedLines()
    {
        // Each row reads "WORK_NUM|WORK_SEQ|ITEM_CODE|QTY", ordered by record and then by line.
        return fixtures::rows(session, QStringLiteral("SELECT WORK_NUM, WORK_SEQ, ITEM_CODE, QTY FROM OF020DT "
                                                      "ORDER BY WORK_NUM, WORK_SEQ"));
    }

private Q_SLOTS:
    void initTestCase() { day = fixtures::today(session); }
    void cleanup()
    {
        // The material lines are deleted first, then the records, then the requests.
        for (const char *table : {"OF020DT", "OF020MS", "OF010MS"})
            db::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // Filed by 총무팀, received by 시설팀, recorded as done: the schedule
    // then shows it processed and the record's request window no longer
    // offers it.
    void requestThroughReceiptToRecord()
    {
        DialogRecorder dialogs;
        {
            // Each screen lives in its own block, so it is destroyed before the next screen is
            // opened.
            Driver<TfrmOFI010> filing;
            filing.key(Qt::Key_F4);
            filing.enter(filing.form.edtDEPT_CODE_NM, QStringLiteral("총무팀"));
            filing.enter(filing.form.edtJOB_EMP_NO_NM, QStringLiteral("한지원"));
            filing.form.memJOB_STORY->setPlainText(QStringLiteral("로비 유도등 점등 불량"));
            filing.enter(filing.form.edtWORK_DEPT_NM, QStringLiteral("시설팀"));
            filing.key(Qt::Key_F2);
        }
        // The job number is created by the save, so it is read back from the table.
        const QString jobNo = session.scalar(QStringLiteral("SELECT JOB_NO FROM OF010MS"));
        QVERIFY(!jobNo.isEmpty());
        {
            Driver<TfrmOFI020> schedule;
            // The search department field is found by its object name.
            schedule.enter(schedule.form.findChild<QLineEdit *>(QStringLiteral("edtDEPT_CODE_NM_S")), QStringLiteral("시설팀"));
            schedule.key(Qt::Key_F3);
            QCOMPARE(schedule.form.cdsOF010MS->recordCount(), 1);
            schedule.key(Qt::Key_F5);
            schedule.form.rgdOF010MS->setFocus();
            // Only one request is listed, so Space on the current row ticks that request.
            QTest::keyClick(schedule.form.rgdOF010MS, Qt::Key_Space);
            schedule.enter(schedule.form.edtWORK_EMP_NO_NM, QStringLiteral("윤성호"));
            schedule.key(Qt::Key_F2);
            // The flag and worker code are concatenated, 'Y' followed by M0000001.
            QCOMPARE(session.scalar(QStringLiteral("SELECT WORK_YN || WORK_EMP_NO FROM OF010MS")), QStringLiteral("YM0000001"));
        }
        {
            Record record;
            record.key(Qt::Key_F4);
            QStringList offered;
            // The answer is queued before F1 so it is ready when the search window opens. Column 2
            // is the one compared with the job number.
            fixtures::answerWindow(dialogs, &offered, 2, jobNo);
            record.form.edtJOB_NO->setFocus();
            record.key(Qt::Key_F1);
            QCOMPARE(offered, QStringList{jobNo});
            QCOMPARE(record.form.edtJOB_NO->text(), jobNo);
            // Choosing the request fills in the processing department and the worker from its
            // receipt.
            QCOMPARE(record.form.edtDEPT_CODE->text(), QStringLiteral("6100"));
            QCOMPARE(record.form.edtWORK_EMP_NO_NM->text(), QStringLiteral("윤성호"));
            record.form.memWORK_STORY->setPlainText(QStringLiteral("유도등 교체"));
            record.material(QStringLiteral("피난구"), QStringLiteral("2"));
            record.key(Qt::Key_F2);
            QCOMPARE(record.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
            QCOMPARE(session.scalar(QStringLiteral("SELECT JOB_NO FROM OF020MS")), jobNo);

            // the processed request is offered no more; closed without a choice, the request is empty
            record.key(Qt::Key_F4);
            offered.clear();
            fixtures::answerWindow(dialogs, &offered, 2);
            // With "JO" in the field the window lists nothing and is closed without a choice, so
            // the field is emptied.
            record.form.edtJOB_NO->setText(QStringLiteral("JO"));
            record.form.edtJOB_NO->setFocus();
            record.key(Qt::Key_F1);
            QVERIFY(offered.isEmpty());
            QCOMPARE(record.form.edtJOB_NO->text(), QString());
            record.key(Qt::Key_F8);
        }
        Driver<TfrmOFI020> schedule;
        schedule.key(Qt::Key_F3);
        // The only row shown is the request, now marked 처리.
        QCOMPARE(schedule.form.cdsOF010MS->text(QStringLiteral("JOB_YN")), QStringLiteral("처리"));
        QVERIFY(!dialogs.shownInTransaction());
    }

    // The same item on the entry line adds to its line; applied on a line it
    // replaces that line; saved with one line or with none, the record holds
    // exactly that.
    void materialsOfARecord()
    {
        DialogRecorder dialogs;
        Record s;
        s.key(Qt::Key_F4);
        s.enter(s.form.edtDEPT_CODE_NM, QStringLiteral("전기파트"));
        s.material(QStringLiteral("피난구"), QStringLiteral("2"));
        s.material(QStringLiteral("피난구"), QStringLiteral("3"));
        // The same item entered twice on the entry line goes into one line, so 2 + 3 gives 5.
        QCOMPARE(s.lines(), QStringList{QStringLiteral("P1010005×5 EA")});
        s.material(QStringLiteral("절연테이프"), QStringLiteral("4"));
        // Footer cell (0,2) counts the material lines, here two.
        QCOMPARE(s.form.rgdDT->footerText(0, 2), QStringLiteral("2"));
        s.form.rgdDT->setFocus();
        s.form.cdsDT->moveTo(0);
        s.material(QStringLiteral("매입 콘센트"), QStringLiteral("6"));
        QCOMPARE(s.lines(), (QStringList{QStringLiteral("P1020004×6 EA"), QStringLiteral("P1020006×4 EA")}));
        s.form.cdsDT->moveTo(1);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(storedLines(), QStringList{QStringLiteral("1|1|P1020004|6")});

        // an edit that takes the last material away leaves none stored
        s.key(Qt::Key_F5);
        s.form.cdsDT->moveTo(0);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QVERIFY(storedLines().isEmpty());
        // Saving with no lines removes every stored line but keeps the record itself.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OF020MS")), QStringLiteral("1"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A deleted record leaves no material behind, and its request is
    // offered to a record again.
    void deletedRecordTakesItsMaterials()
    {
        fixtures::request(session.conn(), day, 1, QStringLiteral("JO20990100001"), day);
        fixtures::workRecord(session.conn(), day, 1, QStringLiteral("JO20990100001"));
        // One material line belongs to the received request's record.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OF020DT (WORK_DATE, DEPT_CODE, WORK_NUM, WORK_SEQ, ITEM_CODE, QTY) "
                                                "VALUES (:D, '6100', 1, 1, 'P1010005', 2)"), {{QStringLiteral("D"), day}});
        DialogRecorder dialogs;
        Record s;
        s.key(Qt::Key_F3);
        QCOMPARE(s.lines(), QStringList{QStringLiteral("P1010005×2 EA")});
        dialogs.answerYes();
        s.form.rgdMS->setFocus();
        // Delete on the record grid, with a yes queued for the confirmation.
        s.key(Qt::Key_Delete);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OF020MS")), QStringLiteral("0"));
        // Deleting the record also removes its material line.
        QVERIFY(storedLines().isEmpty());
        s.key(Qt::Key_F4);
        QStringList offered;
        fixtures::answerWindow(dialogs, &offered, 2);
        s.form.edtJOB_NO->setFocus();
        s.key(Qt::Key_F1);
        // With its record gone, the request is listed in the request window again.
        QCOMPARE(offered, QStringList{QStringLiteral("JO20990100001")});
    }

    // The records of the search, each with its materials in the right half
    // and their heading also where there are none.
    void printsRecordsWithTheirMaterials()
    {
        fixtures::workRecord(session.conn(), day, 1, QString());
        fixtures::workRecord(session.conn(), day, 2, QString());
        // Only record 2 has a material, with a quantity of 1234.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OF020DT (WORK_DATE, DEPT_CODE, WORK_NUM, WORK_SEQ, ITEM_CODE, QTY) "
                                                "VALUES (:D, '6100', 2, 1, 'P1010005', 1234)"), {{QStringLiteral("D"), day}});
        DialogRecorder dialogs;
        Record s;
        s.key(Qt::Key_F3);
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("작업 처리 현황"));
        QStringList order;
        for (const reports::Item &item : page.items)
            if (item.name == QLatin1String("qrdWORK_STORY") || item.name == QLatin1String("qrlMatITEM_CODE")
                || item.name == QLatin1String("qrdMatITEM_NAME") || item.name == QLatin1String("qrdMatQTY"))
                order << item.text;
        // Record 1 shows its heading with no lines under it. Record 2 follows with its item name
        // and its quantity, printed as 1,234.
        QCOMPARE(order, (QStringList{"처리함", "품목코드", "처리함", "품목코드", "피난구 유도등", "1,234"}));
        preview->close();
    }
};

QTEST_MAIN(TestOFI030)
#include "tst_OFI030.moc"
