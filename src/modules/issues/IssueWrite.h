#pragma once
// Writing and deleting issue documents (OD010MS/OD010DT) apart from the
// screens, and what every stock document's write shares with them:
//
// - an issue header is numbered (DELI_NUM, the next of its date and
//   warehouse) and inserted in one place, whatever writes it: the issue and
//   other issue screens, the issue of a transfer issue-out, a return of
//   issued goods and the immediate issue of an outlet's receipt;
// - the document number is drawn inside the save's transaction, so a
//   refused save keeps none;
// - the stock a save draws on is tested inside its transaction, after its
//   posting, which holds the stock it posted to until the commit: two saves
//   that draw on the same stock at the same moment are served one after the
//   other, and the second one sees what the first one left. (Taking the
//   stock rows before the posting would take the stock in another order
//   than the posting procedures do, and deadlock with them.)
// - the state of a stored document is read again after its row is taken,
//   and a document deleted meanwhile on another workstation is refused.
//
// Everything runs in the caller's transaction when one is active (else in
// its own); refusals throw EUserExcept with the text to show, after which
// nothing of the save may be committed.

#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"

#include <QList>
#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace issues {

// Issue kinds (OD010MS.DELI_GUBUN).
inline const QString kNormalIssue = QStringLiteral("1");     // saved as confirmed, posted while confirmed
inline const QString kTransferIssue = QStringLiteral("2");   // the target's issue of a transfer issue-out
inline const QString kIssueReturn = QStringLiteral("3");     // issued goods that came back (negative)
inline const QString kDisposal = QStringLiteral("4");
inline const QString kLoss = QStringLiteral("5");

// The refusal of a save whose lines need more than the warehouse holds.
inline const QString kIssueShortfall = QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다");

// One line of a stock document as it is written (stock units).
struct StockLine {
    QString itemCode;
    double qty = 0;
    QString remark;
};

struct IssueKey {
    QString deliDate;   // 'YYYY-MM-DD'
    QString strgCode;
    QString deliNum;
};

// The key as the parameters DELI_DATE, STRG_CODE and DELI_NUM.
Params KeyParams(const IssueKey &key);

// What an issue header holds besides its key and the audit columns.
struct IssueHeader {
    QString deliDate, strgCode;
    QString deliNo;
    QString deliGubun;
    QString apprEmpNo;   // confirmed on the issue date by this employee; empty: not confirmed
    QString inspNo;      // the receipt an outlet's immediate issue was made for
};

// What the history keeps of an issue of the kind (framework/DocumentHistory.h):
// a normal issue ("ODI010"; an outlet's immediate issue too), a return of
// issued goods ("OCI030"), a disposal or a loss ("ODI050"). The issue of a
// transfer issue-out is part of its transfer's history.
const history::Kind &IssueHistory(const QString &deliGubun);

// Inserts the header under the next DELI_NUM of its date and warehouse
// (taking the following one when another workstation took that one).
IssueKey InsertIssueHeader(db::Connection &conn, const IssueHeader &header);

// Inserts the lines of the issue, numbered from 1, quantities at the
// column's scale.
void InsertIssueLines(db::Connection &conn, const IssueKey &key, const QList<StockLine> &lines);

// The refusal of the stock test, naming the line (index into the lines)
// that needs more than there is.
class ShortStock : public EUserExcept {
public:
    ShortStock(const QString &message, int line) : EUserExcept(message), line(line) {}
    int line;
};

// After the posting of `lines` drawn from the warehouse in the month of
// `date`: refuses with `refusal` (ShortStock) the first line whose item the
// warehouse no longer covers, so that its stock fell below zero (the lines
// needed more than there was); quantities compared at the column's scale.
void RequireStockLeft(db::Connection &conn, const QString &strgCode, const QString &date, const QList<StockLine> &lines,
                      const QString &refusal);

struct IssueDraft {
    IssueKey key;                  // DELI_NUM empty for a new issue; filled by the write
    QString deliGubun;             // kNormalIssue, kDisposal or kLoss
    QList<StockLine> lines;
    QString deliNo;                // filled by the write: drawn for a new issue, the stored one else
};

// The state that refuses a change or a delete. A normal issue changes only
// while its confirmation is cancelled (it is not posted then), and only a
// normal issue is changed as one; a disposal or a loss is posted while it
// exists and may always change. A missing issue is refused.
const StatusGate &IssueGate(const QString &deliGubun);

// Writes the issue and posts it: a new one numbered, a normal issue stamped
// as confirmed by the signed-in employee on its date; a changed disposal or
// loss has its posting reversed before its new lines are tested and posted.
// A closed day is the caller's test before the save (to tell the user), and
// the save's own after its posting (ThrowIfPostedOnClosedDay, Checks.h).
void writeIssue(db::Connection &conn, IssueDraft &draft);

// Deletes the issue the screen of `deliGubun` handles (IssueGate); a
// disposal or a loss has its posting reversed first, which its closed day refuses.
void removeIssue(db::Connection &conn, const IssueKey &key, const QString &deliGubun);

// Marks the issue confirmed ('2', on `date`) or its confirmation cancelled
// ('1', keeping the date it was confirmed on), signed by `empNo`.
void SetIssueState(db::Connection &conn, const QString &deliNo, bool confirm, const QString &empNo,
                   const QString &date);
// The issue confirmation: the state set and the issue posted to the stock
// or taken out of it, in the caller's transaction (or its own).
void confirmIssue(db::Connection &conn, const QString &deliNo, bool confirm, const QString &empNo, const QString &date);

} // namespace issues
