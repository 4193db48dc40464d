/*
 * Saves, deletes and confirms purchase orders, with headers in OB010MS and lines in OB010DT, and
 * keeps the request lines in OA010DT marked or released to match. writeOrder first reads the
 * stored status and lines when editing, checks each line and computes its tax and the header
 * totals. It then writes the header, picks sequence numbers, releases the old request lines,
 * deletes and re-inserts every line, and marks each line's request line. The anonymous helpers
 * share the key condition kKey, so every statement on one order names it by ORDE_DATE, C_CODE and
 * ORDE_NUM. A history::Change is opened before the writes and given the result just before
 * tx.commit(), so any EUserExcept thrown on the way never reaches the commit.
 */
#include "modules/orders/OrderWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

#include <QMap>

namespace orders {

namespace {

// The key condition appended to every statement on a single order; keyed() binds its three
// parameters, the same ones KeyParams builds.
const char *const kKey = " WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE AND ORDE_NUM = :ORDE_NUM";

// Builds a query from sql plus the key condition and binds the three key parts; the caller
// executes it, so SELECT, UPDATE and DELETE all use it.
db::Query keyed(db::Connection &conn, const QString &sql, const OrderKey &key)
{
    db::Query q(conn, sql + QString::fromLatin1(kKey));
    q.bind(QStringLiteral("ORDE_DATE"), key.ordeDate).bind(QStringLiteral("C_CODE"), key.cCode)
        .bind(QStringLiteral("ORDE_NUM"), key.ordeNum);
    return q;
}

// Reads the order's approval class, '3' when APPR_GUBUN is null; no row means the order is no
// longer stored under this key, and the message names the order number.
QString status(db::Connection &conn, const OrderKey &key, const QString &ordeNo)
{
    db::Query q = keyed(conn, QStringLiteral("SELECT COALESCE(APPR_GUBUN,'3') APPR_GUBUN FROM OB010MS"), key);
    q.exec();
    if (!q.next())
        throw EUserExcept(QStringLiteral("[발주번호 : %1] 현재내용과 다릅니다. 확인하시고 처리하십시오.").arg(ordeNo));
    return q.text(0);
}

// A line counts as received once any quantity was put in or it was closed with PUT_END 'Y': putQty
// 0 with 'Y' is received, putQty 0 with 'N' is not.
bool isReceived(double putQty, const QString &putEnd) { return putQty > 0 || putEnd == QLatin1String("Y"); }

// A stored order line as it was before the save; the query already turned nulls of PUT_QTY,
// PUT_END and ORDE_CANCEL into 0, 'N' and 'N'.
struct OldLine {
    QString purcNo, purcSeq, itemCode;
    double qty = 0;
    double putQty = 0;
    QString putEnd, ordeCancel;
    bool received() const { return isReceived(putQty, putEnd); }
};

// Reads every stored line of the order, keyed by ORDE_SEQ; QMap keeps the keys sorted, so
// lastKey() is the highest number in use.
QMap<int, OldLine> oldLines(db::Connection &conn, const OrderKey &key)
{
    db::Query q = keyed(conn, QStringLiteral(
        "SELECT ORDE_SEQ, PURC_NO, PURC_SEQ, ITEM_CODE, QTY, COALESCE(PUT_QTY,0) PUT_QTY, COALESCE(PUT_END,'N') PUT_END, "
        "COALESCE(ORDE_CANCEL,'N') ORDE_CANCEL FROM OB010DT"), key);
    q.exec();
    QMap<int, OldLine> lines;
    while (q.next())
        lines.insert(int(q.number(QStringLiteral("ORDE_SEQ"))),
                     {q.text(QStringLiteral("PURC_NO")), q.text(QStringLiteral("PURC_SEQ")), q.text(QStringLiteral("ITEM_CODE")),
                      q.number(QStringLiteral("QTY")), q.number(QStringLiteral("PUT_QTY")),
                      q.text(QStringLiteral("PUT_END")), q.text(QStringLiteral("ORDE_CANCEL"))});
    return lines;
}

// Sets the request line's ORDER_SET_YN back to 'N' with the audit columns, so an order can take it
// again.
void releaseRequestLine(db::Connection &conn, const QString &purcNo, const QString &purcSeq)
{
    db::Query q(conn, QStringLiteral(
        "UPDATE OA010DT SET ORDER_SET_YN = 'N', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
        " WHERE PURC_NO = :PURC_NO AND PURC_SEQ = :PURC_SEQ"));
    sql::BindAudit(q).bind(QStringLiteral("PURC_NO"), purcNo).bind(QStringLiteral("PURC_SEQ"), purcSeq).exec();
}

// A figure as the column it goes to holds it: plain decimal text at its
// five decimals (so that sums do not drift), refused (db::FigureTooLarge)
// before any statement when the column cannot hold it.
QString figure(const char *table, const char *column, double value) { return db::figureText(table, column, value); }

} // namespace

Params KeyParams(const OrderKey &key)
{
    return {{QStringLiteral("ORDE_DATE"), key.ordeDate}, {QStringLiteral("C_CODE"), key.cCode},
            {QStringLiteral("ORDE_NUM"), key.ordeNum}};
}

// Built once on first call and then shared: the header table with its key columns and ORDE_NO as
// label, the tracked header columns with captions, then the line table with ORDE_SEQ as line
// number, ITEM_CODE naming a line, and its tracked columns.
const history::Kind &OrderHistory()
{
    static const history::Kind kind{
        QStringLiteral("OBI010"), QStringLiteral("구매발주"),
        {QStringLiteral("ORDE_DATE"), QStringLiteral("C_CODE"), QStringLiteral("ORDE_NUM")}, QStringLiteral("ORDE_NO"),
        QStringLiteral("OB010MS"),
        {{"PUT_DATE", "납기예정"}, {"PURC_NO", "의뢰번호"}, {"ORDE_AMT", "금액"}, {"TAX_AMT", "부가세"},
         {"SUM_AMT", "합계금액"}, {"ORDE_CHAR", "발주담당"}, {"ORDE_TEL", "발주연락처"}, {"INSP_CHAR", "검수담당"},
         {"INSP_TEL", "검수연락처"}, {"DOCUMENT", "구비서류"}, {"GIVE_TERM", "납기"}, {"PAYM_TERM", "지불조건"},
         {"DELI_TERM", "인도조건"}, {"REPA_TERM", "하자조건"}, {"REMARK", "비고"}, {"APPR_GUBUN", "확정구분"},
         {"APPR_EMP_NO", "확정자"}, {"APPR_DATE", "확정일자"}},
        QStringLiteral("OB010DT"), QStringLiteral("ORDE_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"QTY", "수량"}, {"COST_AMT", "단가"}, {"AMT", "금액"}, {"TAX_AMT", "부가세"},
         {"PURC_NO", "의뢰번호"}, {"PURC_SEQ", "의뢰순번"}, {"REMARK", "비고"}},
    };
    return kind;
}

// Built once: reads APPR_GUBUN under the key and refuses with one message for edit and another for
// delete when it is '2'; the UPDATE sets APPR_GUBUN to itself, so it changes no value.
const StatusGate &OrderGate()
{
    static const StatusGate gate{
        QStringLiteral("SELECT COALESCE(APPR_GUBUN,'3') APPR_GUBUN FROM OB010MS") + QString::fromLatin1(kKey),
        {QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = APPR_GUBUN") + QString::fromLatin1(kKey)},
        {{QStringLiteral("APPR_GUBUN"), QStringLiteral("2"), QStringLiteral("발주 확정 처리된 자료는 수정할 수 없습니다."),
          QStringLiteral("발주 확정 처리된 자료는 삭제할 수 없습니다.")}}};
    return gate;
}

// Empty for a line not received. Otherwise another item is refused first, then a quantity below
// what was received; with putQty 5, qty 5 or 8 of the same item passes and qty 4 is refused.
QString ReceivedLineRefusal(const QString &oldItem, double putQty, const QString &putEnd, const QString &item, double qty)
{
    if (!isReceived(putQty, putEnd))
        return {};
    if (item != oldItem)
        return QStringLiteral("입고된 품목은 다른 품목으로 바꿀 수 없습니다.");
    if (qty < putQty)
        return QStringLiteral("입고된 수량보다 적게 발주할 수 없습니다.");
    return {};
}

QString writeOrder(db::Connection &conn, OrderDraft &draft, OrderTotals *totals)
{
    // One transaction spans the checks, every write and the history, so nothing written is
    // committed when a later step throws.
    db::Transaction tx(conn);
    QMap<int, OldLine> old;
    // On an edit the order must still exist and be unconfirmed, and its lines are read before any
    // is deleted; on an insert old stays empty, so nothing counts as received.
    if (!draft.inserting) {
        status(conn, draft.key, draft.ordeNo);
        OrderGate().check(conn, KeyParams(draft.key), GateAction::Edit);
        old = oldLines(conn, draft.key);
    }
    // Opened before any write so it can hold the order as it was; an insert has no key yet and
    // passes empty parameters.
    history::Change change(conn, OrderHistory(), draft.inserting ? Params{} : KeyParams(draft.key));

    // Tax per line from the item's class.
    struct Figures { QString taxGubun, qty, costAmt, amt, tax, sum; };
    QVector<Figures> figures;
    double amtSum = 0, taxSum = 0;
    // Every line is checked and its figures formatted before any write, so a zero quantity, a
    // negative price or a figure too large for its column refuses the save with nothing written.
    for (const OrderLine &line : draft.lines) {
        if (line.qty <= 0)
            throw EUserExcept(QStringLiteral("수량은 0보다 커야 합니다."));
        if (line.costAmt < 0)
            throw EUserExcept(QStringLiteral("단가는 0보다 작을 수 없습니다."));
        QString gubun = db::Query::scalar(conn, QStringLiteral("SELECT TAX_GUBUN FROM OX010MS WHERE ITEM_CODE = :ITEM_CODE"),
                                          {{QStringLiteral("ITEM_CODE"), line.itemCode}}).trimmed();
        // Any class other than '2', including an item with no row or an empty class, is stored as
        // '1' and taxed.
        if (gubun != QLatin1String("2"))
            gubun = QStringLiteral("1");
        // The amount is fitted to the AMT column first; the tax is a tenth of it at kValueScale,
        // so an amount of 12345 gives 1234.5 in class '1' and 0 in class '2'.
        const double amt = db::fitTo("OB010DT", "AMT", line.amt);
        const double tax = gubun == QLatin1String("1") ? db::divideAt(amt, 10, db::kValueScale) : 0;
        figures.push_back({gubun, figure("OB010DT", "QTY", line.qty), figure("OB010DT", "COST_AMT", line.costAmt),
                           figure("OB010DT", "AMT", amt), figure("OB010DT", "TAX_AMT", tax),
                           figure("OB010DT", "SUM_AMT", amt + tax)});
        // Each running sum is rounded after every addition, so the header totals stay the sum of
        // the stored line figures.
        amtSum = db::roundTo(amtSum + amt, db::kValueScale);
        taxSum = db::roundTo(taxSum + tax, db::kValueScale);
    }
    // The totals are checked against the OB010MS columns too, which can refuse the save even when
    // every line fitted.
    const QString ordeAmt = figure("OB010MS", "ORDE_AMT", amtSum), taxAmt = figure("OB010MS", "TAX_AMT", taxSum),
                  sumAmt = figure("OB010MS", "SUM_AMT", amtSum + taxSum);

    // Binds the header fields that the insert and the update share, then the audit columns through
    // BindAudit.
    auto bindHeader = [&](db::Query &q) {
        q.bind(QStringLiteral("PUT_DATE"), draft.putDate).bind(QStringLiteral("ORDE_AMT"), ordeAmt)
            .bind(QStringLiteral("TAX_AMT"), taxAmt).bind(QStringLiteral("SUM_AMT"), sumAmt)
            .bind(QStringLiteral("ORDE_CHAR"), draft.ordeChar).bind(QStringLiteral("ORDE_TEL"), draft.ordeTel)
            .bind(QStringLiteral("INSP_CHAR"), draft.inspChar).bind(QStringLiteral("INSP_TEL"), draft.inspTel)
            .bind(QStringLiteral("DOCUMENT"), draft.document).bind(QStringLiteral("GIVE_TERM"), draft.giveTerm)
            .bind(QStringLiteral("PAYM_TERM"), draft.paymTerm).bind(QStringLiteral("DELI_TERM"), draft.deliTerm)
            .bind(QStringLiteral("REPA_TERM"), draft.repaTerm).bind(QStringLiteral("REMARK"), draft.remark);
        sql::BindAudit(q);
    };

    if (draft.inserting) {
        // A new order without a number draws one with prefix "OR" for its order date; it is
        // written back into the draft for the caller.
        if (draft.ordeNo.isEmpty())
            draft.ordeNo = db::call::drawNumber(conn, QStringLiteral("OR"), draft.key.ordeDate);
        // ORDE_NUM is the highest number for that date and company plus one: stored 1 and 3 give
        // 4, none gives 1. It is read inside the callback given to InsertWithNextSerial, next to
        // the INSERT that uses it.
        InsertWithNextSerial(conn, [&] {
            draft.key.ordeNum = db::Query::scalar(conn, QStringLiteral(
                "SELECT COALESCE(MAX(ORDE_NUM),0) + 1 FROM OB010MS WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE"),
                {{QStringLiteral("ORDE_DATE"), draft.key.ordeDate}, {QStringLiteral("C_CODE"), draft.key.cCode}});
            // A new header starts with APPR_GUBUN '3' and NEGO_AMT 0; PURC_NO is written only
            // here, and the update leaves it.
            db::Query q(conn, QStringLiteral(
                "INSERT INTO OB010MS (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_NO, PUT_DATE, ORDE_AMT, NEGO_AMT, TAX_AMT, SUM_AMT, "
                "  PURC_NO, ORDE_CHAR, ORDE_TEL, INSP_CHAR, INSP_TEL, DOCUMENT, GIVE_TERM, PAYM_TERM, DELI_TERM, REPA_TERM, "
                "  APPR_GUBUN, REMARK, U_EMP_NO, U_DATE, U_IP) "
                "VALUES (:ORDE_DATE, :C_CODE, :ORDE_NUM, :ORDE_NO, :PUT_DATE, :ORDE_AMT, 0, :TAX_AMT, :SUM_AMT, "
                "  :PURC_NO, :ORDE_CHAR, :ORDE_TEL, :INSP_CHAR, :INSP_TEL, :DOCUMENT, :GIVE_TERM, :PAYM_TERM, :DELI_TERM, :REPA_TERM, "
                "  '3', :REMARK, :U_EMP_NO, SYSDATE(), :U_IP)"));
            q.bind(QStringLiteral("ORDE_DATE"), draft.key.ordeDate).bind(QStringLiteral("C_CODE"), draft.key.cCode)
                .bind(QStringLiteral("ORDE_NUM"), draft.key.ordeNum).bind(QStringLiteral("ORDE_NO"), draft.ordeNo)
                .bind(QStringLiteral("PURC_NO"), draft.purcNo);
            bindHeader(q);
            q.exec();
        });
    } else {
        // An edit rewrites only the editable header fields and the totals; the key, ORDE_NO,
        // PURC_NO and the approval columns stay.
        db::Query q = keyed(conn, QStringLiteral(
            "UPDATE OB010MS SET PUT_DATE = :PUT_DATE, ORDE_AMT = :ORDE_AMT, TAX_AMT = :TAX_AMT, SUM_AMT = :SUM_AMT, "
            "  ORDE_CHAR = :ORDE_CHAR, ORDE_TEL = :ORDE_TEL, INSP_CHAR = :INSP_CHAR, INSP_TEL = :INSP_TEL, "
            "  DOCUMENT = :DOCUMENT, GIVE_TERM = :GIVE_TERM, PAYM_TERM = :PAYM_TERM, DELI_TERM = :DELI_TERM, "
            "  REPA_TERM = :REPA_TERM, REMARK = :REMARK, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP"), draft.key);
        bindHeader(q);
        q.exec();
    }

    // Sequence numbers: the position, unless the order has receipts; then
    // receiving's documents address its lines by number and kept lines keep theirs.
    bool received = false;
    // The order counts as received when any one of its stored lines does.
    for (const OldLine &line : old)
        received = received || line.received();
    QVector<int> seqs;
    if (received) {
        int next = old.isEmpty() ? 1 : old.lastKey() + 1;
        QList<int> kept;
        for (const OrderLine &line : draft.lines) {
            const int oldSeq = line.oldSeq.toInt();
            // A draft line keeps its old number only if that number is stored and no earlier draft
            // line took it; a second line with the same oldSeq is numbered as new.
            if (!line.oldSeq.isEmpty() && old.contains(oldSeq) && !kept.contains(oldSeq)) {
                const OldLine &was = old.value(oldSeq);
                if (const QString refusal = ReceivedLineRefusal(was.itemCode, was.putQty, was.putEnd, line.itemCode, line.qty);
                    !refusal.isEmpty())
                    throw EUserExcept(refusal);
                seqs << oldSeq;
                kept << oldSeq;
            } else {
                seqs << next++;
            }
        }
        // Every received stored line must come back in the draft; dropping one would leave its
        // receipts pointing at no line.
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            if (it.value().received() && !kept.contains(it.key()))
                throw EUserExcept(QStringLiteral("입고된 품목은 삭제할 수 없습니다."));
    } else {
        // Without receipts the lines are numbered 1 to n by position, which closes the gaps left
        // by removed lines.
        for (int i = 0; i < draft.lines.size(); ++i)
            seqs << i + 1;
    }

    // Request lines of the order as it was are released; those of the order
    // as it is now are marked below, so a removed line becomes orderable again.
    for (const OldLine &line : old)
        if (!line.purcNo.isEmpty())
            releaseRequestLine(conn, line.purcNo, line.purcSeq);

    // Every stored line is deleted and the draft lines are inserted under the chosen numbers; the
    // receipt columns of kept lines were read into old beforehand.
    keyed(conn, QStringLiteral("DELETE FROM OB010DT"), draft.key).exec();
    for (int i = 0; i < draft.lines.size(); ++i) {
        const OrderLine &line = draft.lines.at(i);
        // Looked up by the chosen number; a number that is not stored yields an unreceived empty
        // line.
        const OldLine kept = old.value(seqs.at(i), OldLine{QString(), QString(), QString(), 0, 0, QStringLiteral("N"), QStringLiteral("N")});
        // True only when the order has receipts and the line comes back under its own old number;
        // only then are its receipt columns carried over.
        const bool keeps = received && !line.oldSeq.isEmpty() && line.oldSeq.toInt() == seqs.at(i);
        const Figures &f = figures.at(i);
        db::Query insert(conn, QStringLiteral(
            "INSERT INTO OB010DT (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_SEQ, ORDE_NO, PURC_NO, PURC_SEQ, ITEM_CODE, "
            "  QTY, COST_AMT, AMT, TAX_GUBUN, TAX_AMT, SUM_AMT, REMARK, PUT_QTY, PUT_END, ORDE_CANCEL, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:ORDE_DATE, :C_CODE, :ORDE_NUM, :ORDE_SEQ, :ORDE_NO, :PURC_NO, :PURC_SEQ, :ITEM_CODE, "
            "  :QTY, :COST_AMT, :AMT, :TAX_GUBUN, :TAX_AMT, :SUM_AMT, :REMARK, :PUT_QTY, :PUT_END, :ORDE_CANCEL, :U_EMP_NO, SYSDATE(), :U_IP)"));
        insert.bind(QStringLiteral("ORDE_DATE"), draft.key.ordeDate).bind(QStringLiteral("C_CODE"), draft.key.cCode)
            .bind(QStringLiteral("ORDE_NUM"), draft.key.ordeNum).bind(QStringLiteral("ORDE_SEQ"), seqs.at(i))
            .bind(QStringLiteral("ORDE_NO"), draft.ordeNo).bind(QStringLiteral("PURC_NO"), line.purcNo)
            .bind(QStringLiteral("PURC_SEQ"), line.purcNo.isEmpty() ? QString() : line.purcSeq)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("QTY"), f.qty)
            .bind(QStringLiteral("COST_AMT"), f.costAmt).bind(QStringLiteral("AMT"), f.amt)
            .bind(QStringLiteral("TAX_GUBUN"), f.taxGubun).bind(QStringLiteral("TAX_AMT"), f.tax)
            .bind(QStringLiteral("SUM_AMT"), f.sum).bind(QStringLiteral("REMARK"), line.remark)
            .bind(QStringLiteral("PUT_QTY"), keeps ? kept.putQty : 0.0)
            .bind(QStringLiteral("PUT_END"), keeps ? kept.putEnd : QStringLiteral("N"))
            .bind(QStringLiteral("ORDE_CANCEL"), keeps ? kept.ordeCancel : QStringLiteral("N"));
        sql::BindAudit(insert).exec();
        // A kept line whose quantity changed is complete again only when the
        // receipts confirmed as received cover its new quantity.
        if (keeps && line.qty != kept.qty)
            sql::RecomputeOrderLineEnd(conn, draft.ordeNo, QString::number(seqs.at(i)));
        // A typed line has no request line to mark.
        if (line.purcNo.isEmpty())
            continue;
        // Only a line nobody ordered yet: a second workstation that took the
        // same line waits for the first one's commit here and then finds it taken.
        db::Query mark(conn, QStringLiteral(
            "UPDATE OA010DT SET ORDER_SET_YN = 'Y', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
            " WHERE PURC_NO = :PURC_NO AND PURC_SEQ = :PURC_SEQ AND COALESCE(ORDER_SET_YN,'N') <> 'Y'"));
        sql::BindAudit(mark).bind(QStringLiteral("PURC_NO"), line.purcNo).bind(QStringLiteral("PURC_SEQ"), line.purcSeq).exec();
        // Exactly one row must change. None means another order already holds the request line, or
        // no such line exists, and the whole save is refused. The order's own earlier lines were
        // released above, so saving them again marks them afresh.
        if (mark.rowsAffected() != 1)
            throw EUserExcept(QStringLiteral("[의뢰번호 : %1-%2] 다른 발주에 이미 반영된 구매의뢰 품목입니다.\n확인하시고 처리하십시오.")
                                  .arg(line.purcNo, line.purcSeq));
    }
    // The history gets the final key, which is new for an insert, so it records what was written.
    change.written(KeyParams(draft.key));
    tx.commit();
    // Totals are handed back only after the commit, so a save that throws leaves the caller's
    // totals as they were.
    if (totals)
        *totals = {amtSum, taxSum, db::roundTo(amtSum + taxSum, db::kValueScale)};
    return draft.key.ordeNum;
}

// Checked like an edit and also refused when any line has receipts; then the request lines are
// released, lines are deleted before the header, and the deletion is recorded.
void deleteOrder(db::Connection &conn, const OrderKey &key, const QString &ordeNo)
{
    db::Transaction tx(conn);
    status(conn, key, ordeNo);
    OrderGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, OrderHistory(), KeyParams(key));
    const QMap<int, OldLine> old = oldLines(conn, key);
    for (const OldLine &line : old) {
        // Receipts point at the order's lines: the order must stay.
        if (line.received())
            throw EUserExcept(QStringLiteral("입고된 자료가 있는 발주는 삭제할 수 없습니다."));
    }
    for (const OldLine &line : old)
        if (!line.purcNo.isEmpty())
            releaseRequestLine(conn, line.purcNo, line.purcSeq);
    keyed(conn, QStringLiteral("DELETE FROM OB010DT"), key).exec();
    keyed(conn, QStringLiteral("DELETE FROM OB010MS"), key).exec();
    change.record(history::Event::Deleted);
    tx.commit();
}

void confirmOrder(db::Connection &conn, const OrderKey &key, bool confirm, const QString &empNo, const QString &date)
{
    db::Transaction tx(conn);
    // Only the header is read for the history, since confirmation changes no line.
    history::Change change(conn, OrderHistory(), KeyParams(key), history::Change::Reading::Header);
    // '2' confirms with signer and date; '1' cancels and writes empNo and date in the same
    // columns.
    db::exec(conn, QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = :APPR_GUBUN, APPR_EMP_NO = :APPR_EMP_NO, "
                                  "APPR_DATE = :APPR_DATE "
                                  " WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE AND ORDE_NUM = :ORDE_NUM"),
             KeyParams(key) + Params{{QStringLiteral("APPR_GUBUN"), confirm ? QStringLiteral("2") : QStringLiteral("1")},
                                     {QStringLiteral("APPR_EMP_NO"), empNo},
                                     {QStringLiteral("APPR_DATE"), date}});
    change.record(confirm ? history::Event::Confirmed : history::Event::ConfirmationCancelled);
    tx.commit();
}

} // namespace orders
