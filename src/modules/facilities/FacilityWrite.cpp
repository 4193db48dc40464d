/*
 * Saves and deletes rows of the facility register OG010MS, each in one transaction with a history
 * record. writeFacility inserts under the next eight-digit code or updates by code, binding the
 * same field list either way and the audit columns through sql::BindAudit. deleteFacility locks
 * the row, refuses while maintenance or inspection logs count against it, then deletes.
 * FacilityHistory names what the history records of a facility.
 */
#include "modules/facilities/FacilityWrite.h"

#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

namespace facilities {

namespace {


const char *const kInsert =
    "INSERT INTO OG010MS (FACI_CODE, FACI_NAME, MODEL_NAME, FACI_SIZE, FACI_NO, FACI_PART, FACI_GUBUN1, FACI_GUBUN2, "
    "                     FACI_GUBUN3, MANU_NAME, ESTA_DATE, VSFX_CODE, FUEL_GUBUN, ESTA_LOCA, OTHE_INFO, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:FACI_CODE, :FACI_NAME, :MODEL_NAME, :FACI_SIZE, :FACI_NO, :FACI_PART, :FACI_GUBUN1, :FACI_GUBUN2, "
    "        :FACI_GUBUN3, :MANU_NAME, :ESTA_DATE, :VSFX_CODE, :FUEL_GUBUN, :ESTA_LOCA, :OTHE_INFO, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

const char *const kUpdate =
    "UPDATE OG010MS SET FACI_NAME = :FACI_NAME, MODEL_NAME = :MODEL_NAME, FACI_SIZE = :FACI_SIZE, FACI_NO = :FACI_NO, "
    "       FACI_PART = :FACI_PART, FACI_GUBUN1 = :FACI_GUBUN1, FACI_GUBUN2 = :FACI_GUBUN2, FACI_GUBUN3 = :FACI_GUBUN3, "
    "       MANU_NAME = :MANU_NAME, ESTA_DATE = :ESTA_DATE, VSFX_CODE = :VSFX_CODE, FUEL_GUBUN = :FUEL_GUBUN, "
    "       ESTA_LOCA = :ESTA_LOCA, OTHE_INFO = :OTHE_INFO, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE FACI_CODE = :FACI_CODE";

const char *const kLogs =
    "SELECT (SELECT COUNT(*) FROM OG030MS WHERE FACI_CODE = :FACI_CODE) "
    "     + (SELECT COUNT(*) FROM OG040MS WHERE FACI_CODE = :FACI_CODE)";

// FACI_CODE is bound here too; the update uses it as its WHERE key.
db::Query &bindFields(db::Query &q, const Facility &f)
{
    return q.bind(QStringLiteral("FACI_CODE"), f.faciCode).bind(QStringLiteral("FACI_NAME"), f.faciName)
        .bind(QStringLiteral("MODEL_NAME"), f.modelName).bind(QStringLiteral("FACI_SIZE"), f.faciSize)
        .bind(QStringLiteral("FACI_NO"), f.faciNo).bind(QStringLiteral("FACI_PART"), f.faciPart)
        .bind(QStringLiteral("FACI_GUBUN1"), f.faciGubun1).bind(QStringLiteral("FACI_GUBUN2"), f.faciGubun2)
        .bind(QStringLiteral("FACI_GUBUN3"), f.faciGubun3).bind(QStringLiteral("MANU_NAME"), f.manuName)
        .bind(QStringLiteral("ESTA_DATE"), f.estaDate).bind(QStringLiteral("VSFX_CODE"), f.vsfxCode)
        .bind(QStringLiteral("FUEL_GUBUN"), f.fuelGubun).bind(QStringLiteral("ESTA_LOCA"), f.estaLoca)
        .bind(QStringLiteral("OTHE_INFO"), f.otheInfo);
}

// The next code: the greatest code read as a number, plus one, in eight digits.
QString nextCode(db::Connection &conn)
{
    // Read inside the caller's transaction; e.g. a greatest code of "00000041" gives "00000042".
    const qint64 last = db::Query::scalar(conn, QStringLiteral("SELECT MAX(FACI_CODE) FROM OG010MS")).toLongLong();
    // Past 99999999 the code would need nine digits, so the save is refused with the serial-full
    // message.
    if (last >= 99999999)
        throw EUserExcept(kMsgSerialFull.arg(99999999));
    return QStringLiteral("%1").arg(last + 1, 8, 10, QLatin1Char('0'));
}

} // namespace

const history::Kind &FacilityHistory()
{
    static const history::Kind kind{
        QStringLiteral("OGI010"), QStringLiteral("시설정보"), {QStringLiteral("FACI_CODE")}, QStringLiteral("FACI_CODE"),
        QStringLiteral("OG010MS"),
        {{"FACI_NAME", "시설명"}, {"MODEL_NAME", "모델명"}, {"FACI_SIZE", "규격"}, {"FACI_NO", "관리번호"},
         {"FACI_PART", "시설파트"}, {"FACI_GUBUN1", "대분류"}, {"FACI_GUBUN2", "중분류"}, {"FACI_GUBUN3", "소분류"},
         {"MANU_NAME", "제조사"}, {"ESTA_DATE", "설치일자"}, {"VSFX_CODE", "자산번호"}, {"FUEL_GUBUN", "연료"},
         {"ESTA_LOCA", "설치장소"}, {"OTHE_INFO", "기타사항"}},
    };
    return kind;
}

void writeFacility(db::Connection &conn, Facility &facility)
{
    db::Transaction tx(conn);
    // A new facility has no key yet, so the history starts from nothing; a stored one is keyed by
    // its code, before anything is written.
    history::Change change(conn, FacilityHistory(),
                           facility.faciCode.isEmpty() ? db::Params{} : db::Params{{QStringLiteral("FACI_CODE"), facility.faciCode}});
    if (facility.faciCode.isEmpty()) {
        InsertWithNextSerial(conn, [&] {
            // The code is set on the caller's facility inside the callback, so change.written
            // below and the caller both see the new code.
            facility.faciCode = nextCode(conn);
            db::Query q(conn, QString::fromLatin1(kInsert));
            bindFields(q, facility);
            sql::BindAudit(q).exec();
        });
    } else {
        db::Query q(conn, QString::fromLatin1(kUpdate));
        bindFields(q, facility);
        sql::BindAudit(q).exec();
    }
    change.written({{QStringLiteral("FACI_CODE"), facility.faciCode}});
    tx.commit();
}

int facilityLogs(db::Connection &conn, const QString &faciCode)
{
    // Sums the rows of both log tables, OG030MS (maintenance jobs) and OG040MS (inspections), for
    // the code; 0 means none.
    return db::Query::scalar(conn, QString::fromLatin1(kLogs), {{QStringLiteral("FACI_CODE"), faciCode}}).toInt();
}

void deleteFacility(db::Connection &conn, const QString &faciCode)
{
    db::Transaction tx(conn);
    // Taken first: a log another workstation is saving for it waits, or is seen.
    db::exec(conn, QStringLiteral("UPDATE OG010MS SET FACI_CODE = FACI_CODE WHERE FACI_CODE = :FACI_CODE"),
             {{QStringLiteral("FACI_CODE"), faciCode}});
    // Counted after the lock: requireFacility in LogWrite runs the same UPDATE on this row before
    // a log is saved, so no log can come in between the count and the delete.
    if (facilityLogs(conn, faciCode) > 0)
        throw EUserExcept(kMsgFacilityHasLogs);
    // The history snapshot is taken after the refusal check and before the delete, so it records
    // the row as it stood.
    history::Change change(conn, FacilityHistory(), {{QStringLiteral("FACI_CODE"), faciCode}});
    db::exec(conn, QStringLiteral("DELETE FROM OG010MS WHERE FACI_CODE = :FACI_CODE"), {{QStringLiteral("FACI_CODE"), faciCode}});
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace facilities
