/*
 * Fills the purchase request, order, inspection and supplier return tables with fixed rows through
 * db::exec, and reads report previews back for the order report tests. write() puts down requests
 * first, then orders that name those request numbers, then inspections that name the orders, and
 * finally supplier returns. texts() and takePreview() work on the rendered document: takePreview()
 * opens a screen's preview with Shift+F11 and hands back its document, and texts() picks out the
 * text of every item with one name across all pages.
 */
#include "PurchaseReportFixture.h"
#include "db/Query.h"
#include "reports/Preview.h"

#include <QApplication>
#include <QtTest>

namespace reportfx {

namespace {

using db::exec;

// Every request is dated 2025-03-31 with APPR_GUBUN '2'; only its number, warehouse and PURC_NUM
// differ.
void request(db::Connection &conn, const QString &no, const QString &warehouse, int num)
{
    exec(conn, QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                              "VALUES ('2025-03-31', :S, :N, :NO, '2')"),
         {{"S", warehouse}, {"N", QString::number(num)}, {"NO", no}});
}

// One order detail row; an entry such as {"L1010001", 10, 100, 4} leaves the line open and not
// cancelled.
struct OrderLine {
    QString item;
    double qty;
    double cost;
    double received = 0;
    bool closed = false;
    bool cancelled = false;
};

// suffix is appended to both table names, so "_BK" writes into OB010MS_BK and OB010DT_BK. The
// header always has ORDE_NUM 1.
void order(db::Connection &conn, const QString &no, const QString &date, const QString &supplier, const QString &state,
           const QString &request, const QList<OrderLine> &lines, const QString &suffix = {})
{
    // Date, supplier and order number are shared by the header and every line, and each line adds
    // its own parameters to them.
    const db::Params key{{"D", date}, {"C", supplier}, {"NO", no}};
    exec(conn, QStringLiteral("INSERT INTO OB010MS%1 (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_NO, PURC_NO, APPR_GUBUN) "
                              "VALUES (:D, :C, 1, :NO, :P, :G)").arg(suffix),
         key + db::Params{{"P", request}, {"G", state}});
    int seq = 0;
    for (const OrderLine &l : lines) {
        // Line amounts are derived from qty and cost: OB1's first line, 10 at 100, gives AMT 1000,
        // TAX_AMT 100 and SUM_AMT 1100. The counter fills both ORDE_SEQ and PURC_SEQ and numbers
        // the remark, giving "비고1", "비고2".
        exec(conn, QStringLiteral("INSERT INTO OB010DT%1 (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_SEQ, ORDE_NO, PURC_NO, PURC_SEQ, "
                                  "  ITEM_CODE, QTY, COST_AMT, AMT, TAX_GUBUN, TAX_AMT, SUM_AMT, REMARK, PUT_QTY, PUT_END, ORDE_CANCEL) "
                                  "VALUES (:D, :C, 1, :S, :NO, :P, :S, :I, :Q, :COST, :A, '1', :T, :SUM, :R, :PUT, :END, :CAN)").arg(suffix),
             key + db::Params{{"S", QString::number(++seq)}, {"P", request}, {"I", l.item}, {"Q", QString::number(l.qty)},
                              {"COST", QString::number(l.cost)}, {"A", QString::number(l.qty * l.cost)},
                              {"T", QString::number(l.qty * l.cost / 10)}, {"SUM", QString::number(l.qty * l.cost * 1.1)},
                              {"R", QStringLiteral("비고%1").arg(seq)}, {"PUT", QString::number(l.received)},
                              {"END", l.closed ? "Y" : "N"}, {"CAN", l.cancelled ? "Y" : "N"}});
    }
}

struct InspectionLine {
    QString orderNo;
    int orderSeq;
    QString item;
    // In order: ordered, normal, bad and stocked quantity, line amount and tax. In IN4 these are
    // 2, 1.5, 0.5, 600, 6000 and 600.
    double qty, normal, bad, stockQty, amount, tax;
};

// An empty confirmed is written as it is into PUT_DATE, as IN3 does.
void inspection(db::Connection &conn, const QString &no, const QString &date, const QString &supplier,
                const QString &warehouse, const QString &confirmed, const QList<InspectionLine> &lines)
{
    // The header's totals are the sums of its lines. IN2 gives PUT_AMT 100 + 10 = 110, TAX_AMT 10
    // + 1 = 11 and SUM_AMT 121.
    double amount = 0, tax = 0;
    for (const InspectionLine &l : lines) {
        amount += l.amount;
        tax += l.tax;
    }
    const db::Params key{{"D", date}, {"C", supplier}};
    exec(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_AMT, TAX_AMT, SUM_AMT, PUT_DATE) "
                              "VALUES (:D, :C, 1, :NO, :S, :A, :T, :SUM, :PUT)"),
         key + db::Params{{"NO", no}, {"S", warehouse}, {"A", QString::number(amount)}, {"T", QString::number(tax)},
                          {"SUM", QString::number(amount + tax)}, {"PUT", confirmed}});
    // A line with an empty orderNo gets an empty ORDE_SEQ whatever orderSeq holds. COST_AMT is
    // amount over qty, so IN4 gives 6000 / 2 = 3000.
    int seq = 0;
    for (const InspectionLine &l : lines)
        exec(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ORDE_NO, ORDE_SEQ, ITEM_CODE, "
                                  "  ORDE_QTY, NORM_QTY, BAD_QTY, PUT_QTY, COST_AMT, AMT, TAX_AMT, SUM_AMT) "
                                  "VALUES (:D, :C, 1, :S, :NO, :O, :OS, :I, :Q, :N, :B, :PQ, :COST, :A, :T, :SUM)"),
             key + db::Params{{"S", QString::number(++seq)}, {"NO", no}, {"O", l.orderNo},
                              {"OS", l.orderNo.isEmpty() ? QString() : QString::number(l.orderSeq)}, {"I", l.item},
                              {"Q", QString::number(l.qty)}, {"N", QString::number(l.normal)}, {"B", QString::number(l.bad)},
                              {"PQ", QString::number(l.stockQty)}, {"COST", QString::number(l.amount / l.qty)},
                              {"A", QString::number(l.amount)}, {"T", QString::number(l.tax)},
                              {"SUM", QString::number(l.amount + l.tax)}});
}

struct ReturnLine {
    QString item;
    double amount, tax;
    QString kind;   // '1' exchange, '2' return
};

// Every return goes to warehouse '110' with RETU_NUM 1, and every line has a quantity of 1.
void supplierReturn(db::Connection &conn, const QString &date, const QString &supplier, const QList<ReturnLine> &lines)
{
    const db::Params key{{"D", date}, {"C", supplier}};
    exec(conn, QStringLiteral("INSERT INTO OD030MS (RETU_DATE, C_CODE, RETU_NUM, STRG_CODE) VALUES (:D, :C, 1, '110')"), key);
    int seq = 0;
    for (const ReturnLine &l : lines)
        exec(conn, QStringLiteral("INSERT INTO OD030DT (RETU_DATE, C_CODE, RETU_NUM, RETU_SEQ, ITEM_CODE, QTY, AMT, TAX_AMT, RETU_GUBUN) "
                                  "VALUES (:D, :C, 1, :S, :I, 1, :A, :T, :K)"),
             key + db::Params{{"S", QString::number(++seq)}, {"I", l.item}, {"A", QString::number(l.amount)},
                              {"T", QString::number(l.tax)}, {"K", l.kind}});
}

} // namespace

// The request numbers PU1 to PU4 written first are the ones the orders below refer to.
void write(db::Connection &conn)
{
    request(conn, QStringLiteral("PU1"), QStringLiteral("110"), 1);
    request(conn, QStringLiteral("PU2"), QStringLiteral("210"), 1);
    request(conn, QStringLiteral("PU3"), QStringLiteral("100"), 1);
    request(conn, QStringLiteral("PU4"), QStringLiteral("310"), 1);

    // OB1 has one line partly received (4 of 10) and one fully received and closed.
    order(conn, "OB1", "2025-04-02", "100002", "2", "PU1",
          {{"L1010001", 10, 100, 4}, {"S2010001", 5, 20, 5, true}});
    order(conn, "OB2", "2025-04-03", "100019", "2", "PU2",
          {{"S1010001", 2, 3000.5}, {"P3010001", 3, 250, 0, false, true}});
    // OB3 names no request, and OB4 is the only order with state "3".
    order(conn, "OB3", "2025-04-05", "100002", "2", {}, {{"L1010002", 1.5, 1000}});
    order(conn, "OB4", "2025-04-06", "100025", "3", "PU4", {{"P3010001", 4, 250}});
    // OB5 has two lines of the same item, with quantities 2 and 0.7.
    order(conn, "OB5", "2025-04-10", "100025", "2", "PU3", {{"P3010001", 2, 250, 1}, {"P3010001", 0.7, 250, 0.4}});
    order(conn, "OB6", "2025-05-02", "100002", "2", "PU1", {{"L1010001", 7, 100}});
    // OB9 is dated 2010 and goes only into the _BK tables.
    order(conn, "OB9", "2010-03-01", "100002", "2", "PU1", {{"L1010001", 2, 100}}, QStringLiteral("_BK"));

    inspection(conn, "IN1", "2025-04-04", "100002", "110", "2025-04-04", {{"OB1", 1, "L1010001", 4, 4, 0, 4, 400, 0}});
    // IN2's second line has no order behind it.
    inspection(conn, "IN2", "2025-04-05", "100002", "110", "2025-04-06",
               {{"OB1", 2, "S2010001", 5, 5, 0, 5, 100, 10}, {{}, 0, "L1010002", 0.5, 0.5, 0, 0.5, 10, 1}});
    inspection(conn, "IN3", "2025-04-11", "100025", "100", {}, {{"OB5", 1, "P3010001", 1, 1, 0, 1, 250, 25}});
    inspection(conn, "IN4", "2025-04-20", "100019", "130", "2025-04-21", {{"OB2", 1, "S1010001", 2, 1.5, 0.5, 600, 6000, 600}});
    // IN5 is dated in March and IN6 is confirmed in May, both outside April.
    inspection(conn, "IN5", "2025-03-15", "100002", "110", "2025-03-15", {{{}, 0, "L1010001", 2, 2, 0, 2, 180, 0}});
    inspection(conn, "IN6", "2025-04-25", "100002", "110", "2025-05-02", {{"OB1", 1, "L1010001", 3, 3, 0, 3, 330, 0}});

    supplierReturn(conn, "2025-04-12", "100002", {{"L1010001", 100, 0, "2"}, {"L1010002", 10, 1, "1"}});
    supplierReturn(conn, "2025-04-15", "100003", {{"L1010001", 500, 0, "2"}});
}

// Items are collected page by page in their order on the page, so the same name on several pages
// gives several entries.
QStringList texts(const reports::Document &doc, const QString &name)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const reports::Item &item : doc.page(p).items)
            if (item.name == name)
                out << item.text;
    return out;
}

reports::Document takePreview(QWidget *screen)
{
    QWidget *focus = QApplication::focusWidget();
    // The key goes to the focused widget when it lies inside the screen, and otherwise to the
    // screen itself.
    QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen, Qt::Key_F11, Qt::ShiftModifier);
    auto *window = screen->findChild<reports::PreviewWindow *>();
    // If no preview window was opened, an empty document comes back.
    if (!window)
        return {};
    // The document is held by value, so it outlives the window that is closed and deleted below,
    // and the next call finds no stale preview.
    reports::Document doc = window->pane()->document();
    window->close();
    delete window;
    return doc;
}

} // namespace reportfx
