/*
 * Sets up the department entry screen entirely from a RecordEntryScreen spec. The spec holds the
 * OP010MS list query, the grid columns, the input fields with their checks, and the SQL for the
 * duplicate check, insert, update and delete. The screen class does nothing itself beyond passing
 * this spec to its base under "OPI010".
 */
#include "modules/materials/OPI010.h"

namespace {

const char *const kSelect =
    "SELECT DEPT_CODE, DEPT_NAME, USE_YN, DEPT_LEVEL, MAN_DEPT_CODE, DEPT_TYPE, DEPT_REM FROM OP010MS";

// This is the spec's duplicate check, paired with duplicateMessage. It returns a row only when the
// typed department code is already in OP010MS.
const char *const kExists = "SELECT DEPT_CODE FROM OP010MS WHERE DEPT_CODE = :DEPT_CODE";

const char *const kInsert =
    "INSERT INTO OP010MS (DEPT_CODE, DEPT_NAME, USE_YN, DEPT_LEVEL, MAN_DEPT_CODE, DEPT_TYPE, DEPT_REM, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DEPT_CODE, :DEPT_NAME, :USE_YN, :DEPT_LEVEL, :MAN_DEPT_CODE, :DEPT_TYPE, :DEPT_REM, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

// DEPT_CODE is not among the columns set here, so an edit never changes a department's code. The
// row is found through the OLD_DEPT_CODE parameter, and U_DATE comes from the database clock.
const char *const kUpdate =
    "UPDATE OP010MS SET DEPT_NAME = :DEPT_NAME, USE_YN = :USE_YN, DEPT_LEVEL = :DEPT_LEVEL, "
    "       MAN_DEPT_CODE = :MAN_DEPT_CODE, DEPT_TYPE = :DEPT_TYPE, DEPT_REM = :DEPT_REM, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE DEPT_CODE = :OLD_DEPT_CODE";

// Deletes by the same OLD_DEPT_CODE parameter as the update, so the row removed is the one the
// screen had selected.
const char *const kDelete = "DELETE FROM OP010MS WHERE DEPT_CODE = :OLD_DEPT_CODE";

RecordEntrySpec spec()
{
    using namespace widgets;
    RecordEntrySpec s;
    s.selectSql = QString::fromLatin1(kSelect);
    s.columns = {
        // field            title         width  format  options
        {"DEPT_CODE",      "부서코드",      70,   {},     col::BlankRepeats},
        {"DEPT_NAME",      "부서명",       160},
        {"USE_YN",         "사용유무",      60,   {},     col::Center},
        {"DEPT_LEVEL",     "부서레벨",      60,   {},     col::Center},
        {"MAN_DEPT_CODE",  "상위부서",      70},
        {"DEPT_TYPE",      "부서유형",      60,   {},     col::Center},
        {"DEPT_REM",       "비고",         200},
    };
    // The values lists limit USE_YN, DEPT_LEVEL and DEPT_TYPE to the codes given, with
    // valuesMessage as the text shown when another code is typed. DEPT_CODE and DEPT_NAME are the
    // only fields that carry a required message.
    s.inputs = {
        // field           label         object name          max  note               required message
        {"DEPT_CODE",     "부서코드",     "dbeDEPT_CODE",      40, "(4자리)",          "부서코드는 반드시 입력하세요", "부서코드 4자리"},
        {"DEPT_NAME",     "부 서 명",     "dbeDEPT_NAME",      40, {},                 "부서명은 반드시 입력하세요"},
        {.field = "USE_YN", .label = "사용유무", .objectName = "dbeUSE_YN", .maxLength = 40,
         .note = "Y:사용, N:미사용", .values = {"Y", "N"},
         .valuesMessage = "사용유무는 Y(사용) 또는 N(미사용)으로 입력하세요"},
        {.field = "DEPT_LEVEL", .label = "부서레벨", .objectName = "dbeDEPT_LEVEL", .maxLength = 40,
         .note = "2:팀,3:파트,4:창고", .values = {"2", "3", "4"},
         .valuesMessage = "부서레벨은 2(팀), 3(파트), 4(창고) 중에서 입력하세요"},
        {"MAN_DEPT_CODE", "상위부서",     "dbeMAN_DEPT_CODE",  40},
        {.field = "DEPT_TYPE", .label = "부서형태", .objectName = "dbeDEPT_TYPE", .maxLength = 40,
         .note = "N:재무,P:판관,Y:기타", .values = {"N", "P", "Y"},
         .valuesMessage = "부서형태는 N(재무), P(판관), Y(기타) 중에서 입력하세요"},
        {"DEPT_REM",      "비    고",     "dbeDEPT_REM",       40},
    };
    // DEPT_CODE is the key, and the duplicate check runs on it. The spec names no search fields,
    // so the list query has no parameters.
    s.keyField = QStringLiteral("DEPT_CODE");
    s.duplicateSql = QString::fromLatin1(kExists);
    s.duplicateMessage = QStringLiteral("이미 등록된 자료 입니다. 확인 하시고 등록 하십시오.");
    s.insertSql = QString::fromLatin1(kInsert);
    s.updateSql = QString::fromLatin1(kUpdate);
    s.deleteSql = QString::fromLatin1(kDelete);
    return s;
}

} // namespace

TfrmOPI010::TfrmOPI010(QWidget *parent) : RecordEntryScreen(QStringLiteral("OPI010"), spec(), parent) {}

#include "moc_OPI010.cpp"
