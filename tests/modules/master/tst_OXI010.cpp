// The item register, driven as a user drives it: codes by class and serial,
// the refusals of the save and of the number fields, editing, the class
// boxes, the receipt history and its chart, two workstations numbering at
// once and the spreadsheet of the list.

#include "db/Query.h"
#include "framework/ClassCombos.h"
#include "framework/PopupBtn.h"
#include "framework/PriceHistory.h"
#include "modules/master/OXI010.h"
#include "support/DialogRecorder.h"
#include "support/PriceCharts.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/TestDb.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// A class branch of its own: Z > Z10 > Z1010, Z1020, without items.
void addTestClasses(db::Connection &conn)
{
    // The codes nest by prefix: each child's DIVIDE_CODE begins with its parent's, and PARENT_CODE
    // with DIVIDE_LEVEL 1 to 3 give the three levels the class boxes walk.
    exec(conn, QStringLiteral(
        "INSERT INTO OX030MS (DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_LEVEL, DIVIDE_NO) VALUES "
        "('Z', '시험대분류', NULL, 1, '9'), ('Z10', '시험중분류', 'Z', 2, '901'), "
        "('Z1010', '시험소분류1', 'Z10', 3, '90101'), ('Z1020', '시험소분류2', 'Z10', 3, '90102')"));
}

// Each test slot builds its own Screen only after its session, its dialog recorder and any rows it
// inserts, so the form opens on data that is already in place.
struct Screen : ScreenDriver<TfrmOXI010> {
    // Compared against fields to see where the form put the cursor after a refusal, a lookup or a
    // save.
    QWidget *focus() { return QApplication::focusWidget(); }
    // Types into a field, replacing what it held, and leaves it with Enter.
    void enter(const char *name, const QString &text)
    {
        QLineEdit *e = field<QLineEdit>(name);
        e->setFocus();
        // Select-all then Backspace clears the old content, so the typed text replaces it instead
        // of being appended. With empty text the field is left blank, which the number-range cases
        // use.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        typeText(e, text);
        // The tests check the class lookup and the number-range refusals right after this key, so
        // Enter is what sets off the field's own handling.
        QTest::keyClick(e, Qt::Key_Return);
    }
    void choose(int level, const QString &code)
    {
        QComboBox *box = form.classes->box(level);
        // Looks the entry up by its item data, the bare class code, not by its shown "code : name"
        // text.
        const int at = box->findData(code);
        // A missing code records a failure naming the code and returns before any index is set.
        QVERIFY2(at >= 0, qPrintable(code));
        // A programmatic change still cascades: the tests see the lower boxes refill or empty
        // right after it.
        box->setCurrentIndex(at);
    }
    void search(const QString &itemCode)
    {
        // edtItem_code is the search field; F3 runs the search with it.
        enter("edtItem_code", itemCode);
        key(Qt::Key_F3);
    }
    QStringList listed(const char *fieldName)
    {
        QStringList values;
        // Reads the field from every record of the form's record set, in record order, as text.
        for (int r = 0; r < form.records()->recordCount(); ++r)
            values << form.records()->value(r, QLatin1String(fieldName)).toString();
        return values;
    }
    // A new item as the user enters it; returns the code the save gave it.
    QString addItem(const QString &divide, const QString &name)
    {
        // F4 starts a new record; F2 saves once the class, name and both units are filled.
        key(Qt::Key_F4);
        enter("dbeDivide_code", divide);
        enter("dbeItem_name", name);
        enter("dbeGumae_unit", QStringLiteral("EA"));
        enter("dbeSoobul_unit", QStringLiteral("EA"));
        key(Qt::Key_F2);
        // Only this status text in panel 1 counts as saved. Any other result returns "not saved",
        // so a QCOMPARE against an expected code fails and shows it.
        if (form.statusText(1) != QStringLiteral("신규 입력이 정상적으로 완료되었습니다."))
            return QStringLiteral("not saved");
        // After a successful save the current record holds the code the save generated.
        return form.records()->text(QStringLiteral("ITEM_CODE"));
    }
};

QString itemValue(TestSession &session, const QString &code, const char *column)
{
    // Reads the table directly, not through the form. The column name is spliced in because a
    // column cannot be bound; only the code is a bound parameter.
    return session.scalar(QStringLiteral("SELECT %1 FROM OX010MS WHERE ITEM_CODE = :C").arg(QLatin1String(column)),
                          {{QStringLiteral("C"), code}});
}

// CSV as LibreOffice writes it: fields separated by commas, text quoted.
QList<QStringList> parseCsv(const QString &data)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // While quoted is true, commas and newlines are kept as cell text instead of ending the cell
    // or row.
    bool quoted = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const QChar c = data.at(i);
        // A doubled quote inside a quoted field is one literal quote, and i skips the second, so
        // "a""b" yields a"b.
        if (quoted && c == u'"' && i + 1 < data.size() && data.at(i + 1) == u'"') {
            cell += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u',') {
            row << cell;
            cell.clear();
        } else if (!quoted && c == u'\n') {
            // Only a newline ends a row, so text after the last newline is not returned. The
            // sheet-size check below relies on every row ending with one.
            rows << (row << cell);
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    return rows;
}

} // namespace

// Every slot opens its own TestSession and DialogRecorder, so no slot depends on rows another slot
// wrote.
class TestOXI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeIsTheClassAndTheNextSerial()
    {
        TestSession session;
        DialogRecorder dialogs;
        addTestClasses(session.conn());
        Screen s;
        // In the empty class Z1010 the first save appends serial 001 to the class code, giving
        // Z1010001.
        QCOMPARE(s.addItem(QStringLiteral("Z1010"), QStringLiteral("첫 품목")), QStringLiteral("Z1010001"));
        // Serials 002 to 009 are inserted outside the form. With Z1010009 the highest, the next
        // save must give 010 padded to three digits, Z1010010.
        for (int n = 2; n <= 9; ++n)
            exec(session.conn(), QStringLiteral("INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE) VALUES (:C, 'x', 'Z1010')"),
                 {{QStringLiteral("C"), QStringLiteral("Z101000%1").arg(n)}});
        QCOMPARE(s.addItem(QStringLiteral("Z1010"), QStringLiteral("열번째")), QStringLiteral("Z1010010"));
        // A second class counts from 001 of its own, untouched by Z1010's serials.
        QCOMPARE(s.addItem(QStringLiteral("Z1020"), QStringLiteral("다른 분류")), QStringLiteral("Z1020001"));
        // Three saves must pass without a single dialog; the joined texts show in the failure if
        // any appear.
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), s.field<QLineEdit>("edtItem_name"));

        // A new item: taxable, class B, stock-managed, regular ordering, in use, bought.
        const QString code = QStringLiteral("Z1010001");
        const QStringList written{itemValue(session, code, "ITEM_NAME"), itemValue(session, code, "DIVIDE_CODE"),
                                  itemValue(session, code, "GUMAE_UNIT"), itemValue(session, code, "CHANGE_QTY"),
                                  itemValue(session, code, "COST_AMT"), itemValue(session, code, "LIMIT_STOCK"),
                                  itemValue(session, code, "SUTAK_YN"), itemValue(session, code, "TAX_GUBUN"),
                                  itemValue(session, code, "ABC_GUBUN"), itemValue(session, code, "SOOBUL_YN"),
                                  itemValue(session, code, "FIXED_PRU_GUBUN"), itemValue(session, code, "USE_YN"),
                                  itemValue(session, code, "PROD_ITEM"), itemValue(session, code, "U_EMP_NO")};
        // Apart from the typed name, class and unit, each expected value is one the form fills in
        // itself on a new item.
        QCOMPARE(written, (QStringList{"첫 품목", "Z1010", "EA", "1", "0", "0", "N", "1", "B", "Y", "1", "Y", "0", "A0000001"}));
    }

    void refusedSavesAndNumberRanges()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        // Taken first so the final count proves no refused save wrote a row.
        const QString before = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX010MS"));
        s.key(Qt::Key_F4);   // the class boxes show "전체": no class yet
        QCOMPARE(s.focus(), s.field("dbeDivide_code"));
        QVERIFY(s.field("dbeDivide_code")->text().isEmpty());
        s.enter("dbeItem_name", QStringLiteral("이름만"));
        s.key(Qt::Key_F2);
        // With only a name the save is refused by an Info message and focus goes back to the class
        // field.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("유형분류를 정확히 입력하세요")});
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Info);
        QCOMPARE(s.focus(), s.field("dbeDivide_code"));

        s.enter("dbeDivide_code", QStringLiteral("L1010"));   // the single match is taken
        QCOMPARE(s.field("dbeDivide_code_nm")->text(), session.scalar(QStringLiteral("SELECT DIVIDE_NAME FROM OX030MS WHERE DIVIDE_CODE = 'L1010'")));
        QCOMPARE(s.field("dbeItem_code")->text(), QStringLiteral("L1010"));   // shown until the save adds the serial
        QVERIFY(s.field("dbeItem_code")->isReadOnly());                        // the save builds it
        // Saves check in a fixed order: class, then purchase unit, then inventory unit. Each
        // refusal names the first missing field and focuses it.
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("구매단위는 반드시 입력하세요"));
        QCOMPARE(s.focus(), s.field("dbeGumae_unit"));
        s.enter("dbeGumae_unit", QStringLiteral("EA"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("수불단위는 반드시 입력하세요"));
        QCOMPARE(s.focus(), s.field("dbeSoobul_unit"));

        // An empty error means no dialog is expected; kept is the text the field must hold after
        // Enter.
        struct Case { const char *field; QString typed; QString error; QString kept; };
        // Lead time has a minimum of 0 and change quantity a minimum of 1. A value below refuses
        // with an error and resets to the minimum, a blank silently becomes the minimum, and 2.5
        // shows fractions are accepted.
        const Case cases[] = {
            {"dbeLead_time", "-3", "입력 값은 0 보다 작을 수 없습니다.", "0"},
            {"dbeLead_time", "", "", "0"},
            {"dbeLead_time", "7", "", "7"},
            {"dbeChange_qty", "0", "입력 값은 1 보다 작을 수 없습니다.", "1"},
            {"dbeChange_qty", "", "", "1"},
            {"dbeChange_qty", "2.5", "", "2.5"},
        };
        for (const Case &c : cases) {
            // Cleared per case so each case sees only its own dialogs.
            dialogs.clear();
            s.enter(c.field, c.typed);
            QCOMPARE(s.field(c.field)->text(), c.kept);
            if (c.error.isEmpty()) {
                QVERIFY2(dialogs.messages.isEmpty(), c.field);
            } else {
                QCOMPARE(dialogs.texts(), QStringList{c.error});
                QCOMPARE(dialogs.messages.last().kind, MessageKind::Error);
                // QTRY_COMPARE keeps polling until focus arrives or it times out, so a focus
                // return that happens after the error dialog closes still counts.
                QTRY_COMPARE(s.focus(), s.field(c.field));
            }
        }
        // None of the refusals or field edits above may have written a row.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX010MS")), before);
    }

    void editingWritesZeroCostAndKeepsHiddenValues()
    {
        TestSession session;
        DialogRecorder dialogs;
        // The lowest-coded in-use item with TAX_GUBUN '2', so a kept non-default tax class is
        // visible after the save.
        const QString code = session.scalar(QStringLiteral("SELECT MIN(ITEM_CODE) FROM OX010MS WHERE TAX_GUBUN = '2' AND USE_YN = 'Y'"));
        // Non-zero cost and limit and non-default flags, so the save's effect on each shows in the
        // comparison.
        exec(session.conn(), QStringLiteral("UPDATE OX010MS SET COST_AMT = 12345, LIMIT_STOCK = 7, ABC_GUBUN = 'A', "
                                            "SOMO_JAEGO_YN = 'Y' WHERE ITEM_CODE = :C"), {{QStringLiteral("C"), code}});
        const QString supplier = itemValue(session, code, "C_CODE"), account = itemValue(session, code, "ACCT_CODE");
        // Both must be non-empty, or their survival after the save would prove nothing.
        QVERIFY(!supplier.isEmpty() && !account.isEmpty());
        Screen s;
        s.search(code);
        QCOMPARE(s.listed("ITEM_CODE"), QStringList{code});
        // The box is unchecked for an item with USE_YN 'Y': checked marks an item not in use.
        QVERIFY(!s.field<QCheckBox>("chkUse_yn")->isChecked());

        // F5 edits the current record. The class field turns read-only and its popup button
        // disabled, so an item's class cannot change in an edit.
        s.key(Qt::Key_F5);
        QCOMPARE(s.focus(), s.field("dbeItem_name"));
        QVERIFY(s.field("dbeDivide_code")->isReadOnly());
        QVERIFY(!s.form.findChild<TPopupBtn *>(QStringLiteral("pbtnDivide_code"))->isEnabled());
        QTest::mouseClick(s.field<QCheckBox>("chkUse_yn"), Qt::LeftButton, {}, QPoint(5, 5));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        // After the edit is saved the class field is editable again.
        QVERIFY(!s.field("dbeDivide_code")->isReadOnly());

        const QStringList written{itemValue(session, code, "COST_AMT"), itemValue(session, code, "LIMIT_STOCK"),
                                  itemValue(session, code, "USE_YN"), itemValue(session, code, "TAX_GUBUN"),
                                  itemValue(session, code, "ABC_GUBUN"), itemValue(session, code, "SOMO_JAEGO_YN"),
                                  itemValue(session, code, "C_CODE"), itemValue(session, code, "ACCT_CODE")};
        // The save writes cost and limit as 0 despite 12345 and 7, and USE_YN 'N' from the click.
        // Tax class, ABC class, the stock flag, supplier and account keep their stored values.
        QCOMPARE(written, (QStringList{"0", "0", "N", "2", "A", "Y", supplier, account}));

        // The list shows the discontinued item, before and after searching again.
        const int useColumn = s.form.grid()->columnIndex(QStringLiteral("USE_YN"));
        QCOMPARE(s.form.grid()->column(useColumn).title, QStringLiteral("사용여부"));
        QCOMPARE(s.form.grid()->cellText(useColumn, 0), QStringLiteral("N"));
        s.search(code);
        QCOMPARE(s.form.grid()->cellText(useColumn, 0), QStringLiteral("N"));
        // The re-searched record shows USE_YN 'N' as a checked box.
        QVERIFY(s.field<QCheckBox>("chkUse_yn")->isChecked());
        QVERIFY(dialogs.texts().isEmpty());
    }

    void classBoxesCascadeAndNarrowTheList()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        QComboBox *major = s.form.classes->box(1), *middle = s.form.classes->box(2), *minor = s.form.classes->box(3);
        QCOMPARE(major->objectName(), QStringLiteral("ComboBox1"));
        QCOMPARE(major->itemText(0), QStringLiteral("전체"));
        // Entry 0 is "전체"; each further entry is one level-1 class.
        QCOMPARE(major->count() - 1, session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX030MS WHERE DIVIDE_LEVEL = 1")).toInt());

        s.choose(1, QStringLiteral("L"));
        // Choosing a major class fills the middle box with its children, while the minor box keeps
        // only "전체" until a middle class is chosen.
        QCOMPARE(middle->count() - 1, session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX030MS WHERE PARENT_CODE = 'L'")).toInt());
        QCOMPARE(middle->itemText(1), QStringLiteral("L10 : ") + session.scalar(QStringLiteral("SELECT DIVIDE_NAME FROM OX030MS WHERE DIVIDE_CODE = 'L10'")));
        QCOMPARE(minor->count(), 1);

        // A middle class lists the items of every minor class below it.
        s.choose(2, QStringLiteral("L10"));
        // A new middle class resets the minor box to "전체" and fills it with its own children.
        QCOMPARE(minor->currentText(), QStringLiteral("전체"));
        QCOMPARE(minor->count() - 1, session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX030MS WHERE PARENT_CODE = 'L10'")).toInt());
        s.key(Qt::Key_F3);
        const QStringList classes = s.listed("DIVIDE_CODE");
        // With the minor box on "전체" the search lists every item whose class begins with L10, as
        // many as the database prefix count.
        QCOMPARE(classes.size(), session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX010MS WHERE DIVIDE_CODE LIKE 'L10%'")).toInt());
        // More than one distinct class shows the list spans several minor classes, not just the
        // first.
        QVERIFY(QSet<QString>(classes.begin(), classes.end()).size() > 1);
        for (const QString &c : classes)
            QVERIFY2(c.startsWith(QStringLiteral("L10")) && c.size() == 5, qPrintable(c));
        // The record-count panel matches the listed rows.
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : %1").arg(classes.size()));

        s.choose(3, QStringLiteral("L1020"));
        s.key(Qt::Key_F3);
        const QStringList narrowed = s.listed("DIVIDE_CODE");
        QVERIFY(!narrowed.isEmpty());
        QCOMPARE(QSet<QString>(narrowed.begin(), narrowed.end()), QSet<QString>{QStringLiteral("L1020")});
        // F4 pre-fills the class code from the chosen minor class; Cancel then drops the new
        // record.
        s.key(Qt::Key_F4);   // a new item starts in the chosen minor class
        QCOMPARE(s.field("dbeDivide_code")->text(), QStringLiteral("L1020"));
        QTest::mouseClick(s.form.bbtCancel, Qt::LeftButton);

        // Back to "전체": the boxes below empty again, the search covers every item.
        major->setCurrentIndex(0);
        QCOMPARE(middle->count(), 1);
        QCOMPARE(minor->count(), 1);
        s.key(Qt::Key_F3);
        // With no class chosen F3 lists every item in the table.
        QCOMPARE(s.form.records()->recordCount(), session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX010MS")).toInt());
    }

    void historyShowsTheLastFiveReceipts()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString code = session.scalar(QStringLiteral("SELECT MIN(ITEM_CODE) FROM OX010MS"));
        const QString other = session.scalar(QStringLiteral("SELECT MAX(ITEM_CODE) FROM OX010MS"));
        const QString supplier = session.scalar(QStringLiteral("SELECT MIN(C_CODE) FROM VA050MS"));
        // Clears the item's existing receipts so only the seven inserted below are counted.
        exec(session.conn(), QStringLiteral("DELETE FROM OC010DT WHERE ITEM_CODE = :C"), {{QStringLiteral("C"), code}});
        // Receipt n is dated 2030-01-n with cost 1000 + n and .5. For n = 7 that is 2030-01-07 and
        // 1007.5, with INSP_NO IN20300100 followed by 007.
        auto receive = [&](int n, const QString &item) {
            exec(session.conn(), QStringLiteral(
                "INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, COST_AMT) "
                "VALUES (:D, :S, :N, 1, :NO, :I, :A)"),
                {{QStringLiteral("D"), QStringLiteral("2030-01-%1").arg(n, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("S"), supplier}, {QStringLiteral("N"), QString::number(n)},
                 {QStringLiteral("NO"), QStringLiteral("IN20300100%1").arg(n, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("I"), item}, {QStringLiteral("A"), QString::number(1000 + n) + QStringLiteral(".5")}});
        };
        for (int n = 1; n <= 7; ++n)
            receive(n, code);
        receive(8, other);   // the newest receipt is another item's
        Screen s;
        s.search(code);
        PriceHistory *history = s.form.findChild<PriceHistory *>(QStringLiteral("rdgHistory"));
        // Only the five newest of the seven are shown, newest first. cellText takes the column,
        // then the row.
        QCOMPARE(history->rowCount(), 5);
        const QString supplierName = session.scalar(QStringLiteral("SELECT C_NAME FROM VA050MS WHERE C_CODE = :C"), {{QStringLiteral("C"), supplier}});
        // Row 0 is day 7. Column 2 shows the supplier's name, not its code. Cost is written with a
        // thousands separator and four decimals, so 1007.5 reads 1,007.5000.
        QCOMPARE((QStringList{history->cellText(0, 0), history->cellText(2, 0), history->cellText(3, 0)}),
                 (QStringList{"2030-01-07", supplierName, "1,007.5000"}));
        // Row 4 is the fifth newest, day 3, so 1003.5 reads 1,003.5000. Day 8 belongs to the other
        // item and is skipped.
        QCOMPARE(history->cellText(3, 4), QStringLiteral("1,003.5000"));
        s.key(Qt::Key_F4);   // a new item has no receipts
        // F4 empties the history along with the form.
        QCOMPARE(history->rowCount(), 0);
    }

    // "단가 추이" shows the chart of the item the list stands on; a new item has none.
    void priceChartOfTheListedItem()
    {
        TestSession session;
        fixtures::priceReceipt(session.conn(), QStringLiteral("2026-03-02"), QStringLiteral("100002"), 1,
                               QStringLiteral("L1010001"), 950);
        DialogRecorder dialogs;
        QString shown;
        // Answers the chart window once: it records what the window showed and closes it as
        // Rejected, so the click returns.
        dialogs.dialogHandlers.enqueue([&](QDialog *window) {
            shown = fixtures::chartShown(window);
            return int(QDialog::Rejected);
        });
        Screen s;
        s.search(QStringLiteral("L1010001"));
        QPushButton *chart = s.field<QPushButton>("bbtPriceChart");
        QCOMPARE(chart->text(), QStringLiteral("단가 추이"));
        QTest::mouseClick(chart, Qt::LeftButton);
        // The shown text holds the item code and name, the chart title and one supplier line with
        // its receipt count.
        QCOMPARE(shown, QStringLiteral("frmPriceChart [L1010001] 한우 등심 1+ 입고단가 추이 | 한우명가유통: 1"));
        s.key(Qt::Key_F4);
        QTest::mouseClick(chart, Qt::LeftButton);
        // After F4 there is no current item, so the button shows a message instead of a chart.
        QCOMPARE(dialogs.texts(), QStringList{"품목을 먼저 선택하세요"});
    }

    // Both workstations save an item of the same class at the same moment:
    // both items are saved, under different codes.
    void twoWorkstationsSaveTheSameClass()
    {
        TestSession session;
        DialogRecorder dialogs;
        addTestClasses(session.conn());
        Screen s;
        s.key(Qt::Key_F4);
        s.enter("dbeDivide_code", QStringLiteral("Z1010"));
        s.enter("dbeItem_name", QStringLiteral("이 자리 품목"));
        s.enter("dbeGumae_unit", QStringLiteral("EA"));
        s.enter("dbeSoobul_unit", QStringLiteral("EA"));

        // The other workstation has numbered its item and not yet committed.
        QSemaphore inserted;
        QString otherError;
        QThread *other = QThread::create([&] {
            try {
                auto conn = testdb::connect(session.alias());
                db::Transaction tx(*conn);
                // Takes Z1010001, the code this screen would otherwise get, and keeps it
                // uncommitted for 500 ms while this thread saves.
                exec(*conn, QStringLiteral("INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE) VALUES ('Z1010001', '다른 자리 품목', 'Z1010')"));
                inserted.release();
                QThread::msleep(500);
                tx.commit();
            } catch (const std::exception &e) {
                otherError = QString::fromUtf8(e.what());
                inserted.release();
            }
        });
        other->start();
        // Fails after 30 seconds if the other thread never reached its insert.
        QVERIFY(inserted.tryAcquire(1, 30000));
        // This save runs while the other row is uncommitted, yet must finish as Z1010002 without
        // any dialog.
        s.key(Qt::Key_F2);
        QVERIFY(other->wait(30000));
        // The thread has no parent and has finished after wait, so it is deleted here.
        delete other;
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(s.field("dbeItem_code")->text(), QStringLiteral("Z1010002"));
        QCOMPARE(itemValue(session, QStringLiteral("Z1010001"), "ITEM_NAME"), QStringLiteral("다른 자리 품목"));
        QCOMPARE(itemValue(session, QStringLiteral("Z1010002"), "ITEM_NAME"), QStringLiteral("이 자리 품목"));
    }

    void listOpensInLibreOffice()
    {
        // Only the SQLite run does this check; other engines skip it.
        if (testdb::engine() != db::Engine::SQLite)
            QSKIP("the spreadsheet does not depend on the engine");
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QVERIFY2(!soffice.isEmpty(), "soffice not found; the test command (tools/install-deps.sh --tests) installs libreoffice-calc-nogui");
        TestSession session;
        DialogRecorder dialogs;
        QTemporaryDir dir;
        Screen s;
        // The list screen shows the spreadsheet button and hides Delete.
        QVERIFY(s.form.bbtExcel->isVisible());
        QVERIFY(!s.form.bbtDelete->isVisible());
        s.choose(1, QStringLiteral("L"));
        s.choose(2, QStringLiteral("L10"));
        s.key(Qt::Key_F3);
        const int rows = s.form.records()->recordCount();
        QVERIFY(rows > 1);
        // The recorder answers the form's file dialog with this path.
        dialogs.fileNames << dir.filePath(QStringLiteral("items.xls"));
        QTest::mouseClick(s.form.bbtExcel, Qt::LeftButton);

        // A throwaway user profile, so the converter does not use or lock a profile outside the
        // temporary directory.
        QTemporaryDir profile;
        QProcess office;
        office.setProcessChannelMode(QProcess::MergedChannels);
        // --convert-to keeps the base name, so the result is items.csv in the same directory.
        office.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,,true"),
                               QStringLiteral("--outdir"), dir.path(), dir.filePath(QStringLiteral("items.xls"))});
        // The conversion may take up to five minutes before the test gives up.
        QVERIFY(office.waitForFinished(300000));
        QFile csv(dir.filePath(QStringLiteral("items.csv")));
        // If no CSV appeared, the converter's merged output becomes the failure message.
        QVERIFY2(csv.open(QIODevice::ReadOnly), office.readAll().constData());
        const QList<QStringList> sheet = parseCsv(QString::fromUtf8(csv.readAll()));

        // The title names the list; then the column titles and the rows as the grid shows them.
        QVERIFY(sheet.value(0).value(0).contains(QStringLiteral("품목 리스트")));
        // Skips the title rows down to the column-title row, whose first cell is "유형분류".
        int head = 0;
        while (head < sheet.size() && sheet.at(head).value(0) != QStringLiteral("유형분류"))
            ++head;
        QCOMPARE(sheet.value(head).value(3), QStringLiteral("품  목  명"));
        // Exactly one line per listed record follows the title row, with nothing after.
        QCOMPARE(sheet.size(), head + 1 + rows);
        widgets::DataGrid *grid = s.form.grid();
        for (int r = 0; r < rows; ++r) {
            QStringList shown;
            // The first 14 columns are compared as the grid formats them, so the sheet must match
            // the displayed text, not the raw values.
            for (int c = 0; c < 14; ++c)
                shown << grid->cellText(c, r);
            QCOMPARE(sheet.at(head + 1 + r).mid(0, 14), shown);
        }
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestOXI010)
#include "tst_OXI010.moc"
