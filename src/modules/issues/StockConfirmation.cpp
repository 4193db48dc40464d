/*
 * Turns a StockConfirmation description into the ApprovalSpec that drives an ApprovalScreen. The
 * spec covers the search fields, the list and line grids, the confirmation panel, and the SQL that
 * locks a document and reads its state. All of it is built from the table, date field and number
 * field names the description gives. The act it wraps adds closed-day checks around the caller's
 * act, and the screen adds a warehouse lookup to the search.
 */
#include "modules/issues/StockConfirmation.h"

#include "framework/Checks.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueCommon.h"

namespace {

// Returns the index of the first column whose field matches, or -1 when no column does.
int columnOf(const QVector<widgets::GridColumn> &columns, const QString &field)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field == field)
            return i;
    }
    return -1;
}

ApprovalSpec spec(const StockConfirmation &c)
{
    using Field = ListSearchField;
    // With numberField DELI_NO this gives "DELI_NO = :DELI_NO"; the lock and state queries share
    // it.
    const QString byNumber = QStringLiteral("%1 = :%1").arg(c.numberField);
    // The line count goes under the ITEM_NAME column; if the line columns had none, columnOf would
    // hand -1 to the grid.
    const QVector<widgets::GridColumn> lineColumns = issues::StockLineColumns(c.linesSeq);
    // lockSql sets APPR_GUBUN to itself, which changes no value but takes the row's write lock
    // before the state is read and act runs. A document counts as confirmed when APPR_GUBUN is
    // '2'.
    return {
        .caption = c.caption,
        .search = {{QStringLiteral("[ 의뢰조회 ]  기    간"), QStringLiteral("med%1_S").arg(c.dateField),
                    c.dateField + QStringLiteral("_S"), Field::Date},
                   {QStringLiteral("~"), QStringLiteral("med%1_E").arg(c.dateField), c.dateField + QStringLiteral("_E"),
                    Field::Date},
                   {c.warehouseLabel, QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
                   {{}, QStringLiteral("edtSTRG_CODE_NM_S"), {}, Field::Text, 0, 110, true},
                   StateChoice({QStringLiteral("전    체"), QStringLiteral("확정취소"), QStringLiteral("확    정"),
                                QStringLiteral("미 확 정")}, 100),
                   {c.numberLabel, QStringLiteral("edt%1_S").arg(c.numberField), c.numberField, Field::Code, 15, 110}},
        .listSql = c.select,
        .list = {QStringLiteral("rgdOD010MS"), c.columns},
        .linesSql = c.lines,
        .lines = {c.linesGrid, lineColumns, {}, 0, {{QStringLiteral("갯수"), columnOf(lineColumns, QStringLiteral("ITEM_NAME"))}}},
        .panel = {.title = c.panelTitle,
                  .dateLabel = QStringLiteral("확정일자"),
                  .dateObject = QStringLiteral("medAPPR_DATE"),
                  .employeeObject = QStringLiteral("edtAPPR_EMP_NO"),
                  .confirmCaption = QStringLiteral("의뢰확정"),
                  .cancelCaption = QStringLiteral("확정취소"),
                  .dateMissing = QStringLiteral("확정일자는 반드시 입력하세요"),
                  .employeeMissing = QStringLiteral("사원번호는 반드시 입력하세요"),
                  .wholeEmployeeNumber = true},
        .numberField = c.numberField,
        .numberLabel = c.numberLabel,
        .keyFields = {c.numberField},
        .lockSql = QStringLiteral("UPDATE %1 SET APPR_GUBUN = APPR_GUBUN WHERE %2").arg(c.table, byNumber),
        .stateSql = QStringLiteral("SELECT %1, APPR_GUBUN, APPR_DATE FROM %2 WHERE %3").arg(c.numberField, c.table, byNumber),
        .confirmed = ConfirmedWhen(QStringLiteral("APPR_GUBUN"), QStringLiteral("2")),
        .openDayOnly = true,
        .act = [act = c.act](db::Connection &conn, const ApprovalDocument &doc) {
            // Cancelling takes the posting back from the day the document was
            // confirmed on (the one the list shows, checked against the stored
            // one), which may be closed while the day in the panel is open.
            const QString postedOn = doc.confirm ? doc.date : doc.text(QStringLiteral("APPR_DATE"));
            // Only cancelling is refused before any change. A confirmation is checked once act has
            // run, on the panel's date.
            if (!doc.confirm)
                ThrowIfDayClosed(postedOn, conn);
            act(conn, doc);
            // Runs after act for both confirming and cancelling, on the same postedOn day that was
            // chosen above.
            ThrowIfPostedOnClosedDay(postedOn, conn);
        },
        .mark = MarkState(&issues::StateName, false),
        .history = c.history,
    };
}

} // namespace

StockConfirmationScreen::StockConfirmationScreen(const QString &programId, const StockConfirmation &confirmation,
                                                 QWidget *parent)
    : ApprovalScreen(programId, spec(confirmation), parent)
{
    // The record count panel is hidden; the line grid carries its own count under the item name.
    panRecordCount->hide();
    // The lookup fills the search warehouse code and name, then moves focus to the number field,
    // e.g. edtDELI_NO_S.
    InstallLookups({lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"),
                                      {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false,
                                      {.focusAfter = QStringLiteral("edt%1_S").arg(confirmation.numberField)})});
}

#include "moc_StockConfirmation.cpp"
