#pragma once
// What each entry of the action table does: a kind of document written,
// changed and deleted through its write unit as its entry screen does
// (Documents.cpp), a confirmation run driven on its screen, and the day
// closing (Runs.cpp).

#include "Desk.h"

namespace soak {

void actRequest(Desk &desk);
void actOrder(Desk &desk);
void actReceipt(Desk &desk);
void actIssue(Desk &desk);
void actOtherIssue(Desk &desk);
void actIssueReturn(Desk &desk);
void actTransfer(Desk &desk);
void actTransferIssueOut(Desk &desk);
void actSupplierReturn(Desk &desk);
void actCount(Desk &desk);
void actMaterialMovement(Desk &desk);

Stored storedRequest(db::Connection &conn, const QString &identity);
Stored storedOrder(db::Connection &conn, const QString &identity);
Stored storedReceipt(db::Connection &conn, const QString &identity);
Stored storedIssue(db::Connection &conn, const QString &identity);
Stored storedOtherIssue(db::Connection &conn, const QString &identity);
Stored storedIssueReturn(db::Connection &conn, const QString &identity);
Stored storedTransfer(db::Connection &conn, const QString &identity);
Stored storedSupplierReturn(db::Connection &conn, const QString &identity);
Stored storedCount(db::Connection &conn, const QString &identity);
Stored storedMaterialMovement(db::Connection &conn, const QString &identity);

void approveRequests(Desk &desk);
void confirmOrders(Desk &desk);
void confirmReceipts(Desk &desk);
void confirmIssues(Desk &desk);
void confirmTransfers(Desk &desk);
void confirmTransferIssueOuts(Desk &desk);
// Closes the first open day (and its month after its last day) once it has
// been open for a day's length.
void closeDay(Desk &desk);

// The screens a workstation drives, made once per process.
void releaseScreens();

} // namespace soak
