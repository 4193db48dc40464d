/*
 * Builds the issue confirmation screen (출고확정) for normal issues only (DELI_GUBUN '1'). The spec
 * names OD010MS and its date and number fields, and gives the list query, the list columns and the
 * line query. Its act callback hands each chosen document to confirmIssue, which sets the state
 * and posts the issue to stock or takes it out. The screen's history is the normal issue's
 * history, so confirmations are recorded with the issues themselves.
 */
#include "modules/issues/ODI011.h"

#include "db/Query.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/IssueWrite.h"
#include "widgets/RecordSet.h"

using namespace issues;

namespace {

// Each text filter is LIKE COALESCE(:X,'') || '%', so an empty or null parameter matches every row
// and a given value matches as a prefix: warehouse 'A1' also finds 'A10'. APPR_GUBUN is wrapped in
// COALESCE so unconfirmed rows with a null state still pass an empty filter. The names come from
// MAX subqueries, so a missing warehouse or employee gives NULL instead of dropping the row.
const QString kSelect = QStringLiteral(R"(SELECT '0' SEL, A.DELI_DATE, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM,
  A.DELI_NUM, A.DELI_NO, A.APPR_GUBUN, %1 APPR_GUBUN_NM, A.APPR_DATE, A.APPR_EMP_NO,
  (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.APPR_EMP_NO) APPR_EMP_NO_NM
FROM OD010MS A
WHERE A.DELI_GUBUN IN ('1')
  AND A.DELI_DATE BETWEEN :DELI_DATE_S AND :DELI_DATE_E
  AND A.DELI_NO LIKE COALESCE(:DELI_NO,'') || '%'
  AND COALESCE(A.APPR_GUBUN,'') LIKE COALESCE(:APPR_GUBUN,'') || '%'
  AND A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY A.DELI_DATE, A.STRG_CODE, A.DELI_NUM)").arg(StateNameSql(QStringLiteral("A.APPR_GUBUN")));

// The line query is keyed on DELI_DATE, STRG_CODE and DELI_NUM, which are the three key columns
// carried in each list row.
StockConfirmation confirmation()
{
    using widgets::col::Center;
    using widgets::col::Sortable;
    using widgets::col::Tick;
    return {
        .caption = QStringLiteral("출고확정"),
        .panelTitle = QStringLiteral("[ 출고확정 ]"),
        .table = QStringLiteral("OD010MS"),
        .dateField = QStringLiteral("DELI_DATE"),
        .warehouseLabel = QStringLiteral("창    고"),
        .numberLabel = QStringLiteral("출고번호"),
        .numberField = QStringLiteral("DELI_NO"),
        .select = kSelect,
        .columns = {{QStringLiteral("SEL"), QStringLiteral("선택"), 36, {}, Tick | Center},
                    {QStringLiteral("DELI_DATE"), QStringLiteral("의뢰일자"), 80, QStringLiteral("yyyy-mm-dd"), Sortable},
                    {QStringLiteral("STRG_CODE"), QStringLiteral("창고코드"), 60},
                    {QStringLiteral("STRG_CODE_NM"), QStringLiteral("창 고 명"), 120, {}, Sortable},
                    {QStringLiteral("DELI_NUM"), QStringLiteral("출고넘버"), 0},
                    {QStringLiteral("DELI_NO"), QStringLiteral("출고번호"), 100},
                    {QStringLiteral("APPR_GUBUN"), QStringLiteral("확정구분CD"), 0},
                    {QStringLiteral("APPR_GUBUN_NM"), QStringLiteral("확정구분"), 70, {}, Center},
                    {QStringLiteral("APPR_DATE"), QStringLiteral("확정일자"), 80, QStringLiteral("yyyy-mm-dd"), Sortable},
                    {QStringLiteral("APPR_EMP_NO"), QStringLiteral("확정사번"), 0},
                    {QStringLiteral("APPR_EMP_NO_NM"), QStringLiteral("확정사원"), 80}},
        .linesGrid = QStringLiteral("rgdOD010DT"),
        .linesSeq = QStringLiteral("DELI_SEQ"),
        .lines = StockLinesSql(QStringLiteral("OD010DT"), QStringLiteral("DELI_SEQ"), QStringLiteral("STRG_CODE"),
                               QStringLiteral("A.DELI_DATE = :DELI_DATE AND A.STRG_CODE = :STRG_CODE AND A.DELI_NUM = :DELI_NUM")),
        .act = [](db::Connection &conn, const ApprovalDocument &doc) {
            // The document's direction, employee and date select either confirmation ('2' on that
            // date) or cancellation ('1', keeping the earlier date). This runs in the screen's
            // transaction when one is active, so a refusal leaves nothing committed.
            confirmIssue(conn, doc.text(QStringLiteral("DELI_NO")), doc.confirm, doc.empNo, doc.date);
        },
        .history = &IssueHistory(kNormalIssue),
    };
}

} // namespace

TfrmODI011::TfrmODI011(QWidget *parent) : StockConfirmationScreen(QStringLiteral("ODI011"), confirmation(), parent) {}

#include "moc_ODI011.cpp"
