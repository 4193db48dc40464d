// The purchasing and materials client. Started by the launcher with four
// values: database alias, database user, employee number, user name.

#include "shell/ProgramApplication.h"
#include "app/Startup.h"
#include "framework/ScreenLayout.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before any window exists: a terminal without a display may ask.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (IsVersionRequest(given)) {
        std::fputs(VersionReport().toUtf8().constData(), stdout);
        return 0;
    }

    ProgramApplication app(argc, argv);
    // Windows and lists keep what each user made of them (tests and tools keep nothing).
    SetLayoutFile(DefaultLayoutFile());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    ProgramStart program;
    if (!program.start(arguments, QApplication::applicationDirPath()))
        return 0;
    return program.run();
}
