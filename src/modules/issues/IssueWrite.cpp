/*
 * Writes issue documents (OD010MS header, OD010DT lines) inside transactions, running the status
 * gate, the change history, the stock posting through stored calls and the stock and closed-day
 * checks in a fixed order around the inserts and deletes. writeIssue handles both insert and edit,
 * removeIssue the delete, and confirmIssue switches a normal issue's confirmation and posts or
 * reverses its stock with it. Each of these commits only after its last check has passed.
 */
#include "modules/issues/IssueWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

namespace issues {

namespace {

// Every keyed statement ends with this clause, so the text it is appended to must carry no WHERE
// of its own.
const char *const kKey = " WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE AND DELI_NUM = :DELI_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

// Numbers run per day and warehouse: with 1 and 2 stored the next is 3, and the first issue of a
// day and warehouse gets 1.
const char *const kNextNum =
    "SELECT COALESCE(MAX(DELI_NUM),0) + 1 FROM OD010MS WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE";
// The APPR_ values come from InsertIssueHeader and are empty for an unconfirmed issue.
const char *const kInsertHeader =
    "INSERT INTO OD010MS (DELI_DATE, STRG_CODE, DELI_NUM, DELI_NO, DELI_GUBUN, APPR_GUBUN, APPR_EMP_NO, APPR_DATE, "
    "                     INSP_NO, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DELI_DATE, :STRG_CODE, :DELI_NUM, :DELI_NO, :DELI_GUBUN, :APPR_GUBUN, :APPR_EMP_NO, :APPR_DATE, "
    "        :INSP_NO, :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kInsertLine =
    "INSERT INTO OD010DT (DELI_DATE, STRG_CODE, DELI_NUM, DELI_SEQ, ITEM_CODE, QTY, REMARK, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DELI_DATE, :STRG_CODE, :DELI_NUM, :DELI_SEQ, :ITEM_CODE, :QTY, :REMARK, :U_EMP_NO, SYSDATE(), :U_IP)";

// A changed normal issue is confirmed again by whoever saves it; any other
// kind only takes the audit columns.
const char *const kConfirmHeader =
    "UPDATE OD010MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP, "
    "       APPR_GUBUN = '2', APPR_EMP_NO = :U_EMP_NO, APPR_DATE = DELI_DATE";
// Also completed by kKey through execKeyed.
const char *const kStampHeader = "UPDATE OD010MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

// These two find the issue by DELI_NO, not by the three-part key.
const char *const kConfirmIssue =
    "UPDATE OD010MS SET APPR_GUBUN = '2', APPR_EMP_NO = :APPR_EMP_NO, APPR_DATE = :APPR_DATE WHERE DELI_NO = :DELI_NO";
// A cancelled issue keeps the date it was confirmed on: the record of when
// the goods moved.
const char *const kCancelIssue = "UPDATE OD010MS SET APPR_GUBUN = '1', APPR_EMP_NO = :APPR_EMP_NO WHERE DELI_NO = :DELI_NO";

// Binds the three key values and, through sql::BindAudit, the audit values, then runs the
// statement.
void execKeyed(db::Connection &conn, const char *sql, const IssueKey &key)
{
    db::Query q(conn, keyed(sql));
    for (const auto &p : KeyParams(key))
        q.bind(p.first, p.second);
    sql::BindAudit(q).exec();
}

QString storedNumber(db::Connection &conn, const IssueKey &key)
{
    return db::Query::scalar(conn, keyed("SELECT DELI_NO FROM OD010MS"), KeyParams(key));
}

} // namespace

// The names match the placeholders of kKey and kNextNum.
Params KeyParams(const IssueKey &key)
{
    return {{QStringLiteral("DELI_DATE"), key.deliDate}, {QStringLiteral("STRG_CODE"), key.strgCode},
            {QStringLiteral("DELI_NUM"), key.deliNum}};
}

// Each kind is built once on first use and handed out by reference, so a caller may keep its
// address as IssueEntry's spec does.
const history::Kind &IssueHistory(const QString &deliGubun)
{
    const auto kind = [](const char *code, const char *name) {
        return history::Kind{
            QLatin1String(code), QString::fromUtf8(name),
            {QStringLiteral("DELI_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("DELI_NUM")}, QStringLiteral("DELI_NO"),
            QStringLiteral("OD010MS"),
            {{"DELI_GUBUN", "출고구분"}, {"APPR_GUBUN", "확정구분"}, {"APPR_EMP_NO", "확정자"}, {"APPR_DATE", "확정일자"}},
            QStringLiteral("OD010DT"), QStringLiteral("DELI_SEQ"), {QStringLiteral("ITEM_CODE")},
            {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}, {"REMARK", "비고"}},
        };
    };
    static const history::Kind normal = kind("ODI010", "출고");
    static const history::Kind returned = kind("OCI030", "불출 반입");
    static const history::Kind other = kind("ODI050", "기타 출고");
    // A return gets its own kind, disposal and loss share one, and every other code, the normal
    // issue included, gets the normal one.
    if (deliGubun == kIssueReturn)
        return returned;
    return deliGubun == kDisposal || deliGubun == kLoss ? other : normal;
}

IssueKey InsertIssueHeader(db::Connection &conn, const IssueHeader &header)
{
    IssueKey key{header.deliDate, header.strgCode, QString()};
    // An issue counts as confirmed exactly when an approving employee is given: then state '2' and
    // the issue date, otherwise both empty.
    const bool confirmed = !header.apprEmpNo.isEmpty();
    // key.deliNum is set inside the callback, so the key returned is the one that callback
    // inserted.
    InsertWithNextSerial(conn, [&] {
        key.deliNum = db::Query::scalar(conn, QString::fromLatin1(kNextNum),
                                        {{QStringLiteral("DELI_DATE"), key.deliDate}, {QStringLiteral("STRG_CODE"), key.strgCode}});
        db::Query q(conn, QString::fromLatin1(kInsertHeader));
        for (const auto &p : KeyParams(key))
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("DELI_NO"), header.deliNo).bind(QStringLiteral("DELI_GUBUN"), header.deliGubun)
            .bind(QStringLiteral("APPR_GUBUN"), confirmed ? QStringLiteral("2") : QString())
            .bind(QStringLiteral("APPR_EMP_NO"), header.apprEmpNo)
            .bind(QStringLiteral("APPR_DATE"), confirmed ? header.deliDate : QString())
            .bind(QStringLiteral("INSP_NO"), header.inspNo);
        sql::BindAudit(q).exec();
    });
    return key;
}

void InsertIssueLines(db::Connection &conn, const IssueKey &key, const QList<StockLine> &lines)
{
    // Lines are numbered 1 to n in list order, whatever numbers they held before; quantities are
    // rounded to kQtyScale.
    for (int i = 0; i < lines.size(); ++i) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        for (const auto &p : KeyParams(key))
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("DELI_SEQ"), i + 1).bind(QStringLiteral("ITEM_CODE"), lines.at(i).itemCode)
            .bind(QStringLiteral("QTY"), db::roundTo(lines.at(i).qty, db::kQtyScale))
            .bind(QStringLiteral("REMARK"), lines.at(i).remark);
        sql::BindAudit(q).exec();
    }
}

// The stock left after the posting is what was there less what the lines
// took: it is below zero exactly when the lines needed more than there was.
void RequireStockLeft(db::Connection &conn, const QString &strgCode, const QString &date, const QList<StockLine> &lines,
                      const QString &refusal)
{
    // Each item is tested once, at its first line: for lines A, B, A it tests A with index 0 and B
    // with 1, and ShortStock carries that index.
    QStringList tested;
    for (int i = 0; i < lines.size(); ++i) {
        const QString item = lines.at(i).itemCode;
        if (tested.contains(item))
            continue;
        tested << item;
        // Called after posting, so the stock read already has these lines taken off.
        if (db::compareAt(GetStockQty(strgCode, item, date, conn), 0, db::kQtyScale) < 0)
            throw ShortStock(refusal, i);
    }
}

// The normal gate refuses edit and delete when the stored state is '2' or the stored kind is not
// '1'; the other gate has no refusing conditions.
const StatusGate &IssueGate(const QString &deliGubun)
{
    static const StatusGate normal{
        keyed("SELECT APPR_GUBUN, CASE WHEN DELI_GUBUN = '1' THEN 'Y' ELSE 'N' END NORMAL_YN FROM OD010MS"),
        {keyed("UPDATE OD010MS SET APPR_GUBUN = APPR_GUBUN")},
        {{QStringLiteral("APPR_GUBUN"), QStringLiteral("2"), QStringLiteral("출고 확정 처리된 자료는 수정할 수 없습니다."),
          QStringLiteral("출고 확정 처리된 자료는 삭제할 수 없습니다.")},
         {QStringLiteral("NORMAL_YN"), QStringLiteral("N"), QStringLiteral("정상출고 자료가 아니므로 수정할 수 없습니다."),
          QStringLiteral("정상출고 자료가 아니므로 삭제할 수 없습니다.")}},
        kMsgDeletedMeanwhile};
    static const StatusGate other{keyed("SELECT APPR_GUBUN FROM OD010MS"),
                                  {keyed("UPDATE OD010MS SET APPR_GUBUN = APPR_GUBUN")}, {}, kMsgDeletedMeanwhile};
    return deliGubun == kNormalIssue ? normal : other;
}

void writeIssue(db::Connection &conn, IssueDraft &draft)
{
    // An empty number in the draft's key means a new issue.
    const bool inserting = draft.key.deliNum.isEmpty();
    const bool normal = draft.deliGubun == kNormalIssue;
    IssueKey key = draft.key;
    QString deliNo;
    db::Transaction tx(conn);
    if (!inserting) {
        // The gate tests the stored row before anything changes; the stored number is read because
        // the draft carries none for an existing issue.
        IssueGate(draft.deliGubun).check(conn, KeyParams(key), GateAction::Edit);
        deliNo = storedNumber(conn, key);
    }
    // History opens with the old key (none on insert) before the write and is told the new key
    // once it is written.
    history::Change change(conn, IssueHistory(draft.deliGubun), inserting ? Params{} : KeyParams(key));
    if (!inserting) {
        // A posted issue gives its stock back before its new content is posted and tested.
        if (!normal)
            db::call::postIssue(conn, deliNo, db::call::Posting::Reverse);
        // A normal issue's header is confirmed again by the saver, any other kind only stamped;
        // the old lines go and are rewritten below.
        execKeyed(conn, normal ? kConfirmHeader : kStampHeader, key);
        execKeyed(conn, "DELETE FROM OD010DT", key);
    }
    if (inserting) {
        // A new issue draws its number with prefix "DE" for its date; a normal one is inserted
        // already confirmed by the saving employee.
        deliNo = db::call::drawNumber(conn, QStringLiteral("DE"), key.deliDate);
        key = InsertIssueHeader(conn, {key.deliDate, key.strgCode, deliNo, draft.deliGubun, normal ? gEmpNo : QString(), {}});
    }
    InsertIssueLines(conn, key, draft.lines);
    // Every saved issue is posted, normal ones too, since a normal issue is saved confirmed.
    db::call::postIssue(conn, deliNo, db::call::Posting::Post);
    // Posting comes first, so the test sees the stock as it is with the new lines taken.
    RequireStockLeft(conn, key.strgCode, key.deliDate, draft.lines, kIssueShortfall);
    ThrowIfPostedOnClosedDay(key.deliDate, conn);
    change.written(KeyParams(key));
    tx.commit();
    // The draft is updated only after commit, so a failed insert leaves its number empty.
    draft.key = key;
    draft.deliNo = deliNo;
}

void removeIssue(db::Connection &conn, const IssueKey &key, const QString &deliGubun)
{
    db::Transaction tx(conn);
    IssueGate(deliGubun).check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, IssueHistory(deliGubun), KeyParams(key));
    // A normal issue that may be deleted is not posted; a disposal or a loss is, until now.
    if (deliGubun != kNormalIssue) {
        // The reversal needs the stored number; the closed-day check follows the reversal.
        db::call::postIssue(conn, storedNumber(conn, key), db::call::Posting::Reverse);
        ThrowIfPostedOnClosedDay(key.deliDate, conn);
    }
    // Lines are deleted before their header.
    execKeyed(conn, "DELETE FROM OD010DT", key);
    execKeyed(conn, "DELETE FROM OD010MS", key);
    change.record(history::Event::Deleted);
    tx.commit();
}

void SetIssueState(db::Connection &conn, const QString &deliNo, bool confirm, const QString &empNo, const QString &date)
{
    // Only confirming binds APPR_DATE; cancelling leaves the stored date as it is.
    Params params{{QStringLiteral("APPR_EMP_NO"), empNo}, {QStringLiteral("DELI_NO"), deliNo}};
    if (confirm)
        params.append({QStringLiteral("APPR_DATE"), date});
    db::exec(conn, QString::fromLatin1(confirm ? kConfirmIssue : kCancelIssue), params);
}

void confirmIssue(db::Connection &conn, const QString &deliNo, bool confirm, const QString &empNo, const QString &date)
{
    db::Transaction tx(conn);
    // The history reads only the header, found by DELI_NO.
    history::Change change(conn, IssueHistory(kNormalIssue), {{QStringLiteral("DELI_NO"), deliNo}},
                           history::Change::Reading::Header);
    SetIssueState(conn, deliNo, confirm, empNo, date);
    // Confirming posts the stock and cancelling reverses it, as writeIssue posts a normal issue it
    // saves confirmed.
    db::call::postIssue(conn, deliNo, confirm ? db::call::Posting::Post : db::call::Posting::Reverse);
    change.record(confirm ? history::Event::Confirmed : history::Event::ConfirmationCancelled);
    tx.commit();
}

} // namespace issues
