/*
 * Checks whether a document's status still allows an edit or a delete, reading it again inside the
 * save's or delete's transaction, and maps Enter and Delete in a document list to the screen's
 * edit and delete buttons.
 */
#include "framework/Documents.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZOI010.h"

#include <QKeyEvent>

void StatusGate::check(db::Connection &conn, const Params &key, GateAction action) const
{
    if (stateSql.isEmpty())
        return;
    // Binds only the key fields that a statement names, so one key can serve statements that each
    // use some of its fields.
    auto bound = [&key](db::Query &q) -> db::Query & {
        for (const auto &p : key)
            if (q.parameterNames().contains(p.first))
                q.bind(p.first, p.second);
        return q;
    };
    // Outside a transaction, at the start of an edit or delete, the lock statements are skipped
    // and only the state is read.
    if (conn.inTransaction()) {
        for (const QString &lock : lockSql) {
            db::Query q(conn, lock);
            bound(q).exec();
        }
    }
    db::Query q(conn, stateSql);
    bound(q).exec();
    // With no row, the document is refused with `missing` when that is set, and passes otherwise.
    if (!q.next()) {
        if (!missing.isEmpty())
            throw EDocumentRefused(missing);
        return;
    }
    for (const StatusRule &rule : rules) {
        if (q.text(rule.column).trimmed() == rule.value)
            throw EDocumentRefused(action == GateAction::Edit ? rule.editRefusal : rule.deleteRefusal);
    }
}

bool IsEnterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool DocumentListKey(TfrmZOI010 &screen, const QKeyEvent &event)
{
    if (IsEnterKey(event))
        screen.bbtEditClick();
    else if (event.key() == Qt::Key_Delete)
        screen.bbtDeleteClick();
    else
        return false;
    return true;
}
