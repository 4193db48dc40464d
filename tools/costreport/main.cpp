// Writes the daily food and beverage cost report pictures of docs/: OES070 on
// a day of the last closed week of a demo database, compiled with "마감(F3)"
// and its lines listed, and the first page of its printout with the group
// subtotals and the grand totals "TOTAL RESTRANTS". The day is the one of
// that week on which the outlets issued most (the kitchens' deliveries, issued
// as they arrive, come mid-week), so that today's figures show too.
//   purchasing-costreport DEMO_ALIAS OUTPUT_DIR

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/stock/OEP070.h"
#include "modules/stock/OES070.h"
#include "session/Session.h"
#include "widgets/Edits.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// The day of the last closed week on which the outlets issued most; empty
// when no day is closed.
QString reportDay(db::Connection &conn)
{
    const QDate lastClosed = QDate::fromString(db::Query::scalar(
        conn, QStringLiteral("SELECT TO_CHAR(MAX(CLOS_DATE),'YYYY-MM-DD') FROM OZ060MS WHERE CLOS_CHK = 'Y'")), Qt::ISODate);
    if (!lastClosed.isValid())
        return {};
    const QString busiest = db::Query::scalar(conn, QStringLiteral(
        "SELECT TO_CHAR(H.APPR_DATE,'YYYY-MM-DD') FROM OD010MS H "
        "JOIN OX060MS W ON W.STRG_CODE = H.STRG_CODE AND W.UPJANG_CODE IS NOT NULL "
        "JOIN OZ060MS C ON C.CLOS_DATE = H.APPR_DATE AND C.CLOS_CHK = 'Y' "
        "WHERE H.DELI_GUBUN IN ('1','2') AND H.APPR_GUBUN = '2' AND H.APPR_DATE BETWEEN :FROM AND :TO "
        "GROUP BY H.APPR_DATE ORDER BY COUNT(*) DESC, H.APPR_DATE DESC LIMIT 1"),
        {{QStringLiteral("FROM"), lastClosed.addDays(-6).toString(Qt::ISODate)},
         {QStringLiteral("TO"), lastClosed.toString(Qt::ISODate)}});
    return busiest.isEmpty() ? lastClosed.toString(Qt::ISODate) : busiest;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-costreport"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("A0000001"), QStringLiteral("관리자"));
    if (!demo.isOpen())
        return 1;
    gProjectId = QStringLiteral("PURCHASING");
    QString day;
    try {
        day = reportDay(demo.conn());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "purchasing-costreport: %s\n", e.what());
        return 1;
    }
    if (day.isEmpty()) {
        std::fputs("purchasing-costreport: the database has no closed day\n", stderr);
        return 1;
    }
    // A screen frees itself when it is closed, as quitting closes it.
    auto *screen = new TfrmOES070;
    screen->resize(1500, 470);
    screen->show();
    screen->findChild<widgets::MaskEdit *>(QStringLiteral("medYYMM"))->setPlainText(day);
    screen->bbtSearch->click();
    if (screen->RecordCount == 0) {
        std::fprintf(stderr, "purchasing-costreport: no report lines for %s\n", qPrintable(day));
        return 1;
    }
    try {
        TfrmOEP070 printout;
        if (!WriteDocumentPictures(printout.open(demo.conn(), day), args.at(2), QStringLiteral("cost-report-print")))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "purchasing-costreport: %s\n", e.what());
        return 1;
    }
    QTimer::singleShot(300, [&, screen] {
        const QString path = QDir(args.at(2)).filePath(QStringLiteral("cost-report.png"));
        screen->grab().save(path);
        std::printf("%s\n", qPrintable(path));
        app.quit();
    });
    return app.exec();
}
