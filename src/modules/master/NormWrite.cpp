/*
 * Replaces a warehouse's stock norms as a whole: a write deletes every OX050MS row of the
 * warehouse and inserts the given list, and a removal only deletes. Both run in a db::Transaction
 * and open a history::Change on the warehouse key before the delete, then record the outcome and
 * commit.
 */
#include "modules/master/NormWrite.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/SharedSql.h"

namespace master {

namespace {

const char *const kDelete = "DELETE FROM OX050MS WHERE STRG_CODE = :STRG_CODE";

db::Params keyOf(const QString &strgCode) { return {{QStringLiteral("STRG_CODE"), strgCode}}; }

} // namespace

const history::Kind &NormHistory()
{
    // Keyed by STRG_CODE; the norm lines are told apart by ITEM_CODE and show the item code and
    // the norm.
    static const history::Kind kind{
        QStringLiteral("OXI050"), QStringLiteral("적정재고"), {QStringLiteral("STRG_CODE")}, {},
        {}, {},
        QStringLiteral("OX050MS"), {}, {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"LIMI_STOCK", "적정재고"}},
    };
    return kind;
}

void writeNorms(db::Connection &conn, const QString &strgCode, const QVector<Norm> &norms)
{
    db::Transaction tx(conn);
    history::Change change(conn, NormHistory(), keyOf(strgCode));
    db::exec(conn, QString::fromLatin1(kDelete), keyOf(strgCode));
    int written = 0;
    for (const Norm &norm : norms) {
        // A line with a blank code is neither written nor counted.
        if (norm.itemCode.trimmed().isEmpty())
            continue;
        ++written;
        db::Query q(conn, QStringLiteral("INSERT INTO OX050MS (STRG_CODE, ITEM_CODE, LIMI_STOCK, U_EMP_NO, U_DATE, U_IP) "
                                         "VALUES (:STRG_CODE, :ITEM_CODE, :LIMI_STOCK, :U_EMP_NO, SYSDATE(), :U_IP)"));
        q.bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("ITEM_CODE"), norm.itemCode.trimmed())
            .bind(QStringLiteral("LIMI_STOCK"), QString::number(db::roundTo(norm.limiStock, db::kQtyScale), 'f', db::kQtyScale));
        sql::BindAudit(q).exec();
    }
    // A list saved empty is the norms deleted.
    if (written == 0)
        change.record(history::Event::Deleted);
    else
        change.written();
    tx.commit();
}

void removeNorms(db::Connection &conn, const QString &strgCode)
{
    db::Transaction tx(conn);
    history::Change change(conn, NormHistory(), keyOf(strgCode));
    db::exec(conn, QString::fromLatin1(kDelete), keyOf(strgCode));
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace master
