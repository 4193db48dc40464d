/*
 * Writes the demo history's documents (receipts, issues and their returns, transfers, supplier
 * returns, opening stock and counts) as header and line rows, then has a stored procedure post
 * each one to stock. Most writers take a number from documentNumber, a serial from nextSerial, or
 * both. They insert the header and then lines numbered from 1, stamping every row with gEmpNo and
 * gLocalIP through audit, so the rows carry whichever employee number ActingAs has set around the
 * save. post skips every procedure when m_posting is DocumentsOnly, and otherwise throws unless
 * the procedure answers 'Y'. Receipts post only when confirmReceipt runs, and opening lines only
 * when postOpeningStock runs for their date.
 */
#include "demo/DemoDocuments.h"

#include "db/Query.h"
#include "session/Session.h"

#include <cmath>

namespace demo {

namespace {

using db::Params;

// Quantities and amounts travel as fixed-point text with the columns' five
// decimals, so that no engine meets an exponent.
QString decimal(double value)
{
    // std::round cuts the value to five decimals half away from zero before formatting:
    // 1234.567891 becomes 123456789.1, which rounds to 123456789 and gives "1234.56789". A whole 2
    // is written as "2.00000".
    return QString::number(std::round(value * 100000.0) / 100000.0, 'f', 5);
}

// Value added tax of a line: a tenth of the amount for taxable lines, cut
// to whole units towards zero.
double lineTax(double amt, const QString &taxGubun)
{
    // Only taxGubun "1" is taxable; any other code, including an empty one, gives 0. For example,
    // 12345 becomes trunc(1234.5) = 1234, and -12345 gives -1234 because the cut goes towards
    // zero.
    return taxGubun == QLatin1String("1") ? std::trunc(amt * 0.1) : 0.0;
}

// Turns 'YYYY-MM-DD' into 'YYYYMM' by dropping the dashes and keeping six characters; a 'YYYYMMDD'
// date comes out the same way.
QString month(const QString &date)
{
    return QString(date).remove(QLatin1Char('-')).left(6);
}

// Binds the audit columns from the session globals at the moment of the call and returns the same
// query, so a caller can chain exec().
db::Query &audit(db::Query &q)
{
    return q.bind(QStringLiteral("U_EMP_NO"), gEmpNo).bind(QStringLiteral("U_IP"), gLocalIP);
}

// Each next-serial query returns one more than the highest serial for its key, and 1 when the key
// has no rows yet (COALESCE turns the empty MAX into 0).
const char *const kNextInspNum =
    "SELECT COALESCE(MAX(INSP_NUM),0) + 1 FROM OC010MS WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE";
// U_DATE comes from the database's SYSDATE(), not from a bound value.
const char *const kInsertReceipt =
    "INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, INSP_EMP_NO, INSP_NAME, "
    "  PUT_AMT, TAX_AMT, SUM_AMT, STRG_GUBUN, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:INSP_DATE, :C_CODE, :INSP_NUM, :INSP_NO, :STRG_CODE, :INSP_EMP_NO, :INSP_NAME, "
    "  :PUT_AMT, :TAX_AMT, :SUM_AMT, :STRG_GUBUN, :U_EMP_NO, SYSDATE(), :U_IP)";
// NORM_QTY reuses the :ORDE_QTY value and BAD_QTY is 0, so every line is entered as wholly sound.
const char *const kInsertReceiptLine =
    "INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, ORDE_QTY, NORM_QTY, BAD_QTY, "
    "  INSP_STAT, PUT_QTY, COST_AMT, AMT, TAX_AMT, REMARK, TAX_GUBUN, ORDE_NO, ORDE_SEQ, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:INSP_DATE, :C_CODE, :INSP_NUM, :INSP_SEQ, :INSP_NO, :ITEM_CODE, :ORDE_QTY, :ORDE_QTY, 0, "
    "  :INSP_STAT, :PUT_QTY, :COST_AMT, :AMT, :TAX_AMT, :REMARK, :TAX_GUBUN, :ORDE_NO, :ORDE_SEQ, :U_EMP_NO, SYSDATE(), :U_IP)";
// Adds the ordered quantity of a receipt line to what the order line has received so far.
const char *const kReceiveOrderLine =
    "UPDATE OB010DT SET PUT_QTY = PUT_QTY + :ORDE_QTY WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ";
// Outlets whose receipts are issued at once are marked on the receipt.
const char *const kOutletFlag =
    "SELECT CASE WHEN TRIM(BUSI_GUBUN) = '03' THEN 'Y' ELSE 'N' END FROM OX060MS WHERE STRG_CODE = :STRG_CODE";

// Maps a receipt number back to the three-column key that OC010MS and OC010DT rows are addressed
// by.
const char *const kReceiptKey =
    "SELECT INSP_DATE, C_CODE, INSP_NUM FROM OC010MS WHERE INSP_NO = :INSP_NO";
const char *const kConfirmReceipt =
    "UPDATE OC010MS SET PUT_DATE = :PUT_DATE , PUT_EMP_NO = :PUT_EMP_NO "
    "WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM";
// Only lines tied to an order are returned, since only those have an order line to close.
const char *const kReceiptOrderLines =
    "SELECT ORDE_NO, ORDE_SEQ FROM OC010DT "
    "WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM AND ORDE_NO IS NOT NULL";
// The flag is set both ways. With QTY 10, a PUT_QTY of 10 or 12 gives 'Y' and a PUT_QTY of 8 gives
// 'N'.
const char *const kCloseOrderLine =
    "UPDATE OB010DT SET PUT_END = CASE WHEN QTY - PUT_QTY <= 0 THEN 'Y' ELSE 'N' END "
    "WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ";

// Issue serials count per date and warehouse.
const char *const kNextDeliNum =
    "SELECT COALESCE(MAX(DELI_NUM),0) + 1 FROM OD010MS WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE";
const char *const kInsertIssue =
    "INSERT INTO OD010MS (DELI_DATE, STRG_CODE, DELI_NUM, DELI_NO, DELI_GUBUN, APPR_GUBUN, APPR_EMP_NO, APPR_DATE, "
    "  U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DELI_DATE, :STRG_CODE, :DELI_NUM, :DELI_NO, :DELI_GUBUN, :APPR_GUBUN, :APPR_EMP_NO, :APPR_DATE, "
    "  :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kInsertIssueLine =
    "INSERT INTO OD010DT (DELI_DATE, STRG_CODE, DELI_NUM, DELI_SEQ, ITEM_CODE, QTY, REMARK, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DELI_DATE, :STRG_CODE, :DELI_NUM, :DELI_SEQ, :ITEM_CODE, :QTY, :REMARK, :U_EMP_NO, SYSDATE(), :U_IP)";

// Transfer serials count per date and pair of warehouses, so the same serial can recur across
// pairs.
const char *const kNextMoveNum =
    "SELECT COALESCE(MAX(MOVE_NUM),0) + 1 FROM OD020MS "
    "WHERE MOVE_DATE = :MOVE_DATE AND FROM_STRG_CODE = :FROM_STRG_CODE AND TO_STRG_CODE = :TO_STRG_CODE";
// MOVE_GUBUN '1' and APPR_GUBUN '2' are fixed, and the writer is the approver with the move date
// as the approval date, so every transfer is written approved.
const char *const kInsertTransfer =
    "INSERT INTO OD020MS (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_NO, MOVE_GUBUN, "
    "  APPR_GUBUN, APPR_EMP_NO, APPR_DATE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:MOVE_DATE, :FROM_STRG_CODE, :TO_STRG_CODE, :MOVE_NUM, :MOVE_NO, '1', "
    "  '2', :U_EMP_NO, :MOVE_DATE, :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kInsertTransferLine =
    "INSERT INTO OD020DT (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_SEQ, ITEM_CODE, QTY, REMARK, "
    "  U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:MOVE_DATE, :FROM_STRG_CODE, :TO_STRG_CODE, :MOVE_NUM, :MOVE_SEQ, :ITEM_CODE, :QTY, :REMARK, "
    "  :U_EMP_NO, SYSDATE(), :U_IP)";

// Supplier-return serials count per date and supplier.
const char *const kNextRetuNum =
    "SELECT COALESCE(MAX(RETU_NUM),0) + 1 FROM OD030MS WHERE RETU_DATE = :RETU_DATE AND C_CODE = :C_CODE";
const char *const kInsertReturn =
    "INSERT INTO OD030MS (RETU_DATE, C_CODE, RETU_NUM, STRG_CODE, RETU_REAS, PLAN_DATE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RETU_DATE, :C_CODE, :RETU_NUM, :STRG_CODE, :RETU_REAS, :PLAN_DATE, :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kInsertReturnLine =
    "INSERT INTO OD030DT (RETU_DATE, C_CODE, RETU_NUM, RETU_SEQ, ITEM_CODE, ITEM_STANDARD, QTY, COST_AMT, AMT, "
    "  TAX_AMT, REMARK, RETU_GUBUN, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RETU_DATE, :C_CODE, :RETU_NUM, :RETU_SEQ, :ITEM_CODE, :ITEM_STANDARD, :QTY, :COST_AMT, :AMT, "
    "  :TAX_AMT, :REMARK, :RETU_GUBUN, :U_EMP_NO, SYSDATE(), :U_IP)";

// Opening stock and counts share this insert and are told apart only by SILS_GUBUN ('1' or '2').
const char *const kInsertStockLine =
    "INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT, "
    "  U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:SILS_DATE, :STRG_CODE, :ITEM_CODE, :SILS_GUBUN, :SILS_QTY, :SILS_COST, :SILS_AMT, "
    "  :U_EMP_NO, SYSDATE(), :U_IP)";

} // namespace

// An O_CHK answer other than 'Y' after trimming, including an empty one, is thrown with the
// procedure's name. The document rows written before the call are left to the caller's
// transaction.
void DocumentWriter::post(const QString &procedure, const db::ProcInputs &inputs)
{
    if (m_posting == Posting::DocumentsOnly)
        return;
    const QString answer = m_conn.callProcedure(procedure, inputs).value(QStringLiteral("O_CHK")).trimmed();
    if (answer != QLatin1String("Y"))
        throw db::DbError(QStringLiteral("%1: %2").arg(procedure, answer));
}

// PR_GETADMINNO is asked for a number of `kind` within the month of `date`; an answer beginning
// with "ERR" is thrown as the error text.
QString DocumentWriter::documentNumber(const QString &kind, const QString &date)
{
    const QString no = m_conn.callProcedure(QStringLiteral("PR_GETADMINNO"),
                                            {{QStringLiteral("I_GUBUN"), kind}, {QStringLiteral("I_DATE"), month(date)}})
                           .value(QStringLiteral("O_NO"));
    if (no.startsWith(QLatin1String("ERR")))
        throw db::DbError(no);
    return no;
}

// The key pairs are bound by name into the serial query, and its single value is returned as text.
QString DocumentWriter::nextSerial(const QString &sql, const Params &key)
{
    return db::Query::scalar(m_conn, sql, key);
}

// Header totals come first because the header is inserted before its lines. A taxable 3 x 1000
// line gives 3000 plus 300 tax, and an untaxed 2 x 500 line gives 1000 plus 0, so PUT_AMT is 4000,
// TAX_AMT 300 and SUM_AMT 4300. Nothing is posted here; confirmReceipt posts the receipt.
QString DocumentWriter::writeReceipt(const QString &inspDate, const QString &cCode, const QString &strgCode,
                                     const QString &inspEmpNo, const QString &inspName,
                                     const QVector<ReceiptLine> &lines)
{
    const QString inspNo = documentNumber(QStringLiteral("IN"), inspDate);
    const QString inspNum = nextSerial(QString::fromLatin1(kNextInspNum),
                                       {{QStringLiteral("INSP_DATE"), inspDate}, {QStringLiteral("C_CODE"), cCode}});
    double putAmt = 0, taxAmt = 0;
    for (const ReceiptLine &line : lines) {
        const double amt = line.ordeQty * line.costAmt;
        putAmt += amt;
        taxAmt += lineTax(amt, line.taxGubun);
    }
    // A warehouse without an OX060MS row yields an empty answer, which is written as 'N'.
    const QString outlet = db::Query::scalar(m_conn, QString::fromLatin1(kOutletFlag), {{QStringLiteral("STRG_CODE"), strgCode}});
    {
        db::Query q(m_conn, QString::fromLatin1(kInsertReceipt));
        q.bind(QStringLiteral("INSP_DATE"), inspDate).bind(QStringLiteral("C_CODE"), cCode)
            .bind(QStringLiteral("INSP_NUM"), inspNum).bind(QStringLiteral("INSP_NO"), inspNo)
            .bind(QStringLiteral("STRG_CODE"), strgCode).bind(QStringLiteral("INSP_EMP_NO"), inspEmpNo)
            .bind(QStringLiteral("INSP_NAME"), inspName).bind(QStringLiteral("PUT_AMT"), decimal(putAmt))
            .bind(QStringLiteral("TAX_AMT"), decimal(taxAmt)).bind(QStringLiteral("SUM_AMT"), decimal(putAmt + taxAmt))
            .bind(QStringLiteral("STRG_GUBUN"), outlet == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
        audit(q).exec();
    }
    // Line sequence restarts at 1 for each document and follows the order of `lines`.
    int seq = 0;
    for (const ReceiptLine &line : lines) {
        const double amt = line.ordeQty * line.costAmt;
        // PUT_QTY is ordeQty x changeQty: 4 ordered with a changeQty of 12 gives 48. ORDE_SEQ is
        // bound as empty text when the line has no order, so it is not written as 0.
        db::Query q(m_conn, QString::fromLatin1(kInsertReceiptLine));
        q.bind(QStringLiteral("INSP_DATE"), inspDate).bind(QStringLiteral("C_CODE"), cCode)
            .bind(QStringLiteral("INSP_NUM"), inspNum).bind(QStringLiteral("INSP_SEQ"), ++seq)
            .bind(QStringLiteral("INSP_NO"), inspNo).bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("ORDE_QTY"), decimal(line.ordeQty)).bind(QStringLiteral("INSP_STAT"), QString())
            .bind(QStringLiteral("PUT_QTY"), decimal(line.ordeQty * line.changeQty))
            .bind(QStringLiteral("COST_AMT"), decimal(line.costAmt)).bind(QStringLiteral("AMT"), decimal(amt))
            .bind(QStringLiteral("TAX_AMT"), decimal(lineTax(amt, line.taxGubun)))
            .bind(QStringLiteral("REMARK"), line.remark).bind(QStringLiteral("TAX_GUBUN"), line.taxGubun)
            .bind(QStringLiteral("ORDE_NO"), line.ordeNo)
            .bind(QStringLiteral("ORDE_SEQ"), line.ordeNo.isEmpty() ? QString() : QString::number(line.ordeSeq));
        audit(q).exec();
        // The order line is credited with ordeQty, not with the converted PUT_QTY.
        if (!line.ordeNo.isEmpty()) {
            db::Query(m_conn, QString::fromLatin1(kReceiveOrderLine))
                .bind(QStringLiteral("ORDE_QTY"), decimal(line.ordeQty)).bind(QStringLiteral("ORDE_NO"), line.ordeNo)
                .bind(QStringLiteral("ORDE_SEQ"), line.ordeSeq).exec();
        }
    }
    return inspNo;
}

void DocumentWriter::confirmReceipt(const QString &inspNo, const QString &putDate, const QString &putEmpNo)
{
    // An unknown receipt number throws before anything is updated.
    Params key;
    {
        db::Query q(m_conn, QString::fromLatin1(kReceiptKey));
        q.bind(QStringLiteral("INSP_NO"), inspNo).exec();
        if (!q.next())
            throw db::DbError(QStringLiteral("no receipt %1").arg(inspNo));
        for (const char *column : {"INSP_DATE", "C_CODE", "INSP_NUM"})
            key.append({QString::fromLatin1(column), q.text(QString::fromLatin1(column))});
    }
    {
        db::Query q(m_conn, QString::fromLatin1(kConfirmReceipt));
        q.bind(QStringLiteral("PUT_DATE"), putDate).bind(QStringLiteral("PUT_EMP_NO"), putEmpNo);
        for (const auto &p : std::as_const(key))
            q.bind(p.first, p.second);
        q.exec();
    }
    // Order lines are gathered first, and their query ends with its scope, so no result set is
    // still open on m_conn while the updates below run.
    QList<QPair<QString, QString>> orderLines;
    {
        db::Query q(m_conn, QString::fromLatin1(kReceiptOrderLines));
        for (const auto &p : std::as_const(key))
            q.bind(p.first, p.second);
        q.exec();
        while (q.next())
            orderLines.append({q.text(QStringLiteral("ORDE_NO")), q.text(QStringLiteral("ORDE_SEQ"))});
    }
    // Each order line's closing flag is worked out again from its QTY and PUT_QTY, which
    // writeReceipt raised when the line was written.
    for (const auto &line : std::as_const(orderLines)) {
        db::Query(m_conn, QString::fromLatin1(kCloseOrderLine))
            .bind(QStringLiteral("ORDE_NO"), line.first).bind(QStringLiteral("ORDE_SEQ"), line.second).exec();
    }
    // The receipt reaches stock only here, by its receipt number, after the put date and employee
    // are stamped.
    post(QStringLiteral("PR_O_DATE_STOCK_PUT_UPDATE"),
         {{QStringLiteral("I_PUT_NO"), inspNo}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
}

// A confirmed issue gets APPR_GUBUN '2', gEmpNo as approver and the issue date as approval date;
// an unconfirmed one leaves all three empty.
QString DocumentWriter::insertIssueHeader(const QString &deliDate, const QString &strgCode, const QString &deliGubun,
                                          const QString &deliNo, bool confirmed)
{
    const QString deliNum = nextSerial(QString::fromLatin1(kNextDeliNum),
                                       {{QStringLiteral("DELI_DATE"), deliDate}, {QStringLiteral("STRG_CODE"), strgCode}});
    db::Query q(m_conn, QString::fromLatin1(kInsertIssue));
    q.bind(QStringLiteral("DELI_DATE"), deliDate).bind(QStringLiteral("STRG_CODE"), strgCode)
        .bind(QStringLiteral("DELI_NUM"), deliNum).bind(QStringLiteral("DELI_NO"), deliNo)
        .bind(QStringLiteral("DELI_GUBUN"), deliGubun)
        .bind(QStringLiteral("APPR_GUBUN"), confirmed ? QStringLiteral("2") : QString())
        .bind(QStringLiteral("APPR_EMP_NO"), confirmed ? gEmpNo : QString())
        .bind(QStringLiteral("APPR_DATE"), confirmed ? deliDate : QString());
    audit(q).exec();
    return deliNum;
}

// `sign` is 1.0 for issues and -1.0 for returns of issue, so a returned 5 is stored as "-5.00000".
void DocumentWriter::insertIssueLines(const QString &deliDate, const QString &strgCode, const QString &deliNum,
                                      const QVector<StockLine> &lines, double sign)
{
    int seq = 0;
    for (const StockLine &line : lines) {
        db::Query q(m_conn, QString::fromLatin1(kInsertIssueLine));
        q.bind(QStringLiteral("DELI_DATE"), deliDate).bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("DELI_NUM"), deliNum).bind(QStringLiteral("DELI_SEQ"), ++seq)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("QTY"), decimal(sign * line.qty))
            .bind(QStringLiteral("REMARK"), line.remark);
        audit(q).exec();
    }
}

QString DocumentWriter::writeIssue(const QString &deliDate, const QString &strgCode, const QString &deliGubun,
                                   const QVector<StockLine> &lines)
{
    const QString deliNo = documentNumber(QStringLiteral("DE"), deliDate);
    // Only an issue whose deliGubun equals kNormalIssue is written approved.
    const QString deliNum = insertIssueHeader(deliDate, strgCode, deliGubun, deliNo, deliGubun == kNormalIssue);
    insertIssueLines(deliDate, strgCode, deliNum, lines, 1.0);
    post(QStringLiteral("PR_O_DATE_STOCK_DELI_UPDATE"),
         {{QStringLiteral("I_DELI_NO"), deliNo}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
    return deliNo;
}

QString DocumentWriter::writeReturnOfIssue(const QString &deliDate, const QString &strgCode,
                                           const QVector<StockLine> &lines)
{
    // A return of issue is never approved, stores negative quantities and posts through
    // PR_O_STOCK_DELI_UPDATE, not the procedure writeIssue uses.
    const QString deliNo = documentNumber(QStringLiteral("DE"), deliDate);
    const QString deliNum = insertIssueHeader(deliDate, strgCode, kReturnOfIssue, deliNo, false);
    insertIssueLines(deliDate, strgCode, deliNum, lines, -1.0);
    post(QStringLiteral("PR_O_STOCK_DELI_UPDATE"),
         {{QStringLiteral("I_DELI_NO"), deliNo}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
    return deliNo;
}

QString DocumentWriter::writeTransfer(const QString &moveDate, const QString &fromStrg, const QString &toStrg,
                                      const QVector<StockLine> &lines)
{
    const QString moveNo = documentNumber(QStringLiteral("MO"), moveDate);
    // The three-column key is built once and bound to the serial query, the header and every line,
    // so they cannot disagree.
    const Params key = {{QStringLiteral("MOVE_DATE"), moveDate}, {QStringLiteral("FROM_STRG_CODE"), fromStrg},
                        {QStringLiteral("TO_STRG_CODE"), toStrg}};
    const QString moveNum = nextSerial(QString::fromLatin1(kNextMoveNum), key);
    {
        db::Query q(m_conn, QString::fromLatin1(kInsertTransfer));
        for (const auto &p : key)
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("MOVE_NUM"), moveNum).bind(QStringLiteral("MOVE_NO"), moveNo);
        audit(q).exec();
    }
    int seq = 0;
    for (const StockLine &line : lines) {
        db::Query q(m_conn, QString::fromLatin1(kInsertTransferLine));
        for (const auto &p : key)
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("MOVE_NUM"), moveNum).bind(QStringLiteral("MOVE_SEQ"), ++seq)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("QTY"), decimal(line.qty))
            .bind(QStringLiteral("REMARK"), line.remark);
        audit(q).exec();
    }
    post(QStringLiteral("PR_O_DATE_STOCK_MOVE_UPDATE"),
         {{QStringLiteral("I_MOVE_NO"), moveNo}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
    return moveNo;
}

// Takes no document number. The return is identified by date, supplier and serial, and all three
// go to the posting procedure; the serial is what the method returns.
QString DocumentWriter::writeSupplierReturn(const QString &retuDate, const QString &cCode, const QString &strgCode,
                                            const QString &reason, const QVector<ReturnLine> &lines)
{
    const Params key = {{QStringLiteral("RETU_DATE"), retuDate}, {QStringLiteral("C_CODE"), cCode}};
    const QString retuNum = nextSerial(QString::fromLatin1(kNextRetuNum), key);
    {
        db::Query q(m_conn, QString::fromLatin1(kInsertReturn));
        for (const auto &p : key)
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("RETU_NUM"), retuNum).bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("RETU_REAS"), reason).bind(QStringLiteral("PLAN_DATE"), QString());
        audit(q).exec();
    }
    int seq = 0;
    for (const ReturnLine &line : lines) {
        const double amt = line.qty * line.costAmt;
        db::Query q(m_conn, QString::fromLatin1(kInsertReturnLine));
        for (const auto &p : key)
            q.bind(p.first, p.second);
        q.bind(QStringLiteral("RETU_NUM"), retuNum).bind(QStringLiteral("RETU_SEQ"), ++seq)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("ITEM_STANDARD"), line.itemStandard)
            .bind(QStringLiteral("QTY"), decimal(line.qty)).bind(QStringLiteral("COST_AMT"), decimal(line.costAmt))
            .bind(QStringLiteral("AMT"), decimal(amt)).bind(QStringLiteral("TAX_AMT"), decimal(lineTax(amt, line.taxGubun)))
            .bind(QStringLiteral("REMARK"), line.remark).bind(QStringLiteral("RETU_GUBUN"), line.retuGubun);
        audit(q).exec();
    }
    post(QStringLiteral("PR_O_DATE_STOCK_RETU_UPDATE"),
         {{QStringLiteral("I_RETU_DATE"), retuDate}, {QStringLiteral("I_C_CODE"), cCode},
          {QStringLiteral("I_RETU_NUM"), retuNum}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
    return retuNum;
}

// SILS_AMT is qty x cost, so 3 at 250 gives 750. These lines are not posted here.
void DocumentWriter::writeOpeningStock(const QString &silsDate, const QString &strgCode,
                                       const QVector<OpeningLine> &lines)
{
    for (const OpeningLine &line : lines) {
        db::Query q(m_conn, QString::fromLatin1(kInsertStockLine));
        q.bind(QStringLiteral("SILS_DATE"), silsDate).bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("SILS_GUBUN"), QStringLiteral("1"))
            .bind(QStringLiteral("SILS_QTY"), decimal(line.qty)).bind(QStringLiteral("SILS_COST"), decimal(line.cost))
            .bind(QStringLiteral("SILS_AMT"), decimal(line.qty * line.cost));
        audit(q).exec();
    }
}

// Posts by date alone, so one call covers the opening lines of every warehouse written for
// `silsDate`.
void DocumentWriter::postOpeningStock(const QString &silsDate)
{
    post(QStringLiteral("PR_O_DATE_STOCK_SIL_BATCH"),
         {{QStringLiteral("I_SILS_DATE"), silsDate}, {QStringLiteral("I_FLAG"), QStringLiteral("INS")}});
}

// A count line stores the counted quantity in SILS_QTY, counted minus book in SILS_COST and the
// book quantity in SILS_AMT. Counting 8 against a book of 10 writes 8, -2 and 10.
void DocumentWriter::writeCount(const QString &silsDate, const QString &strgCode, const QVector<CountLine> &lines)
{
    for (const CountLine &line : lines) {
        db::Query q(m_conn, QString::fromLatin1(kInsertStockLine));
        q.bind(QStringLiteral("SILS_DATE"), silsDate).bind(QStringLiteral("STRG_CODE"), strgCode)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode).bind(QStringLiteral("SILS_GUBUN"), QStringLiteral("2"))
            .bind(QStringLiteral("SILS_QTY"), decimal(line.counted))
            .bind(QStringLiteral("SILS_COST"), decimal(line.counted - line.book))
            .bind(QStringLiteral("SILS_AMT"), decimal(line.book));
        audit(q).exec();
    }
    // A count of every class: the class entry "전체" passes an empty class code.
    post(QStringLiteral("PR_O_DATE_STOCK_SIL_UPDATE"),
         {{QStringLiteral("I_SILS_DATE"), silsDate}, {QStringLiteral("I_STRG_CODE"), strgCode},
          {QStringLiteral("I_FLAG"), QStringLiteral("INS")}, {QStringLiteral("I_DIVE_CODE"), QString()}});
}

// The month's OZ010MS rows are reset through PR_O_OZ010MS_RESET before the day is closed, and
// either failure throws before the next step runs.
void DocumentWriter::closeDay(const QString &date)
{
    post(QStringLiteral("PR_O_OZ010MS_RESET"), {{QStringLiteral("I_DATE"), month(date)}});
    post(QStringLiteral("PR_O_DAY_END"), {{QStringLiteral("I_DATE"), date}});
}

// PR_O_STOCK_TOTAL_AVERAGE runs before PR_O_STOCK_END for the same month, and only the first
// receives the closing employee.
void DocumentWriter::closeMonth(const QString &yymm, const QString &empNo)
{
    post(QStringLiteral("PR_O_STOCK_TOTAL_AVERAGE"), {{QStringLiteral("I_YYMM"), yymm}, {QStringLiteral("I_EMP_NO"), empNo}});
    post(QStringLiteral("PR_O_STOCK_END"), {{QStringLiteral("I_YYMM"), yymm}});
}

} // namespace demo
