// Purchase order entry, driven as a user drives it: lines taken from an
// approved request and typed in, the figures saved with them, the request
// lines marked and released, and the refusals.

#include "OrderFixtures.h"
#include "modules/orders/OBI010.h"
#include "modules/orders/OrderWrite.h"
#include "framework/ErrorDisplay.h"
#include "framework/PopupWnd.h"
#include "support/OtherWorkstation.h"
#include "support/PriceCharts.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The request number under which every approved request in this file is written; orderSetYn and
// the refusal expected in the two-workstation test both look lines up by it.
const QString kPurcNo = QStringLiteral("PU20990100001");

// Drives the order entry form through ScreenDriver and adds typing that replaces a field's text,
// plus helpers that count and append detail lines.
struct Screen : ScreenDriver<TfrmOBI010> {
    using ScreenDriver::type;
    void type(QLineEdit *e, const QString &text)
    {
        // Focus and selectAll come before typing so the new text takes the place of what the field
        // already shows; without them, retyping a saved line's quantity would mix old and new
        // digits.
        e->setFocus();
        e->selectAll();
        typeText(e, text);
    }
    // Leaves a field with Enter, as the user moves on.
    void leave(QWidget *e) { QTest::keyClick(e, Qt::Key_Return); }
    // Counts only detail rows that have an item code. The dataset can hold a row with no item, as
    // the "only the empty row" case of refusedSaves shows, so recordCount alone would count too
    // many.
    int itemRows() const
    {
        int n = 0;
        for (int r = 0; r < form.cdsOB010DT->recordCount(); ++r)
            n += form.cdsOB010DT->value(r, QStringLiteral("ITEM_CODE")).toString().isEmpty() ? 0 : 1;
        return n;
    }
    // A typed line: item by its name, quantity, price, "추가".
    void typeLine(const QString &itemName, const QString &qty, const QString &cost)
    {
        // The item is typed first and left with Enter so the form can resolve the name to an item
        // code before quantity and price are typed. Leaving the price with Enter before "추가" is
        // clicked lets the amount be worked out first.
        type(form.edtITEM_NAME, itemName);
        leave(form.edtITEM_NAME);
        type(form.edtQTY, qty);
        type(form.edtCOST_AMT, cost);
        leave(form.edtCOST_AMT);
        QTest::mouseClick(form.btnLineAppend, Qt::LeftButton);
    }
};

// Every row of a statement, columns joined by ':' and rows by ','.
QString rows(db::Connection &conn, const QString &sql)
{
    // Reads every column of every row as text. For example, two rows of two columns give
    // "a:b,c:d", and a statement with no rows gives an empty string.
    db::Query q(conn, sql);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.columns().size(); ++c)
            cols << q.text(c);
        out << cols.join(u':');
    }
    return out.join(u',');
}

// Runs a statement with no parameters on the session's connection. Tests use it to put rows into
// states the screen cannot reach, such as a confirmed order or a received line.
void exec(TestSession &s, const QString &sql) { db::Query(s.conn(), sql).exec(); }

// The date is read from the database clock rather than the workstation's, so it matches the date
// the database gives saved rows; its format is YYYY-MM-DD.
QString today(TestSession &s) { return s.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

// Request of supplier 100002 with a taxable line, a tax-free line and a third line.
void addMixedRequest(TestSession &s)
{
    addApprovedRequest(s.conn(), kPurcNo, today(s), QStringLiteral("2099-01-20"),
                       {{1, QStringLiteral("L1030005"), 2, QStringLiteral("100002"), 1000},
                        {2, QStringLiteral("L1010001"), 1, QStringLiteral("100002"), 98000},
                        {3, QStringLiteral("L1010002"), 1, QStringLiteral("100002"), 115000}});
}

// Returns the ORDER_SET_YN flag of one line of kPurcNo as text: "Y" once the line is taken into an
// order and "N" when it is free.
QString orderSetYn(TestSession &s, int seq)
{
    return s.scalar(QStringLiteral("SELECT ORDER_SET_YN FROM OA010DT WHERE PURC_NO = :P AND PURC_SEQ = :S"),
                    {{QStringLiteral("P"), kPurcNo}, {QStringLiteral("S"), QString::number(seq)}});
}

// New order with request lines 1 and 2 and a typed taxable line, saved.
void saveMixedOrder(Screen &s, DialogRecorder &dialogs)
{
    s.key(Qt::Key_F4);
    answerPicking(dialogs, {0, 1});
    QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
    s.typeLine(QStringLiteral("모짜"), QStringLiteral("3"), QStringLiteral("2500"));
    s.key(Qt::Key_F2);
}

} // namespace

class TestOBI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Takes two request lines and a typed one into a new order, then checks what the save writes
    // to the order header, the order lines and the request lines.
    void requestLinesTypedLineAndTaxes()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        // F4 starts a new order, and the order date defaults to the database's today.
        s.key(Qt::Key_F4);
        QCOMPARE(s.form.medORDE_DATE->dateText(), today(session));
        int listed = 0;
        // listed receives the number of request lines the dialog showed. All three lines are
        // listed, though only rows 0 and 1 are picked.
        answerPicking(dialogs, {0, 1}, &listed);
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        // An empty handler queue proves the queued answer was used, so the picking dialog really
        // opened.
        QVERIFY(dialogs.dialogHandlers.isEmpty());
        QCOMPARE(listed, 3);
        // Supplier, request number and delivery date are filled from the request. The amount
        // footer shows 2,000 + 98,000 = 100,000.
        QCOMPARE(s.itemRows(), 2);
        QCOMPARE(s.form.edtC_CODE->text(), QStringLiteral("100002"));
        QCOMPARE(s.form.edtPURC_NO->text(), kPurcNo);
        QCOMPARE(s.form.medPUT_DATE->dateText(), QStringLiteral("2099-01-20"));
        QCOMPARE(s.form.rgdOB010DT->footerText(0, s.form.rgdOB010DT->columnIndex(QStringLiteral("AMT"))), QStringLiteral("100,000"));

        s.typeLine(QStringLiteral("모짜"), QStringLiteral("3"), QStringLiteral("2500"));
        QCOMPARE(s.itemRows(), 3);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));

        // The order number is 13 characters: "OR", then the year and month of today, then five
        // more characters. With today 2025-04-10, for example, it starts with "OR202504".
        const QString no = session.scalar(QStringLiteral("SELECT ORDE_NO FROM OB010MS"));
        QCOMPARE(no.length(), 13);
        QVERIFY(no.startsWith(QStringLiteral("OR") + today(session).left(4) + today(session).mid(5, 2)));
        QCOMPARE(s.form.edtORDE_NO->text(), no);
        // Four header columns are joined by '/' so they can be checked in a single comparison.
        QCOMPARE(session.scalar(QStringLiteral("SELECT C_CODE || '/' || ORDE_NUM || '/' || APPR_GUBUN || '/' || PURC_NO FROM OB010MS")),
                 QStringLiteral("100002/1/3/") + kPurcNo);
        // Taxable 2,000 and 7,500, tax-free 98,000: the tax is a tenth of the taxable lines only.
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ORDE_AMT, TAX_AMT, SUM_AMT, NEGO_AMT FROM OB010MS")),
                 QStringLiteral("107500:950:108450:0"));
        // The typed line has no request number or request line, which leaves the empty fields in
        // "3:::". The typed name resolves to L5010004, and 3 × 2,500 = 7,500 carries a tax of 750
        // and a sum of 8,250.
        QCOMPARE(rows(session.conn(), QStringLiteral(
                     "SELECT ORDE_SEQ, PURC_NO, PURC_SEQ, ITEM_CODE, TAX_GUBUN, AMT, TAX_AMT, SUM_AMT, PUT_QTY, PUT_END, ORDE_CANCEL "
                     "FROM OB010DT ORDER BY ORDE_SEQ")),
                 QStringLiteral("1:%1:1:L1030005:1:2000:200:2200:0:N:N,2:%1:2:L1010001:2:98000:0:98000:0:N:N,"
                                "3:::L5010004:1:7500:750:8250:0:N:N").arg(kPurcNo));
        // The taken lines are ordered, the third and the typed one touch nothing else.
        QCOMPARE(orderSetYn(session, 1), QStringLiteral("Y"));
        QCOMPARE(orderSetYn(session, 2), QStringLiteral("Y"));
        QCOMPARE(orderSetYn(session, 3), QStringLiteral("N"));

        // The order number is searched as typed, in capitals.
        auto *searchNo = s.form.findChild<QLineEdit *>(QStringLiteral("edtORDE_NO_S"));
        // Only the first eight characters are typed, and in lower case. The field shows them in
        // capitals, and F3 still finds the one order, so a leading part of the number is enough to
        // search.
        s.type(searchNo, no.left(8).toLower());
        QCOMPARE(searchNo->text(), no.left(8));
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOB010MS->recordCount(), 1);
    }

    // Lines priced with two suppliers never go into one order: the milk
    // priced from one dairy is not ordered from the other. Refused, naming
    // both, nothing taken; the lines of one supplier are taken.
    void linesOfTwoSuppliersAreRefused()
    {
        // Both request lines are picked, but they carry different suppliers, 100001 and 100002.
        TestSession session;
        DialogRecorder dialogs;
        addApprovedRequest(session.conn(), kPurcNo, today(session), QStringLiteral("2099-01-20"),
                           {{1, QStringLiteral("L1030005"), 2, QStringLiteral("100001"), 1000},
                            {2, QStringLiteral("L1010001"), 1, QStringLiteral("100002"), 98000}});
        Screen s;
        s.key(Qt::Key_F4);
        answerPicking(dialogs, {0, 1});
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        // The refusal takes nothing: no line reaches the screen.
        QCOMPARE(s.itemRows(), 0);
        const QString refusal = dialogs.lastText();
        QVERIFY2(refusal.startsWith(QStringLiteral("거래처가 다른 품목은 한 발주서로 발주할 수 없습니다.")), qPrintable(refusal));
        // The refusal names both suppliers in the order of the request lines, joined by ", ". MAX
        // makes each lookup give exactly one value.
        const QString names = session.scalar(QStringLiteral("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = '100001'")) + QStringLiteral(", ")
            + session.scalar(QStringLiteral("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = '100002'"));
        QVERIFY2(refusal.contains(names), qPrintable(refusal));

        // Picking only row 1, the line of 100002, is accepted, and the supplier is set from it.
        answerPicking(dialogs, {1});
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        QCOMPARE(s.itemRows(), 1);
        QCOMPARE(s.form.edtC_CODE->text(), QStringLiteral("100002"));
    }

    void deliveryDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty takes the request's") << QString() << QStringLiteral("2099-01-20");
        QTest::newRow("filled stays") << QStringLiteral("20990305") << QStringLiteral("2099-03-05");
    }
    // The delivery date is either typed as plain digits into the date field or left empty before
    // any request lines are taken. An empty field takes the request's 2099-01-20, while a typed
    // 20990305 stays as 2099-03-05.
    void deliveryDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        s.key(Qt::Key_F4);
        if (!typed.isEmpty()) {
            s.form.medPUT_DATE->setFocus();
            QTest::keyClicks(s.form.medPUT_DATE, typed);
            s.leave(s.form.medPUT_DATE);
        }
        answerPicking(dialogs, {0});
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        QCOMPARE(s.form.medPUT_DATE->dateText(), expected);
    }

    // mend is the object name of the field that should hold the focus after the refusal, so the
    // user can correct it.
    void refusedSaves_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mend");
        QTest::newRow("no supplier") << false << QStringLiteral("거래처는 반드시 입력하세요") << QStringLiteral("edtC_CODE_NM");
        QTest::newRow("only the empty row") << true << QStringLiteral("발주 품목을 입력하세요") << QStringLiteral("edtITEM_NAME");
    }
    void refusedSaves()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, message);
        QFETCH(QString, mend);
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        if (supplier) {
            // Typing the supplier name and leaving the field resolves it to code 100002. The save
            // is then refused only because there are no item lines.
            s.type(s.form.edtC_CODE_NM, QStringLiteral("한우명가"));
            s.leave(s.form.edtC_CODE_NM);
            QCOMPARE(s.form.edtC_CODE->text(), QStringLiteral("100002"));
        }
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), message);
        // Each refusal leaves the form in insert mode, writes no order and draws no order number.
        QCOMPARE(QApplication::focusWidget()->objectName(), mend);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS")), QStringLiteral("0"));   // no number drawn
    }

    // Removing a request line from a saved order releases it, and deleting the order releases
    // every line it took.
    void removedLinesAreReleased()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        saveMixedOrder(s, dialogs);
        QCOMPARE(orderSetYn(session, 1), QStringLiteral("Y"));

        // Edit: the first request line is removed from the order.
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        // The order date cannot be changed while editing.
        QVERIFY(s.form.medORDE_DATE->isReadOnly());
        s.form.cdsOB010DT->moveTo(0);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(orderSetYn(session, 1), QStringLiteral("N"));
        QCOMPARE(orderSetYn(session, 2), QStringLiteral("Y"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010DT")), QStringLiteral("2"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT CAST(TAX_AMT AS INTEGER) FROM OB010MS")), QStringLiteral("750"));

        // Delete: every request line is orderable again and the dialog lists it.
        dialogs.answerYes();
        // The Yes answer was queued before F9, so the delete question is confirmed.
        s.key(Qt::Key_F9);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010MS")), QStringLiteral("0"));
        QCOMPARE(orderSetYn(session, 2), QStringLiteral("N"));
        s.key(Qt::Key_F4);
        int listed = 0;
        // A new order lists all three request lines again, so nothing of the deleted order still
        // holds one.
        answerPicking(dialogs, {}, &listed);
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        QCOMPARE(listed, 3);
    }

    // Checks that a confirmed order can be neither saved, edited nor deleted, and that lines
    // already received stay on the order.
    void confirmedOrReceivedOrders()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        saveMixedOrder(s, dialogs);

        // Confirmed while being edited: the save is refused, ends the edit and writes nothing.
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        // The confirmation is written into the database after the edit has started. The screen
        // still holds the unconfirmed order, so only the check made at save time can catch it.
        exec(session, QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = '2'"));
        s.form.cdsOB010DT->moveTo(0);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("발주 확정 처리된 자료는 수정할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QString());
        QCOMPARE(s.itemRows(), 3);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010DT")), QStringLiteral("3"));
        QCOMPARE(orderSetYn(session, 1), QStringLiteral("Y"));
        // The recorder is cleared so that lastText reflects only the messages that follow.
        dialogs.clear();

        // Then neither edit nor delete.
        s.key(Qt::Key_F5);
        // Once the order is confirmed, F5 is refused at once and the form stays in browse mode.
        QCOMPARE(dialogs.lastText(), QStringLiteral("발주 확정 처리된 자료는 수정할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        // A Yes answer is queued in case the delete question is asked; the delete is refused
        // anyway, and the order remains.
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("발주 확정 처리된 자료는 삭제할 수 없습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010MS")), QStringLiteral("1"));

        // Confirmation cancelled after the first line was partly and the second fully received.
        exec(session, QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = '1'"));
        exec(session, QStringLiteral("UPDATE OB010DT SET PUT_QTY = 1 WHERE ORDE_SEQ = 1"));
        exec(session, QStringLiteral("UPDATE OB010DT SET PUT_QTY = 1, PUT_END = 'Y' WHERE ORDE_SEQ = 2"));
        // F3 reloads the order so the screen sees the received quantities written above.
        s.key(Qt::Key_F3);
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        // Removing the typed (unreceived) line and adding another keeps the received lines as they are.
        s.form.cdsOB010DT->moveTo(2);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.form.cdsOB010DT->moveTo(s.form.cdsOB010DT->recordCount() - 1);
        s.typeLine(QStringLiteral("조미김"), QStringLiteral("1"), QStringLiteral("100"));
        dialogs.clear();
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        // Receiving addresses lines by number: kept lines keep theirs, the new one follows the highest.
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ORDE_SEQ, ITEM_CODE, PUT_QTY, PUT_END, ORDE_CANCEL FROM OB010DT ORDER BY ORDE_SEQ")),
                 QStringLiteral("1:L1030005:1:N:N,2:L1010001:1:Y:N,4:L2030005:0:N:N"));

        // A received line cannot leave the order; nothing of that save is written.
        s.key(Qt::Key_F5);
        s.form.cdsOB010DT->moveTo(1);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("입고된 품목은 삭제할 수 없습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OB010DT")), QStringLiteral("3"));
        QCOMPARE(orderSetYn(session, 2), QStringLiteral("Y"));
    }

    // A received line stays the item it was received as, with at least what
    // was received: on the screen and again when the order is written.
    void receivedLineKeepsItsItemAndQuantity_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("refusal");
        // "another item" keeps the ordered quantity of 2 so that only the item changes. "less than
        // received" keeps the item and types 0.5, below the 1 received.
        QTest::newRow("another item") << QStringLiteral("모짜") << QStringLiteral("2")
                                      << QStringLiteral("입고된 품목은 다른 품목으로 바꿀 수 없습니다.");
        QTest::newRow("less than received") << QString() << QStringLiteral("0.5")
                                            << QStringLiteral("입고된 수량보다 적게 발주할 수 없습니다.");
    }
    void receivedLineKeepsItsItemAndQuantity()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, qty);
        QFETCH(QString, refusal);
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        saveMixedOrder(s, dialogs);
        exec(session, QStringLiteral("UPDATE OB010DT SET PUT_QTY = 1 WHERE ORDE_SEQ = 1"));
        s.key(Qt::Key_F3);
        const QString lines = QStringLiteral("SELECT ORDE_SEQ, ITEM_CODE, QTY, PUT_QTY FROM OB010DT ORDER BY ORDE_SEQ");
        const QString before = rows(session.conn(), lines);

        s.key(Qt::Key_F5);
        s.form.cdsOB010DT->moveTo(0);
        QCOMPARE(s.form.edtITEM_CODE->text(), QStringLiteral("L1030005"));
        if (!itemName.isEmpty()) {
            s.type(s.form.edtITEM_NAME, itemName);
            s.leave(s.form.edtITEM_NAME);
        }
        s.type(s.form.edtQTY, qty);
        s.leave(s.form.edtQTY);
        // "추가" is refused, and row 0 keeps its item and its quantity of 2.
        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), refusal);
        QCOMPARE(s.form.cdsOB010DT->value(0, QStringLiteral("ITEM_CODE")).toString(), QStringLiteral("L1030005"));
        QCOMPARE(s.form.cdsOB010DT->value(0, QStringLiteral("QTY")).toDouble(), 2.0);

        // Written by another way than this screen: refused all the same.
        orders::OrderDraft draft;
        draft.inserting = false;
        draft.key = {session.scalar(QStringLiteral("SELECT ORDE_DATE FROM OB010MS")), QStringLiteral("100002"), QStringLiteral("1")};
        draft.ordeNo = session.scalar(QStringLiteral("SELECT ORDE_NO FROM OB010MS"));
        orders::OrderLine line;
        line.oldSeq = QStringLiteral("1");
        line.itemCode = itemName.isEmpty() ? QStringLiteral("L1030005") : QStringLiteral("L5010004");
        line.qty = qty.toDouble();
        line.costAmt = 1000;
        line.amt = line.qty * line.costAmt;
        draft.lines << line;
        // Only EUserExcept is caught, and its text must equal the screen's refusal. Any other
        // exception leaves the test and fails it.
        try {
            orders::writeOrder(session.conn(), draft);
            QFAIL("the received line was changed");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), refusal);
        }
        QCOMPARE(rows(session.conn(), lines), before);
    }

    // "단가 추이": the chart of the item in the line panel, while an order
    // is entered and while one is looked at.
    void priceChartOfTheLineItem()
    {
        // Two receipts of L1010001, from suppliers 100002 and 100001, give the chart a price from
        // each.
        TestSession session;
        fixtures::priceReceipt(session.conn(), QStringLiteral("2026-03-02"), QStringLiteral("100002"), 1,
                               QStringLiteral("L1010001"), 950);
        fixtures::priceReceipt(session.conn(), QStringLiteral("2026-03-09"), QStringLiteral("100001"), 1,
                               QStringLiteral("L1010001"), 930);
        DialogRecorder dialogs;
        QStringList shown;
        // Two answers are queued, one for the chart opened while entering and one for the chart
        // opened while viewing. Each answer records what the chart shows and closes it.
        for (int i = 0; i < 2; ++i)
            dialogs.dialogHandlers.enqueue([&](QDialog *window) {
                shown << fixtures::chartShown(window);
                return int(QDialog::Rejected);
            });
        Screen s;
        QPushButton *chart = s.field<QPushButton>("bbtPriceChart");
        s.key(Qt::Key_F4);
        // With no item selected, only a message appears and no chart opens, so the queued answers
        // stay unused.
        QTest::mouseClick(chart, Qt::LeftButton);   // no item yet
        QCOMPARE(dialogs.texts(), QStringList{"품목을 먼저 선택하세요"});
        s.type(s.form.edtC_CODE_NM, QStringLiteral("한우명가"));
        s.leave(s.form.edtC_CODE_NM);
        s.type(s.form.edtITEM_NAME, QStringLiteral("한우 등심"));
        s.leave(s.form.edtITEM_NAME);
        QCOMPARE(s.form.edtITEM_CODE->text(), QStringLiteral("L1010001"));
        // The first chart opens while the order is being entered.
        QTest::mouseClick(chart, Qt::LeftButton);
        s.type(s.form.edtQTY, QStringLiteral("1"));
        s.type(s.form.edtCOST_AMT, QStringLiteral("950"));
        s.leave(s.form.edtCOST_AMT);
        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.edtITEM_CODE->text(), QStringLiteral("L1010001"));   // the saved order's line
        chart->setFocus();
        // Enter on the focused button opens the chart a second time, now for the saved order's
        // line.
        s.key(Qt::Key_Return);
        // The chart lists both suppliers with one receipt each, so it is not limited to the
        // order's supplier.
        const QString expected = QStringLiteral("frmPriceChart [L1010001] 한우 등심 1+ 입고단가 추이 | (주)대관령축산: 1, 한우명가유통: 1");
        QCOMPARE(shown, (QStringList{expected, expected}));
    }

    // A line received whole on a confirmed receipt and then given more, once
    // the order's confirmation was cancelled, is open again (receiving takes
    // the rest); set back to what was received it is complete again.
    void receivedLineGivenAnotherQuantity()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        saveMixedOrder(s, dialogs);
        const QString ordeNo = session.scalar(QStringLiteral("SELECT ORDE_NO FROM OB010MS"));
        db::exec(session.conn(), QStringLiteral(
            "INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE) "
            "VALUES ('2099-01-21', '100002', 1, 'IN20990100001', '110', '2099-01-21')"));
        db::exec(session.conn(), QStringLiteral(
            "INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, ORDE_QTY, PUT_QTY, ORDE_NO, ORDE_SEQ) "
            "VALUES ('2099-01-21', '100002', 1, 1, 'IN20990100001', 'L1030005', 2, 2, :NO, 1)"), {{QStringLiteral("NO"), ordeNo}});
        exec(session, QStringLiteral("UPDATE OB010DT SET PUT_QTY = 2, PUT_END = 'Y' WHERE ORDE_SEQ = 1"));
        exec(session, QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = '1'"));

        const auto orderLineOne = [&](double qty) {
            orders::OrderDraft draft;
            draft.inserting = false;
            draft.key = {session.scalar(QStringLiteral("SELECT ORDE_DATE FROM OB010MS")), QStringLiteral("100002"), QStringLiteral("1")};
            draft.ordeNo = ordeNo;
            orders::OrderLine line;
            line.oldSeq = QStringLiteral("1");
            line.itemCode = QStringLiteral("L1030005");
            line.qty = qty;
            line.costAmt = 1000;
            line.amt = qty * line.costAmt;
            draft.lines << line;
            orders::writeOrder(session.conn(), draft);
            return session.scalar(QStringLiteral("SELECT PUT_END FROM OB010DT WHERE ORDE_SEQ = 1"));
        };
        // Ordering 3 against the 2 received reopens the line, while PUT_QTY stays 2; going back to
        // 2 closes it again.
        QCOMPARE(orderLineOne(3), QStringLiteral("N"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT PUT_QTY FROM OB010DT WHERE ORDE_SEQ = 1")), QStringLiteral("2"));
        QCOMPARE(orderLineOne(2), QStringLiteral("Y"));
    }

    // Quantities and prices are positive: no minus sign can be typed, and
    // request lines are taken only with a quantity above zero.
    void quantitiesAndPricesArePositive()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        s.key(Qt::Key_F4);
        // The minus signs are not accepted, so the fields keep 3 and 2,500.1234. The amount, 3 ×
        // 2,500.1234 = 7,500.3702, is shown as 7,500.
        s.type(s.form.edtQTY, QStringLiteral("-3"));
        s.type(s.form.edtCOST_AMT, QStringLiteral("-2500.1234"));
        s.leave(s.form.edtCOST_AMT);
        QCOMPARE(s.form.edtQTY->value(), 3.0);
        QCOMPARE(s.form.edtCOST_AMT->value(), 2500.1234);
        QCOMPARE(s.form.edtAMT->value(), 7500.0);   // the amount as shown, in whole won

        QString refusal;
        bool accepted = true;
        // Drives the picking dialog as a user would. Enter in the month field fills the list,
        // Space marks row 0, its quantity is set to 0, and OK is pressed. The refusal and the
        // dialog's result are recorded, and the main form is made active again before the handler
        // returns.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            auto *dlg = qobject_cast<TfrmOBI011 *>(d);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            dlg->medYYMM->setFocus();
            QTest::keyClick(dlg->medYYMM, Qt::Key_Return);
            dlg->rgdPurc->setCurrentCell(0, 0);
            QTest::keyClick(dlg->rgdPurc, Qt::Key_Space);
            dlg->cdsPurc->setValue(0, QStringLiteral("QTY"), 0);   // as the user typed it into the cell
            QTest::mouseClick(dlg->bbtOK, Qt::LeftButton);
            refusal = dialogs.lastText();
            accepted = dlg->result() == QDialog::Accepted;
            dlg->hide();
            QApplication::setActiveWindow(&s.form);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        QVERIFY(!accepted);
        QCOMPARE(refusal, QStringLiteral("[훈제오리 슬라이스] 수량은 0보다 커야 합니다."));
        QCOMPARE(s.itemRows(), 0);
    }

    // The search inside the picking dialog's request list, column by column.
    void requestListSearchesEveryColumn()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        s.key(Qt::Key_F4);
        QStringList found;
        // The answer for the popup list is queued inside the picking dialog's handler, just before
        // F1 opens that list modally from the dialog.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            auto *dlg = qobject_cast<TfrmOBI011 *>(d);
            dialogs.dialogHandlers.enqueue([&](QDialog *list) {
                auto *wnd = qobject_cast<TfrmPopupWnd *>(list);
                for (int col = 0; col < wnd->ComboBox->count(); ++col) {
                    wnd->ComboBox->setCurrentIndex(col);
                    // For each search column, the search text is the first three characters of
                    // that column's cell in row 0, or "PU" when the list is empty. Each search
                    // adds "ok" or "failed" and the row count it found.
                    wnd->Edit->setText(wnd->rowCount() > 0 ? wnd->DBGrid->cellText(col, 0).left(3) : QStringLiteral("PU"));
                    found << QStringLiteral("%1:%2").arg(wnd->Retrieve() ? QStringLiteral("ok") : QStringLiteral("failed")).arg(wnd->rowCount());
                }
                return int(QDialog::Rejected);
            });
            dlg->show();
            QApplication::setActiveWindow(dlg);
            dlg->medYYMM->setFocus();
            QTest::keyClick(dlg->medYYMM, Qt::Key_F1);
            dlg->hide();
            QApplication::setActiveWindow(&s.form);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(s.form.bbtPurcSerch, Qt::LeftButton);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // All four search columns find the one request.
        QCOMPARE(found, (QStringList{"ok:1", "ok:1", "ok:1", "ok:1"}));
    }

    // Enter in the line's remark takes the line into a new order; in an edit
    // it moves on, and only "추가" changes a line.
    void enterInTheRemarkAppliesInANewOrderOnly()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        s.type(s.form.edtC_CODE_NM, QStringLiteral("한우명가"));
        s.leave(s.form.edtC_CODE_NM);
        s.type(s.form.edtITEM_NAME, QStringLiteral("모짜"));
        s.leave(s.form.edtITEM_NAME);
        s.type(s.form.edtQTY, QStringLiteral("3"));
        s.type(s.form.edtREMARK_DT, QStringLiteral("first"));
        // In a new order, Enter in the remark appends the line and sends the focus back to the
        // item name for the next line.
        s.leave(s.form.edtREMARK_DT);
        QCOMPARE(s.itemRows(), 1);
        QCOMPARE(QApplication::focusWidget(), s.form.edtITEM_NAME);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));

        s.key(Qt::Key_F5);
        s.form.cdsOB010DT->moveTo(0);
        // While editing, the new quantity and remark followed by Enter change nothing. The row
        // keeps 3 and "first", and the focus moves on instead of returning to the item name.
        s.type(s.form.edtQTY, QStringLiteral("5"));
        s.type(s.form.edtREMARK_DT, QStringLiteral("second"));
        s.leave(s.form.edtREMARK_DT);
        QVERIFY(QApplication::focusWidget() != s.form.edtITEM_NAME);
        QCOMPARE(s.form.cdsOB010DT->value(0, QStringLiteral("QTY")).toDouble(), 3.0);
        QCOMPARE(s.form.cdsOB010DT->value(0, QStringLiteral("REMARK")).toString(), QStringLiteral("first"));
        QCOMPARE(s.itemRows(), 1);
    }

    // Cancelling an edit leaves the list as it was saved.
    void cancelledEditRestoresTheList()
    {
        TestSession session;
        DialogRecorder dialogs;
        addMixedRequest(session);
        Screen s;
        saveMixedOrder(s, dialogs);
        // The master grid's amount column is read before, during and after the edit.
        const int amount = s.form.rgdOB010MS->columnIndex(QStringLiteral("ORDE_AMT"));
        QCOMPARE(s.form.rgdOB010MS->cellText(amount, 0), QStringLiteral("107,500"));
        s.key(Qt::Key_F5);
        s.form.cdsOB010DT->moveTo(s.form.cdsOB010DT->recordCount() - 1);
        s.typeLine(QStringLiteral("조미김"), QStringLiteral("1"), QStringLiteral("100"));
        // During the edit, the master grid shows 107,500 + 1 × 100 = 107,600. F8 then cancels,
        // bringing back 107,500 and the three saved lines.
        QCOMPARE(s.form.rgdOB010MS->cellText(amount, 0), QStringLiteral("107,600"));   // the amount being entered
        s.key(Qt::Key_F8);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.rgdOB010MS->cellText(amount, 0), QStringLiteral("107,500"));
        QCOMPARE(s.itemRows(), 3);
    }

    // Two workstations take the same request line at the same moment: the
    // second save waits for the first and is refused as a whole.
    void secondWorkstationCannotOrderTheSameLine()
    {
        // Two connections to the same database stand for two workstations.
        const QString alias = testdb::freshAlias(true);
        auto first = testdb::connect(alias);
        addApprovedRequest(*first, kPurcNo, QStringLiteral("2099-01-10"), QStringLiteral("2099-01-20"),
                           {{1, QStringLiteral("L1030005"), 2, QStringLiteral("100001"), 1000},
                            {2, QStringLiteral("L1010001"), 1, QStringLiteral("100002"), 98000}});
        auto draft = [](const QString &cCode, const QString &no, const QList<int> &seqs) {
            orders::OrderDraft d;
            d.key = {QStringLiteral("2099-01-11"), cCode, QString()};
            d.ordeNo = no;
            d.purcNo = kPurcNo;
            for (int seq : seqs) {
                orders::OrderLine l;
                l.purcNo = kPurcNo;
                l.purcSeq = QString::number(seq);
                l.itemCode = seq == 1 ? QStringLiteral("L1030005") : QStringLiteral("L1010001");
                l.qty = 1;
                l.costAmt = l.amt = 10;
                d.lines << l;
            }
            return d;
        };
        first->startTransaction();
        orders::OrderDraft a = draft(QStringLiteral("100001"), QStringLiteral("OR20990100001"), {1});
        orders::writeOrder(*first, a);   // not committed yet

        OtherWorkstation second(alias);
        second.start([&](db::Connection &conn) {
            orders::OrderDraft b = draft(QStringLiteral("100002"), QStringLiteral("OR20990100002"), {2, 1});
            orders::writeOrder(conn, b);
        });
        // The pause gives the second workstation time to reach its save before the first one
        // commits.
        QTest::qWait(300);
        first->commit();
        QVERIFY(second.finish());
        // No unexpected error occurred; refusal holds the message meant for the user.
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        const QString refusal = second.refusal;
        QCOMPARE(refusal, QStringLiteral("[의뢰번호 : %1-1] 다른 발주에 이미 반영된 구매의뢰 품목입니다.\n확인하시고 처리하십시오.").arg(kPurcNo));
        // Nothing of the second save: its order, its lines and its own request line stay unwritten.
        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT COUNT(*) FROM OB010MS")), QStringLiteral("1"));
        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT COUNT(*) FROM OB010DT WHERE C_CODE = '100002'")), QStringLiteral("0"));
        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT ORDER_SET_YN FROM OA010DT WHERE PURC_SEQ = 2")), QStringLiteral("N"));
        QCOMPARE(db::Query::scalar(*first, QStringLiteral("SELECT ORDER_SET_YN FROM OA010DT WHERE PURC_SEQ = 1")), QStringLiteral("Y"));
    }
};

// Builds the test application and runs each private slot of TestOBI010 as a test, once per row of
// any _data function.
QTEST_MAIN(TestOBI010)
#include "tst_OBI010.moc"
