// The grid entry screen as a user meets it, on a small screen over the
// quotation prices of request lines: what a save sends to the procedure
// for changed, new and deleted rows, a new row left empty, a save answered
// "No" or refused, a failed save that keeps the user's work, fill-down with
// Ctrl, sorting by a title, and the screen in a window of its own.

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZZI080.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Column indices in the order `setColumns` lists the columns; `typeCell`, `footerText`, `cells`
// and `sortByTitle` take them, so reordering the columns without reordering this enum points the
// tests at the wrong cells.
enum Column { PurcDate, PurcNum, PurcNo, PurcSeq, StrgCode, ItemCode, ACost, BCost, CCost };

// Purchase number that `addLines` writes the header and its three lines under. The screen's
// `number` starts with it, so the first search finds those lines, and `stored` reads back by it.
const char *const kNo = "PU20260300001";

// Each call the procedure got, and a call to fail on purpose.
struct Calls {
    // Inputs of every `executeRow` call, in call order. A failing call is recorded too, because it
    // is appended before the throw; tests count these and read single inputs through `input()`.
    QList<db::ProcInputs> made;
    // When non-empty, the row whose `APURC_SEQ` equals this text throws instead of being written;
    // empty means every row goes through.
    QString failOnSeq;
};

// Screen under test: the base entry screen given a load query, a save procedure and a column
// layout. Every row it saves is recorded into a `Calls` it holds by reference, so that `Calls`
// must outlive the screen.
class PricesScreen : public TfrmZZI080 {
public:
    // The query, procedure, columns and footer sums are all set before `FormCreate` runs.
    explicit PricesScreen(Calls &calls) : TfrmZZI080(QStringLiteral("ZZT080")), m_calls(calls)
    {
        using namespace widgets;
        // `:PURC_NO` is bound from `searchParams`. Ordering by `PURC_SEQ` puts sequence i+1 at
        // grid row i, which is why an edit of row 0 is read back with `stored(..., 1)`.
        qryQuery = QStringLiteral("SELECT PURC_DATE, PURC_NUM, PURC_NO, PURC_SEQ, STRG_CODE, ITEM_CODE, "
                                  "A_COST_AMT, B_COST_AMT, C_COST_AMT FROM OA010DT WHERE PURC_NO = :PURC_NO "
                                  "ORDER BY PURC_SEQ");
        prcProc = QStringLiteral("PR_OAI015_01");
        // Inputs reach the procedure named after the column with an A prefix: `A_COST_AMT` arrives
        // as `AA_COST_AMT`, `PURC_SEQ` as `APURC_SEQ`. Only the three cost columns are marked
        // editable; the untitled zero-width columns still reach the procedure, as the `APURC_NO`
        // check shows.
        setColumns({
            {"PURC_DATE", "", 0},
            {"PURC_NUM", "", 0},
            {"PURC_NO", "", 0},
            {"PURC_SEQ", "순번", 40},
            {"STRG_CODE", "", 0},
            {"ITEM_CODE", "품목코드", 80},
            {"A_COST_AMT", "A_단가", 80, "#,##0", col::Editable},
            {"B_COST_AMT", "B_단가", 80, "#,##0", col::Editable},
            {"C_COST_AMT", "C_단가", 80, "#,##0", col::Editable},
        });
        // Only the A price is summed. The three loaded lines hold 100 each, so the footer starts
        // at "300".
        setFooterSums({ACost});
        FormCreate();
        resize(800, 500);
    }
    // Read by `searchParams` at every search, so changing it and searching again loads a different
    // set of lines.
    QString number = QString::fromLatin1(kNo);

protected:
    Params searchParams() const override { return {{QStringLiteral("PURC_NO"), number}}; }
    // Records the inputs first, then throws `DbError` for the `failOnSeq` row before the base
    // write runs, so that row reaches the database with nothing. Every other row is written by the
    // base class.
    void executeRow(db::Connection &conn, const db::ProcInputs &inputs) override
    {
        m_calls.made.append(inputs);
        for (const auto &p : inputs) {
            if (p.first == QLatin1String("APURC_SEQ") && !m_calls.failOnSeq.isEmpty() && p.second == m_calls.failOnSeq)
                throw db::DbError(QStringLiteral("행 저장 실패"));
        }
        TfrmZZI080::executeRow(conn, inputs);
    }

private:
    // Reference into the fixture's `Calls`; `Fixture` declares `calls` before `screen` for this
    // reason.
    Calls &m_calls;
};

QString input(const db::ProcInputs &inputs, const char *name)
{
    for (const auto &p : inputs) {
        if (p.first == QLatin1String(name))
            return p.second;
    }
    return QStringLiteral("<none>");
}

// One header row and three lines with sequences 1 to 3 and items L1010001 to L1010003. Each line
// has A 100 and B 200, and no C price, so C cells start as a null value.
void addLines(db::Connection &conn)
{
    db::exec(conn, QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                                  "VALUES ('2026-03-02', '110', 1, :NO, '3')"),
             {{QStringLiteral("NO"), QString::fromLatin1(kNo)}});
    // Pre-incremented inside the loop, so the sequences come out as 1, 2, 3.
    int seq = 0;
    for (const char *item : {"L1010001", "L1010002", "L1010003"})
        db::exec(conn, QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, PURC_NO, ITEM_CODE, "
                                      "QTY, A_COST_AMT, B_COST_AMT) VALUES ('2026-03-02', '110', 1, :S, :NO, :I, 1, 100, 200)"),
                 {{QStringLiteral("S"), QString::number(++seq)}, {QStringLiteral("NO"), QString::fromLatin1(kNo)},
                  {QStringLiteral("I"), QString::fromLatin1(item)}});
}

// Member order carries the setup: the session exists before `addLines` and the screen, the
// recorder is in place before any box can appear, and `calls` is built before the screen that
// refers to it. Destruction runs in reverse, screen first.
struct Fixture {
    TestSession session;
    DialogRecorder dialogs;
    Calls calls;
    PricesScreen screen{calls};

    Fixture()
    {
        addLines(session.conn());
        // The window must be active before key clicks reach it; F3 then runs the search that loads
        // the three lines.
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, Qt::Key_F3);
    }
    // Types `text` over the cell as a user does (the first key opens the
    // cell; F2 is the save key here) and ends it with Enter.
    void typeCell(int column, int row, const QString &text)
    {
        // The first key goes to the grid and opens an editor in its viewport. The rest is typed
        // into that editor, found as a `QLineEdit` child. Return commits the edit, and `qWait(0)`
        // lets posted events run so the footer and change log are current when the caller checks
        // them.
        screen.rgrGrid->setFocus();
        screen.rgrGrid->setCurrentCell(column, row);
        QTest::keyClicks(screen.rgrGrid, text.left(1));
        auto *editor = screen.rgrGrid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0);
    }
    QString stored(const QString &column, int seq)
    {
        // Reads the database rather than the grid, by sequence. A null column comes back as an
        // empty string, which `deletedRowIsSentOnceWithItsValues` relies on.
        return session.scalar(QStringLiteral("SELECT %1 FROM OA010DT WHERE PURC_NO = :NO AND PURC_SEQ = :S").arg(column),
                              {{QStringLiteral("NO"), QString::fromLatin1(kNo)}, {QStringLiteral("S"), QString::number(seq)}});
    }
};

} // namespace

class TestZZI080 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After a search with rows, save is enabled and search is disabled, and nothing counts as
    // changed. F8 then empties the grid, and a search for an unknown number leaves the
    // nothing-found text in status field 1.
    void searchLoadsTheRowsIntoWorkMode()
    {
        Fixture f;
        QCOMPARE(f.screen.rgrGrid->rowCount(), 3);
        QVERIFY(f.screen.bbtSave->isEnabled());
        QVERIFY(!f.screen.bbtSearch->isEnabled());
        QCOMPARE(f.screen.rgrGrid->footerText(0, ACost), QStringLiteral("300"));
        QCOMPARE(f.screen.bbtSearch->text(), QStringLiteral("Search(F3)"));
        QVERIFY(!f.screen.changed());

        f.screen.number = QStringLiteral("PU00000000000");
        QTest::keyClick(&f.screen, Qt::Key_F8);
        QCOMPARE(f.screen.rgrGrid->rowCount(), 0);
        QTest::keyClick(&f.screen, Qt::Key_F3);
        QCOMPARE(f.screen.statusText(1), QStringLiteral("조회할 내용이 없습니다."));
    }

    void editedAndNewRowsAreSentWithTheirStates()
    {
        Fixture f;
        // Edits rows 0 and 2, then F4 appends row 3 and sets its A price to 99. The A footer
        // becomes 150 + 100 + 100 + 99 = 449.
        f.typeCell(ACost, 0, QStringLiteral("150"));
        f.typeCell(CCost, 2, QStringLiteral("330"));
        QTest::keyClick(&f.screen, Qt::Key_F4);
        f.typeCell(ACost, 3, QStringLiteral("99"));
        QCOMPARE(f.screen.rgrGrid->footerText(0, ACost), QStringLiteral("449"));
        // Queued before F2 so the save confirmation is answered Yes.
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F2);

        QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("저장 하시겠습니까?")});
        // Three calls: the two edited rows with `AEDITSTATUS` 1 and the new one with 2. An edited
        // row carries its unchanged values too (B stays 200), and each call includes `AU_EMP_NO`,
        // which no column provides.
        QCOMPARE(f.calls.made.size(), 3);
        QCOMPARE(input(f.calls.made[0], "AEDITSTATUS"), QStringLiteral("1"));
        QCOMPARE(input(f.calls.made[0], "AA_COST_AMT"), QStringLiteral("150"));
        QCOMPARE(input(f.calls.made[0], "AB_COST_AMT"), QStringLiteral("200"));
        QCOMPARE(input(f.calls.made[0], "APURC_NO"), QString::fromLatin1(kNo));
        QCOMPARE(input(f.calls.made[0], "AU_EMP_NO"), QStringLiteral("A0000001"));
        QCOMPARE(input(f.calls.made[1], "AEDITSTATUS"), QStringLiteral("1"));
        QCOMPARE(input(f.calls.made[1], "APURC_SEQ"), QStringLiteral("3"));
        QCOMPARE(input(f.calls.made[2], "AEDITSTATUS"), QStringLiteral("2"));
        QCOMPARE(input(f.calls.made[2], "AA_COST_AMT"), QStringLiteral("99"));
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 1), QStringLiteral("150"));
        QCOMPARE(f.stored(QStringLiteral("C_COST_AMT"), 3), QStringLiteral("330"));
        QCOMPARE(f.screen.statusText(1), QStringLiteral("자료를 저장했습니다."));
        // After a successful save the screen is clean and its change log is empty.
        QVERIFY(!f.screen.changed());
        QVERIFY(f.screen.changeLog().isEmpty());
    }

    void deletedRowIsSentOnceWithItsValues()
    {
        Fixture f;
        // `answerYes(2)` below covers both the delete confirmation and the save confirmation.
        f.typeCell(ACost, 1, QStringLiteral("120"));   // changed first, then deleted: one call
        f.screen.rgrGrid->setCurrentRow(1);
        f.dialogs.answerYes(2);
        QTest::keyClick(&f.screen, Qt::Key_F9);
        QCOMPARE(f.screen.rgrGrid->rowCount(), 2);
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(f.dialogs.texts(), (QStringList{QStringLiteral("현재 자료를 삭제하시겠습니까?"), QStringLiteral("저장 하시겠습니까?")}));
        QCOMPARE(f.calls.made.size(), 1);
        // The deleted row goes out as status 3 with its loaded key and item, not as an update
        // followed by a delete.
        QCOMPARE(input(f.calls.made[0], "AEDITSTATUS"), QStringLiteral("3"));
        QCOMPARE(input(f.calls.made[0], "APURC_SEQ"), QStringLiteral("2"));
        QCOMPARE(input(f.calls.made[0], "AITEM_CODE"), QStringLiteral("L1010002"));
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 2), QString());   // the procedure cleared its prices
    }

    // F4 appends a fourth row. Moving to row 0 while that row is still empty removes it;
    // `QTRY_COMPARE` waits because the removal happens after the move finishes.
    void newRowsThatCarryNothingLeaveNoTrace()
    {
        Fixture f;
        QTest::keyClick(&f.screen, Qt::Key_F4);
        QCOMPARE(f.screen.rgrGrid->rowCount(), 4);
        f.screen.rgrGrid->setCurrentRow(0);   // left empty: gone once the move is over
        QTRY_COMPARE(f.screen.rgrGrid->rowCount(), 3);

        // A new row typed into and then deleted is not sent either.
        QTest::keyClick(&f.screen, Qt::Key_F4);
        // A new row that is typed into gets one log entry. Deleting it removes that entry instead
        // of logging a delete, so the save that follows makes no procedure call.
        f.typeCell(BCost, 3, QStringLiteral("10"));
        QCOMPARE(f.screen.changeLog().size(), 1);
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F9);
        QVERIFY(f.screen.changeLog().isEmpty());
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QVERIFY(f.calls.made.isEmpty());
    }

    // With nothing changed, F2 shows an error box and asks no confirmation.
    void aSaveWithoutChangesOrAnsweredNoChangesNothing()
    {
        Fixture f;
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(f.dialogs.lastText(), QStringLiteral("변경된 데이타가 존재하지 않습니다."));
        QCOMPARE(f.dialogs.messages.last().kind, MessageKind::Error);

        // Answering No leaves the edit logged, the screen marked changed, and the database at its
        // loaded 100.
        f.typeCell(ACost, 0, QStringLiteral("777"));
        f.dialogs.answerNo();
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(f.dialogs.lastText(), QStringLiteral("저장 하시겠습니까?"));
        QVERIFY(f.calls.made.isEmpty());
        QVERIFY(f.screen.changed());
        QCOMPARE(f.screen.changeLog().size(), 1);
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 1), QStringLiteral("100"));
    }

    // The second row fails: the first one's write is taken back, every row
    // stays logged, and once the fault is gone one more save writes them all.
    void aFailedSaveKeepsTheWholeLog()
    {
        // Rows 1 and 2 are edited, and the call for sequence 2 throws. Two boxes appear: the
        // confirmation, then the error, which joins the fixed text with the `DbError` message.
        // `shownInTransaction` false means that error box appears only after the transaction has
        // ended. Sequence 1 reads 100 again, so its write was rolled back.
        Fixture f;
        f.typeCell(ACost, 0, QStringLiteral("111"));
        f.typeCell(ACost, 1, QStringLiteral("222"));
        f.calls.failOnSeq = QStringLiteral("2");
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(f.dialogs.messages.size(), 2);
        QCOMPARE(f.dialogs.lastText(), QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n행 저장 실패"));
        QVERIFY(!f.dialogs.shownInTransaction());
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 1), QStringLiteral("100"));
        QCOMPARE(f.screen.changeLog().size(), 2);
        QVERIFY(f.screen.changed());

        // With the fault cleared, the same log is saved again and sends both rows.
        f.calls.failOnSeq.clear();
        f.calls.made.clear();
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(f.calls.made.size(), 2);
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 1), QStringLiteral("111"));
        QCOMPARE(f.stored(QStringLiteral("A_COST_AMT"), 2), QStringLiteral("222"));
    }

    // Ctrl held: Right widens the selection, each Down copies its editable
    // cells from the first row into the next; releasing Ctrl ends it.
    void fillDownCopiesTheSelectedCells()
    {
        // Rows 0's A and B prices are set to 500 and 600 first, and the selection starts at its A
        // cell.
        Fixture f;
        f.typeCell(ACost, 0, QStringLiteral("500"));
        f.typeCell(BCost, 0, QStringLiteral("600"));
        f.screen.rgrGrid->setFocus();
        f.screen.rgrGrid->setCurrentCell(ACost, 0);
        // Ctrl stays down while the arrows are pressed.
        const auto withCtrl = [&](Qt::Key key) {
            // A raw `sendEvent` press carries Ctrl without releasing it. `QTest::keyClick` would
            // release the key after each press and end the fill.
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(f.screen.rgrGrid, &press);
        };
        withCtrl(Qt::Key_Right);
        withCtrl(Qt::Key_Down);
        withCtrl(Qt::Key_Down);
        QTest::keyRelease(f.screen.rgrGrid, Qt::Key_Control);
        // Rows 1 and 2 received both values. The log holds row 0's edit plus the two filled rows,
        // and the A footer is 500 × 3 = 1500, formatted "#,##0" as "1,500".
        for (int row : {1, 2}) {
            QCOMPARE(f.screen.rows()->value(row, QStringLiteral("A_COST_AMT")).toDouble(), 500.0);
            QCOMPARE(f.screen.rows()->value(row, QStringLiteral("B_COST_AMT")).toDouble(), 600.0);
        }
        QCOMPARE(f.screen.changeLog().size(), 3);
        QCOMPARE(f.screen.rgrGrid->footerText(0, ACost), QStringLiteral("1,500"));

        // Without Ctrl, Down is an ordinary move.
        f.screen.rgrGrid->setCurrentCell(CCost, 0);
        // A plain Down only moves, so row 1's C price keeps its loaded null value.
        QTest::keyClick(f.screen.rgrGrid, Qt::Key_Down);
        QCOMPARE(f.screen.rows()->value(1, QStringLiteral("C_COST_AMT")), QVariant());
    }

    void aTitleSortsTheRowsWithTheirLog()
    {
        Fixture f;
        f.typeCell(CCost, 0, QStringLiteral("5"));
        // After the sort, row 0 shows L1010003, yet the save sends the edited L1010001 line and
        // its sequence 1 gets the 5. The log follows the record, not its grid position. `value(0)`
        // keeps the check from indexing an empty list.
        f.screen.rgrGrid->sortByTitle(ItemCode);   // descending first
        QCOMPARE(f.screen.rgrGrid->cells(ItemCode, 0), QStringLiteral("L1010003"));
        f.dialogs.answerYes();
        QTest::keyClick(&f.screen, Qt::Key_F2);
        QCOMPARE(input(f.calls.made.value(0), "AITEM_CODE"), QStringLiteral("L1010001"));
        QCOMPARE(f.stored(QStringLiteral("C_COST_AMT"), 1), QStringLiteral("5"));
    }

    void noLoadStatementIsSaid()
    {
        TestSession session;
        DialogRecorder dialogs;
        Calls calls;
        PricesScreen screen(calls);
        // The load query is cleared after construction, so the search reports the empty query as
        // an error instead of loading.
        screen.qryQuery.clear();
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("qryQuery의 쿼리문이 없습니다."));
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Error);
    }

    // In a window of its own, "Close(F12)" closes that window.
    void aModalScreenClosesItsWindow()
    {
        TestSession session;
        DialogRecorder dialogs;
        Calls calls;
        QString caption;
        bool closed = false;
        // `ExecScreenModal` puts the screen in a dialog, which this handler receives. The caption
        // is "frm" plus the screen code. F12 closes the dialog, and its result, Rejected, becomes
        // the return value. If the window never activates, the handler returns -1, which fails the
        // compare.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            caption = d->windowTitle();
            d->show();
            if (!QTest::qWaitForWindowActive(d))
                return -1;
            auto *screen = d->findChild<PricesScreen *>();
            QTest::keyClick(screen, Qt::Key_F12);
            closed = !d->isVisible();
            return d->result();
        });
        QCOMPARE(ExecScreenModal(new PricesScreen(calls), nullptr), int(QDialog::Rejected));
        QCOMPARE(caption, QStringLiteral("frmZZT080"));
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestZZI080)
#include "tst_ZZI080.moc"
