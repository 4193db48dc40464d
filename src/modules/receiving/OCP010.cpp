/*
 * Describes the printout of the open order lines that OCS010 lists. It is a landscape table of
 * order date, supplier, warehouse, item, and the ordered, received and outstanding quantities, and
 * spec() hands it to TablePrintout.
 */
#include "modules/receiving/OCP010.h"

namespace {

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    const QString qty = QStringLiteral("#,##0.0");
    // The heading pair 5 and 7 counts columns from zero, so "수         량" spans QTY, PUT_QTY and
    // MI_QTY. The 비고 column has no field, and its callback always returns an empty string.
    TableSpec s{"OCP010", "미입고 현황", QPageLayout::Landscape,
                {{"ORDE_DATE", "발주일자", 8, Kind::Centred},
                 {"C_CODE_NM", "거래처명", 13, Kind::Wrapped},
                 {"STRG_CODE_NM", "창고명", 10, Kind::Wrapped},
                 {"ITEM_NAME", "품  목  명", 18, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규        격", 12, Kind::Wrapped},
                 {"QTY", "발주", 7, Kind::Number, qty},
                 {"PUT_QTY", "입고", 7, Kind::Number, qty},
                 {"MI_QTY", "미입고", 7, Kind::Number, qty},
                 {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                 {"", "비    고", 10, Kind::Text, {}, [](const reports::Row &) { return QString(); }}},
                {{"수         량", 5, 7}},
                {"QTY", "PUT_QTY", "MI_QTY"}};
    // The lines are of items in their own units: quantities add up to no total.
    s.sumRow = false;
    // The condition lines run date, supplier, warehouse, the order in which OCS010 supplies its
    // texts.
    s.conditions = {{"qrlOrde_Date", "◆발주일자 : "}, {"qrlC_Code", "◆거 래 처 : "}, {"qrlStrg_Code", "◆창    고 : "}};
    s.stackedConditions = true;
    return s;
}

} // namespace

TfrmOCP010::TfrmOCP010() : TablePrintout(spec()) {}
