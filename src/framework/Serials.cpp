/*
 * Numbers new keys as maximum + 1 and checks them against the column's size from the catalogue.
 * InsertWithNextSerial wraps an attempt in a transaction, with a savepoint for each try, and
 * retries on a key collision. InsertWithClassCode is one such attempt: it fills ITEM_CODE and
 * inserts from the record. NextSerial and RequireLineCapacity compare numbers with SerialCapacity
 * and refuse with EUserExcept.
 */
#include "framework/Serials.h"

#include "db/Catalogue.h"
#include "framework/ErrorDisplay.h"
#include "framework/Records.h"
#include "widgets/RecordSet.h"

#include <cmath>
#include <stdexcept>

void InsertWithNextSerial(db::Connection &conn, const std::function<void()> &attempt, int tries)
{
    db::Transaction tx(conn);   // savepoints live inside a transaction
    // i counts attempts from 1, so tries = 5 allows five. A tries value of 0 or less still makes
    // one attempt, because the first failure already has i >= tries.
    for (int i = 1;; ++i) {
        conn.savepoint("NEXT_SERIAL");
        try {
            attempt();
            conn.releaseSavepoint("NEXT_SERIAL");
            tx.commit();
            return;
        } catch (const db::DbError &e) {
            // Undoes only this attempt inside the transaction. The release follows so the same
            // savepoint name can be set again on the next pass.
            conn.rollbackToSavepoint("NEXT_SERIAL");
            conn.releaseSavepoint("NEXT_SERIAL");
            if (!e.isKeyCollision() || i >= tries)
                throw;
        }
    }
}

int SerialCapacity(const char *table, const char *column)
{
    const db::Table *t = db::findTable(QLatin1String(table));
    const db::Column *c = t ? db::findColumn(*t, QLatin1String(column)) : nullptr;
    if (!c || c->type != db::ColumnType::Number || c->size <= 0)
        throw std::invalid_argument(std::string("no sized number column ") + table + "." + column);
    // 10^(size − scale) − 1: size 3, scale 0 gives 999, and size 5, scale 2 also gives 999.
    return int(std::pow(10.0, c->size - c->scale)) - 1;
}

QString NextSerial(db::Connection &conn, const QString &sql, const db::Params &params, const char *table,
                   const char *column)
{
    const QString next = db::Query::scalar(conn, sql, params);
    const int capacity = SerialCapacity(table, column);
    // Compared as a number: "1000" against a three-digit column exceeds 999 and is refused.
    if (next.toDouble() > capacity)
        throw EUserExcept(kMsgSerialFull.arg(capacity));
    return next;
}

void RequireLineCapacity(int lines, const char *table, const char *column)
{
    const int capacity = SerialCapacity(table, column);
    if (lines > capacity)
        throw EUserExcept(kMsgTooManyLines.arg(capacity));
}

void InsertWithClassCode(db::Connection &conn, widgets::RecordSet &rec, const QString &nextCodeSql,
                         const QString &insertSql)
{
    InsertWithNextSerial(conn, [&] {
        // Read inside the attempt, so each retry draws a fresh code from the database's current
        // maximum.
        const QString divide = rec.text(QStringLiteral("DIVIDE_CODE")).trimmed();
        rec.setValue(QStringLiteral("ITEM_CODE"), db::Query::scalar(conn, nextCodeSql, {{QStringLiteral("DIVIDE_CODE"), divide}}));
        ExecFromRecord(conn, insertSql, rec);
    });
}
