// The entry controller: which buttons each mode allows, the keyboard, the
// status texts and the error display, on a small screen of its own.

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZOI010.h"
#include "framework/ZZI010.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A form on TfrmZOI010 with three fields in panInput (first, combo, last) and one in panDisplay.
// Each overridden action appends its name to calls and can be steered by the public flags below,
// so the tests see which actions the controller let through and in what order.
class Screen : public TfrmZOI010 {
public:
    Screen() : TfrmZOI010(QStringLiteral("ZZT010"))
    {
        // The fields go into panInput in the order first, combo, last; the Enter and arrow test
        // expects focus to follow exactly that order.
        auto *layout = new QVBoxLayout(panInput);
        first = new QLineEdit(panInput);
        combo = new QComboBox(panInput);
        combo->addItems({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")});
        last = new QLineEdit(panInput);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(combo), static_cast<QWidget *>(last)})
            layout->addWidget(w);
        // after lives outside panInput, so it can hold focus in browse mode, where the enabled
        // check leaves panInput disabled and panDisplay enabled.
        after = new QLineEdit(panDisplay);
        // panDisplay's layout is used as it stands, so the base form must already have given it
        // one when this constructor body runs.
        panDisplay->layout()->addWidget(after);
        // FormCreate is called only once all four fields exist.
        FormCreate();
    }
    QLineEdit *first, *last, *after;
    QComboBox *combo;
    // Names of the overridden actions, in the order they ran.
    QStringList calls;
    // When true, glSave reports failure through SaveOK; the key test then expects insert mode and
    // its status text to stay.
    bool failSave = false;
    // Returned by glDelete; false plays the user declining the deletion.
    bool deleteAnswer = false;
    // When not empty, glEdit refuses the edit with this text.
    QString refusal;

protected:
    void glInsert() override { calls << QStringLiteral("insert"); }
    void glEdit() override
    {
        calls << QStringLiteral("edit");
        // Mode goes back to browse and the buttons are rechecked before the throw, because nothing
        // after the throw in this method runs; the refusal test then expects wmBrowse.
        if (!refusal.isEmpty()) {
            WorkMode = wmBrowse;
            glEnabledCheck();
            throw EUserExcept(refusal);
        }
    }
    void glSave() override
    {
        calls << QStringLiteral("save");
        // The controller reads SaveOK after glSave; false keeps the form in insert mode.
        SaveOK = !failSave;
    }
    void glCancel() override { calls << QStringLiteral("cancel"); }
    bool glDelete() override
    {
        calls << QStringLiteral("delete");
        // bbtDeleteClick returns true whatever this answers; only a true answer produces the
        // completion status.
        return deleteAnswer;
    }
    void glSelect() override
    {
        calls << QStringLiteral("select");
        // Three rows make the list non-empty, so once the select has run, F5 can start an edit in
        // browse mode.
        RecordCount = 3;
    }
};

// Fields around two memos, one that takes lines and one that does not.
class MemoScreen : public TfrmZOI010 {
public:
    // The lines memo is made with kit::NewLines and a length of 10, the plain one with the kit's
    // defaults; memoHoldsItsLength relies on that 10.
    MemoScreen() : TfrmZOI010(QStringLiteral("ZZT011"))
    {
        auto *layout = new QVBoxLayout(panInput);
        before = new QLineEdit(panInput);
        lines = kit::MemoBox(panInput, "memLINES", kit::NewLines, 10);
        plain = kit::MemoBox(panInput, "memPLAIN");
        after = new QLineEdit(panInput);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(lines), static_cast<QWidget *>(plain),
                           static_cast<QWidget *>(after)})
            layout->addWidget(w);
        FormCreate();
        // Starting in insert mode, with the check already run, leaves panInput enabled, so the
        // memos take focus and typing at once.
        WorkMode = wmInsert;
        glEnabledCheck();
    }
    QLineEdit *before, *after;
    widgets::MemoEdit *lines, *plain;
};

// Joins the object names of those of twelve controls that are enabled, in the fixed order of the
// list below; visibility is not looked at. The expected strings depend on this order: browse with
// no rows gives "bbtAdd bbtSearch panDisplay".
QString usable(Screen &s)
{
    QStringList names;
    for (QWidget *w : QList<QWidget *>{s.bbtAdd, s.bbtEdit, s.bbtDelete, s.bbtSave, s.bbtCancel, s.bbtSearch,
                                       s.panInput, s.panDisplay, s.sbtFirst, s.sbtLast, s.bbtPrint, s.bbtPreview}) {
        if (w->isEnabled())
            names << w->objectName();
    }
    return names.join(QLatin1Char(' '));
}

} // namespace

class TestController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows name mode 0 browse, 1 edit and 2 insert. In browse, rows add edit, delete, navigation
    // and print; edit with rows keeps print and preview, insert without rows does not.
    void enabledCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("browse, nothing listed") << 0 << 0 << "bbtAdd bbtSearch panDisplay";
        QTest::newRow("browse, rows") << 0 << 5 << "bbtAdd bbtEdit bbtDelete bbtSearch panDisplay sbtFirst sbtLast bbtPrint bbtPreview";
        QTest::newRow("edit") << 1 << 5 << "bbtSave bbtCancel panInput bbtPrint bbtPreview";
        QTest::newRow("insert, nothing listed") << 2 << 0 << "bbtSave bbtCancel panInput";
    }
    void enabledCheck()
    {
        QFETCH(int, mode);
        QFETCH(int, records);
        QFETCH(QString, enabled);
        TestSession session;
        Screen s;
        s.WorkMode = quint8(mode);
        s.RecordCount = records;
        // The check is run after both fields are set, since it decides the buttons from them.
        s.glEnabledCheck();
        QCOMPARE(usable(s), enabled);
    }

    // A run over ticked rows keeps its list in edit mode; a printout of
    // conditions prints without rows.
    void listInEditAndPrintWithoutRows()
    {
        TestSession session;
        // The flags are set in the subclass constructor, after Screen's constructor and its
        // FormCreate have run; the checks below are run afterwards, so the flags count there.
        struct Run : Screen {
            Run()
            {
                listUsableInEdit = true;
                printWithoutRows = true;
            }
        } s;
        s.WorkMode = wmEdit;
        s.RecordCount = 5;
        s.glEnabledCheck();
        // Compared with the plain edit row, panDisplay, sbtFirst and sbtLast are enabled too.
        QCOMPARE(usable(s), QStringLiteral("bbtSave bbtCancel panInput panDisplay sbtFirst sbtLast bbtPrint bbtPreview"));
        s.WorkMode = wmBrowse;
        s.RecordCount = 0;
        s.glEnabledCheck();
        // Compared with browse with nothing listed, print and preview are added.
        QCOMPARE(usable(s), QStringLiteral("bbtAdd bbtSearch panDisplay bbtPrint bbtPreview"));
    }

    // Keys as exercised here: F2 save, F3 search, F4 add, F5 edit, F8 cancel. The form starts in
    // browse mode with no rows.
    void keysRunOnlyWhatTheModeAllows()
    {
        TestSession session;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        // Keys go to after because panInput is disabled in browse mode.
        s.after->setFocus();
        QTest::keyClick(s.after, Qt::Key_F2);   // nothing to save in browse mode
        QTest::keyClick(s.after, Qt::Key_F5);   // nothing listed to edit
        QCOMPARE(s.calls, QStringList());
        QCOMPARE(s.WorkMode, quint8(wmBrowse));

        // F3 runs glSelect, which sets three rows; F4 then runs glInsert and switches to insert
        // mode.
        QTest::keyClick(s.after, Qt::Key_F3);
        QTest::keyClick(s.after, Qt::Key_F4);
        QCOMPARE(s.calls, (QStringList{"select", "insert"}));
        QCOMPARE(s.WorkMode, quint8(wmInsert));
        QCOMPARE(s.statusText(1), QStringLiteral("[ 신규 ] 상태"));
        s.first->setFocus();
        QTest::keyClick(s.first, Qt::Key_F3);   // no search while inserting
        QCOMPARE(s.calls.count(QStringLiteral("select")), 1);

        s.failSave = true;                       // a refused save changes nothing
        QTest::keyClick(s.first, Qt::Key_F2);
        QCOMPARE(s.WorkMode, quint8(wmInsert));
        QCOMPARE(s.statusText(1), QStringLiteral("[ 신규 ] 상태"));
        s.failSave = false;
        // With the save succeeding, the form returns to browse and reports the finished entry.
        QTest::keyClick(s.first, Qt::Key_F2);
        QCOMPARE(s.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));

        s.after->setFocus();
        // The three rows from the select now make F5 an edit.
        QTest::keyClick(s.after, Qt::Key_F5);
        QCOMPARE(s.statusText(1), QStringLiteral("[ 수정 ] 상태"));
        s.first->setFocus();
        // F8 from the input panel cancels and reports it.
        QTest::keyClick(s.first, Qt::Key_F8);
        QCOMPARE(s.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.statusText(1), QStringLiteral("작업이 취소 되었습니다."));

        s.bbtAdd->hide();                        // a hidden button does nothing, its key neither
        s.after->setFocus();
        QTest::keyClick(s.after, Qt::Key_F4);
        // Still only the one insert from earlier.
        QCOMPARE(s.calls.count(QStringLiteral("insert")), 1);
    }

    void deleteReportsOnlyWhatWasDeleted()
    {
        TestSession session;
        Screen s;
        // One row, with the check run, enables bbtDelete in browse mode.
        s.RecordCount = 1;
        s.glEnabledCheck();
        s.deleteAnswer = false;   // the user declined
        QVERIFY(s.bbtDeleteClick());
        // Declined: no status text is set.
        QCOMPARE(s.statusText(1), QString());
        s.deleteAnswer = true;
        QVERIFY(s.bbtDeleteClick());
        QCOMPARE(s.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
    }

    void refusalsGoToTheStandardErrorDisplay()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.RecordCount = 1;
        s.glEnabledCheck();
        s.refusal = QStringLiteral("확정된 자료는 수정할 수 없습니다");
        // glEdit throws EUserExcept, yet the exception does not leave bbtEditClick; it turns into
        // the error dialog checked next.
        s.bbtEditClick();
        // The shown text ends with a period that the refusal itself did not have.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("확정된 자료는 수정할 수 없습니다.")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        QCOMPARE(s.WorkMode, quint8(wmBrowse));
        // Worked cases: text already ending in '.' or ')' is kept as it is, while "Error 42" gets
        // a period added.
        QCOMPARE(StandardErrorText(QStringLiteral("끝.")), QStringLiteral("끝."));
        QCOMPARE(StandardErrorText(QStringLiteral("(괄호)")), QStringLiteral("(괄호)"));   // ')' sorts before '.'
        QCOMPARE(StandardErrorText(QStringLiteral("Error 42")), QStringLiteral("Error 42."));
    }

    // Focus order in insert mode: Enter steps first, combo, last; Up steps back; Down in the combo
    // changes its item instead of moving.
    void enterAndArrowsMoveThroughTheFields()
    {
        TestSession session;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        s.WorkMode = wmInsert;
        s.glEnabledCheck();
        s.first->setFocus();
        QTest::keyClick(s.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.combo);
        QTest::keyClick(s.combo, Qt::Key_Down);          // the combo box keeps its arrows
        QCOMPARE(QApplication::focusWidget(), s.combo);
        // Down moved the combo from its first item, index 0, to the second.
        QCOMPARE(s.combo->currentIndex(), 1);
        QTest::keyClick(s.combo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.last);
        // Up in a line edit moves focus one field back.
        QTest::keyClick(s.last, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), s.combo);
        s.last->setFocus();
        QTest::keyClick(s.last, Qt::Key_Down);           // on to the next tab stop after the panel
        QVERIFY(QApplication::focusWidget() != s.last);
        // Focus has left panInput altogether rather than wrapping round to first.
        QVERIFY(!s.panInput->isAncestorOf(QApplication::focusWidget()));
    }

    // A memo of lines keeps Enter and the arrows for its text and leaves with
    // Tab; a plain memo is left with Enter like any field.
    void memoOfLinesKeepsEnter()
    {
        TestSession session;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        // The memos are added after construction, so HookControls is run on panInput again below;
        // the Enter and Tab behaviour checked here depends on it.
        auto *lines = kit::MemoBox(s.panInput, "memLINES", kit::NewLines, 20);
        auto *plain = kit::MemoBox(s.panInput, "memPLAIN");
        s.panInput->layout()->addWidget(lines);
        s.panInput->layout()->addWidget(plain);
        s.HookControls(s.panInput);
        s.WorkMode = wmInsert;
        s.glEnabledCheck();
        // Waits until both memos are on screen before any keys are sent to them.
        QTRY_VERIFY(lines->isVisible() && plain->isVisible());
        lines->setFocus();
        QTest::keyClicks(lines, "ab");
        QTest::keyClick(lines, Qt::Key_Return);
        QTest::keyClicks(lines, "cd");
        QTest::keyClick(lines, Qt::Key_Up);
        QTest::keyClicks(lines, "x");
        QCOMPARE(lines->toPlainText(), QStringLiteral("abx\ncd"));
        QCOMPARE(QApplication::focusWidget(), lines);
        QTest::keyClick(lines, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), plain);
        QTest::keyClicks(plain, "p");
        // Enter in the plain memo adds no line break and moves focus on.
        QTest::keyClick(plain, Qt::Key_Return);
        QCOMPARE(plain->toPlainText(), QStringLiteral("p"));
        QVERIFY(QApplication::focusWidget() != plain);
    }

    // Enter makes a line in a memo that takes lines, the arrows move between
    // them, Tab leaves it; a memo that does not moves on with Enter.
    void memoTakesLinesFromTheKeyboard()
    {
        TestSession session;
        ScreenDriver<MemoScreen> screen;
        MemoScreen &s = screen.form;
        s.before->setFocus();
        // Enter on before steps into the lines memo like into any field.
        QTest::keyClick(s.before, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.lines);
        QTest::keyClicks(s.lines, QStringLiteral("ab"));
        QTest::keyClick(s.lines, Qt::Key_Return);
        QTest::keyClicks(s.lines, QStringLiteral("c"));
        QTest::keyClick(s.lines, Qt::Key_Up);
        QTest::keyClicks(s.lines, QStringLiteral("d"));
        QCOMPARE(QApplication::focusWidget(), s.lines);
        QCOMPARE(s.lines->toPlainText(), QStringLiteral("adb\nc"));
        QTest::keyClick(s.lines, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.plain);
        QTest::keyClicks(s.plain, QStringLiteral("x"));
        QTest::keyClick(s.plain, Qt::Key_Return);
        // From the plain memo, Enter reaches after, the next field in panInput.
        QCOMPARE(QApplication::focusWidget(), s.after);
        QCOMPARE(s.plain->toPlainText(), QStringLiteral("x"));
    }

    // A memo holds no more than its length, a line break counting as one:
    // typing stops there, a paste loses its end, and so does a text set by
    // the program.
    void memoHoldsItsLength()
    {
        TestSession session;
        ScreenDriver<MemoScreen> screen;
        // The lines memo of MemoScreen holds at most 10 characters.
        widgets::MemoEdit *memo = screen.form.lines;
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("1234"));
        QTest::keyClick(memo, Qt::Key_Return);
        // Worked: "1234" plus the line break is 5, so of "6789012" only "67890" fits, making 10.
        QTest::keyClicks(memo, QStringLiteral("6789012"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("1234\n67890"));
        memo->setPlainText(QStringLiteral("12345"));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(2);
        memo->setTextCursor(cursor);
        // "12345" leaves room for 5, so the paste at position 2 keeps "abcde" and the old text
        // follows it.
        memo->insertPlainText(QStringLiteral("abcdefgh"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("12abcde345"));
        memo->setPlainText(QStringLiteral("가나다라마바사아자차카타"));
        // The limit counts characters: 12 Hangul syllables are cut to the first 10.
        QCOMPARE(memo->toPlainText(), QStringLiteral("가나다라마바사아자차"));
    }

    void colours_and_clearPanel()
    {
        TestSession session;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        s.WorkMode = wmInsert;
        s.glEnabledCheck();
        s.first->setFocus();
        // In insert mode the focused editable field gets a yellow base.
        QCOMPARE(s.first->palette().color(QPalette::Base), QColor(Qt::yellow));
        s.last->setReadOnly(true);
        s.last->setFocus();
        // A read-only field gets no yellow on focus, and first loses its yellow once focus leaves
        // it.
        QVERIFY(s.last->palette().color(QPalette::Base) != QColor(Qt::yellow));
        QVERIFY(s.first->palette().color(QPalette::Base) != QColor(Qt::yellow));

        s.first->setText(QStringLiteral("x"));
        s.combo->setCurrentIndex(2);
        // ClearPanel is static and is given the panel: the line edit is emptied and the combo goes
        // back to index 0.
        TfrmZOI010::ClearPanel(s.panInput);
        QCOMPARE(s.first->text(), QString());
        QCOMPARE(s.combo->currentIndex(), 0);
        QCOMPARE(s.GetSystemDate(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // A cleared number field holds 0, also once the user enters it again.
    void clearPanelEmptiesNumbersForGood()
    {
        // ClearPanel is static, so a bare frame is enough, with no session or form.
        QFrame panel;
        auto *layout = new QVBoxLayout(&panel);
        auto *quantity = new widgets::NumEdit(&panel);
        quantity->setDecimals(1);
        auto *date = new widgets::MaskEdit(&panel);
        auto *memo = new QPlainTextEdit(&panel);
        auto *nested = new QFrame(&panel);
        auto *inner = new QLineEdit(nested);
        for (QWidget *w : {static_cast<QWidget *>(quantity), static_cast<QWidget *>(date), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(nested)})
            layout->addWidget(w);
        panel.show();
        // The window must be active for the focus steps below to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        quantity->setValue(12.5);
        date->setPlainText(QStringLiteral("20261210"));
        memo->setPlainText(QStringLiteral("메모"));
        inner->setText(QStringLiteral("kept"));

        // Worked: 12.5 in a one-decimal NumEdit clears to 0 and shows "0.0".
        TfrmZOI010::ClearPanel(&panel);
        QCOMPARE(quantity->value(), 0.0);
        QCOMPARE(quantity->text(), QStringLiteral("0.0"));
        // Focusing the field again must not bring 12.5 back; QTRY_VERIFY waits for the focus to
        // arrive.
        quantity->setFocus();
        QTRY_VERIFY(quantity->hasFocus());
        QCOMPARE(quantity->text(), QStringLiteral("0.0"));
        // The mask edit and the plain text edit placed directly in the panel are emptied.
        QCOMPARE(date->plainText(), QString());
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(inner->text(), QStringLiteral("kept"));   // nested panels are left alone
    }
};

QTEST_MAIN(TestController)
#include "tst_controller.moc"
