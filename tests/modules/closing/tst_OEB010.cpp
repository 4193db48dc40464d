// The purchase closing (OEB010) and the system closing (OEB020) driven as a
// user: which month state lets each button run, the month's average cost of
// a hand-computed month, and the way back by the two cancels.

#include "ClosingScreenFixtures.h"
#include "modules/closing/OEB010.h"
#include "modules/closing/OEB020.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QtTest>

using namespace fixtures;

namespace {

// Drives either closing form the same way. month() types into medYYMM, and press(true) clicks the
// cancel button while press(false) clicks the closing button.
template <typename Form>
struct Screen : ScreenDriver<Form> {
    Screen() { this->form.resize(1280, 860); }
    void month(const QString &yymm) { this->type("medYYMM", yymm); }
    void press(bool cancel)
    {
        (cancel ? this->form.bbtEnd_Cancel : this->form.bbEnd)->click();
    }
};

// Presses one of the buttons of OEB010 or OEB020 on May 2026; the texts shown.
QStringList pressOn(const QString &program, bool cancel)
{
    // The recorder exists before the screen, so it catches every message the press raises. The
    // screen is destroyed at the end of its branch, and each call builds a fresh one.
    DialogRecorder dialogs;
    if (program == QLatin1String("OEB010")) {
        Screen<TfrmOEB010> s;
        s.month("202605");
        s.press(cancel);
    } else {
        Screen<TfrmOEB020> s;
        s.month("202605");
        s.press(cancel);
    }
    return dialogs.texts();
}

// Joins the two flags as "ORDE|COMP", for example 'Y' and 'N' give "Y|N". With no row for 202605,
// MAX over nothing is NULL and COALESCE gives "none".
QString flags(TestSession &session)
{
    return session.scalar(QStringLiteral(
        "SELECT COALESCE(MAX(ORDE_CLOSE || '|' || COMP_CLOSE),'none') FROM OZ030MS WHERE CLOS_YYMM = '202605'"));
}

} // namespace

class TestOEB010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonsFollowTheMonthState_data()
    {
        QTest::addColumn<QString>("before");    // ORDE_CLOSE|COMP_CLOSE, or none for no row
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        const QString open = QStringLiteral("2026-05 해당 월 마감체크");
        const QString purchase = QStringLiteral("2026-05 해당 월이 구매마감 되었습니다.");
        const QString system = QStringLiteral("2026-05 해당 월이 전산마감 되었습니다.");
        const QString both = QStringLiteral("2026-05 해당 월이 구매 및 전산마감 되었습니다.");
        // Four month states times two programs times two buttons. Only purchase closing from open,
        // purchase cancel from Y|N, system closing from Y|N and system cancel from Y|Y change
        // anything. Every other row shows the state message and keeps the flags.
        QTest::newRow("open: purchase closing") << "none" << "OEB010" << false
                                                << "[ 2026-05 ] 구매마감 처리가 완료 되었습니다." << "Y|N";
        QTest::newRow("open: purchase cancel") << "none" << "OEB010" << true << open << "none";
        QTest::newRow("open: system closing") << "none" << "OEB020" << false << open << "none";
        // An existing N|N row is refused like a missing one.
        QTest::newRow("open: system cancel") << "N|N" << "OEB020" << true << open << "N|N";
        QTest::newRow("purchase-closed: purchase closing") << "Y|N" << "OEB010" << false << purchase << "Y|N";
        QTest::newRow("purchase-closed: purchase cancel") << "Y|N" << "OEB010" << true
                                                          << "[ 2026-05 ] 구매마감 취소 되었습니다." << "N|N";
        QTest::newRow("purchase-closed: system closing") << "Y|N" << "OEB020" << false
                                                         << "[ 2026-05 ] 전산마감 처리가 완료 되었습니다." << "Y|Y";
        QTest::newRow("purchase-closed: system cancel") << "Y|N" << "OEB020" << true << purchase << "Y|N";
        QTest::newRow("system-closed only: purchase closing") << "N|Y" << "OEB010" << false << system << "N|Y";
        QTest::newRow("system-closed only: purchase cancel") << "N|Y" << "OEB010" << true << system << "N|Y";
        QTest::newRow("system-closed only: system closing") << "N|Y" << "OEB020" << false << system << "N|Y";
        QTest::newRow("system-closed only: system cancel") << "N|Y" << "OEB020" << true << system << "N|Y";
        QTest::newRow("both: purchase closing") << "Y|Y" << "OEB010" << false << both << "Y|Y";
        QTest::newRow("both: purchase cancel") << "Y|Y" << "OEB010" << true << both << "Y|Y";
        QTest::newRow("both: system closing") << "Y|Y" << "OEB020" << false << both << "Y|Y";
        QTest::newRow("both: system cancel") << "Y|Y" << "OEB020" << true
                                             << "[ 2026-05 ] 전산마감 취소 되었습니다." << "Y|N";
    }
    void buttonsFollowTheMonthState()
    {
        QFETCH(QString, before);
        QFETCH(QString, program);
        QFETCH(bool, cancel);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        TestSession session;
        smallMay(session.conn());
        monthDaysClosed(session.conn(), QStringLiteral("2026-05"));
        // left(1) becomes ORDE_CLOSE and right(1) COMP_CLOSE; "none" inserts no row at all.
        if (before != QLatin1String("none"))
            exec(session.conn(), "INSERT INTO OZ030MS (CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE) VALUES ('202605', :O, :C)",
                 {{"O", before.left(1)}, {"C", before.right(1)}});
        // The average-cost rows are kept before the press. Only a completed purchase closing may
        // change them, and every other case must leave them exactly as they were.
        const QStringList averagesBefore = snapshot(session.conn()).filter(QStringLiteral("OZ040MS"));

        QCOMPARE(pressOn(program, cancel), QStringList{shown});
        QCOMPARE(flags(session), after);
        if (!shown.contains(QStringLiteral("구매마감 처리가 완료")))
            QCOMPARE(snapshot(session.conn()).filter(QStringLiteral("OZ040MS")), averagesBefore);
    }

    // A month closed and reopened step by step: the average cost of the hand
    // computed month in the item grid, the flags in the month list.
    void closingAndReopeningAMonth()
    {
        TestSession session;
        smallMay(session.conn());
        monthDaysClosed(session.conn(), QStringLiteral("2026-05"));
        // April is already fully closed, so the month list below holds two months.
        exec(session.conn(), "INSERT INTO OZ030MS (CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE) VALUES ('202604', 'Y', 'Y')");
        DialogRecorder dialogs;
        Screen<TfrmOEB010> purchase;
        purchase.month("202605");
        purchase.press(false);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[ 2026-05 ] 구매마감 처리가 완료 되었습니다.")});

        // The list was read again for "202605": the month and its costs.
        QCOMPARE(purchase.form.cdsEnd->recordCount(), 1);
        QCOMPARE(purchase.form.cdsEnd->text(QStringLiteral("ORDE_CLOSE")), QStringLiteral("Y"));
        QCOMPARE(purchase.form.cdsItem->recordCount(), 1);
        QCOMPARE(purchase.form.cdsItem->value(0, QStringLiteral("ITEM_CODE")).toString(), kMayItem);
        // The average cost of the hand-computed month: 22 units at 120 give 2640.
        QCOMPARE(purchase.form.cdsItem->value(0, QStringLiteral("QTY")).toDouble(), 22.0);
        QCOMPARE(purchase.form.cdsItem->value(0, QStringLiteral("COST")).toDouble(), 120.0);
        QCOMPARE(purchase.form.cdsItem->value(0, QStringLiteral("AMT")).toDouble(), 2640.0);
        QCOMPARE(purchase.form.rgdItem->footerText(0, 1), QStringLiteral("1"));
        QCOMPARE(session.scalar("SELECT U_EMP_NO FROM OZ030MS WHERE CLOS_YYMM = '202605'"), QStringLiteral("A0000001"));

        // An empty month lists every month, newest first; moving in the list
        // shows the month's costs.
        purchase.form.medYYMM->setFocus();
        purchase.form.medYYMM->selectAll();
        purchase.key(Qt::Key_Backspace);
        purchase.key(Qt::Key_F3);
        QCOMPARE(purchase.form.cdsEnd->recordCount(), 2);
        QCOMPARE(purchase.form.cdsEnd->value(0, QStringLiteral("CLOS_YYMM")).toString(), QStringLiteral("202605"));
        QCOMPARE(purchase.form.cdsItem->recordCount(), 1);
        // The item grid follows the current month row. April has no cost rows in the fixture, so
        // it empties.
        purchase.form.rgdEnd->setFocus();
        purchase.key(Qt::Key_Down);
        QCOMPARE(purchase.form.cdsEnd->text(QStringLiteral("CLOS_YYMM")), QStringLiteral("202604"));
        QCOMPARE(purchase.form.cdsItem->recordCount(), 0);
        QCOMPARE(purchase.form.rgdEnd->footerText(0, 1), QStringLiteral("2"));

        // The order matters. The purchase cancel needs Y|N, so the system closing must first be
        // cancelled.
        Screen<TfrmOEB020> system;
        system.month("202605");
        system.press(false);
        system.press(true);
        purchase.month("202605");
        purchase.press(true);
        // mid(1) skips the purchase closing message already checked above.
        QCOMPARE(dialogs.texts().mid(1), (QStringList{QStringLiteral("[ 2026-05 ] 전산마감 처리가 완료 되었습니다."),
                                                      QStringLiteral("[ 2026-05 ] 전산마감 취소 되었습니다."),
                                                      QStringLiteral("[ 2026-05 ] 구매마감 취소 되었습니다.")}));
        QCOMPARE(flags(session), QStringLiteral("N|N"));
        // The cancels leave the costs.
        QCOMPARE(session.scalar("SELECT COUNT(*) FROM OZ040MS WHERE YYMM = '202605'"), QStringLiteral("1"));
    }

    // Another workstation changes the month's state between the check of the
    // cancel and its statement: the cancel looks at the state again as it
    // takes the month's row and is refused, rather than leaving a state no
    // screen can leave.
    void cancelBesideAnotherWorkstationsClosing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("otherSql");   // empty: the other workstation runs the system closing
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        // The other workstation runs the system closing procedure, taking Y|N to Y|Y. The purchase
        // cancel then finds the month closed on both sides and is refused.
        QTest::newRow("purchase cancel beside a system closing")
            << "Y|N" << QString() << "OEB010" << "2026-05 해당 월이 구매 및 전산마감 되었습니다." << "Y|Y";
        // The other workstation clears COMP_CLOSE, taking Y|Y to Y|N. The system cancel then finds
        // only a purchase closing and is refused.
        QTest::newRow("system cancel beside a system cancel")
            << "Y|Y" << "UPDATE OZ030MS SET COMP_CLOSE = 'N' WHERE CLOS_YYMM = '202605'" << "OEB020"
            << "2026-05 해당 월이 구매마감 되었습니다." << "Y|N";
    }
    void cancelBesideAnotherWorkstationsClosing()
    {
        QFETCH(QString, before);
        QFETCH(QString, otherSql);
        QFETCH(QString, program);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        TestSession session;
        smallMay(session.conn());
        monthDaysClosed(session.conn(), QStringLiteral("2026-05"));
        exec(session.conn(), "INSERT INTO OZ030MS (CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE) VALUES ('202605', :O, :C)",
             {{"O", before.left(1)}, {"C", before.right(1)}});
        OtherWorkstation other(session.alias());
        other.hold([otherSql](db::Connection &conn) {
            if (otherSql.isEmpty())
                QCOMPARE(call(conn, "PR_O_STOCK_END", {{"I_YYMM", "202605"}}), QStringLiteral("Y"));
            else
                exec(conn, otherSql);
        });
        // Only the refusal message may be shown, and the flags must be the ones the other
        // workstation left.
        QCOMPARE(pressOn(program, true), QStringList{shown});
        // The other workstation's change must have finished without error, so the flags checked
        // next are its result.
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QCOMPARE(flags(session), after);
    }

    void incompleteMonthIsRefused_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("shown");
        QTest::newRow("closing") << false << "마감 년월을 정확히 입력하십시오";
        QTest::newRow("cancel") << true << "마감 취소할 년월을 정확히 입력하십시오";
    }
    void incompleteMonthIsRefused()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, shown);
        TestSession session;
        DialogRecorder dialogs;
        Screen<TfrmOEB010> s;
        // Four digits are not a full year and month, so both buttons refuse before touching the
        // database.
        s.month("2026");
        s.press(cancel);
        QCOMPARE(dialogs.texts(), QStringList{shown});
        // The refusal puts the focus back on the month field.
        QCOMPARE(s.focused(), QStringLiteral("medYYMM"));
        // No OZ030MS row was created for the month.
        QCOMPARE(flags(session), QStringLiteral("none"));
    }
};

QTEST_MAIN(TestOEB010)
#include "tst_OEB010.moc"
