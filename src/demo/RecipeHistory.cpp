/*
 * Writes the demo's standard recipes. Each kMenus entry becomes a draft dated the 15th of one of
 * the history's last months. Its lines are costed by Costed from the daily cost of that date or,
 * if there is none, from the item's list price. Each draft is saved through recipes::writeRecipe
 * while Author holds the chef's employee number in gEmpNo. The grill's saved recipe is then
 * copied, read back, renamed, scaled from its portion to the banquet's guests and written as one
 * more recipe.
 */
#include "demo/RecipeHistory.h"

#include "db/Query.h"
#include "modules/recipes/RecipeWrite.h"
#include "session/Session.h"

#include <algorithm>
#include <vector>

namespace demo {

namespace {

// One line of a dish: the item code, the quantity for the menu's portion in stock units, and a
// remark that is empty for most lines.
struct Ingredient {
    const char *item;
    double qty;           // stock units
    const char *remark;
};

// One dish as a draft takes it: name, portion, price, loss and the cooking steps, then its
// ingredient lines in the order they are written.
struct Menu {
    const char *name;
    int portion;
    double price;
    double loss;
    const char *instructions;
    std::vector<Ingredient> ingredients;
};

// A dish each, as the restaurants sell it; the banquet's version below.
const Menu kMenus[] = {
    {"한우 등심 구이", 1, 68000, 5,
     "1. 등심은 조리 30분 전에 꺼내 실온에 둔다\n2. 센 불에 앞뒤로 2분씩 굽고 3분 쉬게 한다\n"
     "3. 새송이와 마늘을 함께 구워 곁들인다\n4. 깻잎과 쌈장을 따로 낸다",
     {{"L1010001", 0.2, "구이용 두께 2cm"}, {"L3030001", 0.05, ""}, {"L3020006", 0.02, ""}, {"L3010006", 0.05, ""},
      {"L6010005", 0.01, ""}}},
    {"육개장", 1, 18000, 3,
     "1. 양지를 2시간 삶아 결대로 찢는다\n2. 고춧가루, 국간장, 마늘로 고기를 양념한다\n"
     "3. 육수에 대파와 표고를 넣고 30분 끓인다\n4. 달걀을 풀어 마무리한다",
     {{"L1010004", 0.1, "국거리"}, {"L3010009", 0.15, ""}, {"L3030002", 0.03, ""}, {"L6020003", 0.008, ""},
      {"L6010002", 0.01, ""}, {"L3020006", 0.01, ""}, {"L5010008", 0.0333, "1구"}}},
    {"된장찌개", 1, 12000, 3,
     "1. 멸치 육수를 낸다\n2. 된장을 풀고 바지락을 넣는다\n3. 애호박, 양파, 팽이버섯을 넣고 끓인다\n4. 청양고추로 마무리한다",
     {{"L6010004", 0.005, ""}, {"L3030005", 0.2, ""}, {"L3020002", 0.05, ""}, {"L2020006", 0.05, "해감"},
      {"L3030007", 0.005, ""}, {"L3030003", 0.05, "1봉"}}},
    {"돼지 불고기", 1, 16000, 4,
     "1. 앞다리살을 불고기 양념에 2시간 재운다\n2. 양파와 대파를 채 썬다\n3. 센 불에 볶고 참기름을 두른다",
     {{"L1020003", 0.15, "불고기용"}, {"L6010007", 0.04, "주방 생산"}, {"L3020002", 0.05, ""}, {"L3010009", 0.05, ""},
      {"L6030003", 0.002, ""}}},
    {"한우 갈비찜", 1, 78000, 6,
     "1. 갈비의 핏물을 3시간 뺀다\n2. 데친 갈비를 간장 양념에 재운다\n3. 무, 당근, 표고를 넣고 1시간 졸인다",
     {{"L1010006", 0.35, "찜용"}, {"L3020004", 0.25, ""}, {"L3020003", 0.075, ""}, {"L3030002", 0.05, ""},
      {"L6010001", 0.005, ""}, {"L6020002", 0.0013, ""}}},
    {"연어 스테이크", 1, 38000, 5,
     "1. 연어 껍질에 칼집을 낸다\n2. 버터에 껍질 쪽부터 굽는다\n3. 감자 퓌레와 데친 브로콜리를 곁들인다\n4. 레몬을 올린다",
     {{"L2010004", 0.2, "필렛"}, {"L3020001", 0.15, ""}, {"L3030009", 0.25, ""}, {"L5010003", 0.05, ""},
      {"L4020004", 0.01, ""}}},
    {"해산물 토마토 스파게티", 1, 26000, 4,
     "1. 면을 7분 삶는다\n2. 올리브유에 마늘을 볶고 새우와 홍합을 넣는다\n3. 홀토마토를 으깨 넣고 졸인 뒤 면을 버무린다",
     {{"L5030001", 0.02, "100g"}, {"L5040001", 0.1, ""}, {"L2020001", 0.05, ""}, {"L2020005", 0.1, ""},
      {"L6030002", 0.004, ""}, {"L3020006", 0.01, ""}}},
    {"시저 샐러드", 1, 18000, 8,
     "1. 로메인을 찬물에 담갔다 물기를 뺀다\n2. 닭가슴살을 구워 썬다\n3. 식빵으로 크루통을 만든다\n4. 드레싱에 버무린다",
     {{"L3010004", 0.15, ""}, {"L1030002", 0.05, ""}, {"L5040005", 0.01, ""}, {"L5030006", 0.05, "크루통"}}},
    {"마르게리타 피자", 1, 24000, 3,
     "1. 도우에 토마토 소스를 펴 바른다\n2. 모짜렐라를 올린다\n3. 300도 오븐에서 7분 굽는다\n4. 바질과 올리브유로 마무리한다",
     {{"L5020006", 0.1, "12인치"}, {"L5040001", 0.05, ""}, {"L5010004", 0.06, ""}, {"L6020009", 0.005, ""},
      {"L6030002", 0.002, ""}}},
    {"삼계탕", 1, 22000, 2,
     "1. 영계 속에 마늘을 채운다\n2. 1시간 30분 끓인다\n3. 대파를 썰어 올린다",
     {{"L1030007", 1, "영계"}, {"L3020006", 0.03, ""}, {"L3010009", 0.1, ""}}},
    {"과일 샐러드", 1, 9000, 10,
     "1. 과일을 한입 크기로 썬다\n2. 요거트 드레싱에 버무린다\n3. 얼음을 받쳐 낸다",
     {{"L4010001", 0.015, ""}, {"L4020001", 0.05, ""}, {"L4020006", 0.01, ""}, {"L5010006", 0.05, ""}}},
    {"고등어 구이", 1, 15000, 5,
     "1. 고등어에 소금을 뿌려 20분 둔다\n2. 껍질 쪽부터 굽는다\n3. 무를 갈아 곁들인다",
     {{"L2010001", 1, ""}, {"L3020004", 0.1, ""}, {"L6020001", 0.001, ""}}},
};

// The banquet's version of a dish: the same steps for its guests, sold to
// them together at a price a head (the cost percentage compares the cost of
// all portions with the price of all of them).
const char *const kBanquetOf = "한우 등심 구이";
// The banquet is scaled to ten portions at 62,000 a head, so its menu price comes to 10 × 62000 =
// 620000.
constexpr int kBanquetGuests = 10;
constexpr double kBanquetPriceAHead = 62000;

// The list price per stock unit is COST_AMT divided by CHANGE_QTY. When that quantity is missing,
// zero or negative it divides by 1 instead, so the division never goes by zero.
const char *const kItemPrice =
    "SELECT COALESCE(COST_AMT,0) / CASE WHEN COALESCE(CHANGE_QTY,0) > 0 THEN CHANGE_QTY ELSE 1 END FROM OX010MS "
    "WHERE ITEM_CODE = :ITEM_CODE";

// Puts the given employee number in gEmpNo for the object's lifetime and restores the previous
// value on destruction, even when a write throws. It cannot be copied, so the value is restored
// exactly once.
class Author {
public:
    explicit Author(const QString &empNo) : m_saved(gEmpNo) { gEmpNo = empNo; }
    ~Author() { gEmpNo = m_saved; }
    Author(const Author &) = delete;
    Author &operator=(const Author &) = delete;

private:
    QString m_saved;
};

// The ingredient at the daily cost as of the recipe's date; an item no day
// costed yet at its list price per stock unit, as the chef would type it.
recipes::RecipeLine Costed(db::Connection &conn, const Ingredient &ingredient, const QString &date)
{
    const QString item = QString::fromLatin1(ingredient.item);
    // DailyCost may have nothing for the date, for an item no closing has costed yet; the list
    // price query is used in that case.
    const std::optional<double> daily = recipes::DailyCost(conn, item, date);
    const double unitCost = daily ? *daily
                                  : db::Query::scalar(conn, QString::fromLatin1(kItemPrice), {{QStringLiteral("ITEM_CODE"), item}})
                                        .toDouble();
    // LineCost turns the quantity and the unit cost into the line's cost, which the draft stores
    // next to the quantity.
    return {item, ingredient.qty, recipes::LineCost(ingredient.qty, unitCost), QString::fromUtf8(ingredient.remark)};
}

} // namespace

int writeRecipes(db::Connection &conn, const QDate &first, const QDate &end)
{
    const Author chef(QStringLiteral("K0000001"));
    // Counts whole months from first to end, at least 1. A first in January and an end in January
    // a year later gives 12; a first and end in the same month gives 0, raised to 1.
    const int months = std::max(1, int((end.year() - first.year()) * 12 + end.month() - first.month()));
    int written = 0;
    QString banquetSource;
    for (const Menu &menu : kMenus) {
        // Written over the last months of the history, in the middle of a month.
        const QDate month = end.addMonths(-1 - written % std::min(3, months));
        const QString date = QDate(month.year(), month.month(), 15).toString(QStringLiteral("yyyy-MM-dd"));
        recipes::RecipeDraft draft{QString(), date, QString::fromUtf8(menu.name), menu.price, menu.portion, menu.loss,
                                   QString::fromUtf8(menu.instructions), {}};
        for (const Ingredient &ingredient : menu.ingredients)
            draft.lines.append(Costed(conn, ingredient, date));
        recipes::writeRecipe(conn, draft);
        // Only the dish named by kBanquetOf supplies the source, and its code is read from the
        // draft after writeRecipe.
        if (draft.menuItem == QString::fromUtf8(kBanquetOf))
            banquetSource = draft.reciCode;
        ++written;
    }
    // The banquet copies the grill as a new recipe and scales it to its guests.
    recipes::RecipeDraft banquet = recipes::readRecipe(conn, recipes::copyRecipe(conn, banquetSource));
    banquet.menuItem += QStringLiteral("(연회)");
    // The factor from the copy's portion to the guests. A portion of 1 gives 10, so the 0.2 of the
    // first line becomes 2.0 and its cost grows tenfold.
    const double guests = double(kBanquetGuests) / banquet.portion;
    for (recipes::RecipeLine &line : banquet.lines) {
        line.itemQty *= guests;
        line.itemCost *= guests;
    }
    banquet.portion = kBanquetGuests;
    banquet.menuPrice = kBanquetGuests * kBanquetPriceAHead;
    recipes::writeRecipe(conn, banquet);
    // The twelve dishes plus the banquet, so this returns 13.
    return written + 1;
}

} // namespace demo
