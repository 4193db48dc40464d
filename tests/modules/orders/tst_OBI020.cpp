// Purchase order confirmation: ticked orders confirmed and cancelled in one
// pass, an order changed behind the list skipped with its message, the
// status filter and the refusals of the confirmation panel.

#include "OrderFixtures.h"
#include "modules/orders/OBI020.h"
#include "modules/orders/OrderWrite.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// An order of today for `cCode` with one typed line, in status `status`.
QString addOrder(TestSession &s, const QString &cCode, const QString &no, const QString &status)
{
    orders::OrderDraft d;
    d.key = {s.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")), cCode, QString()};
    d.ordeNo = no;
    orders::OrderLine l;
    l.itemCode = QStringLiteral("L1030005");
    l.qty = 1;
    l.costAmt = l.amt = 1000;
    d.lines << l;
    orders::writeOrder(s.conn(), d);
    db::Query(s.conn(), QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = :S WHERE ORDE_NO = :N"))
        .bind(QStringLiteral("S"), status).bind(QStringLiteral("N"), no).exec();
    return no;
}

QString status(TestSession &s, const QString &no)
{
    return s.scalar(QStringLiteral("SELECT APPR_GUBUN || '/' || COALESCE(APPR_EMP_NO,'') || '/' || COALESCE(TO_CHAR(APPR_DATE,'YYYY-MM-DD'),'') "
                                   "FROM OB010MS WHERE ORDE_NO = :N"), {{QStringLiteral("N"), no}});
}

struct Screen : ScreenDriver<TfrmOBI020> {
    int row(const QString &no) const { return form.listRecords()->find(QStringLiteral("ORDE_NO"), no); }
    void tick(const QString &no)
    {
        // Moves the grid's current cell to the order's record first, because Space ticks whatever
        // record is current.
        form.listGrid()->setCurrentCell(0, row(no));
        QTest::keyClick(form.listGrid(), Qt::Key_Space);
    }
    // Reads APPR_GUBUN_NM, the status text the list displays, rather than the status code.
    QString shown(const QString &no) const { return form.listRecords()->value(row(no), QStringLiteral("APPR_GUBUN_NM")).toString(); }
};

} // namespace

class TestOBI020 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void confirmCancelAndSkipChanged()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString a = addOrder(session, QStringLiteral("100001"), QStringLiteral("OR20990100001"), QStringLiteral("3"));
        const QString b = addOrder(session, QStringLiteral("100002"), QStringLiteral("OR20990100002"), QStringLiteral("3"));
        const QString today = session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
        Screen s;
        QCOMPARE(s.form.employee()->text(), QStringLiteral("A0000001"));
        QCOMPARE(s.form.employeeName()->text(), QStringLiteral("관리자"));
        // No filter is changed before F3, so the list holds both orders added for today.
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.listRecords()->recordCount(), 2);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("발주확정"));
        s.tick(a);
        s.tick(b);
        // Someone cancels b's state behind this list.
        db::Query(session.conn(), QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = '1' WHERE ORDE_NO = :N")).bind(QStringLiteral("N"), b).exec();

        // One pass over the ticked orders: a is confirmed, while b is skipped because its stored
        // status no longer matches the listed one. The skip yields exactly one message naming b.
        // That message must not appear while a transaction is still open.
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[발주번호 : %1] 현재내용과 다릅니다. 확인하시고 처리하십시오.").arg(b)});
        QVERIFY(!dialogs.shownInTransaction());
        // Confirmation sets status "2" and stamps the panel's employee and the server's date, e.g.
        // "2/A0000001/" followed by today.
        QCOMPARE(status(session, a), QStringLiteral("2/A0000001/") + today);
        QCOMPARE(status(session, b), QStringLiteral("1//"));
        QCOMPARE(s.shown(a), QStringLiteral("확    정"));
        QCOMPARE(s.shown(b), QStringLiteral("미 확 정"));

        // Pressed again with the same ticks: a's confirmation is cancelled, b is skipped again.
        dialogs.clear();
        // The list now shows a as confirmed, so the same tick cancels it. b is still out of step
        // with the database and raises the same single message.
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(status(session, a).left(1), QStringLiteral("1"));
        QCOMPARE(s.shown(a), QStringLiteral("확정취소"));
        // The list updates both the display text and the APPR_GUBUN code in place, with no new
        // search.
        QCOMPARE(s.form.listRecords()->value(s.row(a), QStringLiteral("APPR_GUBUN")).toString(), QStringLiteral("1"));
    }

    void statusFilterAndRefusals()
    {
        TestSession session;
        DialogRecorder dialogs;
        // One order in each of the statuses "3", "2" and "1", so each filter index can be told
        // apart by which order it lists.
        addOrder(session, QStringLiteral("100001"), QStringLiteral("OR20990100001"), QStringLiteral("3"));
        addOrder(session, QStringLiteral("100002"), QStringLiteral("OR20990100002"), QStringLiteral("2"));
        addOrder(session, QStringLiteral("100003"), QStringLiteral("OR20990100003"), QStringLiteral("1"));
        Screen s;
        QCOMPARE(s.field<QComboBox>("cobAPPR_GUBUN")->count(), 4);
        // Index 3 lists only the order in status "3".
        s.field<QComboBox>("cobAPPR_GUBUN")->setCurrentIndex(3);   // 미 확 정
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.listRecords()->recordCount(), 1);
        QCOMPARE(s.form.listRecords()->value(0, QStringLiteral("ORDE_NO")).toString(), QStringLiteral("OR20990100001"));
        // Index 2 lists only the order in status "2". The run button then switches to 발주취소.
        s.field<QComboBox>("cobAPPR_GUBUN")->setCurrentIndex(2);   // 확    정
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.listRecords()->recordCount(), 1);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("발주취소"));

        s.form.employee()->clear();
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("사원번호는 반드시 입력하세요"));
        // The employee is still empty here, yet the date message is the one shown, so the date is
        // checked before the employee. The failed date check also moves focus to the date field.
        s.form.runDate()->clear();
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("의뢰일자는 반드시 입력하세요"));
        QCOMPARE(QApplication::focusWidget(), s.form.runDate());
    }
};

QTEST_MAIN(TestOBI020)
#include "tst_OBI020.moc"
