// Number formats and the small edit controls, driven with keys.

#include "widgets/Edits.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

using namespace widgets;

// Most cases need a shown, active window, because the edits change their text when focus enters or
// leaves them.
class TestEdits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatNumber_data();
    void formatNumber();
    void formatValueAndParse();
    void numEditTypingAndDisplay();
    void numEditHoldsWhatItShows_data();
    void numEditHoldsWhatItShows();
    void maskEditDates_data();
    void maskEditDates();
    void maskEditMonthAndPlainText();
    void dateEditText();
    void dbEditFollowsAndWritesBack();
    void memoHoldsNoMoreThanItsColumn();
    void memoTakesItsLength();

private:
    // A shown, active window with two fields, so focus can move between them.
    struct Window {
        // widget is declared before other, so other is destroyed first and leaves widget's
        // children; the field handed in becomes a child of widget through the layout and is
        // deleted with it.
        QWidget widget;
        QLineEdit other;
        explicit Window(QWidget *field)
        {
            auto *layout = new QVBoxLayout(&widget);
            layout->addWidget(field);
            layout->addWidget(&other);
            // Focus starts on the second field, so a later setFocus on the field brings a real
            // focus-in.
            other.setFocus();
            widget.show();
            widget.activateWindow();
        }
    };
};

void TestEdits::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Halves round away from zero: 1234.5 becomes 1,235, and -1234.5 becomes -1,235 on the next
    // row.
    QTest::newRow("amount") << 1234.5 << "#,##0" << "1,235";
    QTest::newRow("negative half away from zero") << -1234.5 << "#,##0" << "-1,235";
    QTest::newRow("half up to one") << 0.5 << "#,##0" << "1";
    QTest::newRow("below half") << 0.49 << "#,##0" << "0";
    QTest::newRow("no negative zero") << -0.4 << "#,##0" << "0";
    QTest::newRow("zero price") << 0.0 << "#,##0.0000" << "0.0000";
    // 2.675 is held in binary just below 2.675, yet must show 2.68: rounding goes by the decimal
    // value, not the binary one.
    QTest::newRow("binary just below half") << 2.675 << "#,##0.00" << "2.68";
    QTest::newRow("1.005") << 1.005 << "#,##0.00" << "1.01";
    // 999.95 rounds to 1000.0 at one decimal, and the carry brings in a thousands separator.
    QTest::newRow("carry into thousands") << 999.95 << "#,##0.0" << "1,000.0";
    QTest::newRow("quantity millions") << 1234567.891 << "#,##0.0" << "1,234,567.9";
    QTest::newRow("price") << 12.34565 << "#,##0.0000" << "12.3457";
    QTest::newRow("tiny rounds up") << 0.00005 << "#,##0.0000" << "0.0001";
    QTest::newRow("tiny rounds down") << 0.00004 << "#,##0.0000" << "0.0000";
    QTest::newRow("large") << 1e15 << "#,##0" << "1,000,000,000,000,000";
    QTest::newRow("15 digits") << 123456789012.345 << "#,##0.00" << "123,456,789,012.35";
    QTest::newRow("negative small") << -0.05 << "#,##0.0" << "-0.1";
    // Decimals written as # are optional: 1.5 keeps its one, 2.0 shows none.
    QTest::newRow("optional decimals shown") << 1.5 << "#,##0.##" << "1.5";
    QTest::newRow("optional decimals hidden") << 2.0 << "#,##0.##" << "2";
    QTest::newRow("no separators") << 1234.0 << "0" << "1234";
    QTest::newRow("leading zeros") << 5.0 << "000" << "005";
    QTest::newRow("suffix") << 1234.5 << "#,##0원" << "1,235원";
    // An empty format gives the plain number unrounded, and a NaN gives empty text whatever the
    // format.
    QTest::newRow("empty format") << 1234.5 << "" << "1234.5";
    QTest::newRow("not a number") << std::nan("") << "#,##0" << "";
}

void TestEdits::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(widgets::formatNumber(value, format), expected);
}

void TestEdits::formatValueAndParse()
{
    // Text that reads as a number, commas included, is formatted like one; other text comes back
    // unchanged, and empty text or a null variant give a null string.
    QCOMPARE(formatValue(QStringLiteral("1,234.5"), "#,##0"), QStringLiteral("1,235"));
    QCOMPARE(formatValue(QStringLiteral("abc"), "#,##0"), QStringLiteral("abc"));
    QCOMPARE(formatValue(QStringLiteral(""), "#,##0"), QString());
    QCOMPARE(formatValue(QVariant(), "#,##0"), QString());
    // Date formats take an 8-digit text or a QDate; yyyy-mm cuts a date to its month, and text
    // that is no date, month 13 here, stays as it is.
    QCOMPARE(formatValue(QStringLiteral("20040401"), "yyyy-mm-dd"), QStringLiteral("2004-04-01"));
    QCOMPARE(formatValue(QDate(2004, 4, 1), "yyyy/mm/dd"), QStringLiteral("2004/04/01"));
    QCOMPARE(formatValue(QStringLiteral("2004-04-01"), "yyyy-mm"), QStringLiteral("2004-04"));
    QCOMPARE(formatValue(QStringLiteral("2004-13-01"), "yyyy-mm-dd"), QStringLiteral("2004-13-01"));

    bool ok = false;
    // parseNumber trims blanks and drops commas; empty text or a stray letter give 0 with ok set
    // to false.
    QCOMPARE(parseNumber(QStringLiteral(" -1,234.5 "), &ok), -1234.5);
    QVERIFY(ok);
    QCOMPARE(parseNumber(QStringLiteral(""), &ok), 0.0);
    QVERIFY(!ok);
    QCOMPARE(parseNumber(QStringLiteral("12a"), &ok), 0.0);
    QVERIFY(!ok);
    QCOMPARE(numberOf(QStringLiteral("1,200")), 1200.0);
    QCOMPARE(numberOf(QVariant(7)), 7.0);
}

void TestEdits::numEditTypingAndDisplay()
{
    // Made on the heap because the window's layout makes it a child of the window widget.
    auto *edit = new NumEdit;
    Window window(edit);
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    QSignalSpy changed(edit, &NumEdit::valueChanged);

    edit->setDecimals(2);
    edit->setValue(1234.5);
    // Not focused, the value shows with separators and the set number of decimals.
    QCOMPARE(edit->text(), QStringLiteral("1,234.50"));
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("1234.50"));   // plain while editing
    edit->selectAll();
    // Traced: -, 1, 2 go in, a is refused, the point and 3 go in, the comma is refused, 4 goes in,
    // 5 and 6 would be a third decimal, and a minus after the start is refused, leaving -12.34.
    QTest::keyClicks(edit, "-12a.3,456-");               // letters, commas, a third decimal and a late minus are refused
    QCOMPARE(edit->text(), QStringLiteral("-12.34"));
    QCOMPARE(edit->value(), -12.34);
    // The spy was attached before setValue, so this count includes that call's signal as well as
    // those of typing.
    QVERIFY(changed.count() >= 2);

    window.other.setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("-12.34"));
    QCOMPARE(edit->value(), -12.34);

    // Lowering the decimals rounds the held value: -12.34 becomes -12.
    edit->setDecimals(0);                                // fewer decimals: the value follows the display
    QCOMPARE(edit->value(), -12.0);
    edit->setValue(0);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // With no decimals the point is refused, so 7.5 is read as 75.
    QTest::keyClicks(edit, "7.5");                       // no point without decimals
    QCOMPARE(edit->value(), 75.0);
}

// A value set from a computation or a stored figure is held as the edit
// shows it, half away from zero, so a screen compares and stores what the
// user sees.
void TestEdits::numEditHoldsWhatItShows_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("shown");
    QTest::newRow("half at one decimal") << 1 << 0.25 << "0.3" << "0.3";
    QTest::newRow("negative half") << 1 << -0.25 << "-0.3" << "-0.3";
    QTest::newRow("binary just below half") << 2 << 2.675 << "2.68" << "2.68";
    QTest::newRow("half a won") << 0 << 2.5 << "3" << "3";
    // 0.1 + 0.2 is just above 0.3 in binary; rounded to five decimals it is held as exactly 0.3
    // and shown with trailing zeros.
    QTest::newRow("a drifted sum") << 5 << 0.1 + 0.2 << "0.3" << "0.30000";
    // The held value has no separator; only the shown text has one.
    QTest::newRow("thousands") << 1 << 1234.56 << "1234.6" << "1,234.6";
}

void TestEdits::numEditHoldsWhatItShows()
{
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, held);
    QFETCH(QString, shown);
    NumEdit edit;
    edit.setDecimals(decimals);
    QSignalSpy changed(&edit, &NumEdit::valueChanged);
    edit.setValue(value);
    // Compared exactly, not fuzzily; on failure the value prints with 17 significant digits so any
    // drift is seen.
    QVERIFY2(edit.value() == held.toDouble(), qPrintable(QString::number(edit.value(), 'g', 17)));
    QCOMPARE(edit.text(), shown);
    // One setValue gives one signal, carrying the rounded value rather than the one passed in.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), held.toDouble());
}

void TestEdits::maskEditDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("dateText");

    QTest::newRow("valid") << "20040430" << "2004/04/30" << "2004-04-30";
    // April has 30 days: the digits show, but dateText stays empty.
    QTest::newRow("no such day") << "20040431" << "2004/04/31" << "";
    QTest::newRow("leap day") << "20040229" << "2004/02/29" << "2004-02-29";
    // A partial date is shown as typed so far and has no dateText, but is not blank.
    QTest::newRow("partial") << "200404" << "2004/04/" << "";
    QTest::newRow("letters refused") << "2004ab0401" << "2004/04/01" << "2004-04-01";
    // Nothing typed shows only the separators of the mask.
    QTest::newRow("blank") << "" << "//" << "";
}

void TestEdits::maskEditDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, dateText);

    auto *edit = new MaskEdit;
    Window window(edit);
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    edit->setFocus();
    // The cursor is put at the start so typing fills the year first.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);                 // as shown, separators included
    QCOMPARE(edit->dateText(), dateText);
    QCOMPARE(edit->isBlank(), typed.isEmpty());
}

void TestEdits::maskEditMonthAndPlainText()
{
    MaskEdit date;
    // A dashed date is taken in; plainText gives the digits without separators.
    date.setPlainText(QStringLiteral("2004-04-01"));
    QCOMPARE(date.text(), QStringLiteral("2004/04/01"));
    QCOMPARE(date.plainText(), QStringLiteral("20040401"));
    QCOMPARE(date.dateText(), QStringLiteral("2004-04-01"));
    date.setPlainText(QString());
    QVERIFY(date.isBlank());
    QCOMPARE(date.dateText(), QString());

    MaskEdit month(MaskEdit::Month);
    month.setPlainText(QStringLiteral("200412"));
    QCOMPARE(month.text(), QStringLiteral("2004/12"));
    QCOMPARE(month.monthText(), QStringLiteral("200412"));
    // Month 13 is no month, so monthText is empty.
    month.setPlainText(QStringLiteral("200413"));
    QCOMPARE(month.monthText(), QString());
    month.setPlainText(QStringLiteral("2004-05-31"));   // a date's month
    QCOMPARE(month.monthText(), QStringLiteral("200405"));

    MaskEdit code(MaskEdit::Custom);
    // > upper-cases what follows, L takes a letter and 0 a digit; plainText leaves out the literal
    // dash.
    code.setEditMask(QStringLiteral(">LL-000;1;_"));
    code.setPlainText(QStringLiteral("ab123"));
    QCOMPARE(code.text(), QStringLiteral("AB-123"));
    QCOMPARE(code.plainText(), QStringLiteral("AB123"));
}

// Typed, pasted or set: a memo never holds more than its column; a line
// break is one character of it.
void TestEdits::memoHoldsNoMoreThanItsColumn()
{
    MemoEdit memo;
    // Traced: abcd, the line break and efghijk would be 12 characters, so of the last seven only
    // efghi fit the 10.
    memo.setMaxLength(10);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.setFocus();
    QTest::keyClicks(&memo, "abcd");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "efghijk");
    QCOMPARE(memo.toPlainText(), QStringLiteral("abcd\nefghi"));

    // pasted in the middle: what does not fit of the pasted text goes
    memo.setPlainText(QStringLiteral("12345"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(2);
    memo.setTextCursor(cursor);
    // Five characters already there leave room for five of the seven pasted: 바사 are dropped and
    // the 345 after the cursor stays.
    memo.insertPlainText(QStringLiteral("가나다라마바사"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("12가나다라마345"));

    // Setting text cuts it to the limit, and lowering the limit cuts the text already there.
    memo.setPlainText(QStringLiteral("0123456789ABC"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("0123456789"));
    memo.setMaxLength(4);
    QCOMPARE(memo.toPlainText(), QStringLiteral("0123"));
}

void TestEdits::dateEditText()
{
    DateEdit edit;
    // A DateEdit opens a calendar popup from the start.
    QVERIFY(edit.calendarPopup());
    edit.setDateText(QStringLiteral("2004-02-29"));
    QCOMPARE(edit.dateText(), QStringLiteral("2004-02-29"));
    // setDateText also takes the date as 8 digits.
    edit.setDateText(QStringLiteral("20040315"));
    QCOMPARE(edit.date(), QDate(2004, 3, 15));
    edit.setDateText(QStringLiteral("2004-02-30"));     // no such day: unchanged
    QCOMPARE(edit.dateText(), QStringLiteral("2004-03-15"));
}

// What goes beyond the column's length, typed, pasted or set, is cut off;
// the cursor stays where the text ends.
void TestEdits::memoTakesItsLength()
{
    MemoEdit memo;
    memo.setMaxLength(5);
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("abcdefg"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("abcde"));
    // The cursor stays at the end of what was kept, position 5.
    QCOMPARE(memo.textCursor().position(), 5);
    // Hangul syllables and the blank count one character each, so the first five are 한, 글, blank,
    // 메, 모.
    memo.setPlainText(QStringLiteral("한글 메모 입니다"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("한글 메모"));
    memo.setMaxLength(2);
    QCOMPARE(memo.toPlainText(), QStringLiteral("한글"));
    // A limit of 0 lifts the limit: all 3000 characters are kept.
    memo.setMaxLength(0);
    memo.setPlainText(QString(3000, u'x'));
    QCOMPARE(memo.toPlainText().size(), 3000);
}

void TestEdits::dbEditFollowsAndWritesBack()
{
    RecordSet rs;
    // QTY is a number field, so what is typed into its edit is stored as a double.
    rs.setFields({{"NAME"}, {"QTY", FieldKind::Number}});
    rs.beginLoad();
    rs.appendRow({QStringLiteral("first"), 1.0});
    rs.appendRow({QStringLiteral("second"), 2.5});
    rs.endLoad();

    // Each DbEdit is bound to a record set field by name; both go on the heap because the window's
    // layout takes them.
    auto *name = new DbEdit(&rs, QStringLiteral("NAME"));
    auto *qty = new DbEdit(&rs, QStringLiteral("QTY"));
    Window window(name);
    window.widget.layout()->addWidget(qty);
    QCOMPARE(name->text(), QStringLiteral("first"));
    // The edits follow the record set's current row without being told.
    rs.next();
    QCOMPARE(name->text(), QStringLiteral("second"));
    QCOMPARE(qty->text(), QStringLiteral("2.5"));

    name->selectAll();
    QTest::keyClicks(name, "typed");
    // Typing writes through at once and puts the record set into Edit.
    QCOMPARE(rs.state(), RecordSet::Edit);
    QCOMPARE(rs.text("NAME"), QStringLiteral("typed"));
    qty->selectAll();
    QTest::keyClicks(qty, "12");
    QCOMPARE(rs.value("QTY").typeId(), int(QMetaType::Double));
    QCOMPARE(rs.number("QTY"), 12.0);

    // Cancelling restores the row, and the edits show the restored values.
    rs.cancel();
    QCOMPARE(name->text(), QStringLiteral("second"));
    QCOMPARE(qty->text(), QStringLiteral("2.5"));
}

// QTEST_MAIN rather than the GUI-less variant, as the edits need a QApplication.
QTEST_MAIN(TestEdits)
#include "tst_edits.moc"
