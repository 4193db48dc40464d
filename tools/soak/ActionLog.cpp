/*
 * Appends a workstation's records to its log and reads them back: write stamps each record with
 * the local time as "at", writes it as one compact JSON line and flushes at once; readLog keeps
 * every line that parses as an object.
 */
#include "ActionLog.h"

#include <QDateTime>
#include <QJsonDocument>

namespace soak {

ActionLog::ActionLog(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        qFatal("cannot write %s", qPrintable(path));
}

void ActionLog::write(const QJsonObject &record)
{
    QJsonObject stamped = record;
    stamped.insert(QStringLiteral("at"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    m_file.write(QJsonDocument(stamped).toJson(QJsonDocument::Compact));
    m_file.write("\n");
    m_file.flush();
}

QList<QJsonObject> readLog(const QString &path)
{
    QList<QJsonObject> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // A torn or blank line fails to parse and is skipped.
        if (doc.isObject())
            records.append(doc.object());
    }
    return records;
}

} // namespace soak
