#pragma once
// Writing and deleting the logs of a facility: maintenance jobs with the
// materials they used (OG030MS/DT) and inspections with a result per item
// of the sheet followed (OG040MS/DT), apart from the screens so that the
// demo history writes them as the screens do:
//
// - a log is numbered within its facility and date (REPA_NUM, three
//   digits); its lines are written again at every save, numbered 1, 2, 3 …
//   in their order, and deleted with it in the same transaction;
// - a log is kept only for a facility of the register, taken while the log
//   is written: a facility deleted meanwhile refuses the save;
// - an inspection keeps no value for an item whose label is empty;
// - an inspection follows a sheet of its facility's part: the logs are
//   listed and reported by the facility's part, the results by the sheet's;
// - the materials are a record of use only: no stock is posted.

#include "framework/Documents.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace facilities {

struct LogKey {
    QString repaDate;   // 'YYYY-MM-DD'
    QString faciCode;
    QString repaNum;    // empty: a new log
};

Params KeyParams(const LogKey &key);

struct JobMaterial {
    QString itemCode;
    double qty = 0;
    double amt = 0;
    QString bigo;
};

struct MaintenanceJob {
    LogKey key;
    QString repaEmpNo, custName, jobStory, makeSubj;
    double repaAmt = 0, persAmt = 0;
    QVector<JobMaterial> lines;
};

// One item's result: labels and values as text ("" = none); ITEM_VE is
// '1' when something was found wrong.
struct ItemResult {
    QString faciPart, inspSeq, subjSeq, subjName;
    QString itemChk, itemVe, itemNm1, itemVe1, itemNm3, itemVe3;
};

struct InspectionLog {
    LogKey key;
    QString inspName;   // the sheet followed (SheetEntry)
    QString repaEmpNo, jobStory, makeSubj;
    QVector<ItemResult> results;
};

inline const QString kMsgNoSuchFacility = QStringLiteral("등록되지 않은 시설물입니다. 시설물을 다시 선택하십시오.");
inline const QString kMsgSheetOfOtherPart =
    QStringLiteral("선택한 점검사항은 시설물과 다른 시설파트의 점검사항입니다.\n"
                   "시설물의 시설파트를 선택하고 점검사항을 다시 선택하십시오.");

// What the history keeps of the logs (framework/DocumentHistory.h); a log has
// no number: its date, facility and serial name it.
const history::Kind &JobHistory();
const history::Kind &InspectionHistory();

// Refuse the change or the delete of a log deleted meanwhile.
const StatusGate &JobGate();
const StatusGate &InspectionGate();

void writeMaintenanceJob(db::Connection &conn, MaintenanceJob &job);
void deleteMaintenanceJob(db::Connection &conn, const LogKey &key);
void writeInspectionLog(db::Connection &conn, InspectionLog &log);
void deleteInspectionLog(db::Connection &conn, const LogKey &key);

} // namespace facilities
