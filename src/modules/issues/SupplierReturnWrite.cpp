/*
 * Writes and deletes returns to suppliers in OD030MS (header) and OD030DT (lines), each call
 * inside one transaction and keyed by return date, supplier code and serial. writeSupplierReturn
 * first converts every line's figures. It then gates an existing return and opens a history
 * change. A new return gets its header inserted with the next serial; an existing one has its old
 * posting reversed and its header updated. After that all lines are replaced, the return is posted
 * again and the change is recorded before the commit. removeSupplierReturn gates, reverses the
 * posting, then deletes the lines before the header.
 */
#include "modules/issues/SupplierReturnWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueWrite.h"

namespace issues {

namespace {

// The three-column key of a return, appended to statements by keyed(); every statement carrying it
// needs RETU_DATE, C_CODE and RETU_NUM bound, which bindKey does.
const char *const kKey = " WHERE RETU_DATE = :RETU_DATE AND C_CODE = :C_CODE AND RETU_NUM = :RETU_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

// The next serial within one date and supplier is the highest RETU_NUM plus one, or 1 when the
// pair has no return yet; e.g. serials 1 and 3 give 4.
const char *const kNextNum =
    "SELECT COALESCE(MAX(RETU_NUM),0) + 1 FROM OD030MS WHERE RETU_DATE = :RETU_DATE AND C_CODE = :C_CODE";
const char *const kInsertHeader =
    "INSERT INTO OD030MS (RETU_DATE, C_CODE, RETU_NUM, STRG_CODE, RETU_REAS, PLAN_DATE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RETU_DATE, :C_CODE, :RETU_NUM, :STRG_CODE, :RETU_REAS, :PLAN_DATE, :U_EMP_NO, SYSDATE(), :U_IP)";
// Has no WHERE of its own: keyed() appends the return's key before it runs.
const char *const kUpdateHeader =
    "UPDATE OD030MS SET STRG_CODE = :STRG_CODE, RETU_REAS = :RETU_REAS, PLAN_DATE = :PLAN_DATE, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";
const char *const kInsertLine =
    "INSERT INTO OD030DT (RETU_DATE, C_CODE, RETU_NUM, RETU_SEQ, ITEM_CODE, ITEM_STANDARD, QTY, COST_AMT, AMT, TAX_AMT, "
    "                     REMARK, RETU_GUBUN, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RETU_DATE, :C_CODE, :RETU_NUM, :RETU_SEQ, :ITEM_CODE, :ITEM_STANDARD, :QTY, :COST_AMT, :AMT, :TAX_AMT, "
    "        :REMARK, :RETU_GUBUN, :U_EMP_NO, SYSDATE(), :U_IP)";

// The longest texts the lines' columns hold.
constexpr int kStandardLength = 50;
constexpr int kRemarkLength = 30;

// Binds the three key parameters from KeyParams, so the names always match kKey's placeholders;
// returns the query for chaining.
db::Query &bindKey(db::Query &q, const SupplierReturnKey &key)
{
    for (const auto &p : KeyParams(key))
        q.bind(p.first, p.second);
    return q;
}

// Runs one keyed statement with nothing but the key bound, as the DELETEs of a return's lines and
// header need.
void execKeyed(db::Connection &conn, const char *sql, const SupplierReturnKey &key)
{
    db::Query q(conn, keyed(sql));
    bindKey(q, key).exec();
}

// Posts or reverses the return of `key`.
void post(db::Connection &conn, const SupplierReturnKey &key, db::call::Posting posting)
{
    // The posting procedure runs first and the closed-day check after it, so a posting on a closed
    // day throws before the caller commits.
    db::call::postSupplierReturn(conn, key.retuDate, key.cCode, key.retuNum, posting);
    ThrowIfPostedOnClosedDay(key.retuDate, conn);
}

// A figure of a line as its column holds it; refused (db::FigureTooLarge)
// before any statement when the column cannot hold it.
QString figure(const char *column, double value) { return db::figureText("OD030DT", column, value); }

} // namespace

// The names match the placeholders of kKey, kNextNum and the inserts, so the result can be bound
// to them directly.
Params KeyParams(const SupplierReturnKey &key)
{
    return {{QStringLiteral("RETU_DATE"), key.retuDate}, {QStringLiteral("C_CODE"), key.cCode},
            {QStringLiteral("RETU_NUM"), key.retuNum}};
}

// Built once on first call and shared by every write and delete of a return.
const history::Kind &SupplierReturnHistory()
{
    static const history::Kind kind{
        QStringLiteral("ODI040"), QStringLiteral("반품"),
        {QStringLiteral("RETU_DATE"), QStringLiteral("C_CODE"), QStringLiteral("RETU_NUM")}, {},
        QStringLiteral("OD030MS"),
        {{"STRG_CODE", "창고"}, {"RETU_REAS", "반품사유"}, {"PLAN_DATE", "입고예정"}},
        QStringLiteral("OD030DT"), QStringLiteral("RETU_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"ITEM_STANDARD", "규격"}, {"QTY", "수량"}, {"COST_AMT", "단가"}, {"AMT", "금액"},
         {"TAX_AMT", "부가세"}, {"RETU_GUBUN", "반품구분"}, {"REMARK", "비고"}},
    };
    return kind;
}

const StatusGate &SupplierReturnGate()
{
    // The gate reads RETU_NUM only to see that the row still exists and takes its row lock with a
    // no-op update; with an empty state list, only a vanished return is refused, with
    // kMsgDeletedMeanwhile.
    static const StatusGate gate{keyed("SELECT RETU_NUM FROM OD030MS"), {keyed("UPDATE OD030MS SET RETU_NUM = RETU_NUM")}, {},
                                 kMsgDeletedMeanwhile};
    return gate;
}

void writeSupplierReturn(db::Connection &conn, SupplierReturnDraft &draft)
{
    // Works on a copy, so draft.key keeps an empty RETU_NUM if anything throws; the drawn serial
    // is handed back only after the commit.
    SupplierReturnKey key = draft.key;
    // Binds the header columns, the key and the audit fields, then runs the statement; shared by
    // the insert and the update.
    auto bindHeader = [&](db::Query &q) {
        q.bind(QStringLiteral("STRG_CODE"), draft.strgCode).bind(QStringLiteral("RETU_REAS"), draft.retuReas)
            .bind(QStringLiteral("PLAN_DATE"), draft.planDate);
        sql::BindAudit(bindKey(q, key)).exec();
    };
    struct LineFigures { QString qty, costAmt, amt, tax; };
    // All figures are converted before the transaction opens, so a value too large for its column
    // is refused before any statement runs.
    QVector<LineFigures> figures;
    for (const SupplierReturnLine &line : draft.lines)
        figures.append({figure("QTY", line.qty), figure("COST_AMT", line.costAmt),
                        figure("AMT", db::multiplyAt(line.qty, line.costAmt, db::kValueScale)), figure("TAX_AMT", line.taxAmt)});
    db::Transaction tx(conn);
    // Only an existing return is gated; a new one has no row yet.
    if (!key.retuNum.isEmpty())
        SupplierReturnGate().check(conn, KeyParams(key), GateAction::Edit);
    // A new return opens the change with no key, since there is no old content to compare; its key
    // is given later to written().
    history::Change change(conn, SupplierReturnHistory(), key.retuNum.isEmpty() ? Params{} : KeyParams(key));
    if (key.retuNum.isEmpty()) {
        // The serial is drawn inside InsertWithNextSerial's callback, so key.retuNum is set before
        // bindHeader binds it for the insert.
        InsertWithNextSerial(conn, [&] {
            key.retuNum = db::Query::scalar(conn, QString::fromLatin1(kNextNum),
                                            {{QStringLiteral("RETU_DATE"), key.retuDate}, {QStringLiteral("C_CODE"), key.cCode}});
            db::Query q(conn, QString::fromLatin1(kInsertHeader));
            bindHeader(q);
        });
    } else {
        // The old posting is reversed before the header changes, so the old lines leave the
        // warehouse they were posted to even when STRG_CODE now names another.
        post(conn, key, db::call::Posting::Reverse);
        db::Query q(conn, keyed(kUpdateHeader));
        bindHeader(q);
    }
    // Lines are replaced wholesale, for a new return too, and renumbered from 1 in the draft's
    // order.
    execKeyed(conn, "DELETE FROM OD030DT", key);
    for (int i = 0; i < draft.lines.size(); ++i) {
        const SupplierReturnLine &line = draft.lines.at(i);
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        // Texts are cut to the column lengths, e.g. a 60-character remark keeps its first 30.
        bindKey(q, key).bind(QStringLiteral("RETU_SEQ"), i + 1).bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("ITEM_STANDARD"), line.itemStandard.left(kStandardLength))
            .bind(QStringLiteral("QTY"), figures.at(i).qty).bind(QStringLiteral("COST_AMT"), figures.at(i).costAmt)
            .bind(QStringLiteral("AMT"), figures.at(i).amt).bind(QStringLiteral("TAX_AMT"), figures.at(i).tax)
            .bind(QStringLiteral("REMARK"), line.remark.left(kRemarkLength)).bind(QStringLiteral("RETU_GUBUN"), line.retuGubun);
        sql::BindAudit(q).exec();
    }
    // The new content is posted only once every line is in; the closed-day check inside post() can
    // still refuse it.
    post(conn, key, db::call::Posting::Post);
    change.written(KeyParams(key));
    tx.commit();
    draft.key = key;
}

void removeSupplierReturn(db::Connection &conn, const SupplierReturnKey &key)
{
    db::Transaction tx(conn);
    SupplierReturnGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, SupplierReturnHistory(), KeyParams(key));
    // The posting is reversed before the rows are deleted; lines go before the header.
    post(conn, key, db::call::Posting::Reverse);
    execKeyed(conn, "DELETE FROM OD030DT", key);
    execKeyed(conn, "DELETE FROM OD030MS", key);
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace issues
