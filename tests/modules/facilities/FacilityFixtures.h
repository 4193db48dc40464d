/*
 * Writes facilities, inspection sheets and their items straight into the database, and reads rows
 * back as text, for the facility screen tests. The writers take a connection and bind named
 * parameters. today and rows read through a TestSession, so tests can compare dates and results
 * with what the screens stored.
 */
#pragma once
// Facilities, inspection sheets and logs written straight into the
// database, for the tests of the facility screens.

#include "db/Query.h"
#include "support/Session.h"

#include <QStringList>

namespace fixtures {

// Takes the date from the database's SYSDATE, formatted YYYY-MM-DD, so it matches the dates the
// server stores.
inline QString today(TestSession &session)
{
    return session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
}

inline void facility(db::Connection &conn, const QString &code, const QString &name, const QString &part = QStringLiteral("02"))
{
    // Every facility written here has fuel '0'; part defaults to "02".
    db::exec(conn, QStringLiteral("INSERT INTO OG010MS (FACI_CODE, FACI_NAME, FACI_PART, FUEL_GUBUN) VALUES (:C, :N, :P, '0')"),
             {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("P"), part}});
}

// An inspection sheet of the part with its items: "name|check|reading|cumulative" each.
inline void sheet(db::Connection &conn, const QString &part, int seq, const QString &name, const QStringList &items)
{
    // The sheet header gets a fixed period and memo, and its items are numbered SUBJ_SEQ 1, 2, …
    // in the order given.
    db::exec(conn, QStringLiteral("INSERT INTO OG020MS (FACI_PART, INSP_SEQ, INSP_NAME, FACI_JUGI, MAKE_SUBJ) "
                                  "VALUES (:P, :S, :N, '일일', '점검표 메모')"),
             {{QStringLiteral("P"), part}, {QStringLiteral("S"), QString::number(seq)}, {QStringLiteral("N"), name}});
    int subj = 0;
    for (const QString &item : items) {
        // value() gives an empty string for a missing field, so "name|check" leaves the reading
        // and the cumulative empty.
        const QStringList f = item.split(u'|');
        db::exec(conn, QStringLiteral("INSERT INTO OG020DT (FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, ITEM_CHK, ITEM_NM1, ITEM_NM3) "
                                      "VALUES (:P, :S, :J, :N, :C, :R, :U)"),
                 {{QStringLiteral("P"), part}, {QStringLiteral("S"), QString::number(seq)},
                  {QStringLiteral("J"), QString::number(++subj)}, {QStringLiteral("N"), f.value(0)},
                  {QStringLiteral("C"), f.value(1)}, {QStringLiteral("R"), f.value(2)}, {QStringLiteral("U"), f.value(3)}});
    }
}

// Returns each row of the query with its columns' text joined by '|'.
inline QStringList rows(TestSession &session, const QString &sql)
{
    db::Query q(session.conn(), sql);
    q.exec();
    QStringList result;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columns().size(); ++i)
            values << q.text(i);
        result << values.join(u'|');
    }
    return result;
}

} // namespace fixtures
