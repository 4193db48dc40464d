#pragma once
// One typed call per server procedure. Each runs its procedure on the
// connection, in its current transaction, and throws ERefusal with the
// procedure's own words when it does not answer "Y" (a number drawn that
// is not one, for PR_GETADMINNO); a failing statement inside it throws
// DbError. The generic entry by name (Connection::callProcedure) stays for
// the screens that let the user pick a procedure by its name.

#include "db/Connection.h"
#include "db/Refusal.h"

#include <memory>

namespace db::call {

// I_FLAG of the stock procedures: put a document's effect into the stock
// ("INS"), take it out ("DEL"), or, for the materials' correction, replace it
// ("MOD").
enum class Posting { Post, Reverse, Correct };

// PR_GETADMINNO: the next number of `kind` ("PU", "OR", "IN", "DE", …) in the
// month of `date` ('YYYY-MM-DD' or 'YYYYMM…'). Drawn in the connection's
// transaction, so that a save taken back gives its number back; while a
// NumbersApart is in force, drawn apart from it.
QString drawNumber(Connection &conn, const QString &kind, const QString &date);

// For a run of many documents in one transaction (an approval run): the
// month's number counter is taken by every number drawn and held until the
// transaction ends, so that the other workstations saving a document of the
// kind would wait for the whole run. While this is in force the numbers the
// run draws come from a connection of their own and are committed at once;
// a run taken back leaves them unused. A counter another workstation's
// transaction holds is waited for only a moment there, then in the run's own
// transaction (that transaction may hold a stock lock the other waits for:
// two sessions of one workstation would deadlock unseen). Only on
// PostgreSQL: SQLite has one writer at a time anyway, and a second
// connection would wait for the run.
class NumbersApart {
public:
    explicit NumbersApart(Connection &conn);
    ~NumbersApart();
    NumbersApart(const NumbersApart &) = delete;
    NumbersApart &operator=(const NumbersApart &) = delete;

    // The connection the numbers are drawn on, opened on the first number.
    Connection &connection();

private:
    Connection &m_conn;
    std::unique_ptr<Connection> m_own;
};

// PR_O_OZ010MS_RESET: the month's ('YYYYMM') stock rows rebuilt from its documents.
void rebuildMonthStock(Connection &conn, const QString &yymm);
// PR_O_OZ010MS_RESET with I_WHOLE: every row of the month derived from its
// documents again, whatever it holds (the stock repair).
void rederiveMonthStock(Connection &conn, const QString &yymm);
// PR_O_DAY_END: the day's ('YYYY-MM-DD') closing and costs.
void closeDay(Connection &conn, const QString &day);
// PR_O_STOCK_TOTAL_AVERAGE: the purchase closing of the month at average cost.
void closePurchaseMonth(Connection &conn, const QString &yymm, const QString &empNo);
// PR_O_STOCK_END: the system closing of the month, carrying its stock forward.
void closeSystemMonth(Connection &conn, const QString &yymm);
// PR_O_DAILY_COST_REPORT / PR_O_DAILY_COST_REPORT1: the day's cost report tables.
void compileDailyCosts(Connection &conn, const QString &day);
void compileDailyCostsByOutlet(Connection &conn, const QString &day);

// PR_O_DATE_STOCK_PUT_UPDATE: a receipt by its INSP_NO.
void postReceipt(Connection &conn, const QString &inspNo, Posting posting);
// PR_O_DATE_STOCK_DELI_UPDATE: an issue by its DELI_NO.
void postIssue(Connection &conn, const QString &deliNo, Posting posting);
// PR_O_STOCK_DELI_UPDATE: a return of issued goods by its DELI_NO.
void postIssueReturn(Connection &conn, const QString &deliNo, Posting posting);
// PR_O_DATE_STOCK_MOVE_UPDATE: a transfer by its MOVE_NO.
void postTransfer(Connection &conn, const QString &moveNo, Posting posting);
// PR_O_DATE_STOCK_RETU_UPDATE: a return to the supplier by its key.
void postSupplierReturn(Connection &conn, const QString &retuDate, const QString &cCode, const QString &retuNum,
                        Posting posting);
// PR_O_DATE_STOCK_SIL_UPDATE: one warehouse's count of a day (I_DIVE_CODE
// passed) or its opening list (left out).
void postCount(Connection &conn, const QString &silsDate, const QString &strgCode, Posting posting);
void postOpeningList(Connection &conn, const QString &silsDate, const QString &strgCode, Posting posting);
// PR_O_DATE_STOCK_SIL_BATCH: every opening list of the day.
void postOpeningBatch(Connection &conn, const QString &silsDate, Posting posting);
// PR_O_PR_STOCK_UPDATE: one movement of the material stock.
void postMaterial(Connection &conn, const QString &date, const QString &strgCode, const QString &inspNum,
                  Posting posting, const QString &empNo, const QString &ip);

// PR_OAI015_01: the three quoted prices of one request line ...
struct QuotedPrices {
    QString purcNo, purcSeq;
    QString aCost, bCost, cCost;   // as the column holds them; empty: none
};
void quoteLine(Connection &conn, const QuotedPrices &prices, const QString &empNo, const QString &ip);
// ... and the request's terms and quoting companies.
struct QuotedTerms {
    QString purcNo;
    QString deliDate, deliCondition, payCondition;
    QString aCompanyCode, aCompanyName, bCompanyName, cCompanyName;
};
void quoteTerms(Connection &conn, const QuotedTerms &terms, const QString &empNo, const QString &ip);

} // namespace db::call
