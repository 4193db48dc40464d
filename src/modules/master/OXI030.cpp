/*
 * Registers the confirmed price of an item from a supplier, one row of OX020MS per registration
 * date and item. The generic record screen lists, checks duplicates, inserts, updates and deletes
 * from the spec built below. The date of application and the price are this screen's own widgets,
 * and they meet the record in two places. showPrice copies the current record into them on every
 * scroll, outside insert mode. validate copies them back before the save. Editing locks the item
 * and the item lookup so the key cannot move, and cancel or save unlocks them again.
 */
#include "modules/master/OXI030.h"

#include "db/Decimal.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "modules/master/OXP030.h"
#include "reports/Parameters.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kit;

namespace {

// The standard with its second part in brackets, when there is one.
const char *const kStandard =
    "B.ITEM_STANDARD1 || CASE WHEN COALESCE(B.ITEM_STANDARD2,'') <> '' THEN '(' || B.ITEM_STANDARD2 || ')' ELSE '' END";

// The price as stored: a list that showed it formatted on the server would
// give the edit a rounded figure to save back.
const QString kSelect = QStringLiteral(
    "SELECT A.ADD_DATE, A.ITEM_CODE, B.ITEM_NAME, %1 ITEM_STANDARD, A.C_CODE, "
    "       (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.USE_DATE, A.COST_AMT "
    "  FROM OX020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    "   AND A.ADD_DATE BETWEEN :ADD_DATE_S AND :ADD_DATE_E "
    "   AND COALESCE(A.C_CODE,'') LIKE COALESCE(:C_CODE,'') || '%' "
    " ORDER BY A.ADD_DATE DESC, A.ITEM_CODE, A.USE_DATE DESC").arg(QLatin1String(kStandard));

// Only items whose USE_YN is 'Y'. This feeds the entry's item lookup, so a new registration cannot
// name a retired item.
const QString kItems = QStringLiteral(
    "SELECT B.ITEM_CODE, B.ITEM_NAME, B.ITEM_INDEX, %1 ITEM_STANDARD FROM OX010MS B WHERE B.USE_YN = 'Y' ORDER BY B.ITEM_CODE")
                           .arg(QLatin1String(kStandard));
// Every item, whatever its USE_YN. This feeds the search lookup, so older registrations of a
// retired item can still be found.
const QString kAllItems = QStringLiteral(
    "SELECT B.ITEM_CODE, B.ITEM_NAME, B.ITEM_INDEX, %1 ITEM_STANDARD FROM OX010MS B ORDER BY B.ITEM_CODE").arg(QLatin1String(kStandard));

// Describes the list, the entry fields and the SQL the base screen runs. The duplicate check,
// insert, update and delete all address a row by ADD_DATE and ITEM_CODE.
RecordEntrySpec spec()
{
    using namespace widgets;
    RecordEntrySpec s;
    s.selectSql = kSelect;
    // C_CODE is carried in the list with width 0 beside its name C_CODE_NM, which the supplier
    // lookup fills.
    s.columns = {
        // field           title         width  format
        {"ADD_DATE",      "등록일자",      80},
        {"ITEM_CODE",     "품목코드",      70},
        {"ITEM_NAME",     "품목명",       150},
        {"ITEM_STANDARD", "규    격",     110},
        {"C_CODE",        "",               0},
        {"C_CODE_NM",     "거래처",       130},
        {"USE_DATE",      "적용일자",      80},
        {"COST_AMT",      "확정단가",      90,  "#,##0.0000"},
    };
    s.inputs = {
        // field         label         object name         max  note  required                        hint  name field    name object       typed by name
        {"C_CODE",      "거 래 처",    "dbeC_CODE",         10,  {},  {},                               {},  "C_CODE_NM",  "dbeC_CODE_NM",   true},
        {"ITEM_CODE",   "* 품 목 명",  "dbeITEM_CODE",       8,  {},  "품목코드는 반드시 입력하세요",   {},  "ITEM_NAME",  "dbeITEM_NAME",   true},
        {"ITEM_STANDARD", "규    격",  "dbeITEM_STANDARD",   0,  {},  {},                               {},  {},           {},               false, true},
    };
    // These three have no spec input. validate fills them from the date and price widgets, and
    // from today's date for ADD_DATE on insert.
    s.hiddenFields = {QStringLiteral("ADD_DATE"), QStringLiteral("USE_DATE"), QStringLiteral("COST_AMT")};
    s.keyField = QStringLiteral("ITEM_CODE");
    // ADD_DATE is today's date on every insert, so this refuses a second registration of the same
    // item on the same day.
    s.duplicateSql = QStringLiteral("SELECT ADD_DATE FROM OX020MS WHERE ADD_DATE = :ADD_DATE AND ITEM_CODE = :ITEM_CODE");
    s.duplicateMessage = QStringLiteral("이미 등록된 자료 입니다. 확인 하시고 등록 하십시오.");
    s.insertSql = QStringLiteral(
        "INSERT INTO OX020MS (ADD_DATE, ITEM_CODE, C_CODE, USE_DATE, COST_AMT, U_EMP_NO, U_DATE, U_IP) "
        "VALUES (:ADD_DATE, :ITEM_CODE, :C_CODE, :USE_DATE, :COST_AMT, :U_EMP_NO, SYSDATE(), :U_IP)");
    // Neither ADD_DATE nor ITEM_CODE is written. The OLD_ values find the row as it was loaded,
    // which matches glEdit locking the item.
    s.updateSql = QStringLiteral(
        "UPDATE OX020MS SET C_CODE = :C_CODE, USE_DATE = :USE_DATE, COST_AMT = :COST_AMT, U_EMP_NO = :U_EMP_NO, "
        "       U_DATE = SYSDATE(), U_IP = :U_IP WHERE ADD_DATE = :OLD_ADD_DATE AND ITEM_CODE = :OLD_ITEM_CODE");
    s.deleteSql = QStringLiteral("DELETE FROM OX020MS WHERE ADD_DATE = :OLD_ADD_DATE AND ITEM_CODE = :OLD_ITEM_CODE");
    return s;
}

} // namespace

// The search codes are read-only and are filled by their lookups. The registration period starts
// and ends on today, so the first search lists only today's registrations.
TfrmOXI030::TfrmOXI030(QWidget *parent) : RecordEntryScreen(QStringLiteral("OXI030"), spec(), parent)
{
    setObjectName(QStringLiteral("frmOXI030"));
    setWindowTitle(QStringLiteral("거래처별 품목 확정단가 등록"));
    edtC_CODE_S = CodeBox(panSearch, "edtC_CODE_S", 10, 70, ReadOnly);
    edtC_NAME_S = TextBox(panSearch, "edtC_NAME_S", 50, Plain, 130);
    edtITEM_CODE_S = CodeBox(panSearch, "edtITEM_CODE_S", 8, 70, ReadOnly);
    edtITEM_NAME_S = TextBox(panSearch, "edtITEM_NAME_S", 100, Plain, 150);
    medADD_DATE_S = DateBox(panSearch, "medADD_DATE_S");
    medADD_DATE_E = DateBox(panSearch, "medADD_DATE_E");
    FieldRow(m_searchLayout, {Labelled(QStringLiteral("거 래 처"), {edtC_CODE_S, edtC_NAME_S}),
                              Labelled(QStringLiteral("품 목 명"), {edtITEM_CODE_S, edtITEM_NAME_S}),
                              Labelled(QStringLiteral("등록기간"), {medADD_DATE_S}), Labelled(QStringLiteral("~"), {medADD_DATE_E})});

    medUSE_DATE = DateBox(panInput, "medUSE_DATE");
    edtCOST_AMT = NumberBox(panInput, "edtCOST_AMT", 4, Positive);
    cbContinue = CheckBox(panInput, "cbContinue", QStringLiteral("연속입력"));
    QGridLayout *layout = inputLayout();
    const int row = layout->rowCount();
    layout->addWidget(Caption(panInput, QStringLiteral("적용일자"), medUSE_DATE), row, 0);
    layout->addWidget(medUSE_DATE, row, 1);
    layout->addWidget(Caption(panInput, QStringLiteral("확정단가"), edtCOST_AMT), row + 1, 0);
    layout->addWidget(edtCOST_AMT, row + 1, 1);
    layout->addWidget(cbContinue, row + 2, 1);
    bbtPrint_All = addButton(QStringLiteral("bbtPrint_All"), QStringLiteral("출  력"), bbtAdd);
    HookControls(panSearch);
    HookControls(panInput);

    // Four lookups: a supplier and an item for the search, and a supplier and an item for the
    // entry. Items are typed by name and matched on B.ITEM_NAME. The entry's item targets line up
    // with the four columns of kItems, and the fourth one fills the standard.
    InstallLookups({
        lookup::Supplier(QStringLiteral("pbtnC_CODE_S"), {QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_NAME_S")}, false),
        {QStringLiteral("pbtnITEM_CODE_S"), {QStringLiteral("edtITEM_CODE_S"), QStringLiteral("edtITEM_NAME_S")}, kAllItems,
         QStringLiteral("B.ITEM_NAME"), TypedIn::Name,
         {QStringLiteral("품목코드"), QStringLiteral("품목명"), QStringLiteral("색인"), QStringLiteral("규격")}},
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("dbeC_CODE"), QStringLiteral("dbeC_CODE_NM")}, false),
        {QStringLiteral("pbtnItem_code"),
         {QStringLiteral("dbeITEM_CODE"), QStringLiteral("dbeITEM_NAME"), QString(), QStringLiteral("dbeITEM_STANDARD")}, kItems,
         QStringLiteral("B.ITEM_NAME"), TypedIn::Name,
         {QStringLiteral("품목코드"), QStringLiteral("품목명"), QStringLiteral("색인"), QStringLiteral("규격")}},
    });
    // The report opens only when usable() allows the button for this screen.
    OnUserAction(bbtPrint_All, &QPushButton::clicked, this, [this] {
        if (usable(bbtPrint_All, this))
            bbtPrint_AllClick();
    });
    // Keeps the date and price widgets in step with whichever record becomes current.
    connect(records(), &widgets::RecordSet::afterScroll, this, [this] { showPrice(); });
    const QString today = GetSystemDate();
    medADD_DATE_S->setPlainText(today);
    medADD_DATE_E->setPlainText(today);
}

// The application date and the exact price of the record shown.
void TfrmOXI030::showPrice()
{
    // In insert mode the widgets hold glInsert's defaults, so a scroll must not replace them with
    // another record's values.
    if (WorkMode == wmInsert)
        return;
    medUSE_DATE->setPlainText(records()->text(QStringLiteral("USE_DATE")));
    edtCOST_AMT->setValue(records()->number(QStringLiteral("COST_AMT")));
}

void TfrmOXI030::glSelect()
{
    // Empty search boxes still match everything, because COALESCE(:X,'') || '%' becomes '%'. The
    // period is inclusive at both ends, since the SQL uses BETWEEN.
    listRows(kSelect, {{QStringLiteral("ITEM_CODE"), edtITEM_CODE_S->text().trimmed()},
                       {QStringLiteral("ADD_DATE_S"), medADD_DATE_S->dateText()},
                       {QStringLiteral("ADD_DATE_E"), medADD_DATE_E->dateText()},
                       {QStringLiteral("C_CODE"), edtC_CODE_S->text().trimmed()}});
    // Refreshes the widgets for the record that is current once the new list is in.
    showPrice();
}

void TfrmOXI030::glInsert()
{
    RecordEntryScreen::glInsert();
    // A new registration applies from today at price 0 until the user changes them.
    medUSE_DATE->setPlainText(GetSystemDate());
    edtCOST_AMT->setValue(0);
    // The item is typed by name, so entry starts in the name box.
    input(QStringLiteral("ITEM_NAME"))->setFocus();
}

// The item is the key: another item is a new registration.
void TfrmOXI030::glEdit()
{
    RecordEntryScreen::glEdit();
    lockItem(true);
    // With the item locked, entry starts at the supplier name.
    input(QStringLiteral("C_CODE_NM"))->setFocus();
}

void TfrmOXI030::glCancel()
{
    RecordEntryScreen::glCancel();
    lockItem(false);
    // Leaving insert mode, the widgets go back to the record now current instead of the abandoned
    // defaults.
    showPrice();
}

void TfrmOXI030::lockItem(bool locked)
{
    // Both ways of changing the item are closed together: typing its name and the popup button.
    SetReadOnly(input(QStringLiteral("ITEM_NAME")), locked);
    PopupBtn(QStringLiteral("pbtnItem_code"))->setEnabled(!locked);
}

bool TfrmOXI030::validate()
{
    // The spec's own checks run first, such as the required item code. This screen adds the date
    // of application.
    if (!RecordEntryScreen::validate())
        return false;
    if (medUSE_DATE->dateText().isEmpty()) {
        ShowInfo(QStringLiteral("적용일자는 반드시 입력하세요"));
        medUSE_DATE->setFocus();
        return false;
    }
    // Only a new row gets a registration date. An edit keeps the date the row was registered on,
    // which is also half of its key.
    if (WorkMode == wmInsert)
        records()->setValue(QStringLiteral("ADD_DATE"), GetSystemDate());
    records()->setValue(QStringLiteral("USE_DATE"), medUSE_DATE->dateText());
    // Rounded to db::kValueScale before it reaches the record, so the stored figure is the one
    // that was checked.
    records()->setValue(QStringLiteral("COST_AMT"), db::roundTo(edtCOST_AMT->value(), db::kValueScale));
    return true;
}

// Unlocks after any save, whether it inserted or edited.
void TfrmOXI030::afterSave(bool) { lockItem(false); }

bool TfrmOXI030::bbtSaveClick()
{
    const bool saved = RecordEntryScreen::bbtSaveClick();
    // Runs whether the save succeeded or not. The inline note says the add is refused while a
    // failed save keeps the record open.
    if (cbContinue->isChecked())
        bbtAddClick();   // refused while a failed save keeps the record open
    return saved;
}

void TfrmOXI030::glOnExitEvent(QWidget *control)
{
    RecordEntryScreen::glOnExitEvent(control);
    // Only the three date boxes get the date check when focus leaves them.
    if (control == medUSE_DATE || control == medADD_DATE_S || control == medADD_DATE_E)
        CheckDateOnLeave(static_cast<widgets::MaskEdit *>(control));
}

TfrmOXP030 *TfrmOXI030::bbtPrint_AllClick()
{
    // A new report window on every click, parented to this screen.
    auto *window = new TfrmOXP030(this);
    // Drops the dashes from the date text, so a YYYY-MM-DD text is passed as YYYYMMDD.
    const auto digits = [](const widgets::MaskEdit *date) { return date->dateText().remove(u'-'); };
    // The order is item code, supplier code, then the start and end of the period, all taken from
    // the search panel.
    window->setArgument(reports::reportParameterText({edtITEM_CODE_S->text().trimmed(), edtC_CODE_S->text().trimmed(),
                                                      digits(medADD_DATE_S), digits(medADD_DATE_E)}));
    window->show();
    return window;
}

#include "moc_OXI030.cpp"
