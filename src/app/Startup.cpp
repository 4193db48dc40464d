/*
 * Drives the client's start. A lone version request is answered before any window exists.
 * Otherwise ProgramStart takes the single-instance lock, shows the splash, builds the data module
 * and then the main window, and hands control to the Qt message loop. The splash is dropped once
 * the main window's FormCreate has run, whether it succeeded or not.
 */
#include "app/Startup.h"
#include "shell/LauncherLink.h"
#include "app/O0Main.h"
#include "session/Session.h"
#include "shell/ProgramIcon.h"
#include "shell/ZZC010.h"
#include "shell/ZZD000.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

bool IsVersionRequest(const QStringList &arguments)
{
    return arguments.size() == 1 && arguments.first() == QLatin1String("--version");
}

QString VersionReport()
{
    return QStringLiteral("purchasing %1\n"
                          "%2: the purchasing and materials management client of 온비리조트 (VEMO RESORT).\n"
                          "The launcher (vemo) starts it with four values: database alias, database user,\n"
                          "employee number, user name; the database password comes scrambled from\n"
                          "SBUpdate.ini beside the program.\n")
        .arg(GetVersionText(), kAppTitle.trimmed());
}

QString SplashResourceFile(const QString &appDir)
{
    const QString beside = QDir(appDir).filePath(QStringLiteral("MainImg.rcc"));
    const QString installed = QDir(appDir).filePath(QStringLiteral("../share/purchasing/MainImg.rcc"));
    // The file beside the executable wins when it exists, and also when neither file exists. Only
    // an installed file alone gives the cleaned share path.
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : QDir::cleanPath(installed);
}

ProgramStart::ProgramStart() = default;

ProgramStart::~ProgramStart()
{
    // Destroys the main window before the data module, the reverse of the order start() creates
    // them in.
    m_main.reset();
    m_data.reset();
}

bool ProgramStart::start(const QStringList &arguments, const QString &appDir)
{
    // When another instance holds the lock, start returns false before any window is made.
    m_instance = std::make_unique<SingleInstance>();
    if (!m_instance->acquire())
        return false;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(kAppTitle);
    // The window belongs to the desktop entry of the same name and shows its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kIconName));
    QApplication::setWindowIcon(ProgramIcon());

    auto splash = std::make_unique<TfrmZZC010>(SplashResourceFile(appDir));
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    m_data = std::make_unique<TfrmZZD000>(arguments, appDir);
    m_main = std::make_unique<TfrmO0Main>();
    const bool ready = m_main->FormCreate();
    splash.reset();
    if (!ready)
        return false;
    m_instance->setActivateHandler([w = m_main.get()] {
        w->showMaximized();
        w->raise();
        w->activateWindow();
    });
    m_main->showMaximized();
    return true;
}

int ProgramStart::run()
{
    return QApplication::exec();
}
