#pragma once
// What the soak checks and counts once every workstation has ended: the
// logs against the database, the documents against each other and the
// stock against the documents.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace soak {

struct World;

// How the workstation processes ended, as the runner saw them.
struct ProcessEnds {
    int started = 0;         // processes started, restarts included
    int killed = 0;          // killed on purpose
    QStringList abnormal;    // any other end than a normal one with code 0
};

struct Report {
    QStringList figures;     // what happened, for the note
    QStringList checks;      // one line per check: "ok  …" or "FAIL …"
    QStringList failures;    // details of the failed ones
    bool passed() const { return failures.isEmpty(); }
};

// The logs by workstation.
using Logs = QMap<int, QList<QJsonObject>>;

Report checkRun(db::Connection &conn, const World &world, const Logs &logs, const ProcessEnds &ends);

} // namespace soak
