#include "db/procedures/ClosingSupport.h"
#include "db/Decimal.h"
#include "db/Query.h"

#include <QRegularExpression>
#include <QThread>

namespace db::closing {

namespace {

constexpr int kMaxAnswer = 200;
constexpr int kTries = 5;
const char *const kSavepoint = "CLOSING_CALL";

// Deadlock and serialization failure (PostgreSQL); busy and locked (SQLite);
// a row another workstation inserted first (the next attempt sees it).
bool worthRetrying(const DbError &e)
{
    static const QStringList states = {QStringLiteral("40P01"), QStringLiteral("40001"), QStringLiteral("5"),
                                       QStringLiteral("6"), QStringLiteral("517")};
    return states.contains(e.sqlState()) || e.isKeyCollision();
}

// Per item, in one pass over the month's rows and the documents dated from
// its first day to the day (each kind summed per item first): the carried
// stock and value (BQ, BA), receipts (RQ, RA) and plain returns (XQ, XA) up to
// the day, the stock at the end of the day (SQ: carried stock, less opening
// stock dated after the day, plus receipts, less returns and issues, plus
// count adjustments; transfers move stock between warehouses and leave the
// company's total as it is), and the latest daily cost before the day. Issues
// are dated by their confirmation (kinds 1 and 2) or by the document date
// (returns of issued goods, disposals and losses); a count line keeps its
// signed adjustment (counted - book) in SILS_COST. Items
// costed on an earlier day join with nothing moved, so that the price list
// stays whole.
// The items costed before the day are found one after the other along the
// index of items and dates (one step an item, not a row a day and item).
#define DAY_FIGURES \
    "WITH RECURSIVE COSTED (ITEM_CODE) AS (" \
    "  SELECT MIN(ITEM_CODE) FROM OZ050MS WHERE STOCK_DATE < :DAY " \
    "  UNION ALL " \
    "  SELECT (SELECT MIN(Z.ITEM_CODE) FROM OZ050MS Z WHERE Z.ITEM_CODE > C.ITEM_CODE AND Z.STOCK_DATE < :DAY) " \
    "  FROM COSTED C WHERE C.ITEM_CODE IS NOT NULL) " \
    "SELECT X.ITEM_CODE, SUM(X.BQ) BQ, SUM(X.BA) BA, SUM(X.RQ) RQ, SUM(X.RA) RA, SUM(X.XQ) XQ, SUM(X.XA) XA, " \
    "       SUM(X.SQ) SQ, " \
    "       (SELECT Z.STOCK_COST FROM OZ050MS Z WHERE Z.ITEM_CODE = X.ITEM_CODE AND Z.STOCK_DATE < :DAY " \
    "        ORDER BY Z.STOCK_DATE DESC LIMIT 1) PREVIOUS_COST " \
    "FROM (" \
    "  SELECT ITEM_CODE, SUM(COALESCE(OVER_QTY,0)) BQ, SUM(COALESCE(OVER_AMT,0)) BA, 0 RQ, 0 RA, 0 XQ, 0 XA, " \
    "         SUM(COALESCE(OVER_QTY,0)) SQ " \
    "  FROM OZ010MS WHERE STOC_YYMM = :STOC_YYMM GROUP BY ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT ITEM_CODE, 0, 0, 0, 0, 0, 0, 0 - SUM(COALESCE(SILS_QTY,0)) FROM OZ020MS " \
    "  WHERE SILS_GUBUN = '1' AND SILS_DATE > :DAY AND SILS_DATE <= :LAST_DAY GROUP BY ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT D.ITEM_CODE, 0, 0, SUM(COALESCE(D.PUT_QTY,0)), SUM(COALESCE(D.AMT,0)), 0, 0, SUM(COALESCE(D.PUT_QTY,0)) " \
    "  FROM OC010MS H JOIN OC010DT D ON D.INSP_DATE = H.INSP_DATE AND D.C_CODE = H.C_CODE AND D.INSP_NUM = H.INSP_NUM " \
    "  WHERE H.PUT_DATE BETWEEN :FIRST_DAY AND :DAY GROUP BY D.ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT ITEM_CODE, 0, 0, 0, 0, SUM(CASE WHEN RETU_GUBUN = '2' THEN COALESCE(QTY,0) ELSE 0 END), " \
    "         SUM(CASE WHEN RETU_GUBUN = '2' THEN COALESCE(AMT,0) ELSE 0 END), 0 - SUM(COALESCE(QTY,0)) " \
    "  FROM OD030DT WHERE RETU_DATE BETWEEN :FIRST_DAY AND :DAY GROUP BY ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT D.ITEM_CODE, 0, 0, 0, 0, 0, 0, 0 - SUM(COALESCE(D.QTY,0)) " \
    "  FROM OD010MS H JOIN OD010DT D ON D.DELI_DATE = H.DELI_DATE AND D.STRG_CODE = H.STRG_CODE AND D.DELI_NUM = H.DELI_NUM " \
    "  WHERE (H.DELI_GUBUN IN ('3','4','5') AND H.DELI_DATE BETWEEN :FIRST_DAY AND :DAY) " \
    "     OR (H.DELI_GUBUN IN ('1','2') AND H.APPR_GUBUN = '2' AND H.APPR_DATE BETWEEN :FIRST_DAY AND :DAY) " \
    "  GROUP BY D.ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT ITEM_CODE, 0, 0, 0, 0, 0, 0, SUM(COALESCE(SILS_COST,0)) FROM OZ020MS " \
    "  WHERE SILS_GUBUN = '2' AND SILS_DATE BETWEEN :FIRST_DAY AND :DAY GROUP BY ITEM_CODE " \
    "  UNION ALL " \
    "  SELECT ITEM_CODE, 0, 0, 0, 0, 0, 0, 0 FROM COSTED WHERE ITEM_CODE IS NOT NULL" \
    ") X GROUP BY X.ITEM_CODE"

// The cumulative average of the day: the carried value plus receipts less
// plain returns, over the same quantities. Without stock to spread the value
// over (or with a value below 0 from returns priced above their receipts) the
// item keeps its last cost. An item never costed that has nothing up to the
// day (its first movement comes later in the month) has no cost to give: it
// gets no row, whether its month row was made before the day was closed or
// after.
const char *const kDayCosts =
    "SELECT ITEM_CODE, SQ STOCK_QTY, "
    "       CASE WHEN Q > 0 AND A >= 0 THEN DEC_DIV(A, Q, 5) ELSE COALESCE(PREVIOUS_COST, 0) END STOCK_COST "
    "FROM (SELECT ITEM_CODE, ROUND(SQ, 5) SQ, ROUND(ROUND(BQ, 5) + ROUND(RQ, 5) - ROUND(XQ, 5), 5) Q, "
    "             ROUND(ROUND(BA, 5) + ROUND(RA, 5) - ROUND(XA, 5), 5) A, ROUND(PREVIOUS_COST, 5) PREVIOUS_COST "
    "      FROM (" DAY_FIGURES ") F "
    "      WHERE F.PREVIOUS_COST IS NOT NULL OR ROUND(F.SQ, 5) <> 0 OR ROUND(F.BQ, 5) <> 0 OR ROUND(F.BA, 5) <> 0 "
    "         OR ROUND(F.RQ, 5) <> 0 OR ROUND(F.RA, 5) <> 0 OR ROUND(F.XQ, 5) <> 0 OR ROUND(F.XA, 5) <> 0) G";
#undef DAY_FIGURES

} // namespace

QString refusal(const char *procedure, const QString &text)
{
    const QString answer = QStringLiteral("[%1] ").arg(QLatin1String(procedure)) + text;
    return answer.left(kMaxAnswer);
}

QString runAtomically(Connection &conn, const std::function<QString()> &body)
{
    Transaction tx(conn);
    for (int attempt = 1;; ++attempt) {
        conn.savepoint(kSavepoint);
        try {
            const QString answer = body();
            if (answer == kYes) {
                conn.releaseSavepoint(kSavepoint);
                tx.commit();
            } else {
                conn.rollbackToSavepoint(kSavepoint);
                conn.releaseSavepoint(kSavepoint);
            }
            return answer;
        } catch (const DbError &e) {
            conn.rollbackToSavepoint(kSavepoint);
            conn.releaseSavepoint(kSavepoint);
            if (!worthRetrying(e) || attempt >= kTries)
                throw;
            QThread::msleep(20 * attempt);
        } catch (...) {
            conn.rollbackToSavepoint(kSavepoint);
            conn.releaseSavepoint(kSavepoint);
            throw;
        }
    }
}

QDate dayFromText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})[-/]?(\\d{2})[-/]?(\\d{2})(?:[ T].*)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QDate monthFromText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})(0[1-9]|1[0-2])$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

QString monthKey(const QDate &day) { return day.toString(QStringLiteral("yyyyMM")); }
QString dayText(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
QString monthTitle(const QDate &day) { return day.toString(QStringLiteral("yyyy-MM")); }

MonthFlags lockMonthFlags(Connection &conn, const QString &yymm, const QString &empNo)
{
    Query(conn, QStringLiteral(
        "INSERT INTO OZ030MS (CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE, U_EMP_NO, U_DATE) "
        "VALUES (:CLOS_YYMM, 'N', 'N', :U_EMP_NO, SYSDATE()) ON CONFLICT (CLOS_YYMM) DO NOTHING"))
        .bind(QStringLiteral("CLOS_YYMM"), yymm)
        .bind(QStringLiteral("U_EMP_NO"), empNo)
        .exec();
    // Writing the row takes its lock until the end of the transaction.
    Query(conn, QStringLiteral("UPDATE OZ030MS SET CLOS_YYMM = CLOS_YYMM WHERE CLOS_YYMM = :CLOS_YYMM"))
        .bind(QStringLiteral("CLOS_YYMM"), yymm)
        .exec();
    Query q(conn, QStringLiteral("SELECT ORDE_CLOSE, COMP_CLOSE FROM OZ030MS WHERE CLOS_YYMM = :CLOS_YYMM"));
    q.bind(QStringLiteral("CLOS_YYMM"), yymm).exec();
    MonthFlags flags;
    if (q.next()) {
        flags.purchaseClosed = q.text(QStringLiteral("ORDE_CLOSE")).trimmed() == kYes;
        flags.systemClosed = q.text(QStringLiteral("COMP_CLOSE")).trimmed() == kYes;
    }
    return flags;
}

QString monthStateText(const QDate &month, const MonthFlags &flags)
{
    const QString title = monthTitle(month);
    if (flags.purchaseClosed && flags.systemClosed)
        return title + QStringLiteral(" 해당 월이 구매 및 전산마감 되었습니다.");
    if (flags.purchaseClosed)
        return title + QStringLiteral(" 해당 월이 구매마감 되었습니다.");
    if (flags.systemClosed)
        return title + QStringLiteral(" 해당 월이 전산마감 되었습니다.");
    return title + QStringLiteral(" 해당 월 마감체크");
}

QString dayCostsSql() { return QString::fromLatin1(kDayCosts); }

Query &bindDayCosts(Query &q, const QDate &day)
{
    return q.bind(QStringLiteral("STOC_YYMM"), monthKey(day))
        .bind(QStringLiteral("FIRST_DAY"), dayText(QDate(day.year(), day.month(), 1)))
        .bind(QStringLiteral("DAY"), dayText(day))
        .bind(QStringLiteral("LAST_DAY"), dayText(lastDayOfMonth(day)));
}

} // namespace db::closing
