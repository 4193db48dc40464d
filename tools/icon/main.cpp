// Writes the program's icon as the pictures a desktop's menu takes: a PNG per
// size under FOLDER/<size>x<size>/apps/ (the layout of the hicolor theme).

#include "shell/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("usage: purchasing-icon FOLDER\n", stderr);
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QDir(args.first()).filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = QDir(dir).filePath(QString::fromLatin1(kIconName) + QStringLiteral(".png"));
        if (!QDir().mkpath(dir) || !DrawProgramIcon(size).save(file)) {
            std::fprintf(stderr, "purchasing-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
