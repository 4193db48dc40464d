// Writes the order form picture of docs/: a demo order (a request of the
// kitchen taken into an order, confirmed) in a scratch demo database, its
// order form as PDF and its first page as PNG.
//   purchasing-orderform DEMO_ALIAS OUTPUT_DIR
// DEMO_ALIAS must be a scratch database made with "purchasing-db demo": the
// order is added to it.

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/orders/OBP010.h"
#include "modules/orders/OrderWrite.h"
#include "modules/requests/RequestData.h"
#include "reports/Report.h"

#include <QApplication>
#include <cstdio>

namespace {

// One line of the demo order: item code, quantity, unit cost and a remark that may be empty. The
// line amount is not stored here; it is computed from quantity and cost.
struct DemoLine {
    const char *item;
    double qty;
    double cost;
    const char *remark;
};

// Five lines, each turned into an order line whose amount is qty × cost. The first line gives 30 ×
// 26000 = 780000.
const DemoLine kLines[] = {
    {"L1020001", 30, 26000, "조식 뷔페"},
    {"L1020002", 25, 24000, "연회 바비큐"},
    {"L1020006", 12, 17000, ""},
    {"L1030002", 20, 17000, "샐러드 바"},
    {"L1030005", 15, 12500, "과세 품목"},
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exits with 2 when the argument check fails; every later failure exits with 1.
    if (!HasDemoAndOutputArguments(args, "purchasing-orderform"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("P0000001"), QStringLiteral("한지원"));
    if (!demo.isOpen())
        return 1;
    db::Connection &conn = demo.conn();
    try {
        // Every date of the demo is the database's current day, so request, approval, order and
        // confirmation all fall on one day by the database's clock.
        const QString date = db::Query::scalar(conn, QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
        requests::RequestHeader request{{date, QStringLiteral("110"), QString()}, QString(), date, QStringLiteral("이수진"),
                                        QStringLiteral("033-330-2210"), QString(), QStringLiteral("1300")};
        // The returned request number goes into the key before approval, which finds the request
        // by that key.
        request.key.purcNum = requests::WriteRequest(conn, request, {}, true);
        requests::ApproveRequest(conn, request.key, true, QStringLiteral("P0000001"), date);
        const QString purcNo = request.purcNo;

        orders::OrderDraft draft;
        draft.key = {date, QStringLiteral("100001"), QString()};
        draft.putDate = date;
        draft.purcNo = purcNo;
        draft.ordeChar = QStringLiteral("한지원");
        draft.ordeTel = QStringLiteral("033-330-7012");
        draft.inspChar = QStringLiteral("정민호");
        draft.inspTel = QStringLiteral("033-330-7030");
        draft.document = QStringLiteral("세금계산서,거래명세표");
        draft.giveTerm = QStringLiteral("발주 후 2일 이내");
        draft.paymTerm = QStringLiteral("익월현금");
        draft.deliTerm = QStringLiteral("현장하차도");
        draft.repaTerm = QStringLiteral("납품 후 7일");
        draft.remark = QStringLiteral("냉장 차량으로 오전 10시 이전 납품");
        for (const DemoLine &d : kLines) {
            orders::OrderLine line;
            line.itemCode = QString::fromLatin1(d.item);
            line.qty = d.qty;
            line.costAmt = d.cost;
            line.amt = d.qty * d.cost;
            line.remark = QString::fromUtf8(d.remark);
            draft.lines << line;
        }
        // The returned order number completes the key that confirmation and the form then use to
        // find the order.
        draft.key.ordeNum = orders::writeOrder(conn, draft);
        orders::confirmOrder(conn, draft.key, true, QStringLiteral("P0000001"), date);

        TfrmOBP010 form;
        form.open(conn, draft.key.ordeDate, draft.key.cCode, draft.key.ordeNum);
        if (!WriteDocumentPictures(form.prepare(), args.at(2), QStringLiteral("order-form")))
            return 1;
    } catch (const std::exception &e) {
        // Any exception thrown by the steps above ends up here, and its message goes to standard
        // error.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
