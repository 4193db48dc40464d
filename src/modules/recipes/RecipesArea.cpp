/*
 * Registers the four recipe screens under their program codes, and the two recipe report layouts
 * with the functions that build them.
 */
#include "modules/recipes/RecipesArea.h"
#include "framework/ProgramTable.h"
#include "modules/recipes/OHI010.h"
#include "modules/recipes/OHP010.h"
#include "modules/recipes/OHS010.h"
#include "modules/recipes/OHS020.h"
#include "modules/recipes/OHS030.h"
#include "modules/recipes/RecipeMaster.h"
#include "reports/Catalogue.h"

void RegisterRecipesArea()
{
    // The template argument ties each program code to its screen class.
    RegisterScreen<TfrmOHI010>(QStringLiteral("OHI010"));
    RegisterScreen<TfrmOHS010>(QStringLiteral("OHS010"));
    RegisterScreen<TfrmOHS020>(QStringLiteral("OHS020"));
    RegisterScreen<TfrmOHS030>(QStringLiteral("OHS030"));
    // a recipe's work sheet: [recipe code]
    reports::registerReport(QStringLiteral("RECIPE_SHEET.mrd"), &reports::buildRecipeSheet);
    // the recipes of a menu name: [menu name's beginning]
    reports::registerReport(QStringLiteral("RECIPE_Master.mrd"), &reports::buildRecipeMaster);
}
