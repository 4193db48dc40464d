/*
 * Builds the statement of a period's documents. The SQL merges inspection receipts and supplier
 * returns into one row set, spec lays it out as a numbered portrait table with sign-off boxes, and
 * the constructor installs the SQL. params names the four bind values the SQL expects, and Execute
 * hands them to TablePrintout::Execute. OCP090 calls params and build itself to make the same
 * document for its report window.
 */
#include "modules/receiving/OCP060.h"

namespace {

// Receipts: a row per inspection document with its first line's item. Returns
// (plain returns, not exchanges): a row per return document, its amounts
// negative. The totals under them are net of the returns.
const char *const kSelect = R"(SELECT R.INSP_DATE, R.C_CODE, (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = R.C_CODE) C_CODE_NM,
       R.INSP_NUM, R.INSP_NO,
       (SELECT MAX(I.ITEM_NAME) FROM OX010MS I WHERE I.ITEM_CODE = R.ITEM_CODE) || ' 외종' ITEM_NAME,
       R.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = R.STRG_CODE) STRG_CODE_NM,
       R.PUT_AMT, R.TAX_AMT, R.SUM_AMT
  FROM (SELECT A.INSP_DATE, A.C_CODE, A.INSP_NUM, A.INSP_NO, B.ITEM_CODE, A.STRG_CODE, A.PUT_AMT, A.TAX_AMT, A.SUM_AMT
          FROM OC010MS A
          LEFT JOIN OC010DT B ON B.INSP_DATE = A.INSP_DATE AND B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM
                             AND B.INSP_SEQ = 1
         WHERE A.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
           AND COALESCE(A.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
        UNION ALL
        SELECT A.RETU_DATE, A.C_CODE, A.RETU_NUM, '반 품', MAX(B.ITEM_CODE), MAX(A.STRG_CODE),
               SUM(B.AMT) * -1, SUM(B.TAX_AMT) * -1, SUM(B.AMT + B.TAX_AMT) * -1
          FROM OD030MS A
          JOIN OD030DT B ON B.RETU_DATE = A.RETU_DATE AND B.C_CODE = A.C_CODE AND B.RETU_NUM = A.RETU_NUM
         WHERE B.RETU_GUBUN = '2'
           AND A.RETU_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND A.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
           AND COALESCE(A.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
         GROUP BY A.RETU_DATE, A.C_CODE, A.RETU_NUM) R
 ORDER BY R.INSP_DATE, R.INSP_NO, R.C_CODE, R.INSP_NUM)";

TableSpec spec()
{
    using Kind = TableColumn::Kind;
    const QString amount = QStringLiteral("#,##0");
    // The No column has no field. A return row shows "반 품" under 입고번호 because the SQL puts that
    // text into INSP_NO.
    TableSpec s{"OCP060", "입고명세서(합계)", QPageLayout::Portrait,
                {{"", "No", 4, Kind::LineNumber},
                 {"INSP_DATE", "검수일자", 10, Kind::Centred},
                 {"INSP_NO", "입고번호", 14, Kind::Centred},
                 {"ITEM_NAME", "품    목", 15, Kind::Wrapped},
                 {"STRG_CODE_NM", "입고창고", 11, Kind::Wrapped},
                 {"PUT_AMT", "금    액", 10, Kind::Number, amount},
                 {"TAX_AMT", "부가세액", 9, Kind::Number, amount},
                 {"SUM_AMT", "합    계", 10, Kind::Number, amount}},
                {},
                {"PUT_AMT", "TAX_AMT", "SUM_AMT"}};
    s.approval = {{"담    당", "팀    장", "본 부 장"}, "구 매 부 서"};
    s.conditions = {{"qrlOrde_Date", "◆ 기    간: "}, {"qrlC_Code", "◆ 거 래 처: "}, {"qrlStrg_Code", "◆ 창    고: "}};
    s.stackedConditions = true;
    return s;
}

} // namespace

TfrmOCP060::TfrmOCP060() : TablePrintout(spec())
{
    // The SQL is set once at construction, so every run of this object reads receipts and returns
    // together.
    qryQuery = QString::fromUtf8(kSelect);
}

Params TfrmOCP060::params(const QString &start, const QString &end, const QString &supplier, const QString &warehouse)
{
    // The keys match the SQL's bind names, and the one pair of dates serves both halves of the
    // UNION. An empty or null supplier or warehouse becomes the pattern '%'. A document with no
    // warehouse still matches because the SQL reads its code as '' first.
    return {{QStringLiteral("INSP_DATE_S"), start}, {QStringLiteral("INSP_DATE_E"), end},
            {QStringLiteral("C_CODE"), supplier}, {QStringLiteral("STRG_CODE"), warehouse}};
}

bool TfrmOCP060::Execute(const QString &start, const QString &end, const QString &supplier, const QString &warehouse,
                         bool toPreview, QWidget *parent)
{
    // This only bundles the arguments; opening, output and the result come from TablePrintout.
    return TablePrintout::Execute(params(start, end, supplier, warehouse), toPreview, parent);
}
