/*
 * Screen that scales a recipe's ingredients to a requested number of portions. Spec combines the
 * menu name search, a Portion field, the shared recipe list and a detail grid of the scaled lines
 * with their totals. The list framework fetches the lines with the portions from detailParams.
 * printList hands the selected recipe and the typed portions to the OHP020 sheet. The constructor
 * finds the fields by the object names given in Spec, so those names must stay in step.
 */
#include "modules/recipes/OHS010.h"
#include "modules/recipes/OHP020.h"
#include "modules/recipes/RecipeLists.h"
#include "modules/recipes/RecipeWrite.h"

#include "session/Dialogs.h"
#include "widgets/RecordSet.h"

#include <QIntValidator>
#include <QLineEdit>

using namespace recipes;

namespace {

// These are column positions in the detail grid; ItemName (2) places the "갯수" count under the item
// name.
enum Line { ReciSeq, ItemCode, ItemName };

ListScreenSpec Spec()
{
    return {
        QStringLiteral("RECIPE 계산"),
        {MenuNameSearch(), {QStringLiteral("Portion"), QStringLiteral("edtPORTION"), QString(), ListSearchField::Text, 3, 50}},
        RecipeListSql(),
        RecipeListGrid(),
        ScaledLinesSql(),
        {QStringLiteral("rgdOH010DT"),
         {
             // field            title            width  format
             {"RECI_SEQ",       "순번",              0},
             {"ITEM_CODE",      "품목코드",          0},
             {"ITEM_NAME",      "품 목 명",        160},
             {"ITEM_STANDARD1", "규    격",        100},
             {"ITEM_QTY",       "소요량",           80,  "#,##0.0000"},
             {"SOOBUL_UNIT_NM", "단위",             40},
             {"COST",           "UN/box/COST",      90,  "#,##0.0000"},
             {"ITEM_COST",      "COST",             90,  "#,##0.0000"},
             {"QTY_TOT",        "총소요량",         90,  "#,##0.0000"},
             {"COST_TOT",       "합계Cost",         90,  "#,##0.0000"},
         },
         {},
         0,
         {{QStringLiteral("갯수"), ItemName}}},
        true,
    };
}

} // namespace

TfrmOHS010::TfrmOHS010(QWidget *parent) : ListScreen(QStringLiteral("OHS010"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOHS010"));
    edtMENU_ITEM_S = findChild<QLineEdit *>(QStringLiteral("edtMENU_ITEM_S"));
    // findChild returns null when no child has this name, and the next line uses edtPORTION, so
    // the name must match the field in Spec.
    edtPORTION = findChild<QLineEdit *>(QStringLiteral("edtPORTION"));
    // Portions are a whole number of up to three digits.
    edtPORTION->setValidator(new QIntValidator(0, 999, edtPORTION));
    // The framework's master and detail record sets are kept under the screen's own names.
    cdsOH010MS = masterRecords();
    cdsOH010DT = detailRecords();
}

// The portions go as trimmed text; an empty field sends an empty REQ_PORTION.
Params TfrmOHS010::detailParams() const { return {{QStringLiteral("REQ_PORTION"), edtPORTION->text().trimmed()}}; }

void TfrmOHS010::printList(bool toPreview)
{
    const QString code = cdsOH010MS->text(QStringLiteral("RECI_CODE"));
    // Nothing is printed when the list has no selected recipe.
    if (code.isEmpty())
        return;
    // A sheet scaled to no portions would print nothing but zeros.
    if (edtPORTION->text().trimmed().toInt() < 1) {
        // This is the same message TfrmOHP020::open would throw; checking here first lets the
        // cursor go back to the Portion field.
        ShowInfo(kMsgNoPortion);
        edtPORTION->setFocus();
        return;
    }
    TfrmOHP020 form;
    // The untrimmed text is passed because TfrmOHP020::open trims it itself.
    form.Execute(code, edtPORTION->text(), toPreview, this);
}

#include "moc_OHS010.cpp"
