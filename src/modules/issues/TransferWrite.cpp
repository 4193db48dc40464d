/*
 * Writes, deletes and confirms transfers between warehouses in OD020MS and OD020DT. For a transfer
 * issue-out (kTransferIssueOut) it also handles the issue in OD010MS and OD010DT that shares its
 * DELI_NO. Each public function runs in its own transaction. writeTransfer gates an existing
 * transfer, draws MOVE_NO and DELI_NO for a new one and stores the header already confirmed. It
 * then replaces the lines, writes or renews the issue with the same lines and posts by MOVE_NO.
 * Finally it checks the source's stock and the closed day before committing.
 */
#include "modules/issues/TransferWrite.h"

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

// The four-column key of a transfer, appended by keyed(); KeyParams supplies the matching names.
const char *const kKey =
    " WHERE MOVE_DATE = :MOVE_DATE AND FROM_STRG_CODE = :FROM_STRG_CODE AND TO_STRG_CODE = :TO_STRG_CODE "
    "AND MOVE_NUM = :MOVE_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

// The next serial within one date, source and target: the highest MOVE_NUM plus one, or 1 when
// none exists.
const char *const kNextMoveNum =
    "SELECT COALESCE(MAX(MOVE_NUM),0) + 1 FROM OD020MS "
    " WHERE MOVE_DATE = :MOVE_DATE AND FROM_STRG_CODE = :FROM_STRG_CODE AND TO_STRG_CODE = :TO_STRG_CODE";
// A new transfer is stored already confirmed: state '2', confirmed by the writer on its own move
// date. :MOVE_DATE and :U_EMP_NO each fill two columns.
const char *const kInsertTransfer =
    "INSERT INTO OD020MS (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_NO, MOVE_GUBUN, DELI_NO, "
    "                     APPR_GUBUN, APPR_EMP_NO, APPR_DATE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:MOVE_DATE, :FROM_STRG_CODE, :TO_STRG_CODE, :MOVE_NUM, :MOVE_NO, :MOVE_GUBUN, :DELI_NO, "
    "        '2', :U_EMP_NO, :MOVE_DATE, :U_EMP_NO, SYSDATE(), :U_IP)";
// Confirms an edited transfer again in the same way; keyed() appends its key.
const char *const kConfirmTransfer =
    "UPDATE OD020MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP, "
    "       APPR_GUBUN = '2', APPR_EMP_NO = :U_EMP_NO, APPR_DATE = MOVE_DATE";
const char *const kInsertLine =
    "INSERT INTO OD020DT (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_SEQ, ITEM_CODE, QTY, REMARK, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:MOVE_DATE, :FROM_STRG_CODE, :TO_STRG_CODE, :MOVE_NUM, :MOVE_SEQ, :ITEM_CODE, :QTY, :REMARK, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

// The issue of a transfer issue-out, found by its number.
const char *const kConfirmIssue =
    "UPDATE OD010MS SET U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP, "
    "       APPR_GUBUN = '2', APPR_EMP_NO = :U_EMP_NO, APPR_DATE = :DELI_DATE WHERE DELI_NO = :DELI_NO";
// Selects the rows of the issue through the key of the OD010MS header with the given DELI_NO.
const char *const kIssueOfNumber =
    " WHERE (DELI_DATE, STRG_CODE, DELI_NUM) IN (SELECT DELI_DATE, STRG_CODE, DELI_NUM FROM OD010MS WHERE DELI_NO = :DELI_NO)";

// Binds only the parameters the statement names, so one list such as KeyParams plus extras can
// serve statements that use part of it; audit fields come from BindAudit.
void run(db::Connection &conn, const QString &sql, const Params &params)
{
    db::Query q(conn, sql);
    for (const auto &p : params)
        if (q.parameterNames().contains(p.first))
            q.bind(p.first, p.second);
    sql::BindAudit(q).exec();
}

struct Stored {
    QString moveNo, deliNo;
};

// Reads the stored numbers of a transfer; a row not found gives two empty strings.
Stored stored(db::Connection &conn, const TransferKey &key)
{
    db::Query q(conn, keyed("SELECT MOVE_NO, DELI_NO FROM OD020MS"));
    for (const auto &p : KeyParams(key))
        q.bind(p.first, p.second);
    q.exec();
    return q.next() ? Stored{q.text(0), q.text(1)} : Stored{};
}

// The issue of a changed transfer issue-out, confirmed again and emptied of its lines.
IssueKey renewIssue(db::Connection &conn, const QString &deliNo, const QString &date)
{
    // The update and the delete run before the lookup; if no issue has that DELI_NO, both match
    // nothing and the lookup throws kMsgDeletedMeanwhile.
    run(conn, QString::fromLatin1(kConfirmIssue), {{QStringLiteral("DELI_DATE"), date}, {QStringLiteral("DELI_NO"), deliNo}});
    run(conn, QStringLiteral("DELETE FROM OD010DT") + QString::fromLatin1(kIssueOfNumber), {{QStringLiteral("DELI_NO"), deliNo}});
    db::Query q(conn, QStringLiteral("SELECT DELI_DATE, STRG_CODE, DELI_NUM FROM OD010MS WHERE DELI_NO = :DELI_NO"));
    q.bind(QStringLiteral("DELI_NO"), deliNo).exec();
    if (!q.next())
        throw EUserExcept(kMsgDeletedMeanwhile);
    return {q.text(0), q.text(1), q.text(2)};
}

void removeIssueOf(db::Connection &conn, const QString &deliNo)
{
    const Params issue = {{QStringLiteral("DELI_NO"), deliNo}};
    // The lines go first, since kIssueOfNumber finds them through the header that the second
    // statement deletes.
    run(conn, QStringLiteral("DELETE FROM OD010DT") + QString::fromLatin1(kIssueOfNumber), issue);
    run(conn, QStringLiteral("DELETE FROM OD010MS WHERE DELI_NO = :DELI_NO"), issue);
}

} // namespace

Params KeyParams(const TransferKey &key)
{
    return {{QStringLiteral("MOVE_DATE"), key.moveDate}, {QStringLiteral("FROM_STRG_CODE"), key.fromStrgCode},
            {QStringLiteral("TO_STRG_CODE"), key.toStrgCode}, {QStringLiteral("MOVE_NUM"), key.moveNum}};
}

// Both kinds are built once and differ only in code and name; any moveGubun other than
// kTransferIssueOut gets the plain transfer's kind.
const history::Kind &TransferHistory(const QString &moveGubun)
{
    const auto kind = [](const char *code, const char *name) {
        return history::Kind{
            QLatin1String(code), QString::fromUtf8(name),
            {QStringLiteral("MOVE_DATE"), QStringLiteral("FROM_STRG_CODE"), QStringLiteral("TO_STRG_CODE"),
             QStringLiteral("MOVE_NUM")},
            QStringLiteral("MOVE_NO"), QStringLiteral("OD020MS"),
            {{"APPR_GUBUN", "확정구분"}, {"APPR_EMP_NO", "확정자"}, {"APPR_DATE", "확정일자"}},
            QStringLiteral("OD020DT"), QStringLiteral("MOVE_SEQ"), {QStringLiteral("ITEM_CODE")},
            {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}, {"REMARK", "비고"}},
        };
    };
    static const history::Kind transfer = kind("ODI020", "이동출고");
    static const history::Kind issueOut = kind("ODI030", "이동불출");
    return moveGubun == kTransferIssueOut ? issueOut : transfer;
}

const StatusGate &TransferGate(const QString &moveGubun)
{
    const auto gate = [](const QString &edit, const QString &remove) {
        // Reads APPR_GUBUN and locks the row with a no-op update; state '2' is given the kind's
        // edit and delete messages, and a vanished row gives kMsgDeletedMeanwhile.
        return StatusGate{keyed("SELECT APPR_GUBUN FROM OD020MS"), {keyed("UPDATE OD020MS SET APPR_GUBUN = APPR_GUBUN")},
                          {{QStringLiteral("APPR_GUBUN"), QStringLiteral("2"), edit, remove}}, kMsgDeletedMeanwhile};
    };
    static const StatusGate transfer = gate(QStringLiteral("이동출고 확정 처리된 자료는 수정할 수 없습니다."),
                                            QStringLiteral("이동출고 확정 처리된 자료는 삭제할 수 없습니다."));
    static const StatusGate issueOut = gate(QStringLiteral("이동불출 확정 처리된 자료는 수정할 수 없습니다."),
                                            QStringLiteral("이동불출 확정 처리된 자료는 삭제할 수 없습니다."));
    return moveGubun == kTransferIssueOut ? issueOut : transfer;
}

QString TransferShortfall(const QString &moveGubun)
{
    return moveGubun == kTransferIssueOut ? QStringLiteral("불출 수량이 현재고 수량을 초과 하였습니다") : kIssueShortfall;
}

void writeTransfer(db::Connection &conn, TransferDraft &draft)
{
    // An empty serial means a new transfer.
    const bool inserting = draft.key.moveNum.isEmpty();
    const bool withIssue = draft.moveGubun == kTransferIssueOut;
    // Works on a copy, so the draft stays unchanged if anything throws; the key and numbers are
    // handed back only after the commit.
    TransferKey key = draft.key;
    db::Transaction tx(conn);
    Stored numbers;
    if (!inserting) {
        TransferGate(draft.moveGubun).check(conn, KeyParams(key), GateAction::Edit);
        // An edit keeps the stored MOVE_NO and DELI_NO; only a new transfer draws numbers.
        numbers = stored(conn, key);
    }
    history::Change change(conn, TransferHistory(draft.moveGubun), inserting ? Params{} : KeyParams(key));
    if (inserting) {
        // Numbers are drawn by the move date, with prefix "MO" for the transfer and "DE" for its
        // issue.
        numbers.moveNo = db::call::drawNumber(conn, QStringLiteral("MO"), key.moveDate);
        if (withIssue)
            numbers.deliNo = db::call::drawNumber(conn, QStringLiteral("DE"), key.moveDate);
        InsertWithNextSerial(conn, [&] {
            // mid(0, 3) passes date, source and target only, since the serial is what is being
            // computed.
            key.moveNum = db::Query::scalar(conn, QString::fromLatin1(kNextMoveNum), KeyParams(key).mid(0, 3));
            run(conn, QString::fromLatin1(kInsertTransfer),
                KeyParams(key) + Params{{QStringLiteral("MOVE_NO"), numbers.moveNo}, {QStringLiteral("MOVE_GUBUN"), draft.moveGubun},
                                        {QStringLiteral("DELI_NO"), numbers.deliNo}});
        });
    } else {
        // An edited transfer is confirmed again and its lines are deleted, to be inserted afresh
        // below.
        run(conn, keyed(kConfirmTransfer), KeyParams(key));
        run(conn, keyed("DELETE FROM OD020DT"), KeyParams(key));
    }
    for (int i = 0; i < draft.lines.size(); ++i) {
        const StockLine &line = draft.lines.at(i);
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        for (const auto &p : KeyParams(key))
            q.bind(p.first, p.second);
        // Lines are numbered from 1 in draft order, with quantities rounded to db::kQtyScale.
        q.bind(QStringLiteral("MOVE_SEQ"), i + 1).bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("QTY"), db::roundTo(line.qty, db::kQtyScale)).bind(QStringLiteral("REMARK"), line.remark);
        sql::BindAudit(q).exec();
    }
    if (withIssue) {
        // A new issue-out gets a new issue header in the target warehouse under the drawn DELI_NO;
        // an edited one renews its existing issue. Either way, the issue's lines become the
        // transfer's lines.
        const IssueKey issue = inserting
            ? InsertIssueHeader(conn, {key.moveDate, key.toStrgCode, numbers.deliNo, kTransferIssue, gEmpNo, {}})
            : renewIssue(conn, numbers.deliNo, key.moveDate);
        InsertIssueLines(conn, issue, draft.lines);
    }
    // The transfer is posted by MOVE_NO. RequireStockLeft then checks the source warehouse on the
    // move date against the lines, and any refusal there or on a closed day throws before the
    // commit.
    db::call::postTransfer(conn, numbers.moveNo, db::call::Posting::Post);
    RequireStockLeft(conn, key.fromStrgCode, key.moveDate, draft.lines, TransferShortfall(draft.moveGubun));
    ThrowIfPostedOnClosedDay(key.moveDate, conn);
    change.written(KeyParams(key));
    tx.commit();
    draft.key = key;
    draft.moveNo = numbers.moveNo;
    draft.deliNo = numbers.deliNo;
}

void removeTransfer(db::Connection &conn, const TransferKey &key, const QString &moveGubun)
{
    db::Transaction tx(conn);
    TransferGate(moveGubun).check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, TransferHistory(moveGubun), KeyParams(key));
    // The numbers are read before the header is deleted, because DELI_NO is known only from it.
    const Stored numbers = stored(conn, key);
    run(conn, keyed("DELETE FROM OD020DT"), KeyParams(key));
    run(conn, keyed("DELETE FROM OD020MS"), KeyParams(key));
    // For an issue-out, the issue with that DELI_NO is deleted together with the transfer.
    if (moveGubun == kTransferIssueOut)
        removeIssueOf(conn, numbers.deliNo);
    change.record(history::Event::Deleted);
    tx.commit();
}

void confirmTransfer(db::Connection &conn, const QString &moveNo, const QString &deliNo, bool confirm,
                     const QString &empNo, const QString &date)
{
    db::Transaction tx(conn);
    // An issue-out is confirmed with the issue it carries.
    history::Change change(conn, TransferHistory(deliNo.isEmpty() ? kTransfer : kTransferIssueOut),
                           {{QStringLiteral("MOVE_NO"), moveNo}}, history::Change::Reading::Header);
    if (!deliNo.isEmpty())
        SetIssueState(conn, deliNo, confirm, empNo, date);
    // A cancelled transfer keeps its date, as its issue does: both stay the
    // record of when the goods moved.
    Params params{{QStringLiteral("APPR_EMP_NO"), empNo}, {QStringLiteral("MOVE_NO"), moveNo}};
    // APPR_DATE is bound only for the confirm statement, the only one that names it.
    if (confirm)
        params.append({QStringLiteral("APPR_DATE"), date});
    db::exec(conn,
             confirm ? QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = '2', APPR_EMP_NO = :APPR_EMP_NO, "
                                      "APPR_DATE = :APPR_DATE WHERE MOVE_NO = :MOVE_NO")
                     : QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = '1', APPR_EMP_NO = :APPR_EMP_NO "
                                      "WHERE MOVE_NO = :MOVE_NO"),
             params);
    // The posting follows the new state: posted on confirm, reversed on cancel, after both rows
    // are updated.
    db::call::postTransfer(conn, moveNo, confirm ? db::call::Posting::Post : db::call::Posting::Reverse);
    change.record(confirm ? history::Event::Confirmed : history::Event::ConfirmationCancelled);
    tx.commit();
}

} // namespace issues
