#pragma once
// Reading back written PDF files with the poppler tools, when installed.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool havePdfTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Output of a poppler tool (pdftotext, pdffonts, pdfinfo) for `file`.
inline QString pdfTool(const QString &tool, const QString &file, QStringList arguments = {})
{
    QProcess p;
    arguments << file;
    if (tool == QLatin1String("pdftotext"))
        arguments << QStringLiteral("-");
    p.start(tool, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page `page` (from 1) of a PDF file as the paper shows it, one pixel a
// page pixel (96 dpi); a null image without pdftoppm.
inline QImage pdfPageImage(const QString &file, int page = 1)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return QImage();
    const QString base = file + QStringLiteral(".page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), file, base});
    p.waitForFinished(30000);
    return QImage(base + QStringLiteral(".png"));
}
