/*
 * Defines the start-up globals and the helpers that find the workstation's address, the version
 * text and the project id. ProjectId computes its value on the first call and keeps it in
 * gProjectId.
 */
#include "session/Session.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

QString gAppDir;
QString gLocalIP;
QString gEmpNo;
QString gEmpName;
QString gDbTitle;
QString gDbUser;
QString gProjectId;
QString gActingProgram;
QString gRoleSiteCode, gRoleSiteName;
QString gRoleTeamCode, gRoleTeamName;
QString gRoleOutletCode, gRoleOutletName;

namespace {

// The first IPv4 address of the list that is not a loopback (a Debian host
// names itself 127.0.1.1).
QString firstOutwardIPv4(const QList<QHostAddress> &addresses)
{
    for (const QHostAddress &a : addresses) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    }
    return {};
}

} // namespace

QString GetLocalIP()
{
    const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
    // When the host name does not resolve, the result is empty and the interfaces are not
    // searched.
    if (host.error() != QHostInfo::NoError)
        return {};
    const QString named = firstOutwardIPv4(host.addresses());
    // When the name resolves only to loopback or IPv6 addresses, the addresses of all interfaces
    // are searched instead.
    return named.isEmpty() ? firstOutwardIPv4(QNetworkInterface::allAddresses()) : named;
}

QString WorkstationAddress(db::Connection &conn)
{
    if (conn.engine() == db::Engine::PostgreSQL) {
        // NULL over a local socket; an IPv6 peer does not fit the audit column.
        const QHostAddress seen(db::Query::scalar(conn, QStringLiteral("SELECT HOST(INET_CLIENT_ADDR())")));
        bool isIPv4 = false;
        const quint32 ipv4 = seen.toIPv4Address(&isIPv4);
        // A NULL or IPv6 result from the server falls through to GetLocalIP().
        if (isIPv4)
            return QHostAddress(ipv4).toString();
    }
    return GetLocalIP();
}

QString GetVersionText()
{
    const QStringList parts = QStringLiteral(PURCHASING_VERSION).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0].toInt()).arg(parts[1].toInt()).arg(parts[2].toInt()).arg(parts[3].toInt());
}

QString ProjectId()
{
    // A value already set in gProjectId is kept; otherwise "purchasing.exe" would give
    // "PURCHASING".
    if (gProjectId.isEmpty())
        gProjectId = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toUpper();
    return gProjectId;
}
