/*
 * Builds the purchase-order confirmation screen by handing a filled-in ApprovalSpec to
 * ApprovalScreen. The spec supplies the search fields, the list query over OB010MS with a
 * status-name column, the order-line grid, and the confirm/cancel panel. It also supplies the SQL
 * that locks and rereads one order by its three-part key. Confirming or cancelling an order calls
 * confirmOrder with that key, the chosen state, the employee number and the date. The constructor
 * then adds a supplier lookup and colours confirmed rows.
 */
#include "modules/orders/OBI020.h"

#include "db/Query.h"
#include "framework/SharedSql.h"
#include "modules/orders/OrderCommon.h"
#include "modules/orders/OrderWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

using namespace orders;

namespace {

// 7 is the position of APPR_GUBUN_NM in the list columns; the styler in the constructor relies on
// that order.
enum Column { StatusName = 7 };

// %1 becomes the status-name expression for A.APPR_GUBUN. Each filter is a prefix LIKE in which a
// null parameter turns into '', so an empty field matches every row. A null APPR_GUBUN is compared
// as '', so only an empty state choice includes those orders.
const QString kSelect = QStringLiteral(R"(SELECT '0' SEL, A.ORDE_DATE, A.ORDE_NUM, A.ORDE_NO, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = B.STRG_CODE) STRG_NAME,
  %1 APPR_GUBUN_NM, A.APPR_DATE, A.APPR_EMP_NO,
  (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.APPR_EMP_NO) APPR_EMP_NO_NM,
  A.GIVE_TERM, A.PAYM_TERM, A.DELI_TERM, A.REPA_TERM, A.ORDE_AMT, A.PUT_DATE, A.ORDE_CHAR, A.ORDE_TEL, A.REMARK,
  A.APPR_GUBUN
FROM OB010MS A LEFT JOIN OA010MS B ON B.PURC_NO = A.PURC_NO
WHERE A.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND A.ORDE_NO LIKE COALESCE(:ORDE_NO,'') || '%'
  AND COALESCE(A.APPR_GUBUN,'') LIKE COALESCE(:APPR_GUBUN,'') || '%'
ORDER BY A.ORDE_DATE, A.C_CODE, A.ORDE_NUM)").arg(sql::OrderStatusNameSql(QStringLiteral("A.APPR_GUBUN")));

// Appended to both the lock and the state query, so both address exactly the order given by date,
// supplier and number.
const QString kByKey = QStringLiteral(" WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE AND ORDE_NUM = :ORDE_NUM");

// The group headers cover list columns 7–10, 11–14 and 16–18, so adding or moving a column shifts
// them. The lock query sets APPR_GUBUN to itself, which writes the row without changing any value.
// An order counts as confirmed when APPR_GUBUN is '2'.
ApprovalSpec spec()
{
    using Field = ListSearchField;
    using namespace widgets;
    QVector<GridColumn> lineColumns = orderLineColumns(QStringLiteral("비    고"));
    return {
        .caption = QStringLiteral("구매발주 확정"),
        .search = {{QStringLiteral("발주기간"), QStringLiteral("medORDE_DATE_S"), QStringLiteral("ORDE_DATE_S"), Field::Date},
                   {QStringLiteral("~"), QStringLiteral("medORDE_DATE_E"), QStringLiteral("ORDE_DATE_E"), Field::Date},
                   {QStringLiteral("발주번호"), QStringLiteral("edtORDE_NO_S"), QStringLiteral("ORDE_NO"), Field::Code, 15},
                   StateChoice({QStringLiteral("전    체"), QStringLiteral("확정취소"), QStringLiteral("확    정"),
                                QStringLiteral("미 확 정")}, 100),
                   {QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_NM")},
                   {{}, QStringLiteral("edtC_CODE"), QStringLiteral("C_CODE"), Field::Text, 10, 70, true}},
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOB010MS"),
                 {
                     {"SEL", "선택", 36, {}, col::Tick | col::Center},                       // 0
                     {"ORDE_DATE", "발주일자", 80, "yyyy-mm-dd", col::Sortable},              // 1
                     {"ORDE_NUM", "", 0},
                     {"ORDE_NO", "발주번호", 100},
                     {"C_CODE", "", 0},
                     {"C_CODE_NM", "거래처명", 130, {}, col::Sortable},                      // 5
                     {"STRG_NAME", "창고명", 90},
                     {"APPR_GUBUN_NM", "구 분", 70, {}, col::Center | col::Sortable},        // 7
                     {"APPR_DATE", "일 자", 80, "yyyy-mm-dd"},
                     {"APPR_EMP_NO", "", 0},
                     {"APPR_EMP_NO_NM", "사 원", 70},                                         // 10
                     {"GIVE_TERM", "", 0},
                     {"PAYM_TERM", "지불조건", 90},
                     {"DELI_TERM", "인도조건", 90},
                     {"REPA_TERM", "", 0},                                                     // 14
                     {"ORDE_AMT", "금  액", 90, "#,##0"},
                     {"PUT_DATE", "납기예정", 80, "yyyy-mm-dd"},                              // 16
                     {"ORDE_CHAR", "", 0},
                     {"ORDE_TEL", "연락처", 90},                                               // 18
                     {"REMARK", "비고", 140},
                     {"APPR_GUBUN", "", 0},
                 },
                 {{QStringLiteral("발 주 확 정"), 7, 10}, {QStringLiteral("계 약 조 건"), 11, 14},
                  {QStringLiteral("발 주 담 당"), 16, 18}}},
        .linesSql = orderLinesSql(),
        .lines = {QStringLiteral("rgdOB010DT"), lineColumns, {}, 2, {{QStringLiteral("갯수"), 1}}},
        .panel = {.title = QStringLiteral("[ 발주확정 ]"),
                  .dateLabel = QStringLiteral("확정일자"),
                  .dateObject = QStringLiteral("medAPPR_DATE"),
                  .employeeObject = QStringLiteral("edtAPPR_EMP_NO"),
                  .confirmCaption = QStringLiteral("발주확정"),
                  .cancelCaption = QStringLiteral("발주취소"),
                  .dateMissing = QStringLiteral("의뢰일자는 반드시 입력하세요"),
                  .employeeMissing = QStringLiteral("사원번호는 반드시 입력하세요")},
        .numberField = QStringLiteral("ORDE_NO"),
        .numberLabel = QStringLiteral("발주번호"),
        .keyFields = {QStringLiteral("ORDE_DATE"), QStringLiteral("C_CODE"), QStringLiteral("ORDE_NUM")},
        .lockSql = QStringLiteral("UPDATE OB010MS SET APPR_GUBUN = APPR_GUBUN") + kByKey,
        .stateSql = QStringLiteral("SELECT ORDE_NO, APPR_GUBUN FROM OB010MS") + kByKey,
        .confirmed = ConfirmedWhen(QStringLiteral("APPR_GUBUN"), QStringLiteral("2")),
        .act = [](db::Connection &conn, const ApprovalDocument &doc) {
            // The key is read by position in keyFields order (ORDE_DATE, C_CODE, ORDE_NUM), so
            // reordering keyFields would pass the values to confirmOrder in the wrong order.
            confirmOrder(conn, {doc.key.at(0).second, doc.key.at(1).second, doc.key.at(2).second}, doc.confirm,
                         doc.empNo, doc.date);
        },
        .mark = MarkState(&sql::OrderStatusName, true),
        .failure = FailureForm::Quiet,
        .history = &OrderHistory(),
    };
}

} // namespace

TfrmOBI020::TfrmOBI020(QWidget *parent) : ApprovalScreen(QStringLiteral("OBI020"), spec(), parent)
{
    panRecordCount->hide();
    // Picking a supplier fills both the code and the name edit used by the search.
    InstallLookups({lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("edtC_CODE"), QStringLiteral("edtC_CODE_NM")}, false)});
    // A confirmed order's state is written in blue.
    listGrid()->setCellStyler([list = listRecords()](int column, int row, widgets::CellStyle &style) {
        // The status name is compared with the padded label "확    정" exactly, spaces included, so
        // a different spacing leaves the row uncoloured.
        if (column == StatusName && list->value(row, QStringLiteral("APPR_GUBUN_NM")).toString() == QLatin1String("확    정"))
            style.foreground = QColor(Qt::blue);
    });
}

#include "moc_OBI020.cpp"
