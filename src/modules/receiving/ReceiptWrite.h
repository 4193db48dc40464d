#pragma once
// Writing, deleting, confirming and reversing inspection receipts, apart
// from the screens so that every workstation follows the same rules:
//
// - a receipt confirmed as received can no longer be changed or deleted;
//   the state is read again inside the transaction, after taking the row,
//   so a confirmation made meanwhile on another workstation refuses it;
// - each receipt line taken from an order line adds its quantity to the
//   order line's received quantity; an edit gives the stored quantities
//   back first, a delete gives them back;
// - a receipt line taken from an order line needs that line still on a
//   confirmed order when the receipt is saved (read after the order is
//   taken): an order cancelled or deleted meanwhile refuses the save;
// - an order line is complete when its confirmed receipts cover its
//   quantity, recomputed whenever a receipt of it changes;
// - the outlet flag is the receiving warehouse's own at the time of saving.

#include "framework/Documents.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace receiving {

struct ReceiptKey {
    QString inspDate;   // 'YYYY-MM-DD'
    QString cCode;
    QString inspNum;
};

struct ReceiptLine {
    QString itemCode;
    double ordeQty = 0;    // purchase units
    double costAmt = 0;    // per purchase unit
    QString taxGubun;      // '1' taxable, '2' tax-free
    QString remark;
    QString ordeNo;        // the order line received; empty for a typed line
    QString ordeSeq;
};

struct ReceiptDraft {
    bool inserting = true;
    ReceiptKey key;        // INSP_NUM empty when inserting
    QString inspNo, strgCode, inspEmpNo, inspName;
    QVector<ReceiptLine> lines;
};

struct ReceiptTotals {
    double amt = 0, tax = 0;
};

Params KeyParams(const ReceiptKey &key);

// What the history keeps of a receipt (framework/DocumentHistory.h).
const history::Kind &ReceiptHistory();

// Refuses an edit or a delete of a receipt confirmed as received.
const StatusGate &ReceiptGate();

// Value added tax of a line: a tenth of a taxable amount, cut towards zero.
double LineTax(double amt, const QString &taxGubun);

// Writes the receipt in one transaction (joining the caller's) and returns
// its INSP_NUM; a new receipt without a number gets the next receipt number
// of its month (handed back in inspNo). Refusals throw EUserExcept.
QString writeReceipt(db::Connection &conn, ReceiptDraft &draft, ReceiptTotals *totals = nullptr);

// Deletes the receipt and gives its quantities back to the order lines.
void deleteReceipt(db::Connection &conn, const ReceiptKey &key);

// Inside the caller's transaction: stamps the receipt as received on
// `putDate`, posts it to stock and, for an outlet receipt with food, writes
// (issues/IssueWrite.h) and posts its issue at once; a closed `putDate` is
// refused after the posting (framework/Checks.h). A refusal throws
// EUserExcept with the text to show; the caller then rolls the whole run back.
void confirmReceipt(db::Connection &conn, const ReceiptKey &key, const QString &putDate, const QString &putEmpNo);

// Inside the caller's transaction: takes the posting back, with the issue
// written at confirmation, and makes the receipt unconfirmed again. A
// receipt of a closed day is refused (EUserExcept).
void reverseReceipt(db::Connection &conn, const ReceiptKey &key);

// An item a reversal would leave below zero in the receipt's warehouse.
struct Shortfall {
    QString itemName;
    double stock;   // the least stock of the warehouse from the receipt's month on
    double after;   // that stock once the receipt (and its outlet issue) is taken back
};
// What reversing the confirmed receipt would take below zero; nothing for a
// receipt not confirmed. Stock may go below zero: the caller asks first.
QVector<Shortfall> shortfallsOnReversal(db::Connection &conn, const ReceiptKey &key);

} // namespace receiving
