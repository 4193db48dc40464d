/*
 * Prints the work schedule as a landscape table of requests and their receipts. Statement is also
 * the list query of the schedule screen. setHeader fills the three condition labels, which are the
 * period, the receipt choice and the worker.
 */
#include "modules/work/OFP010.h"

#include "modules/work/WorkCommon.h"

namespace {

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    // The last column has no field, and its function returns empty text for every row, which
    // leaves a blank remarks column.
    TableSpec s{QStringLiteral("OFP010"), QStringLiteral("작업 스케쥴 현황"), QPageLayout::Landscape,
                {{"JOB_DATE", "의뢰일자", 8.5, Kind::Centred},
                 {"DEPT_CODE_NM", "의뢰부서", 9, Kind::Wrapped},
                 {"JOB_NO", "작업의뢰번호", 12, Kind::Centred},
                 {"JOB_EMP_NO_NM", "의뢰자명", 7, Kind::Centred},
                 {"JOB_TEL", "연락처", 10},
                 {"JOB_STORY", "의 뢰 내 용", 28, Kind::Wrapped},
                 {"WORK_DATE", "작업예정일", 8.5, Kind::Centred},
                 {"WORK_EMP_NO_NM", "작업자명", 7, Kind::Centred},
                 {"WORK_TEL", "연락처", 10},
                 {"", "비  고", 8, Kind::Text, {}, [](const reports::Row &) { return QString(); }}}};
    s.sumRow = false;
    s.look.ruled = false;
    s.look.shaded = true;
    s.look.shadeFirst = true;
    s.look.headingBar = true;
    s.look.inset = 2;
    s.conditions = {{QStringLiteral("qrlJOB_DATE"), QStringLiteral("◆의뢰기간 : ")},
                    {QStringLiteral("qrlAPPR_GUBUN"), QStringLiteral("◆접수구분 : ")},
                    {QStringLiteral("qrlWORK_EMP_NO"), QStringLiteral("◆작업자명 : ")}};
    return s;
}

} // namespace

TfrmOFP010::TfrmOFP010() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    qryQuery = Statement();
}

QString TfrmOFP010::Statement()
{
    // An empty WORK_DEPT matches any department, including a null one. The receipt filter tests
    // WORK_DATE rather than WORK_YN. JOB_YN is 처리 once any OF020MS row carries the request's
    // number.
    return QStringLiteral(
        "SELECT '0' SEL, %1, "
        "  CASE WHEN EXISTS (SELECT 1 FROM OF020MS C WHERE C.JOB_NO = A.JOB_NO) THEN '처리' ELSE '미처리' END JOB_YN "
        "FROM OF010MS A "
        "WHERE A.JOB_DATE BETWEEN :JOB_DATE_S AND :JOB_DATE_E "
        "  AND COALESCE(A.WORK_DEPT,'') LIKE COALESCE(:WORK_DEPT,'') || '%' "
        "  AND (COALESCE(:RECEIPT,'') = '' OR (:RECEIPT = 'Y' AND A.WORK_DATE IS NOT NULL) "
        "       OR (:RECEIPT = 'N' AND A.WORK_DATE IS NULL)) "
        "  AND (COALESCE(:WORK_EMP_NO_SH,'') = '' OR A.WORK_EMP_NO = :WORK_EMP_NO_SH) "
        "ORDER BY A.JOB_DATE, A.DEPT_CODE, A.JOB_SEQ")
        .arg(work::RequestColumns());
}

void TfrmOFP010::setHeader(const QString &period, const QString &receipt, const QString &worker)
{
    setConditions({period, receipt, worker});
}
