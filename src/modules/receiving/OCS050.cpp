/*
 * Lists one month's confirmed receipt amounts per warehouse. The search has a single month box.
 * glSelect refuses an empty month. searchParams turns the month into its first and last day for
 * PUT_DATE_S and PUT_DATE_E. conditionTexts formats the month for OCP050, which prints the loaded
 * rows.
 */
#include "modules/receiving/OCS050.h"

#include "modules/receiving/OCP050.h"
#include "session/Dialogs.h"

#include <QDate>
#include <QLineEdit>

using namespace receiving;

namespace {

// The month's confirmed receipts (by their confirmation date) per warehouse.
const char *const kSelect = R"(SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM,
       COALESCE(SUM(A.PUT_AMT), 0) AMT
  FROM OC010MS A
 WHERE A.PUT_DATE BETWEEN :PUT_DATE_S AND :PUT_DATE_E
 GROUP BY A.STRG_CODE
 ORDER BY 3 DESC, A.STRG_CODE)";

// The footer counts rows under Warehouse and sums Amount.
enum Column { Warehouse, Amount };

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("창고별 구매실적");
    s.search = {{QStringLiteral("년 월"), QStringLiteral("medORDE_DATE_S"), {}, ListSearchField::Month}};
    s.masterSql = QString::fromUtf8(kSelect);
    s.master = {QStringLiteral("rgdDef"),
                {
                    // field          title        width  format
                    {"STRG_CODE_NM", "창 고 명",    200},
                    {"AMT",          "금  액",      130,   "#,##0"},
                },
                {},
                0,
                {{QStringLiteral("갯수"), Warehouse, {Amount}}}};
    s.printable = true;
    s.excel = true;
    s.excelSubtitle = QStringLiteral("거래처별 구매 실적");
    return s;
}

} // namespace

TfrmOCS050::TfrmOCS050(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS050"), spec(), parent), cdsDef(masterRecords())
{
    hideNavigation();
}

void TfrmOCS050::glSelect()
{
    // An empty month box stops the search, shows the message and puts the focus back in the box.
    if (searchText(QStringLiteral("medORDE_DATE_S")).isEmpty()) {
        ShowInfo(QStringLiteral("년월을 정확히 입력하세요"));
        findChild<QLineEdit *>(QStringLiteral("medORDE_DATE_S"))->setFocus();
        return;
    }
    ReceivingReportScreen::glSelect();
}

Params TfrmOCS050::searchParams() const
{
    // The month text, as yyyyMM, gets "01" appended. The end is one month later minus a day: the
    // 30th for a 30-day month, and the 28th or 29th in February. A text that makes no date gives
    // an invalid QDate, whose strings come out empty.
    const QDate first = QDate::fromString(searchText(QStringLiteral("medORDE_DATE_S")) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return {{QStringLiteral("PUT_DATE_S"), first.toString(Qt::ISODate)},
            {QStringLiteral("PUT_DATE_E"), first.addMonths(1).addDays(-1).toString(Qt::ISODate)}};
}

QStringList TfrmOCS050::conditionTexts() const
{
    const QString month = searchText(QStringLiteral("medORDE_DATE_S"));
    // Inserts a dash after the year, so yyyyMM prints as yyyy-MM.
    return {month.left(4) + QLatin1Char('-') + month.mid(4)};
}

void TfrmOCS050::printList(bool toPreview)
{
    TfrmOCP050 printout;
    printout.setConditions(searchedConditions());
    printout.Execute(*cdsDef, toPreview, this);
}

#include "moc_OCS050.cpp"
