/*
 * Maintains the facility register, table OG010MS, on a record-entry screen. Spec sets out the
 * search filters, the list columns and the input fields. The screen's overrides turn the edited
 * record into a Facility for writeFacility, or pass the record's code to deleteFacility. After a
 * save, the record gets back the code and fuel type the write settled, plus the part's name for
 * the list. A delete is refused before the base class's question when the facility has logs. After
 * a save or a cancel, focus returns to the part choice of the search.
 */
#include "modules/facilities/OGI010.h"

#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/FacilityWrite.h"
#include "session/Dialogs.h"
#include "widgets/RecordSet.h"

#include <QComboBox>

using namespace facilities;

namespace {

// Each filter left empty matches every row. The name is matched as a prefix, so "보" finds every
// name that begins with it. The part's name column comes from PartName applied to A.FACI_PART.
QString Select()
{
    return QStringLiteral(
        "SELECT A.FACI_CODE, A.FACI_NAME, A.MODEL_NAME, A.FACI_SIZE, A.FACI_NO, A.FACI_PART, %1 FACI_PART_NM, "
        "       A.FACI_GUBUN1, A.FACI_GUBUN2, A.FACI_GUBUN3, A.MANU_NAME, A.ESTA_DATE, A.VSFX_CODE, A.FUEL_GUBUN, "
        "       A.ESTA_LOCA, A.OTHE_INFO "
        "  FROM OG010MS A "
        " WHERE COALESCE(A.FACI_NAME,'') LIKE COALESCE(:FACI_NAME,'') || '%' "
        "   AND (COALESCE(:FACI_PART,'') = '' OR A.FACI_PART = :FACI_PART) "
        "   AND (COALESCE(:FACI_GUBUN1,'') = '' OR A.FACI_GUBUN1 = :FACI_GUBUN1) "
        "   AND (COALESCE(:FACI_GUBUN2,'') = '' OR A.FACI_GUBUN2 = :FACI_GUBUN2) "
        "   AND (COALESCE(:FACI_GUBUN3,'') = '' OR A.FACI_GUBUN3 = :FACI_GUBUN3) "
        " ORDER BY A.FACI_NAME")
        .arg(PartName(QStringLiteral("A.FACI_PART")));
}

// The values each classification already has: proposals while typing one,
// and the choices of the search.
QString ClassValues(int n)
{
    // One row per distinct value, with nulls left out, in sorting order; n picks the column, so 2
    // reads FACI_GUBUN2.
    return QStringLiteral("SELECT FACI_GUBUN%1 FROM OG010MS WHERE FACI_GUBUN%1 IS NOT NULL GROUP BY FACI_GUBUN%1 "
                          "ORDER BY FACI_GUBUN%1").arg(n);
}

// The "전체" choice carries an empty value, which the search query reads as no filter on that
// column.
const QVector<ListChoice> kAll = {{QStringLiteral("전체"), {}}};

RecordEntrySpec Spec()
{
    using Kind = InputField::Kind;
    RecordEntrySpec s;
    s.selectSql = Select();
    s.search = {
        {QStringLiteral("시설파트"), QStringLiteral("cboFACI_PART_S"), QStringLiteral("FACI_PART"), 0, false, kAll, PartsSql()},
        {QStringLiteral("시설물명"), QStringLiteral("edtFACI_NAME"), QStringLiteral("FACI_NAME"), 100},
        {QStringLiteral("시설구분"), QStringLiteral("cboFACI_GUBUN1_S"), QStringLiteral("FACI_GUBUN1"), 0, false, kAll, ClassValues(1)},
        {QString(), QStringLiteral("cboFACI_GUBUN2_S"), QStringLiteral("FACI_GUBUN2"), 0, false, kAll, ClassValues(2)},
        {QString(), QStringLiteral("cboFACI_GUBUN3_S"), QStringLiteral("FACI_GUBUN3"), 0, false, kAll, ClassValues(3)},
    };
    s.columns = {
        // field           title        width
        {"FACI_CODE",     "시설코드",     70},
        {"FACI_NAME",     "시설물명",    180},
        {"MODEL_NAME",    "모델명",      120},
        {"FACI_SIZE",     "규    격",    120},
        {"FACI_NO",       "관리번호",     80},
        {"FACI_PART_NM",  "시설파트",     80},
    };
    // Builds a field from its record field, label, control name and length; it is of Edit kind
    // unless another kind is given.
    const auto input = [](const char *field, const char *label, const char *name, int length, Kind kind = Kind::Edit) {
        InputField f{QLatin1String(field), QString::fromUtf8(label), QLatin1String(name), length};
        f.kind = kind;
        return f;
    };
    // The code is shown but not typed: a new facility enters writeRecord with an empty code and
    // takes the one writeFacility leaves in it.
    InputField code = input("FACI_CODE", "* 시설코드", "dbeFACI_CODE", 8);
    code.readOnly = true;
    InputField part = input("FACI_PART", "시설파트", "cboFACI_PART", 0, Kind::Choice);
    part.choicesSql = PartsSql();
    part.requiredMessage = QStringLiteral("시설파트는 반드시 입력하세요");
    InputField fuel = input("FUEL_GUBUN", "연료종류", "cbofUEL_GUBUN", 0, Kind::Choice);
    fuel.choices = {{QStringLiteral("없음"), QStringLiteral("0")}, {QStringLiteral("휘발유"), QStringLiteral("1")},
                    {QStringLiteral("경유"), QStringLiteral("2")}, {QStringLiteral("가스"), QStringLiteral("3")},
                    {QStringLiteral("전기"), QStringLiteral("4")}};
    // A new record starts on "없음", value "0".
    fuel.newValue = QStringLiteral("0");
    s.inputs = {code,
                input("FACI_NAME", "시설물명", "dbeFACI_NAME", 100),
                input("MODEL_NAME", "모 델 명", "dbeMODEL_NAME", 100),
                input("FACI_SIZE", "규    격", "dbeFACI_SIZE", 100),
                input("FACI_NO", "관리번호", "dbeFACI_NO", 30),
                part};
    for (int n = 1; n <= 3; ++n) {
        // Field, label and control name need the number n, so they are set after the helper, which
        // only takes fixed text.
        InputField classification = input("", "", "", 50, Kind::Suggest);
        classification.field = QStringLiteral("FACI_GUBUN%1").arg(n);
        classification.label = QStringLiteral("시설구분%1").arg(n);
        classification.objectName = QStringLiteral("cboFACI_GUBUN%1").arg(n);
        classification.choicesSql = ClassValues(n);
        s.inputs.append(classification);
    }
    InputField assetNumber = input("VSFX_CODE", "고장자산번호", "dbeVSFX_CODE", 30);
    assetNumber.freeText = true;
    s.inputs += {input("MANU_NAME", "제 작 사", "dbeMANU_NAME", 100),
                 input("ESTA_DATE", "설치일자", "medESTA_DATE", 0, Kind::Date),
                 assetNumber,
                 fuel,
                 input("ESTA_LOCA", "설치위치", "dbeESTA_LOCA", 100),
                 input("OTHE_INFO", "기타정보", "memOTHE_INFO", 2000, Kind::Memo)};
    s.keyField = QStringLiteral("FACI_CODE");
    s.listKeys = true;
    s.history = &FacilityHistory();
    return s;
}

} // namespace

TfrmOGI010::TfrmOGI010(QWidget *parent) : RecordEntryScreen(QStringLiteral("OGI010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGI010"));
    setWindowTitle(QStringLiteral("시설정보등록"));
}

void TfrmOGI010::writeRecord(bool inserting)
{
    widgets::RecordSet &r = *records();
    const auto text = [&r](const char *field) { return r.text(QLatin1String(field)).trimmed(); };
    // Every text is trimmed. A new facility goes with an empty code and an edited one with its
    // code from before the edit; an empty fuel type is written as "0".
    Facility facility{inserting ? QString() : oldKey(), text("FACI_NAME"), text("MODEL_NAME"), text("FACI_SIZE"),
                      text("FACI_NO"), text("FACI_PART"), text("FACI_GUBUN1"), text("FACI_GUBUN2"), text("FACI_GUBUN3"),
                      text("MANU_NAME"), text("ESTA_DATE"), text("VSFX_CODE"),
                      text("FUEL_GUBUN").isEmpty() ? QStringLiteral("0") : text("FUEL_GUBUN"), text("ESTA_LOCA"),
                      text("OTHE_INFO")};
    writeFacility(ScreenConnection(), facility);
    // The code and fuel type are read back from facility after the write, so the list row shows
    // what was stored, including the code of a new facility.
    r.setValue(QStringLiteral("FACI_CODE"), facility.faciCode);
    r.setValue(QStringLiteral("FUEL_GUBUN"), facility.fuelGubun);
    // The list shows the part by its name: "01 : 전기" from its sixth character on.
    r.setValue(QStringLiteral("FACI_PART_NM"), static_cast<QComboBox *>(control(QStringLiteral("FACI_PART")))->currentText().mid(5));
}

void TfrmOGI010::removeRecord(const QHash<QString, QString> &current)
{
    // Only the code of the current row is passed; the facility is deleted by it.
    deleteFacility(ScreenConnection(), current.value(QStringLiteral("FACI_CODE")));
}

void TfrmOGI010::afterSave(bool) { searchChoice(QStringLiteral("FACI_PART"))->setFocus(); }

void TfrmOGI010::glCancel()
{
    RecordEntryScreen::glCancel();
    searchChoice(QStringLiteral("FACI_PART"))->setFocus();
}

// A facility with a history is not deleted: it is said so before the question.
bool TfrmOGI010::glDelete()
{
    // With no current row there is nothing to count, and the base class decides. Returning false
    // ends the delete before the base class asks its question.
    if (records()->currentRow() >= 0 && facilityLogs(ScreenConnection(), records()->text(QStringLiteral("FACI_CODE"))) > 0) {
        ShowInfo(kMsgFacilityHasLogs);
        return false;
    }
    return RecordEntryScreen::glDelete();
}

#include "moc_OGI010.cpp"
