#pragma once
// Writing and deleting facilities of the register, apart from the screen so
// that the demo history writes them as the screen does:
//
// - a new facility takes the next eight-digit code (00000001 for the first),
//   read inside the saving transaction; a code is never changed;
// - an empty installation date is stored as no date (NULL);
// - a facility whose maintenance jobs or inspections are kept is not
//   deleted: its history would be left without a facility. The logs are
//   deleted first, each by its own screen.

#include <QString>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace facilities {

struct Facility {
    QString faciCode;   // empty: a new facility
    QString faciName, modelName, faciSize, faciNo, faciPart;
    QString faciGubun1, faciGubun2, faciGubun3;
    QString manuName, estaDate, vsfxCode;
    QString fuelGubun = QStringLiteral("0");   // '0' 없음 … '4' 전기
    QString estaLoca, otheInfo;
};

inline const QString kMsgFacilityHasLogs =
    QStringLiteral("유지보수 또는 점검 이력이 있는 시설물은 삭제할 수 없습니다.");

// What the history keeps of a facility (framework/DocumentHistory.h).
const history::Kind &FacilityHistory();

// Inside the caller's transaction (or its own): inserts a new facility with
// the next code (into `facility`) or updates a stored one.
void writeFacility(db::Connection &conn, Facility &facility);
// The maintenance jobs and inspections kept for the facility.
int facilityLogs(db::Connection &conn, const QString &faciCode);
// Deletes the facility; one with logs is refused (EUserExcept kMsgFacilityHasLogs).
void deleteFacility(db::Connection &conn, const QString &faciCode);

} // namespace facilities
