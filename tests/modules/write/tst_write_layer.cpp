// The write layer's contract: a draft without a number gets one in its save
// and can then be approved, confirmed and posted; closings and approvals
// written through their functions; a procedure's refusal shown in its own
// words; an approval run's numbers that keep no other workstation waiting.

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "modules/closing/ClosingWrite.h"
#include "modules/orders/OrderWrite.h"
#include "modules/receiving/ReceiptWrite.h"
#include "modules/requests/RequestData.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "support/TestDb.h"

#include <QDate>
#include <QtTest>

namespace {

const QString kWarehouse = QStringLiteral("110");
const QString kSupplier = QStringLiteral("100001");
const QString kItem = QStringLiteral("L1010001");
const QString kEmployee = QStringLiteral("A0000001");

// A day after the demo's closed months, open on every database of the suite.
const QString kDay = QStringLiteral("2026-11-16");

QString monthFlags(TestSession &s, const QString &yymm)
{
    return s.scalar(QStringLiteral("SELECT COALESCE(ORDE_CLOSE,'N') || COALESCE(COMP_CLOSE,'N') FROM OZ030MS "
                                   "WHERE CLOS_YYMM = :M"),
                    {{QStringLiteral("M"), yymm}});
}

} // namespace

class TestWriteLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Request, order and receipt drafts come without numbers, as a new
    // document on the screens does: each gets the next of its kind and
    // month, stored and handed back; the receipt is then confirmed and posted.
    void draftsWithoutNumbersGetTheirs()
    {
        TestSession s;
        db::Connection &conn = s.conn();
        const QString month = QStringLiteral("202611");

        requests::RequestHeader request;
        request.key = {kDay, kWarehouse, QString()};
        request.deptCode = QStringLiteral("1300");
        request.key.purcNum = requests::WriteRequest(
            conn, request, {{kItem, QStringLiteral("2"), QStringLiteral("2"), kSupplier, QStringLiteral("98000"),
                             QStringLiteral("98000"), {}, QStringLiteral("N"), QStringLiteral("0")}},
            true);
        QCOMPARE(request.purcNo, QStringLiteral("PU") + month + QStringLiteral("00001"));
        requests::ApproveRequest(conn, request.key, true, kEmployee, kDay);
        QCOMPARE(s.scalar(QStringLiteral("SELECT PURC_NO || ':' || APPR_GUBUN || ':' || APPR_DATE FROM OA010MS "
                                         "WHERE PURC_NO = :N"), {{QStringLiteral("N"), request.purcNo}}),
                 request.purcNo + QStringLiteral(":2:") + kDay);

        orders::OrderDraft order;
        order.key = {kDay, kSupplier, QString()};
        order.putDate = kDay;
        order.purcNo = request.purcNo;
        order.lines = {{QString(), QString(), QString(), kItem, 2, 98000, 196000, QString()}};
        order.key.ordeNum = orders::writeOrder(conn, order);
        QCOMPARE(order.ordeNo, QStringLiteral("OR") + month + QStringLiteral("00001"));
        orders::confirmOrder(conn, order.key, true, kEmployee, kDay);
        QCOMPARE(s.scalar(QStringLiteral("SELECT APPR_GUBUN FROM OB010MS WHERE ORDE_NO = :N"),
                          {{QStringLiteral("N"), order.ordeNo}}),
                 QStringLiteral("2"));

        receiving::ReceiptDraft receipt;
        receipt.key = {kDay, kSupplier, QString()};
        receipt.strgCode = kWarehouse;
        receipt.inspEmpNo = kEmployee;
        receipt.lines = {{kItem, 2, 98000, QStringLiteral("1"), QString(), QString(), QString()}};
        receiving::writeReceipt(conn, receipt);
        QCOMPARE(receipt.inspNo, QStringLiteral("IN") + month + QStringLiteral("00001"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT INSP_NO FROM OC010MS WHERE INSP_DATE = :D AND C_CODE = :C AND INSP_NUM = :N"),
                          {{QStringLiteral("D"), kDay}, {QStringLiteral("C"), kSupplier}, {QStringLiteral("N"), receipt.key.inspNum}}),
                 receipt.inspNo);
        const auto stock = [&] {
            return s.scalar(QStringLiteral("SELECT COALESCE(SUM(STOC_QTY),0) FROM OZ010MS WHERE STOC_YYMM = :M "
                                           "AND STRG_CODE = :S AND ITEM_CODE = :I"),
                            {{QStringLiteral("M"), month}, {QStringLiteral("S"), kWarehouse}, {QStringLiteral("I"), kItem}})
                .toDouble();
        };
        const double before = stock();
        {
            db::Transaction tx(conn);
            receiving::confirmReceipt(conn, receipt.key, kDay, kEmployee);
            tx.commit();
        }
        QCOMPARE(s.scalar(QStringLiteral("SELECT PUT_DATE FROM OC010MS WHERE INSP_NO = :N"),
                          {{QStringLiteral("N"), receipt.inspNo}}),
                 kDay);
        QVERIFY(stock() > before);
    }

    // A month through its closings and their cancels, each refused outside
    // the state it runs from; a day closed and reopened.
    void closingsThroughTheirFunctions()
    {
        TestSession s;
        db::Connection &conn = s.conn();
        // Every day of the month closed first, as the purchase closing asks.
        const QString month = QStringLiteral("2026-02"), closed = QStringLiteral("202602");
        for (QDate day(2026, 2, 1); day.month() == 2; day = day.addDays(1))
            QCOMPARE(closing::CloseDay(conn, day.toString(Qt::ISODate)), QString());
        QCOMPARE(monthFlags(s, closed), QString());

        using Write = void (*)(db::Connection &, const QString &);
        const QList<std::tuple<const char *, Write, QString>> steps = {
            {"system closing of an open month", &closing::CloseSystemMonth, QString()},
            {"purchase cancel of an open month", &closing::CancelPurchaseMonth, QString()},
            {"purchase closing", &closing::ClosePurchaseMonth, QStringLiteral("YN")},
            {"purchase closing twice", &closing::ClosePurchaseMonth, QString()},
            {"system cancel before the system closing", &closing::CancelSystemMonth, QString()},
            {"system closing", &closing::CloseSystemMonth, QStringLiteral("YY")},
            {"purchase cancel of a system-closed month", &closing::CancelPurchaseMonth, QString()},
            {"system cancel", &closing::CancelSystemMonth, QStringLiteral("YN")},
            {"purchase cancel", &closing::CancelPurchaseMonth, QStringLiteral("NN")},
            {"purchase closing again", &closing::ClosePurchaseMonth, QStringLiteral("YN")},
        };
        for (const auto &[what, write, flags] : steps) {
            const QString was = monthFlags(s, closed);
            if (flags.isEmpty()) {
                QVERIFY_THROWS_EXCEPTION(ERefusal, write(conn, month));
                QVERIFY2(monthFlags(s, closed) == was, what);
            } else {
                write(conn, month);
                QVERIFY2(monthFlags(s, closed) == flags, what);
            }
        }
        QCOMPARE(s.scalar(QStringLiteral("SELECT U_EMP_NO FROM OZ030MS WHERE CLOS_YYMM = :M"), {{QStringLiteral("M"), closed}}),
                 kEmployee);

        // A day of a purchase-closed month is not reopened; an open day closes and reopens.
        QVERIFY_THROWS_EXCEPTION(ERefusal, closing::ReopenDays(conn, {month + QStringLiteral("-10")}));
        QCOMPARE(closing::CloseDay(conn, kDay), QString());
        QCOMPARE(s.scalar(QStringLiteral("SELECT CLOS_CHK || ':' || U_EMP_NO FROM OZ060MS WHERE CLOS_DATE = :D"),
                          {{QStringLiteral("D"), kDay}}),
                 QStringLiteral("Y:") + kEmployee);
        closing::ReopenDays(conn, {kDay});
        QCOMPARE(s.scalar(QStringLiteral("SELECT CLOS_CHK FROM OZ060MS WHERE CLOS_DATE = :D"), {{QStringLiteral("D"), kDay}}),
                 QStringLiteral("N"));
    }

    // A procedure's refusal reaches the user in the procedure's own words,
    // in the information box, and leaves nothing behind.
    void refusedProcedureShowsItsMessage()
    {
        TestSession s;
        DialogRecorder dialogs;
        QVERIFY(!RunUserAction([&] {
            db::Transaction tx(s.conn());
            db::call::closePurchaseMonth(s.conn(), QStringLiteral("202611"), kEmployee);
            tx.commit();
        }));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Info);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("[PR_O_STOCK_TOTAL_AVERAGE] ")), qPrintable(dialogs.lastText()));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("일마감 되지 않았습니다")), qPrintable(dialogs.lastText()));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ030MS WHERE CLOS_YYMM = '202611' AND ORDE_CLOSE = 'Y'")),
                 QStringLiteral("0"));
    }

    // An approval run holds its transaction open while it works through the
    // documents: the numbers it draws come from a connection of their own, so
    // that another workstation saving a document of the kind meanwhile does
    // not wait for the run to end.
    void approvalRunHoldsNoNumberCounter()
    {
        TestSession s;
        if (s.conn().engine() != db::Engine::PostgreSQL)
            QSKIP("SQLite has one writer at a time: a run always keeps the others waiting");
        auto other = testdb::connect(s.alias());
        db::Query::scalar(*other, QStringLiteral("SELECT set_config('lock_timeout', '3s', false)"));
        QString inRun;
        {
            db::call::NumbersApart apart(s.conn());
            db::Transaction run(s.conn());
            inRun = db::call::drawNumber(s.conn(), QStringLiteral("DE"), kDay);
            // The other workstation draws while the run is still open.
            db::Transaction save(*other);
            QCOMPARE(db::call::drawNumber(*other, QStringLiteral("DE"), kDay), QStringLiteral("DE20261100002"));
            save.commit();
        }   // the run is taken back: its number stays used
        QCOMPARE(inRun, QStringLiteral("DE20261100001"));
        QCOMPARE(db::call::drawNumber(s.conn(), QStringLiteral("DE"), kDay), QStringLiteral("DE20261100003"));
        // Without it, a number is drawn in the caller's transaction and given back with it.
        {
            db::Transaction tx(s.conn());
            QCOMPARE(db::call::drawNumber(s.conn(), QStringLiteral("DE"), kDay), QStringLiteral("DE20261100004"));
        }
        QCOMPARE(db::call::drawNumber(s.conn(), QStringLiteral("DE"), kDay), QStringLiteral("DE20261100004"));
    }
};

QTEST_MAIN(TestWriteLayer)
#include "tst_write_layer.moc"
