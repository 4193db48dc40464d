/*
 * Serves the material ledger to a screen and to two printed reports. LedgerSql groups OP040MS rows
 * by date, material, kind and document number and spreads their sums over receipt, issue and
 * correction columns by kind. LedgerColumns lays that result out for the grid. buildLedger turns
 * the report parameters into bind values and condition lines, prints the same query in a landscape
 * table and chooses which columns are totalled. The two report entry points call it with their own
 * program id and title.
 */
#include "modules/materials/MaterialLedger.h"

#include "db/Query.h"
#include "framework/TablePrintout.h"

#include <QDate>

namespace materials {

namespace {

// Sums stay at the five decimals of the columns on both engines.
const char *const kLedger =
    "SELECT A.INSP_DATE, A.ITEM_CODE, MAX(B.ITEM_NAME) ITEM_NAME, MAX(B.ITEM_STANDARD1) ITEM_STANDARD, "
    "       A.GUBUN, A.INSP_NUM, "
    "       CASE WHEN A.GUBUN = 'I' THEN ROUND(SUM(A.PUT_QTY), 5) ELSE 0 END IN_QTY, "
    "       CASE WHEN A.GUBUN = 'I' THEN ROUND(SUM(A.COST_AMT), 5) ELSE 0 END IN_COST, "
    "       CASE WHEN A.GUBUN = 'I' THEN ROUND(SUM(A.PUT_QTY * A.COST_AMT), 5) ELSE 0 END IN_AMT, "
    "       CASE WHEN A.GUBUN = 'O' THEN ROUND(SUM(A.PUT_QTY), 5) ELSE 0 END OUT_QTY, "
    "       CASE WHEN A.GUBUN = 'O' THEN ROUND(SUM(A.COST_AMT), 5) ELSE 0 END OUT_COST, "
    "       CASE WHEN A.GUBUN = 'M' THEN ROUND(SUM(A.PUT_QTY), 5) ELSE 0 END MO_QTY, "
    "       CASE WHEN A.GUBUN = 'M' THEN ROUND(SUM(A.COST_AMT), 5) ELSE 0 END MO_COST, "
    "       MAX(A.STOC_QTY) STOC_QTY, MAX(A.BIGO1) BIGO1 "
    "  FROM OP040MS A JOIN OP020MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.STRG_CODE = :STRG_CODE "
    "   AND (COALESCE(:ITEM_CODE,'') = '' OR A.ITEM_CODE = :ITEM_CODE) "
    "   AND A.INSP_DATE BETWEEN :DATE_S AND :DATE_E "
    " GROUP BY A.INSP_DATE, A.ITEM_CODE, A.GUBUN, A.INSP_NUM "
    " ORDER BY MAX(B.ITEM_NAME), A.ITEM_CODE, A.INSP_DATE, A.INSP_NUM";

// These grid number patterns each show up to five decimals. kQty keeps at least one (1234 shows as
// 1,234.0), kPrice at least four (1,234.0000) and kAmount none (1,234).
const char *const kQty = "#,##0.0####";
const char *const kPrice = "#,##0.0000#";
const char *const kAmount = "#,##0.#####";

} // namespace

// Because GUBUN is a group key, each row carries figures in only one set of columns and zeros in
// the others. A material code that is empty or null matches every material of the warehouse. When
// a document has one line per material, as the write path requires, each group is a single line
// and its price sum is that line's price.
QString LedgerSql() { return QString::fromLatin1(kLedger); }

// Issue and correction prices are left out of the grid, though the query returns them.
QVector<widgets::GridColumn> LedgerColumns()
{
    using namespace widgets;
    return {
        // field            title        width  format   options
        {"INSP_DATE",      "등록일자",     80,  "yyyy-mm-dd", col::BlankRepeats | col::Center},
        {"ITEM_CODE",      "품목코드",     70},
        {"ITEM_NAME",      "품목명",      150},
        {"ITEM_STANDARD",  "규격",        100},
        {"IN_QTY",         "입고수량",     75,  kQty},
        {"IN_COST",        "단가",         85,  kPrice},
        {"IN_AMT",         "금액",         90,  kAmount},
        {"OUT_QTY",        "출고수량",     75,  kQty},
        {"MO_QTY",         "정정수량",     75,  kQty},
        {"STOC_QTY",       "재고수량",     75,  kQty},
        {"BIGO1",          "비  고",      150},
    };
}

} // namespace materials

namespace reports {

namespace {

// MAX returns one row even for an unknown code, with a NULL name.
const char *const kWarehouse = "SELECT MAX(STRG_NAME) FROM OX060MS WHERE STRG_CODE = :STRG_CODE";
const char *const kMaterial = "SELECT MAX(ITEM_NAME) FROM OP020MS WHERE ITEM_CODE = :ITEM_CODE";

QString isoDate(const QString &text)
{
    const QString digits = QString(text).remove(u'-').trimmed();
    const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// An empty code prints as 전체 (all); otherwise it prints the code, a space and the looked-up name.
QString named(db::Connection &conn, const char *sql, const QString &param, const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("전체");
    return code + QLatin1Char(' ') + db::Query::scalar(conn, QString::fromLatin1(sql), {{param, code}});
}

// One material's quantities add up; across materials only the amounts do.
Document buildLedger(db::Connection &conn, const QStringList &parameters, const QString &programId, const QString &title)
{
    using Kind = TableColumn::Kind;
    // Parameters come in the order material, warehouse, from, to; a missing one reads as empty.
    const QString item = parameters.value(0).trimmed();
    const QString strg = parameters.value(1).trimmed();
    const QString from = isoDate(parameters.value(2)), to = isoDate(parameters.value(3));
    const QString qty = QStringLiteral("#,##0.0####");
    // The totalled columns follow from the material code. An empty code totals IN_AMT only;
    // otherwise IN_QTY, IN_AMT and OUT_QTY are totalled.
    TablePrintout p({programId, title, QPageLayout::Landscape,
                     {{"INSP_DATE", "등록일자", 9, Kind::Centred},
                      {"ITEM_CODE", "품목코드", 8, Kind::Centred},
                      {"ITEM_NAME", "품 목 명", 18, Kind::Wrapped},
                      {"ITEM_STANDARD", "규    격", 12, Kind::Wrapped},
                      {"IN_QTY", "입고수량", 8, Kind::Number, qty},
                      {"IN_COST", "단    가", 10, Kind::Number, QStringLiteral("#,##0.0000#")},
                      {"IN_AMT", "금    액", 11, Kind::Number, QStringLiteral("#,##0.#####")},
                      {"OUT_QTY", "출고수량", 8, Kind::Number, qty},
                      {"MO_QTY", "정정수량", 8, Kind::Number, qty},
                      {"STOC_QTY", "재고수량", 8, Kind::Number, qty},
                      {"BIGO1", "비    고", 14, Kind::Wrapped}},
                     {{QStringLiteral("입    고"), 4, 6}},
                     item.isEmpty() ? QStringList{QStringLiteral("IN_AMT")}
                                    : QStringList{QStringLiteral("IN_QTY"), QStringLiteral("IN_AMT"), QStringLiteral("OUT_QTY")},
                     true, {},
                     {{QStringLiteral("qrlStrg"), QStringLiteral("◆창    고 : ")},
                      {QStringLiteral("qrlItem"), QStringLiteral("◆품    목 : ")},
                      {QStringLiteral("qrlPeriod"), QStringLiteral("◆기    간 : ")}}});
    // The three condition texts match the three labels qrlStrg, qrlItem and qrlPeriod in order.
    p.setConditions({named(conn, kWarehouse, QStringLiteral("STRG_CODE"), strg),
                     named(conn, kMaterial, QStringLiteral("ITEM_CODE"), item), from + QStringLiteral(" ~ ") + to});
    p.qryQuery = materials::LedgerSql();
    // The screen's query is reused, so the screen and both reports show the same rows.
    return p.build(conn, {{QStringLiteral("STRG_CODE"), strg},
                          {QStringLiteral("ITEM_CODE"), item},
                          {QStringLiteral("DATE_S"), from},
                          {QStringLiteral("DATE_E"), to}});
}

} // namespace

Document buildMaterialStatement(db::Connection &conn, const QStringList &parameters)
{
    return buildLedger(conn, parameters, QStringLiteral("OPP050"), QStringLiteral("자 재 수 불 현 황"));
}

Document buildMaterialLedger(db::Connection &conn, const QStringList &parameters)
{
    return buildLedger(conn, parameters, QStringLiteral("OPS060"), QStringLiteral("품목별 자재수불부"));
}

} // namespace reports
