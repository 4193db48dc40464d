// Writes one PDF of every printout and catalogue report of the program for a
// month of a database, named by program id (or report file), for a person to
// leaf through, and a line for every text that does not read on paper
// (printout, page, band, field, text, what is wrong).
//   purchasing-printouts ALIAS DIR [YYYYMM]
// The month is the last closed one unless given. Exit status 0 only when
// every text fits; 1 when one does not; 2 on wrong arguments or a database
// that does not open.

#include "Printouts.h"
#include "common/DemoTool.h"
#include "reports/Fit.h"
#include "reports/Render.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    static const QRegularExpression yymm(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && !yymm.match(args.at(3)).hasMatch())) {
        std::fputs("usage: purchasing-printouts ALIAS DIR [YYYYMM]\n", stderr);
        return 2;
    }
    DemoSession session(args.at(1), QStringLiteral("A0000001"), QStringLiteral("관리자"));
    if (!session.isOpen())
        return 2;
    const QDir out(args.at(2));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 2;
    }
    const printouts::Month month = args.size() == 4 ? printouts::monthOf(args.at(3)) : printouts::lastClosedMonth(session.conn());
    std::printf("month %s\n", qPrintable(month.yymm));
    int faults = 0;
    for (const printouts::Printout &p : printouts::all()) {
        QVector<reports::Document> docs;
        try {
            docs = p.make(session.conn(), month);
        } catch (const std::exception &e) {
            std::printf("%s: failed: %s\n", qPrintable(p.id), e.what());
            ++faults;
            continue;
        }
        if (docs.isEmpty())
            std::printf("%s: nothing in %s\n", qPrintable(p.id), qPrintable(month.yymm));
        for (int i = 0; i < docs.size(); ++i) {
            const QString name = docs.size() == 1 ? p.id : QStringLiteral("%1-%2").arg(p.id).arg(i + 1);
            QString error;
            if (!reports::writePdf(docs.at(i), out.filePath(name + QStringLiteral(".pdf")), &error)) {
                std::printf("%s: %s\n", qPrintable(name), qPrintable(error));
                ++faults;
            }
            for (const reports::FitFault &f : reports::fitFaults(docs.at(i))) {
                std::printf("%s: %s\n", qPrintable(name), qPrintable(reports::describe(f)));
                ++faults;
            }
        }
    }
    return faults == 0 ? 0 : 1;
}
