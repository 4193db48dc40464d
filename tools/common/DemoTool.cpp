/*
 * Sets up the demo command-line tools. DemoSession answers every box by printing it to standard
 * error and declining when the platform is offscreen, writes the stored password, then opens the
 * data module with the alias, the database user and the employee. HasDemoAndOutputArguments checks
 * the command line, and WriteDocumentPictures writes a report as a PDF plus a PNG of its first
 * page.
 */
#include "DemoTool.h"

#include "reports/Render.h"
#include "session/Dialogs.h"
#include "shell/Password.h"

#include <QGuiApplication>

#include <QDir>
#include <cstdio>

namespace {

// Off the screen nobody answers a box: it is written to standard error and
// answered No (a file dialog cancelled, a dialog rejected), so that a tool
// stops with the message instead of waiting for ever.
class UnattendedDialogs : public DialogResponder {
public:
    bool message(MessageKind, const QString &caption, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return false;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // Zero is QDialog::Rejected, so every dialog reads as cancelled.
    int execDialog(QDialog *) override { return 0; }
};

} // namespace

DemoSession::DemoSession(const QString &alias, const QString &empNo, const QString &empName)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Static, so the address handed to setDialogResponder stays valid after the constructor
        // returns.
        static UnattendedDialogs unattended;
        setDialogResponder(&unattended);
    }
    // Written into the session's own app directory before the data module below is made on that
    // same directory.
    WriteStoredPassword(m_appDir.path(), qEnvironmentVariable("PGPASSWORD", QStringLiteral("vmuser")));
    m_data = std::make_unique<TfrmZZD000>(
        QStringList{alias, qEnvironmentVariable("PGUSER", QStringLiteral("VMUSER")), empNo, empName}, m_appDir.path());
}

bool HasDemoAndOutputArguments(const QStringList &args, const char *tool)
{
    // The program name, the alias and the output directory; any other count prints the usage.
    if (args.size() == 3)
        return true;
    std::fprintf(stderr, "usage: %s DEMO_ALIAS OUTPUT_DIR\n", tool);
    return false;
}

bool WriteDocumentPictures(const reports::Document &doc, const QString &outputDir, const QString &name)
{
    const QDir out(outputDir);
    QString error;
    if (!reports::writePdf(doc, out.filePath(name + QStringLiteral(".pdf")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QString png = out.filePath(name + QStringLiteral(".png"));
    // The PDF is written first, so a failed PNG still leaves it on disk.
    if (!reports::pageImage(doc, 0, 1.25).save(png)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
        return false;
    }
    std::printf("%s\n", qPrintable(png));
    return true;
}
