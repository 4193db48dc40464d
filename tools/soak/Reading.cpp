/*
 * Reads documents back as canonical text: canonicalRows runs a statement and joins each row's
 * canonical form with newlines, while readByIdentity first collects every key that `find` returns
 * for :ID and then lets `read` fill each document from its key.
 */
#include "Reading.h"

namespace soak {

QString canonicalRows(db::Connection &conn, const QString &sql, const db::Params &params)
{
    db::Query q(conn, sql);
    // Only parameters the statement names are bound, so one shared parameter list can serve
    // statements that use fewer of them.
    for (const auto &[name, value] : params)
        if (q.parameterNames().contains(name))
            q.bind(name, value);
    q.exec();
    QStringList rows;
    const int columns = int(q.columns().size());
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < columns; ++c)
            fields << q.text(c);
        rows << canonicalRow(fields);
    }
    return rows.join(QLatin1Char('\n'));
}

db::Params keyParams(const QStringList &names, const QStringList &values)
{
    db::Params params;
    // A missing value becomes an empty string, so a shorter `values` list still yields one
    // parameter per name.
    for (int i = 0; i < names.size(); ++i)
        params.append({names.at(i), values.value(i)});
    return params;
}

Stored readByIdentity(db::Connection &conn, const QString &identity, const QString &find,
                      const std::function<void(const db::Params &key, Stored &)> &read)
{
    db::Query q(conn, find);
    q.bind(QStringLiteral("ID"), identity).exec();
    const QStringList names = q.columns();
    QList<QStringList> keys;
    while (q.next()) {
        QStringList key;
        for (int c = 0; c < names.size(); ++c)
            key << q.text(c);
        keys << key;
    }
    if (keys.isEmpty())
        return {};
    QStringList contents;
    Stored found;
    for (const QStringList &key : std::as_const(keys)) {
        found = {};
        found.key = key;
        read(keyParams(names, key), found);
        contents << found.content;
    }
    // With several matches, the last one's key and number stay, but the content lists all of them;
    // two contents A and B give "DOUBLED\nA\n--\nB".
    if (keys.size() > 1)
        found.content = QStringLiteral("DOUBLED\n") + contents.join(QStringLiteral("\n--\n"));
    return found;
}

} // namespace soak
