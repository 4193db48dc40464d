/*
 * Moves data between statements and record sets in both directions. OpenRecords binds and runs a
 * statement, then hands it to LoadRecords. LoadRecords sets the record set's fields from the
 * result's columns and fills it row by row between beginLoad and endLoad. BindFromRecord and
 * ExecFromRecord go the other way: they take a statement's parameters from the record set's
 * current record.
 */
#include "framework/Records.h"
#include "framework/LongRun.h"
#include "framework/SharedSql.h"
#include "widgets/RecordSet.h"


int OpenRecords(widgets::RecordSet &records, db::Connection &conn, const QString &sql, const Params &params)
{
    db::Query q(conn, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    return LoadRecords(records, q);
}

int LoadRecords(widgets::RecordSet &records, db::Query &q)
{
    const QStringList columns = q.columns();
    QVector<widgets::Field> fields;
    QVector<bool> numeric;
    for (const QString &name : columns) {
        numeric.append(q.isNumeric(name));
        // Each column is classified once. `numeric` keeps the choice by column index, so the row
        // loop reads it instead of asking the query for every value.
        fields.append({name, numeric.back() ? widgets::FieldKind::Number : widgets::FieldKind::Text, {}});
    }
    records.setFields(fields);
    records.beginLoad();
    try {
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i) {
                const QString text = q.text(i);
                if (text.isEmpty())
                    row.append(QVariant());
                else if (numeric[i])
                    row.append(text.toDouble());
                else
                    row.append(text);
            }
            records.appendRow(std::move(row));
            CountRow(records.recordCount());
        }
    } catch (...) {
        // A list stopped or broken off while read shows nothing of it.
        records.clear();
        // endLoad runs on the error path as well, so every beginLoad is matched before the
        // exception is rethrown.
        records.endLoad();
        throw;
    }
    records.endLoad();
    return records.recordCount();
}

void BindFromRecord(db::Query &query, const widgets::RecordSet &records, const Params &extra)
{
    for (const auto &p : extra)
        query.bind(p.first, p.second);
    // Names that `extra` already bound are skipped, compared case-insensitively. An extra
    // "item_code" therefore keeps :ITEM_CODE from being taken from the record.
    for (const QString &name : query.parameterNames()) {
        bool given = false;
        for (const auto &p : extra)
            given = given || p.first.compare(name, Qt::CaseInsensitive) == 0;
        if (!given)
            query.bind(name, records.text(name));
    }
    // The audit values are bound after everything else, for the names U_EMP_NO and U_IP.
    sql::BindAudit(query);
}

int ExecFromRecord(db::Connection &conn, const QString &sql, const widgets::RecordSet &records, const Params &extra)
{
    db::Query q(conn, sql);
    BindFromRecord(q, records, extra);
    q.exec();
    return q.rowsAffected();
}
