#pragma once
// A workstation's log: one JSON object a line, written through at once, so
// that a process killed in the middle of a save leaves every line it wrote
// but perhaps the last one half.
//
// Records ("rec"): "start" (a process began: ws, pid); "intent" (an action
// about to run: n, tag, kind, verb, the document's identity, its content
// before and what a success must leave, or the documents a run ticked);
// "answer" (what the program answered: outcome ok, refused, failed or
// unknown, reason, milliseconds, retries, the document's number and key,
// the documents a run confirmed or cancelled); "resolved" (after a restart:
// what the action a killed process left in flight turned out to have done);
// "fault" (a check the workstation made failed); "end" (a normal end).

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace soak {

class ActionLog {
public:
    explicit ActionLog(const QString &path);
    void write(const QJsonObject &record);

private:
    QFile m_file;
};

// The records of a log; a torn last line is passed over.
QList<QJsonObject> readLog(const QString &path);

} // namespace soak
