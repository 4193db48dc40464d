/*
 * Shared parts of the recipe lists: a search field that binds the menu name's beginning to
 * :MENU_ITEM, and a grid of nine OH010MS columns with the figures in their display formats. OHS010
 * takes both for its recipe list.
 */
#include "modules/recipes/RecipeLists.h"

namespace recipes {

ListSearchField MenuNameSearch()
{
    return {QStringLiteral("메뉴명칭"), QStringLiteral("edtMENU_ITEM_S"), QStringLiteral("MENU_ITEM"), ListSearchField::Text, 30,
            200};
}

ListGrid RecipeListGrid()
{
    // The final entry puts the "갯수" record count under column 0, the recipe code.
    return {QStringLiteral("rgdOH010MS"),
            {
                // field         title          width  format
                {"RECI_CODE",   "레시피코드",      70},
                {"MENU_ITEM",   "메뉴명칭",       150},
                {"RECI_DATE",   "작성일자",        80,  "yyyy-mm-dd"},
                {"COST_SUM",    "단가합계",        90,  "#,##0.0000"},
                {"PORTION",     "Portion",        50,  "#,##0"},
                {"COST_PER",    "Cost Per",       70,  "#,##0.00"},
                {"LOSS",        "Loss %",         60,  "#,##0.00"},
                {"MENU_PRICE",  " 판매가",         80,  "#,##0"},
                {"PREP_INST",   "요리방법",       220},
            },
            {},
            0,
            {{QStringLiteral("갯수"), 0}}};
}

} // namespace recipes
