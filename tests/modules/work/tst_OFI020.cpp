// The work schedule: the processing department receives the requests it
// ticks, cancels their receipt and prints its schedule.

#include "modules/work/OFI020.h"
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
#include <QtTest>

namespace {

// Each test builds its own Screen, so each starts from a new TfrmOFI020 sized 1280×860 rather than
// one left over from an earlier test.
struct Screen : ScreenDriver<TfrmOFI020> {
    Screen() { form.resize(1280, 860); }
    void search(int receipt = 0)
    {
        // The index is the position in cobAPPR_GUBUN. Going by receiptChoiceFilters_data, 0 lists
        // every request, 1 the received ones and 2 the ones not received. It must be set before
        // F3, because the search reads it then.
        field<QComboBox>("cobAPPR_GUBUN")->setCurrentIndex(receipt);
        key(Qt::Key_F3);
    }
    // Ticks the request of that sequence as the user does: space on its tick.
    void tick(int seq)
    {
        widgets::RecordSet *list = form.cdsOF010MS;
        // The row is looked up by JOB_SEQ instead of being taken from the sequence, so the tick
        // lands on the right request whatever order the search returned.
        const int row = list->find(QStringLiteral("JOB_SEQ"), seq);
        form.rgdOF010MS->setFocus();
        // Column 0 of that row is made current before Space, so the key acts on that row's first
        // column and not on whatever cell was current before.
        form.rgdOF010MS->setCurrentCell(0, row);
        QTest::keyClick(form.rgdOF010MS, Qt::Key_Space);
    }
    QString cell(int seq, const char *field)
    {
        // Reads the form's record set, not the database, so it shows what the screen holds after a
        // save or a cancel.
        widgets::RecordSet *list = form.cdsOF010MS;
        return list->value(list->find(QStringLiteral("JOB_SEQ"), seq), QLatin1String(field)).toString();
    }
};

} // namespace

class TestOFI020 : public QObject {
    Q_OBJECT

    TestSession session;
    QString day, yesterday;

    // Joins WORK_YN, the receipt date, the worker and the phone with '|', writing '-' for each
    // null. A request whose receipt was cancelled therefore reads "N|-|-|-".
    QString stored(int seq)
    {
        return session.scalar(QStringLiteral("SELECT WORK_YN || '|' || COALESCE(TO_CHAR(WORK_DATE,'YYYY-MM-DD'),'-') || '|' "
                                             "|| COALESCE(WORK_EMP_NO,'-') || '|' || COALESCE(WORK_TEL,'-') "
                                             "FROM OF010MS WHERE JOB_SEQ = :S"),
                              {{QStringLiteral("S"), QString::number(seq)}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        day = fixtures::today(session);
        // Derived from the database's date, not the client's; for example, a day of "2026-03-01"
        // gives "2026-02-28".
        yesterday = QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    }
    // Three requests of today: 1 not received, 2 received yesterday, 3 received and processed.
    void init()
    {
        // Request 1 gets no work date, so it is stored with WORK_YN 'N' and no worker.
        fixtures::request(session.conn(), day, 1, QStringLiteral("JO20990100001"));
        // Requests 2 and 3 are stored as received yesterday by M0000001, with 033-330-6100 as the
        // phone.
        fixtures::request(session.conn(), day, 2, QStringLiteral("JO20990100002"), yesterday);
        fixtures::request(session.conn(), day, 3, QStringLiteral("JO20990100003"), yesterday);
        // This work record names request 3's number, and that is what the listing shows as 처리 for
        // request 3 alone.
        fixtures::workRecord(session.conn(), day, 1, QStringLiteral("JO20990100003"));
    }
    void cleanup()
    {
        // Both tables are emptied after each test, so init can insert the same sequences and job
        // numbers again.
        db::exec(session.conn(), QStringLiteral("DELETE FROM OF020MS"));
        db::exec(session.conn(), QStringLiteral("DELETE FROM OF010MS"));
    }

    void receiptChoiceFilters_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("listed");
        // Each expected entry is JOB_SEQ and JOB_YN, joined the same way the test builds `shown`.
        QTest::newRow("전  체") << 0 << QStringList{"1:미처리", "2:미처리", "3:처리"};
        QTest::newRow("접  수") << 1 << QStringList{"2:미처리", "3:처리"};
        QTest::newRow("미접수") << 2 << QStringList{"1:미처리"};
    }
    void receiptChoiceFilters()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, listed);
        DialogRecorder dialogs;
        Screen s;
        // The add button stays hidden on this screen.
        QVERIFY(!s.form.bbtAdd->isVisible());
        s.search(choice);
        QStringList shown;
        for (int row = 0; row < s.form.cdsOF010MS->recordCount(); ++row)
            shown << s.form.cdsOF010MS->value(row, QStringLiteral("JOB_SEQ")).toString() + u':'
                         + s.form.cdsOF010MS->value(row, QStringLiteral("JOB_YN")).toString();
        QCOMPARE(shown, listed);
        // Footer cell (0,1) holds the count of listed rows, for example "1" for 미접수.
        QCOMPARE(s.form.rgdOF010MS->footerText(0, 1), QString::number(listed.size()));
    }

    // Three ticked requests: the processed one is said so after the run and
    // stays as it was; the received one takes the new receipt. What is typed
    // for the receipt stays while rows are ticked.
    void receiveTickedRequests()
    {
        DialogRecorder dialogs;
        Screen s;
        s.search();
        // After the search the current row is request 1, which has no receipt, so the date field
        // is empty.
        QCOMPARE(s.form.medWORK_DATE->dateText(), QString());      // request 1, not received
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        // Switching to edit with F5 fills in today's date as the receipt date.
        QCOMPARE(s.form.medWORK_DATE->dateText(), day);
        s.form.medWORK_DATE->setFocus();
        s.form.medWORK_DATE->selectAll();
        QTest::keyClick(s.form.medWORK_DATE, Qt::Key_Backspace);
        s.key(Qt::Key_F2);
        // A receipt date left empty is refused before any save, and focus goes back to the date
        // field.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("작업예정일은 반드시 입력하세요")});
        QCOMPARE(s.focused(), QStringLiteral("medWORK_DATE"));
        dialogs.clear();
        // The date is typed as bare digits, for example "20260301" for the day "2026-03-01".
        QTest::keyClicks(s.form.medWORK_DATE, QString(day).remove(u'-'));
        for (int seq : {1, 2, 3})
            s.tick(seq);
        QCOMPARE(s.form.medWORK_DATE->dateText(), day);   // not request 3's receipt of yesterday
        s.form.edtWORK_EMP_NO_NM->setFocus();
        typeText(s.form.edtWORK_EMP_NO_NM, QStringLiteral("윤성호"));
        QTest::keyClick(s.form.edtWORK_EMP_NO_NM, Qt::Key_Return);
        QTest::qWait(0);
        // Leaving the name with Enter looks up the worker and fills in that worker's code.
        QCOMPARE(s.form.edtWORK_EMP_NO->text(), QStringLiteral("M0000001"));
        s.type("edtWORK_TEL", QStringLiteral("033-330-6110"));
        s.key(Qt::Key_F2);
        // The processed request does not stop the run. Its message comes once, after the run and
        // outside the transaction, and the screen returns to browse.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 작업은 이미처리되었습니다.")});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        const QString received = QStringLiteral("Y|%1|M0000001|033-330-6110").arg(day);
        QCOMPARE(stored(1), received);
        QCOMPARE(stored(2), received);
        // Request 3 keeps yesterday's receipt and its old phone, while requests 1 and 2 take the
        // date, worker and phone that were typed.
        QCOMPARE(stored(3), QStringLiteral("Y|%1|M0000001|033-330-6100").arg(yesterday));
        QCOMPARE(s.cell(1, "WORK_YN"), QStringLiteral("Y"));
        QCOMPARE(s.cell(2, "WORK_EMP_NO_NM"), QStringLiteral("윤성호"));
        // The typed phone is cleared after the save.
        QCOMPARE(s.form.edtWORK_TEL->text(), QString());
    }

    // Cancelling the receipt of a processed request is refused by its
    // number; the other ticked one goes back to not received.
    void cancelReceiptOfTickedRequests()
    {
        DialogRecorder dialogs;
        Screen s;
        s.search();
        s.tick(2);
        s.tick(3);
        // Queues a yes for the confirmation that F9 asks next.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        // The confirmation comes first. The refusal follows and gives the processed request's
        // number on its own line.
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("선택된 자료를 접수 취소 하시겠습니까?"),
                                              QStringLiteral("선택한 작업번호\nJO20990100003\n이미처리되었습니다.")}));
        // Cancelling clears the date, worker and phone together with the flag.
        QCOMPARE(stored(2), QStringLiteral("N|-|-|-"));
        QCOMPARE(stored(3).left(1), QStringLiteral("Y"));
        QCOMPARE(s.cell(2, "WORK_DATE"), QString());
        QCOMPARE(s.form.statusText(1), QStringLiteral("접수 취소가 완료 되었습니다"));

        // declined: nothing changes, nothing is said done
        dialogs.clear();
        // No yes is queued this time, so the confirmation is declined and neither the database nor
        // the status line changes.
        s.key(Qt::Key_F9);
        QCOMPARE(stored(3).left(1), QStringLiteral("Y"));
        QCOMPARE(s.form.statusText(1), QString());
    }

    // The schedule of the last search: its conditions under the title, a
    // line per request, shaded from the first line on.
    void printsTheSchedule()
    {
        DialogRecorder dialogs;
        Screen s;
        s.search(1);
        // Shift+F11 opens the preview as a child of the form, which is how findChild reaches it.
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("작업 스케쥴 현황"));
        // The receipt label repeats the combo text of the last search, including its inner spaces.
        QCOMPARE(page.text(QStringLiteral("qrlAPPR_GUBUN")), QStringLiteral("◆접수구분 : 접  수"));
        QVERIFY(page.text(QStringLiteral("qrlJOB_DATE")).startsWith(QStringLiteral("◆의뢰기간 : ")));
        QStringList numbers, shades;
        for (const reports::Item &item : page.items) {
            if (item.name == QLatin1String("qrdJOB_NO"))
                numbers << item.text;
            if (item.name == QLatin1String("qrsLine"))
                shades << item.brush.color().name();
        }
        QCOMPARE(numbers, (QStringList{"JO20990100002", "JO20990100003"}));
        // One qrsLine per request, alternating from grey on the first line to white on the second.
        QCOMPARE(shades, (QStringList{"#e0e0e0", "#ffffff"}));
        // The preview is closed so it does not outlive the form at the end of the test.
        preview->close();
    }
};

QTEST_MAIN(TestOFI020)
#include "tst_OFI020.moc"
