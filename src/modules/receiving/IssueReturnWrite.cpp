/*
 * Writes and deletes returns of issued goods, each in its own transaction, against the OD010MS
 * header and OD010DT lines keyed by delivery date, warehouse and delivery number. Both paths check
 * the month's closing flags and the status gate, open a history change and reverse the stored
 * posting before removing lines. A write then inserts the negated lines and posts again. Every
 * keyed statement appends kKey and binds KeyParams, so the two must name the same three
 * parameters.
 */
#include "modules/receiving/IssueReturnWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

namespace receiving {

namespace {

using issues::IssueKey;

// Appended to every keyed statement in this file, so the key parameters must supply DELI_DATE,
// STRG_CODE and DELI_NUM by these names.
const char *const kKey = " WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE AND DELI_NUM = :DELI_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

void execKeyed(db::Connection &conn, const char *sql, const IssueKey &key)
{
    db::Query q(conn, keyed(sql));
    // Each key pair is bound by its name, so the order of the pairs does not matter.
    for (const auto &p : issues::KeyParams(key))
        q.bind(p.first, p.second);
    sql::BindAudit(q).exec();
}

// The posting of the return; a refusal takes the whole save or delete back.
void post(db::Connection &conn, const QString &deliNo, db::call::Posting posting)
{
    db::call::postIssueReturn(conn, deliNo, posting);
}

// A return changes the stock of its month: once the month's cost is struck
// (its purchase closing done) the month takes no more. The month's row is
// taken, so that a purchase closing of it waits for this return or this
// return sees it done.
void refuseClosedMonth(db::Connection &conn, const IssueKey &key)
{
    // The key's delivery date is read as an ISO date string, and its month picks the flags row
    // that is locked under the current employee number.
    const QDate date = QDate::fromString(key.deliDate, Qt::ISODate);
    const db::closing::MonthFlags flags = db::closing::lockMonthFlags(conn, db::closing::monthKey(date), gEmpNo);
    if (flags.purchaseClosed || flags.systemClosed)
        throw ERefusal(db::closing::monthStateText(date, flags));
}

QString storedNumber(db::Connection &conn, const IssueKey &key)
{
    return db::Query::scalar(conn, keyed("SELECT DELI_NO FROM OD010MS"), issues::KeyParams(key));
}

} // namespace

const StatusGate &IssueReturnGate()
{
    // The UPDATE that sets DELI_GUBUN to itself changes nothing but takes the row's lock. Being a
    // function-local static, the gate is built once, on the first call.
    static const StatusGate gate{keyed("SELECT DELI_GUBUN FROM OD010MS"), {keyed("UPDATE OD010MS SET DELI_GUBUN = DELI_GUBUN")}, {},
                                 kMsgDeletedMeanwhile};
    return gate;
}

void writeIssueReturn(db::Connection &conn, IssueReturnDraft &draft)
{
    IssueKey key = draft.key;
    QString deliNo;
    db::Transaction tx(conn);
    refuseClosedMonth(conn, key);
    // Only an existing return, one with a non-empty DELI_NUM, can have vanished meanwhile, so a
    // new one skips the gate.
    if (!key.deliNum.isEmpty())
        IssueReturnGate().check(conn, issues::KeyParams(key), GateAction::Edit);
    // A new return has no earlier state, so the change opens with empty parameters and gets its
    // key only at written().
    history::Change change(conn, issues::IssueHistory(issues::kIssueReturn), key.deliNum.isEmpty() ? Params{} : issues::KeyParams(key));
    if (key.deliNum.isEmpty()) {
        deliNo = db::call::drawNumber(conn, QStringLiteral("DE"), key.deliDate);
        // The header insert returns the full key, including the DELI_NUM it assigns, and the lines
        // and history use this key from here on.
        key = issues::InsertIssueHeader(conn, {key.deliDate, key.strgCode, deliNo, issues::kIssueReturn, {}, {}});
    } else {
        deliNo = storedNumber(conn, key);
        execKeyed(conn, "UPDATE OD010MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP", key);
        // The old posting is reversed while the old lines are still stored, and then all lines are
        // deleted. The new lines are inserted whole rather than merged.
        post(conn, deliNo, db::call::Posting::Reverse);
        execKeyed(conn, "DELETE FROM OD010DT", key);
    }
    // A copy is negated so the draft keeps positive quantities: 5 units returned are stored as -5.
    QList<issues::StockLine> stored = draft.lines;
    for (issues::StockLine &line : stored)
        line.qty = -line.qty;
    issues::InsertIssueLines(conn, key, stored);
    post(conn, deliNo, db::call::Posting::Post);
    change.written(issues::KeyParams(key));
    tx.commit();
    // The draft takes its key and number only after the commit, so a write that throws earlier
    // leaves the draft as it was.
    draft.key = key;
    draft.deliNo = deliNo;
}

void removeIssueReturn(db::Connection &conn, const IssueKey &key)
{
    db::Transaction tx(conn);
    IssueReturnGate().check(conn, issues::KeyParams(key), GateAction::Delete);
    refuseClosedMonth(conn, key);
    history::Change change(conn, issues::IssueHistory(issues::kIssueReturn), issues::KeyParams(key));
    // The stored DELI_NO is read for the reversal. Lines are deleted before their header.
    post(conn, storedNumber(conn, key), db::call::Posting::Reverse);
    execKeyed(conn, "DELETE FROM OD010DT", key);
    execKeyed(conn, "DELETE FROM OD010MS", key);
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace receiving
