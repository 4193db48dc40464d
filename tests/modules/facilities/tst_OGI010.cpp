// The facility register: codes given at the first save, the part chosen
// from its list, classes typed with the existing ones proposed, the search
// lists following what is stored, and a facility with a history kept.

#include "modules/facilities/OGI010.h"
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

// Drives the facility register form and looks up its widgets by object name.
struct Screen : ScreenDriver<TfrmOGI010> {
    Screen() { form.resize(1280, 860); }
    QComboBox *combo(const char *name) { return field<QComboBox>(name); }
    // Returns all item texts of the named combo, in list order.
    QStringList entries(const char *name)
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    // A new facility of a part (its position in the list) and a class.
    void enterNew(const QString &name, int partDown, const QString &class1 = {})
    {
        // F4 starts a new record and must leave the focus on the name field.
        key(Qt::Key_F4);
        QCOMPARE(focused(), QStringLiteral("dbeFACI_NAME"));
        typeText(QApplication::focusWidget(), name);
        combo("cboFACI_PART")->setFocus();
        // partDown counts Down presses from the list's first entry. With 0 no part is chosen,
        // which partIsRequired relies on; 2 gives part 02.
        for (int i = 0; i < partDown; ++i)
            QTest::keyClick(combo("cboFACI_PART"), Qt::Key_Down);
        if (!class1.isEmpty()) {
            combo("cboFACI_GUBUN1")->setFocus();
            // The class is typed into the editable combo's line edit, so a class that is not yet
            // in the list can be entered.
            typeText(combo("cboFACI_GUBUN1")->lineEdit(), class1);
        }
    }
    QStringList listed()
    {
        // Returns the names in the record set's order, which the search test compares exactly.
        QStringList names;
        for (int row = 0; row < form.records()->recordCount(); ++row)
            names << form.records()->value(row, QStringLiteral("FACI_NAME")).toString();
        return names;
    }
};

} // namespace

class TestOGI010 : public QObject {
    Q_OBJECT

    TestSession session;

    QString stored(const QString &code)
    {
        // Returns the stored row as "name|part|class|fuel|date", with '-' for no class or no date.
        return session.scalar(QStringLiteral("SELECT FACI_NAME || '|' || FACI_PART || '|' || COALESCE(FACI_GUBUN1,'-') || '|' "
                                             "|| FUEL_GUBUN || '|' || COALESCE(TO_CHAR(ESTA_DATE,'YYYY-MM-DD'),'-') "
                                             "FROM OG010MS WHERE FACI_CODE = :C"),
                              {{QStringLiteral("C"), code}});
    }

private Q_SLOTS:
    // Empties the history table and then the facilities after each test, so every test starts with
    // no facilities.
    void cleanup()
    {
        for (const char *table : {"OG030MS", "OG010MS"})
            db::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // The first facility is 00000001; after 00000009 comes 00000010. A new
    // facility saved without touching the fuel keeps "없음", an empty
    // installation date is no date, and the search lists take the new class
    // and show "전체" again.
    void newFacilities()
    {
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.entries("cboFACI_GUBUN1_S"), QStringList{QStringLiteral("전체")});
        s.enterNew(QStringLiteral("냉동기 1호기"), 2, QStringLiteral("공조"));
        // The fuel is never touched; it shows "없음" and is stored as '0'.
        QCOMPARE(s.combo("cbofUEL_GUBUN")->currentText(), QStringLiteral("없음"));
        QVERIFY(s.combo("cboFACI_PART")->currentText().startsWith(QStringLiteral("02 : ")));
        // The asset number is written as its plate reads, not as a code.
        s.type("dbeVSFX_CODE", QStringLiteral("AS-2019/07 냉동기"));
        s.field<QPlainTextEdit>("memOTHE_INFO")->setFocus();
        typeText(s.field<QPlainTextEdit>("memOTHE_INFO"), QStringLiteral("정비 계약"));
        // Return inside the memo starts a new line, which is stored as "\n".
        QTest::keyClick(s.field<QPlainTextEdit>("memOTHE_INFO"), Qt::Key_Return);
        typeText(s.field<QPlainTextEdit>("memOTHE_INFO"), QStringLiteral("연 2회"));
        // F2 saves the record.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'/')));
        QCOMPARE(stored(QStringLiteral("00000001")), QStringLiteral("냉동기 1호기|02|공조|0|-"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT OTHE_INFO FROM OG010MS")), QStringLiteral("정비 계약\n연 2회"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT VSFX_CODE FROM OG010MS")), QStringLiteral("AS-2019/07 냉동기"));
        // The part's name is read from the record set after the save.
        QCOMPARE(s.form.records()->text(QStringLiteral("FACI_PART_NM")), QStringLiteral("기계"));
        QCOMPARE(s.entries("cboFACI_GUBUN1_S"), (QStringList{QStringLiteral("전체"), QStringLiteral("공조")}));
        QCOMPARE(s.combo("cboFACI_GUBUN1_S")->currentText(), QStringLiteral("전체"));
        // The edit combo now proposes the stored class, without "전체".
        QCOMPARE(s.entries("cboFACI_GUBUN1"), QStringList{QStringLiteral("공조")});

        // Code 00000009 is written directly, so the next code assigned is counted from it.
        fixtures::facility(session.conn(), QStringLiteral("00000009"), QStringLiteral("보일러"));
        // One Down press picks part 01. No class is typed, so '-' is stored.
        s.enterNew(QStringLiteral("냉각탑"), 1);
        s.key(Qt::Key_F2);
        QCOMPARE(stored(QStringLiteral("00000010")), QStringLiteral("냉각탑|01|-|0|-"));
    }

    void partIsRequired()
    {
        DialogRecorder dialogs;
        Screen s;
        // No part is chosen, so the save must be refused.
        s.enterNew(QStringLiteral("분전반"), 0);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("시설파트는 반드시 입력하세요"));
        // The focus goes back to the part list, the form stays in insert mode and nothing is
        // written.
        QCOMPARE(s.focused(), QStringLiteral("cboFACI_PART"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG010MS")), QStringLiteral("0"));
    }

    // "전체" everywhere and no name lists every facility by name; each list
    // and the name narrow it.
    void searchLists_data()
    {
        // part and class1 are combo indexes, and index 0 is "전체". Part 2 is "02". Class 2 is "난방"
        // in the list "전체", "공조", "난방".
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("class1");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all") << 0 << 0 << QString() << QStringList{"가습기", "냉동기", "냉온수기", "분전반"};
        QTest::newRow("part 02") << 2 << 0 << QString() << QStringList{"가습기", "냉동기", "냉온수기"};
        QTest::newRow("class 난방") << 0 << 2 << QString() << QStringList{"냉온수기"};
        QTest::newRow("name prefix") << 0 << 0 << "냉" << QStringList{"냉동기", "냉온수기"};
    }
    void searchLists()
    {
        QFETCH(int, part);
        QFETCH(int, class1);
        QFETCH(QString, name);
        QFETCH(QStringList, listed);
        // 00000002 is the only facility of part 01; the other three take the default part 02.
        fixtures::facility(session.conn(), QStringLiteral("00000001"), QStringLiteral("냉동기"));
        fixtures::facility(session.conn(), QStringLiteral("00000002"), QStringLiteral("분전반"), QStringLiteral("01"));
        fixtures::facility(session.conn(), QStringLiteral("00000003"), QStringLiteral("냉온수기"));
        fixtures::facility(session.conn(), QStringLiteral("00000004"), QStringLiteral("가습기"));
        db::exec(session.conn(), QStringLiteral("UPDATE OG010MS SET FACI_GUBUN1 = '공조' WHERE FACI_CODE IN ('00000001','00000004')"));
        db::exec(session.conn(), QStringLiteral("UPDATE OG010MS SET FACI_GUBUN1 = '난방' WHERE FACI_CODE = '00000003'"));
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.entries("cboFACI_GUBUN1_S"), (QStringList{"전체", "공조", "난방"}));
        s.combo("cboFACI_PART_S")->setCurrentIndex(part);
        s.combo("cboFACI_GUBUN1_S")->setCurrentIndex(class1);
        s.type("edtFACI_NAME", name);
        // F3 runs the search with the chosen lists and name.
        s.key(Qt::Key_F3);
        // The names are compared in order, so both the filtering and the sort are checked.
        QCOMPARE(s.listed(), listed);
    }

    // A stored facility shows its part, fuel and date; changed, it keeps
    // what was changed only, and an emptied date is no date.
    void editShowsAndChanges()
    {
        fixtures::facility(session.conn(), QStringLiteral("00000001"), QStringLiteral("발전기"), QStringLiteral("01"));
        // Fuel '2' and a date are written directly, to be shown by the screen.
        db::exec(session.conn(), QStringLiteral("UPDATE OG010MS SET FUEL_GUBUN = '2', ESTA_DATE = '2020-05-17'"));
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        QVERIFY(s.combo("cboFACI_PART")->currentText().startsWith(QStringLiteral("01 : ")));
        QCOMPARE(s.combo("cbofUEL_GUBUN")->currentText(), QStringLiteral("경유"));
        QCOMPARE(s.field<widgets::MaskEdit>("medESTA_DATE")->dateText(), QStringLiteral("2020-05-17"));
        s.form.grid()->setFocus();
        // Return on the grid puts the form into edit mode on the current record.
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        s.combo("cbofUEL_GUBUN")->setFocus();
        // One Down press from fuel '2' ("경유") gives fuel '3', which is stored.
        QTest::keyClick(s.combo("cbofUEL_GUBUN"), Qt::Key_Down);
        auto *date = s.field<widgets::MaskEdit>("medESTA_DATE");
        date->setFocus();
        date->selectAll();
        // The date is emptied, and the stored row must show '-' rather than a date.
        QTest::keyClick(date, Qt::Key_Delete);
        s.key(Qt::Key_F2);
        QCOMPARE(stored(QStringLiteral("00000001")), QStringLiteral("발전기|01|-|3|-"));
    }

    // A facility with a maintenance history is not deleted; one without is,
    // after the question.
    void deleteKeepsAHistory()
    {
        fixtures::facility(session.conn(), QStringLiteral("00000001"), QStringLiteral("가스보일러"));
        fixtures::facility(session.conn(), QStringLiteral("00000002"), QStringLiteral("나무 데크"));
        // Gives 00000001 a maintenance record, so its delete must be refused.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OG030MS (REPA_DATE, FACI_CODE, REPA_NUM, CUST_NAME) "
                                                "VALUES ('2026-01-05', '00000001', 1, '한빛설비')"));
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.records()->text(QStringLiteral("FACI_CODE")), QStringLiteral("00000001"));
        // The recorder is set to answer yes to the questions asked.
        dialogs.answerYes(2);
        s.form.grid()->setFocus();
        s.key(Qt::Key_Delete);
        // Only the refusal is shown: no question is asked and the facility stays.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("유지보수 또는 점검 이력이 있는 시설물은 삭제할 수 없습니다.")});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG010MS")), QStringLiteral("2"));

        // Moves to 00000002, which has no history; it is deleted after the question, and the
        // record set drops to one.
        s.form.records()->moveTo(1);
        s.key(Qt::Key_Delete);
        QCOMPARE(dialogs.lastText(), QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT FACI_CODE FROM OG010MS")), QStringLiteral("00000001"));
        QCOMPARE(s.form.records()->recordCount(), 1);
    }
};

// Needs a full application, since the screens build widgets.
QTEST_MAIN(TestOGI010)
#include "tst_OGI010.moc"
