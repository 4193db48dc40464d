/*
 * Keeps the work requests in OF010MS: it writes, deletes, receives them and cancels their receipt.
 * writeWorkRequest and deleteWorkRequest open their own transaction and pass RequestGate first,
 * which refuses a request already received or one that is gone. receiveWorkRequest and
 * cancelReceipt run inside the caller's transaction. Both first call takeForReceipt, which locks
 * the row and tells whether it is missing or processed, and only then update it under a
 * history::Change. Every statement addresses a row through the shared key clause and bindKey.
 */
#include "modules/work/WorkRequestWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

namespace work {

namespace {

const QString kKey = QStringLiteral(" WHERE JOB_DATE = :JOB_DATE AND DEPT_CODE = :DEPT_CODE AND JOB_SEQ = :JOB_SEQ");

QString keyed(const char *sql) { return QString::fromLatin1(sql) + kKey; }

// With requests 1 to 3 stored for a date and department, the next JOB_SEQ is 4; COALESCE makes the
// first one 1.
const char *const kNextSeq =
    "SELECT COALESCE(MAX(JOB_SEQ),0) + 1 MAXNUM FROM OF010MS WHERE JOB_DATE = :JOB_DATE AND DEPT_CODE = :DEPT_CODE";

// WORK_YN is the literal 'N', so every new request starts unreceived. JOB_NO is set only here.
const char *const kInsert =
    "INSERT INTO OF010MS (JOB_DATE, DEPT_CODE, JOB_SEQ, JOB_NO, JOB_EMP_NO, JOB_TEL, JOB_STORY, WORK_YN, WORK_DEPT, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:JOB_DATE, :DEPT_CODE, :JOB_SEQ, :JOB_NO, :JOB_EMP_NO, :JOB_TEL, :JOB_STORY, 'N', :WORK_DEPT, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

// Leaves JOB_NO, WORK_YN and the receipt fields as they are; only the request's own fields change.
const char *const kUpdate =
    "UPDATE OF010MS SET JOB_EMP_NO = :JOB_EMP_NO, JOB_TEL = :JOB_TEL, JOB_STORY = :JOB_STORY, WORK_DEPT = :WORK_DEPT, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

// Whether a work record carries the request's number.
const char *const kProcessed =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM OF020MS C WHERE C.JOB_NO = A.JOB_NO) THEN 'Y' ELSE 'N' END PROCESSED "
    "  FROM OF010MS A WHERE A.JOB_DATE = :JOB_DATE AND A.DEPT_CODE = :DEPT_CODE AND A.JOB_SEQ = :JOB_SEQ";

// Overwrites any earlier planned date, worker and contact, so receiving a request again replaces
// them.
const char *const kReceive =
    "UPDATE OF010MS SET WORK_DATE = :WORK_DATE, WORK_EMP_NO = :WORK_EMP_NO, WORK_TEL = :WORK_TEL, WORK_YN = 'Y', "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

// The planned date of a cancelled receipt is no date at all (NULL), not an
// empty text.
const char *const kCancel =
    "UPDATE OF010MS SET WORK_YN = 'N', WORK_DATE = NULL, WORK_TEL = NULL, WORK_EMP_NO = NULL, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

// Returns q so that further binds and exec can chain on.
db::Query &bindKey(db::Query &q, const RequestKey &key)
{
    return q.bind(QStringLiteral("JOB_DATE"), key.jobDate).bind(QStringLiteral("DEPT_CODE"), key.deptCode)
        .bind(QStringLiteral("JOB_SEQ"), key.jobSeq);
}

db::Query &bindFields(db::Query &q, const WorkRequest &r)
{
    return q.bind(QStringLiteral("JOB_EMP_NO"), r.jobEmpNo).bind(QStringLiteral("JOB_TEL"), r.jobTel)
        .bind(QStringLiteral("JOB_STORY"), r.jobStory).bind(QStringLiteral("WORK_DEPT"), r.workDept);
}

// Takes the request's row; Missing when it is gone, Processed when a work
// record carries it.
ReceiptOutcome takeForReceipt(db::Connection &conn, const RequestKey &key)
{
    // The no-op UPDATE takes the row's lock, and its row count shows whether the request still
    // exists.
    db::Query lock(conn, keyed("UPDATE OF010MS SET WORK_YN = WORK_YN"));
    if (bindKey(lock, key).exec().rowsAffected() == 0)
        return ReceiptOutcome::Missing;
    db::Query state(conn, QString::fromLatin1(kProcessed));
    bindKey(state, key).exec();
    // A row that is gone between the two statements also counts as Missing.
    if (!state.next())
        return ReceiptOutcome::Missing;
    // Done here means only that the request may be received or cancelled; the callers reuse it as
    // their result.
    return state.text(QStringLiteral("PROCESSED")) == QLatin1String("Y") ? ReceiptOutcome::Processed : ReceiptOutcome::Done;
}

} // namespace

Params KeyParams(const RequestKey &key)
{
    return {{QStringLiteral("JOB_DATE"), key.jobDate}, {QStringLiteral("DEPT_CODE"), key.deptCode},
            {QStringLiteral("JOB_SEQ"), key.jobSeq}};
}

const history::Kind &WorkRequestHistory()
{
    // Unlike the work record's kind, this one names JOB_NO as the document number. The listed
    // fields include the receipt columns, so receiving and cancelling show in the history too.
    static const history::Kind kind{
        QStringLiteral("OFI010"), QStringLiteral("작업의뢰"),
        {QStringLiteral("JOB_DATE"), QStringLiteral("DEPT_CODE"), QStringLiteral("JOB_SEQ")}, QStringLiteral("JOB_NO"),
        QStringLiteral("OF010MS"),
        {{"JOB_EMP_NO", "의뢰자"}, {"JOB_TEL", "연락처"}, {"JOB_STORY", "의뢰내용"}, {"WORK_DEPT", "처리부서"},
         {"WORK_YN", "접수"}, {"WORK_DATE", "작업예정일"}, {"WORK_EMP_NO", "작업자"}, {"WORK_TEL", "작업자 연락처"}},
    };
    return kind;
}

const StatusGate &RequestGate()
{
    // Refuses an edit or a delete while WORK_YN is 'Y'. The two messages are, in order, those for
    // an edit and for a delete.
    static const StatusGate gate{
        keyed("SELECT WORK_YN FROM OF010MS"),
        {keyed("UPDATE OF010MS SET WORK_YN = WORK_YN")},
        {{QStringLiteral("WORK_YN"), QStringLiteral("Y"), QStringLiteral("접수 완료된 자료는 수정할 수 없습니다."),
          QStringLiteral("접수 완료된 자료는 삭제할 수 없습니다.")}},
        kMsgDeletedMeanwhile,
    };
    return gate;
}

void writeWorkRequest(db::Connection &conn, WorkRequest &request)
{
    db::Transaction tx(conn);
    // A new request has no stored row to check.
    if (!request.key.jobSeq.isEmpty())
        RequestGate().check(conn, KeyParams(request.key), GateAction::Edit);
    history::Change change(conn, WorkRequestHistory(), request.key.jobSeq.isEmpty() ? Params{} : KeyParams(request.key));
    if (request.key.jobSeq.isEmpty()) {
        // A number given by the caller is kept. Otherwise one of kind 'JO' for the request date is
        // drawn once, outside the lambda, so it is not drawn again when the lambda runs.
        if (request.jobNo.isEmpty())
            request.jobNo = db::call::drawNumber(conn, QStringLiteral("JO"), request.key.jobDate);
        InsertWithNextSerial(conn, [&] {
            request.key.jobSeq = NextSerial(conn, QString::fromLatin1(kNextSeq),
                                            {{QStringLiteral("JOB_DATE"), request.key.jobDate},
                                             {QStringLiteral("DEPT_CODE"), request.key.deptCode}},
                                            "OF010MS", "JOB_SEQ");
            db::Query q(conn, QString::fromLatin1(kInsert));
            // JOB_NO is bound only for the insert, since kUpdate has no :JOB_NO.
            bindFields(bindKey(q, request.key), request).bind(QStringLiteral("JOB_NO"), request.jobNo);
            sql::BindAudit(q).exec();
        });
    } else {
        db::Query q(conn, keyed(kUpdate));
        bindFields(bindKey(q, request.key), request);
        sql::BindAudit(q).exec();
    }
    change.written(KeyParams(request.key));
    tx.commit();
}

void deleteWorkRequest(db::Connection &conn, const RequestKey &key)
{
    db::Transaction tx(conn);
    // Takes the row's lock and refuses a received request before anything is deleted.
    RequestGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, WorkRequestHistory(), KeyParams(key));
    db::Query q(conn, keyed("DELETE FROM OF010MS"));
    bindKey(q, key).exec();
    change.record(history::Event::Deleted);
    tx.commit();
}

ReceiptOutcome receiveWorkRequest(db::Connection &conn, const RequestKey &key, const Receipt &receipt)
{
    // Missing or Processed come back without a write, so a run over several requests can count
    // each outcome.
    const ReceiptOutcome taken = takeForReceipt(conn, key);
    if (taken != ReceiptOutcome::Done)
        return taken;
    // Opened after the lock and before the update, so the history compares the row's state before
    // and after.
    history::Change change(conn, WorkRequestHistory(), KeyParams(key));
    db::Query q(conn, keyed(kReceive));
    bindKey(q, key).bind(QStringLiteral("WORK_DATE"), receipt.workDate).bind(QStringLiteral("WORK_EMP_NO"), receipt.workEmpNo)
        .bind(QStringLiteral("WORK_TEL"), receipt.workTel);
    sql::BindAudit(q).exec();
    change.record(history::Event::Received);
    return ReceiptOutcome::Done;
}

ReceiptOutcome cancelReceipt(db::Connection &conn, const RequestKey &key)
{
    const ReceiptOutcome taken = takeForReceipt(conn, key);
    if (taken != ReceiptOutcome::Done)
        return taken;
    history::Change change(conn, WorkRequestHistory(), KeyParams(key));
    // Cancelling sets WORK_DATE, WORK_TEL and WORK_EMP_NO to NULL along with WORK_YN = 'N'.
    db::Query q(conn, keyed(kCancel));
    bindKey(q, key);
    sql::BindAudit(q).exec();
    change.record(history::Event::ReceiptCancelled);
    return ReceiptOutcome::Done;
}

} // namespace work
