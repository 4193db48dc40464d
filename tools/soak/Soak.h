#pragma once
// The soak run: prepares the database, starts the workstation processes,
// kills one in the middle of a save and cuts others' connections on the
// server, starts the killed ones again, waits for the end and prints the
// figures and the checks.

#include <QDate>
#include <QString>

namespace soak {

struct SoakOptions {
    QString alias;             // a PostgreSQL service
    int workstations = 4;
    double minutes = 1;
    quint32 seed = 2026;
    QDate start = QDate(2030, 1, 1);
    int daySeconds = 3;
    bool faults = true;
    QString logDir;
    QString demoDir;           // the demo master data, for a database without it
};

// 0 when every check passed, 1 when one failed.
int runSoak(const SoakOptions &options);

} // namespace soak
