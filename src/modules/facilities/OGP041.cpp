/*
 * Prints the numbered list of inspections, one row each with the date, facility, sheet and
 * inspector. The part, period and facility name appear as condition labels. Its query is built on
 * the same LogConditions as the inspection screen's list, so both select the same logs.
 */
#include "modules/facilities/OGP041.h"

#include "modules/facilities/LogSearch.h"

#include "modules/facilities/InspectionSheetWrite.h"

namespace {

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{QStringLiteral("OGP041"), QStringLiteral("점검 설비 현황"), QPageLayout::Portrait,
                {{"", "NO", 5, Kind::LineNumber},
                 {"REPA_DATE", "점검일자", 11, Kind::Centred},
                 {"FACI_NAME", "시설물명", 24, Kind::Wrapped},
                 {"INSP_NAME", "점검사항", 32, Kind::Text, {}, [](const reports::Row &r) { return facilities::SheetName(r.text(QStringLiteral("INSP_NAME"))); }},
                 {"REPA_EMP_NO", "점 검 자", 12, Kind::Centred}}};
    s.sumRow = false;
    s.conditions = {{QStringLiteral("qrlFACI_PART"), QStringLiteral("시설파트: ")},
                    {QStringLiteral("qrlREPA_DATE"), QStringLiteral("점검기간: ")},
                    {QStringLiteral("qrlFACI_NAME"), QStringLiteral("시 설 명: ")}};
    return s;
}

} // namespace

TfrmOGP041::TfrmOGP041() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    // The query is set once, when the printout is constructed.
    qryQuery = Statement();
}

QString TfrmOGP041::Statement()
{
    return QStringLiteral("SELECT A.FACI_CODE, B.FACI_NAME, A.REPA_DATE, A.REPA_NUM, A.REPA_EMP_NO, A.INSP_NAME, "
                          "       A.JOB_STORY, A.MAKE_SUBJ "
                          "  FROM OG040MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE "
                          " WHERE %1 ORDER BY A.REPA_DATE, A.FACI_CODE, A.REPA_NUM")
        .arg(facilities::LogConditions());
}
