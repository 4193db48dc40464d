/*
 * Prints the problems found on one day in one part. Each inspection item flagged as wrong gets a
 * numbered row with its sheet, facility and item name, and the part and date appear as condition
 * labels.
 */
#include "modules/facilities/OGP042.h"

#include "modules/facilities/InspectionSheetWrite.h"

namespace {

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    // The sheet name prints through SheetName, and the remark column is always empty.
    TableSpec s{QStringLiteral("OGP042"), QStringLiteral("일일 설비 점검 결과(문제점)"), QPageLayout::Portrait,
                {{"", "순번", 5, Kind::LineNumber},
                 {"INSP_NAME", "점검사항", 22, Kind::Text, {}, [](const reports::Row &r) { return facilities::SheetName(r.text(QStringLiteral("INSP_NAME"))); }},
                 {"FACI_NAME", "시설물명", 18, Kind::Wrapped},
                 {"SUBJ_NAME", "점 검 항 목", 28, Kind::Wrapped},
                 {"ITEM_VE", "이상유무", 8, Kind::Centred},
                 {"", "비  고", 12, Kind::Text, {}, [](const reports::Row &) { return QString(); }}}};
    s.sumRow = false;
    s.conditions = {{QStringLiteral("qrlFACI_PART"), QStringLiteral("점검파트 : ")},
                    {QStringLiteral("qrlREPA_DATE"), QStringLiteral("점검일자 : ")}};
    return s;
}

} // namespace

TfrmOGP042::TfrmOGP042() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    qryQuery = Statement();
}

QString TfrmOGP042::Statement()
{
    // Only items with ITEM_VE = '1' are read, so the flag column always shows V. Rows are ordered
    // by facility, then log number, then item order within the log.
    return QStringLiteral(
        "SELECT A.SUBJ_NAME, A.ITEM_CHK, CASE WHEN A.ITEM_VE = '1' THEN 'V' ELSE '' END ITEM_VE, C.FACI_NAME, B.INSP_NAME "
        "  FROM OG040DT A "
        "  JOIN OG040MS B ON B.REPA_DATE = A.REPA_DATE AND B.FACI_CODE = A.FACI_CODE AND B.REPA_NUM = A.REPA_NUM "
        "  JOIN OG010MS C ON C.FACI_CODE = A.FACI_CODE "
        " WHERE A.REPA_DATE = :REPA_DATE AND A.FACI_PART = :FACI_PART AND A.ITEM_VE = '1' "
        " ORDER BY A.FACI_CODE, A.REPA_NUM, A.REPA_SEQ, A.SUBJ_SEQ");
}
