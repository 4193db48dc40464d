/*
 * Describes the portrait list of purchases per supplier, with region, document count and amount,
 * the amount totalled at the foot.
 */
#include "modules/receiving/OCP040.h"

namespace {

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{"OCP040", "거래처별 구매실적", QPageLayout::Portrait,
                {{"C_CODE_NM", "거래처명", 18, Kind::Wrapped},
                 {"LOCAL_NM", "지역명", 8, Kind::Centred},
                 {"CNT", "건수", 6, Kind::Number, "#,##0"},
                 {"AMT", "금    액", 12, Kind::Number, "#,##0"},
                 {"", "비      고", 12, Kind::Text, {}, [](const reports::Row &) { return QString(); }}},
                {},
                {"AMT"}};
    s.sumCaption = QStringLiteral("[ 합    계]");
    s.conditions = {{"qrlOrde_Date", "◆기    간 : "}};
    return s;
}

} // namespace

TfrmOCP040::TfrmOCP040() : TablePrintout(spec()) {}
