/*
 * Shows a year of monthly receipt unit prices, one row per item and supplier with a column per
 * month. The query is made into a pivot by pivot::MonthColumns, and the grid's month columns come
 * from MonthGridColumns under the same AMT_ prefix. searchParams turns the year box into the
 * year's first and last day and adds the deepest chosen class. An added button charts the current
 * row's item over the searched year.
 */
#include "modules/receiving/OCS070.h"

#include "framework/ClassCombos.h"
#include "framework/MonthPivot.h"
#include "framework/charts/PriceChart.h"
#include "session/Dialogs.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>

using namespace receiving;

namespace {

// Per supplier, item and month of the year: the amount received over the
// quantity in stock units, rounded to the won; one row per supplier and
// item with a column per month.
const char *const kSelect = R"(SELECT P.ITEM_CODE, (SELECT MAX(X.ITEM_NAME) FROM OX010MS X WHERE X.ITEM_CODE = P.ITEM_CODE) ITEM_NAME,
       P.C_CODE, (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = P.C_CODE) C_CODE_NM,
  %1
  FROM (SELECT D.C_CODE, D.ITEM_CODE, TO_CHAR(D.INSP_DATE, 'MM') MM,
               SUM(COALESCE(D.PUT_QTY, 0)) QTY, SUM(COALESCE(D.AMT, 0)) AMT
          FROM OC010DT D JOIN OX010MS B ON B.ITEM_CODE = D.ITEM_CODE
         WHERE D.INSP_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E
           AND D.PUT_QTY <> 0
           AND COALESCE(B.DIVIDE_CODE, '') LIKE COALESCE(:DIVIDE_CODE, '') || '%'
         GROUP BY D.C_CODE, D.ITEM_CODE, TO_CHAR(D.INSP_DATE, 'MM')) P
 GROUP BY P.ITEM_CODE, P.C_CODE
 ORDER BY P.ITEM_CODE, P.C_CODE)";

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("기간별 입고 단가 조회");
    s.search = {{QStringLiteral("조회년월"), QStringLiteral("medYYMM"), {}, ListSearchField::Year}};
    s.search.append({QStringLiteral("품목유형 [대]"), {}, {}, ListSearchField::Classes});
    s.classTable = QStringLiteral("OX030MS");
    // Each month's cell is that month's amount over its quantity, forced to decimal division by *
    // 1.0 and rounded to a whole number: AMT 10500 over QTY 4 gives 2625. The CASE leaves the cell
    // NULL when a month's lines sum to zero quantity, because lines of opposite sign can cancel
    // even though zero lines are excluded.
    s.masterSql = QString::fromUtf8(kSelect).arg(
        pivot::MonthColumns(QStringLiteral("P.MM"), QStringLiteral("CASE WHEN P.QTY <> 0 THEN ROUND(P.AMT * 1.0 / P.QTY, 0) END"),
                            QStringLiteral("AMT_")));
    QVector<widgets::GridColumn> columns{
        // field        title        width
        {"ITEM_CODE",  "품목코드",     70},
        {"ITEM_NAME",  "품목명",      160},
        {"C_CODE_NM",  "거래처명",    130},
    };
    // The month columns must use the same AMT_ prefix as the query's pivot columns. Each is 62
    // wide and shown without decimals.
    columns += pivot::MonthGridColumns(QStringLiteral("AMT_"), 62, QStringLiteral("#,##0"));
    s.master = {QStringLiteral("rgdOC010MS"), columns, {}, 3, {{QStringLiteral("갯수"), 0}}};
    s.excel = true;
    s.excelSubtitle = QStringLiteral("품목별 입고단가표");
    return s;
}

} // namespace

TfrmOCS070::TfrmOCS070(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS070"), spec(), parent), cdsOC010MS(masterRecords())
{
    // The prices of the current row's item through the year searched, as a
    // line per supplier.
    AttachPriceChart(
        addButton(QStringLiteral("bbtPriceChart"), QStringLiteral("단가 추이"), bbtExcel),
        [this] { return cdsOC010MS->isEmpty() ? QString() : cdsOC010MS->text(QStringLiteral("ITEM_CODE")); },
        [this] {
            const QString year = searchText(QStringLiteral("medYYMM"));
            return year.isEmpty() ? PricePeriod{} : PricePeriod{pivot::YearStart(year), pivot::YearEnd(year)};
        });
}

void TfrmOCS070::glSelect()
{
    // Without a year the search does not run and the focus goes back to the year box.
    if (searchText(QStringLiteral("medYYMM")).isEmpty()) {
        ShowInfo(QStringLiteral("조회기간을 정확히 입력하세요"));
        findChild<QLineEdit *>(QStringLiteral("medYYMM"))->setFocus();
        return;
    }
    ReceivingReportScreen::glSelect();
}

Params TfrmOCS070::searchParams() const
{
    const QString year = searchText(QStringLiteral("medYYMM"));
    // DIVIDE_CODE is the most specific class chosen, and the query matches it as a prefix of the
    // item's class code.
    return {{QStringLiteral("INSP_DATE_S"), pivot::YearStart(year)}, {QStringLiteral("INSP_DATE_E"), pivot::YearEnd(year)},
            {QStringLiteral("DIVIDE_CODE"), classCombos()->deepestCode()}};
}

#include "moc_OCS070.cpp"
