// Reorder suggestions: the items under their stock norm with the shortfall,
// the current stock and the last supplier and price; the requests raised for
// the ticked lines, one per warehouse, numbered and written as the request
// entry writes them; nothing raised without a tick, nor twice.

#include "db/Query.h"
#include "modules/orders/OrderWrite.h"
#include "modules/receiving/ReceiptWrite.h"
#include "modules/requests/OAS050.h"
#include "modules/requests/RequestData.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QDate>
#include <QPushButton>
#include <QtTest>

namespace {

struct Days {
    QString today, month, lastMonth, nextMonth, tenDaysAgo, twoDaysAgo, tomorrow;
};

Days days(TestSession &session)
{
    const QDate today = QDate::fromString(session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")), Qt::ISODate);
    const auto month = [](const QDate &d) { return d.toString(QStringLiteral("yyyyMM")); };
    return {today.toString(Qt::ISODate), month(today), month(today.addMonths(-1)), month(today.addMonths(1)),
            today.addDays(-10).toString(Qt::ISODate), today.addDays(-2).toString(Qt::ISODate),
            today.addDays(1).toString(Qt::ISODate)};
}

void norm(db::Connection &conn, const char *strg, const char *item, const char *qty)
{
    db::exec(conn, QStringLiteral("INSERT INTO OX050MS (STRG_CODE, ITEM_CODE, LIMI_STOCK) VALUES (:S, :I, :Q)"),
             {{"S", strg}, {"I", item}, {"Q", qty}});
}

void stock(db::Connection &conn, const QString &month, const char *strg, const char *item, const char *qty)
{
    db::exec(conn, QStringLiteral("INSERT INTO OZ010MS (STOC_YYMM, STRG_CODE, ITEM_CODE, STOC_QTY) VALUES (:M, :S, :I, :Q)"),
             {{"M", month}, {"S", strg}, {"I", item}, {"Q", qty}});
}

void inspection(db::Connection &conn, const QString &date, const char *supplier, int num, const char *item, const char *cost)
{
    db::exec(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, ITEM_CODE, COST_AMT) "
                                  "VALUES (:D, :S, :N, 1, :I, :C)"),
             {{"D", date}, {"S", supplier}, {"N", QString::number(num)}, {"I", item}, {"C", cost}});
}

// Norms of the food store 110 and the drinks store 120 (both of department
// 1300) against their stock:
//   110 L1010001 한우 등심 1+        norm 10   stock 4 this month          short 6
//   110 L1010002 한우 안심 1+        norm 5    stock 5                     at its norm
//   110 L1010003 한우 채끝           norm 8    no stock row at all         short 8
//   110 L1010004 한우 양지(국거리)    norm 3    1 last month, 9 next month  short 2
//   110 L1010005 한우 사태           norm 0.7  stock 0.4                   short 0.3
//   110 L5020006 피자도우(12인치)     norm 4    stock 0, discontinued       not listed
//   120 L1010001 한우 등심 1+        norm 12   stock 2                     short 10
//   120 L1010002 한우 안심 1+        norm 1    stock 3                     above
// Inspections of L1010001: 100001 at 900 ten days ago, 100002 at 950 two
// days ago, 100003 at 999 tomorrow; of L1010005: 100001 at 45,000.5 two days ago.
void fixture(TestSession &session, const Days &d)
{
    db::Connection &conn = session.conn();
    norm(conn, "110", "L1010001", "10");
    norm(conn, "110", "L1010002", "5");
    norm(conn, "110", "L1010003", "8");
    norm(conn, "110", "L1010004", "3");
    norm(conn, "110", "L1010005", "0.7");
    norm(conn, "110", "L5020006", "4");
    norm(conn, "120", "L1010001", "12");
    norm(conn, "120", "L1010002", "1");
    stock(conn, d.month, "110", "L1010001", "4");
    stock(conn, d.month, "110", "L1010002", "5");
    stock(conn, d.lastMonth, "110", "L1010004", "1");
    stock(conn, d.nextMonth, "110", "L1010004", "9");
    stock(conn, d.month, "110", "L1010005", "0.4");
    stock(conn, d.month, "110", "L5020006", "0");
    stock(conn, d.month, "120", "L1010001", "2");
    stock(conn, d.month, "120", "L1010002", "3");
    inspection(conn, d.tenDaysAgo, "100001", 1, "L1010001", "900");
    inspection(conn, d.twoDaysAgo, "100002", 1, "L1010001", "950");
    inspection(conn, d.tomorrow, "100003", 1, "L1010001", "999");
    inspection(conn, d.twoDaysAgo, "100001", 2, "L1010005", "45000.5");
}

struct Screen : ScreenDriver<TfrmOAS050> {
    Screen() { form.resize(1400, 700); }
    widgets::RecordSet *list() { return form.masterRecords(); }
    void search(const QString &warehouse)
    {
        type("edtSTRG_CODE_S", warehouse);
        key(Qt::Key_F3);
    }
    // Space on the tick of the row of that warehouse and item.
    void tick(const QString &strg, const QString &item)
    {
        int row = -1;
        for (int r = 0; r < list()->recordCount(); ++r) {
            if (list()->value(r, QStringLiteral("STRG_CODE")).toString() == strg
                && list()->value(r, QStringLiteral("ITEM_CODE")).toString() == item)
                row = r;
        }
        QVERIFY2(row >= 0, qPrintable(strg + u' ' + item));
        auto *grid = field<widgets::DataGrid>("rgdOX050MS");
        grid->setFocus();
        grid->setCurrentCell(0, row);
        QTest::keyClick(grid, Qt::Key_Space);
    }
    // Each row as "warehouse item norm stock on-its-way shortfall supplier price request".
    QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < list()->recordCount(); ++r) {
            QStringList values;
            for (const char *f : {"STRG_CODE", "ITEM_CODE"})
                values << list()->value(r, QLatin1String(f)).toString();
            for (const char *f : {"LIMI_STOCK", "STOC_QTY", "MI_QTY", "SHORT_QTY"})
                values << QString::number(list()->value(r, QLatin1String(f)).toDouble());
            values << list()->value(r, QStringLiteral("C_CODE")).toString()
                   << QString::number(list()->value(r, QStringLiteral("COST_AMT")).toDouble())
                   << list()->value(r, QStringLiteral("PURC_NO")).toString();
            out << values.join(u' ').trimmed();
        }
        return out;
    }
};

// A document road of one request line of a warehouse, as the tables hold
// it: the request (its approval state and quantity, in purchase units),
// the order line taken from it (its quantity; -1: not ordered; cancelled or
// not), and what receipts of that order line put into stock (stock units),
// confirmed and only inspected.
struct Road {
    const char *strg;
    const char *appr;
    const char *item;
    double requested;
    double ordered = -1;
    bool cancelled = false;
    double received = 0;
    double inspected = 0;
};

void writeRoad(db::Connection &conn, const QString &day, int n, const Road &road)
{
    const QString no = QString::number(n);
    const QString purcNo = QStringLiteral("PU-ROAD-%1").arg(n), ordeNo = QStringLiteral("OR-ROAD-%1").arg(n);
    db::exec(conn, QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                                  "VALUES (:D, :S, :N, :NO, :A)"),
             {{"D", day}, {"S", road.strg}, {"N", no}, {"NO", purcNo}, {"A", road.appr}});
    db::exec(conn, QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, PURC_NO, ITEM_CODE, QTY, "
                                  "ORDER_SET_YN) VALUES (:D, :S, :N, 1, :NO, :I, :Q, :O)"),
             {{"D", day}, {"S", road.strg}, {"N", no}, {"NO", purcNo}, {"I", road.item},
              {"Q", QString::number(road.requested)}, {"O", road.ordered < 0 ? "N" : "Y"}});
    if (road.ordered < 0)
        return;
    db::exec(conn, QStringLiteral("INSERT INTO OB010MS (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_NO, PURC_NO, APPR_GUBUN) "
                                  "VALUES (:D, '100001', :N, :NO, :P, '2')"),
             {{"D", day}, {"N", no}, {"NO", ordeNo}, {"P", purcNo}});
    db::exec(conn, QStringLiteral("INSERT INTO OB010DT (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_SEQ, ORDE_NO, PURC_NO, PURC_SEQ, "
                                  "ITEM_CODE, QTY, PUT_QTY, ORDE_CANCEL) VALUES (:D, '100001', :N, 1, :NO, :P, 1, :I, :Q, :R, :C)"),
             {{"D", day}, {"N", no}, {"NO", ordeNo}, {"P", purcNo}, {"I", road.item}, {"Q", QString::number(road.ordered)},
              {"R", QString::number(road.received + road.inspected)}, {"C", road.cancelled ? "Y" : "N"}});
    int seq = 0;
    for (const auto &[qty, confirmed] : {std::pair{road.received, true}, std::pair{road.inspected, false}}) {
        if (qty <= 0)
            continue;
        const QString inspNum = QString::number(n * 10 + ++seq);
        const QString inspNo = QStringLiteral("IN-ROAD-%1").arg(inspNum);
        db::exec(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE) "
                                      "VALUES (:D, '100001', :N, :NO, :S, :P)"),
                 {{"D", day}, {"N", inspNum}, {"NO", inspNo}, {"S", road.strg}, {"P", confirmed ? day : QString()}});
        db::exec(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ORDE_NO, ORDE_SEQ, "
                                      "ITEM_CODE, PUT_QTY) VALUES (:D, '100001', :N, 1, :NO, :O, 1, :I, :Q)"),
                 {{"D", day}, {"N", inspNum}, {"NO", inspNo}, {"O", ordeNo}, {"I", road.item}, {"Q", QString::number(qty)}});
    }
}

QStringList table(TestSession &session, const QString &sql)
{
    db::Query q(session.conn(), sql);
    q.exec();
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.columns().size(); ++c)
            values << q.text(c);
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class TestOAS050 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exactly the items in use under their norm, at the stock of this month
    // (or the latest earlier one), with the supplier and price of the
    // latest inspection up to today; a warehouse narrows the list.
    void listsTheItemsUnderTheirNorm()
    {
        TestSession session;
        const Days d = days(session);
        fixture(session, d);
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("적정재고 미달 품목"));
        s.search(QString());
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.rows(), (QStringList{
            "110 L1010001 10 4 0 6 100002 950",
            "110 L1010005 0.7 0.4 0 0.3 100001 45000.5",
            "110 L1010004 3 1 0 2  0",
            "110 L1010003 8 0 0 8  0",
            "120 L1010001 12 2 0 10 100002 950",
        }));
        QCOMPARE(s.field<widgets::DataGrid>("rgdOX050MS")->footerText(0, 5), QStringLiteral("5"));
        QCOMPARE(s.list()->value(0, QStringLiteral("C_CODE_NM")).toString(), QStringLiteral("한우명가유통"));
        QCOMPARE(s.list()->value(0, QStringLiteral("STRG_CODE_NM")).toString(), QStringLiteral("식품창고"));

        s.search(QStringLiteral("120"));
        QCOMPARE(s.rows(), QStringList{"120 L1010001 12 2 0 10 100002 950"});
    }

    // The ticked lines become one request per warehouse, dated today, not
    // approved, with the warehouse's department: each line buys the
    // shortfall (required: the norm in whole units, rounded up; stock: the
    // current one) from the last supplier at the last price. The numbers
    // follow the month's last one and the day's serial of the warehouse, as
    // any request's do.
    void raisesTheShortfallsAsRequests()
    {
        TestSession session;
        const Days d = days(session);
        fixture(session, d);
        db::exec(session.conn(), QStringLiteral("INSERT INTO OZ090MS (ADMIN_GUBUN, ADMIN_YYMM, LAST_SERIAL) VALUES ('PU', :M, 41)"),
                 {{"M", d.month}});
        db::exec(session.conn(), QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                                                "VALUES (:D, '110', 1, 'PU-EARLIER', '3')"), {{"D", d.today}});
        DialogRecorder dialogs;
        Screen s;
        s.search(QString());
        s.tick(QStringLiteral("110"), QStringLiteral("L1010001"));
        s.tick(QStringLiteral("110"), QStringLiteral("L1010005"));
        s.tick(QStringLiteral("120"), QStringLiteral("L1010001"));
        QCOMPARE(s.form.tickedRows(), (QList<int>{0, 1, 4}));
        dialogs.answerYes();
        s.form.bbtRequest->setFocus();
        s.key(Qt::Key_Return);

        const QString first = QStringLiteral("PU%1%2").arg(d.month, QStringLiteral("00042"));
        const QString second = QStringLiteral("PU%1%2").arg(d.month, QStringLiteral("00043"));
        QCOMPARE(dialogs.texts(), (QStringList{"선택된 품목으로 구매의뢰를 작성하시겠습니까?",
                                               "구매의뢰를 작성하였습니다.\n" + first + ", " + second}));
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(table(session, QStringLiteral(
                     "SELECT STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN, DEPT_CODE, REMARK, TO_CHAR(PLAN_DATE,'YYYY-MM-DD') "
                     "FROM OA010MS WHERE PURC_NO <> 'PU-EARLIER' ORDER BY STRG_CODE")),
                 (QStringList{"110|2|" + first + "|3|1300|적정재고 미달|" + d.today,
                              "120|1|" + second + "|3|1300|적정재고 미달|" + d.today}));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS WHERE PURC_DATE = :D"), {{"D", d.today}}),
                 QStringLiteral("3"));
        QCOMPARE(table(session, QStringLiteral(
                     "SELECT STRG_CODE, PURC_SEQ, PURC_NO, ITEM_CODE, QTY, NEED_QTY, STOCK_QTY, C_CODE, COST_AMT, ESTI_AMT, "
                     "REMARK, ORDER_SET_YN, EMER_CHK FROM OA010DT ORDER BY STRG_CODE, PURC_SEQ")),
                 (QStringList{"110|1|" + first + "|L1010001|6|10|4|100002|950|950|적정재고 미달|N|N",
                              "110|2|" + first + "|L1010005|0.3|1|0.4|100001|45000.5|45000.5|적정재고 미달|N|N",
                              "120|1|" + second + "|L1010001|10|12|2|100002|950|950|적정재고 미달|N|N"}));

        // The list names the requests of the lines it raised, their ticks gone.
        QCOMPARE(s.form.tickedRows(), QList<int>{});
        QCOMPARE(s.rows().at(0), QString("110 L1010001 10 4 0 6 100002 950 " + first));
        QCOMPARE(s.rows().at(3), QStringLiteral("110 L1010003 8 0 0 8  0"));
        QCOMPARE(s.rows().at(4), QString("120 L1010001 12 2 0 10 100002 950 " + second));

        // A line raised once is not raised again while the list shows it.
        QTest::mouseClick(s.form.bbtSelectAll, Qt::LeftButton);
        QTest::mouseClick(s.form.bbtRequest, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("이미 구매의뢰를 작성한 품목이 선택되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT")), QStringLiteral("3"));
    }

    void onItsWay_data()
    {
        QTest::addColumn<QList<Road>>("roads");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");     // "on its way, shortfall" of the item's line in 110 (norm 100, no stock)
        const Road w{"110", "3", "L1010001", 2};
        QTest::newRow("a request waiting for approval") << QList<Road>{w} << "L1010001" << "2 98";
        QTest::newRow("an approved request") << QList<Road>{{"110", "2", "L1010001", 3}} << "L1010001" << "3 97";
        QTest::newRow("an approval cancelled") << QList<Road>{{"110", "1", "L1010001", 2}} << "L1010001" << "0 100";
        QTest::newRow("another warehouse's request") << QList<Road>{{"120", "2", "L1010001", 2}} << "L1010001" << "0 100";
        QTest::newRow("boxes of 24 cans") << QList<Road>{{"110", "2", "B1010002", 2}} << "B1010002" << "48 52";
        QTest::newRow("ordered, received in part") << QList<Road>{{"110", "2", "L1010001", 5, 5, false, 2, 1}}
                                                   << "L1010001" << "3 97";
        QTest::newRow("ordered other than requested") << QList<Road>{{"110", "2", "L1010001", 8, 5}} << "L1010001" << "5 95";
        QTest::newRow("received in full and beyond") << QList<Road>{{"110", "2", "L1010001", 5, 5, false, 6}}
                                                     << "L1010001" << "0 100";
        QTest::newRow("an order line cancelled") << QList<Road>{{"110", "2", "L1010001", 5, 5, true}} << "L1010001" << "0 100";
        QTest::newRow("boxes ordered, cans received") << QList<Road>{{"110", "2", "B1010002", 2, 2, false, 30}}
                                                      << "B1010002" << "18 82";
        QTest::newRow("lines add up") << QList<Road>{w, {"110", "2", "L1010001", 5, 5, false, 1.5}, {"120", "2", "L1010001", 9}}
                                      << "L1010001" << "5.5 94.5";
    }
    // What is on its way to the warehouse, in stock units, narrows the
    // shortfall: request lines not ordered (not of an approval cancelled),
    // and order lines less what confirmed receipts of them put into stock.
    void onItsWay()
    {
        QFETCH(QList<Road>, roads);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        TestSession session;
        const Days d = days(session);
        norm(session.conn(), "110", qPrintable(item), "100");
        int n = 0;
        for (const Road &road : roads)
            writeRoad(session.conn(), d.today, ++n, road);
        DialogRecorder dialogs;
        Screen s;
        s.search(QStringLiteral("110"));
        QCOMPARE(s.list()->recordCount(), 1);
        QCOMPARE(QString::number(s.list()->value(0, QStringLiteral("MI_QTY")).toDouble()) + u' '
                     + QString::number(s.list()->value(0, QStringLiteral("SHORT_QTY")).toDouble()),
                 shown);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The road of a shortfall: listed; its request raised (in purchase units:
    // whole boxes of 24 cans for 50 cans) covers it and the next search
    // leaves it out, while another warehouse's shortfall of the item stays;
    // with a norm raised since, it is listed again with what the request has
    // on its way and what is still short; an order of it received in part
    // counts what is left of the order once the receipt is confirmed.
    void onItsWayIsNotSuggestedAgain()
    {
        TestSession session;
        const Days d = days(session);
        fixture(session, d);
        db::Connection &conn = session.conn();
        norm(conn, "120", "B1010002", "60");
        stock(conn, d.month, "120", "B1010002", "10");
        DialogRecorder dialogs;
        Screen s;
        s.search(QString());
        QVERIFY(s.rows().contains(QStringLiteral("120 B1010002 60 10 0 50  0")));
        s.tick(QStringLiteral("110"), QStringLiteral("L1010001"));
        s.tick(QStringLiteral("120"), QStringLiteral("B1010002"));
        dialogs.answerYes();
        QTest::mouseClick(s.form.bbtRequest, Qt::LeftButton);
        QCOMPARE(table(session, QStringLiteral("SELECT STRG_CODE, ITEM_CODE, QTY FROM OA010DT ORDER BY STRG_CODE")),
                 (QStringList{"110|L1010001|6", "120|B1010002|3"}));

        s.key(Qt::Key_F3);
        QCOMPARE(s.rows(), (QStringList{
            "110 L1010005 0.7 0.4 0 0.3 100001 45000.5",
            "110 L1010004 3 1 0 2  0",
            "110 L1010003 8 0 0 8  0",
            "120 L1010001 12 2 0 10 100002 950",
        }));

        db::exec(conn, QStringLiteral("UPDATE OX050MS SET LIMI_STOCK = 12 WHERE STRG_CODE = '110' AND ITEM_CODE = 'L1010001'"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.rows().at(0), QStringLiteral("110 L1010001 12 4 6 2 100002 950"));

        // Approved and ordered whole; 2.5 of the 6 delivered, inspected and then confirmed.
        requests::RequestKey request{d.today, QStringLiteral("110"), QStringLiteral("1")};
        const QString purcNo = session.scalar(QStringLiteral("SELECT PURC_NO FROM OA010MS WHERE STRG_CODE = '110'"));
        orders::OrderDraft order;
        order.key = {d.today, QStringLiteral("100002"), QString()};
        order.purcNo = purcNo;
        order.lines = {{QString(), purcNo, QStringLiteral("1"), QStringLiteral("L1010001"), 6, 950, 5700, QString()}};
        receiving::ReceiptDraft receipt;
        receipt.key = {d.today, QStringLiteral("100002"), QString()};
        receipt.strgCode = QStringLiteral("110");
        receipt.inspEmpNo = QStringLiteral("A0000001");
        {
            db::Transaction tx(conn);
            requests::ApproveRequest(conn, request, true, QStringLiteral("A0000001"), d.today);
            order.key.ordeNum = orders::writeOrder(conn, order);
            orders::confirmOrder(conn, order.key, true, QStringLiteral("A0000001"), d.today);
            receipt.lines = {{QStringLiteral("L1010001"), 2.5, 950, QStringLiteral("2"), QString(), order.ordeNo, QStringLiteral("1")}};
            receiving::writeReceipt(conn, receipt);
            tx.commit();
        }
        s.key(Qt::Key_F3);
        QCOMPARE(s.rows().at(0), QStringLiteral("110 L1010001 12 4 6 2 100002 950"));
        {
            db::Transaction tx(conn);
            receiving::confirmReceipt(conn, receipt.key, d.today, QStringLiteral("A0000001"));
            tx.commit();
        }
        s.key(Qt::Key_F3);
        QCOMPARE(s.rows().at(0), QStringLiteral("110 L1010001 12 6.5 3.5 2 100002 950"));
        // As the user reads it: beside the stock, titled as the other quantities.
        auto *grid = s.field<widgets::DataGrid>("rgdOX050MS");
        const int onItsWay = grid->columnIndex(QStringLiteral("MI_QTY"));
        QCOMPARE(grid->column(onItsWay).title, QStringLiteral("발주잔량"));
        QCOMPARE(grid->column(onItsWay - 1).field, QStringLiteral("STOC_QTY"));
        QCOMPARE(grid->cellText(onItsWay, 0), QStringLiteral("3.5"));
        QVERIFY2(dialogs.texts().size() == 2, qPrintable(dialogs.texts().join(u'\n')));
    }

    // Nothing ticked raises nothing and says so; "No" to the question
    // raises nothing either, and the ticks stay.
    void nothingRaisedWithoutATickOrAYes()
    {
        TestSession session;
        fixture(session, days(session));
        DialogRecorder dialogs;
        Screen s;
        s.search(QStringLiteral("110"));
        QTest::mouseClick(s.form.bbtRequest, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{"구매의뢰할 품목을 선택하세요"});
        QTest::mouseClick(s.form.bbtSelectAll, Qt::LeftButton);
        dialogs.answerNo();
        QTest::mouseClick(s.form.bbtRequest, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("선택된 품목으로 구매의뢰를 작성하시겠습니까?"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS")), QStringLiteral("0"));
        QCOMPARE(s.form.tickedRows().size(), 4);
    }
};

QTEST_MAIN(TestOAS050)
#include "tst_OAS050.moc"
