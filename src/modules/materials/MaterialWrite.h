#pragma once
// Writing and deleting material movement documents (OP040MS) apart from the
// screen: a receipt, an issue or a correction of one date and warehouse,
// entered whole and deleted whole, posted to the material stock by
// PR_O_PR_STOCK_UPDATE in the same transaction ('INS' for receipts and
// issues, 'MOD' for corrections, 'DEL' before a delete), which keeps the
// running stock (STOC_QTY) of every movement.
//
// - The number ("PR" + year and month + a five-digit serial counting over
//   every warehouse of the month) is drawn inside the save's transaction,
//   one workstation at a time: the month's counter of the document numbers
//   is held until the save ends, and the serial follows the highest number
//   the month already has, so two workstations never share a number.
// - Quantities and prices are stored at their columns' five decimals.
// - A receipt or issue line moves something: a quantity of 0 is refused. A
//   correction of 0 states that nothing is left, and is written.
// - Only the newest document of a warehouse (the highest number) may be
//   deleted; this is read again inside the delete's transaction.
//
// Everything runs in the caller's transaction when one is active (else in
// its own); refusals throw EUserExcept with the text to show, after which
// nothing of the save may be committed.

#include <QList>
#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace materials {

// Kinds of a movement document (OP040MS.GUBUN).
inline const QString kReceipt = QStringLiteral("I");
inline const QString kIssue = QStringLiteral("O");
inline const QString kCorrection = QStringLiteral("M");

// The refusal of a delete of a document that is not the warehouse's newest.
inline const QString kMsgLaterDocuments =
    QStringLiteral("입력일 이후에 등록된 자료가 있습니다. 정정 기능을 사용하세요.");

// The refusal of a receipt or issue line that moves nothing; %1 names the line.
inline const QString kMsgNoQuantity = QStringLiteral("[%1] 수량이 0 입니다. 수량을 입력하세요.");

struct MovementLine {
    QString itemCode;
    double qty = 0;       // what comes in or goes out; a correction's stock
    double cost = 0;      // unit price
    QString remark;
};

struct MovementKey {
    QString date;       // 'YYYY-MM-DD'
    QString strgCode;
    QString number;     // INSP_NUM
};

struct MovementDraft {
    QString date;       // 'YYYY-MM-DD'
    QString strgCode;
    QString kind;       // kReceipt, kIssue or kCorrection
    QList<MovementLine> lines;
};

// What the history keeps of a movement document (framework/DocumentHistory.h).
const history::Kind &MovementHistory();

// Writes and posts a new document; returns its key.
MovementKey writeMovement(db::Connection &conn, const MovementDraft &draft);

// Whether a document of the warehouse has a higher number than this one.
bool hasLaterMovements(db::Connection &conn, const MovementKey &key);

// Takes the document's posting back and deletes it.
void removeMovement(db::Connection &conn, const MovementKey &key);

} // namespace materials
