// Writes two printout pictures of docs/ from the demo history: the orders
// of the first week of the last whole demo month by requesting warehouse
// (창고별 발주 현황, OBP020, a subtotal per warehouse) and the month's
// statement per document of the busiest supplier with a return in it
// (입고명세서(합계), OCP060), each as PDF and its first page as PNG.
//   purchasing-orderstatus DEMO_ALIAS OUTPUT_DIR

#include "common/DemoTool.h"
#include "db/Query.h"
#include "framework/Records.h"
#include "modules/orders/OrderStatus.h"
#include "modules/receiving/OCP060.h"

#include <QApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-orderstatus"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("P0000001"), QStringLiteral("한지원"));
    if (!demo.isOpen())
        return 1;
    db::Connection &conn = demo.conn();
    try {
        // The month before the newest order's month: a whole one.
        const QDate newest = QDate::fromString(db::Query::scalar(conn, QStringLiteral("SELECT MAX(ORDE_DATE) FROM OB010MS")), Qt::ISODate);
        const QDate first = QDate(newest.year(), newest.month(), 1).addMonths(-1);
        const QString start = first.toString(Qt::ISODate), end = first.addMonths(1).addDays(-1).toString(Qt::ISODate);

        const orders::OrderStatusKind kind{.key = orders::OrderStatusKind::ByWarehouse,
                                           .caption = QStringLiteral("창고별 발주 현황"),
                                           .printTitle = QStringLiteral("창고별 발주 현황"),
                                           .approval = {QStringLiteral("담    당"), QStringLiteral("팀   장"),
                                                        QStringLiteral("부  서  장"), QStringLiteral("본  부  장")}};
        const orders::OrderStatusSearch search{start, first.addDays(6).toString(Qt::ISODate)};
        widgets::RecordSet lines;
        OpenRecords(lines, conn, orders::OrderStatusSql(kind.key, false), search.params(kind));
        orders::OrderStatusPrintout orderStatus(QStringLiteral("OBP020"), kind);
        orderStatus.setSearch(kind, search);
        if (!WriteDocumentPictures(orderStatus.build(lines), args.at(2), QStringLiteral("order-status")))
            return 1;

        const QString supplier = db::Query::scalar(conn, QStringLiteral(
            "SELECT A.C_CODE FROM OC010MS A WHERE A.INSP_DATE BETWEEN :S AND :E "
            "GROUP BY A.C_CODE ORDER BY MAX(CASE WHEN EXISTS (SELECT 1 FROM OD030DT R WHERE R.C_CODE = A.C_CODE "
            "  AND R.RETU_GUBUN = '2' AND R.RETU_DATE BETWEEN :S AND :E) THEN 1 ELSE 0 END) DESC, COUNT(*) DESC, A.C_CODE LIMIT 1"),
            {{QStringLiteral("S"), start}, {QStringLiteral("E"), end}});
        const QString name = db::Query::scalar(conn, QStringLiteral("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = :C"),
                                               {{QStringLiteral("C"), supplier}});
        TfrmOCP060 statement;
        statement.setConditions({start + QStringLiteral(" ~ ") + end, name, QStringLiteral("전  체")});
        if (!WriteDocumentPictures(statement.build(conn, TfrmOCP060::params(start, end, supplier, {})), args.at(2),
                                   QStringLiteral("receiving-statement")))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
