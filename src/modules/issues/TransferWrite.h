#pragma once
// Writing and deleting transfers between warehouses (OD020MS/OD020DT) apart
// from the screens. A transfer is saved as confirmed by the signed-in
// employee on its date and posted at once; only a transfer whose
// confirmation was cancelled (and so is not posted) may change or go. A
// transfer issue-out carries the target warehouse's issue of the same lines
// (kind '2', IssueWrite.h), written, confirmed and deleted with it.
//
// The source's stock is tested inside the save, after the posting
// (IssueWrite.h); numbers are drawn inside the save. Transactions and
// refusals as in IssueWrite.h.

#include "modules/issues/IssueWrite.h"

namespace issues {

// Transfer kinds (OD020MS.MOVE_GUBUN).
inline const QString kTransfer = QStringLiteral("1");
inline const QString kTransferIssueOut = QStringLiteral("2");

struct TransferKey {
    QString moveDate;   // 'YYYY-MM-DD'
    QString fromStrgCode;
    QString toStrgCode;
    QString moveNum;
};

// The key as the parameters MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE and MOVE_NUM.
Params KeyParams(const TransferKey &key);

struct TransferDraft {
    TransferKey key;               // MOVE_NUM empty for a new transfer; filled by the write
    QString moveGubun;             // kTransfer or kTransferIssueOut
    QList<StockLine> lines;
    QString moveNo, deliNo;        // filled by the write (DELI_NO: the issue of an issue-out)
};

// What the history keeps of a transfer of the kind (framework/DocumentHistory.h):
// "ODI020" transfers, "ODI030" transfer issue-outs (with the lines of the
// issue that goes with them).
const history::Kind &TransferHistory(const QString &moveGubun);

// A confirmed transfer of the kind can be neither changed nor deleted; a
// missing one is refused.
const StatusGate &TransferGate(const QString &moveGubun);

// The refusal of a transfer of the kind that needs more than the source holds.
QString TransferShortfall(const QString &moveGubun);

// Writes the transfer (with its issue) and posts it; a closed day of the
// transfer is refused after the posting, as for an issue (IssueWrite.h).
void writeTransfer(db::Connection &conn, TransferDraft &draft);

// Deletes the transfer of the kind (with its issue); it is not posted.
void removeTransfer(db::Connection &conn, const TransferKey &key, const QString &moveGubun);

// The transfer confirmation: the transfer (and the target's issue `deliNo`
// of an issue-out; empty: none) marked confirmed or cancelled as issues
// are, and the transfer posted to the stock or taken out of it, in the
// caller's transaction (or its own).
void confirmTransfer(db::Connection &conn, const QString &moveNo, const QString &deliNo, bool confirm,
                     const QString &empNo, const QString &date);

} // namespace issues
