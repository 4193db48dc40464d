/*
 * Builds the table specs of four stock printouts. stockTable gives each one the shared landscape
 * look, fonts, shading and three condition labels, and itemColumns supplies the leading item
 * columns. monthSummary appends the month's quantity and amount columns for OEP020 and OEP030.
 * OEP050 builds six headed groups in a loop, and OEP060 lists warehouses instead of items. Each
 * spec's sums name the columns totalled in its summary row.
 */
#include "modules/stock/StockPrintout.h"

#include "widgets/Format.h"

namespace stock {

namespace {

// Quantities print with one decimal, amounts as whole numbers and unit costs with four decimals.
const QString kQty = QStringLiteral("#,##0.0");
const QString kAmt = QStringLiteral("#,##0");
const QString kCost = QStringLiteral("#,##0.0000");

using Kind = TableColumn::Kind;

TableSpec stockTable(const char *programId, const char *title, QVector<TableColumn> columns)
{
    TableSpec s{QString::fromLatin1(programId), QString::fromUtf8(title), QPageLayout::Landscape, std::move(columns)};
    s.look.ruled = false;
    s.look.shaded = true;
    s.look.headingHeight = 40;
    s.look.lineHeight = 18;
    s.look.inset = 1;
    s.look.headingFont = reports::reportPixelFont(QStringLiteral("굴림"), 12, true);
    s.look.lineFont = reports::reportPixelFont(QStringLiteral("굴림"), 11);
    s.look.headingFill = QColor(230, 230, 230);
    s.conditions = {{"qrlYYMM", "◆년    월 : "}, {"qrlSTRG", "◆창    고 : "}, {"qrlDIVIDE", "◆품목유형 : "}};
    return s;
}

// These four columns take indices 0–3, so every heading index after them counts from 4.
QVector<TableColumn> itemColumns()
{
    return {{"ITEM_CODE", "품목코드", 7},
            {"ITEM_NAME", "품 목 명", 10.5, Kind::Wrapped},
            {"ITEM_STANDARD1", "규    격", 7, Kind::Wrapped},
            {"SOOBUL_UNIT_NM", "단위", 3.5}};
}

TableSpec monthSummary(const char *programId, const char *title)
{
    TableSpec s = stockTable(programId, title, itemColumns());
    s.columns += {{"OVER_QTY", "수량", 6, Kind::Number, kQty},
                  {"OVER_AMT", "금  액", 8, Kind::Number, kAmt},
                  {"CURR_PUT_QTY", "입고", 6, Kind::Number, kQty},
                  {"CURR_DELI_QTY", "출고", 6, Kind::Number, kQty},
                  {"CURR_RETU_QTY", "반품", 6, Kind::Number, kQty},
                  {"MOVE_PUT_QTY", "입고", 6, Kind::Number, kQty},
                  {"MOVE_DELI_QTY", "출고", 6, Kind::Number, kQty},
                  {"STOC_QTY", "현재고", 6, Kind::Number, kQty},
                  {"STOCK_COST", "단  가", 10, Kind::Number, kCost},
                  {"STOC_AMT", "재고금액", 9, Kind::Number, kAmt}};
    // After the four item columns, OVER_QTY and OVER_AMT sit at 4 and 5, and MOVE_PUT_QTY and
    // MOVE_DELI_QTY sit at 9 and 10. Inserting a column before them shifts both ranges.
    s.headings = {{"전월재고", 4, 5}, {"이동/불출", 9, 10}};
    // Items of different units: the total is of the amount only.
    s.sums = {"STOC_AMT"};
    return s;
}

// A figure left empty on a line without a daily cost.
std::function<QString(const reports::Row &)> withCost(const QString &field, const QString &format)
{
    // A cell is blanked when STOCK_COST is either empty text or a number equal to zero. Otherwise
    // it is the field formatted with the column's own format.
    return [field, format](const reports::Row &row) {
        return row.text(QStringLiteral("STOCK_COST")).isEmpty() || row.number(QStringLiteral("STOCK_COST")) == 0
                   ? QString() : widgets::formatNumber(row.number(field), format);
    };
}

} // namespace

TableSpec OEP020() { return monthSummary("OEP020", "창고별 재고 집계표"); }

TableSpec OEP030()
{
    TableSpec s = monthSummary("OEP030", "품목별 재고 집계표");
    // Only the unit cost and stock amount columns switch to the blanking text. Every other column
    // keeps its plain number formatting.
    for (TableColumn &c : s.columns)
        if (c.field == QLatin1String("STOCK_COST") || c.field == QLatin1String("STOC_AMT"))
            c.text = withCost(c.field, c.format);
    return s;
}

TableSpec OEP050()
{
    TableSpec s = stockTable("OEP050", "재고수불명세서", itemColumns());
    // Each row holds a heading, a quantity field, the quantity's title and an amount field.
    const char *const parts[][4] = {{"전월재고", "OVER_QTY", "수량", "OVER_AMT"},   {"당월입고", "PUT_QTY", "수량", "PUT_AMT"},
                                    {"당월출고", "DELI_QTY", "수량", "DELI_AMT"},   {"이동입고", "MOVE_IN_QTY", "입고", "MOVE_IN_AMT"},
                                    {"이동출고", "MOVE_OUT_QTY", "출고", "MOVE_OUT_AMT"}, {"당월재고", "STOC_QTY", "수량", "STOC_AMT"}};
    for (const auto &p : parts) {
        // first is the group's first index before appending. The first group starts at 4, giving
        // OVER_QTY 4 and OVER_AMT 5, so its heading is 4..5. The stock group gets STOCK_COST in
        // between, so it spans 14..16.
        const int first = int(s.columns.size());
        s.columns.append({QString::fromLatin1(p[1]), QString::fromUtf8(p[2]), 5, Kind::Number, kQty});
        if (QByteArray(p[1]) == "STOC_QTY")
            s.columns.append({"STOCK_COST", "단  가", 10, Kind::Number, kCost});
        s.columns.append({QString::fromLatin1(p[3]), "금  액", 8, Kind::Number, kAmt});
        // Only amounts are summed, never quantities or unit cost.
        s.sums.append(QString::fromLatin1(p[3]));
        s.headings.append({QString::fromUtf8(p[0]), first, int(s.columns.size()) - 1});
    }
    return s;
}

TableSpec OEP060()
{
    TableSpec s = stockTable("OEP060", "창고별 수불금액 집계표",
                             {{"STRG_CODE", "코드", 5},
                              {"STRG_NAME", "창 고 명", 14, Kind::Wrapped},
                              {"OVER_AMT", "전월재고금액", 9, Kind::Number, kAmt},
                              {"PUT_AMT", "당월입고금액", 9, Kind::Number, kAmt},
                              {"DELI_AMT", "당월출고금액", 9, Kind::Number, kAmt},
                              {"MOVE_IN_AMT", "이동입고금액", 9, Kind::Number, kAmt},
                              {"MOVE_OUT_AMT", "이동출고금액", 9, Kind::Number, kAmt},
                              {"STOC_AMT", "재고금액", 9, Kind::Number, kAmt}});
    // Every amount column is summed. The code and name columns are not.
    s.sums = {"OVER_AMT", "PUT_AMT", "DELI_AMT", "MOVE_IN_AMT", "MOVE_OUT_AMT", "STOC_AMT"};
    return s;
}

} // namespace stock
