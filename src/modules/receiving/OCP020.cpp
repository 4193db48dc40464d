/*
 * Describes the landscape printout of OCS020's totals per supplier and item: the ordered, good,
 * bad and received quantities, the amount and its tax.
 */
#include "modules/receiving/OCP020.h"

namespace {

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    const QString qty = QStringLiteral("#,##0.0");
    // The heading spans columns 3 to 6 counted from zero, ORDE_QTY through PUT_QTY. Only AMT is
    // named in the list of totals, so the quantity and tax columns get no total.
    TableSpec s{"OCP020", "거래처별 검수 집계표", QPageLayout::Landscape,
                {{"C_CODE_NM", "거래처명", 13, Kind::Wrapped},
                 {"ITEM_NAME", "품  목  명", 18, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규        격", 12, Kind::Wrapped},
                 {"ORDE_QTY", "발주", 7, Kind::Number, qty},
                 {"NORM_QTY", "정상", 7, Kind::Number, qty},
                 {"BAD_QTY", "불량", 6, Kind::Number, qty},
                 {"PUT_QTY", "입고", 7, Kind::Number, qty},
                 {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                 {"AMT", "금    액", 10, Kind::Number, "#,##0"},
                 {"TAX_AMT", "부가세액", 9, Kind::Number, "#,##0"}},
                {{"수         량", 3, 6}},
                {"AMT"}};
    s.conditions = {{"qrlOrde_Date", "◆기    간 : "}, {"qrlC_Code", "◆거 래 처 : "}};
    s.stackedConditions = true;
    return s;
}

} // namespace

TfrmOCP020::TfrmOCP020() : TablePrintout(spec()) {}
