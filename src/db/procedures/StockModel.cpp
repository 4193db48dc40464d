#include "db/procedures/StockModel.h"
#include "db/Decimal.h"
#include "db/Query.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

namespace db::stock {

namespace {

bool onPostgres(const Connection &conn) { return conn.engine() == Engine::PostgreSQL; }

// ------------------------------------------------------------------ how documents post

// One SELECT of a document kind's effect, with %1 standing for the filter:
// the document's key (K1..K3), a month's days (FIRST_DAY, LAST_DAY) or the
// documents listed in OZ_WORK_DOCS. Every filter is a fixed text; only bound
// values vary. POST_DATE is the date as the column holds it; its month is the
// stock month.
struct Part {
    const char *select;
    const char *keyFilter;
    const char *monthFilter;
    const char *docsFilter;
};

struct Kind {
    const char *name;
    std::vector<Part> parts;
};

// Receipts: confirmed once PUT_DATE is set.
const Part kPutPart = {
    "SELECT 'PUT' SRC_KIND, M.INSP_NO SRC_KEY, M.STRG_CODE, D.ITEM_CODE, "
    "       'CURR_PUT_QTY' COL, M.PUT_DATE POST_DATE, COALESCE(D.PUT_QTY,0) QTY, 0 AMT "
    "FROM OC010MS M JOIN OC010DT D ON D.INSP_DATE = M.INSP_DATE AND D.C_CODE = M.C_CODE AND D.INSP_NUM = M.INSP_NUM "
    "WHERE M.PUT_DATE IS NOT NULL AND COALESCE(M.STRG_CODE,'') <> '' AND COALESCE(M.INSP_NO,'') <> '' "
    "  AND COALESCE(D.ITEM_CODE,'') <> '' AND %1",
    "M.INSP_NO = :K1",
    "M.PUT_DATE BETWEEN :FIRST_DAY AND :LAST_DAY",
    "M.INSP_NO IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'PUT')"};

// Issues: kind '1' once confirmed, on its confirmation date; returns of issued
// goods ('3', negative quantities), disposals ('4') and losses ('5') as they
// stand, on the issue date. Disposals and losses also count in their own
// column. Kind '2' belongs to its transfer.
#define ISSUE_DATE "CASE WHEN M.DELI_GUBUN = '1' THEN M.APPR_DATE ELSE M.DELI_DATE END"
const Part kDeliPart = {
    "SELECT 'DELI' SRC_KIND, M.DELI_NO SRC_KEY, M.STRG_CODE, D.ITEM_CODE, "
    "       CASE WHEN X.N = 1 THEN 'CURR_DELI_QTY' WHEN M.DELI_GUBUN = '4' THEN 'TAGE_DELI_QTY' "
    "            ELSE 'LOSS_DELI_QTY' END COL, "
    "       " ISSUE_DATE " POST_DATE, COALESCE(D.QTY,0) QTY, 0 AMT "
    "FROM OD010MS M JOIN OD010DT D ON D.DELI_DATE = M.DELI_DATE AND D.STRG_CODE = M.STRG_CODE AND D.DELI_NUM = M.DELI_NUM "
    "CROSS JOIN (SELECT 1 N UNION ALL SELECT 2 N) X "
    "WHERE COALESCE(M.DELI_NO,'') <> '' AND COALESCE(D.ITEM_CODE,'') <> '' "
    "  AND ((M.DELI_GUBUN = '1' AND M.APPR_GUBUN = '2' AND M.APPR_DATE IS NOT NULL) OR M.DELI_GUBUN IN ('3','4','5')) "
    "  AND (X.N = 1 OR M.DELI_GUBUN IN ('4','5')) AND %1",
    "M.DELI_NO = :K1",
    // The kinds dated by their issue date first, so that the date's index serves them.
    "((M.DELI_GUBUN IN ('3','4','5') AND M.DELI_DATE BETWEEN :FIRST_DAY AND :LAST_DAY) "
    " OR (M.DELI_GUBUN = '1' AND M.APPR_DATE BETWEEN :FIRST_DAY AND :LAST_DAY))",
    "M.DELI_NO IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'DELI')"};
#undef ISSUE_DATE

// Transfers once confirmed, on the confirmation date: out of the source, into
// the target.
const Part kMovePart = {
    "SELECT 'MOVE' SRC_KIND, M.MOVE_NO SRC_KEY, "
    "       CASE WHEN X.N = 1 THEN M.FROM_STRG_CODE ELSE M.TO_STRG_CODE END STRG_CODE, D.ITEM_CODE, "
    "       CASE WHEN X.N = 1 THEN 'MOVE_DELI_QTY' ELSE 'MOVE_PUT_QTY' END COL, "
    "       M.APPR_DATE POST_DATE, COALESCE(D.QTY,0) QTY, 0 AMT "
    "FROM OD020MS M JOIN OD020DT D ON D.MOVE_DATE = M.MOVE_DATE AND D.FROM_STRG_CODE = M.FROM_STRG_CODE "
    "  AND D.TO_STRG_CODE = M.TO_STRG_CODE AND D.MOVE_NUM = M.MOVE_NUM "
    "CROSS JOIN (SELECT 1 N UNION ALL SELECT 2 N) X "
    "WHERE COALESCE(M.MOVE_NO,'') <> '' AND COALESCE(D.ITEM_CODE,'') <> '' "
    "  AND M.APPR_GUBUN = '2' AND M.APPR_DATE IS NOT NULL AND %1",
    "M.MOVE_NO = :K1",
    "M.APPR_DATE BETWEEN :FIRST_DAY AND :LAST_DAY",
    "M.MOVE_NO IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'MOVE')"};

// The issue leg of a transfer issue-out: the goods leave the target again as
// an issue, once both the transfer and the issue are confirmed, on the
// issue's confirmation date: the flag and the date the day closing and the
// cost report count the issue by.
const Part kMoveIssuePart = {
    "SELECT 'MOVE' SRC_KIND, M.MOVE_NO SRC_KEY, I.STRG_CODE, D.ITEM_CODE, "
    "       'CURR_DELI_QTY' COL, I.APPR_DATE POST_DATE, COALESCE(D.QTY,0) QTY, 0 AMT "
    "FROM OD020MS M JOIN OD010MS I ON I.DELI_NO = M.DELI_NO AND I.DELI_GUBUN = '2' "
    "JOIN OD010DT D ON D.DELI_DATE = I.DELI_DATE AND D.STRG_CODE = I.STRG_CODE AND D.DELI_NUM = I.DELI_NUM "
    "WHERE COALESCE(M.MOVE_NO,'') <> '' AND COALESCE(D.ITEM_CODE,'') <> '' AND M.MOVE_GUBUN = '2' "
    "  AND M.APPR_GUBUN = '2' AND M.APPR_DATE IS NOT NULL "
    "  AND I.APPR_GUBUN = '2' AND I.APPR_DATE IS NOT NULL AND %1",
    "M.MOVE_NO = :K1",
    "I.APPR_DATE BETWEEN :FIRST_DAY AND :LAST_DAY",
    "M.MOVE_NO IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'MOVE')"};

// Returns to suppliers, both kinds, on the return date.
#define RETU_KEY "TO_CHAR(M.RETU_DATE,'YYYY-MM-DD') || '|' || M.C_CODE || '|' || CAST(CAST(M.RETU_NUM AS INTEGER) AS VARCHAR(5))"
const Part kRetuPart = {
    "SELECT 'RETU' SRC_KIND, " RETU_KEY " SRC_KEY, "
    "       M.STRG_CODE, D.ITEM_CODE, 'CURR_RETU_QTY' COL, "
    "       M.RETU_DATE POST_DATE, COALESCE(D.QTY,0) QTY, 0 AMT "
    "FROM OD030MS M JOIN OD030DT D ON D.RETU_DATE = M.RETU_DATE AND D.C_CODE = M.C_CODE AND D.RETU_NUM = M.RETU_NUM "
    "WHERE COALESCE(M.STRG_CODE,'') <> '' AND COALESCE(D.ITEM_CODE,'') <> '' AND %1",
    "M.RETU_DATE = :K1 AND M.C_CODE = :K2 AND M.RETU_NUM = :K3",
    "M.RETU_DATE BETWEEN :FIRST_DAY AND :LAST_DAY",
    RETU_KEY " IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'RETU')"};
#undef RETU_KEY

// Opening stock ('1') carries in with its amount; a count ('2') adjusts by
// minus SILS_COST as an issue, recorded as the count adjustment too.
#define SIL_KEY "TO_CHAR(Z.SILS_DATE,'YYYY-MM-DD') || '|' || Z.STRG_CODE || '|' || Z.SILS_GUBUN"
const Part kSilPart = {
    "SELECT 'SIL' SRC_KIND, " SIL_KEY " SRC_KEY, "
    "       Z.STRG_CODE, Z.ITEM_CODE, "
    "       CASE WHEN Z.SILS_GUBUN = '1' THEN 'OVER_QTY' WHEN X.N = 1 THEN 'STOC_ACTU_QTY' ELSE 'CURR_DELI_QTY' END COL, "
    "       Z.SILS_DATE POST_DATE, "
    "       CASE WHEN Z.SILS_GUBUN = '1' THEN COALESCE(Z.SILS_QTY,0) ELSE 0 - COALESCE(Z.SILS_COST,0) END QTY, "
    "       CASE WHEN Z.SILS_GUBUN = '1' THEN COALESCE(Z.SILS_AMT,0) ELSE 0 END AMT "
    "FROM OZ020MS Z CROSS JOIN (SELECT 1 N UNION ALL SELECT 2 N) X "
    "WHERE COALESCE(Z.ITEM_CODE,'') <> '' AND ((Z.SILS_GUBUN = '1' AND X.N = 1) OR Z.SILS_GUBUN = '2') AND %1",
    "Z.SILS_DATE = :K1 AND Z.STRG_CODE = :K2 AND Z.SILS_GUBUN = :K3",
    "Z.SILS_DATE BETWEEN :FIRST_DAY AND :LAST_DAY",
    SIL_KEY " IN (SELECT SRC_KEY FROM OZ_WORK_DOCS WHERE SRC_KIND = 'SIL')"};
#undef SIL_KEY

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all = {
        {"PUT", {kPutPart}},
        {"DELI", {kDeliPart}},
        {"MOVE", {kMovePart, kMoveIssuePart}},
        {"RETU", {kRetuPart}},
        {"SIL", {kSilPart}},
    };
    return all;
}

const Kind &kindOf(const QString &name)
{
    for (const Kind &k : kinds()) {
        if (name == QLatin1String(k.name))
            return k;
    }
    throw DbError(QStringLiteral("unknown posting source kind %1").arg(name));
}

enum class Scope { Key, Month, Docs };

// The journal entries (SRC_KIND, SRC_KEY, STRG_CODE, ITEM_CODE,
// COL, POST_DATE, QTY, AMT) the documents post, line by line: of one kind's
// document by key, or of every kind's documents of a month or of OZ_WORK_DOCS.
QString effectSql(Scope scope, const Kind *kind = nullptr)
{
    QStringList selects;
    for (const Kind &k : kinds()) {
        if (kind && kind != &k)
            continue;
        for (const Part &part : k.parts) {
            const char *filter = scope == Scope::Key ? part.keyFilter : scope == Scope::Month ? part.monthFilter : part.docsFilter;
            selects << QString::fromLatin1(part.select).arg(QLatin1String(filter));
        }
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}

void bindMonthDays(Query &q, const QString &yymm)
{
    q.bind(QStringLiteral("FIRST_DAY"), rows::firstDayOf(yymm)).bind(QStringLiteral("LAST_DAY"), rows::lastDayOf(yymm));
}

// ------------------------------------------------------------------ statements

// The journal entries the documents post by their current content, summed
// per document, cell and column; nothing for what adds up to nothing.
// A document posts on one date, whose month is the stock month of its
// entries.
const char *const kWanted =
    "INSERT INTO OZ_WORK_WANT (SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT) "
    "SELECT SRC_KIND, SRC_KEY, TO_CHAR(POST_DATE,'YYYYMM'), STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT FROM ("
    "  SELECT SRC_KIND, SRC_KEY, POST_DATE, STRG_CODE, ITEM_CODE, COL, ROUND(SUM(QTY), 5) QTY, ROUND(SUM(AMT), 5) AMT "
    "  FROM (%1) D GROUP BY SRC_KIND, SRC_KEY, POST_DATE, STRG_CODE, ITEM_CODE, COL) G "
    "WHERE QTY <> 0 OR AMT <> 0";

// Sums of figures of five decimals that do not round to 0 (ROUND costs a
// conversion to text on SQLite).
#define NONZERO "HAVING ABS(SUM(QTY)) >= 0.000005 OR ABS(SUM(AMT)) >= 0.000005"

// What one document wants against what its journal holds.
#define DOCUMENT_CHANGE                                                                                            \
    "(SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT FROM OZ_WORK_WANT "                        \
    " UNION ALL SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, 0 - QTY, 0 - AMT FROM OZ_POSTING_JOURNAL " \
    " WHERE SRC_KIND = :SRC_KIND AND SRC_KEY = :SRC_KEY) E "

const char *const kDocumentDiffers =
    "SELECT COUNT(*) FROM (SELECT STOC_YYMM FROM " DOCUMENT_CHANGE
    "GROUP BY STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE " NONZERO ") C";

const char *const kDocumentDelta =
    "INSERT INTO OZ_WORK_DELTA (STOC_YYMM, STRG_CODE, ITEM_CODE, COL, QTY, AMT) "
    "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, ROUND(SUM(QTY), 5), ROUND(SUM(AMT), 5) FROM " DOCUMENT_CHANGE
    "GROUP BY STOC_YYMM, STRG_CODE, ITEM_CODE, COL " NONZERO;
#undef DOCUMENT_CHANGE

const char *const kForgetDocument = "DELETE FROM OZ_POSTING_JOURNAL WHERE SRC_KIND = :SRC_KIND AND SRC_KEY = :SRC_KEY";

// The documents of OZ_WORK_DOCS whose journal differs from what they want.
const char *const kChangedDocuments =
    "INSERT INTO OZ_WORK_CHANGED (SRC_KIND, SRC_KEY) "
    "SELECT DISTINCT SRC_KIND, SRC_KEY FROM ("
    "  SELECT SRC_KIND, SRC_KEY FROM ("
    "    SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT FROM OZ_WORK_WANT "
    "    UNION ALL SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, 0 - QTY, 0 - AMT "
    "    FROM OZ_POSTING_JOURNAL WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_DOCS)) E "
    "  GROUP BY SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE " NONZERO ") C";

const char *const kChangedDelta =
    "INSERT INTO OZ_WORK_DELTA (STOC_YYMM, STRG_CODE, ITEM_CODE, COL, QTY, AMT) "
    "SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, ROUND(SUM(QTY), 5), ROUND(SUM(AMT), 5) FROM ("
    "  SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, QTY, AMT FROM OZ_WORK_WANT "
    "  WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_CHANGED) "
    "  UNION ALL SELECT STOC_YYMM, STRG_CODE, ITEM_CODE, COL, 0 - QTY, 0 - AMT FROM OZ_POSTING_JOURNAL "
    "  WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_CHANGED)) E "
    "GROUP BY STOC_YYMM, STRG_CODE, ITEM_CODE, COL " NONZERO;
#undef NONZERO

const char *const kForgetChanged =
    "DELETE FROM OZ_POSTING_JOURNAL WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_CHANGED)";

// %1 narrows the wanted entries to the changed documents.
const char *const kRecordWanted =
    "INSERT INTO OZ_POSTING_JOURNAL (SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT, "
    "  U_EMP_NO, U_DATE, U_IP) "
    "SELECT SRC_KIND, SRC_KEY, STOC_YYMM, STRG_CODE, ITEM_CODE, COL, POST_DATE, QTY, AMT, :U_EMP_NO, SYSDATE(), :U_IP "
    "FROM OZ_WORK_WANT %1";

// Every document dated in the month.
const char *const kDocumentsOfMonth =
    "INSERT INTO OZ_WORK_DOCS (SRC_KIND, SRC_KEY) SELECT DISTINCT D.SRC_KIND, D.SRC_KEY FROM (%1) D";

// The documents changed since the rebuild last looked (their postings in the
// same transactions as the changes, mostly); their marks are taken once they
// are listed. A posting leaves the marks alone: it would wait for a rebuild
// that has taken them, while the rebuild waits for the stock it holds.
const char *const kMarkedDocuments =
    "INSERT INTO OZ_WORK_DOCS (SRC_KIND, SRC_KEY) SELECT DISTINCT SRC_KIND, SRC_KEY FROM OZ_POSTING_DIRTY";
const char *const kTakeMarks =
    "DELETE FROM OZ_POSTING_DIRTY WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_DOCS)";

// The documents that have journal entries in the month and are not listed
// yet: posted there once, whatever they are dated now (or deleted since).
const char *const kJournalDocumentsOfMonth =
    "INSERT INTO OZ_WORK_DOCS (SRC_KIND, SRC_KEY) SELECT DISTINCT J.SRC_KIND, J.SRC_KEY FROM OZ_POSTING_JOURNAL J "
    "WHERE J.STOC_YYMM = :STOC_YYMM AND NOT EXISTS (SELECT 1 FROM OZ_WORK_DOCS D "
    "                                               WHERE D.SRC_KIND = J.SRC_KIND AND D.SRC_KEY = J.SRC_KEY)";

// Every warehouse and item the month concerns: its row, its journal entries
// in the month, or rows before and after the month with none in it.
const char *const kPairsOfMonth =
    "INSERT INTO OZ_WORK_PAIRS (STRG_CODE, ITEM_CODE, FROM_YYMM, TO_YYMM) "
    "SELECT STRG_CODE, ITEM_CODE, :STOC_YYMM, :STOC_YYMM FROM ("
    "  SELECT STRG_CODE, ITEM_CODE FROM OZ010MS WHERE STOC_YYMM = :STOC_YYMM "
    "  UNION SELECT STRG_CODE, ITEM_CODE FROM OZ_POSTING_JOURNAL WHERE STOC_YYMM = :STOC_YYMM "
    "  UNION SELECT STRG_CODE, ITEM_CODE FROM OZ010MS GROUP BY STRG_CODE, ITEM_CODE "
    "        HAVING MIN(STOC_YYMM) < :STOC_YYMM AND MAX(STOC_YYMM) > :STOC_YYMM) P";

const char *const kMonthPosted =
    "SELECT COUNT(*) FROM (SELECT 1 X FROM OZ_POSTING_JOURNAL WHERE STOC_YYMM = :STOC_YYMM LIMIT 1) J";

// From this many journal entries written at once on, PostgreSQL learns the
// journal's figures again (see rows::refreshStatistics).
constexpr int kManyEntries = 1000;

// Lists in OZ_WORK_CHANGED the documents of OZ_WORK_DOCS whose posting does
// not match what they post by their current content (OZ_WORK_WANT).
int findChanged(Connection &conn)
{
    rows::clear(conn, "OZ_WORK_WANT");
    Query(conn, QString::fromLatin1(kWanted).arg(effectSql(Scope::Docs))).exec();
    rows::clear(conn, "OZ_WORK_CHANGED");
    return Query(conn, QString::fromLatin1(kChangedDocuments)).exec().rowsAffected();
}

// Posts the documents of OZ_WORK_CHANGED again, set-based, with the stock
// taken whole.
void postChanged(Connection &conn)
{
    rows::clear(conn, "OZ_WORK_DELTA");
    const Audit none;
    int marked = 0;
    const int increments = Query(conn, QString::fromLatin1(kChangedDelta)).exec().rowsAffected();
    if (increments > 0)
        marked = rows::applyDelta(conn, none, increments);
    Query(conn, QString::fromLatin1(kForgetChanged)).exec();
    const int recorded = Query(conn, QString::fromLatin1(kRecordWanted)
                                         .arg(QStringLiteral("WHERE (SRC_KIND, SRC_KEY) IN (SELECT SRC_KIND, SRC_KEY FROM OZ_WORK_CHANGED)")))
                             .bind(QStringLiteral("U_EMP_NO"), none.empNo)
                             .bind(QStringLiteral("U_IP"), none.ip)
                             .exec()
                             .rowsAffected();
    if (recorded >= kManyEntries)
        rows::refreshStatistics(conn, "OZ_POSTING_JOURNAL");
    if (marked > 0)
        rows::revalueMarked(conn);
}

// The documents of OZ_WORK_DOCS that no longer post what they posted are
// posted again. A few are looked at without a lock first: when none changed,
// postings of other workstations never wait. Many (a month posted from its
// documents, documents loaded without postings) are looked at once, with
// the stock taken whole.
void repostListed(Connection &conn, int listed)
{
    constexpr int kLookedAtFirst = 500;
    if (listed <= kLookedAtFirst && findChanged(conn) == 0)
        return;
    rows::lockExclusive(conn);
    if (findChanged(conn) > 0)
        postChanged(conn);
}

// Documents changed since they were posted (the triggers' marks).
void repostMarked(Connection &conn)
{
    rows::clear(conn, "OZ_WORK_DOCS");
    const int listed = Query(conn, QString::fromLatin1(kMarkedDocuments)).exec().rowsAffected();
    if (listed == 0)
        return;
    Query(conn, QString::fromLatin1(kTakeMarks)).exec();
    repostListed(conn, listed);
}

// Every document dated in the month: for a month that nothing has posted in
// yet, or whose journal is lost.
void repostMonth(Connection &conn, const QString &yymm)
{
    rows::clear(conn, "OZ_WORK_DOCS");
    Query docs(conn, QString::fromLatin1(kDocumentsOfMonth).arg(effectSql(Scope::Month)));
    bindMonthDays(docs, yymm);
    const int listed = docs.exec().rowsAffected();
    if (listed > 0)
        repostListed(conn, listed);
}

// The rows of the month that do not add up, do not carry what the latest
// earlier row holds, or are missing for stock carried in, are set to what
// the journal holds, and the months after them carry on from them; the
// month's carried amounts are worked out again. (The carried amounts of a
// month that needs no mending were kept by the postings and the closings.)
void mendMonth(Connection &conn, const QString &yymm)
{
    if (rows::rowsToMend(conn, yymm) == 0)
        return;
    rows::lockExclusive(conn);
    if (rows::rowsToMend(conn, yymm) > 0) {
        rows::clear(conn, "OZ_WORK_PAIRS");
        Query(conn, QStringLiteral("INSERT INTO OZ_WORK_PAIRS SELECT * FROM OZ_WORK_DIRTY")).exec();
        rows::clear(conn, "OZ_WORK_REVALUE");
        rows::fillSpans(conn, {});
        rows::setFromJournal(conn, yymm);
        rows::alignCarried(conn, nextMonth(yymm), true);
        rows::revalueMarkedAndMonth(conn, yymm);
        return;
    }
    rows::revalueMonth(conn, yymm);
}

// Replaces the posting of one document by what it wants (nothing, when it
// is taken back).
void replacePosting(Connection &conn, const Source &source, bool wanted, const Audit &audit)
{
    rows::clear(conn, "OZ_WORK_WANT");
    if (wanted) {
        const Kind &kind = kindOf(source.kind);
        Query want(conn, QString::fromLatin1(kWanted).arg(effectSql(Scope::Key, &kind)));
        for (int i = 0; i < source.parts.size(); ++i)
            want.bind(QStringLiteral("K%1").arg(i + 1), source.parts.at(i));
        want.exec();
    }
    const Params document = {{QStringLiteral("SRC_KIND"), source.kind}, {QStringLiteral("SRC_KEY"), source.key()}};
    rows::clear(conn, "OZ_WORK_DELTA");
    const int changes = exec(conn, QString::fromLatin1(kDocumentDelta), document);
    // Posted as it stands (the same figures on the same days): posting it
    // again changes nothing.
    if (changes == 0 && Query::scalar(conn, QString::fromLatin1(kDocumentDiffers), document).toInt() == 0)
        return;
    int marked = 0;
    if (changes > 0) {
        rows::lockPairsOfDelta(conn);
        marked = rows::applyDelta(conn, audit, changes);
    }
    exec(conn, QString::fromLatin1(kForgetDocument), document);
    if (wanted) {
        Query(conn, QString::fromLatin1(kRecordWanted).arg(QString()))
            .bind(QStringLiteral("U_EMP_NO"), audit.empNo)
            .bind(QStringLiteral("U_IP"), audit.ip)
            .exec();
    }
    if (marked > 0)
        rows::revalueMarked(conn);
}

// ------------------------------------------------------------------ waits between workstations

const char *const kSavepoint = "STOCK_POSTING";

// 55P03 a lock not granted in time, 40P01 a deadlock: another workstation
// holds what this call needs while it waits for what this transaction holds.
bool waitedForAnotherWorkstation(const DbError &e)
{
    return e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01");
}

} // namespace

// ------------------------------------------------------------------ public

void lockDocument(Connection &conn, const Source &source)
{
    rows::lockDocument(conn, source.kind, source.key());
}

void post(Connection &conn, const Source &source, const Audit &audit)
{
    replacePosting(conn, source, true, audit);
}

void unpost(Connection &conn, const Source &source)
{
    replacePosting(conn, source, false, {});
}

void rebuildMonth(Connection &conn, const QString &yymm)
{
    repostMarked(conn);
    if (Query::scalar(conn, QString::fromLatin1(kMonthPosted), {{QStringLiteral("STOC_YYMM"), yymm}}).toInt() == 0)
        repostMonth(conn, yymm);
    mendMonth(conn, yymm);
}

void rederiveMonth(Connection &conn, const QString &yymm)
{
    rows::lockExclusive(conn);
    repostMarked(conn);
    // The journal as the documents of the month make it: those dated in it
    // and those it holds entries of.
    rows::clear(conn, "OZ_WORK_DOCS");
    Query docs(conn, QString::fromLatin1(kDocumentsOfMonth).arg(effectSql(Scope::Month)));
    bindMonthDays(docs, yymm);
    docs.exec();
    Query(conn, QString::fromLatin1(kJournalDocumentsOfMonth)).bind(QStringLiteral("STOC_YYMM"), yymm).exec();
    if (findChanged(conn) > 0)
        postChanged(conn);
    // Every row of the month as the journal holds it, the missing ones
    // created first.
    rows::clear(conn, "OZ_WORK_PAIRS");
    int pairs = Query(conn, QString::fromLatin1(kPairsOfMonth)).bind(QStringLiteral("STOC_YYMM"), yymm).exec().rowsAffected();
    pairs += rows::stockToCarry(conn, yymm);
    rows::refreshFiguresOfFew(conn, "OZ_WORK_PAIRS", pairs);
    rows::clear(conn, "OZ_WORK_REVALUE");
    rows::fillSpans(conn, {});
    rows::setFromJournal(conn, yymm);
    rows::alignCarried(conn, nextMonth(yymm), true);
    rows::revalueMarkedAndMonth(conn, yymm);
}

QString postingsSql() { return effectSql(Scope::Month); }

void carryInto(Connection &conn, const QString &yymm)
{
    rows::clear(conn, "OZ_WORK_REVALUE");
    rows::clear(conn, "OZ_WORK_PAIRS");
    if (rows::stockToCarry(conn, yymm) > 0)
        rows::fillSpans(conn, {});
    rows::alignCarried(conn, yymm, false);
    rows::revalueMarkedAndMonth(conn, yymm);
}

QString postAtomically(Connection &conn, const char *procedure, const std::function<QString()> &body)
{
    constexpr int kTries = 5;
    const bool joined = conn.inTransaction();
    const bool boundedWaits = joined && onPostgres(conn);
    for (int attempt = 1;; ++attempt) {
        Transaction tx(conn);
        if (joined)
            conn.savepoint(kSavepoint);
        const auto undo = [&] {
            if (joined) {
                conn.rollbackToSavepoint(kSavepoint);
                conn.releaseSavepoint(kSavepoint);
            }
        };
        try {
            const QString previousWait = boundedWaits ? rows::boundLockWaits(conn) : QString();
            const QString answer = body();
            if (answer.trimmed() != QLatin1String("Y")) {
                undo();
                return answer;
            }
            if (boundedWaits)
                rows::restoreLockWaits(conn, previousWait);
            if (joined)
                conn.releaseSavepoint(kSavepoint);
            tx.commit();
            return answer;
        } catch (const FigureTooLarge &e) {
            // Told as a refusal, alike on both engines.
            undo();
            return refusal(procedure, e.message());
        } catch (const DbError &e) {
            undo();
            if (waitedForAnotherWorkstation(e))
                return busyRefusal(procedure);
            // A row another workstation created meanwhile is read on the next try.
            if (!e.isKeyCollision() || attempt >= kTries)
                throw;
        } catch (...) {
            undo();
            throw;
        }
    }
}

Flag flagOf(const QString &text)
{
    const QString f = text.trimmed().toUpper();
    if (f == QLatin1String("INS"))
        return Flag::Ins;
    if (f == QLatin1String("DEL"))
        return Flag::Del;
    if (f == QLatin1String("MOD"))
        return Flag::Mod;
    return Flag::Invalid;
}

QString refusal(const char *procedure, const QString &text)
{
    const QString answer = QStringLiteral("[%1] ").arg(QLatin1String(procedure)) + text;
    return answer.left(200);
}

QString busyRefusal(const char *procedure)
{
    return refusal(procedure, QStringLiteral("다른 사용자가 같은 품목의 재고를 처리하고 있습니다. 잠시 후 다시 처리하십시오."));
}

QString normalDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})[-/]?(\\d{2})[-/]?(\\d{2})(?:[ T].*)?$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

bool isMonth(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return pattern.match(text).hasMatch();
}

QString nextMonth(const QString &yymm) { return rows::nextMonth(yymm); }

} // namespace db::stock
