/*
 * Supplies the food-materials summary per warehouse and supplier. The SQL totals a period's
 * inspection lines per warehouse and supplier, spec groups them by warehouse, and buildStoreList
 * passes both with the caller's parameters to receiving::FoodSummary to make the document.
 * TfrmOCP080 is the viewer window for the report file.
 */
#include "modules/receiving/OCP080.h"

#include "framework/TablePrintout.h"
#include "modules/receiving/ReceivingReports.h"

namespace {

// The food lines inspected in the period, per warehouse and supplier.
const char *const kSelect = R"(SELECT S.STRG_CODE, (SELECT MAX(W.STRG_NAME) FROM OX060MS W WHERE W.STRG_CODE = S.STRG_CODE) STRG_CODE_NM,
       S.C_CODE, (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = S.C_CODE) C_CODE_NM,
       S.INSP_CNT, S.AMT, S.TAX_AMT, S.SUM_AMT
  FROM (SELECT COALESCE(A.STRG_CODE, '') STRG_CODE, A.C_CODE, COUNT(DISTINCT A.INSP_NO) INSP_CNT,
               SUM(B.AMT) AMT, SUM(B.TAX_AMT) TAX_AMT, SUM(COALESCE(B.AMT, 0) + COALESCE(B.TAX_AMT, 0)) SUM_AMT
          FROM OC010MS A
          JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
          JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE
         WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
           AND B.ITEM_CODE LIKE COALESCE(:ITEM_CODE, '') || '%'
           AND COALESCE(A.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
           AND C.ITEM_TYPE = :ITEM_TYPE
         GROUP BY COALESCE(A.STRG_CODE, ''), A.C_CODE) S
 ORDER BY S.STRG_CODE, S.C_CODE)";

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    const QString amount = QStringLiteral("#,##0");
    // SUM_AMT counts a missing amount or tax as 0, while AMT and TAX_AMT add only the values
    // present. INSP_CNT counts distinct receipts, not lines.
    TableSpec s{"OCP080", "집계자료(식자재)", QPageLayout::Portrait,
                {{"STRG_CODE_NM", "입고창고", 12, Kind::Wrapped},
                 {"C_CODE_NM", "거 래 처", 16, Kind::Wrapped},
                 {"INSP_CNT", "건수", 5, Kind::Number, amount},
                 {"AMT", "금    액", 11, Kind::Number, amount},
                 {"TAX_AMT", "부가세액", 10, Kind::Number, amount},
                 {"SUM_AMT", "합    계", 11, Kind::Number, amount}},
                {},
                {"INSP_CNT", "AMT", "TAX_AMT", "SUM_AMT"}};
    // The SQL sorts by warehouse first, so each warehouse's rows arrive together for this
    // grouping. Receipts without a warehouse share one group under the code ''.
    s.groups = {{"STRG_CODE"}};
    return s;
}

} // namespace

TfrmOCP080::TfrmOCP080(QWidget *parent)
    : reports::ReportViewer(QString::fromUtf8(kReport), QStringLiteral("집계자료(식자재)"), parent)
{
    setObjectName(QStringLiteral("frmOCP080"));
    // Qt deletes the window when it closes, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace reports {

Document buildStoreList(db::Connection &conn, const QStringList &parameters)
{
    return receiving::FoodSummary(conn, spec(), QString::fromUtf8(kSelect), parameters);
}

} // namespace reports

#include "moc_OCP080.cpp"
