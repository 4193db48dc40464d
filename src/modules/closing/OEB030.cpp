/*
 * Implements the daily closing screen for one month. glSelect() accepts the field's month into
 * m_month, and readCalendar() lists every calendar day of it with its CLOS_CHK from OZ060MS, blank
 * when the day has no row. Double-clicking the list shows that day's stock from OZ050MS. "마감"
 * closes the ticked open days one at a time, each through closing::CloseDay in its own
 * transaction, with progress and "중지". Failures are gathered into one report. "마감취소" reopens the
 * ticked closed days in a single transaction. Both re-read the calendar of m_month afterwards.
 */
#include "modules/closing/OEB030.h"
#include "modules/closing/ClosingWrite.h"

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/GridColumn.h"
#include "widgets/RecordSet.h"

#include <QDate>

namespace {

// Dates are bound as 'YYYY-MM-DD' text for the month's first and last day.
const QString kDayFlags = QStringLiteral(
    "SELECT TO_CHAR(CLOS_DATE,'YYYY-MM-DD') CLOS_DATE, CLOS_CHK FROM OZ060MS "
    " WHERE CLOS_DATE BETWEEN :FIRST_DATE AND :LAST_DATE");

const QString kDayItems = QStringLiteral(
    "SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, "
    "       A.STOCK_QTY, A.STOCK_COST, A.STOCK_AMT "
    "  FROM OZ050MS A, OX010MS B "
    " WHERE A.ITEM_CODE = B.ITEM_CODE AND A.STOCK_DATE = :STOCK_DATE "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

const QString kDone = QStringLiteral("일마감 [PR_O_DAY_END] 처리가 완료 되었습니다.");

} // namespace

TfrmOEB030::TfrmOEB030(QWidget *parent)
    : ClosingScreen(QStringLiteral("OEB030"), QStringLiteral("구매자재 일마감"), QStringLiteral("년    월"), parent)
{
    using namespace widgets;
    declareGrids(
        {
            // field         title        width  format          options
            {"SEL",          "선택",        36,  {},             col::Tick | col::Editable},
            {"CLOS_DATE",    "마감일자",     90,  {},             col::Center},
            {"CLOS_CHK",     "마감",         40,  {},             col::Center},
        },
        {
            {"ITEM_CODE",      "품목코드",     0},
            {"ITEM_NAME",      "품 목 명",   180,  {},             col::Sortable},
            {"ITEM_STANDARD1", "규  격",     120,  {},             col::Sortable},
            {"STOCK_QTY",      "재고수량",    80,  "#,##0.0",      col::Sortable},
            {"SOOBUL_UNIT_NM", "단위",        50,  {},             col::Sortable},
            {"STOCK_COST",     "재고단가",    90,  "#,##0.0000",   col::Sortable},
            {"STOCK_AMT",      "재고금액",   100,  "#,##0",        col::Sortable},
        });
    // The rows are appended by hand rather than from a query, so the three fields are declared
    // here.
    cdsEnd->setFields({{QStringLiteral("SEL")}, {QStringLiteral("CLOS_DATE")}, {QStringLiteral("CLOS_CHK")}});
    // Only a double-click loads a day's stock; moving between rows does not.
    OnUserAction(rgdEnd, &widgets::DataGrid::cellDoubleClicked, this, [this] { showDayItems(); });

    FormCreate();
    medYYMM->setPlainText(GetSystemDate().left(7));
}

void TfrmOEB030::glSelect()
{
    TfrmZOI010::glSelect();
    const QString month = medYYMM->monthText();
    // On an unusable month, m_month is left as it was, so the calendar already shown stays.
    if (month.isEmpty()) {
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
        medYYMM->setFocus();
        return;
    }
    // m_month is what readCalendar() uses, so later re-reads show this month even if the field
    // changes meanwhile.
    m_month = month;
    readCalendar();
    rgdEnd->setFocus();
}

void TfrmOEB030::readCalendar()
{
    cdsItem->clear();
    if (m_month.isEmpty())
        return;
    // For example, m_month "202402" gives first 2024-02-01 and last 2024-03-01 minus a day, which
    // is 2024-02-29.
    const QDate first = QDate::fromString(m_month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QDate last = first.addMonths(1).addDays(-1);
    // The flags are keyed by ISO date. value() gives an empty string for a day with no OZ060MS
    // row.
    QHash<QString, QString> flags;
    db::Query q(ScreenConnection(), kDayFlags);
    q.bind(QStringLiteral("FIRST_DATE"), first.toString(Qt::ISODate))
        .bind(QStringLiteral("LAST_DATE"), last.toString(Qt::ISODate))
        .exec();
    while (q.next())
        flags.insert(q.text(QStringLiteral("CLOS_DATE")), q.text(QStringLiteral("CLOS_CHK")));

    cdsEnd->clear();
    cdsEnd->beginLoad(first.daysInMonth());
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QString text = day.toString(Qt::ISODate);
        // SEL is left empty on every row, so each re-read clears all ticks.
        cdsEnd->appendRow({QString(), text, flags.value(text)});
    }
    cdsEnd->endLoad();
    // The first day is made current, so the stock shown below is the 1st's.
    cdsEnd->first();
    RecordCount = cdsEnd->recordCount();
    rgdEnd->showRowCount(0, 0);
    ShowRecordCount();
    showDayItems();
}

void TfrmOEB030::showDayItems()
{
    const QString day = cdsEnd->text(QStringLiteral("CLOS_DATE"));
    if (day.isEmpty()) {
        cdsItem->clear();
        rgdItem->showRowCount(0, 1);
        return;
    }
    loadItems(kDayItems, {{QStringLiteral("STOCK_DATE"), day}});
}

QStringList TfrmOEB030::tickedDays(bool closed) const
{
    QStringList days;
    // A row counts when SEL is "1" and the date has all ten characters. Closed means CLOS_CHK is
    // exactly "Y", so blank or "N" counts as open.
    for (int row = 0; row < cdsEnd->recordCount(); ++row) {
        const QString day = cdsEnd->value(row, QStringLiteral("CLOS_DATE")).toString();
        const bool isClosed = cdsEnd->value(row, QStringLiteral("CLOS_CHK")).toString() == QLatin1String("Y");
        if (cdsEnd->value(row, QStringLiteral("SEL")).toString() == QLatin1String("1") && day.size() == 10
            && isClosed == closed)
            days.append(day);
    }
    return days;
}

// Each day stands by itself: a failing day is rolled back and reported, the
// days after it are still closed. "중지" ends the run before the next day.
void TfrmOEB030::bbEndClick()
{
    // Ticked days that are already closed are skipped. With nothing ticked, the loop does not run
    // and the done message is shown.
    const QStringList days = tickedDays(false);
    QStringList failures;
    int closed = 0;
    bool stopped = false;
    beginRun(days.size());
    try {
        for (int i = 0; i < days.size(); ++i) {
            const QString &day = days.at(i);
            // The stop is checked before each day, and the bar counts the i days already handled.
            if (!nextStep(i, QStringLiteral("[%1] 일마감").arg(day))) {
                stopped = true;
                break;
            }
            QString why;
            try {
                // CloseDay returns an empty string on success, otherwise the reason. Any other
                // exception also becomes that day's reason, so the run continues with the next
                // day.
                why = closing::CloseDay(ScreenConnection(), day);
            } catch (const std::exception &e) {
                // A lost connection ends the whole run and passes through the outer catch.
                if (IsConnectionLost(e))
                    throw;
                why = QString::fromUtf8(e.what());
            }
            if (why.isEmpty())
                ++closed;
            else
                failures.append(QStringLiteral("[%1] 일마감 처리시 에러가 발생 했습니다 : %2").arg(day, why.trimmed()));
        }
    } catch (...) {
        // The controls are unlocked before the exception leaves, so the screen is not left in its
        // running state.
        endRun();
        throw;
    }
    endRun();
    // Re-reading shows the new CLOS_CHK values and clears the ticks.
    readCalendar();

    if (!stopped && failures.isEmpty()) {
        ShowInfo(kDone);
        return;
    }
    QStringList report;
    // The unprocessed count is ticked days minus closed minus failed. For example, 10 ticked,
    // stopped after 4 closed and 1 failed, gives 5 unprocessed.
    if (stopped)
        report.append(QStringLiteral("일마감 [PR_O_DAY_END] 처리가 중지 되었습니다. (마감 %1일, 미처리 %2일)")
                          .arg(closed)
                          .arg(days.size() - closed - failures.size()));
    if (!failures.isEmpty()) {
        report.append(QStringLiteral("일마감 [PR_O_DAY_END] 처리시 에러가 발생한 일자가 있습니다. (마감 %1일, 에러 %2일)")
                          .arg(closed)
                          .arg(failures.size()));
        report.append(failures);
    }
    // An error dialog is used when any day failed. A stop with no failures is only information.
    if (failures.isEmpty())
        ShowInfo(report.join(QLatin1Char('\n')));
    else
        ShowError(report.join(QLatin1Char('\n')));
}

// All ticked closed days are reopened together or none is.
void TfrmOEB030::bbtEnd_CancelClick()
{
    const QStringList days = tickedDays(true);
    // ReopenDays runs inside this transaction, so one refused day rolls back every reopening.
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] { closing::ReopenDays(ScreenConnection(), days); });
    if (!committed)
        return;
    ShowInfo(QStringLiteral("구매자재 일마감이 취소 되었습니다."));
    // The calendar is re-read only after a commit, so it shows the reopened days.
    readCalendar();
}

#include "moc_OEB030.cpp"
