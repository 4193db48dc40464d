/*
 * Runs one workstation process. It reads its existing log, opens its own connection and registers
 * it as the program connection, and builds a Desk whose seed varies with the workstation number
 * and the count of earlier starts. It logs a start and resumes from the earlier records, then
 * loops until the end time, either closing the day or acting out a weighted random action kind.
 * Lost connections are only waited out. Other errors are logged and counted and make the exit code
 * 3.
 */
#include "Workstation.h"

#include "ActionLog.h"
#include "Desk.h"
#include "Kinds.h"

#include "db/Connection.h"
#include "session/Database.h"
#include "session/Session.h"

#include <QDateTime>
#include <QThread>

#include <cstdio>

namespace soak {

namespace {

// Weighted choice: with weights 3 and 1 the total is 4, a roll of 2 lands in the first kind and a
// roll of 3 in the second. When no kind matches, the first one is returned.
const ActionKind &pickKind(Desk &desk)
{
    int total = 0;
    for (const ActionKind &kind : actionKinds())
        total += kind.weight;
    int roll = desk.pick(total);
    for (const ActionKind &kind : actionKinds()) {
        if (roll < kind.weight)
            return kind;
        roll -= kind.weight;
    }
    return actionKinds().first();
}

// The number of earlier starts, which shifts the seed of a restarted workstation.
int startsIn(const QList<QJsonObject> &records)
{
    int starts = 0;
    for (const QJsonObject &r : records)
        starts += r.value(QStringLiteral("rec")).toString() == QLatin1String("start");
    return starts;
}

} // namespace

int runWorkstation(const WorkstationOptions &options)
{
    // Read before the ActionLog is opened, so the earlier records are taken as they were left.
    const QList<QJsonObject> earlier = readLog(options.logPath);
    ActionLog log(options.logPath);
    db::Connection conn;
    conn.open({options.alias, qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGPASSWORD")});
    SetProgramConnection(&conn);
    const World world = loadWorld(conn, options.start);
    // A workstation started again draws other chances than the first time.
    Desk desk(conn, world, options.ws, options.seed + 7919u * quint32(options.ws) + 104729u * quint32(startsIn(earlier)), log,
              options.dayMs);
    gEmpNo = desk.empNo();
    gEmpName = QStringLiteral("소크 %1").arg(options.ws);
    // The documents' history names the soak as the program they were written in.
    gActingProgram = QStringLiteral("SOAK");
    desk.logStart();
    desk.resume(earlier);

    int unexpected = 0;
    while (QDateTime::currentMSecsSinceEpoch() < options.until) {
        try {
            // When a closing is due, half the passes close the day and the rest go on acting.
            if (desk.closingDue() && desk.chance(0.5))
                closeDay(desk);
            else
                pickKind(desk).act(desk);
        } catch (const db::DbError &e) {
            // Preparing an action (reading the stock, the lists) met the cut
            // connection: the next statement connects again.
            if (!e.isConnectionLost()) {
                // Only errors other than a lost connection count against the workstation.
                ++unexpected;
                log.write({{QStringLiteral("rec"), QStringLiteral("fault")}, {QStringLiteral("what"), QStringLiteral("unexpected error: %1").arg(e.message())}});
            }
            // A short pause before the next action, which also brings the reconnect.
            QThread::msleep(50);
        } catch (const std::exception &e) {
            ++unexpected;
            log.write({{QStringLiteral("rec"), QStringLiteral("fault")},
                       {QStringLiteral("what"), QStringLiteral("unexpected error: %1").arg(QString::fromUtf8(e.what()))}});
        }
    }
    releaseScreens();
    desk.logEnd();
    SetProgramConnection(nullptr);
    // Any unexpected error gives 3, which the runner reports as an abnormal end.
    return unexpected == 0 ? 0 : 3;
}

} // namespace soak
