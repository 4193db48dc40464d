// The purchase request entry, driven as a user drives it.

#include "framework/PopupWnd.h"
#include "framework/PriceHistory.h"
#include "modules/requests/OAI010.h"
#include "modules/requests/RequestData.h"
#include "app/O0Main.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/PriceCharts.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/TestDb.h"
#include "support/Typing.h"
#include "RequestFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

namespace {

// Line grid columns, in the order the screen declares them.
namespace Lc {
enum {
    lcSeq, lcEmer, lcItemCode, lcItemName, lcStandard, lcNeedQty, lcCostAmt, lcUnit, lcQty, lcEstiAmt,
    lcAmt, lcCCode, lcCName, lcRemark, lcOrdered, lcStock
};
}

struct Screen : ScreenDriver<TfrmOAI010> {
    Screen() { form.resize(1280, 860); }
    // Goes into a field, types over its text and leaves it with Enter.
    void enter(QLineEdit *field, const QString &text)
    {
        // Focus arrives with a tab reason and the whole text is selected first, so the typed text
        // replaces what the field held instead of being added to it.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeText(field, text);
        // Enter is what runs the field's lookup and its move to the next field, and the tests read
        // those results as soon as enter() returns.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(0);   // a focus move the lookup left for later
    }
    // An item chosen by its name, its required quantity and (when given)
    // its price, appended with Enter in the reason field.
    void addLine(const QString &itemName, const QString &need, const QString &price = {})
    {
        // The item comes before the quantity because the required quantity is turned into the
        // quantity to buy against the item's stock, which only the item lookup fills in.
        enter(form.edtITEM_NAME, itemName);
        enter(form.edtNEED_QTY, need);
        // With no price given, the estimate filled in from the item's receipts stays as it is.
        if (!price.isEmpty())
            enter(form.edtESTI_AMT, price);
        // The reason field is focused directly rather than reached through the Enter chain; Enter
        // there appends the panel as a line.
        form.edtREMARK_DT->setFocus();
        QTest::keyClick(form.edtREMARK_DT, Qt::Key_Return);
    }
    // An empty number matches every request in the date range; any other text is matched as a
    // prefix of the request number.
    void search(const QString &from, const QString &to, const QString &number = {})
    {
        form.medPURC_DATE_S->setPlainText(from);
        form.medPURC_DATE_E->setPlainText(to);
        form.edtPURC_NO_S->setText(number);
        key(Qt::Key_F3);
    }
    // Column first, then row, as the grid's own cells() takes them.
    QString cell(int col, int row) const { return form.rgdOA010DT->cells(col, row); }
};

// Each row becomes one string with its columns joined by '|', so whole tables compare against
// literals; an empty column leaves nothing between the bars, as in '2|L1010004|N|||||||'.
QStringList rows(TestSession &session, const QString &sql)
{
    db::Query q(session.conn(), sql);
    q.exec();
    QStringList result;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columns().size(); ++i)
            values << q.text(i);
        result << values.join(u'|');
    }
    return result;
}

// Answers as the recorder does; when a question comes, runs `onQuestion`
// first: another workstation acting while the user reads the question.
struct ChangingOnQuestion : DialogRecorder {
    // Left empty, this recorder answers exactly like the plain one; once set, it runs
    // synchronously before the answer is recorded and returned.
    std::function<void()> onQuestion;
    bool message(MessageKind kind, const QString &caption, const QString &text) override
    {
        // Only questions trigger the hook; info and error messages go straight to the base
        // recorder.
        if (kind == MessageKind::Question && onQuestion)
            onQuestion();
        return DialogRecorder::message(kind, caption, text);
    }
};

// Uses the database server's date rather than the client's, in YYYY-MM-DD form, so the fixtures
// match the date the screen defaults to and the month its numbers are built from.
QString today(TestSession &session) { return session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

} // namespace

// Each slot opens its own TestSession before the fixtures are written. The keys are used as
// follows: F2 saves, F3 searches, F4 starts a new request, F5 edits, F8 returns from editing to
// browsing, and F9 deletes.
class TestOAI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchNumberMatchesByPrefix_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("found");
        // Two January requests and one February request lie in the searched range: 'PU202601'
        // finds 2, the full February number finds 1, and 'PU2027' finds 0.
        QTest::newRow("empty: all") << QString() << 3;
        QTest::newRow("month prefix") << QStringLiteral("PU202601") << 2;
        QTest::newRow("whole number") << QStringLiteral("PU20260200001") << 1;
        QTest::newRow("no such prefix") << QStringLiteral("PU2027") << 0;
    }
    void searchNumberMatchesByPrefix()
    {
        QFETCH(QString, number);
        QFETCH(int, found);
        TestSession session;
        // Every fixture request has one line of quantity 2 at 1000, so whichever request is shown
        // first has a line amount of 2,000.
        fixtures::request(session.conn(), QStringLiteral("2026-01-10"), 1, QStringLiteral("PU20260100001"), QStringLiteral("3"), {QStringLiteral("L1010001")});
        fixtures::request(session.conn(), QStringLiteral("2026-01-11"), 1, QStringLiteral("PU20260100002"), QStringLiteral("3"), {QStringLiteral("L1010002")});
        fixtures::request(session.conn(), QStringLiteral("2026-02-01"), 1, QStringLiteral("PU20260200001"), QStringLiteral("2"), {QStringLiteral("L1010003")});
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.RecordCount, 0);   // opened empty
        s.search(QStringLiteral("2026-01-01"), QStringLiteral("2026-02-28"), number);
        QCOMPARE(s.form.cdsOA010MS->recordCount(), found);
        // The same count must agree in three places: the record set, the master grid's footer and
        // the record count panel.
        QCOMPARE(s.form.rdgOA010MS->footerText(0, 0), QString::number(found));
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : %1").arg(found));
        QVERIFY(dialogs.messages.isEmpty());
        if (found > 0) {   // the first request is shown with its lines
            QCOMPARE(s.form.edtPURC_NO->text(), s.form.cdsOA010MS->text(QStringLiteral("PURC_NO")));
            QCOMPARE(s.form.rgdOA010DT->rowCount(), 1);
            // This footer counts the lines rather than the checked emergencies. Here it reads 1
            // for one line; later it reads 2 for two lines of which only one is checked.
            QCOMPARE(s.form.rgdOA010DT->footerText(0, Lc::lcEmer), QStringLiteral("1"));
            QCOMPARE(s.form.rgdOA010DT->footerText(0, Lc::lcAmt), QStringLiteral("2,000"));
        }
    }

    // "단가 추이" (focused, Enter): the chart of the item of the line the
    // panel shows.
    void priceChartOfTheShownLine()
    {
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-01-10"), 1, QStringLiteral("PU20260100001"), QStringLiteral("3"),
                          {QStringLiteral("L1010003")});
        // One receipt from supplier 100002 before the request date gives that supplier one point
        // in the chart.
        fixtures::priceReceipt(session.conn(), QStringLiteral("2026-01-05"), QStringLiteral("100002"), 1,
                               QStringLiteral("L1010003"), 92000);
        DialogRecorder dialogs;
        QString shown;
        // The chart dialog is passed to this handler instead of being shown; the handler records
        // what the chart holds and closes it as rejected.
        dialogs.dialogHandlers.enqueue([&](QDialog *window) {
            shown = fixtures::chartShown(window);
            return int(QDialog::Rejected);
        });
        Screen s;
        s.search(QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
        // The search puts the first request's only line into the panel, so the button charts that
        // item.
        QCOMPARE(s.form.edtITEM_CODE->text(), QStringLiteral("L1010003"));
        auto *chart = s.field<QPushButton>("bbtPriceChart");
        chart->setFocus();
        // Enter on the focused button is the path under test, not a mouse click.
        s.key(Qt::Key_Return);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(shown, QStringLiteral("frmPriceChart [L1010003] 한우 채끝 입고단가 추이 | 한우명가유통: 1"));
    }

    // Item choice with stock and prices, the required quantity rule, merging
    // a repeated item, an item never received, and the save of it all.
    void enteringANewRequest()
    {
        TestSession session;
        const QString day = today(session);
        // Stock is kept per month as YYYYMM, and request numbers use the same month; 2026-05-04,
        // for example, gives 202605.
        const QString month = QString(day).remove(u'-').left(6);
        fixtures::stock(session.conn(), month, QStringLiteral("L1010003"), 4);
        // Five receipts dated 2020-01-01 to 2020-01-05, priced 1000 to 5000, so the last price
        // before today is 5000.
        for (int i = 1; i <= 5; ++i)
            fixtures::inspection(session.conn(), QStringLiteral("2020-01-0%1").arg(i), i, QStringLiteral("L1010003"), 1000 * i);
        // received after the request date: newest in the history, not the last price
        fixtures::inspection(session.conn(), QStringLiteral("2099-01-01"), 1, QStringLiteral("L1010003"), 9999);
        DialogRecorder dialogs;
        Screen s;
        TfrmOAI010 &f = s.form;

        // F4 starts a new request: insert mode, with the date focused and defaulted to the server
        // date.
        s.key(Qt::Key_F4);
        QCOMPARE(f.WorkMode, quint8(wmInsert));
        QCOMPARE(QApplication::focusWidget(), f.medPURC_DATE);
        QCOMPARE(f.medPURC_DATE->dateText(), day);
        // Warehouse 110 fills in its name and the department 1300, and Enter then moves on to the
        // plan date.
        s.enter(f.edtSTRG_CODE, QStringLiteral("110"));
        QCOMPARE(f.edtSTRG_CODE_NM->text(), QStringLiteral("식품창고"));
        QCOMPARE(f.dbeDept_code->text(), QStringLiteral("1300"));
        QCOMPARE(QApplication::focusWidget(), f.medPLAN_DATE);

        s.enter(f.edtITEM_NAME, QStringLiteral("한우 채끝"));
        QCOMPARE(f.edtITEM_CODE->text(), QStringLiteral("L1010003"));
        QCOMPARE(f.edtStock_Qty->value(), 4.0);
        QCOMPARE(f.edtC_CODE->text(), QStringLiteral("100002"));
        QCOMPARE(f.edtC_CODE_NM->text(), QStringLiteral("한우명가유통"));
        // Both cost and estimate take 5000, the price of 2020-01-05, because the 2099 receipt is
        // later than the request date.
        QCOMPARE(f.edtCOST_AMT->value(), 5000.0);
        QCOMPARE(f.edtESTI_AMT->value(), 5000.0);
        // The history shows five of the six receipts, newest first: 2099-01-01 at the top and
        // 2020-01-02 at the bottom, so 2020-01-01 falls outside it.
        QCOMPARE(f.rdgHistory->rowCount(), 5);
        QCOMPARE(f.rdgHistory->cells(0, 0), QStringLiteral("2099-01-01"));
        QCOMPARE(f.rdgHistory->cells(0, 4), QStringLiteral("2020-01-02"));

        s.enter(f.edtNEED_QTY, QStringLiteral("10"));
        // 10 required less 4 in stock gives 6 to buy.
        QCOMPARE(f.edtQTY->value(), 6.0);   // required less stock
        f.edtREMARK_DT->setFocus();
        QTest::keyClick(f.edtREMARK_DT, Qt::Key_Return);
        QCOMPARE(f.rgdOA010DT->rowCount(), 2);   // the line and the entry row
        QCOMPARE(s.cell(Lc::lcItemCode, 0), QStringLiteral("L1010003"));
        // The amount is quantity times estimate: 6 × 5000 = 30,000.
        QCOMPARE(f.rgdOA010DT->cellNumber(Lc::lcAmt, 0), 30000.0);
        QCOMPARE(QApplication::focusWidget(), f.edtITEM_NAME);
        QCOMPARE(f.edtITEM_CODE->text(), QString());   // the panel is ready for the next line

        // The same item again adds to its line, and the amount follows.
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("5"));
        // The item is merged into its line, so there is still one line plus the entry row. Its
        // quantity becomes 6 + (5 − 4) = 7 and its amount 7 × 5000 = 35,000.
        QCOMPARE(f.rgdOA010DT->rowCount(), 2);
        QCOMPARE(f.rgdOA010DT->cellNumber(Lc::lcQty, 0), 7.0);
        QCOMPARE(f.rgdOA010DT->cellNumber(Lc::lcAmt, 0), 35000.0);
        QCOMPARE(f.rgdOA010DT->footerText(0, Lc::lcAmt), QStringLiteral("35,000"));
        QVERIFY(dialogs.messages.isEmpty());

        // Less required than in stock: nothing to buy.
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("3"));
        // 3 required against 4 in stock gives −1, so the line is refused with a single info
        // message and the existing line keeps 7.
        QCOMPARE(f.edtQTY->value(), -1.0);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("수량을 반드시 입력하세요")});
        QCOMPARE(f.rgdOA010DT->cellNumber(Lc::lcQty, 0), 7.0);
        dialogs.clear();

        // Never received: no supplier, no price.
        s.enter(f.edtITEM_NAME, QStringLiteral("한우 사태"));
        // This item has no receipts, so the panel gets no supplier, no price and an empty history.
        QCOMPARE(f.edtITEM_CODE->text(), QStringLiteral("L1010005"));
        QCOMPARE(f.edtC_CODE->text(), QString());
        QCOMPARE(f.edtC_CODE_NM->text(), QString());
        QCOMPARE(f.edtCOST_AMT->value(), 0.0);
        QCOMPARE(f.edtESTI_AMT->value(), 0.0);
        QCOMPARE(f.rdgHistory->rowCount(), 0);
        // Quantity 2 with nothing in stock and a typed price of 1500, marked as an emergency.
        // Enter in the filled reason field appends it as the second line.
        s.enter(f.edtNEED_QTY, QStringLiteral("2"));
        s.enter(f.edtESTI_AMT, QStringLiteral("1500"));
        f.chkEMER_CHK->setChecked(true);
        s.enter(f.edtREMARK_DT, QStringLiteral("행사"));
        QCOMPARE(f.rgdOA010DT->rowCount(), 3);
        QCOMPARE(f.rgdOA010DT->footerText(0, Lc::lcEmer), QStringLiteral("2"));

        // The save returns to browsing, reports success in the status bar and moves focus to the
        // search dates.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(f.WorkMode, quint8(wmBrowse));
        QCOMPARE(f.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(QApplication::focusWidget(), f.medPURC_DATE_S);
        const QString no = f.edtPURC_NO->text();
        // The first number of the month is PU, then the month, then a five-digit counter starting
        // at 00001.
        QCOMPARE(no, QStringLiteral("PU%1%2").arg(month, QStringLiteral("00001")));
        // The department comes from the warehouse, a new request is stored with approval '3', and
        // U_EMP_NO holds the session user.
        QCOMPARE(rows(session, QStringLiteral("SELECT PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN, DEPT_CODE, U_EMP_NO FROM OA010MS")),
                 (QStringList{QStringList{day, "110", "1", no, "3", "1300", "A0000001"}.join(u'|')}));
        // The lines are numbered 1 and 2 in grid order. The merged line stores quantity 7 but
        // keeps its first required quantity of 10 and the stock of 4 read at entry. The
        // never-received item stores no supplier and a cost of 0.
        QCOMPARE(rows(session, QStringLiteral("SELECT PURC_SEQ, PURC_NO, ITEM_CODE, QTY, NEED_QTY, C_CODE, COST_AMT, ESTI_AMT, "
                                              "REMARK, ORDER_SET_YN, EMER_CHK, STOCK_QTY FROM OA010DT ORDER BY PURC_SEQ")),
                 (QStringList{QStringList{"1", no, "L1010003", "7", "10", "100002", "5000", "5000", "", "N", "N", "4"}.join(u'|'),
                              QStringList{"2", no, "L1010005", "2", "2", "", "0", "1500", "행사", "N", "Y", "0"}.join(u'|')}));
        // The list holds the new request, its lines as saved.
        QCOMPARE(f.cdsOA010MS->recordCount(), 1);
        // The list shows the approval status by its name, read back after the save.
        QCOMPARE(f.cdsOA010MS->text(QStringLiteral("APPR_GUBUN_NM")), QStringLiteral("미 결 재"));
        QCOMPARE(f.rgdOA010DT->rowCount(), 2);
        // Read back after the save, the grid has no entry row: two rows, the last numbered 2.
        QCOMPARE(f.rgdOA010DT->cells(Lc::lcSeq, 1), QStringLiteral("2"));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The first case leaves the warehouse empty; the second fills it in so the save gets past
        // that check and stops at the empty line grid.
        QTest::newRow("no warehouse") << QString() << QStringLiteral("의뢰창고는 반드시 입력하세요") << "edtSTRG_CODE";
        QTest::newRow("only the entry row") << QStringLiteral("110") << QStringLiteral("구매의뢰 품목을 입력하세요") << "edtITEM_NAME";
    }
    void refusedSaves()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        if (!warehouse.isEmpty())
            s.enter(s.form.edtSTRG_CODE, warehouse);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Info);
        // The refusal moves focus to the field that must be filled, and insert mode goes on so the
        // user can correct it.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.rgdOA010DT->rowCount(), 1);
        // Neither refusal writes a request or draws a number.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS")), QStringLiteral("0"));   // no number drawn
    }

    // The number is drawn inside the save's transaction: a save that fails
    // there gives it back, the request stays on the screen, and the next save
    // takes the same number.
    void failedSaveLeavesNoGapInTheNumbers()
    {
        TestSession session;
        const QString month = QString(today(session)).remove(u'-').left(6);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        s.enter(s.form.edtSTRG_CODE, QStringLiteral("110"));
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("3"));
        // Run as they are: the server does not prepare table changes.
        QSqlQuery ddl(session.conn().handle());
        // With the line table renamed away, the save fails on the lines. The counts below show
        // that the master row and the number draw were rolled back with it.
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OA010DT RENAME TO OA010DT_AWAY")));
        s.key(Qt::Key_F2);
        // The table is renamed back before the checks so that the second save can succeed on the
        // same screen.
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OA010DT_AWAY RENAME TO OA010DT")));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Error);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.edtSTRG_CODE->text(), QStringLiteral("110"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS")), QStringLiteral("0"));

        dialogs.clear();
        // The same screen content saved again takes 00001 once more, so no number was lost.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.edtPURC_NO->text(), QStringLiteral("PU%1%2").arg(month, QStringLiteral("00001")));
        QCOMPARE(session.scalar(QStringLiteral("SELECT ITEM_CODE FROM OA010DT")), QStringLiteral("L1010003"));
    }

    // The lines are written again in grid order; what quotations and the
    // resolution wrote stays with the items that stay.
    void editRewritesTheLinesAndKeepsQuotations()
    {
        TestSession session;
        const QString day = today(session);
        // Three lines numbered 3, 5 and 7 (firstSeq 3, in steps of two), so a rewrite that
        // renumbers them 1, 2, 3 is visible.
        fixtures::request(session.conn(), day, 1, QStringLiteral("PU20260100009"), QStringLiteral("1"),
                          {QStringLiteral("L1010001"), QStringLiteral("L1010002"), QStringLiteral("L1010004")}, 3);
        // Quotation data is set on the first two items, and their order flag is set to NULL, so
        // that the save must keep the first item's quotations and write its flag anew.
        fixtures::exec(session.conn(), QStringLiteral(
            "UPDATE OA010DT SET A_ESTI_CODE = '100001', A_ESTI_NAME = '갑상사', B_ESTI_NAME = '을상사', "
            "C_ESTI_NAME = '병상사', A_COST_AMT = 900, B_COST_AMT = 950, C_COST_AMT = 990, ORDER_SET_YN = NULL "
            "WHERE ITEM_CODE IN ('L1010001', 'L1010002')"));
        // Master terms set outside the screen, which the edit's save must leave in place.
        fixtures::exec(session.conn(), QStringLiteral(
            "UPDATE OA010MS SET DELI_DATE = '계약 후 7일', DELI_CONDITION = '현장 인도', PAY_CONDITION = '월말 현금'"));
        DialogRecorder dialogs;
        Screen s;
        TfrmOAI010 &f = s.form;
        s.key(Qt::Key_F3);
        QCOMPARE(f.rgdOA010DT->rowCount(), 3);

        // In edit mode the date and warehouse become read-only, and the grid gains an entry row,
        // going from 3 rows to 4.
        s.key(Qt::Key_F5);
        QCOMPARE(f.WorkMode, quint8(wmEdit));
        QCOMPARE(QApplication::focusWidget(), f.medPLAN_DATE);
        QVERIFY(f.medPURC_DATE->isReadOnly() && f.edtSTRG_CODE->isReadOnly());
        QCOMPARE(f.rgdOA010DT->rowCount(), 4);
        // Choosing row 1 puts L1010002 into the panel, and the delete button removes that line.
        f.rgdOA010DT->setCurrentRow(1);
        QCOMPARE(f.edtITEM_CODE->text(), QStringLiteral("L1010002"));
        QTest::mouseClick(f.btnLineDelete, Qt::LeftButton);
        // The new item is added from the entry row, which is the last row.
        f.rgdOA010DT->setCurrentRow(f.rgdOA010DT->rowCount() - 1);
        s.addLine(QStringLiteral("한우 사태"), QStringLiteral("1"), QStringLiteral("2000"));
        s.enter(f.dbeREMARK_MS, QStringLiteral("수정됨"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(f.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QVERIFY(!f.medPURC_DATE->isReadOnly() && !f.edtSTRG_CODE->isReadOnly());

        // L1010002 is gone and the remaining lines are renumbered 1 to 3 in grid order. Every
        // order flag reads N, including the NULL one, and L1010001 keeps its quotation columns.
        QCOMPARE(rows(session, QStringLiteral("SELECT PURC_SEQ, ITEM_CODE, ORDER_SET_YN, A_ESTI_CODE, A_ESTI_NAME, B_ESTI_NAME, "
                                              "C_ESTI_NAME, A_COST_AMT, B_COST_AMT, C_COST_AMT FROM OA010DT ORDER BY PURC_SEQ")),
                 (QStringList{"1|L1010001|N|100001|갑상사|을상사|병상사|900|950|990", "2|L1010004|N|||||||",
                              "3|L1010005|N|||||||"}));
        // Only the remark changes on the master; the number, approval and the terms set outside
        // the screen stay.
        QCOMPARE(rows(session, QStringLiteral("SELECT PURC_NUM, PURC_NO, APPR_GUBUN, REMARK, DELI_DATE, DELI_CONDITION, PAY_CONDITION FROM OA010MS")),
                 QStringList{"1|PU20260100009|1|수정됨|계약 후 7일|현장 인도|월말 현금"});
    }

    void statusDecidesEditAndDelete_data()
    {
        QTest::addColumn<QString>("appr");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("editRefusal");
        QTest::addColumn<QString>("deleteRefusal");
        // '1' can be edited and deleted. '2' refuses both with the approval messages. '3' with an
        // ordered line refuses both with the same ordered message.
        QTest::newRow("approval cancelled") << "1" << false << QString() << QString();
        QTest::newRow("approved") << "2" << false << QStringLiteral("구매의뢰 확정 처리된 자료는 수정 할 수 없습니다.")
                                  << QStringLiteral("구매의뢰 확정 처리된 자료는 삭제할 수 없습니다.");
        QTest::newRow("ordered") << "3" << true << QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다.")
                                 << QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다.");
    }
    void statusDecidesEditAndDelete()
    {
        QFETCH(QString, appr);
        QFETCH(bool, ordered);
        QFETCH(QString, editRefusal);
        QFETCH(QString, deleteRefusal);
        TestSession session;
        fixtures::request(session.conn(), today(session), 1, QStringLiteral("PU20260100001"), appr,
                          {QStringLiteral("L1010001"), QStringLiteral("L1010002")});
        if (ordered)
            fixtures::exec(session.conn(), QStringLiteral("UPDATE OA010DT SET ORDER_SET_YN = 'Y' WHERE PURC_SEQ = 3"));
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        if (ordered)
            QCOMPARE(s.form.rgdOA010DT->cells(Lc::lcOrdered, 1), QStringLiteral("Y"));

        s.key(Qt::Key_F5);
        if (editRefusal.isEmpty()) {
            QCOMPARE(s.form.WorkMode, quint8(wmEdit));
            QVERIFY(dialogs.messages.isEmpty());
            // F8 leaves edit mode without saving, so both branches end in browse mode.
            s.key(Qt::Key_F8);
        } else {
            QCOMPARE(dialogs.texts(), QStringList{editRefusal});
            // A refused edit leaves the edit button enabled.
            QVERIFY(s.form.bbtEdit->isEnabled());
        }
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        dialogs.clear();

        // The yes answer is queued before F9; a refused delete never asks the question, so its
        // only message is the refusal.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        if (deleteRefusal.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
            QCOMPARE(s.form.cdsOA010MS->recordCount(), 0);
            QCOMPARE(s.form.rgdOA010DT->rowCount(), 0);
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("0"));
        } else {
            QCOMPARE(dialogs.texts(), QStringList{deleteRefusal});
            QCOMPARE(s.form.cdsOA010MS->recordCount(), 1);
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("2"));
        }
        // The master row disappears only on an accepted delete.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS")), deleteRefusal.isEmpty() ? "0" : "1");
    }

    // Another workstation approves or orders the request while this one
    // edits it, or while the user answers the delete question: the save and
    // the delete are refused with the reason and write nothing; the refused
    // edit ends, showing the request as it now is.
    void changedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("editRefusal");
        QTest::addColumn<QString>("deleteRefusal");
        // Each row gives one change made by another workstation, the refusal it causes at save,
        // and the refusal it causes at delete.
        QTest::newRow("approved") << QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '2'")
                                  << QStringLiteral("구매의뢰 확정 처리된 자료는 수정 할 수 없습니다.")
                                  << QStringLiteral("구매의뢰 확정 처리된 자료는 삭제할 수 없습니다.");
        QTest::newRow("ordered") << QStringLiteral("UPDATE OA010DT SET ORDER_SET_YN = 'Y' WHERE PURC_SEQ = 1")
                                 << QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다.")
                                 << QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다.");
    }
    void changedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(QString, editRefusal);
        QFETCH(QString, deleteRefusal);
        TestSession session;
        fixtures::request(session.conn(), today(session), 1, QStringLiteral("PU20260100001"), QStringLiteral("3"),
                          {QStringLiteral("L1010001"), QStringLiteral("L1010002")});
        ChangingOnQuestion dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        s.key(Qt::Key_F5);
        s.enter(s.form.dbeREMARK_MS, QStringLiteral("바뀜"));
        // The change is written after editing begins and before the save, so only a check made at
        // save time can see it.
        fixtures::exec(session.conn(), change);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{editRefusal});
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        // The refused save ends editing: edit is enabled, save is disabled, the typed remark is
        // dropped from the screen and nothing is written.
        QVERIFY(s.form.bbtEdit->isEnabled() && !s.form.bbtSave->isEnabled());
        QCOMPARE(s.form.dbeREMARK_MS->text(), QString());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COALESCE(REMARK,'-') FROM OA010MS")), QStringLiteral("-"));

        // The request is put back into a deletable state: approval 3 and no ordered line.
        fixtures::exec(session.conn(), QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '3'"));
        fixtures::exec(session.conn(), QStringLiteral("UPDATE OA010DT SET ORDER_SET_YN = 'N'"));
        dialogs.clear();
        dialogs.answerYes();
        // This time the change happens while the delete question is open, so only a check made
        // after the answer can catch it.
        dialogs.onQuestion = [&] { fixtures::exec(session.conn(), change); };
        s.key(Qt::Key_F9);
        // Two messages: the question, then the refusal.
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?"), deleteRefusal}));
        QCOMPARE(s.form.cdsOA010MS->recordCount(), 1);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS")), QStringLiteral("1"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("2"));
    }

    // Another workstation saves a request of the same day and warehouse and
    // has not committed when this one saves: both requests are kept.
    void twoWorkstationsSaveAtTheSameMoment()
    {
        TestSession session;
        const QString day = today(session);
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        s.enter(s.form.edtSTRG_CODE, QStringLiteral("110"));
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("3"));

        // A second connection under the session's alias stands in for the other workstation.
        OtherWorkstation other(session.alias());
        other.hold([&](db::Connection &conn) {   // this one's save now waits on the other's row or lock
            requests::RequestHeader header;
            header.key = {day, QStringLiteral("110"), {}};
            // A request of the same day and warehouse with no number, holding one line L1010001;
            // it stays uncommitted until finish().
            requests::WriteRequest(conn, header, {{QStringLiteral("L1010001"), "1", "1", {}, "0", "1000", {}, "N", "0"}}, true);
        });
        // This save waits on the other's work and then takes request number 2 instead of failing.
        s.key(Qt::Key_F2);
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.cdsOA010MS->text(QStringLiteral("PURC_NUM")), QStringLiteral("2"));
        QCOMPARE(rows(session, QStringLiteral("SELECT A.PURC_NUM, B.ITEM_CODE FROM OA010MS A JOIN OA010DT B ON B.PURC_DATE = A.PURC_DATE "
                                              "AND B.STRG_CODE = A.STRG_CODE AND B.PURC_NUM = A.PURC_NUM ORDER BY A.PURC_NUM")),
                 (QStringList{"1|L1010001", "2|L1010003"}));
        // Each request has its own number, with no duplicate between the two.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(DISTINCT PURC_NO) FROM OA010MS")), QStringLiteral("2"));
    }

    // From the menu to a saved request with the keyboard alone.
    void keyboardOnlyFromTheMenu()
    {
        TestSession session;
        DialogRecorder dialogs;
        TfrmO0Main w;
        // The main window is built and shown so that the menu action opens the form in a tab, as
        // it does in use.
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *entry = w.findChild<QAction *>(QStringLiteral("OAI010"));
        QVERIFY(entry);
        entry->trigger();
        auto *f = w.pgcTabs->currentWidget()->findChild<TfrmOAI010 *>();
        QVERIFY(f && f->isVisible());
        // Keys go to whichever widget holds focus, falling back to the form, so every focus move
        // is exercised as the user meets it.
        auto key = [f](Qt::Key k) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : f, k);
        };
        auto type = [](const QString &text) { typeText(QApplication::focusWidget(), text); };

        key(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), f->medPURC_DATE);
        // Enter accepts the default date and moves to the warehouse.
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->edtSTRG_CODE);
        type(QStringLiteral("110"));
        key(Qt::Key_Return);
        // This lets the focus move that follows the warehouse lookup take place before the checks.
        QTest::qWait(0);
        QCOMPARE(f->edtSTRG_CODE_NM->text(), QStringLiteral("식품창고"));
        QCOMPARE(QApplication::focusWidget(), f->medPLAN_DATE);
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->dbeREMARK_MS);
        type(QStringLiteral("주간 보충"));
        key(Qt::Key_Return);
        type(QStringLiteral("김담당"));
        key(Qt::Key_Return);
        type(QStringLiteral("033-123-4567"));
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->edtITEM_NAME);

        // Several names begin so: the list opens and the user picks one.
        QStringList listed;
        // The handler lists every item the popup offers, selects L1010003 and accepts it with
        // Enter; any dialog other than the popup is rejected.
        dialogs.dialogHandlers.enqueue([&listed](QDialog *d) {
            auto *wnd = qobject_cast<TfrmPopupWnd *>(d);
            if (!wnd)
                return int(QDialog::Rejected);
            for (int row = 0; row < wnd->DBGrid->rowCount(); ++row) {
                listed << wnd->DBGrid->cellText(0, row);
                if (listed.last() == QLatin1String("L1010003"))
                    wnd->DBGrid->setCurrentRow(row);
            }
            QTest::keyClick(wnd->DBGrid, Qt::Key_Return);
            return wnd->result();
        });
        type(QStringLiteral("한우"));
        key(Qt::Key_Return);
        // The handler was used up, so exactly one dialog opened, and it listed six items.
        QVERIFY(dialogs.dialogHandlers.isEmpty());
        QCOMPARE(listed.size(), 6);
        QCOMPARE(f->edtITEM_CODE->text(), QStringLiteral("L1010003"));
        QCOMPARE(QApplication::focusWidget(), f->edtNEED_QTY);
        type(QStringLiteral("12"));
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->edtESTI_AMT);
        type(QStringLiteral("48000"));
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->chkEMER_CHK);
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->edtREMARK_DT);
        type(QStringLiteral("연회"));
        key(Qt::Key_Return);
        // Enter in the reason field appended the line, giving one line plus the entry row.
        QCOMPARE(f->rgdOA010DT->rowCount(), 2);
        key(Qt::Key_F2);

        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(f->WorkMode, quint8(wmBrowse));
        const QString no = session.scalar(QStringLiteral("SELECT PURC_NO FROM OA010MS"));
        // 13 characters: PU, six digits of the month and the five-digit counter.
        QCOMPARE(no.size(), 13);
        QVERIFY(no.startsWith(QLatin1String("PU")));
        QCOMPARE(rows(session, QStringLiteral("SELECT STRG_CODE, REMARK, CHAR_NAME, CHAR_TEL FROM OA010MS")),
                 QStringList{"110|주간 보충|김담당|033-123-4567"});
        QCOMPARE(rows(session, QStringLiteral("SELECT PURC_SEQ, ITEM_CODE, QTY, NEED_QTY, ESTI_AMT, REMARK FROM OA010DT")),
                 QStringList{"1|L1010003|12|12|48000|연회"});
    }
};

// Builds the application object the widgets need and runs every private slot, with each _data slot
// supplying the rows of its test.
QTEST_MAIN(TestOAI010)
#include "tst_OAI010.moc"
