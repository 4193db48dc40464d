/*
 * Confirms inspection receipts as received, or takes the confirmation back, as an ApprovalScreen
 * driven by the ApprovalSpec that spec() builds. The list query finds receipt headers by
 * inspection date, supplier, receipt number and confirmed state, and the lines query shows the
 * chosen receipt's items. Before a run, belowZeroQuestion lists the cancellations that would push
 * stock below zero. Then, for each ticked document, act calls confirmReceipt with the panel's date
 * and employee, or reverseReceipt. documentShown puts the header's amount and tax under the lines
 * grid.
 */
#include "modules/receiving/OCI020.h"

#include "framework/SharedSql.h"
#include "modules/receiving/ReceiptWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

using namespace receiving;

namespace {

// Column positions in the lines grid: ITEM_NAME is 2, AMT is 7 and TAX_AMT is 8. The count footer
// and documentShown use them, so they must follow the column list in spec().
enum Line { ItemName = 2, Amount = 7, Tax = 8 };

// PUT_STATE is compared with 'Y' when PUT_DATE is set and 'N' when it is not. The choice "전  체"
// passes an empty value, which as a LIKE prefix matches both states. Supplier and receipt number
// are prefix matches too.
const QString kSelect = QStringLiteral(R"(SELECT '0' SEL, A.INSP_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.INSP_NUM, A.INSP_NO, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, A.INSP_EMP_NO,
  (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.INSP_EMP_NO) INSP_EMP_NO_NM, A.INSP_NAME,
  A.PUT_DATE, A.PUT_EMP_NO, (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.PUT_EMP_NO) PUT_EMP_NO_NM,
  A.PUT_AMT, A.TAX_AMT, A.SUM_AMT, A.STRG_GUBUN
FROM OC010MS A
WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND A.INSP_NO LIKE COALESCE(:INSP_NO,'') || '%'
  AND CASE WHEN A.PUT_DATE IS NULL THEN 'N' ELSE 'Y' END LIKE COALESCE(:PUT_STATE,'') || '%'
ORDER BY A.INSP_DATE, A.C_CODE, A.INSP_NUM)");

const QString kLines = QStringLiteral(R"(SELECT A.INSP_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.PUT_QTY,
  %1 SOOBUL_UNIT_NM, A.COST_AMT, A.AMT, A.TAX_AMT, A.REMARK, A.ORDE_NO, A.ORDE_SEQ
FROM OC010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.INSP_DATE = :INSP_DATE AND A.C_CODE = :C_CODE AND A.INSP_NUM = :INSP_NUM
ORDER BY A.INSP_SEQ)").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// A shared tail that names one receipt header by its three key fields. lockSql and stateSql both
// append it.
const QString kByKey = QStringLiteral(" WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM");

// Reads the three key fields from the document in the same order as keyFields.
ReceiptKey keyOf(const ApprovalDocument &doc)
{
    return {doc.text(QStringLiteral("INSP_DATE")), doc.text(QStringLiteral("C_CODE")), doc.text(QStringLiteral("INSP_NUM"))};
}

// The receipts to be cancelled whose reversal takes a stock below zero,
// named with their items; none, no question.
QString belowZeroQuestion(db::Connection &conn, const QList<ApprovalDocument> &ticked)
{
    QStringList found;
    for (const ApprovalDocument &doc : ticked) {
        // Documents being confirmed are skipped. Only those about to be cancelled are checked,
        // with one shortfallsOnReversal call each.
        if (doc.confirm)
            continue;
        // Each shortfall becomes a line with the receipt number, the item, and the stock before
        // and after reversal, shown with up to five decimals.
        for (const Shortfall &s : shortfallsOnReversal(conn, keyOf(doc)))
            found << QStringLiteral("[%1] %2 : %3 → %4").arg(doc.text(QStringLiteral("INSP_NO")), s.itemName,
                                                          widgets::formatNumber(s.stock, QStringLiteral("#,##0.#####")),
                                                          widgets::formatNumber(s.after, QStringLiteral("#,##0.#####")));
    }
    if (found.isEmpty())
        return {};
    // At most ten lines are listed. With 13 shortfalls, the first 10 are shown, followed by "외
    // 3건".
    constexpr int kShown = 10;
    if (found.size() > kShown) {
        const qsizetype more = found.size() - kShown;
        found = found.mid(0, kShown);
        found << QStringLiteral("외 %1건").arg(more);
    }
    return QStringLiteral("입고취소하면 다음 품목의 재고가 0보다 적어집니다.\n\n%1\n\n입고취소 하시겠습니까?")
        .arg(found.join(u'\n'));
}

// The list's column groups span columns 9–10 (both inspectors) and 11–13 (receiving date and
// employee), and its count footer sits under column 0. A list row counts as confirmed when
// PUT_DATE is not empty.
ApprovalSpec spec()
{
    using Field = ListSearchField;
    using namespace widgets;
    return {
        .caption = QStringLiteral("입고 확정"),
        .search = {{QStringLiteral("검수기간"), QStringLiteral("medINSP_DATE_S"), QStringLiteral("INSP_DATE_S"), Field::Date},
                   {QStringLiteral("~"), QStringLiteral("medINSP_DATE_E"), QStringLiteral("INSP_DATE_E"), Field::Date},
                   {QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_NM_S")},
                   {{}, QStringLiteral("edtC_CODE_S"), QStringLiteral("C_CODE"), Field::Text, 10, 70, true},
                   {QStringLiteral("입고번호"), QStringLiteral("edtINSP_NO_S"), QStringLiteral("INSP_NO"), Field::Code, 15, 110},
                   {QStringLiteral("확정구분"), QStringLiteral("cobAPPR_GUBUN"), QStringLiteral("PUT_STATE"), Field::Choice, 0, 0,
                    false,
                    {{QStringLiteral("전  체"), {}}, {QStringLiteral("확  정"), QStringLiteral("Y")},
                     {QStringLiteral("미확정"), QStringLiteral("N")}}}},
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOC010MS"),
                 {
                     {"SEL", "선택", 36, {}, col::Tick | col::Center},           // 0
                     {"INSP_DATE", "검수일자", 80, "yyyy-mm-dd", col::Sortable},
                     {"C_CODE", "거래처코드", 0},
                     {"C_CODE_NM", "거래처명", 140, {}, col::Sortable},
                     {"INSP_NUM", "검수넘버", 0},
                     {"INSP_NO", "입고번호", 100},                                // 5
                     {"STRG_CODE", "창고코드", 0},
                     {"STRG_CODE_NM", "입고창고", 100, {}, col::Sortable},
                     {"INSP_EMP_NO", "검수사번", 0},
                     {"INSP_EMP_NO_NM", "검수자", 70},
                     {"INSP_NAME", "업체검수자", 80},                             // 10
                     {"PUT_DATE", "입고일자", 80, "yyyy-mm-dd", col::Sortable},
                     {"PUT_EMP_NO", "입고사번", 0},
                     {"PUT_EMP_NO_NM", "입고사원", 70},
                     {"PUT_AMT", "금  액", 90, "#,##0"},
                     {"TAX_AMT", "부가세액", 80, "#,##0"},                         // 15
                     {"SUM_AMT", "합계금액", 90, "#,##0"},
                     {"STRG_GUBUN", "입고즉시출고", 0},
                 },
                 {{QStringLiteral("검  수  확  인"), 9, 10}, {QStringLiteral("입  고  확  인"), 11, 13}},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOC010DT"),
                  {
                      {"INSP_SEQ", "순번", 0},
                      {"ITEM_CODE", "품목코드", 0},
                      {"ITEM_NAME", "품 목 명", 170},
                      {"ITEM_STANDARD1", "규    격", 110},
                      {"PUT_QTY", "수량", 70, "#,##0.0"},
                      {"SOOBUL_UNIT_NM", "단위", 50},
                      {"COST_AMT", "단  가", 90, "#,##0.0000"},
                      {"AMT", "금  액", 90, "#,##0"},
                      {"TAX_AMT", "부가세액", 80, "#,##0"},
                      {"REMARK", "비    고", 140},
                      {"ORDE_NO", "발주번호", 0},
                      {"ORDE_SEQ", "발주품목순번", 0},
                  },
                  {}, 0, {{QStringLiteral("갯수"), ItemName}}},
        .panel = {.title = QStringLiteral("[ 입고확인 ]"),
                  .dateLabel = QStringLiteral("입고일자"),
                  .dateObject = QStringLiteral("medPUT_DATE"),
                  .employeeObject = QStringLiteral("edtPUT_EMP_NO"),
                  .confirmCaption = QStringLiteral("입고확정"),
                  .cancelCaption = QStringLiteral("입고취소"),
                  .dateMissing = QStringLiteral("입고일자는 반드시 입력하세요"),
                  .employeeMissing = QStringLiteral("입고확인자는 반드시 입력하세요"),
                  .tickAll = true,
                  .progress = true},
        .numberField = QStringLiteral("INSP_NO"),
        .numberLabel = QStringLiteral("입고번호"),
        .keyFields = {QStringLiteral("INSP_DATE"), QStringLiteral("C_CODE"), QStringLiteral("INSP_NUM")},
        // Taking the row first makes another workstation's run on it wait for
        // this one, or this one see what the other committed.
        .lockSql = QStringLiteral("UPDATE OC010MS SET PUT_DATE = PUT_DATE") + kByKey,
        .stateSql = QStringLiteral("SELECT INSP_NO, PUT_DATE, PUT_EMP_NO FROM OC010MS") + kByKey,
        .confirmed = [](const RecordSet &list, int row) { return !list.value(row, QStringLiteral("PUT_DATE")).toString().isEmpty(); },
        .openDayOnly = true,
        .act = [](db::Connection &conn, const ApprovalDocument &doc) {
            // The panel's date and employee are used only for confirming; reversing needs nothing
            // but the key.
            if (doc.confirm)
                confirmReceipt(conn, keyOf(doc), doc.date, doc.empNo);
            else
                reverseReceipt(conn, keyOf(doc));
        },
        .askFirst = belowZeroQuestion,
        .history = &ReceiptHistory(),
    };
}

} // namespace

// Only the supplier search button gets a lookup, and it fills edtC_CODE_S and edtC_CODE_NM_S.
TfrmOCI020::TfrmOCI020(QWidget *parent) : ApprovalScreen(QStringLiteral("OCI020"), spec(), parent)
{
    InstallLookups({lookup::Supplier(QStringLiteral("pbtnC_CODE_S"),
                                     {QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")}, false)});
}

// Copies the shown receipt's PUT_AMT and TAX_AMT from its list row into the lines grid's footer,
// under AMT and TAX_AMT. A row below 0, when no document is shown, clears both.
void TfrmOCI020::documentShown(int row)
{
    const auto amount = [&](const char *field) {
        return row >= 0 ? widgets::formatNumber(listRecords()->value(row, QLatin1String(field)).toDouble(), QStringLiteral("#,##0"))
                        : QString();
    };
    linesGrid()->setFooterText(0, Amount, amount("PUT_AMT"));
    linesGrid()->setFooterText(0, Tax, amount("TAX_AMT"));
}

#include "moc_OCI020.cpp"
