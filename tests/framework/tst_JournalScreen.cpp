// What every journal screen promises, shown on a small one: pages of a date,
// a warehouse and a kind kept in the material movement table, entries
// appended to a page and taken back whole. A new entry holds its page still
// and takes typing in its editable cells; a save or a delete refused or
// failing leaves the screen in a known mode with the entry on it and the
// database as it was.

#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/JournalScreen.h"
#include "framework/LineEditor.h"
#include "session/Dialogs.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kDay = QStringLiteral("2026-04-02");

// The single day every page is opened on and every seeded entry is written with, so the page
// query's :DATE_S matches the rows that addEntry stores.
JournalScreenSpec TallySpec()
{
    using namespace widgets;
    using Field = ListSearchField;
    // The three page fields feed linesSql's :DATE_S, :STRG_S and :KIND by name. The last three
    // grid columns, given width 0, carry the columns that entryFields names, so every line holds
    // the key of the entry it belongs to. currentEntry().value(2) is the third of these, INSP_NUM.
    return {
        .caption = QStringLiteral("장부"),
        .page = {{"일자", "medDATE_S", "DATE_S", Field::Date},
                 {"창고", "edtSTRG_S", "STRG_S", Field::Code, 3, 40},
                 {"구분", "cbKIND", "KIND", Field::Choice, 0, 60, false, {{"들어옴", "I"}, {"나감", "O"}}}},
        .linesSql = QStringLiteral("SELECT ITEM_CODE, PUT_QTY, BIGO1, INSP_DATE, STRG_CODE, INSP_NUM FROM OP040MS "
                                   "WHERE INSP_DATE = :DATE_S AND STRG_CODE = :STRG_S AND GUBUN = :KIND "
                                   "ORDER BY INSP_NUM, INSP_SEQ"),
        .lines = {QStringLiteral("rgdLines"),
                  {{"ITEM_CODE", "품목", 80},
                   {"PUT_QTY", "수량", 60, "#,##0.0", col::Editable},
                   {"BIGO1", "비고", 100, {}, col::Editable},
                   {"INSP_DATE", "", 0},
                   {"STRG_CODE", "", 0},
                   {"INSP_NUM", "번호", 0}},
                  {}, 0, {{QStringLiteral("갯수")}}},
        .entryFields = {QStringLiteral("INSP_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("INSP_NUM")},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .starts = {{QStringLiteral("bbtOut"), QStringLiteral("나 감"), QStringLiteral("cbKIND"), QStringLiteral("O")}},
    };
}

class TallyScreen : public JournalScreen {
public:
    // The panel edits are made before the LineEditor, which binds ITEM_CODE, PUT_QTY and BIGO1 to
    // them. completeForm comes last, once the edits, the lines and the focus plan exist.
    TallyScreen() : JournalScreen(QStringLiteral("ZZT020"), TallySpec())
    {
        item = kit::TextBox(linePanel(), "edtITEM_CODE", 8);
        qty = kit::NumberBox(linePanel(), "edtQTY", 2, kit::Positive);
        remark = kit::TextBox(linePanel(), "edtBIGO1", 100);
        kit::LabelledGrid(linePanel(), {{kit::Labelled(QStringLiteral("품목"), {item})},
                                        {kit::Labelled(QStringLiteral("수량"), {qty})},
                                        {kit::Labelled(QStringLiteral("비고"), {remark})}});
        chooser = new QGroupBox(QStringLiteral("고르기"), panMain);
        sideColumn()->addWidget(chooser, 1);
        // The single check refuses a line whose item code is empty and points at the item edit.
        // With byItem set, a line for an item already listed overwrites that line instead of
        // adding one. The new-entry test shows this: typing E1010001 a second time leaves two
        // lines, and the stored quantity is 4, not 2.
        setLines(new LineEditor(lineRecords(), linesGrid(),
                                {{"ITEM_CODE", item}, {"PUT_QTY", qty}, {"BIGO1", remark}},
                                {.qty = QStringLiteral("PUT_QTY"), .countColumn = QStringLiteral("ITEM_CODE"),
                                 .checks = {{[this] { return !item->text().isEmpty(); }, QStringLiteral("품목?"), item}},
                                 .entryFocus = item, .byItem = true},
                                this));
        // F4 puts the cursor on the item edit, and so does a save refused for having no lines;
        // both tests check this.
        setFocusPlan({.insert = item, .lastLineField = remark, .noLines = item});
        completeForm();
    }

    QLineEdit *item, *remark;
    widgets::NumEdit *qty;
    QGroupBox *chooser;
    QString refusal;            // the store refuses a save or a delete after writing
    bool failWrite = false;     // a statement of the store fails
    QString deleteRefusal;      // the screen's own refusal of a delete

    // Page fields are looked up by the object names that the spec's page entries give.
    QLineEdit *page(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *kind() const { return findChild<QComboBox *>(QStringLiteral("cbKIND")); }
    using JournalScreen::currentEntry;

protected:
    // The page is refused unless the warehouse text is exactly three characters long. The check
    // names the warehouse edit, so the cursor lands there, as the first test shows after F3 with
    // the field empty.
    QList<PanelCheck> pageChecks() const override
    {
        return {{[this] { return pageText(QStringLiteral("edtSTRG_S")).size() == 3; }, QStringLiteral("창고?"),
                 page("edtSTRG_S")}};
    }
    // Returns true, stopping the delete, only when a refusal text is set, and shows that text. The
    // delete test sees this message alone, so the refusal is checked before the confirm question
    // is asked.
    bool refuseDelete(const Params &) override
    {
        if (!deleteRefusal.isEmpty())
            ShowInfo(deleteRefusal);
        return !deleteRefusal.isEmpty();
    }
    // Numbers the new entry "T" plus one more than the count of distinct stored numbers, padded to
    // three digits. With T001 and T002 stored, the next entry is T003; with an empty table it is
    // T001. Each line becomes one row with INSP_SEQ 1, 2 and so on, its values read as text from
    // the page and the lines.
    void writeEntry(db::Connection &conn) override
    {
        const QString number = QStringLiteral("T%1").arg(
            db::Query::scalar(conn, QStringLiteral("SELECT COUNT(DISTINCT INSP_NUM) + 1 FROM OP040MS")).toInt(), 3, 10,
            QLatin1Char('0'));
        int seq = 0;
        // The trailing empty row is not among lineRows: two typed lines store two rows.
        for (int row : lines()->lineRows())
            db::exec(conn, QStringLiteral("INSERT INTO OP040MS (INSP_DATE, STRG_CODE, INSP_NUM, INSP_SEQ, GUBUN, ITEM_CODE, "
                                          "PUT_QTY, BIGO1) VALUES (:D, :S, :N, :Q, :K, :I, :P, :B)"),
                     {{QStringLiteral("D"), pageText(QStringLiteral("medDATE_S"))},
                      {QStringLiteral("S"), pageText(QStringLiteral("edtSTRG_S"))},
                      {QStringLiteral("N"), number},
                      {QStringLiteral("Q"), QString::number(++seq)},
                      {QStringLiteral("K"), pageText(QStringLiteral("cbKIND"))},
                      {QStringLiteral("I"), lines()->text(row, QStringLiteral("ITEM_CODE"))},
                      {QStringLiteral("P"), lines()->text(row, QStringLiteral("PUT_QTY"))},
                      {QStringLiteral("B"), lines()->text(row, QStringLiteral("BIGO1"))}});
        // This runs after every insert, so a failure or refusal arrives after rows were written.
        // The failed-save test then finds none of them kept.
        failOrRefuse(conn);
    }
    // key carries the three entryFields values, so every line of the current entry is deleted, and
    // only those.
    void removeEntry(db::Connection &conn, const Params &key) override
    {
        db::exec(conn, QStringLiteral("DELETE FROM OP040MS WHERE INSP_DATE = :INSP_DATE AND STRG_CODE = :STRG_CODE "
                                      "AND INSP_NUM = :INSP_NUM"), key);
        failOrRefuse(conn);
    }

private:
    // failWrite makes the database raise an error on a table that does not exist; the test expects
    // an Error message for it. A refusal is thrown as EUserExcept instead, which reaches the user
    // as an Info message.
    void failOrRefuse(db::Connection &conn) const
    {
        if (failWrite)
            db::exec(conn, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        if (!refusal.isEmpty())
            throw EUserExcept(refusal);
    }
};

// Shows the form and waits until it is the active window, so that focusWidget and key clicks reach
// it.
struct Screen {
    TallyScreen form;
    Screen()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Keys go to whichever widget has focus, falling back to the form when none does, so F2 to F9
    // arrive where a user's would.
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, k); }
    // The edit's text is selected first, so the typed text replaces whatever it held.
    void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        typeText(e, text);
    }
    // The date is set directly on the mask edit and the warehouse is typed. The kind is left at
    // its first choice, I: the first test finds kind-I entries only and not T003's kind-O line.
    void openPage(const QString &strg)
    {
        static_cast<widgets::MaskEdit *>(form.page("medDATE_S"))->setPlainText(kDay);
        type(form.page("edtSTRG_S"), strg);
        key(Qt::Key_F3);
    }
    // A line typed into the panel, Enter in its last field applying it.
    void addLine(const QString &item, const QString &qty, const QString &remark = {})
    {
        type(form.item, item);
        type(form.qty, qty);
        type(form.remark, remark);
        QTest::keyClick(form.remark, Qt::Key_Return);
    }
    // Counts the trailing empty row too, so a page with no lines gives 1.
    int rows() const { return form.lineRecords()->recordCount(); }
    // The empty row yields an empty string, which is why expected lists end with "".
    QStringList items() const
    {
        QStringList codes;
        for (int r = 0; r < rows(); ++r)
            codes << form.lineRecords()->value(r, QStringLiteral("ITEM_CODE")).toString();
        return codes;
    }
};

// Writes one row per item straight through the session's connection, bypassing the screen, with
// INSP_SEQ counted from 1 and a quantity of 1.
void addEntry(TestSession &s, const QString &strg, const QString &number, const QString &kind, const QStringList &items)
{
    int seq = 0;
    for (const QString &item : items)
        db::exec(s.conn(), QStringLiteral("INSERT INTO OP040MS (INSP_DATE, STRG_CODE, INSP_NUM, INSP_SEQ, GUBUN, ITEM_CODE, "
                                          "PUT_QTY) VALUES (:D, :S, :N, :Q, :K, :I, 1)"),
                 {{QStringLiteral("D"), kDay}, {QStringLiteral("S"), strg}, {QStringLiteral("N"), number},
                  {QStringLiteral("Q"), QString::number(++seq)}, {QStringLiteral("K"), kind}, {QStringLiteral("I"), item}});
}

// Counts rows across every page, date and kind.
int stored(TestSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS")).toInt(); }

} // namespace

class TestJournalScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every line of the page, whatever its entry, and the empty row after them.
    void pageShowsEveryEntryAndAnEmptyRow()
    {
        TestSession session;
        DialogRecorder dialogs;
        addEntry(session, QStringLiteral("310"), QStringLiteral("T001"), QStringLiteral("I"), {"E1010001", "E1010002"});
        addEntry(session, QStringLiteral("310"), QStringLiteral("T002"), QStringLiteral("I"), {"M1010001"});
        addEntry(session, QStringLiteral("310"), QStringLiteral("T003"), QStringLiteral("O"), {"C1010001"});
        addEntry(session, QStringLiteral("320"), QStringLiteral("T004"), QStringLiteral("I"), {"E2010001"});
        Screen s;
        // Before any search the lines hold only the empty row, and RecordCount counts it as well.
        QCOMPARE(s.rows(), 1);
        QCOMPARE(s.form.RecordCount, 1);
        QCOMPARE(QApplication::focusWidget(), s.form.page("medDATE_S"));

        s.key(Qt::Key_F3);   // no warehouse
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("창고?")});
        QCOMPARE(QApplication::focusWidget(), s.form.page("edtSTRG_S"));

        s.openPage(QStringLiteral("310"));
        // For warehouse 310 and kind I, the page shows T001's two lines and T002's one. T003 (kind
        // O) and T004 (warehouse 320) are left out. RecordCount is 4 with the empty row, while the
        // footer counts 3, since its count column skips the empty item.
        QCOMPARE(s.items(), (QStringList{"E1010001", "E1010002", "M1010001", ""}));
        QCOMPARE(s.form.RecordCount, 4);
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : 4"));
        QCOMPARE(s.form.linesGrid()->footerText(0, 0), QStringLiteral("3"));
        QCOMPARE(s.form.item->text(), QStringLiteral("E1010001"));   // the first line shows
        // While browsing, the lines cannot be edited in the grid.
        QVERIFY(s.form.linesGrid()->isReadOnly());

        // The entry a delete would take back: the current line's, on the empty row the first line's.
        s.form.lineRecords()->moveTo(2);
        // Row 2 is M1010001, a line of T002. Row 3 is the empty row, which falls back to the first
        // line's entry, T001.
        QCOMPARE(s.form.currentEntry().value(2).second, QStringLiteral("T002"));
        s.form.lineRecords()->moveTo(3);
        QCOMPARE(s.form.currentEntry().value(2).second, QStringLiteral("T001"));
    }

    // A new entry holds its page still; its cells take typing, and a cell
    // still being typed in when F2 is pressed is saved as typed.
    void newEntryHoldsItsPageAndTakesTypingInItsCells()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.openPage(QStringLiteral("310"));
        // In insert mode the page fields are read-only and the kind list is disabled. The chooser
        // and the grid take input, and the start button is off until the entry ends.
        s.key(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), s.form.item);
        QVERIFY(s.form.page("medDATE_S")->isReadOnly());
        QVERIFY(s.form.page("edtSTRG_S")->isReadOnly());
        QVERIFY(!s.form.kind()->isEnabled());
        QVERIFY(s.form.chooser->isEnabled());
        QVERIFY(!s.form.linesGrid()->isReadOnly());
        QVERIFY(!s.form.startButton(QStringLiteral("bbtOut"))->isEnabled());

        s.addLine(QStringLiteral("E1010001"), QStringLiteral("2"), QStringLiteral("첫"));
        s.addLine(QStringLiteral("M1010001"), QStringLiteral("3"));
        // This repeats E1010001, so the first line takes 4 and the new remark, and no third line
        // is added.
        s.addLine(QStringLiteral("E1010001"), QStringLiteral("4"), QStringLiteral("다시"));   // the same item takes the panel
        QCOMPARE(s.items(), (QStringList{"E1010001", "M1010001", ""}));
        QCOMPARE(QApplication::focusWidget(), s.form.item);

        // Typing into the second line's quantity, then F2 straight away.
        widgets::DataGrid *grid = s.form.linesGrid();
        grid->setFocus();
        // Cell (1, 1) is the second line's PUT_QTY, an Editable column. The key 7 opens the editor
        // with "7" and ".5" follows, so F2 while it is still open stores 7.5.
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_7);   // typing opens the cell
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral(".5"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        // 4 comes from the repeated E1010001 line, which replaced the first quantity of 2.
        QCOMPARE(session.scalar(QStringLiteral("SELECT PUT_QTY FROM OP040MS WHERE ITEM_CODE = 'E1010001'")), QStringLiteral("4"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT BIGO1 FROM OP040MS WHERE ITEM_CODE = 'E1010001'")), QStringLiteral("다시"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT PUT_QTY FROM OP040MS WHERE ITEM_CODE = 'M1010001'")),
                 QStringLiteral("7.5"));
        // The page again, open for the next search, the cursor on its first field.
        QCOMPARE(s.items(), (QStringList{"E1010001", "M1010001", ""}));
        QVERIFY(!s.form.page("edtSTRG_S")->isReadOnly());
        QVERIFY(s.form.kind()->isEnabled());
        QVERIFY(s.form.linesGrid()->isReadOnly());
        QVERIFY(s.form.startButton(QStringLiteral("bbtOut"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.form.page("medDATE_S"));
    }

    // A further start button chooses its kind first; cancel leaves the page empty.
    void startButtonChoosesItsKind()
    {
        TestSession session;
        DialogRecorder dialogs;
        addEntry(session, QStringLiteral("310"), QStringLiteral("T001"), QStringLiteral("I"), {"E1010001"});
        Screen s;
        s.openPage(QStringLiteral("310"));
        QCOMPARE(s.rows(), 2);
        // The button sets the kind list to O and starts a new entry, emptying the kind-I page down
        // to its empty row.
        QTest::mouseClick(s.form.startButton(QStringLiteral("bbtOut")), Qt::LeftButton);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.kind()->currentData().toString(), QStringLiteral("O"));
        QCOMPARE(s.rows(), 1);
        s.addLine(QStringLiteral("E1010001"), QStringLiteral("1"));
        // F8 abandons the entry: back to browsing with an empty page and the seeded row untouched.
        s.key(Qt::Key_F8);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.rows(), 1);
        QCOMPARE(s.form.RecordCount, 1);
        QVERIFY(s.form.kind()->isEnabled());
        QCOMPARE(stored(session), 1);
        s.key(Qt::Key_F2);   // nothing to save while browsing
        QCOMPARE(stored(session), 1);
    }

    // The two rows set the two failures: a refusal gives an Info message, a failing statement
    // gives an Error message.
    void failedSavesKeepTheEntry_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("kind");
        QTest::newRow("refused by the store") << false << int(MessageKind::Info);
        QTest::newRow("a statement fails") << true << int(MessageKind::Error);
    }
    void failedSavesKeepTheEntry()
    {
        QFETCH(bool, failing);
        QFETCH(int, kind);
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.openPage(QStringLiteral("310"));
        s.key(Qt::Key_F4);
        // With no lines yet, the save shows noLinesMessage, puts the cursor on the item edit and
        // adds nothing.
        s.key(Qt::Key_F2);   // nothing entered yet
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("품목을 입력하세요")});
        QCOMPARE(QApplication::focusWidget(), s.form.item);
        QCOMPARE(s.rows(), 1);
        dialogs.clear();

        s.addLine(QStringLiteral("E1010001"), QStringLiteral("2"));
        s.addLine(QStringLiteral("M1010001"), QStringLiteral("3"));
        s.form.failWrite = failing;
        // Exactly one of the two failures is armed for each data row.
        s.form.refusal = failing ? QString() : QStringLiteral("재고가 맞지 않습니다");
        s.key(Qt::Key_F2);
        // One message of the expected kind is shown after the transaction has ended. Nothing is
        // stored, and the entry stays in insert mode with its lines and its read-only page.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(int(dialogs.messages.first().kind), kind);
        if (!failing)
            QCOMPARE(dialogs.lastText(), QStringLiteral("재고가 맞지 않습니다"));
        QVERIFY(!dialogs.shownInTransaction());
        QVERIFY(!session.conn().inTransaction());
        QCOMPARE(stored(session), 0);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.statusText(1), QStringLiteral("[ 신규 ] 상태"));
        QCOMPARE(s.items(), (QStringList{"E1010001", "M1010001", ""}));
        QVERIFY(s.form.page("edtSTRG_S")->isReadOnly());

        // Mended, the same entry is saved.
        s.form.failWrite = false;
        s.form.refusal.clear();
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(stored(session), 2);
    }

    // Delete takes back the entry of the current line only, after the
    // screen's own refusal and the question; the page is left empty.
    void deleteTakesBackTheCurrentLinesEntry()
    {
        TestSession session;
        DialogRecorder dialogs;
        addEntry(session, QStringLiteral("310"), QStringLiteral("T001"), QStringLiteral("I"), {"E1010001", "E1010002"});
        addEntry(session, QStringLiteral("310"), QStringLiteral("T002"), QStringLiteral("I"), {"M1010001"});
        Screen s;
        s.openPage(QStringLiteral("310"));
        // Row 2 is the line of T002, the entry the deletes below aim at.
        s.form.lineRecords()->moveTo(2);

        s.form.deleteRefusal = QStringLiteral("지울 수 없습니다");
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("지울 수 없습니다")});
        QCOMPARE(stored(session), 3);
        s.form.deleteRefusal.clear();

        dialogs.clear();
        // No yes answer is queued, so the question is declined: nothing is deleted and the status
        // line stays empty.
        s.key(Qt::Key_F9);   // declined
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Confirm);
        QCOMPARE(stored(session), 3);
        QVERIFY(s.form.statusText(1).isEmpty());

        // The refusal is thrown after the DELETE ran, yet all three rows remain and the page keeps
        // its four rows.
        s.form.refusal = QStringLiteral("재고가 맞지 않습니다");   // the store refuses after deleting
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("재고가 맞지 않습니다"));
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(stored(session), 3);
        QCOMPARE(s.rows(), 4);
        s.form.refusal.clear();

        dialogs.answerYes();
        // Now T002's single line goes, leaving T001's two rows, and the page is emptied to its
        // empty row.
        s.key(Qt::Key_F9);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE INSP_NUM = 'T002'")), QStringLiteral("0"));
        QCOMPARE(stored(session), 2);
        QCOMPARE(s.rows(), 1);
        QCOMPARE(s.form.RecordCount, 1);

        // On an empty page there is nothing to take back.
        dialogs.clear();
        // The empty row has no entry, so F9 shows nothing and deletes nothing.
        s.key(Qt::Key_F9);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(stored(session), 2);
    }
};

QTEST_MAIN(TestJournalScreen)
#include "tst_JournalScreen.moc"
