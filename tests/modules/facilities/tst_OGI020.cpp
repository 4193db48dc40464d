// The inspection sheets of a facility part: items kept in the order they
// were entered, the cycle shown again, a sheet without items refused, and a
// deleted sheet taking its items along.

#include "modules/facilities/InspectionSheetWrite.h"
#include "modules/facilities/OGI020.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "FacilityFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOGI020> {
    Screen() { form.resize(1280, 860); }
    // Part "02 : 기계" chosen and searched.
    void searchMachines()
    {
        form.cboFACI_PART_S->setCurrentIndex(form.cboFACI_PART_S->findData(QStringLiteral("02")));
        key(Qt::Key_F3);
    }
    void item(const QString &name, const QString &check = {}, const QString &cumulative = {})
    {
        type("edtSUBJ_NAME", name);
        type("edtITEM_CHK", check);
        type("edtITEM_NM1", QString());
        type("edtITEM_NM2", QString());
        type("edtITEM_NM3", cumulative);
        key(Qt::Key_Return);   // the last item field adds the item to a new sheet
    }
};

} // namespace

class TestOGI020 : public QObject {
    Q_OBJECT

    TestSession session;

    QStringList items()
    {
        return fixtures::rows(session, QStringLiteral("SELECT INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, COALESCE(ITEM_CHK,'-'), "
                                                      "COALESCE(ITEM_NM3,'-') FROM OG020DT ORDER BY INSP_SEQ, SUBJ_SEQ"));
    }

private Q_SLOTS:
    void cleanup()
    {
        for (const char *table : {"OG020DT", "OG020MS"})
            db::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // Items entered B then A are numbered 1 and 2 in that order, and read
    // back so; the cycle chosen shows again.
    void sheetWithItems()
    {
        DialogRecorder dialogs;
        Screen s;
        s.searchMachines();
        s.key(Qt::Key_F4);
        QCOMPARE(s.focused(), QStringLiteral("edtINSP_NAME"));
        typeText(s.form.edtINSP_NAME, QStringLiteral("냉동기 일일점검"));
        s.form.cboFACI_JUGI->setCurrentIndex(3);
        s.item(QStringLiteral("B 압축기 소음"), QStringLiteral("이상"));
        s.item(QStringLiteral("A 운전시간"), {}, QStringLiteral("누적시간"));
        QCOMPARE(s.form.rgdOG020DT->footerText(0, 1), QStringLiteral("2"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(items(), (QStringList{"1|1|B 압축기 소음|이상|-", "1|2|A 운전시간|-|누적시간"}));
        QCOMPARE(session.scalar(QStringLiteral("SELECT FACI_PART || FACI_JUGI FROM OG020MS")), QStringLiteral("02분기"));

        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cboFACI_JUGI->currentText(), QStringLiteral("분기"));
        QCOMPARE(s.form.cdsOG020DT->value(0, QStringLiteral("SUBJ_NAME")).toString(), QStringLiteral("B 압축기 소음"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A stored cycle the list does not know shows as "일일".
    void unknownCycleShowsDaily()
    {
        fixtures::sheet(session.conn(), QStringLiteral("02"), 1, QStringLiteral("보일러 점검"), {QStringLiteral("버너|이상||")});
        db::exec(session.conn(), QStringLiteral("UPDATE OG020MS SET FACI_JUGI = '격주'"));
        Screen s;
        s.searchMachines();
        QCOMPARE(s.form.cboFACI_JUGI->currentText(), QStringLiteral("일일"));
    }

    // Only blank item lines: refused, nothing written; no name: refused.
    void sheetRefusals()
    {
        DialogRecorder dialogs;
        Screen s;
        s.searchMachines();
        s.key(Qt::Key_F4);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("점검명은 반드시 입력하세요"));
        typeText(s.form.edtINSP_NAME, QStringLiteral("공조기"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("점검항목을 입력하세요"));
        QCOMPARE(s.focused(), QStringLiteral("edtSUBJ_NAME"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG020MS")), QStringLiteral("0"));
    }

    // A deleted sheet leaves no items; the thousandth sheet of a part is refused.
    void deleteAndNumbering()
    {
        fixtures::sheet(session.conn(), QStringLiteral("02"), 999, QStringLiteral("마지막"), {QStringLiteral("항목|||")});
        fixtures::sheet(session.conn(), QStringLiteral("01"), 1, QStringLiteral("다른 파트"), {QStringLiteral("항목|||")});
        DialogRecorder dialogs;
        Screen s;
        s.searchMachines();
        s.key(Qt::Key_F4);
        typeText(s.form.edtINSP_NAME, QStringLiteral("천번째"));
        s.item(QStringLiteral("항목"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("일련번호는 999까지입니다. 더 이상 등록할 수 없습니다."));
        s.key(Qt::Key_F8);

        dialogs.answerYes();
        s.form.rgdOG020MS->setFocus();
        s.key(Qt::Key_Delete);
        QCOMPARE(items(), QStringList{QStringLiteral("1|1|항목|-|-")});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG020MS")), QStringLiteral("1"));
        QVERIFY(!dialogs.shownInTransaction());
    }
};

QTEST_MAIN(TestOGI020)
#include "tst_OGI020.moc"
