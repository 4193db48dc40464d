/*
 * Registers the account that the consumption of an item in a warehouse is charged to, one row of
 * OX040MS per warehouse and item. The generic record screen does all the listing and saving from
 * the spec. This class only locks the item while an existing row is edited and unlocks it on
 * cancel or save. Warehouse, item and account are each picked by code through lookups.
 */
#include "modules/master/OXI040.h"

#include "framework/Controls.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

namespace {

// Each name comes from a MAX subquery, so it is a single value. A code with no row in its name
// table still lists, with a NULL name.
const char *const kSelect =
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, (SELECT MAX(I.ITEM_NAME) FROM OX010MS I WHERE I.ITEM_CODE = A.ITEM_CODE) ITEM_NAME, "
    "       A.ACCT_CODE, (SELECT MAX(C.ACCT_NAME) FROM VA020MS C WHERE C.ACCT_CODE = A.ACCT_CODE) ACCT_NAME "
    "  FROM OX040MS A "
    " WHERE A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%' AND A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    " ORDER BY A.STRG_CODE, A.ITEM_CODE";

RecordEntrySpec spec()
{
    RecordEntrySpec s;
    s.selectSql = QString::fromLatin1(kSelect);
    // Both search codes are upper-cased. Left empty, they match every row, because the WHERE uses
    // COALESCE(:X,'') || '%'.
    s.search = {
        // label       object name         parameter      max  upper case
        {"창    고",   "edtSTRG_CODE_S",   "STRG_CODE",    3,  true},
        {"품    목",   "edtITEM_CODE_S",   "ITEM_CODE",    8,  true},
    };
    s.columns = {
        // field          title        width
        {"STRG_CODE",    "창고코드",     60},
        {"STRG_CODE_NM", "창 고 명",    130},
        {"ITEM_CODE",    "품목코드",     70},
        {"ITEM_NAME",    "품 목 명",    170},
        {"ACCT_CODE",    "계정코드",     80},
        {"ACCT_NAME",    "계정과목",    150},
    };
    s.inputs = {
        // field        label          object name      max  note  required message                    hint  name field       name object
        {"STRG_CODE",  "창    고",     "dbeSTRG_CODE",   3,  {},   "창고코드는 반드시 입력하세요",     {},   "STRG_CODE_NM",  "dbeSTRG_CODE_NM"},
        {"ITEM_CODE",  "품    목",     "dbeITEM_CODE",   8,  {},   "품목코드는 반드시 입력하세요",     {},   "ITEM_NAME",     "dbeITEM_NAME"},
        {"ACCT_CODE",  "계정과목",     "dbeACCT_CODE",  10,  {},   "계정과목은 반드시 입력하세요",     {},   "ACCT_NAME",     "dbeACCT_NAME"},
    };
    s.keyField = QStringLiteral("STRG_CODE");
    // The warehouse and item pair identifies a row, so a second account for the same pair is
    // refused.
    s.duplicateSql = QStringLiteral("SELECT ITEM_CODE FROM OX040MS WHERE STRG_CODE = :STRG_CODE AND ITEM_CODE = :ITEM_CODE");
    s.duplicateMessage = QStringLiteral("이미 등록된 자료 입니다. 확인 하시고 등록 하십시오.");
    s.insertSql = QStringLiteral("INSERT INTO OX040MS (STRG_CODE, ITEM_CODE, ACCT_CODE, U_EMP_NO, U_DATE, U_IP) "
                                 "VALUES (:STRG_CODE, :ITEM_CODE, :ACCT_CODE, :U_EMP_NO, SYSDATE(), :U_IP)");
    // Only ACCT_CODE and the stamp columns change. The OLD_ values locate the row as it was
    // loaded.
    s.updateSql = QStringLiteral("UPDATE OX040MS SET ACCT_CODE = :ACCT_CODE, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
                                 " WHERE STRG_CODE = :OLD_STRG_CODE AND ITEM_CODE = :OLD_ITEM_CODE");
    s.deleteSql = QStringLiteral("DELETE FROM OX040MS WHERE STRG_CODE = :OLD_STRG_CODE AND ITEM_CODE = :OLD_ITEM_CODE");
    s.listKeys = true;
    return s;
}

} // namespace

TfrmOXI040::TfrmOXI040(QWidget *parent) : RecordEntryScreen(QStringLiteral("OXI040"), spec(), parent)
{
    setObjectName(QStringLiteral("frmOXI040"));
    setWindowTitle(QStringLiteral("품목 타계정 등록"));
    // Item and account lookups are typed by code, matched on ITEM_CODE and ACCT_CODE. The search
    // warehouse lookup fills only the code box.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S")}, false),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"), {QStringLiteral("dbeSTRG_CODE"), QStringLiteral("dbeSTRG_CODE_NM")}, false),
        {QStringLiteral("pbtnITEM_CODE"), {QStringLiteral("dbeITEM_CODE"), QStringLiteral("dbeITEM_NAME")},
         QStringLiteral("SELECT ITEM_CODE, ITEM_NAME, ITEM_INDEX FROM OX010MS ORDER BY ITEM_CODE"), QStringLiteral("ITEM_CODE"),
         TypedIn::Code, {QStringLiteral("품목코드"), QStringLiteral("품목명"), QStringLiteral("색인")}},
        {QStringLiteral("pbtnACCT_CODE"), {QStringLiteral("dbeACCT_CODE"), QStringLiteral("dbeACCT_NAME")},
         QStringLiteral("SELECT ACCT_CODE, ACCT_NAME FROM VA020MS ORDER BY ACCT_CODE"), QStringLiteral("ACCT_CODE"),
         TypedIn::Code, {QStringLiteral("계정코드"), QStringLiteral("계정과목")}},
    });
}

// Warehouse and item are the key: the edit changes the account only.
void TfrmOXI040::glEdit()
{
    RecordEntryScreen::glEdit();
    // Locks the item so that only the account is edited, the one column the update writes.
    lockItem(true);
    input(QStringLiteral("ACCT_CODE"))->setFocus();
}

void TfrmOXI040::glCancel()
{
    RecordEntryScreen::glCancel();
    lockItem(false);
}

// Unlocks after any save, whether it inserted or edited.
void TfrmOXI040::afterSave(bool) { lockItem(false); }

void TfrmOXI040::lockItem(bool locked)
{
    // Locks typing and the popup together, so neither can change the item.
    kit::SetReadOnly(input(QStringLiteral("ITEM_CODE")), locked);
    PopupBtn(QStringLiteral("pbtnITEM_CODE"))->setEnabled(!locked);
}

#include "moc_OXI040.cpp"
