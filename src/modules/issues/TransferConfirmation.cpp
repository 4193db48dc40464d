/*
 * Describes one kind of transfer for the shared stock confirmation screens: the OD020MS list
 * restricted to that MOVE_GUBUN, the query of a transfer's lines, the history kind and the action
 * that confirms or cancels a chosen transfer. For an issue-out, the action also passes the row's
 * DELI_NO so that confirmTransfer changes the issue's state together with the transfer.
 */
#include "modules/issues/TransferConfirmation.h"

#include "db/Query.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/TransferWrite.h"
#include "widgets/RecordSet.h"

using namespace issues;

namespace {

// %1 becomes the state name expression and %2 the kind. Each optional filter matches by prefix
// through LIKE, so an empty or null parameter matches every row, even a null APPR_GUBUN; e.g.
// STRG_CODE '1' matches '101' and '120'. Only the source warehouse is filtered.
const QString kSelect = QStringLiteral(R"(SELECT '0' SEL, A.MOVE_DATE, A.FROM_STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.FROM_STRG_CODE) FROM_STRG_CODE_NM,
  A.TO_STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.TO_STRG_CODE) TO_STRG_CODE_NM,
  A.MOVE_NUM, A.MOVE_NO, A.DELI_NO, A.APPR_GUBUN, %1 APPR_GUBUN_NM, A.APPR_DATE, A.APPR_EMP_NO,
  (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = A.APPR_EMP_NO) APPR_EMP_NO_NM
FROM OD020MS A
WHERE A.MOVE_GUBUN = '%2'
  AND A.MOVE_DATE BETWEEN :MOVE_DATE_S AND :MOVE_DATE_E
  AND A.MOVE_NO LIKE COALESCE(:MOVE_NO,'') || '%'
  AND COALESCE(A.APPR_GUBUN,'') LIKE COALESCE(:APPR_GUBUN,'') || '%'
  AND A.FROM_STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY A.MOVE_DATE, A.FROM_STRG_CODE, A.TO_STRG_CODE, A.MOVE_NUM)");

} // namespace

StockConfirmation TransferConfirmation(const QString &caption, const QString &kind, const QString &panelTitle,
                                       const QString &warehouseLabel, const QString &numberLabel,
                                       QVector<widgets::GridColumn> columns)
{
    // Only kind '2' carries an issue; any other kind is treated as a plain transfer.
    const bool issueLeg = kind == QLatin1String("2");
    return {
        .caption = caption,
        .panelTitle = panelTitle,
        .table = QStringLiteral("OD020MS"),
        .dateField = QStringLiteral("MOVE_DATE"),
        .warehouseLabel = warehouseLabel,
        .numberLabel = numberLabel,
        .numberField = QStringLiteral("MOVE_NO"),
        .select = kSelect.arg(StateNameSql(QStringLiteral("A.APPR_GUBUN")), kind),
        .columns = std::move(columns),
        .linesGrid = QStringLiteral("rgdOD020DT"),
        .linesSeq = QStringLiteral("MOVE_SEQ"),
        .lines = StockLinesSql(QStringLiteral("OD020DT"), QStringLiteral("MOVE_SEQ"), QStringLiteral("FROM_STRG_CODE"),
                               QStringLiteral("A.MOVE_DATE = :MOVE_DATE AND A.FROM_STRG_CODE = :FROM_STRG_CODE "
                                              "AND A.TO_STRG_CODE = :TO_STRG_CODE AND A.MOVE_NUM = :MOVE_NUM")),
        .act = [issueLeg](db::Connection &conn, const ApprovalDocument &doc) {
            // An empty DELI_NO tells confirmTransfer to leave issues untouched and to record the
            // history as a plain transfer.
            confirmTransfer(conn, doc.text(QStringLiteral("MOVE_NO")),
                            issueLeg ? doc.text(QStringLiteral("DELI_NO")) : QString(), doc.confirm, doc.empNo, doc.date);
        },
        .history = &TransferHistory(kind),
    };
}
