#pragma once
// RECIPE WORK SHEET of the scaling screen: a recipe's ingredients with their
// quantities and costs for a requested number of portions.

#include "modules/recipes/RecipeSheet.h"

class TfrmOHP020 : public RecipeSheet {
public:
    TfrmOHP020();

    // Reads the recipe scaled to `portions` (the number as typed); false when there is no such recipe.
    bool open(db::Connection &conn, const QString &reciCode, const QString &portions);
    // The one operation of the form: the scaled recipe to the preview or the printer.
    bool Execute(const QString &reciCode, const QString &portions, bool toPreview, QWidget *parent = nullptr);
};
