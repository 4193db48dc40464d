// The register's inputs beyond data-aware edits, on a small register of its
// own: lists whose entry stands for a code, texts typed with the stored
// ones proposed, dates and memos of lines, and search lists read from the
// table, all bound to the current record.

#include "framework/RecordEntry.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The search list binds :KIND. Its fixed first choice has no value, which the COALESCE test in
// selectSql treats as no filter. Its remaining choices are read from the stored FACI_GUBUN1
// values, so the list grows once a record is saved.
RecordEntrySpec Spec()
{
    using Kind = InputField::Kind;
    RecordEntrySpec s;
    s.selectSql = QStringLiteral("SELECT FACI_CODE, FACI_NAME, FACI_PART, FACI_GUBUN1, FUEL_GUBUN, ESTA_DATE, OTHE_INFO "
                                 "FROM OG010MS WHERE (COALESCE(:KIND,'') = '' OR FACI_GUBUN1 = :KIND) ORDER BY FACI_CODE");
    s.search = {{QStringLiteral("구분"), QStringLiteral("cboKIND"), QStringLiteral("KIND"), 0, false,
                 {{QStringLiteral("전체"), {}}}, QStringLiteral("SELECT DISTINCT FACI_GUBUN1 FROM OG010MS "
                                                                  "WHERE FACI_GUBUN1 IS NOT NULL ORDER BY FACI_GUBUN1")}};
    s.columns = {{"FACI_CODE", "코드", 70}, {"FACI_NAME", "이름", 120}};
    // The list shows names and stores codes read by choicesSql. Two Down keys from no choice pick
    // the row that the test expects to store as 02.
    InputField part{QStringLiteral("FACI_PART"), QStringLiteral("파트"), QStringLiteral("cboPART")};
    part.kind = Kind::Choice;
    part.choicesSql = QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'O0004' AND ITEM1 = 'Y' ORDER BY DETAIL");
    // A list that proposes the distinct stored values but takes typed text, held to six
    // characters: "ABCDEFGH" is stored as ABCDEF.
    InputField kind{QStringLiteral("FACI_GUBUN1"), QStringLiteral("구분"), QStringLiteral("cboGUBUN"), 6};
    kind.kind = Kind::Suggest;
    kind.choicesSql = QStringLiteral("SELECT DISTINCT FACI_GUBUN1 FROM OG010MS WHERE FACI_GUBUN1 IS NOT NULL ORDER BY FACI_GUBUN1");
    InputField fuel{QStringLiteral("FUEL_GUBUN"), QStringLiteral("연료"), QStringLiteral("cboFUEL")};
    fuel.kind = Kind::Choice;
    // Fixed choices; newValue selects code 0 on a new record.
    fuel.choices = {{QStringLiteral("없음"), QStringLiteral("0")}, {QStringLiteral("경유"), QStringLiteral("2")}};
    fuel.newValue = QStringLiteral("0");
    InputField date{QStringLiteral("ESTA_DATE"), QStringLiteral("설치"), QStringLiteral("medDATE")};
    date.kind = Kind::Date;
    // Held to twelve characters, the newline included: "ab", Enter and "cdefghijklmn" store
    // "ab\ncdefghijk", 2 + 1 + 9 characters.
    InputField memo{QStringLiteral("OTHE_INFO"), QStringLiteral("메모"), QStringLiteral("memINFO"), 12};
    memo.kind = Kind::Memo;
    s.inputs = {{QStringLiteral("FACI_CODE"), QStringLiteral("코드"), QStringLiteral("dbeCODE"), 8},
                {QStringLiteral("FACI_NAME"), QStringLiteral("이름"), QStringLiteral("dbeNAME"), 20},
                part, kind, fuel, date, memo};
    s.keyField = QStringLiteral("FACI_CODE");
    s.insertSql = QStringLiteral("INSERT INTO OG010MS (FACI_CODE, FACI_NAME, FACI_PART, FACI_GUBUN1, FUEL_GUBUN, ESTA_DATE, "
                                 "OTHE_INFO) VALUES (:FACI_CODE, :FACI_NAME, :FACI_PART, :FACI_GUBUN1, :FUEL_GUBUN, "
                                 ":ESTA_DATE, :OTHE_INFO)");
    // Only FACI_PART and ESTA_DATE change on an edit, found by the record's code as it was loaded.
    s.updateSql = QStringLiteral("UPDATE OG010MS SET FACI_PART = :FACI_PART, ESTA_DATE = :ESTA_DATE WHERE FACI_CODE = :OLD_FACI_CODE");
    s.deleteSql = QStringLiteral("DELETE FROM OG010MS WHERE FACI_CODE = :OLD_FACI_CODE");
    return s;
}

class Register : public RecordEntryScreen {
public:
    Register() : RecordEntryScreen(QStringLiteral("ZZT040"), Spec()) {}
};

} // namespace

class TestRecordEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputsOfEveryKind()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Register> s;
        auto *part = s.field<QComboBox>("cboPART");
        auto *kind = s.field<QComboBox>("cboGUBUN");
        auto *fuel = s.field<QComboBox>("cboFUEL");
        auto *date = s.field<widgets::MaskEdit>("medDATE");
        auto *memo = s.field<QPlainTextEdit>("memINFO");
        auto *search = s.field<QComboBox>("cboKIND");
        // Before anything is saved, the search list holds only its fixed choice.
        QCOMPARE(search->count(), 1);

        // A new record: no part, the fuel it starts with, nothing else.
        s.key(Qt::Key_F4);
        QCOMPARE(part->currentIndex(), -1);
        QCOMPARE(fuel->currentText(), QStringLiteral("없음"));
        s.type("dbeCODE", QStringLiteral("T1"));
        part->setFocus();
        QTest::keyClick(part, Qt::Key_Down);
        QTest::keyClick(part, Qt::Key_Down);
        kind->setFocus();
        QTest::keyClicks(kind->lineEdit(), "ABCDEFGH");      // held to its six characters
        date->setFocus();
        // Six digits do not make a date, so the record stores none, shown as '-' in the check
        // below.
        QTest::keyClicks(date, "202602");                    // unfinished: no date
        memo->setFocus();
        QTest::keyClicks(memo, "ab");
        QTest::keyClick(memo, Qt::Key_Return);               // a memo of lines keeps Enter
        QTest::keyClicks(memo, "cdefghijklmn");
        QCOMPARE(s.focused(), QStringLiteral("memINFO"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'/')));
        // All five columns are joined into one text, so a single compare covers them.
        QCOMPARE(session.scalar(QStringLiteral("SELECT FACI_PART || '|' || FACI_GUBUN1 || '|' || FUEL_GUBUN || '|' || "
                                               "COALESCE(TO_CHAR(ESTA_DATE,'YYYY-MM-DD'),'-') || '|' || OTHE_INFO FROM OG010MS")),
                 QStringLiteral("02|ABCDEF|0|-|ab\ncdefghijk"));
        // what was saved is proposed and searched for from now on
        QCOMPARE(kind->itemText(0), QStringLiteral("ABCDEF"));
        // The saved ABCDEF joins the search list as a second choice, and the selection stays on
        // the fixed first choice.
        QCOMPARE(search->count(), 2);
        QCOMPARE(search->currentIndex(), 0);

        // edited: the stored values shown, a date of no day said so and no date kept
        s.key(Qt::Key_F5);
        QCOMPARE(part->currentData().toString(), QStringLiteral("02"));
        date->setFocus();
        date->selectAll();
        // 30 February is no day: leaving the field shows the date message and clears ESTA_DATE in
        // the record.
        QTest::keyClicks(date, "20260230");
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(dialogs.lastText(), QStringLiteral("일자를 정확히 입력하여 주십시오."));
        QCOMPARE(s.form.records()->text(QStringLiteral("ESTA_DATE")), QString());
        QTest::keyClicks(date, "20260227");
        s.key(Qt::Key_F2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT TO_CHAR(ESTA_DATE,'YYYY-MM-DD') FROM OG010MS")), QStringLiteral("2026-02-27"));

        // the search list's choice is the statement's parameter
        search->setCurrentIndex(1);
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.records()->recordCount(), 1);
        QCOMPARE(date->dateText(), QStringLiteral("2026-02-27"));
    }
};

QTEST_MAIN(TestRecordEntry)
#include "tst_RecordEntry.moc"
