/*
 * Saves and deletes work records in OF020MS together with their material lines in OF020DT. Each
 * write runs in its own db::Transaction in a fixed order. First the RecordGate check, for a stored
 * record only. Then a history::Change is opened, the row is inserted under the next WORK_NUM or
 * updated, and the lines are deleted and inserted again. Last, the change is recorded and the
 * transaction committed. The statements share the key clause kKey and the bindKey helper, so all
 * of them address a row by WORK_DATE, DEPT_CODE and WORK_NUM.
 */
#include "modules/work/WorkRecordWrite.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

namespace work {

namespace {

// Starts with a space so it can be appended straight after any statement.
const QString kKey = QStringLiteral(" WHERE WORK_DATE = :WORK_DATE AND DEPT_CODE = :DEPT_CODE AND WORK_NUM = :WORK_NUM");

QString keyed(const char *sql) { return QString::fromLatin1(sql) + kKey; }

// Numbers restart within each date and department. COALESCE makes the first record 1, and with
// records 1, 2 and 5 stored the next is 6.
const char *const kNextNum =
    "SELECT COALESCE(MAX(WORK_NUM),0) + 1 MAXNUM FROM OF020MS WHERE WORK_DATE = :WORK_DATE AND DEPT_CODE = :DEPT_CODE";

const char *const kInsert =
    "INSERT INTO OF020MS (WORK_DATE, DEPT_CODE, WORK_NUM, JOB_NO, WORK_EMP_NO, WORK_STORY, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:WORK_DATE, :DEPT_CODE, :WORK_NUM, :JOB_NO, :WORK_EMP_NO, :WORK_STORY, :U_EMP_NO, SYSDATE(), :U_IP)";

const char *const kUpdate =
    "UPDATE OF020MS SET JOB_NO = :JOB_NO, WORK_EMP_NO = :WORK_EMP_NO, WORK_STORY = :WORK_STORY, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

const char *const kInsertLine =
    "INSERT INTO OF020DT (WORK_DATE, DEPT_CODE, WORK_NUM, WORK_SEQ, ITEM_CODE, QTY, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:WORK_DATE, :DEPT_CODE, :WORK_NUM, :WORK_SEQ, :ITEM_CODE, :QTY, :U_EMP_NO, SYSDATE(), :U_IP)";

// Returns q so that further binds and exec can be chained.
db::Query &bindKey(db::Query &q, const RecordKey &key)
{
    return q.bind(QStringLiteral("WORK_DATE"), key.workDate).bind(QStringLiteral("DEPT_CODE"), key.deptCode)
        .bind(QStringLiteral("WORK_NUM"), key.workNum);
}

db::Query &bindFields(db::Query &q, const WorkRecord &r)
{
    return q.bind(QStringLiteral("JOB_NO"), r.jobNo).bind(QStringLiteral("WORK_EMP_NO"), r.workEmpNo)
        .bind(QStringLiteral("WORK_STORY"), r.workStory);
}

void deleteLines(db::Connection &conn, const RecordKey &key)
{
    db::Query q(conn, keyed("DELETE FROM OF020DT"));
    bindKey(q, key).exec();
}

// RequireLineCapacity is given the line count before anything is inserted, with the table and
// column that hold the sequence.
void insertLines(db::Connection &conn, const WorkRecord &record)
{
    RequireLineCapacity(int(record.lines.size()), "OF020DT", "WORK_SEQ");
    // Every save numbers the lines afresh from 1 in vector order. Three lines become 1, 2 and 3,
    // whatever numbers they had before.
    int seq = 0;
    for (const MaterialLine &line : record.lines) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        // The quantity is rounded to db::kQtyScale before it is bound.
        bindKey(q, record.key).bind(QStringLiteral("WORK_SEQ"), ++seq).bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("QTY"), db::roundTo(line.qty, db::kQtyScale));
        // BindAudit supplies :U_EMP_NO and :U_IP, which no other bind here fills.
        sql::BindAudit(q).exec();
    }
}

} // namespace

Params KeyParams(const RecordKey &key)
{
    return {{QStringLiteral("WORK_DATE"), key.workDate}, {QStringLiteral("DEPT_CODE"), key.deptCode},
            {QStringLiteral("WORK_NUM"), key.workNum}};
}

const history::Kind &WorkRecordHistory()
{
    static const history::Kind kind{
        QStringLiteral("OFI030"), QStringLiteral("작업처리"),
        {QStringLiteral("WORK_DATE"), QStringLiteral("DEPT_CODE"), QStringLiteral("WORK_NUM")}, {},
        QStringLiteral("OF020MS"),
        {{"JOB_NO", "의뢰번호"}, {"WORK_EMP_NO", "작업자"}, {"WORK_STORY", "처리내용"}},
        QStringLiteral("OF020DT"), QStringLiteral("WORK_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}},
    };
    return kind;
}

const StatusGate &RecordGate()
{
    // The gate takes the row's key, a no-op UPDATE that takes its row lock, and an empty set of
    // status rules. Only the row's disappearance refuses a change, with kMsgDeletedMeanwhile.
    static const StatusGate gate{keyed("SELECT WORK_NUM FROM OF020MS"), {keyed("UPDATE OF020MS SET WORK_NUM = WORK_NUM")},
                                 {}, kMsgDeletedMeanwhile};
    return gate;
}

void writeWorkRecord(db::Connection &conn, WorkRecord &record)
{
    db::Transaction tx(conn);
    // A new record has nothing stored yet, so it skips the gate.
    if (!record.key.workNum.isEmpty())
        RecordGate().check(conn, KeyParams(record.key), GateAction::Edit);
    // The change is opened before anything is written, so it sees the old state. A new record gets
    // empty params, and written() supplies its key once the number is known.
    history::Change change(conn, WorkRecordHistory(), record.key.workNum.isEmpty() ? Params{} : KeyParams(record.key));
    if (record.key.workNum.isEmpty()) {
        // The number is drawn inside the lambda, right before the insert that uses it, and is
        // stored in record.key.
        InsertWithNextSerial(conn, [&] {
            record.key.workNum = NextSerial(conn, QString::fromLatin1(kNextNum),
                                            {{QStringLiteral("WORK_DATE"), record.key.workDate},
                                             {QStringLiteral("DEPT_CODE"), record.key.deptCode}},
                                            "OF020MS", "WORK_NUM");
            db::Query q(conn, QString::fromLatin1(kInsert));
            bindFields(bindKey(q, record.key), record);
            sql::BindAudit(q).exec();
        });
    } else {
        db::Query q(conn, keyed(kUpdate));
        bindFields(bindKey(q, record.key), record);
        sql::BindAudit(q).exec();
    }
    // Lines a record of this key left behind go too, whoever wrote them.
    deleteLines(conn, record.key);
    // Because the old lines were deleted first, the numbering restarts at 1 and no line from an
    // earlier save survives.
    insertLines(conn, record);
    // The key now holds the drawn WORK_NUM for a new record; that number is also what the caller
    // gets back.
    change.written(KeyParams(record.key));
    tx.commit();
}

void deleteWorkRecord(db::Connection &conn, const RecordKey &key)
{
    db::Transaction tx(conn);
    // The gate runs before the history change, so a record deleted meanwhile is refused before
    // anything is read.
    RecordGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, WorkRecordHistory(), KeyParams(key));
    // The material lines go first, then the record row, both inside the same transaction.
    deleteLines(conn, key);
    db::Query q(conn, keyed("DELETE FROM OF020MS"));
    bindKey(q, key).exec();
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace work
