#pragma once
// The recipe list both recipe screens show, and the search field that finds
// recipes by the beginning of their menu name.

#include "framework/ListParts.h"

namespace recipes {

// "메뉴명칭": the menu name's beginning (:MENU_ITEM of RecipeListSql).
ListSearchField MenuNameSearch();
// rgdOH010MS: code, menu, date, figures and the instructions, "갯수" under the code.
ListGrid RecipeListGrid();

} // namespace recipes
