// The maintenance log: jobs numbered per facility and day, materials added
// up by item with their amounts as typed and added, a job saved without materials,
// a deleted job taking its materials along, and the printed job.

#include "modules/facilities/OGI030.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "FacilityFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Drives the maintenance-log form through the keyboard as a user would, so every value passes
// through the form's own Enter handling and lookups rather than being set on its widgets directly.
struct Screen : ScreenDriver<TfrmOGI030> {
    Screen() { form.resize(1280, 900); }
    // Tab focus plus selectAll makes the typed text replace whatever the field held. Return then
    // lets the form react, for example by resolving a name to a code, and qWait(0) runs the queued
    // events so that reaction is visible before the next step.
    void enter(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(0);
    }
    // F4 opens a new job. The facility is typed by part of its name and resolved on Return, so
    // "냉동기" becomes 00000001, as the first test checks.
    void newJob(const QString &facility, const QString &contractor)
    {
        key(Qt::Key_F4);
        enter(form.edtFACI_NAME, facility);
        enter(form.edtCUST_NAME, contractor);
    }
    // The fields are filled in this order because only the Enter in the remark adds the line. An
    // empty remark still adds it.
    void material(const QString &name, const QString &qty, const QString &amt, const QString &remark = {})
    {
        enter(form.edtITEM_NAME, name);
        enter(form.edtQTY, qty);
        enter(form.edtAMT, amt);
        enter(form.edtBIGO, remark);   // Enter in the remark adds the material
    }
};

} // namespace

// Each test starts with no jobs, because cleanup empties both job tables after it. The two
// facilities made in initTestCase stay for every test.
class TestOGI030 : public QObject {
    Q_OBJECT

    TestSession session;
    QString day;

    // Material rows come back as "FACI_CODE|REPA_NUM|REPA_SEQ|ITEM_CODE|QTY|AMT" strings, sorted
    // by key, so comparisons do not depend on the order of storage.
    QStringList materials()
    {
        return fixtures::rows(session, QStringLiteral("SELECT FACI_CODE, REPA_NUM, REPA_SEQ, ITEM_CODE, QTY, AMT FROM OG030DT "
                                                      "ORDER BY FACI_CODE, REPA_NUM, REPA_SEQ"));
    }

private Q_SLOTS:
    // The facilities are created once here; cleanup never deletes them, so every test can look
    // them up by name.
    void initTestCase()
    {
        day = fixtures::today(session);
        fixtures::facility(session.conn(), QStringLiteral("00000001"), QStringLiteral("냉동기 1호기"));
        fixtures::facility(session.conn(), QStringLiteral("00000002"), QStringLiteral("보일러 2호기"));
    }
    void cleanup()
    {
        for (const char *table : {"OG030DT", "OG030MS"})
            db::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // The second job of a facility on one day is number 2, the first of
    // another facility that day number 1; a repeated item adds its quantity
    // and its amount; the total is that of the amounts.
    void jobsAndMaterials()
    {
        DialogRecorder dialogs;
        Screen s;
        s.newJob(QStringLiteral("냉동기"), QStringLiteral("한빛설비"));
        QCOMPARE(s.form.edtFACI_CODE->text(), QStringLiteral("00000001"));
        s.material(QStringLiteral("피난구"), QStringLiteral("2"), QStringLiteral("84000"), QStringLiteral("로비"));
        s.material(QStringLiteral("절연테이프"), QStringLiteral("1"), QStringLiteral("5000"));
        // The repeated 피난구 merges into its first line: quantity 2+1=3 and amount
        // 84000+42000=126000. The grid therefore keeps 2 lines, not 3.
        s.material(QStringLiteral("피난구"), QStringLiteral("1"), QStringLiteral("42000"));
        QCOMPARE(s.form.rgdOG030DT->footerText(0, 2), QStringLiteral("2"));
        // The sum is 126000+5000=131000, shown with a thousands separator. The REPA_AMT typed next
        // is stored as given, 150000, and not as this total.
        QCOMPARE(s.form.rgdOG030DT->footerText(0, 6), QStringLiteral("131,000"));
        s.enter(s.form.edtREPA_AMT, QStringLiteral("150000"));
        s.key(Qt::Key_F2);
        // On failure, the message lists every recorded dialog text joined by '/'.
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'/')));
        QCOMPARE(materials(), (QStringList{"00000001|1|1|P1010005|3|126000", "00000001|1|2|P1020006|1|5000"}));
        QCOMPARE(session.scalar(QStringLiteral("SELECT REPA_AMT || '/' || CUST_NAME FROM OG030MS")), QStringLiteral("150000/한빛설비"));

        // This second job of 00000001 on the same day gets REPA_NUM 2. It is saved with no
        // materials at all. The 보일러 job after it is the first of 00000002, so it gets 1.
        s.newJob(QStringLiteral("냉동기"), QStringLiteral("두번째"));
        s.key(Qt::Key_F2);
        s.newJob(QStringLiteral("보일러"), QStringLiteral("세번째"));
        s.key(Qt::Key_F2);
        QCOMPARE(fixtures::rows(session, QStringLiteral("SELECT FACI_CODE, REPA_NUM, CUST_NAME FROM OG030MS "
                                                        "ORDER BY FACI_CODE, REPA_NUM")),
                 (QStringList{"00000001|1|한빛설비", "00000001|2|두번째", "00000002|1|세번째"}));
    }

    // An edit that leaves no material stores the job without any; a deleted
    // job leaves none behind.
    void materialsGoWithTheJob()
    {
        DialogRecorder dialogs;
        Screen s;
        s.newJob(QStringLiteral("보일러"), QStringLiteral("한빛설비"));
        s.material(QStringLiteral("피난구"), QStringLiteral("1"), QStringLiteral("42000"));
        s.key(Qt::Key_F2);
        s.newJob(QStringLiteral("냉동기"), QStringLiteral("대한공조"));
        s.material(QStringLiteral("절연테이프"), QStringLiteral("2"), QStringLiteral("10000"));
        s.key(Qt::Key_F2);
        QCOMPARE(materials().size(), 2);

        // Row 0 holds the 보일러 job (한빛설비). Its only material is removed under F5 and the job saved,
        // so only the 냉동기 job's line remains.
        s.form.cdsOG030MS->moveTo(0);
        QCOMPARE(s.form.edtCUST_NAME->text(), QStringLiteral("한빛설비"));
        s.key(Qt::Key_F5);
        s.form.cdsOG030DT->moveTo(0);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(materials(), QStringList{QStringLiteral("00000001|1|1|P1020006|2|10000")});

        // The Yes answer is armed before Delete, so the confirmation is accepted when it appears.
        dialogs.answerYes();
        s.form.cdsOG030MS->moveTo(1);
        s.form.rgdOG030MS->setFocus();
        s.key(Qt::Key_Delete);
        // Deleting the 냉동기 job removed its material line too. The 보일러 job, now without materials,
        // is the one master left.
        QVERIFY(materials().isEmpty());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG030MS")), QStringLiteral("1"));
        // No dialog was on screen while a database transaction was open.
        QVERIFY(!dialogs.shownInTransaction());
    }

    // The printed job: facility and costs in the header, a line per
    // material, and what was done at the end.
    void printsTheJob()
    {
        DialogRecorder dialogs;
        Screen s;
        s.newJob(QStringLiteral("냉동기"), QStringLiteral("한빛설비"));
        s.material(QStringLiteral("피난구"), QStringLiteral("2"), QStringLiteral("84000"));
        s.enter(s.form.edtPERS_AMT, QStringLiteral("30000"));
        s.form.memJOB_STORY->setPlainText(QStringLiteral("유도등 교체"));
        s.key(Qt::Key_F2);
        // Shift+F11 opens the print preview as a child of the form, which findChild then picks up.
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("장비별 유지보수 현황"));
        // The facility's part is printed by its name, 기계, not by its code.
        QCOMPARE(page.text(QStringLiteral("qrlFACI_PART_NAME")), QStringLiteral("기계"));
        QCOMPARE(page.text(QStringLiteral("qrlFACI_NAME")), QStringLiteral("냉동기 1호기"));
        QCOMPARE(page.text(QStringLiteral("qrlPERS_AMT")), QStringLiteral("30,000"));
        // Only "피난구" was typed, but the item lookup filled in the full name, and that name is what
        // prints.
        QCOMPARE(page.text(QStringLiteral("qrdITEM_NAME")), QStringLiteral("피난구 유도등"));
        QCOMPARE(page.text(QStringLiteral("qrdAMT")), QStringLiteral("84,000"));
        QCOMPARE(page.text(QStringLiteral("qrlJOB_STORY")), QStringLiteral("유도등 교체"));
        preview->close();
    }
};

QTEST_MAIN(TestOGI030)
#include "tst_OGI030.moc"
