// Issue request entry driven as a user drives it: the stock test when a line
// is added and again at save, the merge of a repeated item, the posting of a
// saved issue, the closed day, the change of a cancelled issue and the load
// of counted quantities. Through the write units: an issue and a transfer of
// the same stock saved at once on two workstations, and an issue another
// workstation deleted meanwhile.

#include "IssueFixtures.h"
#include "modules/issues/ODI010.h"
#include "framework/ZOI010.h"
#include "db/Decimal.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/TransferWrite.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"

#include "reports/Preview.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QPushButton>

using namespace issuefx;

namespace {

// Warehouse codes. After 110 is typed, the screen is expected to show its name. Loading counted
// quantities is refused for 110 and accepted for 210.
const QString kStore = QStringLiteral("110");
const QString kOutlet = QStringLiteral("210");
// Item codes. addLine picks items by name: "한우 안심" yields L1010002 and "한우 채끝" yields L1010003, as
// saveConfirmsAndPosts checks.
const QString kTenderloin = QStringLiteral("L1010002");
const QString kStriploin = QStringLiteral("L1010003");

using Screen = IssueEntryScreen<TfrmODI010>;

// One text for every issue line in the database: warehouse:kind:state:approval
// date:sequence:item:quantity, ordered by sequence. Header and lines join on the three-part key of
// date, warehouse and number. The quantity is cast to an integer so that a saved 5 compares as
// "5".
QString issueRows(TestSession &s)
{
    return rows(s.conn(), QStringLiteral("SELECT A.STRG_CODE, A.DELI_GUBUN, A.APPR_GUBUN, A.APPR_DATE, B.DELI_SEQ, B.ITEM_CODE, "
                                         "CAST(B.QTY AS INTEGER) FROM OD010MS A JOIN OD010DT B ON B.DELI_DATE = A.DELI_DATE "
                                         "AND B.STRG_CODE = A.STRG_CODE AND B.DELI_NUM = A.DELI_NUM ORDER BY B.DELI_SEQ"));
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows that QTest runs the slot
// of the same stem over, and each row's values come back through QFETCH.
class TestODI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Five in stock: a line of the whole stock is taken, one more is refused;
    // a repeated item adds to its line as long as the stock holds.
    void stockTestWhenAdding()
    {
        TestSession session;
        DialogRecorder dialogs;
        // The stock is dated today because startIssue types no date here, and the later checks
        // expect the issue to fall in today's month.
        receive(session, kStore, {{kTenderloin, 5}}, today(session));
        Screen s;
        s.startIssue(kStore);
        QCOMPARE(s.form.edtSTRG_CODE_NM->text(), QStringLiteral("식품창고"));
        // 6 is more than the 5 in stock, so the add is refused, the stock field shows 5 and no
        // line is taken.
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("6"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다"));
        QCOMPARE(s.form.edtStock_Qty->value(), 5.0);
        QCOMPARE(s.lines(), QString());

        // The recorder is emptied so that the next check covers only the adds that follow.
        dialogs.messages.clear();
        // 3 and then 2 of the same item merge into one line of 5 (lines() shows a single entry).
        // That equals the stock, so there is no refusal; a further 1 would make 6 and is refused
        // with the line left at 5.
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("3"));
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.lines(), kTenderloin + QStringLiteral(":5"));
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("1"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다"));
        QCOMPARE(s.lines(), kTenderloin + QStringLiteral(":5"));
    }

    // Saved as confirmed and posted; confirmed, it can be neither changed nor deleted.
    void saveConfirmsAndPosts()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}, {kStriploin, 4}}, day);
        Screen s;
        s.startIssue(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("5"));
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("1"));
        // F2 saves the two lines as one issue.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        // Both lines are expected as warehouse 110, kind 1, state 2, approved today, with
        // sequences 1 and 2 carrying 5 and 1.
        QCOMPARE(issueRows(session), QStringLiteral("110:1:2:%1:1:%2:5,110:1:2:%1:2:%3:1").arg(day, kTenderloin, kStriploin));
        const QString no = session.scalar(QStringLiteral("SELECT DELI_NO FROM OD010MS"));
        // The number begins with DE and the year and month of the day, e.g. a day of 2026-01-15
        // gives a prefix of DE202601.
        QVERIFY(no.startsWith(QStringLiteral("DE") + QString(day).remove(u'-').left(6)));
        QCOMPARE(s.form.edtDELI_NO->text(), no);
        // Posting took the whole stock of tenderloin (5 - 5 = 0) and one striploin (4 - 1 = 3).
        QCOMPARE(stock(session, kStore, kTenderloin, day), 0.0);
        QCOMPARE(stock(session, kStore, kStriploin, day), 3.0);
        VERIFY_STOCK_INVARIANTS(session);
        QCOMPARE(s.form.cdsOD010MS->text(QStringLiteral("APPR_GUBUN_NM")), QStringLiteral("확    정"));
        QCOMPARE(s.form.cdsOD010MS->text(QStringLiteral("DELI_GUBUN_NM")), QStringLiteral("정상출고"));

        // F5 and F9 are pressed with the grid focused. The edit is refused and the mode stays
        // browse; the delete is refused and the header row stays.
        s.form.rgdOD010MS->setFocus();
        s.key(Qt::Key_F5);
        QCOMPARE(dialogs.lastText(), QStringLiteral("출고 확정 처리된 자료는 수정할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("출고 확정 처리된 자료는 삭제할 수 없습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010MS")), QStringLiteral("1"));
    }

    // Every kind is listed; only a normal issue that is not confirmed may change.
    void refusedChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("apprDate");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("remove");
        // apprDate is only a flag: any non-empty value makes the issue carry today as its approval
        // date. The confirmed kind-1 issue is refused for being confirmed.
        QTest::newRow("confirmed issue") << QStringLiteral("1") << QStringLiteral("confirmed")
                                         << QStringLiteral("출고 확정 처리된 자료는 수정할 수 없습니다.")
                                         << QStringLiteral("출고 확정 처리된 자료는 삭제할 수 없습니다.");
        // A kind-4 issue without an approval date is refused for not being a normal issue, before
        // its state matters.
        QTest::newRow("disposal") << QStringLiteral("4") << QString()
                                  << QStringLiteral("정상출고 자료가 아니므로 수정할 수 없습니다.")
                                  << QStringLiteral("정상출고 자료가 아니므로 삭제할 수 없습니다.");
    }
    void refusedChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, apprDate);
        QFETCH(QString, edit);
        QFETCH(QString, remove);
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        // The issue is written directly and never posted, so the refusals do not depend on stock.
        stockfx::Documents(session.conn()).issue(QStringLiteral("DE20990100001"), kind, day, kStore, {{kTenderloin, 1}},
                                                 apprDate.isEmpty() ? QString() : day);
        Screen s;
        // F3 lists the single issue so that F5 and F9 act on it.
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOD010MS->recordCount(), 1);
        s.form.rgdOD010MS->setFocus();
        s.key(Qt::Key_F5);
        QCOMPARE(dialogs.lastText(), edit);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        // Yes is set as the answer before F9, so a kept header row shows the refusal itself kept
        // it.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), remove);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010MS")), QStringLiteral("1"));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("refusal");
        // Each row names one reason a save is refused: no lines, the stock taken after the line
        // was accepted, or a closed day.
        QTest::newRow("no lines") << QStringLiteral("empty");
        QTest::newRow("stock taken meanwhile") << QStringLiteral("taken");
        QTest::newRow("closed day") << QStringLiteral("closed");
    }
    // Nothing is written, no number is drawn, the entry stays open.
    void refusedSaves()
    {
        QFETCH(QString, refusal);
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        Screen s;
        s.startIssue(kStore);
        // Only the empty case leaves the entry without a line; the others add 4, which the 5 in
        // stock allows when it is added.
        if (refusal != QLatin1String("empty"))
            s.addLine(QStringLiteral("한우 안심"), QStringLiteral("4"));
        // An issue of 2 is posted behind the screen's back, leaving 5 - 2 = 3. The 4 already on
        // the screen must then be refused by the second test at save.
        if (refusal == QLatin1String("taken")) {
            // Another issue of the same stock, saved while this one was typed.
            stockfx::Documents(session.conn()).issue(QStringLiteral("DE20990100001"), QStringLiteral("1"), day, kStore,
                                                     {{kTenderloin, 2}}, day);
            QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_DELI_UPDATE"), QStringLiteral("I_DELI_NO"),
                                   QStringLiteral("DE20990100001"), QStringLiteral("INS")), QStringLiteral("Y"));
        }
        // An OZ060MS row for the day with CLOS_CHK 'Y' marks that day closed.
        if (refusal == QLatin1String("closed"))
            db::exec(session.conn(), QStringLiteral("INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES (:D, 'Y')"), {{"D", day}});
        // The snapshot taken before F2 is compared after it, so any row written by the refused
        // save would show.
        const QString before = issueRows(session);
        s.key(Qt::Key_F2);
        // The expected text is chosen by the row's reason; the closed-day text begins with the
        // date itself.
        const QString expected = refusal == QLatin1String("empty") ? QStringLiteral("출고 품목을 입력하세요")
            : refusal == QLatin1String("taken")                     ? QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다")
                                                                    : day + QStringLiteral(" 해당 일자는 마감 완료 되었습니다.");
        QCOMPARE(dialogs.lastText(), expected);
        // After the refusal the mode stays insert, and OZ090MS must hold no DE row, so no number
        // was used up.
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(issueRows(session), before);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS WHERE ADMIN_GUBUN = 'DE'")), QStringLiteral("0"));
        QCOMPARE(s.form.edtDELI_NO->text(), QString());
        // The recorder must report that no message was shown while a transaction was open.
        QVERIFY(!dialogs.shownInTransaction());
        VERIFY_STOCK_INVARIANTS(session);
    }

    // A cancelled issue can be changed: saving posts it again with its new
    // lines; it can be deleted, which reverses nothing.
    void cancelledIssueChangedAndDeleted()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        Screen s;
        s.startIssue(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"));
        s.key(Qt::Key_F2);
        // Saving the 2 leaves a stock of 3. With a single issue in the table, the unfiltered
        // UPDATE cancels just that one.
        const QString no = session.scalar(QStringLiteral("SELECT DELI_NO FROM OD010MS"));
        // Cancelled as the confirmation screen cancels it.
        db::exec(session.conn(), QStringLiteral("UPDATE OD010MS SET APPR_GUBUN = '1'"));
        // Posting with DEL reverses the cancelled issue, bringing the stock back to 5.
        QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_DELI_UPDATE"), QStringLiteral("I_DELI_NO"), no,
                               QStringLiteral("DEL")), QStringLiteral("Y"));
        QCOMPARE(stock(session, kStore, kTenderloin, day), 5.0);
        // The list is searched again so that the screen sees the cancelled state before F5.
        s.key(Qt::Key_F3);

        s.form.rgdOD010MS->setFocus();
        s.key(Qt::Key_F5);
        // Edit mode is entered, and the warehouse is read-only because a changed warehouse would
        // move the stock.
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QVERIFY(s.form.edtSTRG_CODE->isReadOnly());
        // The existing line is made current, so appending 4 replaces its quantity rather than
        // adding a line or summing to 6.
        s.form.cdsOD010DT->moveTo(0);
        s.type(s.form.edtQTY, QStringLiteral("4"));
        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        // The re-posted issue holds one line of 4, leaving 5 - 4 = 1.
        QCOMPARE(issueRows(session), QStringLiteral("110:1:2:%1:1:%2:4").arg(day, kTenderloin));
        QCOMPARE(stock(session, kStore, kTenderloin, day), 1.0);
        VERIFY_STOCK_INVARIANTS(session);

        // Cancelled and reversed again, back to 5. The delete that follows must then leave the
        // stock at 5, since it reverses nothing itself.
        db::exec(session.conn(), QStringLiteral("UPDATE OD010MS SET APPR_GUBUN = '1'"));
        QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_DELI_UPDATE"), QStringLiteral("I_DELI_NO"), no,
                               QStringLiteral("DEL")), QStringLiteral("Y"));
        s.key(Qt::Key_F3);
        s.form.rgdOD010MS->setFocus();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010DT")), QStringLiteral("0"));
        QCOMPARE(stock(session, kStore, kTenderloin, day), 5.0);
        VERIFY_STOCK_INVARIANTS(session);
    }

    // The request form values the lines at the day's stock cost; the total
    // is the sum of the rounded amounts.
    void requestFormPreview()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}, {kStriploin, 4}}, day);
        // Stock costs for today: 1000.5 for tenderloin and 2000.25 for striploin.
        for (const auto &[item, cost] : {std::pair{kTenderloin, "1000.5"}, std::pair{kStriploin, "2000.25"}})
            db::exec(session.conn(), QStringLiteral("INSERT INTO OZ050MS (STOCK_DATE, ITEM_CODE, STOCK_COST) VALUES (:D, :I, :C)"),
                          {{"D", day}, {"I", item}, {"C", QString::fromLatin1(cost)}});
        Screen s;
        s.startIssue(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("5"));
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("1"));
        s.key(Qt::Key_F2);
        QTest::mouseClick(s.form.bbtPreview, Qt::LeftButton);
        // The preview window is looked up among the form's children.
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("출고의뢰서"));
        QCOMPARE(page.text(QStringLiteral("qrlDeli_no")), s.form.edtDELI_NO->text());
        QCOMPARE(page.text(QStringLiteral("qrlDeli_Date")), day);
        QCOMPARE(page.text(QStringLiteral("qrlStrg_Code")), QStringLiteral("[110] 식품창고"));
        // 5 × 1000.5 = 5002.5 shows as 5,003 and 1 × 2000.25 shows as 2,000; their sum shows as
        // 7,003.
        QVERIFY(page.texts().contains(QStringLiteral("5,003")));
        QCOMPARE(page.text(QStringLiteral("qrlSum")), QStringLiteral("7,003"));
    }

    // Counted quantities load only for an outlet warehouse, only food items
    // with stock, each with its whole stock.
    void loadCountedQuantities()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        // The outlet holds 3 tenderloin and 2 of B1010001.
        receive(session, kOutlet, {{kTenderloin, 3}, {QStringLiteral("B1010001"), 2}}, day);
        // Three counted lines are written for the outlet. Only the tenderloin is expected to load,
        // with its whole stock of 3, though B1010001 also holds 2.
        stockfx::Documents(session.conn()).silLines(day, kOutlet, QStringLiteral("2"),
            {{kTenderloin, 1, -2, 3}, {kStriploin, 0, 0, 0}, {QStringLiteral("B1010001"), 1, -1, 2}});
        Screen s;
        // The entry starts on the store warehouse on purpose, so that the first load is refused.
        s.startIssue(kStore);
        s.form.medSILS_DATE->setPlainText(day);
        QTest::mouseClick(s.form.btnLoad, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("영업장 창고가 아니므로 실사자료 불러오기를 할 수 없습니다. "));
        QCOMPARE(s.lines(), QString());

        // The warehouse is switched to the outlet; the same button then loads the counted line.
        s.type(s.form.edtSTRG_CODE, kOutlet);
        s.leave(s.form.edtSTRG_CODE);
        QTest::mouseClick(s.form.btnLoad, Qt::LeftButton);
        QCOMPARE(s.lines(), kTenderloin + QStringLiteral(":3"));
        // A loaded line carries a fixed remark, which sets it apart from typed lines.
        QCOMPARE(s.form.cdsOD010DT->value(0, QStringLiteral("REMARK")).toString(), QStringLiteral("실사조정수량불러오기"));
    }

    // The keyboard alone: Enter leads from the issue date through the
    // warehouse into the line panel; Tab leads from the stock-take date to
    // its button, whose caption reads in full, Enter presses it, F2 saves.
    void countsLoadedByKeyboard()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kOutlet, {{kTenderloin, 3}}, day);
        stockfx::Documents(session.conn()).silLines(day, kOutlet, QStringLiteral("2"), {{kTenderloin, 1, -2, 3}});
        Screen s;
        const auto focused = [] { return QApplication::focusWidget(); };
        // F4 opens a new entry with the issue date focused, and Enter keeps the date shown there.
        s.key(Qt::Key_F4);
        QCOMPARE(focused(), s.form.medDELI_DATE);
        s.key(Qt::Key_Return);
        QCOMPARE(focused(), s.form.edtSTRG_CODE);
        QTest::keyClicks(focused(), kOutlet);
        // Enter on a valid warehouse shows its name and moves on to the item name in the line
        // panel.
        s.key(Qt::Key_Return);
        QCOMPARE(focused(), s.form.edtITEM_NAME);
        QCOMPARE(s.form.edtSTRG_CODE_NM->text(), QStringLiteral("한식당 주방"));

        // The button is at least as wide as its size hint, so its caption is not cut off.
        QVERIFY(s.form.btnLoad->width() >= s.form.btnLoad->sizeHint().width());
        // Focus is given with the tab reason so the date field behaves as if it were reached by
        // Tab.
        s.form.medSILS_DATE->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(s.form.medSILS_DATE, QString(day).remove(u'-'));
        s.key(Qt::Key_Tab);
        QCOMPARE(focused(), s.form.btnLoad);
        // Enter on the focused button presses it, loading the counted line of 3.
        s.key(Qt::Key_Return);
        QCOMPARE(s.lines(), kTenderloin + QStringLiteral(":3"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // The save issues the whole counted stock of 3 from the outlet.
        QCOMPARE(issueRows(session), QStringLiteral("210:1:2:%1:1:%2:3").arg(day, kTenderloin));
    }

    // Quantities are tested and posted at the column's scale: what is left of
    // 0.7 after 0.4 is issued as 0.3 and leaves nothing, typed on the screen
    // or given as two lines of 0.1 and 0.2.
    void decimalsAtTheColumnScale_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QList<double>>("lastLines");
        QTest::newRow("0.3 typed") << true << QList<double>{0.3};
        QTest::newRow("0.1 and 0.2 written") << false << QList<double>{0.1, 0.2};
    }
    void decimalsAtTheColumnScale()
    {
        QFETCH(bool, typed);
        QFETCH(QList<double>, lastLines);
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        // 0.7 received; 0.4 issued first. In doubles 0.7 - 0.4 is 0.29999999999999993, while 0.1 +
        // 0.2 is 0.30000000000000004. A plain comparison would refuse the remaining 0.3.
        receive(session, kStore, {{kTenderloin, 0.7}}, day);
        Screen s;
        s.startIssue(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("0.4"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // Typed on the screen, the 0.3 must save without a message and return the screen to
        // browse.
        if (typed) {
            s.startIssue(kStore);
            s.addLine(QStringLiteral("한우 안심"), QStringLiteral("0.3"));
            s.key(Qt::Key_F2);
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
            QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        } else {
            // Written through the write unit, as two lines whose sum exceeds the double remainder.
            issues::IssueDraft draft{{day, kStore, QString()}, issues::kNormalIssue, {}, {}};
            for (double qty : std::as_const(lastLines))
                draft.lines << issues::StockLine{kTenderloin, qty, QString()};
            try {
                // A refusal arrives as EUserExcept, and its text is reported as the failure.
                issues::writeIssue(session.conn(), draft);
            } catch (const EUserExcept &refusal) {
                QFAIL(refusal.what());
            }
        }
        // The stock and the sum of lines are compared at the quantity column's scale. One header's
        // lines plus the second issue's lines give 2 rows when typed and 3 when written.
        QCOMPARE(db::compareAt(stock(session, kStore, kTenderloin, day), 0, db::kQtyScale), 0);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010DT")), QString::number(1 + lastLines.size()));
        QCOMPARE(db::compareAt(session.scalar(QStringLiteral("SELECT SUM(QTY) FROM OD010DT")).toDouble(), 0.7, db::kQtyScale), 0);
        VERIFY_STOCK_INVARIANTS(session);
    }

    // Five in stock: whichever of an issue and a transfer of four is saved
    // first, the other one waits for it and is refused; the stock stays one.
    void issueAndTransferOfTheSameStockAtOnce_data()
    {
        QTest::addColumn<bool>("issueFirst");
        QTest::newRow("issue first") << true;
        QTest::newRow("transfer first") << false;
    }
    void issueAndTransferOfTheSameStockAtOnce()
    {
        QFETCH(bool, issueFirst);
        TestSession session;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        // Both writes take 4 of the 5: one as a normal issue and one as a transfer from 110 to
        // 120.
        const OtherWorkstation::Work issue = [day](db::Connection &conn) {
            issues::IssueDraft draft{{day, kStore, QString()}, issues::kNormalIssue, {{kTenderloin, 4, QString()}}, {}};
            issues::writeIssue(conn, draft);
        };
        const OtherWorkstation::Work transfer = [day](db::Connection &conn) {
            issues::TransferDraft draft{{day, kStore, QStringLiteral("120"), QString()}, issues::kTransfer,
                                        {{kTenderloin, 4, QString()}}, {}, {}};
            issues::writeTransfer(conn, draft);
        };
        // The other workstation connects through the session's alias, so both writes see the same
        // stock.
        OtherWorkstation other(session.alias());
        // The first write runs on the other workstation and is held there. The second runs on the
        // session's connection and must end in ShortStock; any other exception fails the test.
        other.hold(issueFirst ? issue : transfer);
        QString refusal;
        try {
            (issueFirst ? transfer : issue)(session.conn());
        } catch (const issues::ShortStock &e) {
            refusal = QString::fromUtf8(e.what());
        }
        // The held write must finish with neither an error nor a refusal.
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        QCOMPARE(refusal, QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다"));
        // Only one write went through: 5 - 4 = 1, and the issue and transfer headers hold one row
        // between them.
        QCOMPARE(stock(session, kStore, kTenderloin, day), 1.0);
        QCOMPARE(session.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM OD010MS) + (SELECT COUNT(*) FROM OD020MS)")),
                 QStringLiteral("1"));
        VERIFY_STOCK_INVARIANTS(session);
    }

    // An issue another workstation deleted after it was listed is neither
    // written again nor reported deleted.
    void deletedMeanwhileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cancelled issue") << QStringLiteral("1");
        QTest::newRow("disposal") << QStringLiteral("4");
    }
    void deletedMeanwhileIsRefused()
    {
        QFETCH(QString, kind);
        TestSession session;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        // An unposted issue of 1 is written, so the stock stays 5 throughout.
        stockfx::Documents(session.conn()).issue(QStringLiteral("DE20990100001"), kind, day, kStore, {{kTenderloin, 1}});
        const issues::IssueKey key{day, kStore, QStringLiteral("1")};
        // Lines and header are deleted directly, as another workstation would delete them. The key
        // still names the issue as it was listed.
        stockfx::exec(session.conn(), QStringLiteral("DELETE FROM OD010DT"));
        stockfx::exec(session.conn(), QStringLiteral("DELETE FROM OD010MS"));
        const QString deleted = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");
        issues::IssueDraft draft{key, kind, {{kTenderloin, 2, QString()}}, {}};
        try {
            // Writing the draft of 2 must raise the deleted-by-another-user text rather than
            // create the issue anew.
            issues::writeIssue(session.conn(), draft);
            QFAIL("a deleted issue was written");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), deleted);
        }
        try {
            // Removing it must raise the same text rather than report a delete that found nothing.
            issues::removeIssue(session.conn(), key, kind);
            QFAIL("a deleted issue was reported deleted");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), deleted);
        }
        // Neither call left a row, and the stock is untouched.
        QCOMPARE(session.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM OD010MS) + (SELECT COUNT(*) FROM OD010DT)")),
                 QStringLiteral("0"));
        QCOMPARE(stock(session, kStore, kTenderloin, day), 5.0);
    }
};

// QTEST_MAIN supplies main, which runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestODI010)
#include "tst_ODI010.moc"
