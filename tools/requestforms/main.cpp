// Writes the pictures of a demo request of docs/: the request form and its
// resolution (the companies' prices and terms the demo history recorded),
// each as PDF with its first page as PNG.
//   purchasing-requestforms DEMO_ALIAS OUTPUT_DIR
// DEMO_ALIAS must be a database made with "purchasing-db demo"; it is only read.

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/requests/OAP010.h"
#include "modules/requests/ResolutionReport.h"
#include "reports/Report.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-requestforms"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("P0000001"), QStringLiteral("한지원"));
    if (!demo.isOpen())
        return 1;
    db::Connection &conn = demo.conn();
    try {
        // The latest request the demo history wrote a resolution for.
        const QString purcNo = db::Query::scalar(conn, QStringLiteral(
            "SELECT MAX(PURC_NO) FROM OA010DT WHERE A_COST_AMT > 0 AND A_ESTI_NAME <> ''"));
        if (purcNo.isEmpty()) {
            std::fprintf(stderr, "no request with a resolution: load the database with \"purchasing-db demo\"\n");
            return 1;
        }
        TfrmOAP010 form;
        form.open(conn, purcNo);
        if (!WriteDocumentPictures(form.prepare(), args.at(2), QStringLiteral("request-form")))
            return 1;
        ResolutionPrintout resolution(conn, purcNo, ResolutionPrintout::Purchase);
        if (!WriteDocumentPictures(resolution.prepare(), args.at(2), QStringLiteral("resolution")))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
