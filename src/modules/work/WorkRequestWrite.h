#pragma once
// Writing, deleting and receiving work requests, apart from the screens so
// that every workstation and the demo history follow the same rules:
//
// - a request is numbered within its date and department (JOB_SEQ, two
//   digits: a hundredth request of a day is refused) and carries a document
//   number of kind 'JO';
// - a received request can no longer be changed or deleted by its
//   department; the state is read again inside the transaction;
// - a request is processed once a work record carries its number: its
//   receipt can then neither be given again nor cancelled.

#include "framework/Documents.h"

#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace work {

struct RequestKey {
    QString jobDate;    // 'YYYY-MM-DD'
    QString deptCode;   // the requesting department
    QString jobSeq;     // empty: a new request
};

// The key as the parameters JOB_DATE, DEPT_CODE and JOB_SEQ.
Params KeyParams(const RequestKey &key);

struct WorkRequest {
    RequestKey key;
    QString jobNo;      // drawn for a new request when empty
    QString jobEmpNo, jobTel, jobStory, workDept;
};

// What the history keeps of a work request (framework/DocumentHistory.h).
const history::Kind &WorkRequestHistory();

// Refuses the change or the delete of a received request, and of one
// deleted meanwhile.
const StatusGate &RequestGate();

// Inside the caller's transaction (or its own): inserts a new request, not
// received, with the next JOB_SEQ of its date and department (and a drawn
// number when it has none), or updates a stored one; the key and the number
// come back in `request`. Refusals throw EUserExcept.
void writeWorkRequest(db::Connection &conn, WorkRequest &request);
void deleteWorkRequest(db::Connection &conn, const RequestKey &key);

// What happened to one request of a receipt run.
enum class ReceiptOutcome { Done, Processed, Missing };

struct Receipt {
    QString workDate;   // the planned work date, 'YYYY-MM-DD'
    QString workEmpNo;
    QString workTel;
};

// Inside the caller's transaction: receives the request (again: a new
// planned date, worker and contact replace the old ones), or cancels its
// receipt. A processed request is left as it is.
ReceiptOutcome receiveWorkRequest(db::Connection &conn, const RequestKey &key, const Receipt &receipt);
ReceiptOutcome cancelReceipt(db::Connection &conn, const RequestKey &key);

} // namespace work
