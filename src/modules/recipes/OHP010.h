#pragma once
// RECIPE WORK SHEET of the register: a recipe with its ingredients, the
// costs in whole units; the catalogue serves it as "RECIPE_SHEET.mrd".

#include "modules/recipes/RecipeSheet.h"

class TfrmOHP010 : public RecipeSheet {
public:
    TfrmOHP010();

    // The one operation of the form: the recipe to the preview or the printer.
    bool Execute(const QString &reciCode, bool toPreview, QWidget *parent = nullptr);
};

namespace reports {
struct Document;
// "RECIPE_SHEET.mrd": parameter [recipe code].
Document buildRecipeSheet(db::Connection &conn, const QStringList &parameters);
} // namespace reports
