/*
 * Sets up the purchase request approval screen entirely through one spec handed to ApprovalScreen.
 * The spec covers the search fields, the request list and its lines grid, the confirm and cancel
 * panel, the SQL that locks and reads a request's state, and the action taken per request. A
 * request is identified by PURC_DATE, STRG_CODE and PURC_NUM: kByKey filters on them by name,
 * keyFields lists them, and the action hands them to ApproveRequest in that same order. The
 * constructor adds a warehouse lookup and colours urgent lines.
 */
#include "modules/requests/OAI020.h"

#include "db/Query.h"
#include "framework/SharedSql.h"
#include "modules/requests/RequestData.h"
#include "widgets/DataGrid.h"

using namespace requests;

namespace {

// A shared filter on the three key fields, appended to both the lock and the state statements.
const QString kByKey = QStringLiteral(" WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM");

// A fresh spec is built for each screen that is constructed.
ApprovalSpec spec()
{
    using Field = ListSearchField;
    using namespace widgets;
    // The search has a date range, a warehouse code with its read-only name, a request number and
    // a four-way state choice. The request list and lines come from the shared request SQL.
    return {
        .caption = QStringLiteral("구매의뢰 승인"),
        .search = {{QStringLiteral("의뢰기간"), QStringLiteral("medPURC_DATE_S"), QStringLiteral("PURC_DATE_S"), Field::Date},
                   {QStringLiteral("~"), QStringLiteral("medPURC_DATE_E"), QStringLiteral("PURC_DATE_E"), Field::Date},
                   {QStringLiteral("의뢰창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
                   {{}, QStringLiteral("edtSTRG_CODE_NM_S"), {}, Field::Text, 0, 120, true},
                   {QStringLiteral("의뢰번호"), QStringLiteral("edtPURC_NO_S"), QStringLiteral("PURC_NO"), Field::Code, 15, 120},
                   StateChoice({QStringLiteral("전    체"), QStringLiteral("승인취소"), QStringLiteral("승    인"),
                                QStringLiteral("미 결 재")}, 90)},
        .listSql = RequestHeadersSql(),
        .list = {QStringLiteral("rgdOA010MS"),
                 {
                     // field            title          width  format  options
                     {"SEL",            "선택",           36,  {},     col::Tick},
                     {"PURC_DATE",      "의뢰일자",        80,  {},     col::Sortable},
                     {"DEPT_CODE",      "부서코드",        60},
                     {"DEPT_CODE_NM",   "부서명",         110,  {},     col::Sortable},
                     {"STRG_CODE",      "창고코드",        60},
                     {"STRG_CODE_NM",   "의뢰창고",       120,  {},     col::Sortable},
                     {"PURC_NUM",       "",                0},
                     {"PLAN_DATE",      "입고예정",        80},
                     {"PURC_NO",        "의뢰번호",       110},
                     {"APPR_GUBUN",     "",                0},
                     {"APPR_GUBUN_NM",  "확정구분",        70},
                     {"APPR_DATE",      "확정일자",        80,  {},     col::Sortable},
                     {"APPR_EMP_NO",    "",                0},
                     {"APPR_EMP_NO_NM", "확정사원",        80},
                     {"REMARK",         "비고",           180},
                 },
                 {}, 0, {{QStringLiteral("갯수"), 0}}},
        .linesSql = RequestLinesSql(),
        .lines = {QStringLiteral("rgdOA010DT"),
                  {
                      {"PURC_SEQ",       "No",              0},
                      {"EMER_CHK",       "긴급",           36,  {},             col::Center},
                      {"ITEM_CODE",      "",                0},
                      {"ITEM_NAME",      "품 목 명",      160},
                      {"ITEM_STANDARD1", "규    격",      100},
                      {"QTY",            "수량",           70,  "#,##0.0"},
                      {"NEED_QTY",       "월소요량",        70,  "#,##0"},
                      {"GUMAE_UNIT_NM",  "단위",           40},
                      {"ESTI_AMT",       "예상단가",        90,  "#,##0.0000"},
                      {"REMARK",         "구매사유",       150},
                      {"COST_AMT",       "확정단가",        90,  "#,##0.0000"},
                      {"C_CODE_NM",      "거래처명",       120},
                      {"C_CODE",         "",                0},
                  },
                  {}, 3, {{QStringLiteral("갯수"), 1}}},
        .panel = {.title = QStringLiteral("[ 의뢰확정 ]"),
                  .dateLabel = QStringLiteral("확정일자"),
                  .dateObject = QStringLiteral("medAPPR_DATE"),
                  .employeeObject = QStringLiteral("edtAPPR_EMP_NO"),
                  .confirmCaption = QStringLiteral("의뢰확정"),
                  .cancelCaption = QStringLiteral("의뢰취소"),
                  .dateMissing = QStringLiteral("의뢰일자는 반드시 입력하세요"),
                  .employeeMissing = QStringLiteral("사원번호는 반드시 입력하세요"),
                  .signedInEmployee = false,
                  .wholeEmployeeNumber = true},
        .numberField = QStringLiteral("PURC_NO"),
        .numberLabel = QStringLiteral("의뢰번호"),
        .keyFields = {QStringLiteral("PURC_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("PURC_NUM")},
        .lockSql = QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = APPR_GUBUN") + kByKey,
        .stateSql = QStringLiteral("SELECT PURC_NO, APPR_GUBUN FROM OA010MS") + kByKey,
        .confirmed = ConfirmedWhen(QStringLiteral("APPR_GUBUN"), QStringLiteral("2")),
        .act = [](db::Connection &conn, const ApprovalDocument &doc) {
            // doc.key follows keyFields, so index 0 is the date, 1 the warehouse and 2 the request
            // number. The action takes exactly these three.
            ApproveRequest(conn, {doc.key.at(0).second, doc.key.at(1).second, doc.key.at(2).second}, doc.confirm,
                           doc.empNo, doc.date);
        },
        .mark = MarkState(&sql::RequestStatusName, true),
        .failure = FailureForm::Quiet,
        .history = &RequestHistory(),
    };
}

} // namespace

TfrmOAI020::TfrmOAI020(QWidget *parent) : ApprovalScreen(QStringLiteral("OAI020"), spec(), parent)
{
    // Picking a warehouse fills its code and name boxes and then moves focus to the request number
    // box.
    InstallLookups({lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"),
                                      {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false,
                                      {.focusAfter = QStringLiteral("edtPURC_NO_S")})});
    // An urgent line stands out.
    linesGrid()->setCellStyler([grid = linesGrid()](int col, int row, widgets::CellStyle &style) {
        // Column 1 of the lines grid is EMER_CHK. Only that cell turns red, and only when its text
        // is exactly "Y".
        if (col == 1 && grid->cells(1, row) == QLatin1String("Y"))
            style.background = Qt::red;
    });
}

#include "moc_OAI020.cpp"
