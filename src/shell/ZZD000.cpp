/*
 * Sets up the program's single database connection from the command line and the password file. It
 * checks that the database's schema version matches the program's and keeps a module-wide pointer
 * to the instance for instance(). The constructor records the application directory and the
 * workstation address in the session globals, and it passes any exception from configure to
 * ShowStandardError.
 */
#include "shell/ZZD000.h"
#include "db/Schema.h"
#include "framework/ErrorDisplay.h"
#include "session/Dialogs.h"
#include "shell/Password.h"
#include "session/Session.h"

#include <QDir>

namespace {
// Set by the constructor; the destructor clears it only when it still points at that instance.
TfrmZZD000 *theDataModule = nullptr;
} // namespace

bool IsTooManyUsersError(const db::DbError &e)
{
    if (e.sqlState() == QLatin1String("53300"))
        return true;
    // The server's texts for a full session table, wherever they stand in the message.
    for (const char *sign : {"53300", "too many clients", "too many connections",
                             "remaining connection slots are reserved", "ORA-00018", "ORA-00019"}) {
        if (e.message().contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

TfrmZZD000 *TfrmZZD000::instance() { return theDataModule; }

TfrmZZD000::TfrmZZD000(const QStringList &arguments, const QString &appDir, QObject *parent)
    : QObject(parent)
{
    theDataModule = this;
    SetProgramConnection(&dbsDB);
    setObjectName(QStringLiteral("frmZZD000"));
    if (dbsDB.isOpen())
        ShowError(kMsgAlreadyConnected);
    dbsDB.close();
    gAppDir = QDir::toNativeSeparators(appDir);
    // The trailing separator lets later code append file names directly, as in gAppDir +
    // "SBUpdate.ini".
    if (!gAppDir.endsWith(QDir::separator()))
        gAppDir += QDir::separator();
    gLocalIP = GetLocalIP();
    try {
        configure(arguments);
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
}

void TfrmZZD000::configure(const QStringList &arguments)
{
    // These are read before the count check: value() gives an empty string for a missing position,
    // so the employee globals are set even when the count is wrong.
    gEmpNo = arguments.value(2);
    gEmpName = arguments.value(3);
    if (arguments.size() != 4) {
        // The main window finds no connection and ends the program.
        ShowError(kMsgStandalone);
        return;
    }
    gDbUser = arguments.at(1);
    // Alias, user and the stored password; an unreadable stored value throws here and reaches the
    // constructor's catch.
    m_params = {arguments.at(0), arguments.at(1), ReadStoredPassword(arguments.at(1))};
    if (ConnectDatabase())
        gLocalIP = WorkstationAddress(dbsDB);
}

TfrmZZD000::~TfrmZZD000()
{
    DisconnectDatabase();
    if (theDataModule == this) {
        theDataModule = nullptr;
        SetProgramConnection(nullptr);
    }
}

bool TfrmZZD000::ConnectDatabase()
{
    // An already open connection is accepted as it is, without the version check.
    if (dbsDB.isOpen())
        return true;
    try {
        dbsDB.open(m_params);
    } catch (const db::DbError &e) {
        ShowError(IsTooManyUsersError(e) ? kMsgTooManyUsers : kMsgCannotConnect + e.message());
        return false;
    }
    // A database of another version has other tables than this program's
    // statements expect: nothing is read or written before it is upgraded.
    const db::SchemaVersion found = db::storedSchemaVersion(dbsDB);
    const db::SchemaVersion expected = db::programSchemaVersion();
    if (found == expected)
        return true;
    // Closing here means that later checks of isOpen(), such as BuildMenu's, see no connection.
    dbsDB.close();
    // A higher stored step asks the user for a newer program; a lower one shows the upgrade
    // command with the connection's alias.
    ShowError(found.step > expected.step ? kMsgNewerSchema.arg(found.text(), expected.text())
                                         : kMsgOlderSchema.arg(found.text(), expected.text(), m_params.alias));
    return false;
}

void TfrmZZD000::DisconnectDatabase() { dbsDB.close(); }

#include "moc_ZZD000.cpp"
