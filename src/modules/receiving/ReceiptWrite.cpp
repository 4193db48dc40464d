/*
 * Writes inspection receipts: a header row in OC010MS with its lines in OC010DT, keyed by
 * INSP_DATE, C_CODE and INSP_NUM. writeReceipt and deleteReceipt each run in their own transaction
 * and keep each order line's received quantity in OB010DT in step: they take back what the stored
 * lines added and add what the new lines bring. confirmReceipt stamps PUT_DATE and posts the
 * receipt, and for a food receipt to an outlet it also writes and posts an issue. reverseReceipt
 * undoes these steps. Neither of these two opens a transaction, so their steps are undone together
 * only inside the caller's. shortfallsOnReversal reports items whose stock a reversal would drive
 * below zero.
 */
#include "modules/receiving/ReceiptWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Catalogue.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueWrite.h"

#include <QSet>

#include <cmath>

namespace receiving {

namespace {

// The leading space lets keyed() append this to any statement that ends with a table name.
const char *const kKey = " WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM";

QString keyed(const char *sql) { return QString::fromLatin1(sql) + QString::fromLatin1(kKey); }

// Returns the query, so calls can go on chaining binds or exec().
db::Query &bindKey(db::Query &q, const ReceiptKey &key)
{
    return q.bind(QStringLiteral("INSP_DATE"), key.inspDate).bind(QStringLiteral("C_CODE"), key.cCode)
        .bind(QStringLiteral("INSP_NUM"), key.inspNum);
}

void execKeyed(db::Connection &conn, const char *sql, const ReceiptKey &key)
{
    db::Query q(conn, keyed(sql));
    bindKey(q, key).exec();
}

// A figure as the column it goes to holds it: plain decimal text, refused
// (db::FigureTooLarge) before any statement when the column cannot hold it.
QString figure(const char *table, const char *column, double value) { return db::figureText(table, column, value); }

// Quantity times unit price at the value scale: 3 × 1250.5 gives 3751.5.
double lineAmount(const ReceiptLine &line) { return db::multiplyAt(line.ordeQty, line.costAmt, db::kValueScale); }

using OrderLineRef = QPair<QString, QString>;   // ORDE_NO, ORDE_SEQ

struct StoredLine {
    OrderLineRef order;
    double ordeQty;
};

// Only lines with an order number are returned. The quantity read is ORDE_QTY, the inspected
// quantity, because that is what addToOrderLine added to the order line.
QVector<StoredLine> storedOrderLines(db::Connection &conn, const ReceiptKey &key)
{
    db::Query q(conn, keyed("SELECT ORDE_NO, ORDE_SEQ, COALESCE(ORDE_QTY,0) ORDE_QTY FROM OC010DT") +
                          QStringLiteral(" AND COALESCE(ORDE_NO,'') <> ''"));
    bindKey(q, key).exec();
    QVector<StoredLine> lines;
    while (q.next())
        lines.append({OrderLineRef(q.text(0), q.text(1)), q.number(QStringLiteral("ORDE_QTY"))});
    return lines;
}

// The order line's received quantity grows by `qty` in the statement (a
// receipt of another workstation may add to it meanwhile); a total its
// column cannot hold changes nothing and is refused.
void addToOrderLine(db::Connection &conn, const OrderLineRef &line, double qty)
{
    const db::Column &received = *db::findNumberColumn(QStringLiteral("OB010DT"), QStringLiteral("PUT_QTY"));
    // Built once. The fitsSql condition stops the row from being updated when the new total would
    // not fit PUT_QTY.
    static const QString sql = QStringLiteral(
        "UPDATE OB010DT SET PUT_QTY = ROUND(COALESCE(PUT_QTY,0) + :ORDE_QTY, 5) "
        "WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ AND %1")
        .arg(db::fitsSql(received, QStringLiteral("COALESCE(PUT_QTY,0) + :ORDE_QTY")));
    const Params key = {{QStringLiteral("ORDE_NO"), line.first}, {QStringLiteral("ORDE_SEQ"), line.second}};
    db::Query q(conn, sql);
    q.bind(QStringLiteral("ORDE_QTY"), figure("OB010DT", "PUT_QTY", qty));
    for (const auto &[name, value] : key)
        q.bind(name, value);
    // If no row changed but the order line exists, the only cause is the fitsSql condition. The
    // error reports the column's integer digits, size minus scale. If the line does not exist at
    // all, nothing is updated and nothing is thrown.
    if (q.exec().rowsAffected() == 0
        && db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OB010DT WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ"),
                             key).toInt() > 0)
        throw db::FigureTooLarge(QLatin1String(received.name), received.size - received.scale,
                                 QStringLiteral("[발주번호 : %1-%2] 입고").arg(line.first, line.second));
}

// Each order line's end state is recomputed after its received quantity changes.
void recomputeOrderLineEnds(db::Connection &conn, const QSet<OrderLineRef> &lines)
{
    for (const OrderLineRef &line : lines)
        sql::RecomputeOrderLineEnd(conn, line.first, line.second);
}

QString outletFlag(db::Connection &conn, const QString &strgCode)
{
    const QString flag = db::Query::scalar(conn, QStringLiteral(
        "SELECT CASE WHEN TRIM(BUSI_GUBUN) = '03' THEN 'Y' ELSE 'N' END FROM OX060MS WHERE STRG_CODE = :STRG_CODE"),
        {{QStringLiteral("STRG_CODE"), strgCode}});
    // Any result other than 'Y', including an empty one for a warehouse not found, gives "N".
    return flag == QLatin1String("Y") ? flag : QStringLiteral("N");
}

double conversion(db::Connection &conn, const QString &itemCode)
{
    const QString qty = db::Query::scalar(conn, QStringLiteral("SELECT CHANGE_QTY FROM OX010MS WHERE ITEM_CODE = :ITEM_CODE"),
                                          {{QStringLiteral("ITEM_CODE"), itemCode}});
    // An item without CHANGE_QTY converts 1 to 1. For example, 2 purchase units with CHANGE_QTY 12
    // give a PUT_QTY of 24.
    return qty.isEmpty() ? 1.0 : qty.toDouble();
}

// found stays false, and every text stays empty, when the receipt's header row is missing.
struct Stored {
    bool found = false;
    QString inspNo, strgCode, putDate, outlet;
};

Stored stored(db::Connection &conn, const ReceiptKey &key)
{
    db::Query q(conn, keyed("SELECT INSP_NO, STRG_CODE, PUT_DATE, STRG_GUBUN FROM OC010MS"));
    bindKey(q, key).exec();
    if (!q.next())
        return {};
    // The outlet flag is trimmed because it is compared with "Y".
    return {true, q.text(0), q.text(1), q.text(2), q.text(3).trimmed()};
}

// Food material: items of the classes under the top class 'L' (식자재).
bool holdsFood(db::Connection &conn, const QString &inspNo)
{
    // Lines are matched by INSP_NO, not by the receipt key.
    return db::Query::scalar(conn, QStringLiteral(
        "SELECT COUNT(*) FROM OC010DT A, OX010MS B WHERE A.INSP_NO = :INSP_NO AND A.ITEM_CODE = B.ITEM_CODE "
        "   AND SUBSTR(B.DIVIDE_CODE,1,1) = 'L'"), {{QStringLiteral("INSP_NO"), inspNo}}).toInt() > 0;
}

// The outlet uses its receipt at once: an issue of the same lines, confirmed
// on the receipt date, posted with the receipt.
void issueAtOnce(db::Connection &conn, const ReceiptKey &key, const Stored &receipt, const QString &putDate,
                 const QString &putEmpNo)
{
    // The new issue header carries the receipt's INSP_NO, which is how withdrawIssue later finds
    // it.
    const QString deliNo = db::call::drawNumber(conn, QStringLiteral("DE"), putDate);
    const issues::IssueKey issue = issues::InsertIssueHeader(
        conn, {putDate, receipt.strgCode, deliNo, issues::kNormalIssue, putEmpNo, receipt.inspNo});
    db::Query q(conn, keyed("SELECT ITEM_CODE, PUT_QTY FROM OC010DT") + QStringLiteral(" ORDER BY INSP_SEQ"));
    bindKey(q, key).exec();
    QList<issues::StockLine> lines;
    // PUT_QTY is already in stock units, so the issue takes out exactly what the receipt brought
    // in.
    while (q.next())
        lines.append({q.text(0), q.number(QStringLiteral("PUT_QTY")), QStringLiteral("영업장입고즉시출고")});
    issues::InsertIssueLines(conn, issue, lines);
    db::call::postIssue(conn, deliNo, db::call::Posting::Post);
    history::Change(conn, issues::IssueHistory(issues::kNormalIssue), {}).written(issues::KeyParams(issue));
}

// The issue written when the receipt was confirmed goes with its posting;
// a receipt that got none has nothing to take back. The issue may have been
// cancelled and confirmed again on another day meanwhile (the issue
// confirmation lists it): the day its posting is taken from must be open too.
void withdrawIssue(db::Connection &conn, const QString &inspNo)
{
    // POSTED_ON is filled only for an issue confirmed with APPR_GUBUN '2'.
    db::Query q(conn, QStringLiteral("SELECT DELI_NO, DELI_DATE, STRG_CODE, DELI_NUM, "
                                     "CASE WHEN APPR_GUBUN = '2' THEN APPR_DATE END POSTED_ON FROM OD010MS WHERE INSP_NO = :INSP_NO"));
    q.bind(QStringLiteral("INSP_NO"), inspNo).exec();
    struct Issue { QString deliNo, deliDate, strgCode, deliNum, postedOn; };
    QVector<Issue> issues;
    // Every issue of the receipt is read before any of them is reversed or deleted.
    while (q.next())
        issues.append({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    for (const Issue &issue : issues) {
        db::call::postIssue(conn, issue.deliNo, db::call::Posting::Reverse);
        // A closed posting day throws after the reversal but before the issue's rows are deleted.
        if (!issue.postedOn.isEmpty())
            ThrowIfPostedOnClosedDay(issue.postedOn, conn);
        const Params key = {{QStringLiteral("DELI_DATE"), issue.deliDate}, {QStringLiteral("STRG_CODE"), issue.strgCode},
                            {QStringLiteral("DELI_NUM"), issue.deliNum}};
        history::Change change(conn, issues::IssueHistory(issues::kNormalIssue), key);
        // Lines are deleted before the header.
        for (const char *table : {"OD010DT", "OD010MS"}) {
            db::Query d(conn, QStringLiteral("DELETE FROM %1 WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE "
                                             "AND DELI_NUM = :DELI_NUM").arg(QLatin1String(table)));
            for (const auto &p : key)
                d.bind(p.first, p.second);
            d.exec();
        }
        change.record(history::Event::Deleted);
    }
}

// The order lines the receipt takes must still stand on a confirmed order:
// an order whose confirmation was cancelled, or that was deleted, since its
// lines were picked refuses the save. The order is taken first, so that its
// cancellation waits for this save or is seen by it.
void requireOrderLines(db::Connection &conn, const QVector<ReceiptLine> &lines)
{
    // Each order line is checked once, and lines without an order number are skipped.
    QSet<OrderLineRef> checked;
    for (const ReceiptLine &line : lines) {
        const OrderLineRef ref(line.ordeNo, line.ordeSeq);
        if (line.ordeNo.isEmpty() || checked.contains(ref))
            continue;
        checked.insert(ref);
        db::exec(conn, QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = APPR_GUBUN WHERE ORDE_NO = :ORDE_NO"),
                 {{QStringLiteral("ORDE_NO"), line.ordeNo}});
        const QString standing = db::Query::scalar(conn, QStringLiteral(
            "SELECT COUNT(*) FROM OB010MS A JOIN OB010DT B ON B.ORDE_DATE = A.ORDE_DATE AND B.C_CODE = A.C_CODE "
            "   AND B.ORDE_NUM = A.ORDE_NUM "
            " WHERE B.ORDE_NO = :ORDE_NO AND B.ORDE_SEQ = :ORDE_SEQ AND A.APPR_GUBUN = '2'"),
            {{QStringLiteral("ORDE_NO"), line.ordeNo}, {QStringLiteral("ORDE_SEQ"), line.ordeSeq}});
        // A count of zero means the order line is not on an order with APPR_GUBUN '2'.
        if (standing.toInt() == 0)
            throw EUserExcept(QStringLiteral("[발주번호 : %1-%2] 발주확정이 취소되었거나 삭제된 발주 자료입니다. 다시 조회하십시오.")
                                  .arg(line.ordeNo, line.ordeSeq));
    }
}

QSet<OrderLineRef> orderLinesOf(const QVector<StoredLine> &lines)
{
    QSet<OrderLineRef> refs;
    for (const StoredLine &line : lines)
        refs.insert(line.order);
    return refs;
}

} // namespace

// Uses the same parameter names that kKey binds.
Params KeyParams(const ReceiptKey &key)
{
    return {{QStringLiteral("INSP_DATE"), key.inspDate}, {QStringLiteral("C_CODE"), key.cCode},
            {QStringLiteral("INSP_NUM"), key.inspNum}};
}

const history::Kind &ReceiptHistory()
{
    // Describes the receipt for the history log: program and caption, the key columns, the INSP_NO
    // document number, and the labelled columns of the header table and of the line table, whose
    // lines are told apart by INSP_SEQ and ITEM_CODE.
    static const history::Kind kind{
        QStringLiteral("OCI010"), QStringLiteral("검수입고"),
        {QStringLiteral("INSP_DATE"), QStringLiteral("C_CODE"), QStringLiteral("INSP_NUM")}, QStringLiteral("INSP_NO"),
        QStringLiteral("OC010MS"),
        {{"STRG_CODE", "입고창고"}, {"INSP_EMP_NO", "검수사번"}, {"INSP_NAME", "업체검수자"}, {"PUT_AMT", "금액"},
         {"TAX_AMT", "부가세액"}, {"SUM_AMT", "합계금액"}, {"PUT_DATE", "입고일자"}, {"PUT_EMP_NO", "입고사번"}},
        QStringLiteral("OC010DT"), QStringLiteral("INSP_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"ORDE_QTY", "검수수량"}, {"PUT_QTY", "입고수량"}, {"COST_AMT", "단가"},
         {"AMT", "금액"}, {"TAX_GUBUN", "과세구분"}, {"TAX_AMT", "부가세액"}, {"ORDE_NO", "발주번호"},
         {"ORDE_SEQ", "발주순번"}, {"REMARK", "비고"}},
    };
    return kind;
}

const StatusGate &ReceiptGate()
{
    static const QString refusal = QStringLiteral("입고 확정 처리된 자료는 수정 할 수 없습니다.");
    // A receipt counts as confirmed once PUT_DATE is set, and then both edit and delete are
    // refused with the same message. The no-op UPDATE only touches the header row itself.
    static const StatusGate gate{
        keyed("SELECT CASE WHEN PUT_DATE IS NULL THEN 'N' ELSE 'Y' END CONFIRMED FROM OC010MS"),
        {keyed("UPDATE OC010MS SET PUT_DATE = PUT_DATE")},
        {{QStringLiteral("CONFIRMED"), QStringLiteral("Y"), refusal, refusal}},
        kMsgDeletedMeanwhile};
    return gate;
}

double LineTax(double amt, const QString &taxGubun)
{
    // A tax code starting with '1' charges 10 percent truncated toward zero: 3751.5 gives 375; any
    // other code gives 0.
    return taxGubun.trimmed().startsWith(u'1') ? std::trunc(amt * 0.1) : 0.0;
}

QString writeReceipt(db::Connection &conn, ReceiptDraft &draft, ReceiptTotals *totals)
{
    // An empty receipt is refused before any transaction starts.
    if (draft.lines.isEmpty())
        throw EUserExcept(QStringLiteral("입고 품목을 입력하세요"));
    // Nothing below is committed unless tx.commit() is reached.
    db::Transaction tx(conn);
    QSet<OrderLineRef> touched;
    if (!draft.inserting) {
        // An edit of a confirmed receipt is refused here, before anything changes.
        ReceiptGate().check(conn, KeyParams(draft.key), GateAction::Edit);
        // What the stored lines received goes back before the lines are written again.
        const QVector<StoredLine> old = storedOrderLines(conn, draft.key);
        for (const StoredLine &line : old)
            addToOrderLine(conn, line.order, -line.ordeQty);
        // The old order lines are kept, so that a line dropped from the draft still has its end
        // recomputed.
        touched = orderLinesOf(old);
    }
    // A new receipt has no key yet, so the change starts with empty parameters.
    history::Change change(conn, ReceiptHistory(), draft.inserting ? Params{} : KeyParams(draft.key));
    requireOrderLines(conn, draft.lines);

    // Every figure is checked against its column before anything is written.
    struct LineFigures {
        QString ordeQty, putQty, costAmt, amt, tax, sum;
    };
    QVector<LineFigures> figures;
    ReceiptTotals sums;
    // Each line's PUT_QTY is its inspected quantity times the item's CHANGE_QTY. The running
    // totals are rounded at each step, and every figure is checked against its column before
    // anything is written.
    for (const ReceiptLine &line : draft.lines) {
        const double amt = lineAmount(line);
        const double tax = LineTax(amt, line.taxGubun);
        figures.append({figure("OC010DT", "ORDE_QTY", line.ordeQty),
                        figure("OC010DT", "PUT_QTY", db::multiplyAt(line.ordeQty, conversion(conn, line.itemCode), db::kQtyScale)),
                        figure("OC010DT", "COST_AMT", line.costAmt), figure("OC010DT", "AMT", amt),
                        figure("OC010DT", "TAX_AMT", tax), figure("OC010DT", "SUM_AMT", amt + tax)});
        sums.amt = db::roundTo(sums.amt + amt, db::kValueScale);
        sums.tax = db::roundTo(sums.tax + tax, db::kValueScale);
    }
    const QString putAmt = figure("OC010MS", "PUT_AMT", sums.amt), taxAmt = figure("OC010MS", "TAX_AMT", sums.tax),
                  sumAmt = figure("OC010MS", "SUM_AMT", sums.amt + sums.tax);
    // The outlet flag is taken at save time, and confirmReceipt uses the stored flag, not the
    // warehouse's current one.
    const QString outlet = outletFlag(conn, draft.strgCode);
    auto bindHeader = [&](db::Query &q) {
        q.bind(QStringLiteral("STRG_CODE"), draft.strgCode).bind(QStringLiteral("INSP_EMP_NO"), draft.inspEmpNo)
            .bind(QStringLiteral("INSP_NAME"), draft.inspName).bind(QStringLiteral("PUT_AMT"), putAmt)
            .bind(QStringLiteral("TAX_AMT"), taxAmt).bind(QStringLiteral("SUM_AMT"), sumAmt)
            .bind(QStringLiteral("STRG_GUBUN"), outlet);
        sql::BindAudit(q);
    };
    if (draft.inserting) {
        // A document number that the draft already holds is kept.
        if (draft.inspNo.isEmpty())
            draft.inspNo = db::call::drawNumber(conn, QStringLiteral("IN"), draft.key.inspDate);
        // The next INSP_NUM is MAX plus 1 for the day and supplier, so 1 for the first receipt and
        // 3 after 1 and 2. It is drawn inside the callback given to InsertWithNextSerial.
        InsertWithNextSerial(conn, [&] {
            draft.key.inspNum = db::Query::scalar(conn, QStringLiteral(
                "SELECT COALESCE(MAX(INSP_NUM),0) + 1 FROM OC010MS WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE"),
                {{QStringLiteral("INSP_DATE"), draft.key.inspDate}, {QStringLiteral("C_CODE"), draft.key.cCode}});
            db::Query q(conn, QStringLiteral(
                "INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, INSP_EMP_NO, INSP_NAME, "
                "  PUT_AMT, TAX_AMT, SUM_AMT, STRG_GUBUN, U_EMP_NO, U_DATE, U_IP) "
                "VALUES (:INSP_DATE, :C_CODE, :INSP_NUM, :INSP_NO, :STRG_CODE, :INSP_EMP_NO, :INSP_NAME, "
                "  :PUT_AMT, :TAX_AMT, :SUM_AMT, :STRG_GUBUN, :U_EMP_NO, SYSDATE(), :U_IP)"));
            bindKey(q, draft.key).bind(QStringLiteral("INSP_NO"), draft.inspNo);
            bindHeader(q);
            q.exec();
        });
    } else {
        db::Query q(conn, keyed(
            "UPDATE OC010MS SET STRG_CODE = :STRG_CODE, INSP_EMP_NO = :INSP_EMP_NO, INSP_NAME = :INSP_NAME, "
            "  PUT_AMT = :PUT_AMT, TAX_AMT = :TAX_AMT, SUM_AMT = :SUM_AMT, STRG_GUBUN = :STRG_GUBUN, "
            "  U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"));
        bindKey(q, draft.key);
        bindHeader(q);
        q.exec();
        // The document number is read back, because the lines written below need it and the draft
        // may not hold it.
        draft.inspNo = db::Query::scalar(conn, keyed("SELECT INSP_NO FROM OC010MS"), KeyParams(draft.key));
    }

    // All lines are replaced, and INSP_SEQ runs from 1 in the draft's order.
    execKeyed(conn, "DELETE FROM OC010DT", draft.key);
    int seq = 0;
    for (const ReceiptLine &line : draft.lines) {
        // seq still holds the number of lines already written, so it indexes this line's figures
        // before being incremented below.
        const LineFigures &f = figures.at(seq);
        const bool fromOrder = !line.ordeNo.isEmpty();
        db::Query q(conn, QStringLiteral(
            "INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, ORDE_QTY, NORM_QTY, BAD_QTY, "
            "  INSP_STAT, PUT_QTY, COST_AMT, AMT, TAX_AMT, SUM_AMT, REMARK, TAX_GUBUN, ORDE_NO, ORDE_SEQ, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:INSP_DATE, :C_CODE, :INSP_NUM, :INSP_SEQ, :INSP_NO, :ITEM_CODE, :ORDE_QTY, :ORDE_QTY, 0, "
            "  NULL, :PUT_QTY, :COST_AMT, :AMT, :TAX_AMT, :SUM_AMT, :REMARK, :TAX_GUBUN, :ORDE_NO, :ORDE_SEQ, "
            "  :U_EMP_NO, SYSDATE(), :U_IP)"));
        // NORM_QTY takes the inspected quantity and BAD_QTY is 0. A tax code starting with '2' is
        // stored as "2", and anything else, blank included, as "1".
        bindKey(q, draft.key).bind(QStringLiteral("INSP_SEQ"), ++seq).bind(QStringLiteral("INSP_NO"), draft.inspNo)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("ORDE_QTY"), f.ordeQty)
            .bind(QStringLiteral("PUT_QTY"), f.putQty).bind(QStringLiteral("COST_AMT"), f.costAmt)
            .bind(QStringLiteral("AMT"), f.amt).bind(QStringLiteral("TAX_AMT"), f.tax).bind(QStringLiteral("SUM_AMT"), f.sum)
            .bind(QStringLiteral("REMARK"), line.remark)
            .bind(QStringLiteral("TAX_GUBUN"), line.taxGubun.trimmed().startsWith(u'2') ? QStringLiteral("2") : QStringLiteral("1"))
            .bind(QStringLiteral("ORDE_NO"), line.ordeNo).bind(QStringLiteral("ORDE_SEQ"), fromOrder ? line.ordeSeq : QString());
        sql::BindAudit(q).exec();
        if (fromOrder) {
            // The received quantity is added once the line row exists, and the order line joins
            // the set whose ends are recomputed.
            addToOrderLine(conn, {line.ordeNo, line.ordeSeq}, line.ordeQty);
            touched.insert({line.ordeNo, line.ordeSeq});
        }
    }
    recomputeOrderLineEnds(conn, touched);
    change.written(KeyParams(draft.key));
    tx.commit();
    // Totals are handed back only after a successful commit.
    if (totals)
        *totals = sums;
    return draft.key.inspNum;
}

void deleteReceipt(db::Connection &conn, const ReceiptKey &key)
{
    db::Transaction tx(conn);
    // A confirmed receipt cannot be deleted; the check runs inside the transaction.
    ReceiptGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, ReceiptHistory(), KeyParams(key));
    const QVector<StoredLine> old = storedOrderLines(conn, key);
    // The quantities are taken back before the lines are deleted, because storedOrderLines reads
    // them from those lines.
    for (const StoredLine &line : old)
        addToOrderLine(conn, line.order, -line.ordeQty);
    execKeyed(conn, "DELETE FROM OC010DT", key);
    execKeyed(conn, "DELETE FROM OC010MS", key);
    recomputeOrderLineEnds(conn, orderLinesOf(old));
    change.record(history::Event::Deleted);
    tx.commit();
}

void confirmReceipt(db::Connection &conn, const ReceiptKey &key, const QString &putDate, const QString &putEmpNo)
{
    history::Change change(conn, ReceiptHistory(), KeyParams(key), history::Change::Reading::Header);
    db::Query stamp(conn, keyed("UPDATE OC010MS SET PUT_DATE = :PUT_DATE, PUT_EMP_NO = :PUT_EMP_NO, "
                                "U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"));
    stamp.bind(QStringLiteral("PUT_DATE"), putDate).bind(QStringLiteral("PUT_EMP_NO"), putEmpNo);
    sql::BindAudit(bindKey(stamp, key)).exec();
    // The ends are recomputed after PUT_DATE is stamped.
    recomputeOrderLineEnds(conn, orderLinesOf(storedOrderLines(conn, key)));
    const Stored receipt = stored(conn, key);
    db::call::postReceipt(conn, receipt.inspNo, db::call::Posting::Post);
    // The flag was taken from the warehouse when the receipt was saved.
    if (receipt.outlet == QLatin1String("Y") && holdsFood(conn, receipt.inspNo))
        issueAtOnce(conn, key, receipt, putDate, putEmpNo);
    // The closed-day check comes after every write, so a throw here leaves it to the caller to
    // undo them.
    ThrowIfPostedOnClosedDay(putDate, conn);
    change.record(history::Event::Confirmed);
}

void reverseReceipt(db::Connection &conn, const ReceiptKey &key)
{
    history::Change change(conn, ReceiptHistory(), KeyParams(key), history::Change::Reading::Header);
    // The stored values are read before PUT_DATE is cleared, because the closed-day check below
    // needs them.
    const Stored receipt = stored(conn, key);
    db::call::postReceipt(conn, receipt.inspNo, db::call::Posting::Reverse);
    withdrawIssue(conn, receipt.inspNo);
    // The day the receipt was posted on may be closed, whatever day the run has.
    ThrowIfPostedOnClosedDay(receipt.putDate, conn);
    db::Query clear(conn, keyed("UPDATE OC010MS SET PUT_DATE = NULL, PUT_EMP_NO = NULL, "
                                "U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"));
    sql::BindAudit(bindKey(clear, key)).exec();
    // The ends are recomputed again once PUT_DATE is cleared.
    recomputeOrderLineEnds(conn, orderLinesOf(storedOrderLines(conn, key)));
    change.record(history::Event::ConfirmationCancelled);
}

// Per item of the lines: what the receipt brought in, what its outlet issue
// took out again (the reversal takes both back), and the least stock of the
// warehouse in the receipt's month and every month after it.
const char *const kReversalStock =
    "SELECT MAX(B.ITEM_NAME) ITEM_NAME, MIN(S.STOC_QTY) LEAST_QTY, L.QTY, "
    "       (SELECT SUM(COALESCE(T.QTY,0)) FROM OD010MS I JOIN OD010DT T ON T.DELI_DATE = I.DELI_DATE "
    "          AND T.STRG_CODE = I.STRG_CODE AND T.DELI_NUM = I.DELI_NUM "
    "         WHERE I.INSP_NO = :INSP_NO AND I.APPR_GUBUN = '2' AND T.ITEM_CODE = L.ITEM_CODE) BACK_QTY "
    "FROM (SELECT ITEM_CODE, SUM(COALESCE(PUT_QTY,0)) QTY FROM OC010DT "
    "       WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM GROUP BY ITEM_CODE) L "
    "JOIN OZ010MS S ON S.STRG_CODE = :STRG_CODE AND S.ITEM_CODE = L.ITEM_CODE AND S.STOC_YYMM >= :STOC_YYMM "
    "LEFT JOIN OX010MS B ON B.ITEM_CODE = L.ITEM_CODE "
    "GROUP BY L.ITEM_CODE, L.QTY ORDER BY L.ITEM_CODE";

QVector<Shortfall> shortfallsOnReversal(db::Connection &conn, const ReceiptKey &key)
{
    const Stored receipt = stored(conn, key);
    // An unconfirmed or missing receipt has nothing to reverse, so no shortfall is reported.
    if (!receipt.found || receipt.putDate.isEmpty())
        return {};
    db::Query q(conn, QString::fromLatin1(kReversalStock));
    bindKey(q, key)
        .bind(QStringLiteral("INSP_NO"), receipt.inspNo)
        .bind(QStringLiteral("STRG_CODE"), receipt.strgCode)
        .bind(QStringLiteral("STOC_YYMM"), QString(receipt.putDate).remove(u'-').left(6))
        .exec();
    QVector<Shortfall> found;
    while (q.next()) {
        const double least = q.number(QStringLiteral("LEAST_QTY"));
        // Stock after the reversal is the least stock, minus what was received, plus what the
        // outlet issue took out. Least 5 with 8 received and 0 issued gives -3, which is listed.
        // Least -2 with 3 received and 3 issued gives -2, which is not below the least stock and
        // is not listed.
        const double after = db::roundTo(least - q.number(QStringLiteral("QTY")) + q.number(QStringLiteral("BACK_QTY")),
                                         db::kQtyScale);
        if (db::compareAt(after, 0, db::kQtyScale) < 0 && db::compareAt(after, least, db::kQtyScale) < 0)
            found.append({q.text(QStringLiteral("ITEM_NAME")).trimmed(), least, after});
    }
    return found;
}

} // namespace receiving
