/*
 * Saves and deletes the two kinds of facility log, maintenance jobs in OG030MS/OG030DT and
 * inspections in OG040MS/OG040DT, both keyed by date, facility code and number. A save runs in one
 * transaction: takeLog locks the facility row, passes the gate for a stored log and snapshots the
 * history; writeHeader inserts with the next number or updates, then deletes the old lines; the
 * caller inserts the lines numbered from 1, records the change and commits. A delete passes the
 * gate, snapshots the history, and removes the lines before the header.
 */
#include "modules/facilities/LogWrite.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

namespace facilities {

namespace {

// A log is one facility's numbered entry on one date; each keyed statement appends this to address
// it.
const QString kKey = QStringLiteral(" WHERE REPA_DATE = :REPA_DATE AND FACI_CODE = :FACI_CODE AND REPA_NUM = :REPA_NUM");

QString keyed(const QString &sql) { return sql + kKey; }

// The statements of one kind of log: its tables and the columns they write.
struct LogTables {
    // The header table, where new numbers are drawn and the gate looks.
    const char *header;
    const char *lines;
};
const LogTables kJobs{"OG030MS", "OG030DT"};
const LogTables kInspections{"OG040MS", "OG040DT"};

db::Query &bindKey(db::Query &q, const LogKey &key)
{
    return q.bind(QStringLiteral("REPA_DATE"), key.repaDate).bind(QStringLiteral("FACI_CODE"), key.faciCode)
        .bind(QStringLiteral("REPA_NUM"), key.repaNum);
}

// The gate gets a keyed select of the header's number and a keyed update that sets REPA_NUM to
// itself, with kMsgDeletedMeanwhile as its message.
StatusGate gateOf(const LogTables &t)
{
    const QString header = QString::fromLatin1(t.header);
    return {keyed(QStringLiteral("SELECT REPA_NUM FROM ") + header),
            {keyed(QStringLiteral("UPDATE %1 SET REPA_NUM = REPA_NUM").arg(header))}, {}, kMsgDeletedMeanwhile};
}

// The facility's row taken for the time of the write.
void requireFacility(db::Connection &conn, const QString &faciCode)
{
    // db::exec gives the rows the update touched; 0 means the code is not in the register, and the
    // log is refused. Otherwise the row stays locked until the commit, so deleteFacility, which
    // locks the same row, waits.
    if (db::exec(conn, QStringLiteral("UPDATE OG010MS SET FACI_CODE = FACI_CODE WHERE FACI_CODE = :FACI_CODE"),
                 {{QStringLiteral("FACI_CODE"), faciCode}}) == 0)
        throw EUserExcept(kMsgNoSuchFacility);
}

// The facility's row is taken by now, so the part read is the one it keeps
// until the commit.
void requireSheetOfPart(db::Connection &conn, const InspectionLog &log)
{
    const QString part = db::Query::scalar(conn, QStringLiteral("SELECT FACI_PART FROM OG010MS WHERE FACI_CODE = :FACI_CODE"),
                                           {{QStringLiteral("FACI_CODE"), log.key.faciCode}})
                             .trimmed();
    // Every result must come from a sheet of the facility's own part, compared after trimming; an
    // empty result list passes.
    for (const ItemResult &r : log.results)
        if (r.faciPart.trimmed() != part)
            throw EUserExcept(kMsgSheetOfOtherPart);
}

// The facility taken and a stored log's gate passed (refused when deleted
// meanwhile): the log as it stands before the write.
history::Change takeLog(db::Connection &conn, const StatusGate &gate, const history::Kind &kind, const LogKey &key)
{
    requireFacility(conn, key.faciCode);
    // The gate applies only to a stored log; a new one has no number yet.
    if (!key.repaNum.isEmpty())
        gate.check(conn, KeyParams(key), GateAction::Edit);
    // The history snapshot starts empty for a new log and from the stored log otherwise.
    return history::Change(conn, kind, key.repaNum.isEmpty() ? Params{} : KeyParams(key));
}

// Inserts a new log header with the next number of its facility and date,
// or updates a stored one (takeLog first); then its lines go, to be written
// again by the caller.
void writeHeader(db::Connection &conn, const LogTables &t, LogKey &key, const QString &insertSql,
                 const QString &updateSql, const std::function<void(db::Query &)> &bindFields)
{
    if (key.repaNum.isEmpty()) {
        InsertWithNextSerial(conn, [&] {
            // The next number counts within the facility and date: the first log of a facility on
            // a day is 1, a third one is 3.
            key.repaNum = NextSerial(conn,
                                     QStringLiteral("SELECT COALESCE(MAX(REPA_NUM),0) + 1 MAXNUM FROM %1 "
                                                    "WHERE FACI_CODE = :FACI_CODE AND REPA_DATE = :REPA_DATE")
                                         .arg(QLatin1String(t.header)),
                                     {{QStringLiteral("FACI_CODE"), key.faciCode}, {QStringLiteral("REPA_DATE"), key.repaDate}},
                                     t.header, "REPA_NUM");
            db::Query q(conn, insertSql);
            bindKey(q, key);
            bindFields(q);
            sql::BindAudit(q).exec();
        });
    } else {
        db::Query q(conn, keyed(updateSql));
        bindKey(q, key);
        bindFields(q);
        sql::BindAudit(q).exec();
    }
    // Deleting after the header write means the key is final, including a number just drawn, when
    // the lines are addressed.
    db::Query lines(conn, keyed(QStringLiteral("DELETE FROM ") + QLatin1String(t.lines)));
    bindKey(lines, key).exec();
}

void deleteLog(db::Connection &conn, const LogTables &t, const StatusGate &gate, const history::Kind &kind,
               const LogKey &key)
{
    db::Transaction tx(conn);
    gate.check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, kind, KeyParams(key));
    // Lines go before the header, in the same transaction as the gate check.
    for (const char *table : {t.lines, t.header}) {
        db::Query q(conn, keyed(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        bindKey(q, key).exec();
    }
    change.record(history::Event::Deleted);
    tx.commit();
}

// Fixed notation with exactly scale decimals: 12.5 at scale 2 is written "12.50", and at scale 0
// no decimal point appears.
QString number(double value, int scale) { return QString::number(db::roundTo(value, scale), 'f', scale); }

// A value kept only where its label says the item records it.
QString labelled(const QString &label, const QString &value) { return label.trimmed().isEmpty() ? QString() : value; }

} // namespace

Params KeyParams(const LogKey &key)
{
    // The same names kKey binds, so these parameters fit any keyed statement of either log table.
    return {{QStringLiteral("REPA_DATE"), key.repaDate}, {QStringLiteral("FACI_CODE"), key.faciCode},
            {QStringLiteral("REPA_NUM"), key.repaNum}};
}

const history::Kind &JobHistory()
{
    // History of screen OGI030: the three key columns, the captioned header fields of OG030MS and
    // the captioned line fields of OG030DT, whose lines are numbered by REPA_SEQ.
    static const history::Kind kind{
        QStringLiteral("OGI030"), QStringLiteral("시설 유지보수"),
        {QStringLiteral("REPA_DATE"), QStringLiteral("FACI_CODE"), QStringLiteral("REPA_NUM")}, {},
        QStringLiteral("OG030MS"),
        {{"REPA_EMP_NO", "담당자"}, {"CUST_NAME", "업체명"}, {"JOB_STORY", "작업내용"}, {"MAKE_SUBJ", "특이사항"},
         {"REPA_AMT", "수리비"}, {"PERS_AMT", "인건비"}},
        QStringLiteral("OG030DT"), QStringLiteral("REPA_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}, {"AMT", "금액"}, {"BIGO", "비고"}},
    };
    return kind;
}

const history::Kind &InspectionHistory()
{
    // History of screen OGI040, built the same way on OG040MS and OG040DT.
    static const history::Kind kind{
        QStringLiteral("OGI040"), QStringLiteral("시설 점검"),
        {QStringLiteral("REPA_DATE"), QStringLiteral("FACI_CODE"), QStringLiteral("REPA_NUM")}, {},
        QStringLiteral("OG040MS"),
        {{"INSP_NAME", "점검사항"}, {"REPA_EMP_NO", "점검자"}, {"JOB_STORY", "점검내용"}, {"MAKE_SUBJ", "특이사항"}},
        QStringLiteral("OG040DT"), QStringLiteral("REPA_SEQ"), {QStringLiteral("SUBJ_NAME")},
        {{"SUBJ_NAME", "점검항목"}, {"ITEM_VE", "이상"}, {"ITEM_VE1", "측정값"}, {"ITEM_VE3", "누계값"}},
    };
    return kind;
}

const StatusGate &JobGate()
{
    // Built once, on first use, from the job tables.
    static const StatusGate gate = gateOf(kJobs);
    return gate;
}

const StatusGate &InspectionGate()
{
    static const StatusGate gate = gateOf(kInspections);
    return gate;
}

void writeMaintenanceJob(db::Connection &conn, MaintenanceJob &job)
{
    db::Transaction tx(conn);
    // takeLog comes first, so the facility is locked and a deleted job refused before any row is
    // written.
    history::Change change = takeLog(conn, JobGate(), JobHistory(), job.key);
    writeHeader(conn, kJobs, job.key,
                QStringLiteral("INSERT INTO OG030MS (FACI_CODE, REPA_DATE, REPA_NUM, REPA_EMP_NO, CUST_NAME, JOB_STORY, "
                               "MAKE_SUBJ, REPA_AMT, PERS_AMT, U_EMP_NO, U_DATE, U_IP) "
                               "VALUES (:FACI_CODE, :REPA_DATE, :REPA_NUM, :REPA_EMP_NO, :CUST_NAME, :JOB_STORY, "
                               ":MAKE_SUBJ, :REPA_AMT, :PERS_AMT, :U_EMP_NO, SYSDATE(), :U_IP)"),
                QStringLiteral("UPDATE OG030MS SET REPA_EMP_NO = :REPA_EMP_NO, CUST_NAME = :CUST_NAME, "
                               "JOB_STORY = :JOB_STORY, MAKE_SUBJ = :MAKE_SUBJ, REPA_AMT = :REPA_AMT, PERS_AMT = :PERS_AMT, "
                               "U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"),
                [&job](db::Query &q) {
                    q.bind(QStringLiteral("REPA_EMP_NO"), job.repaEmpNo).bind(QStringLiteral("CUST_NAME"), job.custName)
                        .bind(QStringLiteral("JOB_STORY"), job.jobStory).bind(QStringLiteral("MAKE_SUBJ"), job.makeSubj)
                        .bind(QStringLiteral("REPA_AMT"), number(job.repaAmt, 0))
                        .bind(QStringLiteral("PERS_AMT"), number(job.persAmt, 0));
                });
    RequireLineCapacity(int(job.lines.size()), "OG030DT", "REPA_SEQ");
    // Lines are numbered 1, 2, 3 … in the order of job.lines; RequireLineCapacity is asked before
    // the first insert.
    int seq = 0;
    for (const JobMaterial &line : std::as_const(job.lines)) {
        db::Query q(conn, QStringLiteral(
            "INSERT INTO OG030DT (FACI_CODE, REPA_DATE, REPA_NUM, REPA_SEQ, ITEM_CODE, QTY, AMT, BIGO, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:FACI_CODE, :REPA_DATE, :REPA_NUM, :REPA_SEQ, :ITEM_CODE, :QTY, :AMT, :BIGO, :U_EMP_NO, SYSDATE(), :U_IP)"));
        bindKey(q, job.key).bind(QStringLiteral("REPA_SEQ"), ++seq).bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("QTY"), number(line.qty, db::kQtyScale))
            .bind(QStringLiteral("AMT"), number(line.amt, db::kValueScale)).bind(QStringLiteral("BIGO"), line.bigo);
        sql::BindAudit(q).exec();
    }
    change.written(KeyParams(job.key));
    tx.commit();
}

// The same steps as for inspections, on the job tables and gate.
void deleteMaintenanceJob(db::Connection &conn, const LogKey &key) { deleteLog(conn, kJobs, JobGate(), JobHistory(), key); }

void writeInspectionLog(db::Connection &conn, InspectionLog &log)
{
    db::Transaction tx(conn);
    history::Change change = takeLog(conn, InspectionGate(), InspectionHistory(), log.key);
    writeHeader(conn, kInspections, log.key,
                QStringLiteral("INSERT INTO OG040MS (REPA_DATE, FACI_CODE, REPA_NUM, INSP_NAME, REPA_EMP_NO, JOB_STORY, "
                               "MAKE_SUBJ, U_EMP_NO, U_DATE, U_IP) "
                               "VALUES (:REPA_DATE, :FACI_CODE, :REPA_NUM, :INSP_NAME, :REPA_EMP_NO, :JOB_STORY, "
                               ":MAKE_SUBJ, :U_EMP_NO, SYSDATE(), :U_IP)"),
                QStringLiteral("UPDATE OG040MS SET REPA_EMP_NO = :REPA_EMP_NO, INSP_NAME = :INSP_NAME, "
                               "JOB_STORY = :JOB_STORY, MAKE_SUBJ = :MAKE_SUBJ, "
                               "U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"),
                [&log](db::Query &q) {
                    q.bind(QStringLiteral("INSP_NAME"), log.inspName).bind(QStringLiteral("REPA_EMP_NO"), log.repaEmpNo)
                        .bind(QStringLiteral("JOB_STORY"), log.jobStory).bind(QStringLiteral("MAKE_SUBJ"), log.makeSubj);
                });
    // Checked after the header is written but before any line: a refusal throws before tx.commit()
    // is reached.
    requireSheetOfPart(conn, log);
    RequireLineCapacity(int(log.results.size()), "OG040DT", "REPA_SEQ");
    int seq = 0;
    for (const ItemResult &r : std::as_const(log.results)) {
        db::Query q(conn, QStringLiteral(
            "INSERT INTO OG040DT (REPA_DATE, FACI_CODE, REPA_NUM, REPA_SEQ, FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, "
            "ITEM_CHK, ITEM_VE, ITEM_NM1, ITEM_VE1, ITEM_NM3, ITEM_VE3, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:REPA_DATE, :FACI_CODE, :REPA_NUM, :REPA_SEQ, :FACI_PART, :INSP_SEQ, :SUBJ_SEQ, :SUBJ_NAME, "
            ":ITEM_CHK, :ITEM_VE, :ITEM_NM1, :ITEM_VE1, :ITEM_NM3, :ITEM_VE3, :U_EMP_NO, SYSDATE(), :U_IP)"));
        // Each line carries its sheet's part and number and the item's SUBJ_SEQ, the same key
        // columns the sheet items use.
        bindKey(q, log.key).bind(QStringLiteral("REPA_SEQ"), ++seq).bind(QStringLiteral("FACI_PART"), r.faciPart)
            .bind(QStringLiteral("INSP_SEQ"), r.inspSeq).bind(QStringLiteral("SUBJ_SEQ"), r.subjSeq)
            .bind(QStringLiteral("SUBJ_NAME"), r.subjName).bind(QStringLiteral("ITEM_CHK"), r.itemChk)
            .bind(QStringLiteral("ITEM_VE"), labelled(r.itemChk, r.itemVe)).bind(QStringLiteral("ITEM_NM1"), r.itemNm1)
            .bind(QStringLiteral("ITEM_VE1"), labelled(r.itemNm1, r.itemVe1)).bind(QStringLiteral("ITEM_NM3"), r.itemNm3)
            .bind(QStringLiteral("ITEM_VE3"), labelled(r.itemNm3, r.itemVe3));
        sql::BindAudit(q).exec();
    }
    change.written(KeyParams(log.key));
    tx.commit();
}

void deleteInspectionLog(db::Connection &conn, const LogKey &key)
{
    deleteLog(conn, kInspections, InspectionGate(), InspectionHistory(), key);
}

} // namespace facilities
