/*
 * Describes the portrait statement of single inspection lines. Above the table it has sign-off
 * boxes and five condition lines, and a total row follows the table.
 */
#include "modules/receiving/OCP030.h"

namespace {

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    // The unit price keeps four decimals while the amounts are whole numbers. No heading spans
    // columns, so that list is empty.
    TableSpec s{"OCP030", "입 고 명 세 서", QPageLayout::Portrait,
                {{"INSP_DATE", "검수일자", 9, Kind::Centred},
                 {"C_CODE_NM", "거래처명", 10, Kind::Wrapped},
                 {"STRG_CODE_NM", "입고창고", 9, Kind::Wrapped},
                 {"ITEM_NAME", "품  목  명", 14, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규    격", 9, Kind::Wrapped},
                 {"PUT_QTY", "수량", 6, Kind::Number, "#,##0.0"},
                 {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                 {"COST_AMT", "단  가", 9, Kind::Number, "#,##0.0000"},
                 {"AMT", "금  액", 9, Kind::Number, "#,##0"},
                 {"TAX_AMT", "부가세액", 8, Kind::Number, "#,##0"}},
                {},
                {"AMT", "TAX_AMT"}};
    s.sumCaption = QStringLiteral("[ 합  계 ]");
    // Three sign-off captions and the office name printed with them.
    s.approval = {{"담   당", "팀   장", "이    사"}, "구 매 부 서"};
    s.conditions = {{"qrlOrde_date", "◆기    간 : "}, {"qrlStrg_Code", "◆창    고 : "}, {"qrlC_code", "◆거 래 처 : "},
                    {"qrlItem_code", "◆품    목 : "}, {"qrlItem_Name", "◆품목유형 : "}};
    s.stackedConditions = true;
    // Fonts and row height are set here instead of taking the look's defaults: 11-pixel lines, a
    // 12-pixel heading and rows 20 high.
    s.look.lineFont = reports::reportPixelFont(QStringLiteral("굴림"), 11);
    s.look.headingFont = reports::reportPixelFont(QStringLiteral("굴림"), 12, true);
    s.look.lineHeight = 20;
    return s;
}

} // namespace

TfrmOCP030::TfrmOCP030() : TablePrintout(spec()) {}
