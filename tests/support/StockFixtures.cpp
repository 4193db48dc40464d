/*
 * Writes small stock documents (receipts, issues, transfers, supplier returns, and opening-stock
 * or count lines) straight into their header (MS) and line (DT) tables, and calls posting
 * procedures to read back their O_CHK result. Documents keeps a reference to one connection and a
 * receipt counter that gives each receipt of that object its own supplier code. Header rows are
 * written before their lines. Issue lines are written by looking up the header's key through
 * DELI_NO, so an issue's header must exist before its lines. Deletes remove the lines before the
 * header. Every number is bound as text through num.
 */
#include "support/StockFixtures.h"
#include "db/Query.h"

namespace stockfx {

namespace {
// Formats with up to 15 significant digits, so 0.1 is bound as "0.1" and not as a longer binary
// expansion, and 2.5 is bound as "2.5".
QString num(double v) { return QString::number(v, 'g', 15); }
} // namespace

QString call(db::Connection &conn, const QString &procedure, const db::ProcInputs &inputs)
{
    // Gives back only the O_CHK output of the procedure call; the suites compare it with a result
    // such as "Y".
    return conn.callProcedure(procedure, inputs).value(QStringLiteral("O_CHK"));
}

QString post(db::Connection &conn, const QString &procedure, const QString &numberInput, const QString &number,
             const QString &flag)
{
    // The document number goes under whatever input name the caller gives, because procedures name
    // that input differently; I_FLAG is always passed next to it.
    return call(conn, procedure, {{numberInput, number}, {QStringLiteral("I_FLAG"), flag}});
}

void Documents::receipt(const QString &no, const QString &strg, const QList<Line> &lines, const QString &putDate)
{
    // Every receipt gets the fixed inspection date and inspection number 1, so this counter's code
    // (C1, C2, … per Documents object) is the only value that tells two receipts' header and line
    // rows apart.
    const QString supplier = QStringLiteral("C%1").arg(++m_receipts);
    db::exec(m_conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE, U_EMP_NO, U_IP) "
                                "VALUES ('2026-01-01', :C, 1, :NO, :S, :D, 'E0000001', '10.0.0.1')"),
         {{"C", supplier}, {"NO", no}, {"S", strg}, {"D", putDate}});
    // Line numbers start at 1 for each document and follow the order of `lines`.
    int seq = 0;
    for (const Line &l : lines) {
        // A zero amount is bound as no value rather than 0, which matches the header's "none when
        // 0" for receipt amounts.
        db::exec(m_conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, PUT_QTY, AMT) "
                                    "VALUES ('2026-01-01', :C, 1, :SEQ, :NO, :I, :Q, :A)"),
             {{"C", supplier}, {"SEQ", QString::number(++seq)}, {"NO", no}, {"I", l.item}, {"Q", num(l.qty)},
              {"A", l.amt == 0 ? QString() : num(l.amt)}});
    }
}

void Documents::setReceiptDate(const QString &no, const QString &putDate)
{
    // Changes the put date on every receipt header with this number; the lines are not touched.
    db::exec(m_conn, QStringLiteral("UPDATE OC010MS SET PUT_DATE = :D WHERE INSP_NO = :NO"), {{"D", putDate}, {"NO", no}});
}

void Documents::repriceReceipt(const QString &no, double factor)
{
    // The database multiplies and then rounds to 5 decimals. For example, with a factor of 1/3
    // (bound as 0.333333333333333), an amount of 3 becomes 0.999999999999999, and rounding turns
    // it into 1. Lines stored without an amount stay without one, because SQL arithmetic on NULL
    // gives NULL.
    db::exec(m_conn, QStringLiteral("UPDATE OC010DT SET AMT = ROUND(AMT * :F, 5) WHERE INSP_NO = :NO"),
             {{"F", num(factor)}, {"NO", no}});
}

void Documents::issue(const QString &no, const QString &kind, const QString &deliDate, const QString &strg,
                      const QList<Line> &lines, const QString &apprDate)
{
    // The next issue number counts within one date and store. For the first issue of a day in a
    // store, MAX is NULL, COALESCE gives 0, and the number is 1; a second issue gets 2.
    const QString next = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT COALESCE(MAX(DELI_NUM),0) + 1 FROM OD010MS WHERE DELI_DATE = :D AND STRG_CODE = :S"),
        {{"D", deliDate}, {"S", strg}});
    // When an approval date is given, the approval flag is set to "2"; otherwise it is left
    // without a value. `kind` is stored unchanged as DELI_GUBUN.
    db::exec(m_conn, QStringLiteral("INSERT INTO OD010MS (DELI_DATE, STRG_CODE, DELI_NUM, DELI_NO, DELI_GUBUN, APPR_GUBUN, APPR_DATE) "
                                "VALUES (:D, :S, :N, :NO, :K, :A, :AD)"),
         {{"D", deliDate}, {"S", strg}, {"N", next}, {"NO", no}, {"K", kind},
          {"A", apprDate.isEmpty() ? QString() : QStringLiteral("2")}, {"AD", apprDate}});
    // This must run after the header insert, because setIssueLines finds the header's date, store
    // and number through DELI_NO.
    setIssueLines(no, lines);
}

void Documents::setIssueApproval(const QString &no, const QString &apprGubun, const QString &apprDate)
{
    // Both values are written as given, so a suite can also set a flag other than "2" or clear the
    // approval.
    db::exec(m_conn, QStringLiteral("UPDATE OD010MS SET APPR_GUBUN = :G, APPR_DATE = :D WHERE DELI_NO = :NO"),
         {{"G", apprGubun}, {"D", apprDate}, {"NO", no}});
}

void Documents::setIssueLines(const QString &no, const QList<Line> &lines)
{
    // Line rows carry no DELI_NO of their own. They belong to the issue through the header's
    // three-column key, so each statement reaches them through the header with this number.
    const QString where = QStringLiteral(" WHERE (DELI_DATE, STRG_CODE, DELI_NUM) IN "
                                         "(SELECT DELI_DATE, STRG_CODE, DELI_NUM FROM OD010MS WHERE DELI_NO = :NO)");
    // Existing lines are removed first, so the call replaces the issue's lines rather than adding
    // to them. An empty list leaves the issue with no lines.
    db::exec(m_conn, QStringLiteral("DELETE FROM OD010DT") + where, {{"NO", no}});
    int seq = 0;
    for (const Line &l : lines) {
        // Each line copies its key from the header row. If no header has this number, nothing is
        // inserted; if several headers share it, each of them gets the line.
        db::exec(m_conn, QStringLiteral("INSERT INTO OD010DT (DELI_DATE, STRG_CODE, DELI_NUM, DELI_SEQ, ITEM_CODE, QTY) "
                                    "SELECT DELI_DATE, STRG_CODE, DELI_NUM, :SEQ, :I, :Q FROM OD010MS WHERE DELI_NO = :NO"),
             {{"SEQ", QString::number(++seq)}, {"I", l.item}, {"Q", num(l.qty)}, {"NO", no}});
    }
}

void Documents::deleteIssue(const QString &no)
{
    // The lines go first, because they are only found through the header. Deleting the header
    // first would leave its lines behind.
    setIssueLines(no, {});
    db::exec(m_conn, QStringLiteral("DELETE FROM OD010MS WHERE DELI_NO = :NO"), {{"NO", no}});
}

void Documents::transfer(const QString &no, const QString &kind, const QString &moveDate, const QString &from,
                         const QString &to, const QList<Line> &lines, const QString &apprDate, const QString &deliNo)
{
    // Transfer numbers count per date, source store and destination store, starting at 1, in the
    // same way as issue numbers.
    const QString next = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT COALESCE(MAX(MOVE_NUM),0) + 1 FROM OD020MS WHERE MOVE_DATE = :D AND FROM_STRG_CODE = :F AND TO_STRG_CODE = :T"),
        {{"D", moveDate}, {"F", from}, {"T", to}});
    // `deliNo` links a kind "2" transfer to its issue and is left empty otherwise. The approval
    // flag follows the same rule as for issues.
    db::exec(m_conn, QStringLiteral("INSERT INTO OD020MS (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_NO, MOVE_GUBUN, "
                                "DELI_NO, APPR_GUBUN, APPR_DATE) VALUES (:D, :F, :T, :N, :NO, :K, :DN, :A, :AD)"),
         {{"D", moveDate}, {"F", from}, {"T", to}, {"N", next}, {"NO", no}, {"K", kind}, {"DN", deliNo},
          {"A", apprDate.isEmpty() ? QString() : QStringLiteral("2")}, {"AD", apprDate}});
    int seq = 0;
    // Unlike issue lines, transfer lines take their key from the values just computed, so they do
    // not depend on looking up MOVE_NO.
    for (const Line &l : lines) {
        db::exec(m_conn, QStringLiteral("INSERT INTO OD020DT (MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM, MOVE_SEQ, ITEM_CODE, QTY) "
                                    "VALUES (:D, :F, :T, :N, :SEQ, :I, :Q)"),
             {{"D", moveDate}, {"F", from}, {"T", to}, {"N", next}, {"SEQ", QString::number(++seq)}, {"I", l.item},
              {"Q", num(l.qty)}});
    }
}

void Documents::setTransferApproval(const QString &no, const QString &apprGubun, const QString &apprDate)
{
    db::exec(m_conn, QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = :G, APPR_DATE = :D WHERE MOVE_NO = :NO"),
         {{"G", apprGubun}, {"D", apprDate}, {"NO", no}});
}

void Documents::supplierReturn(const QString &date, const QString &supplier, int number, const QString &strg,
                               const QList<Line> &lines, const QString &gubun)
{
    // The caller supplies the whole return key (date, supplier, number); nothing is numbered here.
    db::exec(m_conn, QStringLiteral("INSERT INTO OD030MS (RETU_DATE, C_CODE, RETU_NUM, STRG_CODE) VALUES (:D, :C, :N, :S)"),
         {{"D", date}, {"C", supplier}, {"N", QString::number(number)}, {"S", strg}});
    int seq = 0;
    for (const Line &l : lines) {
        // Every line of one return gets the same `gubun`. A zero amount is bound as no value, as
        // for receipts.
        db::exec(m_conn, QStringLiteral("INSERT INTO OD030DT (RETU_DATE, C_CODE, RETU_NUM, RETU_SEQ, ITEM_CODE, QTY, AMT, RETU_GUBUN) "
                                    "VALUES (:D, :C, :N, :SEQ, :I, :Q, :A, :G)"),
             {{"D", date}, {"C", supplier}, {"N", QString::number(number)}, {"SEQ", QString::number(++seq)},
              {"I", l.item}, {"Q", num(l.qty)}, {"A", l.amt == 0 ? QString() : num(l.amt)}, {"G", gubun}});
    }
}

void Documents::deleteReturn(const QString &date, const QString &supplier, int number)
{
    // One parameter list serves both deletes, which remove the lines before the header.
    const QList<QPair<QString, QString>> key = {{"D", date}, {"C", supplier}, {"N", QString::number(number)}};
    db::exec(m_conn, QStringLiteral("DELETE FROM OD030DT WHERE RETU_DATE = :D AND C_CODE = :C AND RETU_NUM = :N"), key);
    db::exec(m_conn, QStringLiteral("DELETE FROM OD030MS WHERE RETU_DATE = :D AND C_CODE = :C AND RETU_NUM = :N"), key);
}

void Documents::silLines(const QString &date, const QString &strg, const QString &gubun, const QList<SilLine> &lines)
{
    // Writes one row per line with no sequence number, so date, store, kind and item are what set
    // the rows apart.
    for (const SilLine &l : lines) {
        db::exec(m_conn, QStringLiteral("INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT) "
                                    "VALUES (:D, :S, :I, :G, :Q, :C, :A)"),
             {{"D", date}, {"S", strg}, {"I", l.item}, {"G", gubun}, {"Q", num(l.qty)}, {"C", num(l.cost)}, {"A", num(l.amt)}});
    }
}

void Documents::deleteSilLines(const QString &date, const QString &strg, const QString &gubun)
{
    // Removes every row of this date, store and kind, which undoes one silLines call made with the
    // same three values.
    db::exec(m_conn, QStringLiteral("DELETE FROM OZ020MS WHERE SILS_DATE = :D AND STRG_CODE = :S AND SILS_GUBUN = :G"),
         {{"D", date}, {"S", strg}, {"G", gubun}});
}

} // namespace stockfx
