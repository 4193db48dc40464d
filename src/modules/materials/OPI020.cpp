/*
 * Maintains the materials of OP020MS on top of RecordEntryScreen. A material's code is its minor
 * type code (five characters) followed by a three-digit serial, drawn at insert time inside
 * InsertWithNextSerial. The type combos (types) narrow the list and preset the type of a new
 * record. Lookup buttons fill the unit, the item type and the minor type together with their
 * names. During an edit the type is locked, because the code was built from it; the lock is
 * released on cancel and after a save. A material with movements in OP040MS is refused for delete,
 * both before and after its row is deleted.
 */
#include "modules/materials/OPI020.h"

#include "db/Query.h"
#include "framework/ClassCombos.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/Lookups.h"
#include "framework/Records.h"
#include "framework/Serials.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Materials with the names of their unit, kind and type. A material whose
// type is not in the type tree is not listed.
const char *const kSelect =
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_SNAME, A.ITEM_INDEX, A.ITEM_STANDARD1, A.ITEM_STANDARD2, "
    "       A.SOOBUL_UNIT, A.ITEM_TYPE, A.DIVIDE_CODE, A.USE_YN, "
    "       (SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Z0025' AND Z.DETAIL = A.SOOBUL_UNIT) SOOBUL_UNIT_NM, "
    "       (SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'O0001' AND Z.DETAIL = A.ITEM_TYPE) ITEM_TYPE_NM, "
    "       B.DIVIDE_NAME DIVIDE_CODE_NM, B.DIVIDE_PATH "
    "  FROM OP020MS A JOIN OP020MS_VIEW B ON B.DIVIDE_CODE = A.DIVIDE_CODE "
    " WHERE A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    "   AND A.ITEM_NAME LIKE COALESCE(:ITEM_NAME,'') || '%' "
    "   AND (COALESCE(:ITEM_INDEX,'') = '' OR A.ITEM_INDEX LIKE COALESCE(:ITEM_INDEX,'') || '%') "
    "   AND A.DIVIDE_CODE LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
    " ORDER BY A.ITEM_NAME, A.ITEM_CODE";

// The next serial within the type; the code is the type code followed by
// it in three digits.
const char *const kNextSerial =
    "SELECT CAST(COALESCE(SUBSTR(MAX(ITEM_CODE),6,3),'0') AS INTEGER) + 1 "
    "  FROM OP020MS WHERE SUBSTR(ITEM_CODE,1,5) = :DIVIDE_CODE";
// kNextSerial takes characters 6–8 of the highest code of the type and adds 1. Example: if the
// highest code ends in "041", the next serial is 42. A type with no material yet gives COALESCE
// '0', so the serial is 1. The three digits are fixed-width, so the text MAX ranks them in numeric
// order.
constexpr int kLastSerial = 999;

// ITEM_CODE here is the full code that writeRecord has just put into the record, not the type code
// the field showed before the save.
const char *const kInsert =
    "INSERT INTO OP020MS (ITEM_CODE, ITEM_NAME, ITEM_SNAME, ITEM_INDEX, ITEM_STANDARD1, ITEM_STANDARD2, SOOBUL_UNIT, "
    "                     ITEM_TYPE, DIVIDE_CODE, USE_YN, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:ITEM_CODE, :ITEM_NAME, :ITEM_SNAME, :ITEM_INDEX, :ITEM_STANDARD1, :ITEM_STANDARD2, :SOOBUL_UNIT, "
    "        :ITEM_TYPE, :DIVIDE_CODE, :USE_YN, :U_EMP_NO, SYSDATE(), :U_IP)";

// ITEM_CODE is not set here, so an edit keeps the code. DIVIDE_CODE is written, but lockType keeps
// it read-only while editing, so the code's prefix and the type stay the same.
const char *const kUpdate =
    "UPDATE OP020MS SET ITEM_NAME = :ITEM_NAME, ITEM_SNAME = :ITEM_SNAME, ITEM_INDEX = :ITEM_INDEX, "
    "       ITEM_STANDARD1 = :ITEM_STANDARD1, ITEM_STANDARD2 = :ITEM_STANDARD2, SOOBUL_UNIT = :SOOBUL_UNIT, "
    "       ITEM_TYPE = :ITEM_TYPE, DIVIDE_CODE = :DIVIDE_CODE, USE_YN = :USE_YN, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE ITEM_CODE = :OLD_ITEM_CODE";

const char *const kDelete = "DELETE FROM OP020MS WHERE ITEM_CODE = :OLD_ITEM_CODE";

// Counts the movements of the material in every warehouse and document. Both refuseDelete and
// removeRecord use it.
const char *const kMovements = "SELECT COUNT(*) FROM OP040MS WHERE ITEM_CODE = :ITEM_CODE";

// Offers only units whose ITEM1 is 'Y' and whose DETAIL is not blank. kItemTypes filters the item
// types the same way.
const char *const kUnits =
    "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL <> ' ' AND ITEM1 = 'Y' ORDER BY DETAIL";
const char *const kItemTypes =
    "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'O0001' AND DETAIL <> ' ' AND ITEM1 = 'Y' ORDER BY DETAIL";
// Only level-3 types can be picked. glInsert likewise presets a type only from the third combo
// level.
const char *const kMinorTypes = "SELECT DIVIDE_CODE, DIVIDE_NAME FROM OP030MS WHERE DIVIDE_LEVEL = 3 ORDER BY DIVIDE_CODE";

// The movements of a material are its history in the material stock: it
// stays while it has any (it is discontinued instead).
const QString kHasMovements = QStringLiteral("입출고 내역이 있는 품목은 삭제할 수 없습니다.\n사용중지로 관리하세요.");

// The spec gives no insertSql and no duplicate check, because writeRecord builds each new code
// itself. The ITEM_CODE input is marked read-only, so the code is never typed.
RecordEntrySpec spec()
{
    using namespace widgets;
    RecordEntrySpec s;
    s.selectSql = QString::fromLatin1(kSelect);
    s.search = {
        // label        object name        parameter      max  upper case
        {"품목코드",     "edtItem_code",    "ITEM_CODE",     8,  true},
        {"품 목 명",     "edtItem_name",    "ITEM_NAME",    40},
        {"품목색인",     "edtItem_index",   "ITEM_INDEX",   20},
    };
    s.columns = {
        // field             title          width  format  options
        {"DIVIDE_CODE_NM",  "유형분류",      100},
        {"DIVIDE_PATH",     "유형위치",      200},
        {"ITEM_CODE",       "품목코드",       70},
        {"ITEM_NAME",       "품  목  명",    160},
        {"ITEM_STANDARD2",  "Lot No",         80},
        {"ITEM_STANDARD1",  "규    격",      110},
        {"ITEM_INDEX",      "품목색인",       80},
        {"SOOBUL_UNIT_NM",  "수불단위",       60,   {},     col::Center},
        {"ITEM_TYPE_NM",    "품목분류",       90},
        {"USE_YN",          "사용여부",       60,   {},     col::Center},
    };
    s.inputs = {
        // field            label          object name           max  note  required message                hint  name field        name object name      read-only
        {"DIVIDE_CODE",    "* 유형분류",   "dbeDivide_code",       5,  {},   {},                             {},   "DIVIDE_CODE_NM", "dbeDivide_code_nm"},
        {"ITEM_CODE",      "* 품목코드",   "dbeItem_code",         8,  {},   {},                             {},   {},               {},                   false, true},
        {"ITEM_NAME",      "품 목 명",     "dbeItem_name",        40},
        {"ITEM_SNAME",     "품목약어",     "dbeItem_sname",       20},
        {"ITEM_INDEX",     "품목색인",     "dbeItem_index",       20},
        {"ITEM_STANDARD1", "규  격 1",     "dbeItem_standard1",   30},
        {"ITEM_STANDARD2", "Lot No",       "dbeItem_standard2",   20},
        {"SOOBUL_UNIT",    "수불단위",     "dbeSoobul_unit",       2,  {},   "수불단위는 반드시 입력하세요", {},   "SOOBUL_UNIT_NM", "dbeSoobul_unit_nm"},
        {"ITEM_TYPE",      "품목분류",     "dbeItem_type",         2,  {},   {},                             {},   "ITEM_TYPE_NM",   "dbeItem_type_nm"},
    };
    s.checks = {
        // "사용중지": ticked means discontinued
        {"USE_YN", "사용중지", "ckbUse_yn", "N", "Y"},
    };
    // DIVIDE_PATH is read by the list query and shown in the grid, but it has no input field.
    s.hiddenFields = {"DIVIDE_PATH"};
    s.keyField = QStringLiteral("ITEM_CODE");
    s.updateSql = QString::fromLatin1(kUpdate);
    s.deleteSql = QString::fromLatin1(kDelete);
    s.listKeys = true;
    return s;
}

} // namespace

TfrmOPI020::TfrmOPI020(QWidget *parent) : RecordEntryScreen(QStringLiteral("OPI020"), spec(), parent)
{
    // The list grid can be exported to Excel, and its first four columns (type, type path, code
    // and name) stay fixed when the grid scrolls sideways.
    setExcelGrid(grid(), QStringLiteral("품목 리스트"));
    bbtExcel->show();
    grid()->setFixedColumns(4);
    kit::TypeInCapitals(input(QStringLiteral("DIVIDE_CODE")));

    // The combos read the OP030MS type tree and sit at position 6 of the search layout. They are
    // reloaded before HookControls runs on the search panel.
    types = new ClassCombos(ScreenConnection(), QStringLiteral("OP030MS"), panSearch);
    types->placeIn(m_searchLayout, 6);
    types->reload();
    HookControls(panSearch);

    // The lambdas capture the record set pointer rather than this.
    auto *rec = records();
    InstallLookups({
        // button             filled from ReturnValue[0], [1]            full list     typed prefix of
        {"pbtnSoobul_unit",  {"dbeSoobul_unit", "dbeSoobul_unit_nm"},    kUnits,       "DETAIL",
         TypedIn::Code, {QStringLiteral("단위코드"), QStringLiteral("단 위 명")}},
        {"pbtnItem_type",    {"dbeItem_type", "dbeItem_type_nm"},        kItemTypes,   "DETAIL",
         TypedIn::Code, {QStringLiteral("분류코드"), QStringLiteral("분 류 명")}},
        {"pbtnDivide_code",  {"dbeDivide_code", "dbeDivide_code_nm"},    kMinorTypes,  "DIVIDE_CODE",
         TypedIn::Code, {QStringLiteral("유형코드"), QStringLiteral("유 형 명")}, {}, {
             // The material code shows the type until the save adds the serial.
             .afterPick = [rec](TPopupBtn &) { rec->setValue(QStringLiteral("ITEM_CODE"), rec->text(QStringLiteral("DIVIDE_CODE"))); },
             .afterClear = [rec] { rec->setValue(QStringLiteral("ITEM_CODE"), QVariant()); },
         }},
    });
}

// Both the edit and its lookup button are locked, because either one could change the type behind
// an existing code.
void TfrmOPI020::lockType(bool locked)
{
    input(QStringLiteral("DIVIDE_CODE"))->setReadOnly(locked);
    PopupBtn(QStringLiteral("pbtnDivide_code"))->setEnabled(!locked);
}

// types->deepestCode() is used as a LIKE prefix, so choosing only an upper level lists every
// material beneath it. Empty search fields match every material through COALESCE(...,'') || '%'.
void TfrmOPI020::glSelect()
{
    listRows(entrySpec().selectSql, {
        {QStringLiteral("ITEM_CODE"), searchField(QStringLiteral("ITEM_CODE"))->text()},
        {QStringLiteral("ITEM_NAME"), searchField(QStringLiteral("ITEM_NAME"))->text()},
        {QStringLiteral("ITEM_INDEX"), searchField(QStringLiteral("ITEM_INDEX"))->text()},
        {QStringLiteral("DIVIDE_CODE"), types->deepestCode()},
    });
}

// A new record starts as in use (USE_YN 'Y'). When a level-3 type is chosen in the combos, it
// becomes both DIVIDE_CODE and the provisional ITEM_CODE. Its name is the combo text after " : ",
// so "AB123 : Bolts" gives "Bolts".
void TfrmOPI020::glInsert()
{
    widgets::RecordSet *rec = records();
    rec->append();
    rec->setValue(QStringLiteral("USE_YN"), QStringLiteral("Y"));
    const QString minor = types->code(3);
    if (!minor.isEmpty()) {
        rec->setValue(QStringLiteral("DIVIDE_CODE"), minor);
        rec->setValue(QStringLiteral("ITEM_CODE"), minor);
        rec->setValue(QStringLiteral("DIVIDE_CODE_NM"), types->box(3)->currentText().section(QStringLiteral(" : "), 1));
    }
    input(QStringLiteral("DIVIDE_CODE"))->setFocus();
}

void TfrmOPI020::glEdit()
{
    // The type is locked before the base opens the record for editing.
    lockType(true);
    RecordEntryScreen::glEdit();   // the first field still open: the name
}

void TfrmOPI020::glCancel()
{
    // The base cancel runs first; only then is the type unlocked and focus returned to the name
    // search.
    RecordEntryScreen::glCancel();
    lockType(false);
    searchField(QStringLiteral("ITEM_NAME"))->setFocus();
}

// A trimmed type code of four characters or fewer is refused before the base checks run. The
// serial query matches the first five characters of the code, so "1234" is refused and "12345"
// passes.
bool TfrmOPI020::validate()
{
    if (records()->text(QStringLiteral("DIVIDE_CODE")).trimmed().length() <= 4) {
        ShowInfo(QStringLiteral("유형분류를 정확히 입력하세요"));
        input(QStringLiteral("DIVIDE_CODE"))->setFocus();
        return false;
    }
    return RecordEntryScreen::validate();
}

void TfrmOPI020::writeRecord(bool inserting)
{
    widgets::RecordSet *rec = records();
    db::Connection &conn = ScreenConnection();
    if (!inserting) {
        // An edit binds OLD_ITEM_CODE from oldKey(), so the update finds the row under the code it
        // was loaded with.
        ExecFromRecord(conn, QString::fromLatin1(kUpdate), *rec, {{QStringLiteral("OLD_ITEM_CODE"), oldKey()}});
        return;
    }
    // Three digits count 999 materials of a type: the thousandth is refused
    // rather than cut to a code that is already taken.
    InsertWithNextSerial(conn, [&] {
        // The type code is trimmed, so the serial lookup and the new code use the same
        // five-character prefix.
        const QString divide = rec->text(QStringLiteral("DIVIDE_CODE")).trimmed();
        const int serial = db::Query::scalar(conn, QString::fromLatin1(kNextSerial), {{QStringLiteral("DIVIDE_CODE"), divide}})
                               .toInt();
        if (serial > kLastSerial)
            throw EUserExcept(kMsgSerialFull.arg(kLastSerial));
        // Example: type "AB123" with serial 7 gives "AB123007", the eight characters that the
        // material code input allows.
        rec->setValue(QStringLiteral("ITEM_CODE"), QString(divide + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'))));
        ExecFromRecord(conn, QString::fromLatin1(kInsert), *rec);
    });
}

void TfrmOPI020::glSave()
{
    // Whether this is an insert is read before the base save, since that save can leave insert
    // mode.
    const bool inserting = WorkMode == wmInsert;
    RecordEntryScreen::glSave();
    // A save that failed leaves no serial behind: the code shows the type again.
    if (inserting && !SaveOK && records()->isEditing())
        records()->setValue(QStringLiteral("ITEM_CODE"), records()->text(QStringLiteral("DIVIDE_CODE")));
}

void TfrmOPI020::afterSave(bool)
{
    // Runs after both inserts and updates, so the type lookup is unlocked again whichever save
    // took place.
    lockType(false);
    searchField(QStringLiteral("ITEM_NAME"))->setFocus();
}

bool TfrmOPI020::refuseDelete()
{
    // Any movement at all refuses the delete before it starts. The message tells the user to
    // discontinue the material instead.
    const QString code = records()->text(QStringLiteral("ITEM_CODE"));
    if (db::Query::scalar(ScreenConnection(), QString::fromLatin1(kMovements), {{QStringLiteral("ITEM_CODE"), code}}).toInt() == 0)
        return false;
    ShowInfo(kHasMovements);
    return true;
}

// The material's row goes first: a movement being saved on another
// workstation either waits for the delete (and then finds no material) or
// has already been written and is seen here.
void TfrmOPI020::removeRecord(const QHash<QString, QString> &current)
{
    // The count below is read after the base has deleted the row. A movement found then throws
    // EUserExcept with the same text refuseDelete shows.
    RecordEntryScreen::removeRecord(current);
    if (db::Query::scalar(ScreenConnection(), QString::fromLatin1(kMovements),
                          {{QStringLiteral("ITEM_CODE"), current.value(QStringLiteral("ITEM_CODE"))}})
            .toInt() > 0)
        throw EUserExcept(kHasMovements);
}

#include "moc_OPI020.cpp"
