/*
 * Builds the work sheet scaled to a requested number of portions. Spec adds the unit and the Total
 * Qty and Cost 합계 columns, and it keeps the costs unrounded. The constructor uses the scaled lines
 * query. open checks the portions, records them for the header and passes them to the query as
 * REQ_PORTION, and Execute runs open and then the print or preview.
 */
#include "modules/recipes/OHP020.h"
#include "modules/recipes/RecipeWrite.h"

#include "framework/ErrorDisplay.h"
#include "session/Database.h"

namespace {

RecipeSheetSpec Spec()
{
    using Kind = TableColumn::Kind;
    TableSpec table{QStringLiteral("OHP020"), QStringLiteral("STANDARE RECIPE WORK SHEET"), QPageLayout::Portrait,
                    {{"ITEM_NAME", "INGERDIENTS", 30, Kind::Wrapped},
                     {"SOOBUL_UNIT_NM", "Unit", 8, Kind::Centred},
                     {"ITEM_QTY", "QTY", 13, Kind::Number, "#,##0.0000"},
                     {"COST", "UN/box/COST", 14, Kind::Number, "#,##0.0000"},
                     {"ITEM_COST", "COST", 14, Kind::Number, "#,##0.0000"},
                     {"QTY_TOT", "Total Qty", 13, Kind::Number, "#,##0.0000"},
                     {"COST_TOT", "Cost 합계", 12, Kind::Number, "#,##0"}}};
    table.sumRow = false;
    // false keeps the header's costs as stored, unlike the rounded sheet of OHP010.
    return {table, false};
}

} // namespace

TfrmOHP020::TfrmOHP020() : RecipeSheet(Spec()) { qryQuery = recipes::ScaledLinesSql(); }

bool TfrmOHP020::open(db::Connection &conn, const QString &reciCode, const QString &portions)
{
    // Scaled to no portions the sheet would print nothing but zeros.
    if (portions.trimmed().toInt() < 1)
        throw EUserExcept(recipes::kMsgNoPortion);
    // The header then shows the requested count instead of the recipe's own PORTION; text such as
    // "abc" converts to 0 and has already been rejected above.
    setPortions(portions.trimmed());
    // REQ_PORTION joins RECI_CODE as a parameter of the scaled lines query.
    return RecipeSheet::open(conn, reciCode, {{QStringLiteral("REQ_PORTION"), portions.trimmed()}});
}

bool TfrmOHP020::Execute(const QString &reciCode, const QString &portions, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        open(dbsDB(), reciCode, portions);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
