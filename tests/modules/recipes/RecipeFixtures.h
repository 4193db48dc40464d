#pragma once
// The daily costs the recipe tests cost with, worked out by hand, and a
// stored recipe written as the register writes it.

#include "modules/recipes/RecipeWrite.h"
#include "support/ClosingFixtures.h"

#include <QtTest>

namespace recipefx {

const QString kSirloin = QStringLiteral("L1010001");     // 한우 등심 1+
const QString kTenderloin = QStringLiteral("L1010002");  // 한우 안심 1+
const QString kStriploin = QStringLiteral("L1010003");   // 한우 채끝, never costed

// May 2026. Sirloin: 10 kg carried into 110 for 90,000 and 5 kg received on
// 05-03 for 52,500; the day closed: (90,000 + 52,500) / (10 + 5) = 9,500 a kg.
// Tenderloin: costed 1,234.5 on 05-01, and the same on 05-03 (no movement).
// 05-04 is not closed: a recipe of that day is costed at 05-03's costs.
inline void mayCosts(db::Connection &conn)
{
    fixtures::stockRow(conn, QStringLiteral("202605"), QStringLiteral("110"), kSirloin, 10, 90000, 15);
    fixtures::receipt(conn, QStringLiteral("2026-05-02"), 1, QStringLiteral("110"), QStringLiteral("2026-05-03"), kSirloin, 5, 52500);
    fixtures::dailyCost(conn, QStringLiteral("2026-05-01"), kTenderloin, 1234.5);
    QCOMPARE(fixtures::call(conn, QStringLiteral("PR_O_DAY_END"), {{QStringLiteral("I_DATE"), QStringLiteral("2026-05-03")}}),
             QStringLiteral("Y"));
}

// 한우 등심 구이 of 2026-05-04 for 2 portions: 0.4 kg sirloin (3,800) and
// 0.25 kg tenderloin (308.625), 10 % loss, sold at 30,000.
inline QString grilledSirloin(db::Connection &conn, const QString &instructions = QStringLiteral("굽는다\n담는다"))
{
    recipes::RecipeDraft d{QString(), QStringLiteral("2026-05-04"), QStringLiteral("한우 등심 구이"), 30000, 2, 10, instructions,
                           {{kSirloin, 0.4, 3800, QStringLiteral("굽기용")}, {kTenderloin, 0.25, 308.625, QString()}}};
    recipes::writeRecipe(conn, d);
    return d.reciCode;
}

// Every row of a statement, columns joined by ':' and rows by ','.
inline QString rows(db::Connection &conn, const QString &sql, const QList<QPair<QString, QString>> &params = {})
{
    db::Query q(conn, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.columns().size(); ++c)
            cols << q.text(c);
        out << cols.join(u':');
    }
    return out.join(u',');
}

} // namespace recipefx
