// Writes the recipe work sheet picture of docs/: the demo recipe with the
// most ingredients, as the register prints it, as PDF with its first page as PNG.
//   purchasing-recipesheet DEMO_ALIAS OUTPUT_DIR
// DEMO_ALIAS must be a database made with "purchasing-db demo"; it is only read.

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/recipes/OHP010.h"
#include "reports/Report.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-recipesheet"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("K0000001"), QStringLiteral("이수진"));
    if (!demo.isOpen())
        return 1;
    db::Connection &conn = demo.conn();
    try {
        const QString reciCode = db::Query::scalar(conn, QStringLiteral(
            "SELECT RECI_CODE FROM OH010DT GROUP BY RECI_CODE ORDER BY COUNT(*) DESC, RECI_CODE LIMIT 1"));
        if (reciCode.isEmpty()) {
            std::fprintf(stderr, "no recipe: load the database with \"purchasing-db demo\"\n");
            return 1;
        }
        TfrmOHP010 sheet;
        sheet.open(conn, reciCode);
        if (!WriteDocumentPictures(sheet.prepare(), args.at(2), QStringLiteral("recipe-sheet")))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
