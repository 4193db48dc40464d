#pragma once
// Recipes apart from the screens, so that the register, the demo history and
// the picture tools keep the same rules:
//
// - a recipe is written whole, its header and its lines numbered 1..n, in
//   one transaction (joining the caller's); deleting a recipe deletes its
//   lines with it;
// - a recipe needs its date, at least one portion (scaling divides by the
//   portions) and at least one line;
// - quantities keep four decimals, line costs five and the loss two; the
//   cost sum is the sum of the stored line costs and the cost percentage
//   follows from it, the loss and the menu price, worked out here, so a
//   stored header always agrees with its lines;
// - a new recipe takes the next free eight-digit code;
// - ingredients are costed at the daily unit cost the closings leave
//   (OZ050MS) as of the recipe's date: that day's cost, or the latest closed
//   day's before it while the day itself is not closed.

#include "framework/Documents.h"

#include <QString>
#include <QVector>

#include <optional>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace recipes {

inline const QString kMsgNoDate = QStringLiteral("작성일자는 반드시 입력하세요");
inline const QString kMsgNoPortion = QStringLiteral("Portion은 반드시 입력하세요");
inline const QString kMsgNoLines = QStringLiteral("사용재료 품목을 입력하세요");
inline const QString kMsgNoQuantity = QStringLiteral("소요량을 반드시 입력하세요");

// The decimals the recipe columns keep.
constexpr int kQtyDecimals = 4;     // ITEM_QTY
constexpr int kCostDecimals = 5;    // ITEM_COST, COST_SUM, COST_PER
constexpr int kLossDecimals = 2;    // LOSS

struct RecipeLine {
    QString itemCode;
    double itemQty = 0;       // in the item's stock unit
    double itemCost = 0;      // the cost of that quantity
    QString remark;           // RECI_BIGO
};

struct RecipeDraft {
    QString reciCode;         // empty: a new recipe, which gets the next free code
    QString reciDate;         // 'YYYY-MM-DD'
    QString menuItem;
    double menuPrice = 0;
    int portion = 0;
    double loss = 0;          // percent
    QString prepInst;
    QVector<RecipeLine> lines;
};

// What a recipe derives from the sum of its line costs.
struct RecipeFigures {
    double costSum = 0;       // "단가합계"
    double lossSum = 0;       // "Loss합계": the cost sum with the loss allowance
    double costPer = 0;       // "Cost Per": the loss sum in percent of the menu price; 0 without a price
};
RecipeFigures Figures(double costSum, double loss, double menuPrice);
// The cost of `qty` at `unitCost`: 0 when either is 0 or less.
double LineCost(double qty, double unitCost);

// The daily unit cost of an item as of `date` ('YYYY-MM-DD'); none when
// no day up to then costed it.
std::optional<double> DailyCost(db::Connection &conn, const QString &itemCode, const QString &date);

// An expression of the daily unit cost of the item in column `item` as of
// the day in `day` (columns or parameters of the statement it goes into).
QString DailyCostSql(const QString &item, const QString &day);

// The day whose closing gives the unit costs of a recipe of `date`
// ('YYYY-MM-DD'), "원가기준일": the latest costed day up to it; empty before any.
QString CostDate(db::Connection &conn, const QString &date);
// An expression of that day for the recipe date in `day`.
QString CostDateSql(const QString &day);

// The recipes whose menu name starts with :MENU_ITEM (empty: all), by menu
// name and date, with their cost date COST_DATE.
QString RecipeListSql();
// The lines of the recipe :RECI_CODE in line order: RECI_SEQ, ITEM_CODE,
// ITEM_NAME, ITEM_STANDARD1, SOOBUL_UNIT_NM (the stock unit's name), COST
// (the daily unit cost as of the recipe's date), ITEM_QTY, RECI_BIGO, ITEM_COST.
QString RecipeLinesSql();
// The same lines scaled to :REQ_PORTION portions: QTY_TOT and COST_TOT, empty
// for a recipe without portions.
QString ScaledLinesSql();

// What the history keeps of a recipe (framework/DocumentHistory.h).
const history::Kind &RecipeHistory();

// Refuses an edit or a delete of a recipe another workstation deleted.
const StatusGate &RecipeGate();

// Writes the recipe in one transaction (joining the caller's); a new one
// gets its code into the draft. Returns the figures stored with it. Refusals
// throw EUserExcept (a recipe deleted meanwhile EDocumentRefused); nothing is
// written then.
RecipeFigures writeRecipe(db::Connection &conn, RecipeDraft &draft);
// The stored recipe (its figures as they are derived again on writing).
RecipeDraft readRecipe(db::Connection &conn, const QString &reciCode);
// The stored recipe under the next free code, with its date, menu, values
// and lines; returns the new code.
QString copyRecipe(db::Connection &conn, const QString &reciCode);
// Deletes the recipe and its lines in one transaction (joining the caller's).
void deleteRecipe(db::Connection &conn, const QString &reciCode);

} // namespace recipes
