#pragma once
// Writing and deleting work records with the materials they used, apart
// from the screen so that the demo history writes them as the screen does:
//
// - a record is numbered within its date and processing department
//   (WORK_NUM, two digits); its materials are written again, numbered 1, 2,
//   3 … in their order, at every save (no more than WORK_SEQ holds);
// - deleting a record deletes its materials in the same transaction, and
//   its request is no longer processed;
// - the materials are a record of use only: no stock is posted.

#include "framework/Documents.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace work {

struct RecordKey {
    QString workDate;   // 'YYYY-MM-DD'
    QString deptCode;   // the processing department
    QString workNum;    // empty: a new record
};

Params KeyParams(const RecordKey &key);

struct MaterialLine {
    QString itemCode;
    double qty = 0;
};

struct WorkRecord {
    RecordKey key;
    QString jobNo;      // the request carried out; empty: none
    QString workEmpNo, workStory;
    QVector<MaterialLine> lines;
};

// What the history keeps of a work record (framework/DocumentHistory.h); a
// record has no number: its date, department and serial name it.
const history::Kind &WorkRecordHistory();

// Refuses the change or the delete of a record deleted meanwhile.
const StatusGate &RecordGate();

// Inside the caller's transaction (or its own): inserts the record with the
// next WORK_NUM of its date and department, or updates it; then its
// materials. The key comes back in `record`. Refusals throw EUserExcept.
void writeWorkRecord(db::Connection &conn, WorkRecord &record);
void deleteWorkRecord(db::Connection &conn, const RecordKey &key);

} // namespace work
