/*
 * Prints the recipe master. kLines reads every recipe whose menu name begins with the given text,
 * together with its lines, the item names and units, and each item's daily cost as of the recipe's
 * date. RecipeMaster groups the rows by RECI_CODE. Each group gets a shaded header naming the
 * recipe and a footer with its cost figures recomputed through recipes::Figures. buildRecipeMaster
 * sets the printed condition and builds the document. The group breaks on RECI_CODE, so the
 * query's ordering must keep the rows of one recipe together; the ORDER BY does this because
 * RECI_CODE follows menu and date.
 */
#include "modules/recipes/RecipeMaster.h"
#include "modules/recipes/RecipeWrite.h"

#include "framework/SharedSql.h"
#include "framework/TablePrintout.h"
#include "widgets/Format.h"

using namespace reports;

namespace {

// An empty or null :MENU_ITEM becomes '%', which matches every recipe, including those with no
// menu name because the left side is coalesced too; "Kim" matches "Kimchi stew". Because of the
// inner join, a recipe without lines is not listed, and the left join keeps lines whose item is
// missing from OX010MS.
const QString kLines = QStringLiteral(
    "SELECT C.RECI_CODE, C.MENU_ITEM, C.RECI_DATE, C.PORTION, C.MENU_PRICE, C.COST_SUM, C.COST_PER, C.LOSS, "
    "       A.RECI_SEQ, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, %2 COST, A.ITEM_QTY, A.ITEM_COST, A.RECI_BIGO "
    "  FROM OH010MS C JOIN OH010DT A ON A.RECI_CODE = C.RECI_CODE "
    "  LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE COALESCE(C.MENU_ITEM,'') LIKE COALESCE(:MENU_ITEM,'') || '%' "
    " ORDER BY C.MENU_ITEM, C.RECI_DATE, C.RECI_CODE, A.RECI_SEQ")
    .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")),
         recipes::DailyCostSql(QStringLiteral("A.ITEM_CODE"), QStringLiteral("C.RECI_DATE")));

// kRow is the row height used for the group's header and footer bands.
constexpr double kRow = 22;

// Formats through the same widget formatter the screens use, so the printed figures look like the
// ones on screen.
QString number(const Row &row, const char *field, const char *format)
{
    return widgets::formatNumber(row.number(QLatin1String(field)), QLatin1String(format));
}

class RecipeMaster : public TablePrintout {
public:
    RecipeMaster()
        : TablePrintout({.programId = QStringLiteral("OHS030"),
                         .title = QStringLiteral("RECIPE MASTER"),
                         .columns = {{"ITEM_NAME", "품 목 명", 29, TableColumn::Wrapped},
                                     {"ITEM_STANDARD1", "규    격", 18, TableColumn::Wrapped},
                                     {"ITEM_QTY", "소요량", 12, TableColumn::Number, "#,##0.0000"},
                                     {"SOOBUL_UNIT_NM", "단위", 7, TableColumn::Centred},
                                     {"COST", "UN/box/COST", 14, TableColumn::Number, "#,##0.0000"},
                                     {"ITEM_COST", "COST", 13, TableColumn::Number, "#,##0.0000"},
                                     {"RECI_BIGO", "비고", 14, TableColumn::Wrapped}},
                         .sumRow = false,
                         .conditions = {{QStringLiteral("qrlMENU_ITEM"), QStringLiteral("◆메뉴명칭 : ")}}})
    {
        qryQuery = kLines;
        const double w = bandWidth();
        const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
        Group &recipe = report.group(QStringLiteral("RECI_CODE"));
        // The header is kRow + 6 = 28 high; the shaded shape lies at y 4, 22 high, behind the
        // label drawn over it.
        Band &head = recipe.header(int(kRow + 6));
        head.shape(QStringLiteral("qrsRecipe"), QRectF(0, 4, w, kRow)).fill(kShade).pen(Qt::NoPen);
        head.expression(QStringLiteral("qrlRecipe"), QRectF(4, 4, w - 8, kRow), [](const Row &row) {
            return QStringLiteral("[%1]  %2    작성일자 %3    Portion %4인    판매가 %5")
                .arg(row.text(QStringLiteral("RECI_CODE")), row.text(QStringLiteral("MENU_ITEM")),
                     row.text(QStringLiteral("RECI_DATE")), number(row, "PORTION", "#,##0"),
                     number(row, "MENU_PRICE", "#,##0"));
        }).font(bold);
        Band &foot = recipe.footer(int(kRow + 8));
        // Every row carries the recipe's own columns from C, so the footer can read them. The
        // figures are derived from the stored COST_SUM, LOSS and MENU_PRICE rather than taken from
        // the stored COST_PER.
        foot.expression(QStringLiteral("qrlFigures"), QRectF(0, 2, w, kRow), [](const Row &row) {
            const recipes::RecipeFigures f = recipes::Figures(row.number(QStringLiteral("COST_SUM")),
                                                              row.number(QStringLiteral("LOSS")),
                                                              row.number(QStringLiteral("MENU_PRICE")));
            return QStringLiteral("단가합계 %1    Loss %2%    Loss합계 %3    Cost Per %4%")
                .arg(widgets::formatNumber(f.costSum, QStringLiteral("#,##0.0000")),
                     number(row, "LOSS", "#,##0.00"),
                     widgets::formatNumber(f.lossSum, QStringLiteral("#,##0.0000")),
                     widgets::formatNumber(f.costPer, QStringLiteral("#,##0.00")));
        }).align(Qt::AlignRight | Qt::AlignVCenter);
    }
};

} // namespace

namespace reports {

Document buildRecipeMaster(db::Connection &conn, const QStringList &parameters)
{
    RecipeMaster form;
    const QString menu = parameters.value(0).trimmed();
    // The condition line shows 전체 when no menu name was given.
    form.setConditions({menu.isEmpty() ? QStringLiteral("전체") : menu});
    // The trimmed text goes to the query as given; an empty value matches every recipe.
    return form.build(conn, {{QStringLiteral("MENU_ITEM"), menu}});
}

} // namespace reports
