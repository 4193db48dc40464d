#pragma once
// One workstation of the soak: a process of its own on its own connection,
// signed in as its clerk, picking actions of the action table at random
// until the run's end. A workstation started again after it was killed goes
// on with its log: it first settles what the action it was killed in did.

#include <QDate>
#include <QString>

namespace soak {

struct WorkstationOptions {
    QString alias;
    int ws = 0;
    qint64 until = 0;      // the end of the run, milliseconds since the epoch
    quint32 seed = 0;
    QDate start;
    int dayMs = 3000;      // how long a day stays open before it is closed
    QString logPath;
};

// The exit code: 0 when the workstation worked to the end.
int runWorkstation(const WorkstationOptions &options);

} // namespace soak
