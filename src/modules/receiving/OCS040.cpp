/*
 * Lists each supplier's confirmed purchases of a period, with that period's returns taken off. The
 * only search condition is the period. glSelect runs the base search only when both dates are
 * complete. The end date starts at the last day of the current system month. Leaving a filled
 * start box moves the end date to the last day of that box's month. Printing hands the loaded rows
 * and the searched conditions to OCP040.
 */
#include "modules/receiving/OCS040.h"

#include "modules/receiving/OCP040.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QDate>
#include <QTimer>

using namespace receiving;

namespace {

// Receipts are counted by their confirmation date (PUT_DATE): confirmed
// receipts only. A supplier's returns of the period (their lines) are taken
// off its count and amount; a supplier with returns but no receipt in the
// period is not listed.
const char *const kSelect = R"(SELECT P.C_CODE, (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = P.C_CODE) C_CODE_NM,
       (SELECT MAX(Z.DETAIL_NAME) FROM ZX010MS Z
         WHERE Z.HEAD = 'ZV001' AND Z.DETAIL = (SELECT MAX(V.LOCAL_INIT) FROM VA050MS V WHERE V.C_CODE = P.C_CODE)) LOCAL_NM,
       P.CNT - COALESCE(R.CNT, 0) CNT, ROUND(P.AMT - COALESCE(R.AMT, 0), 5) AMT
  FROM (SELECT C_CODE, COUNT(*) CNT, SUM(PUT_AMT) AMT FROM OC010MS
         WHERE PUT_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E GROUP BY C_CODE) P
  LEFT JOIN (SELECT C_CODE, COUNT(*) CNT, SUM(AMT) AMT FROM OD030DT
              WHERE RETU_DATE BETWEEN :INSP_DATE_S AND :INSP_DATE_E GROUP BY C_CODE) R ON R.C_CODE = P.C_CODE
 ORDER BY 5 DESC, P.C_CODE)";

// The footer counts rows under Supplier and sums Amount.
enum Column { Supplier, Region, Count, Amount };

ListScreenSpec spec()
{
    ListScreenSpec s;
    s.caption = QStringLiteral("거래처별 구매실적");
    s.search = PeriodFields(QStringLiteral("기 간"));
    s.masterSql = QString::fromUtf8(kSelect);
    s.master = {QStringLiteral("rgdDef"),
                {
                    // field         title        width  format
                    {"C_CODE_NM",   "거래처명",    180},
                    {"LOCAL_NM",    "지역명",       80},
                    {"CNT",         "건수",         60,   "#,##0"},
                    {"AMT",         "금  액",      120,   "#,##0"},
                },
                {},
                0,
                {{QStringLiteral("갯수"), Supplier, {Amount}}}};
    s.printable = true;
    s.excel = true;
    s.excelSubtitle = QStringLiteral("거래처별 구매 실적");
    return s;
}

// Uses the month's length, so a day in February of a leap year gives the 29th.
QString monthEnd(const QDate &day) { return QDate(day.year(), day.month(), day.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TfrmOCS040::TfrmOCS040(QWidget *parent) : ReceivingReportScreen(QStringLiteral("OCS040"), spec(), parent), cdsDef(masterRecords())
{
    hideNavigation();
    // The system date is read as ISO text. Only the end box is filled; the start box is left to
    // the user.
    const QDate today = QDate::fromString(GetSystemDate(), Qt::ISODate);
    findChild<widgets::MaskEdit *>(QStringLiteral("medORDE_DATE_E"))->setPlainText(monthEnd(today));
}

void TfrmOCS040::glSelect()
{
    // The base search runs only after periodComplete accepts both boxes.
    if (periodComplete(QStringLiteral("기간을 정확히 입력하세요")))
        ReceivingReportScreen::glSelect();
}

QStringList TfrmOCS040::conditionTexts() const { return {periodText()}; }

void TfrmOCS040::printList(bool toPreview)
{
    TfrmOCP040 printout;
    printout.setConditions(searchedConditions());
    printout.Execute(*cdsDef, toPreview, this);
}

// Its own message for a day that does not exist, said before the common
// check of every date box could say another.
void TfrmOCS040::glOnExitEvent(QWidget *control)
{
    checkPeriodBox(qobject_cast<widgets::MaskEdit *>(control));
    ReceivingReportScreen::glOnExitEvent(control);
}

void TfrmOCS040::checkPeriodBox(widgets::MaskEdit *box)
{
    // Every other control passes through untouched; only the two period boxes are checked.
    if (!box || !box->objectName().startsWith(QLatin1String("medORDE_DATE")))
        return;
    const QString digits = box->plainText();
    // Eight or more digits that make no real day: the box is cleared and the message shown. The
    // focus is given back on the next event loop pass, so the focus change that caused the exit
    // does not take it away again.
    if (digits.size() >= 8 && box->dateText().isEmpty()) {
        box->clear();
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        return;
    }
    // A partly typed date is cleared without a message.
    if (digits.size() < 8) {
        box->clear();
        return;
    }
    // Only the start box drives the end box, which becomes the last day of the start date's month.
    if (box->objectName() == QLatin1String("medORDE_DATE_S"))
        findChild<widgets::MaskEdit *>(QStringLiteral("medORDE_DATE_E"))
            ->setPlainText(monthEnd(QDate::fromString(box->dateText(), Qt::ISODate)));
}

#include "moc_OCS040.cpp"
