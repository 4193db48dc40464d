/*
 * Writes, deletes and batch-posts opening stock lists, which are the OZ020MS lines of kind '1'
 * keyed by date and warehouse. A save locks the warehouse and, when replacing, the stored lines.
 * It then opens a history change, reverses the old posting, deletes and reinserts the lines, posts
 * them and records the change, with the transaction committed last. A delete follows the same
 * order without the insert. Procedure refusals are rethrown with fixed messages, and a closed day
 * is tested after every posting.
 */
#include "modules/master/OpeningWrite.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/DocumentHistory.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"

namespace master {

namespace {

// Kind '1' keeps count lines of the same date and warehouse out of every statement that appends
// this clause.
const char *const kList = " WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '1'";

const char *const kInsertLine =
    "INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:SILS_DATE, :STRG_CODE, :ITEM_CODE, '1', :SILS_QTY, :SILS_COST, :SILS_AMT, :U_EMP_NO, SYSDATE(), :U_IP)";

const QString kRemoveRefused = QStringLiteral("[삭제(-)] 재고 업데이트 처리시 에러가 발생 했습니다");
const QString kPostRefused = QStringLiteral("[등록(-)] 재고 업데이트 처리시 에러가 발생 했습니다");

Params keyParams(const OpeningKey &key)
{
    return {{QStringLiteral("SILS_DATE"), key.silsDate}, {QStringLiteral("STRG_CODE"), key.strgCode}};
}

int execOnList(db::Connection &conn, const char *sql, const OpeningKey &key)
{
    return db::exec(conn, QString::fromLatin1(sql) + QString::fromLatin1(kList), keyParams(key));
}

// Takes the stored list's lines; a list that is gone was deleted meanwhile.
void takeStoredList(db::Connection &conn, const OpeningKey &key)
{
    // The no-op update locks the list's lines until the transaction ends and counts them; a count
    // of zero means there is no stored list.
    if (execOnList(conn, "UPDATE OZ020MS SET SILS_QTY = SILS_QTY", key) == 0)
        throw EUserExcept(kMsgDeletedMeanwhile);
}

// Takes the list's effect on the stock out or puts it in; a refusal is
// told as the list's own.
void post(db::Connection &conn, const OpeningKey &key, db::call::Posting posting)
{
    try {
        db::call::postOpeningList(conn, key.silsDate, key.strgCode, posting);
    } catch (const ERefusal &) {
        // The procedure's own refusal text is replaced by the message for the direction being
        // posted.
        throw ERefusal(posting == db::call::Posting::Reverse ? kRemoveRefused : kPostRefused);
    }
    ThrowIfPostedOnClosedDay(key.silsDate, conn);
}

// Quantity, price and amount are all rounded to the quantity scale before they are stored.
double scaled(double value) { return db::roundTo(value, db::kQtyScale); }

} // namespace

const history::Kind &OpeningHistory()
{
    static const history::Kind kind{
        QStringLiteral("OXI080"), QStringLiteral("기초재고"), {QStringLiteral("SILS_DATE"), QStringLiteral("STRG_CODE")}, {},
        {}, {},
        QStringLiteral("OZ020MS"), {}, {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"SILS_QTY", "수량"}, {"SILS_COST", "단가"}, {"SILS_AMT", "금액"}},
        QStringLiteral("SILS_GUBUN = '1'"),
    };
    return kind;
}

void writeOpening(db::Connection &conn, const OpeningDraft &draft)
{
    db::Transaction tx(conn);
    // Of two lists of the day saved at once the second replaces the first
    // whole, instead of merging into it.
    if (!sql::TakeWarehouse(conn, draft.key.strgCode))
        throw EUserExcept(QStringLiteral("창고를 선택하고 조회하세요."));
    // Only a replacement requires a stored list; a missing one is refused as deleted meanwhile.
    if (draft.replacing)
        takeStoredList(conn, draft.key);
    history::Change change(conn, OpeningHistory(), keyParams(draft.key));
    // The old posting is taken out while its lines still exist, before the delete below.
    if (draft.replacing)
        post(conn, draft.key, db::call::Posting::Reverse);
    // The delete runs for a new list too, so the draft always becomes the whole list.
    execOnList(conn, "DELETE FROM OZ020MS", draft.key);
    // An empty draft inserts nothing but is still posted and recorded.
    for (const OpeningLine &line : draft.lines) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        q.bind(QStringLiteral("SILS_DATE"), draft.key.silsDate).bind(QStringLiteral("STRG_CODE"), draft.key.strgCode)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("SILS_QTY"), scaled(line.qty))
            .bind(QStringLiteral("SILS_COST"), scaled(line.cost)).bind(QStringLiteral("SILS_AMT"), scaled(line.amt));
        sql::BindAudit(q).exec();
    }
    post(conn, draft.key, db::call::Posting::Post);
    change.written();
    tx.commit();
}

void removeOpening(db::Connection &conn, const OpeningKey &key)
{
    db::Transaction tx(conn);
    takeStoredList(conn, key);
    history::Change change(conn, OpeningHistory(), keyParams(key));
    post(conn, key, db::call::Posting::Reverse);
    execOnList(conn, "DELETE FROM OZ020MS", key);
    change.record(history::Event::Deleted);
    tx.commit();
}

void postOpeningBatch(db::Connection &conn, const QString &silsDate)
{
    db::Transaction tx(conn);
    try {
        db::call::postOpeningBatch(conn, silsDate, db::call::Posting::Post);
    } catch (const ERefusal &) {
        throw EUserExcept(QStringLiteral("[PR_O_DATE_STOCK_SIL_BATCH] 처리시 에러가 발생 했습니다"));
    }
    ThrowIfPostedOnClosedDay(silsDate, conn);
    tx.commit();
}

} // namespace master
