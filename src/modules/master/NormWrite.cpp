#include "modules/master/NormWrite.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/SharedSql.h"

namespace master {

void writeNorms(db::Connection &conn, const QString &strgCode, const QVector<Norm> &norms)
{
    db::Transaction tx(conn);
    removeNorms(conn, strgCode);
    for (const Norm &norm : norms) {
        if (norm.itemCode.trimmed().isEmpty())
            continue;
        db::Query q(conn, QStringLiteral("INSERT INTO OX050MS (STRG_CODE, ITEM_CODE, LIMI_STOCK, U_EMP_NO, U_DATE, U_IP) "
                                         "VALUES (:STRG_CODE, :ITEM_CODE, :LIMI_STOCK, :U_EMP_NO, SYSDATE(), :U_IP)"));
        q.bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("ITEM_CODE"), norm.itemCode.trimmed())
            .bind(QStringLiteral("LIMI_STOCK"), QString::number(db::roundTo(norm.limiStock, db::kQtyScale), 'f', db::kQtyScale));
        sql::BindAudit(q).exec();
    }
    tx.commit();
}

void removeNorms(db::Connection &conn, const QString &strgCode)
{
    db::exec(conn, QStringLiteral("DELETE FROM OX050MS WHERE STRG_CODE = :STRG_CODE"), {{QStringLiteral("STRG_CODE"), strgCode}});
}

} // namespace master
