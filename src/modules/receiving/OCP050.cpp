/*
 * Describes the portrait list of a month's purchases per warehouse: the name, the amount and an
 * empty remarks column, with the amounts totalled under the table.
 */
#include "modules/receiving/OCP050.h"

namespace {

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{"OCP050", "창고별 구매실적", QPageLayout::Portrait,
                {{"STRG_CODE_NM", "창 고 명", 20, Kind::Wrapped},
                 {"AMT", "금    액", 12, Kind::Number, "#,##0"},
                 {"", "비      고", 14, Kind::Text, {}, [](const reports::Row &) { return QString(); }}},
                {},
                {"AMT"}};
    s.sumCaption = QStringLiteral("[ 합    계]");
    // One condition line, the month searched.
    s.conditions = {{"qrlYYMM", "◆기준년월 : "}};
    return s;
}

} // namespace

TfrmOCP050::TfrmOCP050() : TablePrintout(spec()) {}
