#include "modules/facilities/OGP041.h"

namespace {

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{QStringLiteral("OGP041"), QStringLiteral("점검 설비 현황"), QPageLayout::Portrait,
                {{"", "NO", 5, Kind::LineNumber},
                 {"REPA_DATE", "점검일자", 11, Kind::Centred},
                 {"FACI_NAME", "시설물명", 24, Kind::Wrapped},
                 {"INSP_NAME", "점검사항", 32, Kind::Text},
                 {"REPA_EMP_NO", "점 검 자", 12, Kind::Centred}}};
    s.sumRow = false;
    s.conditions = {{QStringLiteral("qrlFACI_PART"), QStringLiteral("시설파트: ")},
                    {QStringLiteral("qrlREPA_DATE"), QStringLiteral("점검기간: ")},
                    {QStringLiteral("qrlFACI_NAME"), QStringLiteral("시 설 명: ")}};
    return s;
}

} // namespace

TfrmOGP041::TfrmOGP041() : TablePrintout(Spec()) { qrlCondition->setVisible(false); }
