// Stand-in for the family launcher: stores the scrambled password beside the
// client, starts it with the four values and hears its close notification.

#include "db/Connection.h"
#include "shell/LauncherLink.h"
#include "shell/Password.h"
#include "session/Session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(GetVersionText());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "vemo: stand-in for the launcher of the %1 client (purchasing and materials\n"
        "management). It stores the database password, scrambled, in SBUpdate.ini beside the\n"
        "client, starts the client with the launcher's four values (database alias, database\n"
        "user, employee number, user name) and hears the client's close notification.")
                                         .arg(kAppTitle.trimmed()));
    parser.addHelpOption();
    parser.addVersionOption();
    // The alias defaults to demo.db in vemo's own directory, and the client below to purchasing
    // there, so both run from one folder without options.
    const QCommandLineOption alias({QStringLiteral("a"), QStringLiteral("alias")}, QStringLiteral("Database alias."),
                                   QStringLiteral("alias"), QDir(app.applicationDirPath()).filePath(QStringLiteral("demo.db")));
    const QCommandLineOption user({QStringLiteral("u"), QStringLiteral("user")}, QStringLiteral("Database user."),
                                  QStringLiteral("user"), QStringLiteral("VMUSER"));
    const QCommandLineOption password({QStringLiteral("p"), QStringLiteral("password")},
                                      QStringLiteral("Database password, stored scrambled in SBUpdate.ini (default: "
                                                     "PGPASSWORD, else vmuser). Every user of the machine sees a command "
                                                     "line: prefer --password-file or PGPASSWORD."),
                                      QStringLiteral("password"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File whose first line is the database password."),
                                          QStringLiteral("file"));
    const QCommandLineOption empNo({QStringLiteral("e"), QStringLiteral("emp-no")}, QStringLiteral("Employee number."),
                                   QStringLiteral("emp"), QStringLiteral("A0000001"));
    const QCommandLineOption name({QStringLiteral("n"), QStringLiteral("name")}, QStringLiteral("Display name."),
                                  QStringLiteral("name"), QStringLiteral("관리자"));
    const QCommandLineOption client({QStringLiteral("c"), QStringLiteral("client")}, QStringLiteral("Client executable."),
                                    QStringLiteral("path"), QDir(app.applicationDirPath()).filePath(QStringLiteral("purchasing")));
    parser.addOptions({alias, user, password, passwordFile, empNo, name, client});
    // Help, version and unknown options are handled here and end the program before any password
    // is read or written.
    parser.process(app);

    // The client gets the password through SBUpdate.ini only, never on its command line.
    const QString clientPath = parser.value(client);
    // SBUpdate.ini goes into the directory of the --client executable, not vemo's.
    const QString clientDir = QFileInfo(clientPath).absolutePath();
    // Precedence: --password, then --password-file, then PGPASSWORD, then vmuser; when both
    // options are set, --password wins and the file is not read.
    QString secret = qEnvironmentVariable("PGPASSWORD", QStringLiteral("vmuser"));
    try {
        if (parser.isSet(password))
            secret = parser.value(password);
        else if (parser.isSet(passwordFile))
            secret = db::readPasswordFile(parser.value(passwordFile));
    } catch (const std::exception &e) {
        // A password file that cannot be read stops vemo with exit code 1 before anything is
        // stored or started.
        std::fprintf(stderr, "vemo: %s\n", e.what());
        return 1;
    }
    try {
        // Only PasswordFileError is tolerated here; the client is still started and relies on an
        // existing SBUpdate.ini, while other exceptions are not caught.
        WriteStoredPassword(clientDir, secret);
    } catch (const PasswordFileError &) {
        // A client installed where this user may not write keeps the password stored there.
        std::fprintf(stderr, "vemo: cannot write SBUpdate.ini in %s; the client reads the one there\n",
                     qPrintable(QDir::toNativeSeparators(clientDir)));
    }

    // The launcher's "window": the client writes WM_CHILD_CLOSED here on closing.
    QLocalServer launcher;
    // Removing an endpoint of the same name first lets listen succeed when an earlier run left one
    // behind.
    QLocalServer::removeServer(localEndpoint(kLauncherName));
    launcher.listen(localEndpoint(kLauncherName));
    QObject::connect(&launcher, &QLocalServer::newConnection, [&launcher] {
        // One newConnection signal may stand for several queued connections, so all pending
        // sockets are taken in a loop.
        while (QLocalSocket *s = launcher.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                // Whatever has arrived is read at once and trimmed; only a chunk equal to the
                // decimal text of WM_CHILD_CLOSED is reported, anything else is ignored.
                const QByteArray message = s->readAll().trimmed();
                if (message == QByteArray::number(WM_CHILD_CLOSED))
                    std::puts("vemo: the client is closing (WM_CHILD_CLOSED)");
            });
            // Each socket is deleted once the client disconnects.
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });

    QProcess child;
    // The client's standard output and error appear on vemo's own.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // vemo exits with the client's exit code.
    QObject::connect(&child, &QProcess::finished, &app, [&app](int code) { app.exit(code); });
    // A start failure, such as a missing executable, prints Qt's error text and ends with exit
    // code 1.
    QObject::connect(&child, &QProcess::errorOccurred, &app, [&app, &child](QProcess::ProcessError) {
        std::fprintf(stderr, "vemo: %s\n", qPrintable(child.errorString()));
        app.exit(1);
    });
    // The four values go as positional arguments in this order: alias, user, employee number,
    // name.
    child.start(clientPath, {parser.value(alias), parser.value(user), parser.value(empNo), parser.value(name)});
    // The event loop serves the local server until the client finishes or fails.
    return app.exec();
}
