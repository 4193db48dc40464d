#include "modules/receiving/IssueReturnWrite.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/SharedSql.h"

namespace receiving {

namespace {

using issues::IssueKey;

const char *const kKey = " WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE AND DELI_NUM = :DELI_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

void execKeyed(db::Connection &conn, const char *sql, const IssueKey &key)
{
    db::Query q(conn, keyed(sql));
    for (const auto &p : issues::KeyParams(key))
        q.bind(p.first, p.second);
    sql::BindAudit(q).exec();
}

// The posting of the return; a refusal takes the whole save or delete back.
void post(db::Connection &conn, const QString &deliNo, const QString &flag)
{
    issues::Post(conn, QStringLiteral("PR_O_STOCK_DELI_UPDATE"), QStringLiteral("I_DELI_NO"), deliNo, flag);
}

QString storedNumber(db::Connection &conn, const IssueKey &key)
{
    return db::Query::scalar(conn, keyed("SELECT DELI_NO FROM OD010MS"), issues::KeyParams(key));
}

} // namespace

const StatusGate &IssueReturnGate()
{
    static const StatusGate gate{keyed("SELECT DELI_GUBUN FROM OD010MS"), {keyed("UPDATE OD010MS SET DELI_GUBUN = DELI_GUBUN")}, {},
                                 kMsgDeletedMeanwhile};
    return gate;
}

void writeIssueReturn(db::Connection &conn, IssueReturnDraft &draft)
{
    IssueKey key = draft.key;
    QString deliNo;
    db::Transaction tx(conn);
    if (key.deliNum.isEmpty()) {
        deliNo = DrawDocumentNumber(conn, QStringLiteral("DE"), key.deliDate);
        key = issues::InsertIssueHeader(conn, {key.deliDate, key.strgCode, deliNo, issues::kIssueReturn, {}, {}});
    } else {
        IssueReturnGate().check(conn, issues::KeyParams(key), GateAction::Edit);
        deliNo = storedNumber(conn, key);
        execKeyed(conn, "UPDATE OD010MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP", key);
        post(conn, deliNo, QStringLiteral("DEL"));
        execKeyed(conn, "DELETE FROM OD010DT", key);
    }
    QList<issues::StockLine> stored = draft.lines;
    for (issues::StockLine &line : stored)
        line.qty = -line.qty;
    issues::InsertIssueLines(conn, key, stored);
    post(conn, deliNo, QStringLiteral("INS"));
    tx.commit();
    draft.key = key;
    draft.deliNo = deliNo;
}

void removeIssueReturn(db::Connection &conn, const IssueKey &key)
{
    db::Transaction tx(conn);
    IssueReturnGate().check(conn, issues::KeyParams(key), GateAction::Delete);
    post(conn, storedNumber(conn, key), QStringLiteral("DEL"));
    execKeyed(conn, "DELETE FROM OD010DT", key);
    execKeyed(conn, "DELETE FROM OD010MS", key);
    tx.commit();
}

} // namespace receiving
