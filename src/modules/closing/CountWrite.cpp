#include "modules/closing/CountWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/DocumentHistory.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"

namespace closing {

namespace {

const char *const kCount = " WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '2'";

const char *const kInsertLine =
    "INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:SILS_DATE, :STRG_CODE, :ITEM_CODE, '2', :SILS_QTY, :SILS_COST, :SILS_AMT, :U_EMP_NO, SYSDATE(), :U_IP)";

Params keyParams(const CountKey &key)
{
    return {{QStringLiteral("SILS_DATE"), key.silsDate}, {QStringLiteral("STRG_CODE"), key.strgCode}};
}

// Takes the stored count's lines; the number of lines taken.
int takeStoredCount(db::Connection &conn, const CountKey &key)
{
    return db::exec(conn, QStringLiteral("UPDATE OZ020MS SET SILS_QTY = SILS_QTY") + QString::fromLatin1(kCount), keyParams(key));
}

// Runs the stock procedure for the count (the class passed names a count,
// whichever it is); a refusal is shown in the procedure's own words.
void post(db::Connection &conn, const CountKey &key, db::call::Posting posting)
{
    db::call::postCount(conn, key.silsDate, key.strgCode, posting);
    ThrowIfPostedOnClosedDay(key.silsDate, conn);
}

double scaled(double value) { return db::roundTo(value, db::kQtyScale); }

} // namespace

const history::Kind &CountHistory()
{
    static const history::Kind kind{
        QStringLiteral("OEI010"), QStringLiteral("재고실사"), {QStringLiteral("SILS_DATE"), QStringLiteral("STRG_CODE")}, {},
        {}, {},
        QStringLiteral("OZ020MS"), {}, {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"SILS_QTY", "실사수량"}, {"SILS_COST", "조정수량"}, {"SILS_AMT", "장부수량"}},
        QStringLiteral("SILS_GUBUN = '2'"),
    };
    return kind;
}

void writeCount(db::Connection &conn, const CountDraft &draft)
{
    db::Transaction tx(conn);
    // A second count of the day would post over the first one: it is
    // deleted first and counted again. The warehouse is taken first, so that
    // of two first counts saved at once the second sees the first.
    if (!sql::TakeWarehouse(conn, draft.key.strgCode))
        throw EUserExcept(QStringLiteral("창고를 선택하고 조회하세요."));
    if (takeStoredCount(conn, draft.key) > 0)
        throw EUserExcept(QStringLiteral("[%1] %2 창고의 실사 조정 자료가 이미 있습니다.\n삭제 후 다시 입력하세요.")
                              .arg(draft.key.silsDate, draft.key.strgCode));
    for (const CountLine &line : draft.lines) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        q.bind(QStringLiteral("SILS_DATE"), draft.key.silsDate).bind(QStringLiteral("STRG_CODE"), draft.key.strgCode)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("SILS_QTY"), scaled(line.counted))
            .bind(QStringLiteral("SILS_COST"), scaled(line.adjustment)).bind(QStringLiteral("SILS_AMT"), scaled(line.book));
        sql::BindAudit(q).exec();
    }
    post(conn, draft.key, db::call::Posting::Post);
    history::Change(conn, CountHistory(), {}).written(keyParams(draft.key));
    tx.commit();
}

void removeCount(db::Connection &conn, const CountKey &key)
{
    db::Transaction tx(conn);
    if (takeStoredCount(conn, key) == 0)
        throw EUserExcept(kMsgDeletedMeanwhile);
    history::Change change(conn, CountHistory(), keyParams(key));
    // The reversal reads the lines it takes back: they go after it.
    post(conn, key, db::call::Posting::Reverse);
    db::exec(conn, QStringLiteral("DELETE FROM OZ020MS") + QString::fromLatin1(kCount), keyParams(key));
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace closing
