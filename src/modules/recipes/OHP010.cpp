/*
 * Builds the work sheet of one recipe on top of RecipeSheet, with the ingredient and header costs
 * rounded to whole units. Spec lays out a five-column ingredient table. The constructor installs
 * the recipe lines query. Execute opens the recipe and prints or previews it for a screen, while
 * buildRecipeSheet does the same open for the report catalogue and returns the prepared document
 * instead. open must run before printOrPreview or prepare, because it fills the records they
 * render.
 */
#include "modules/recipes/OHP010.h"
#include "modules/recipes/RecipeWrite.h"

#include "framework/ErrorDisplay.h"
#include "session/Database.h"

namespace {

RecipeSheetSpec Spec()
{
    using Kind = TableColumn::Kind;
    // Turns a field name into a cell formatter that passes the row's value through SheetCost with
    // whole set: 1234.5678 is rounded to 1235 and printed as 1,235.0000.
    const auto cost = [](const char *field) {
        return [field](const reports::Row &row) { return SheetCost(row.value(QLatin1String(field)), true); };
    };
    TableSpec table{QStringLiteral("OHP010"), QStringLiteral("STANDARE RECIPE WORK  SHEET"), QPageLayout::Portrait,
                    {{"ITEM_NAME", "INGERDIENTS", 34, Kind::Wrapped},
                     {"RECI_BIGO", "BIGO", 18, Kind::Wrapped},
                     {"ITEM_QTY", "QTY", 14, Kind::Number, "#,##0.0000"},
                     {"COST", "UN/box/COST", 17, Kind::Number, "#,##0.0000", cost("COST")},
                     {"ITEM_COST", "COST", 17, Kind::Number, "#,##0.0000", cost("ITEM_COST")}}};
    // No total row goes under the table; the sheet's own block after the last line prints the
    // total cost.
    table.sumRow = false;
    // The true here is wholeCosts, so the header's Cost and Cost Per are rounded like the table's
    // cost columns.
    return {table, true};
}

} // namespace

TfrmOHP010::TfrmOHP010() : RecipeSheet(Spec())
{
    qryQuery = recipes::RecipeLinesSql();
}

bool TfrmOHP010::Execute(const QString &reciCode, bool toPreview, QWidget *parent)
{
    bool done = false;
    // done stays false unless the action reaches printOrPreview and that reports success.
    RunUserAction([&] {
        open(dbsDB(), reciCode);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}

namespace reports {

Document buildRecipeSheet(db::Connection &conn, const QStringList &parameters)
{
    TfrmOHP010 form;
    // The first parameter, trimmed, is the recipe code; a missing parameter becomes an empty code.
    form.open(conn, parameters.value(0).trimmed());
    return form.prepare();
}

} // namespace reports
