// Writes the work schedule picture of docs/: the schedule (작업 스케쥴 현황)
// of the maintenance parts for the last ten days of the demo history's work
// requests, as PDF and its first page as PNG.
//   purchasing-workschedule DEMO_ALIAS OUTPUT_DIR
// DEMO_ALIAS is a database made with "purchasing-db demo"; nothing is written to it.

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/work/OFP010.h"
#include "reports/Report.h"

#include <QApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-workschedule"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("M0000001"), QStringLiteral("윤성호"));
    if (!demo.isOpen())
        return 1;
    try {
        const QDate last = QDate::fromString(
            db::Query::scalar(demo.conn(), QStringLiteral("SELECT TO_CHAR(MAX(JOB_DATE),'YYYY-MM-DD') FROM OF010MS")), Qt::ISODate);
        if (!last.isValid()) {
            std::fputs("no work request in the demo database\n", stderr);
            return 1;
        }
        const QDate first = last.addDays(-9);
        TfrmOFP010 form;
        form.setHeader(first.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ~ ") + last.toString(QStringLiteral("yyyy/MM/dd")),
                       QStringLiteral("전  체"), QStringLiteral("[] "));
        form.openQuery(demo.conn(), {{QStringLiteral("JOB_DATE_S"), first.toString(Qt::ISODate)},
                                     {QStringLiteral("JOB_DATE_E"), last.toString(Qt::ISODate)},
                                     {QStringLiteral("WORK_DEPT"), QStringLiteral("61")},
                                     {QStringLiteral("RECEIPT"), QString()},
                                     {QStringLiteral("WORK_EMP_NO_SH"), QString()}});
        if (!WriteDocumentPictures(form.prepare(), args.at(2), QStringLiteral("work-schedule")))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
