// The material register, driven as a user drives it: codes by type and
// serial, the refusals of the save, the discontinued flag, the cascading
// type boxes, the spreadsheet button and deleting a material, refused while
// it has movements.

#include "db/Query.h"
#include "framework/ClassCombos.h"
#include "modules/materials/MaterialWrite.h"
#include "modules/materials/OPI020.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Adds helpers for this screen on top of the shared screen driver.
struct Screen : ScreenDriver<TfrmOPI020> {
    QWidget *focus() { return QApplication::focusWidget(); }
    // Focuses the field, selects everything and deletes it with Backspace, then types the text.
    // Return finishes the entry the way a user would.
    void enter(const char *name, const QString &text)
    {
        QLineEdit *e = field<QLineEdit>(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        typeText(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Finds the box entry whose data is the code and selects it. The test fails, naming the code,
    // if the box does not offer it.
    void choose(int level, const QString &code)
    {
        QComboBox *box = form.types->box(level);
        const int at = box->findData(code);
        QVERIFY2(at >= 0, qPrintable(code));
        box->setCurrentIndex(at);
    }
    // Returns the ITEM_CODE of each record, in the order the record set holds them.
    QStringList listed()
    {
        QStringList codes;
        for (int r = 0; r < form.records()->recordCount(); ++r)
            codes << form.records()->value(r, QStringLiteral("ITEM_CODE")).toString();
        return codes;
    }
    // Moves to the material's record and returns false if it is not listed.
    bool select(const QString &code) { return form.records()->locate(QStringLiteral("ITEM_CODE"), code); }
    // A new material as the user enters it; returns the code the save gave it.
    QString addMaterial(const QString &type, const QString &name)
    {
        key(Qt::Key_F4);
        enter("dbeDivide_code", type);
        enter("dbeItem_name", name);
        enter("dbeSoobul_unit", QStringLiteral("EA"));
        key(Qt::Key_F2);
        // Any other status counts as not saved, and this returns the text "not saved" instead of a
        // code.
        if (form.statusText(1) != QStringLiteral("신규 입력이 정상적으로 완료되었습니다."))
            return QStringLiteral("not saved");
        // After a save, the current record holds the code that was assigned.
        return form.records()->text(QStringLiteral("ITEM_CODE"));
    }
};

// The column name is put into the SQL text, while the code is passed as a bound parameter. A
// missing row gives an empty string.
QString value(TestSession &session, const QString &code, const char *column)
{
    return session.scalar(QStringLiteral("SELECT %1 FROM OP020MS WHERE ITEM_CODE = :C").arg(QLatin1String(column)),
                          {{QStringLiteral("C"), code}});
}

} // namespace

class TestOPI020 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeIsTheTypeAndTheNextSerial()
    {
        TestSession session;
        DialogRecorder dialogs;
        // Adds minor type M1030 at level 3 under M10, which has no materials yet.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OP030MS (DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_LEVEL, "
                                                "DIVIDE_NO) VALUES ('M1030', '베어링', 'M10', 3, '20103')"));
        Screen s;
        QVERIFY(s.form.bbtExcel->isVisible());
        // A type's first material gets the type code followed by 001.
        QCOMPARE(s.addMaterial(QStringLiteral("M1030"), QStringLiteral("볼베어링 6204")), QStringLiteral("M1030001"));
        QCOMPARE(s.addMaterial(QStringLiteral("M1030"), QStringLiteral("볼베어링 6205")), QStringLiteral("M1030002"));
        // E1010 already holds E1010003 in the demo data, so its next code is E1010004.
        QCOMPARE(s.addMaterial(QStringLiteral("E1010"), QStringLiteral("할로겐 램프")), QStringLiteral("E1010004"));
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        // After the saves, focus is left on the name search field.
        QCOMPARE(s.focus(), s.field<QLineEdit>("edtItem_name"));
        const QString code = QStringLiteral("M1030001");
        // The saved row has the typed name, type and unit, USE_YN defaulted to Y, and the user's
        // number.
        QCOMPARE((QStringList{value(session, code, "ITEM_NAME"), value(session, code, "DIVIDE_CODE"),
                              value(session, code, "SOOBUL_UNIT"), value(session, code, "USE_YN"),
                              value(session, code, "U_EMP_NO")}),
                 (QStringList{"볼베어링 6204", "M1030", "EA", "Y", "A0000001"}));
    }

    // Three digits count 999 materials of a type: the thousandth is refused
    // with the serials' message, not cut to a code already taken (100).
    void theThousandthMaterialOfATypeIsRefused()
    {
        TestSession session;
        DialogRecorder dialogs;
        db::exec(session.conn(), QStringLiteral("INSERT INTO OP030MS (DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_LEVEL, "
                                                "DIVIDE_NO) VALUES ('M1030', '베어링', 'M10', 3, '20103')"));
        // Only two rows exist, but the highest serial is 999. The next serial, 1000, would make a
        // nine-character code, and cutting it to eight gives M1030100, which is already taken.
        for (const char *code : {"M1030100", "M1030999"})
            db::exec(session.conn(), QStringLiteral("INSERT INTO OP020MS (ITEM_CODE, ITEM_NAME, SOOBUL_UNIT, DIVIDE_CODE, USE_YN) "
                                                    "VALUES (:C, '베어링', 'EA', 'M1030', 'Y')"),
                     {{QStringLiteral("C"), QLatin1String(code)}});
        Screen s;
        QCOMPARE(s.addMaterial(QStringLiteral("M1030"), QStringLiteral("볼베어링 6206")), QStringLiteral("not saved"));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("일련번호는 999까지입니다. 더 이상 등록할 수 없습니다.")});
        // The refusal dialog is not shown while a transaction is open.
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        // The code field still shows only the type; no serial was assigned.
        QCOMPARE(s.field("dbeItem_code")->text(), QStringLiteral("M1030"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP020MS WHERE DIVIDE_CODE = 'M1030'")), QStringLiteral("2"));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no type") << QString() << "EA" << "유형분류를 정확히 입력하세요" << "dbeDivide_code";
        // Major type E and middle type E10 are refused the same way as a missing type: only a
        // minor type is accepted.
        QTest::newRow("a major type") << "E" << "EA" << "유형분류를 정확히 입력하세요" << "dbeDivide_code";
        QTest::newRow("a middle type") << "E10" << "EA" << "유형분류를 정확히 입력하세요" << "dbeDivide_code";
        QTest::newRow("no unit") << "E1010" << QString() << "수불단위는 반드시 입력하세요" << "dbeSoobul_unit";
    }
    void refusedSaves()
    {
        QFETCH(QString, type);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        const QString before = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP020MS"));
        s.key(Qt::Key_F4);
        // A type the list does not offer is set as a user could have left it.
        s.form.records()->setValue(QStringLiteral("DIVIDE_CODE"), type);
        s.enter("dbeItem_name", QStringLiteral("이름"));
        if (!unit.isEmpty())
            s.enter("dbeSoobul_unit", unit);
        // Clears anything recorded while the fields were being filled, so only the save's dialog
        // is counted.
        dialogs.clear();
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(s.focus()->objectName(), focus);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP020MS")), before);
    }

    // "사용중지" shows and keeps the discontinued state; the type is fixed once saved.
    void editingKeepsWhatWasNotTouched()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        // E1010003 is stored with USE_YN N in the demo data.
        QVERIFY(s.select(QStringLiteral("E1010003")));   // discontinued in the demo data
        auto *discontinued = s.field<QCheckBox>("ckbUse_yn");
        // The box is checked when USE_YN is N.
        QVERIFY(discontinued->isChecked());
        s.key(Qt::Key_F5);
        // Editing locks the type field and puts focus on the name.
        QVERIFY(s.field("dbeDivide_code")->isReadOnly());
        QCOMPARE(s.focus(), s.field("dbeItem_name"));
        s.enter("dbeItem_name", QStringLiteral("삼파장 램프 55W (단종)"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        // Only the name was changed; the stored N is kept.
        QCOMPARE(value(session, QStringLiteral("E1010003"), "USE_YN"), QStringLiteral("N"));
        QCOMPARE(value(session, QStringLiteral("E1010003"), "ITEM_NAME"), QStringLiteral("삼파장 램프 55W (단종)"));
        // Once the edit is saved, the type field is editable again.
        QVERIFY(!s.field("dbeDivide_code")->isReadOnly());

        QVERIFY(s.select(QStringLiteral("E1010001")));
        QVERIFY(!discontinued->isChecked());
        s.key(Qt::Key_F5);
        // Checking the box in edit mode saves USE_YN as N.
        discontinued->setChecked(true);
        s.key(Qt::Key_F2);
        QCOMPARE(value(session, QStringLiteral("E1010001"), "USE_YN"), QStringLiteral("N"));
    }

    // A middle type lists the materials of every minor type below it.
    void typeBoxesNarrowTheList()
    {
        TestSession session;
        Screen s;
        // Choosing a major type fills the middle-type box, but the minor-type box has one entry
        // until a middle type is chosen.
        s.choose(1, QStringLiteral("M"));
        QCOMPARE(s.form.types->box(2)->count(), 3);   // "전체", M10, M20
        QCOMPARE(s.form.types->box(3)->count(), 1);
        s.choose(2, QStringLiteral("M10"));
        // Entries read as the code, then " : ", then the name.
        QCOMPARE(s.form.types->box(3)->itemText(1), QStringLiteral("M1010 : 에어필터"));
        s.key(Qt::Key_F3);
        const QStringList listed = s.listed();
        // The search lists every material whose type starts with M10, which covers all of M10's
        // minor types.
        QCOMPARE(listed.size(), session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP020MS WHERE DIVIDE_CODE LIKE 'M10%'")).toInt());
        for (const QString &code : listed)
            QVERIFY2(code.startsWith(QLatin1String("M10")), qPrintable(code));
        QCOMPARE(s.form.RecordCount, int(listed.size()));
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : %1").arg(listed.size()));

        // A new material starts in the minor type chosen.
        s.choose(3, QStringLiteral("M1020"));
        // F4 fills the type field with the minor type chosen and puts focus there.
        s.key(Qt::Key_F4);
        QCOMPARE(s.field("dbeDivide_code")->text(), QStringLiteral("M1020"));
        QCOMPARE(s.focus(), s.field("dbeDivide_code"));
    }

    // Its movements are a material's history: it is discontinued, not deleted.
    void aMaterialWithMovementsIsNotDeleted()
    {
        TestSession session;
        DialogRecorder dialogs;
        // A receipt of 2 for E1010001 in warehouse 310 gives it a movement.
        materials::writeMovement(session.conn(), {QStringLiteral("2026-04-01"), QStringLiteral("310"), materials::kReceipt,
                                                  {{QStringLiteral("E1010001"), 2, 0, {}}}});
        Screen s;
        s.key(Qt::Key_F3);
        const int listed = s.form.RecordCount;
        QVERIFY(s.select(QStringLiteral("E1010001")));
        // Even with a yes queued, the movement check refuses the delete with an information
        // message; the row stays and the status stays empty.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("입출고 내역이 있는 품목은 삭제할 수 없습니다.\n사용중지로 관리하세요.")});
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Info);
        QCOMPARE(value(session, QStringLiteral("E1010001"), "ITEM_CODE"), QStringLiteral("E1010001"));
        QVERIFY(s.form.statusText(1).isEmpty());

        // One without movements goes after the question.
        dialogs.clear();
        // A yes is queued again for the next material's confirmation.
        dialogs.answerYes();
        QVERIFY(s.select(QStringLiteral("E1010002")));
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Confirm);
        // An empty result means the row is gone.
        QCOMPARE(value(session, QStringLiteral("E1010002"), "ITEM_CODE"), QString());
        // The deleted record drops out of RecordCount without a new search.
        QCOMPARE(s.form.RecordCount, listed - 1);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
    }
};

// The tests show widgets, so a full application is created.
QTEST_MAIN(TestOPI020)
#include "tst_OPI020.moc"
