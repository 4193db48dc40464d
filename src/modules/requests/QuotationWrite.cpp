/*
 * Keeps the OA020MS quotation rows and carries a chosen supplier and fixed price onto the request
 * lines of the item. The statement texts sit in an anonymous namespace. bindRow turns a Quotation
 * into bound text with rounded numbers and the audit fields, and keyOf gives the two-column key
 * that each history::Change is opened with. Every write function runs its rows in one
 * db::Transaction and records history per row: a Change is opened on the key before the statement
 * and told written, deleted or applied after it. ApplyQuotations reads each quotation back from
 * the table and also opens a Change on every request it touches.
 */
#include "modules/requests/QuotationWrite.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"
#include "modules/requests/RequestData.h"

namespace requests {

namespace {

// The first quotation of a date gets serial 0, not 1. With no rows MAX is null, so MAX+1 is null
// and COALESCE gives 0; with serials 0 to 4 stored it gives 5.
const char *const kNextSerial = "SELECT COALESCE(MAX(ESTI_SEQ)+1,0) MAXSQE FROM OA020MS WHERE ESTI_DATE = :ESTI_DATE";

// U_DATE is stamped by the database with SYSDATE(); the :U_EMP_NO and :U_IP parameters are left to
// sql::BindAudit in bindRow.
const char *const kInsert =
    "INSERT INTO OA020MS (ESTI_DATE, ESTI_SEQ, ITEM_CODE, QTY, MIN_AMT, MAX_AMT, FIXE_C_CODE, FIXE_COST, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:ESTI_DATE, :ESTI_SEQ, :ITEM_CODE, :QTY, :MIN_AMT, :MAX_AMT, :FIXE_C_CODE, :FIXE_COST, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

// Rewrites every field but the key and APPL_DATE, so an edited quotation keeps its application
// date; only kStamp sets that date.
const char *const kUpdate =
    "UPDATE OA020MS SET ITEM_CODE = :ITEM_CODE, QTY = :QTY, MIN_AMT = :MIN_AMT, MAX_AMT = :MAX_AMT, "
    "       FIXE_C_CODE = :FIXE_C_CODE, FIXE_COST = :FIXE_COST, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE ESTI_DATE = :ESTI_DATE AND ESTI_SEQ = :ESTI_SEQ";

const char *const kDelete = "DELETE FROM OA020MS WHERE ESTI_DATE = :ESTI_DATE AND ESTI_SEQ = :ESTI_SEQ";

// A quotation is applied as it is stored, whatever a screen shows of it.
const char *const kStored =
    "SELECT ITEM_CODE, FIXE_C_CODE, FIXE_COST FROM OA020MS WHERE ESTI_DATE = :ESTI_DATE AND ESTI_SEQ = :ESTI_SEQ";

// Touches every line of the item in every request, whatever the request's approval state, as long
// as the line is not taken into an order; a null ORDER_SET_YN counts as not ordered.
const char *const kApplyLines =
    "UPDATE OA010DT SET C_CODE = :C_CODE, COST_AMT = :COST_AMT, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE COALESCE(ORDER_SET_YN,'N') <> 'Y' AND ITEM_CODE = :ITEM_CODE";

// APPL_DATE takes the database time at each application, so applying the same quotation again
// moves the date forward.
const char *const kStamp =
    "UPDATE OA020MS SET APPL_DATE = SYSDATE(), U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE ESTI_DATE = :ESTI_DATE AND ESTI_SEQ = :ESTI_SEQ";

// The requests whose lines applying a quotation of the item changes.
const char *const kAppliedRequests =
    "SELECT DISTINCT PURC_DATE, STRG_CODE, PURC_NUM FROM OA010DT "
    " WHERE COALESCE(ORDER_SET_YN,'N') <> 'Y' AND ITEM_CODE = :ITEM_CODE ORDER BY PURC_DATE, STRG_CODE, PURC_NUM";

// The key as the parameter names ESTI_DATE and ESTI_SEQ, the form that history::Change and
// db::exec take.
db::Params keyOf(const Quotation &row)
{
    return {{QStringLiteral("ESTI_DATE"), row.estiDate}, {QStringLiteral("ESTI_SEQ"), row.estiSeq}};
}

// Both helpers round to the column's scale and print exactly that many decimals in fixed notation,
// so the bound text never shows an exponent.
QString price(double value) { return QString::number(db::roundTo(value, db::kValueScale), 'f', db::kValueScale); }
QString qty(double value) { return QString::number(db::roundTo(value, db::kQtyScale), 'f', db::kQtyScale); }

// Binds all eight quotation parameters plus the audit ones, serving both kInsert and kUpdate; the
// supplier code is trimmed, so an all-blank code binds as an empty text.
void bindRow(db::Query &q, const Quotation &row)
{
    q.bind(QStringLiteral("ESTI_DATE"), row.estiDate)
        .bind(QStringLiteral("ESTI_SEQ"), row.estiSeq)
        .bind(QStringLiteral("ITEM_CODE"), row.itemCode)
        .bind(QStringLiteral("QTY"), qty(row.qty))
        .bind(QStringLiteral("MIN_AMT"), price(row.minAmt))
        .bind(QStringLiteral("MAX_AMT"), price(row.maxAmt))
        .bind(QStringLiteral("FIXE_C_CODE"), row.fixeCCode.trimmed())
        .bind(QStringLiteral("FIXE_COST"), price(row.fixeCost));
    sql::BindAudit(q);
}

} // namespace

// Built once on first call and shared: the screen code, the title, the key columns ESTI_DATE and
// ESTI_SEQ, the table, and six columns with their labels.
const history::Kind &QuotationHistory()
{
    static const history::Kind kind{
        QStringLiteral("OAI030"), QStringLiteral("견적서"), {QStringLiteral("ESTI_DATE"), QStringLiteral("ESTI_SEQ")}, {},
        QStringLiteral("OA020MS"),
        {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}, {"MIN_AMT", "최저단가"}, {"MAX_AMT", "최고단가"},
         {"FIXE_C_CODE", "확정거래처"}, {"FIXE_COST", "확정단가"}},
    };
    return kind;
}

// `%1` becomes the unit-name expression for C.GUMAE_UNIT. A line with COST_AMT null or 0 counts as
// unpriced, so once ApplyQuotations gives an item's open lines a nonzero price, the item drops out
// of this list.
QString QuotationItemsSql()
{
    return QStringLiteral(
               "SELECT B.ITEM_CODE, MAX(C.ITEM_NAME) ITEM_NAME, MAX(C.ITEM_STANDARD1) ITEM_STANDARD1, SUM(B.QTY) QTY, "
               "       MAX(%1) GUMAE_UNIT_NM, MAX(B.ESTI_AMT) MAX_AMT, MIN(B.ESTI_AMT) MIN_AMT "
               "  FROM OA010MS A JOIN OA010DT B ON B.PURC_NO = A.PURC_NO JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE "
               " WHERE COALESCE(B.ORDER_SET_YN,'N') <> 'Y' AND COALESCE(B.COST_AMT,0) = 0 "
               " GROUP BY B.ITEM_CODE ORDER BY B.ITEM_CODE")
        .arg(sql::UnitName(QStringLiteral("C.GUMAE_UNIT")));
}

// An empty or null ITEM_CODE turns the pattern into '%', which matches every item. FIXE_C_NAME
// uses MAX so that it yields at most one name, and null when the code is absent. APPL_DATE is null
// until the quotation is applied.
QString QuotationsSql()
{
    return QStringLiteral(
               "SELECT '0' SEL, A.ESTI_DATE, TO_CHAR(A.APPL_DATE,'YYYY-MM-DD') APPL_DATE, A.ESTI_SEQ, A.ITEM_CODE, "
               "       B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY, %1 GUMAE_UNIT_NM, A.MIN_AMT, A.MAX_AMT, A.FIXE_C_CODE, "
               "       (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.FIXE_C_CODE) FIXE_C_NAME, A.FIXE_COST, "
               "       A.A_C_CODE, A.A_COST, A.A_AMT, A.B_C_CODE, A.B_COST, A.B_AMT, A.C_C_CODE, A.C_COST, A.C_AMT "
               "  FROM OA020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
               " WHERE A.ESTI_DATE BETWEEN :ESTI_DATE_S AND :ESTI_DATE_E "
               "   AND A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
               " ORDER BY A.ESTI_DATE, A.ESTI_SEQ")
        .arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));
}

// One transaction covers the inserts and their history. Example: rows with index 0 and 2, on a
// date already holding serials 0 to 4, get serials 5 and 7, so a gap in the grid leaves a gap in
// the serials.
QStringList InsertQuotations(db::Connection &conn, const QString &estiDate, const QVector<NewQuotation> &rows)
{
    db::Transaction tx(conn);
    QStringList serials;
    InsertWithNextSerial(conn, [&] {
        // Cleared at the start of each run of the body, so if InsertWithNextSerial runs it more
        // than once, only the serials of the last run are kept.
        serials.clear();
        const int base = db::Query::scalar(conn, QString::fromLatin1(kNextSerial), {{QStringLiteral("ESTI_DATE"), estiDate}}).toInt();
        for (const NewQuotation &n : rows) {
            Quotation row = n.row;
            row.estiDate = estiDate;
            row.estiSeq = QString::number(base + n.index);
            db::Query q(conn, QString::fromLatin1(kInsert));
            bindRow(q, row);
            q.exec();
            serials << row.estiSeq;
        }
    });
    // History is written only after every insert has gone through, one entry per serial. Each
    // Change is opened with an empty key and given the full key in written().
    for (const QString &serial : std::as_const(serials))
        history::Change(conn, QuotationHistory(), {}).written({{QStringLiteral("ESTI_DATE"), estiDate}, {QStringLiteral("ESTI_SEQ"), serial}});
    tx.commit();
    return serials;
}

void UpdateQuotations(db::Connection &conn, const QVector<Quotation> &rows)
{
    db::Transaction tx(conn);
    // For each row, the Change is opened on the key before the update and told written after it.
    for (const Quotation &row : rows) {
        history::Change change(conn, QuotationHistory(), keyOf(row));
        db::Query q(conn, QString::fromLatin1(kUpdate));
        bindRow(q, row);
        q.exec();
        change.written();
    }
    tx.commit();
}

void DeleteQuotations(db::Connection &conn, const QVector<Quotation> &rows)
{
    db::Transaction tx(conn);
    for (const Quotation &row : rows) {
        history::Change change(conn, QuotationHistory(), keyOf(row));
        // keyOf binds only the two key parameters; kDelete needs no audit fields.
        db::exec(conn, QString::fromLatin1(kDelete), keyOf(row));
        change.record(history::Event::Deleted);
    }
    tx.commit();
}

// Per quotation: read it back, refuse a deleted or supplier-less one, open history on the affected
// requests and on the quotation, update the lines, stamp the quotation, then close both histories.
void ApplyQuotations(db::Connection &conn, const QVector<Quotation> &rows)
{
    db::Transaction tx(conn);
    for (const Quotation &row : rows) {
        db::Query stored(conn, QString::fromLatin1(kStored));
        stored.bind(QStringLiteral("ESTI_DATE"), row.estiDate).bind(QStringLiteral("ESTI_SEQ"), row.estiSeq).exec();
        // A quotation deleted on another workstation since the screen read it has no stored row
        // and is refused.
        if (!stored.next())
            throw EUserExcept(QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오."));
        const QString supplier = stored.text(QStringLiteral("FIXE_C_CODE")).trimmed();
        // Checked on the stored supplier after trimming, so a code of only spaces is refused like
        // a missing one. The message names row.itemCode, the item as the caller holds it.
        if (supplier.isEmpty())
            throw EUserExcept(QStringLiteral("[%1] 거래처가 없는 견적은 적용할 수 없습니다. 거래처를 입력하세요").arg(row.itemCode));
        // The requests the supplier and price go to, as they were.
        std::vector<history::Change> requests;
        {
            db::Query affected(conn, QString::fromLatin1(kAppliedRequests));
            // The stored item is used both here and in the line update, so an item changed on
            // screen but not saved does not redirect the application.
            affected.bind(QStringLiteral("ITEM_CODE"), stored.text(QStringLiteral("ITEM_CODE"))).exec();
            QList<Params> keys;
            while (affected.next())
                keys.append({{QStringLiteral("PURC_DATE"), affected.text(0)}, {QStringLiteral("STRG_CODE"), affected.text(1)},
                             {QStringLiteral("PURC_NUM"), affected.text(2)}});
            for (const Params &key : std::as_const(keys))
                requests.emplace_back(conn, RequestHistory(), key);
        }
        // Opened after the request Changes are built and before the line update, then recorded as
        // Applied rather than as a written row.
        history::Change quotation(conn, QuotationHistory(), keyOf(row), history::Change::Reading::Header);
        db::Query lines(conn, QString::fromLatin1(kApplyLines));
        // COST_AMT takes the stored FIXE_COST text as it is, already rounded by price() when the
        // quotation was saved.
        lines.bind(QStringLiteral("C_CODE"), supplier)
            .bind(QStringLiteral("COST_AMT"), stored.text(QStringLiteral("FIXE_COST")))
            .bind(QStringLiteral("ITEM_CODE"), stored.text(QStringLiteral("ITEM_CODE")));
        sql::BindAudit(lines).exec();
        db::Query stamp(conn, QString::fromLatin1(kStamp));
        stamp.bind(QStringLiteral("ESTI_DATE"), row.estiDate).bind(QStringLiteral("ESTI_SEQ"), row.estiSeq);
        sql::BindAudit(stamp).exec();
        quotation.record(history::Event::Applied);
        // Each affected request is told changed only after its lines have been updated and the
        // quotation stamped.
        for (history::Change &request : requests)
            request.changed();
    }
    tx.commit();
}

} // namespace requests
