/*
 * Keeps the recipe rules in one place: SQL builders compose the list and line statements around
 * one shared daily-cost subquery, and writeRecipe, readRecipe, copyRecipe and deleteRecipe move
 * whole recipes between a RecipeDraft and the OH010MS header with its OH010DT lines. writeRecipe
 * runs Check, which fits the draft in place and refuses it, before its transaction opens. It then
 * locks an existing header, opens a history change, writes the header and replaces every line. In
 * writeRecipe and deleteRecipe the history change is opened before any row is written or deleted
 * and closed before the commit.
 */
#include "modules/recipes/RecipeWrite.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

namespace recipes {

namespace {

// %1 the recipe's cost date.
const char *const kList =
    "SELECT A.RECI_CODE, A.MENU_ITEM, A.RECI_DATE, A.COST_SUM, A.PORTION, A.COST_PER, A.LOSS, A.MENU_PRICE, "
    "       A.PREP_INST, %1 COST_DATE "
    "  FROM OH010MS A "
    " WHERE COALESCE(A.MENU_ITEM,'') LIKE COALESCE(:MENU_ITEM,'') || '%' "
    " ORDER BY A.MENU_ITEM, A.RECI_DATE, A.RECI_CODE";

// %1 the stock unit's name, %2 the daily cost, %3 further columns.
const char *const kLines =
    "SELECT A.RECI_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, %2 COST, A.ITEM_QTY, "
    "       %3 "
    "  FROM OH010DT A JOIN OH010MS C ON C.RECI_CODE = A.RECI_CODE "
    "  LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.RECI_CODE = :RECI_CODE "
    " ORDER BY A.RECI_SEQ";

// Scaled figures: a recipe without portions cannot be scaled (no division by zero).
const char *const kScaled =
    "A.ITEM_COST, "
    "CASE WHEN C.PORTION > 0 THEN A.ITEM_QTY * 1.0 * COALESCE(CAST(:REQ_PORTION AS INTEGER), 0) / C.PORTION END QTY_TOT, "
    "CASE WHEN C.PORTION > 0 THEN A.ITEM_COST * 1.0 * COALESCE(CAST(:REQ_PORTION AS INTEGER), 0) / C.PORTION END COST_TOT";

const char *const kHeader =
    "SELECT RECI_CODE, RECI_DATE, MENU_ITEM, MENU_PRICE, PORTION, LOSS, PREP_INST "
    "  FROM OH010MS WHERE RECI_CODE = :RECI_CODE";
const char *const kStoredLines =
    "SELECT ITEM_CODE, ITEM_QTY, ITEM_COST, RECI_BIGO FROM OH010DT WHERE RECI_CODE = :RECI_CODE ORDER BY RECI_SEQ";

const char *const kState = "SELECT RECI_CODE FROM OH010MS WHERE RECI_CODE = :RECI_CODE";
const char *const kLock = "UPDATE OH010MS SET RECI_CODE = RECI_CODE WHERE RECI_CODE = :RECI_CODE";

// CodeAfter pads every code it makes to eight digits with zeros, so for such codes the text
// maximum is also the numeric maximum.
const char *const kLastCode = "SELECT MAX(RECI_CODE) FROM OH010MS";
const char *const kInsertHeader =
    "INSERT INTO OH010MS (RECI_CODE, MENU_ITEM, RECI_DATE, COST_SUM, PORTION, COST_PER, LOSS, MENU_PRICE, PREP_INST, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RECI_CODE, :MENU_ITEM, :RECI_DATE, :COST_SUM, :PORTION, :COST_PER, :LOSS, :MENU_PRICE, :PREP_INST, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kUpdateHeader =
    "UPDATE OH010MS SET MENU_ITEM = :MENU_ITEM, RECI_DATE = :RECI_DATE, COST_SUM = :COST_SUM, PORTION = :PORTION, "
    "       COST_PER = :COST_PER, LOSS = :LOSS, MENU_PRICE = :MENU_PRICE, PREP_INST = :PREP_INST, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE RECI_CODE = :RECI_CODE";
const char *const kDeleteLines = "DELETE FROM OH010DT WHERE RECI_CODE = :RECI_CODE";
const char *const kDeleteHeader = "DELETE FROM OH010MS WHERE RECI_CODE = :RECI_CODE";
const char *const kInsertLine =
    "INSERT INTO OH010DT (RECI_CODE, RECI_SEQ, ITEM_CODE, ITEM_QTY, ITEM_COST, RECI_BIGO, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:RECI_CODE, :RECI_SEQ, :ITEM_CODE, :ITEM_QTY, :ITEM_COST, :RECI_BIGO, :U_EMP_NO, SYSDATE(), :U_IP)";

// Adds one to the number of the highest code and pads the result to eight digits with zeros:
// "00000041" gives "00000042".
QString CodeAfter(const QString &last) { return QStringLiteral("%1").arg(last.trimmed().toLongLong() + 1, 8, 10, QLatin1Char('0')); }

// The draft's numbers at the columns' decimals; refusals of what cannot be stored.
void Check(RecipeDraft &draft)
{
    // The refusals are tried in this order and the first that applies is thrown; writeRecipe calls
    // this before its transaction begins.
    if (draft.reciDate.trimmed().isEmpty())
        throw EUserExcept(kMsgNoDate);
    if (draft.portion < 1)
        throw EUserExcept(kMsgNoPortion);
    if (draft.lines.isEmpty())
        throw EUserExcept(kMsgNoLines);
    // Each line is fitted in place, so writeRecipe sums and stores the fitted quantity and cost.
    // The quantity is compared with zero at four decimals, so one that is zero at that precision
    // is refused.
    for (RecipeLine &line : draft.lines) {
        line.itemQty = db::fitTo("OH010DT", "ITEM_QTY", line.itemQty);
        line.itemCost = db::fitTo("OH010DT", "ITEM_COST", line.itemCost);
        if (line.itemCode.trimmed().isEmpty())
            throw EUserExcept(kMsgNoLines);
        if (db::compareAt(line.itemQty, 0, kQtyDecimals) <= 0)
            throw EUserExcept(kMsgNoQuantity);
    }
    draft.loss = db::fitTo("OH010MS", "LOSS", draft.loss);
    draft.menuPrice = db::fitTo("OH010MS", "MENU_PRICE", draft.menuPrice);
}

double CostSumOf(const QVector<RecipeLine> &lines)
{
    // The running sum is rounded to five decimals after each addition, the precision at which both
    // COST_SUM and ITEM_COST are kept.
    double sum = 0;
    for (const RecipeLine &line : lines)
        sum = db::roundTo(sum + line.itemCost, kCostDecimals);
    return sum;
}

} // namespace

// The closings' cost of the item on the latest closed day up to `day`: the
// day itself once it is closed (the index on item and day makes it one step).
QString DailyCostSql(const QString &item, const QString &day)
{
    // The inner query finds the item's latest closing day not after `day`, and the outer one takes
    // that day's cost; the result is NULL when no such day exists. Example: closings on the 3rd
    // and the 10th with a day of the 8th give the 3rd's cost.
    return QStringLiteral(
               "(SELECT Z.STOCK_COST FROM OZ050MS Z WHERE Z.ITEM_CODE = %1 AND Z.STOCK_DATE = "
               "   (SELECT MAX(Y.STOCK_DATE) FROM OZ050MS Y WHERE Y.ITEM_CODE = %1 AND Y.STOCK_DATE <= %2))")
        .arg(item, day);
}

// The latest day the closings costed up to `day`: the day whose costs a
// recipe of `day` shows (the index on the day makes it one step).
QString CostDateSql(const QString &day)
{
    // Unlike DailyCostSql, this takes the latest closing day of any item, so it can name a day on
    // which a given ingredient has no closing row.
    return QStringLiteral("(SELECT TO_CHAR(MAX(Y.STOCK_DATE),'YYYY-MM-DD') FROM OZ050MS Y WHERE Y.STOCK_DATE <= %1)").arg(day);
}

QString CostDate(db::Connection &conn, const QString &date)
{
    if (date.trimmed().isEmpty())
        return {};
    db::Query q(conn, QStringLiteral("SELECT %1 COST_DATE").arg(CostDateSql(QStringLiteral(":RECI_DATE"))));
    q.bind(QStringLiteral("RECI_DATE"), date).exec();
    return q.next() ? q.text(QStringLiteral("COST_DATE")) : QString();
}

RecipeFigures Figures(double costSum, double loss, double menuPrice)
{
    RecipeFigures f;
    f.costSum = db::roundTo(costSum, kCostDecimals);
    // Example: a cost sum of 1000, a loss of 10 and a menu price of 5000 give a loss sum of 1100
    // and a cost percentage of 1000 × 110 / 5000 = 22. A loss of 0 or less leaves the loss sum
    // equal to the cost sum.
    f.lossSum = loss > 0 ? db::roundTo(f.costSum + f.costSum * loss / 100, kCostDecimals) : f.costSum;
    f.costPer = menuPrice > 0 ? db::roundTo(f.costSum * (100 + loss) / menuPrice, kCostDecimals) : 0;
    return f;
}

double LineCost(double qty, double unitCost)
{
    // Example: 2.5 at 1200 gives 3000; the product is taken at five decimals, the precision of
    // ITEM_COST.
    return qty > 0 && unitCost > 0 ? db::multiplyAt(qty, unitCost, kCostDecimals) : 0;
}

std::optional<double> DailyCost(db::Connection &conn, const QString &itemCode, const QString &date)
{
    // The item code is trimmed before it is bound; no row and a NULL cost both give nullopt, never
    // 0.
    db::Query q(conn, QStringLiteral("SELECT %1 COST").arg(DailyCostSql(QStringLiteral(":ITEM_CODE"),
                                                                         QStringLiteral(":STOCK_DATE"))));
    q.bind(QStringLiteral("ITEM_CODE"), itemCode.trimmed()).bind(QStringLiteral("STOCK_DATE"), date).exec();
    if (!q.next() || q.isNull(QStringLiteral("COST")))
        return std::nullopt;
    return q.number(QStringLiteral("COST"));
}

QString RecipeListSql() { return QString::fromLatin1(kList).arg(CostDateSql(QStringLiteral("A.RECI_DATE"))); }

QString RecipeLinesSql()
{
    // Here %3 adds the stored remark and line cost, so each line carries both the current daily
    // unit cost COST and the cost stored with the recipe.
    return QString::fromLatin1(kLines).arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")),
                                           DailyCostSql(QStringLiteral("A.ITEM_CODE"), QStringLiteral("C.RECI_DATE")),
                                           QStringLiteral("A.RECI_BIGO, A.ITEM_COST"));
}

QString ScaledLinesSql()
{
    // Uses the same statement with kScaled as %3. Example: a quantity of 0.2 for 4 portions,
    // scaled to 10, gives 0.5; a missing :REQ_PORTION counts as 0.
    return QString::fromLatin1(kLines).arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")),
                                           DailyCostSql(QStringLiteral("A.ITEM_CODE"), QStringLiteral("C.RECI_DATE")),
                                           QString::fromLatin1(kScaled));
}

const history::Kind &RecipeHistory()
{
    // Built once, on the first call, so every caller gets the same object naming OH010MS and
    // OH010DT, their keys and the caption of each field.
    static const history::Kind kind{
        QStringLiteral("OHI010"), QStringLiteral("레시피"), {QStringLiteral("RECI_CODE")}, QStringLiteral("RECI_CODE"),
        QStringLiteral("OH010MS"),
        {{"RECI_DATE", "작성일자"}, {"MENU_ITEM", "메뉴명"}, {"MENU_PRICE", "판매가"}, {"PORTION", "Portion"},
         {"LOSS", "Loss"}, {"COST_SUM", "단가합계"}, {"COST_PER", "Cost Per"}, {"PREP_INST", "조리방법"}},
        QStringLiteral("OH010DT"), QStringLiteral("RECI_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"ITEM_QTY", "소요량"}, {"ITEM_COST", "금액"}, {"RECI_BIGO", "비고"}},
    };
    return kind;
}

const StatusGate &RecipeGate()
{
    static const StatusGate gate{QString::fromLatin1(kState), {QString::fromLatin1(kLock)}, {}, kMsgDeletedMeanwhile};
    return gate;
}

RecipeFigures writeRecipe(db::Connection &conn, RecipeDraft &draft)
{
    // Check runs before the transaction and fits the draft in place, so a refused draft writes
    // nothing and the figures are worked out from the fitted lines.
    Check(draft);
    const RecipeFigures figures = Figures(CostSumOf(draft.lines), draft.loss, draft.menuPrice);
    db::Transaction tx(conn);
    // A recipe being changed is taken first: read as it was, it stays so until the save ends.
    if (!draft.reciCode.isEmpty())
        db::exec(conn, QString::fromLatin1(kLock), {{QStringLiteral("RECI_CODE"), draft.reciCode}});
    // Created after the lock and before any write; a new recipe has no key yet and gets empty
    // parameters.
    history::Change change(conn, RecipeHistory(),
                           draft.reciCode.isEmpty() ? Params{} : Params{{QStringLiteral("RECI_CODE"), draft.reciCode}});
    // Binds the same header fields for both the insert and the update. It reads draft.reciCode at
    // the moment it is called, so the insert sees the code just taken inside the callback.
    const auto bindHeader = [&](db::Query &q) -> db::Query & {
        q.bind(QStringLiteral("RECI_CODE"), draft.reciCode)
            .bind(QStringLiteral("MENU_ITEM"), draft.menuItem)
            .bind(QStringLiteral("RECI_DATE"), draft.reciDate)
            .bind(QStringLiteral("COST_SUM"), db::figureText("OH010MS", "COST_SUM", figures.costSum))
            .bind(QStringLiteral("PORTION"), draft.portion)
            .bind(QStringLiteral("COST_PER"), db::figureText("OH010MS", "COST_PER", figures.costPer))
            .bind(QStringLiteral("LOSS"), draft.loss)
            .bind(QStringLiteral("MENU_PRICE"), draft.menuPrice)
            .bind(QStringLiteral("PREP_INST"), draft.prepInst);
        sql::BindAudit(q);
        return q;
    };
    if (draft.reciCode.isEmpty()) {
        InsertWithNextSerial(conn, [&] {
            draft.reciCode = CodeAfter(db::Query::scalar(conn, QString::fromLatin1(kLastCode)));
            db::Query q(conn, QString::fromLatin1(kInsertHeader));
            bindHeader(q).exec();
        });
    } else {
        db::Query q(conn, QString::fromLatin1(kUpdateHeader));
        // An update that touches no row means no recipe has this code any more; the throw leaves
        // the transaction uncommitted.
        if (bindHeader(q).exec().rowsAffected() == 0)
            throw EDocumentRefused(kMsgDeletedMeanwhile);
    }
    // The lines are replaced whole: the old ones are deleted and the draft's lines are inserted in
    // draft order with RECI_SEQ running 1..n.
    db::exec(conn, QString::fromLatin1(kDeleteLines), {{QStringLiteral("RECI_CODE"), draft.reciCode}});
    int seq = 0;
    for (const RecipeLine &line : std::as_const(draft.lines)) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        q.bind(QStringLiteral("RECI_CODE"), draft.reciCode)
            .bind(QStringLiteral("RECI_SEQ"), ++seq)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode.trimmed())
            .bind(QStringLiteral("ITEM_QTY"), line.itemQty)
            .bind(QStringLiteral("ITEM_COST"), line.itemCost)
            .bind(QStringLiteral("RECI_BIGO"), line.remark);
        sql::BindAudit(q).exec();
    }
    // The history change is closed with the final code, which for a new recipe only exists at this
    // point.
    change.written({{QStringLiteral("RECI_CODE"), draft.reciCode}});
    tx.commit();
    return figures;
}

RecipeDraft readRecipe(db::Connection &conn, const QString &reciCode)
{
    RecipeDraft draft;
    db::Query head(conn, QString::fromLatin1(kHeader));
    head.bind(QStringLiteral("RECI_CODE"), reciCode).exec();
    if (!head.next())
        throw EDocumentRefused(kMsgDeletedMeanwhile);
    draft.reciCode = head.text(QStringLiteral("RECI_CODE"));
    draft.reciDate = head.text(QStringLiteral("RECI_DATE"));
    draft.menuItem = head.text(QStringLiteral("MENU_ITEM"));
    draft.menuPrice = head.number(QStringLiteral("MENU_PRICE"));
    draft.portion = int(head.number(QStringLiteral("PORTION")));
    draft.loss = head.number(QStringLiteral("LOSS"));
    draft.prepInst = head.text(QStringLiteral("PREP_INST"));
    db::Query lines(conn, QString::fromLatin1(kStoredLines));
    lines.bind(QStringLiteral("RECI_CODE"), reciCode).exec();
    while (lines.next())
        draft.lines.append({lines.text(QStringLiteral("ITEM_CODE")), lines.number(QStringLiteral("ITEM_QTY")),
                            lines.number(QStringLiteral("ITEM_COST")), lines.text(QStringLiteral("RECI_BIGO"))});
    return draft;
}

QString copyRecipe(db::Connection &conn, const QString &reciCode)
{
    db::Transaction tx(conn);
    // The read and the write share one transaction. Clearing the code makes writeRecipe take a new
    // one and store it back into copy, and Check applies to the copy as to any draft.
    RecipeDraft copy = readRecipe(conn, reciCode);
    copy.reciCode.clear();
    writeRecipe(conn, copy);
    tx.commit();
    return copy.reciCode;
}

void deleteRecipe(db::Connection &conn, const QString &reciCode)
{
    db::Transaction tx(conn);
    const Params key{{QStringLiteral("RECI_CODE"), reciCode}};
    // Created before the deletes, with the lines removed before the header; a header delete that
    // hits no row throws before the history records anything.
    history::Change change(conn, RecipeHistory(), key);
    db::exec(conn, QString::fromLatin1(kDeleteLines), key);
    if (db::exec(conn, QString::fromLatin1(kDeleteHeader), key) == 0)
        throw EDocumentRefused(kMsgDeletedMeanwhile);
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace recipes
