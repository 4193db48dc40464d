/*
 * Implements one month closing screen, configured by MonthClosingRules: the name, the month state
 * that allows the closing, the state that allows its cancel, and the two write functions.
 * glSelect() lists the OZ030MS months matching the field, newest first, and each move in that list
 * reloads the month's stock from OZ040MS into the item grid. Both buttons act on the month typed
 * in the field, not the list row. Each first checks the month's state on the screen connection,
 * then runs the rule's function inside RunInTransaction. After a commit, or a refused cancel, the
 * list is read again so its flags show where the month stands.
 */
#include "modules/closing/MonthClosing.h"

#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/ErrorDisplay.h"
#include "framework/Records.h"
#include "framework/SharedSql.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/GridColumn.h"
#include "widgets/RecordSet.h"

namespace {

// The field's text is used as a prefix of CLOS_YYMM. An empty field becomes '' through COALESCE,
// so every month is listed.
const QString kMonths = QStringLiteral(
    "SELECT '0' SEL, CLOS_YYMM, ORDE_CLOSE, COMP_CLOSE FROM OZ030MS "
    " WHERE CLOS_YYMM LIKE COALESCE(:CLOS_YYMM,'') || '%' ORDER BY CLOS_YYMM DESC");

// The unit-name expression from sql::UnitName is spliced into the text once, when this constant is
// built.
const QString kMonthItems = QStringLiteral(
    "SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, A.QTY, A.COST, A.AMT "
    "  FROM OZ040MS A, OX010MS B "
    " WHERE A.ITEM_CODE = B.ITEM_CODE AND A.YYMM = :YYMM "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

} // namespace

MonthClosingScreen::MonthClosingScreen(const QString &programId, const QString &caption, MonthClosingRules rules,
                                       QWidget *parent)
    : ClosingScreen(programId, caption, QStringLiteral("마감년월"), parent), m_rules(std::move(rules))
{
    using namespace widgets;
    declareGrids(
        {
            // field         title        width  format    options
            {"SEL",          "선택",         0,  {},       col::Tick},
            {"CLOS_YYMM",    "마감년월",     70,  {},       col::Center},
            {"ORDE_CLOSE",   "구매마감",     60,  {},       col::Center},
            {"COMP_CLOSE",   "전산마감",     60,  {},       col::Center},
        },
        {
            {"ITEM_CODE",      "품목코드",     0},
            {"ITEM_NAME",      "품 목 명",   180,  {},       col::Sortable},
            {"ITEM_STANDARD1", "규  격",     120,  {},       col::Sortable},
            {"SOOBUL_UNIT_NM", "단위",        50,  {},       col::Sortable},
            {"QTY",            "재고수량",    80,  "#,##0",  col::Sortable},
            {"COST",           "재고단가",    90,  "#,##0",  col::Sortable},
            {"AMT",            "재고금액",   100,  "#,##0",  col::Sortable},
        });
    // The list is only for viewing: the buttons read the month field, never the current row.
    rgdEnd->setReadOnly(true);
    // Every change of the current list row reloads the item grid with that month's stock.
    OnUserAction(cdsEnd, &widgets::RecordSet::afterScroll, this, [this] { showMonthItems(); });

    FormCreate();
    // The field starts at the first seven characters of the system date.
    medYYMM->setPlainText(GetSystemDate().left(7));
}

void MonthClosingScreen::glSelect()
{
    TfrmZOI010::glSelect();
    cdsItem->clear();
    // RecordCount takes the number of months opened, which ShowRecordCount() then displays.
    RecordCount = OpenRecords(*cdsEnd, ScreenConnection(), kMonths, {{QStringLiteral("CLOS_YYMM"), medYYMM->plainText()}});
    rgdEnd->showRowCount(0, 1);
    ShowRecordCount();
    // The items follow the row that is current after the open, or are cleared when the list is
    // empty.
    showMonthItems();
    rgdEnd->setFocus();
}

void MonthClosingScreen::showMonthItems()
{
    const QString month = cdsEnd->text(QStringLiteral("CLOS_YYMM"));
    // An empty month means there is no current row, so the item grid is emptied rather than
    // queried.
    if (month.isEmpty()) {
        cdsItem->clear();
        rgdItem->showRowCount(0, 1);
        return;
    }
    loadItems(kMonthItems, {{QStringLiteral("YYMM"), month}});
}

QString MonthClosingScreen::monthInState(int state, const QString &missing)
{
    // monthText() yields six digits, which are split below. For example, "202402" becomes
    // "2024-02", and "2024-02-01" is what CheckMonthClose receives.
    const QString month = medYYMM->monthText();
    if (month.isEmpty()) {
        ShowInfo(missing);
        medYYMM->setFocus();
        return {};
    }
    const QString dashed = month.left(4) + QLatin1Char('-') + month.mid(4);
    QString message;
    // A state other than the rule's makes CheckMonthClose's own message the one shown, and no
    // month is returned.
    if (CheckMonthClose(dashed + QStringLiteral("-01"), message, ScreenConnection()) != state) {
        ShowInfo(message);
        medYYMM->setFocus();
        return {};
    }
    return dashed;
}

QString MonthClosingScreen::monthMessage(const QString &month, const QString &what) const
{
    // For example, "[ 2024-02 ] 구매마감 처리중".
    return QStringLiteral("[ %1 ] %2 %3").arg(month, m_rules.name, what);
}

void MonthClosingScreen::bbEndClick()
{
    const QString month = monthInState(m_rules.closesFrom, QStringLiteral("마감 년월을 정확히 입력하십시오"));
    if (month.isEmpty())
        return;
    // The closing is one step. nextStep()'s result is not used, because nothing remains to skip
    // once it has been shown.
    beginRun(1);
    nextStep(0, monthMessage(month, QStringLiteral("처리중")));
    // committed is false when the transaction was rolled back. RunInTransaction reports that
    // failure itself, so nothing more is shown here.
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] { m_rules.close(ScreenConnection(), month); });
    // endRun() comes before the result check, so the controls are usable again after a failure
    // too.
    endRun();
    if (!committed)
        return;
    ShowInfo(monthMessage(month, QStringLiteral("처리가 완료 되었습니다.")));
    glSelect();
}

void MonthClosingScreen::bbtEnd_CancelClick()
{
    const QString month = monthInState(m_rules.cancelsFrom, QStringLiteral("마감 취소할 년월을 정확히 입력하십시오"));
    if (month.isEmpty())
        return;
    // A month another workstation moved on since the check above is refused
    // by the cancel itself: the list then shows where it stands.
    QString refused;
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] {
        // An ERefusal from the cancel is kept as text and turned into SilentAbort. The transaction
        // then rolls back, and the refusal is shown below as information with the list refreshed.
        try {
            m_rules.cancel(ScreenConnection(), month);
        } catch (const ERefusal &refusal) {
            refused = QString::fromUtf8(refusal.what());
            throw SilentAbort();
        }
    });
    // The refusal is tested before committed, because a refused cancel also leaves committed
    // false.
    if (!refused.isEmpty()) {
        ShowInfo(refused);
        medYYMM->setFocus();
        glSelect();
        return;
    }
    if (!committed)
        return;
    ShowInfo(monthMessage(month, QStringLiteral("취소 되었습니다.")));
    glSelect();
}

#include "moc_MonthClosing.cpp"
