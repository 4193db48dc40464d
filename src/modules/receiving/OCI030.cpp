/*
 * Registers, edits and deletes returns of issued goods, the DELI_GUBUN '3' documents, as a
 * DocumentScreen set up by Spec(). The list finds return headers by date and warehouse, and the
 * lines grid shows each one's items with the quantity sign flipped. A LineEditor moves lines
 * between the grid and the entry panel. On save, writeDocument gathers the key and lines into an
 * IssueReturnDraft for writeIssueReturn and refreshes the list row; removeDocument passes the key
 * to removeIssueReturn.
 */
#include "modules/receiving/OCI030.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "framework/TextHelpers.h"
#include "modules/receiving/IssueReturnWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kit;
using namespace receiving;

namespace {

// Matches the literal label in kSelect, so a row refreshed after saving reads the same as a
// searched one.
const QString kReturnName = QStringLiteral("불출반입");

// Only DELI_GUBUN '3' headers are listed. The warehouse is a LIKE prefix, so an empty value
// matches all warehouses.
const QString kSelect = QStringLiteral(R"(SELECT A.DELI_DATE, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, A.DELI_NUM, A.DELI_NO,
  A.DELI_GUBUN, '불출반입' DELI_GUBUN_NM
FROM OD010MS A
WHERE A.DELI_DATE BETWEEN :DELI_DATE_S AND :DELI_DATE_E AND A.DELI_GUBUN = '3'
  AND A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY A.DELI_DATE, A.STRG_CODE, A.DELI_NUM)");

// The lines as the user knows them: the quantity that came back, positive,
// in the stock unit it is posted in.
const QString kLines = QStringLiteral(R"(SELECT A.DELI_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, (A.QTY * -1) QTY,
  %1 SOOBUL_UNIT_NM, A.REMARK
FROM OD010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.DELI_DATE = :DELI_DATE AND A.STRG_CODE = :STRG_CODE AND A.DELI_NUM = :DELI_NUM
ORDER BY A.DELI_SEQ)").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// Items in use typed by code, with the stock unit the return is posted in.
const QString kItems = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM FROM OX010MS A WHERE A.USE_YN = 'Y' "
    "ORDER BY A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

// The keyFields order (DELI_DATE, STRG_CODE, DELI_NUM) is the order in which writeDocument and
// removeDocument read key.at(0) to key.at(2).
DocumentScreenSpec Spec()
{
    using Field = ListSearchField;
    return {
        .caption = QStringLiteral("불출 반입 등록"),
        .search = {
            {QStringLiteral("반입기간"), QStringLiteral("medDELI_DATE_S"), QStringLiteral("DELI_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medDELI_DATE_E"), QStringLiteral("DELI_DATE_E"), Field::Date},
            {QStringLiteral("반입창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 50},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), Field::Text, 0, 120, true},
        },
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOD010MS"),
                 {
                     {"DELI_DATE", "반입일자", 80, "yyyy-mm-dd"},
                     {"STRG_CODE", "반입창고", 60},
                     {"STRG_CODE_NM", "반입창고명", 120},
                     {"DELI_NUM", "반입번호", 60, {}, widgets::col::Center},
                     {"DELI_NO", "관리번호", 110},
                     {"DELI_GUBUN", "반입구분", 0},
                     {"DELI_GUBUN_NM", "반입구분", 80},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("DELI_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("DELI_NUM")},
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOD010DT"),
                  {
                      {"DELI_SEQ", "순번", 0, "#,##0"},
                      {"ITEM_CODE", "품목코드", 70},
                      {"ITEM_NAME", "품 목 명", 170},
                      {"ITEM_STANDARD1", "규    격", 110},
                      {"QTY", "입고수량", 80, "#,##0"},
                      {"SOOBUL_UNIT_NM", "단위", 50},
                      {"REMARK", "비    고", 160},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = IssueReturnGate(),
        .noLinesMessage = QStringLiteral("반입 품목을 입력하세요"),
        .history = &issues::IssueHistory(issues::kIssueReturn),
    };
}

} // namespace

// The grids and record sets are taken from DocumentScreen before buildLinePanel runs, because that
// method hands cdsOD010DT and rgdOD010DT to the LineEditor. This order must stay.
TfrmOCI030::TfrmOCI030(QWidget *parent) : DocumentScreen(QStringLiteral("OCI030"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOCI030"));
    cdsOD010MS = listRecords();
    rgdOD010MS = listGrid();
    rgdOD010DT = linesGrid();
    cdsOD010DT = lineRecords();
    buildHeader();
    buildLinePanel();
    // The item lookup searches the typed code in A.ITEM_CODE. The four selected columns fill code,
    // name, specification and unit, in that order.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"), {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_CODE_NM")}, false),
        {QStringLiteral("pbtnITEM_CODE"),
         {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
          QStringLiteral("edtSOOBUL_UNIT_NM")},
         kItems, QStringLiteral("A.ITEM_CODE"), TypedIn::Code,
         {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위")},
         {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6")}},
    });
    // DELI_NO is shown in a read-only box, so the management number only ever comes from the list
    // row.
    setHeader({{"DELI_DATE", medDELI_DATE}, {"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM},
               {"DELI_NO", edtDELI_NO}},
              {medDELI_DATE, edtSTRG_CODE, PopupBtn(QStringLiteral("pbtnSTRG_CODE"))});
    // A new document starts at the date and an edited one at the item code.
    setFocusPlan({.insert = medDELI_DATE, .edit = edtITEM_CODE, .lastLineField = edtREMARK, .noLines = edtITEM_CODE,
                  .linesAfterPanel = true});
    completeForm();
}

void TfrmOCI030::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medDELI_DATE = DateBox(panel, "medDELI_DATE");
    edtSTRG_CODE = CodeBox(panel, "edtSTRG_CODE", 3, 50);
    edtSTRG_CODE_NM = TextBox(panel, "edtSTRG_CODE_NM", 0, ReadOnly);
    edtDELI_NO = TextBox(panel, "edtDELI_NO", 15, ReadOnly);
    LabelledGrid(panel, {
        {Labelled(QStringLiteral("반입일자"), {medDELI_DATE}), Labelled(QStringLiteral("반입창고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
         Labelled(QStringLiteral("관리번호"), {edtDELI_NO})},
    });
}

void TfrmOCI030::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 반입 품목 ]"));
    edtITEM_CODE = CodeBox(box, "edtITEM_CODE", 8, 80);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 0, ReadOnly);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    // Positive keeps the quantity above zero, and glOnKeyDown further limits its keys to digits.
    edtQTY = NumberBox(box, "edtQTY", 0, Positive);
    edtREMARK = TextBox(box, "edtREMARK", 40);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("확인"));
    btnLineAdd = makeButton(box, QStringLiteral("btnLineAdd"), QStringLiteral("라인추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("라인삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE})},
        {Labelled(QStringLiteral("품 목 명"), {edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(QStringLiteral("이동수량"), {edtQTY, edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("비    고"), {edtREMARK})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineAdd, btnLineDelete}))},
    });

    // The checks require an item code of exactly 8 characters, the length of its box, and a
    // quantity above 0. Each failing check carries its message and the control that takes focus.
    setLines(new LineEditor(cdsOD010DT, rgdOD010DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"QTY", edtQTY}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"REMARK", edtREMARK}},
        {.seq = QStringLiteral("DELI_SEQ"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_CODE},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY}},
         .entryFocus = edtITEM_CODE,
         .repeat = LineRules::Repeat::NewLine},
        this));
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] { btnLineAppendClick(); });
    OnUserAction(btnLineAdd, &QPushButton::clicked, this, [this] { btnLineAddClick(); });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] { btnLineDeleteClick(); });
}

// ---------------------------------------------------------------- lines

// "확인" writes the panel into the current line, or into a new one when the
// user stands on an empty row; the user stays on the line written, so a
// second "확인" corrects it instead of adding another ("라인추가" opens the
// next one). Enter in "비    고" adds the line and opens the next at once.
void TfrmOCI030::btnLineAppendClick()
{
    // apply returns Appended only when a new line was written, so a correction or a failed check
    // ends here. After an append, empty entry rows are dropped and the cursor goes to the last
    // record.
    if (WorkMode == wmBrowse || lines()->apply() != LineEditor::Applied::Appended)
        return;
    lines()->dropEntryRows();
    cdsOD010DT->moveTo(cdsOD010DT->recordCount() - 1);
}

void TfrmOCI030::btnLineAddClick()
{
    if (WorkMode == wmBrowse)
        return;
    // Dropping unused entry rows first keeps repeated "라인추가" presses from stacking blank lines.
    lines()->dropEntryRows();
    lines()->openEntryRow();
    edtITEM_CODE->setFocus();
}

void TfrmOCI030::btnLineDeleteClick()
{
    // Nothing happens in browse mode, or when removeCurrent reports that no row was removed.
    if (WorkMode == wmBrowse || !lines()->removeCurrent())
        return;
    // The panel always has a row to be written into.
    if (cdsOD010DT->currentRow() < 0)
        lines()->openEntryRow();
}

// ---------------------------------------------------------------- the document

void TfrmOCI030::startDocument() { medDELI_DATE->setPlainText(GetSystemDate()); }

// A return may be saved on a closed day: the goods came back that day.
QList<PanelCheck> TfrmOCI030::headerChecks() const
{
    // Both the date and the warehouse are required, and each check names the control that focus
    // returns to.
    return {{IsFilled(medDELI_DATE), QStringLiteral("반입일자는 반드시 입력하세요"), medDELI_DATE},
            {IsFilled(edtSTRG_CODE), QStringLiteral("반입창고는 반드시 입력하세요"), edtSTRG_CODE}};
}

// On insert, the key comes from the list's current row and DELI_NUM goes in empty. On edit,
// editKey() gives all three parts. Each line row gives its item code, its positive quantity as
// typed and its remark.
void TfrmOCI030::writeDocument(db::Connection &conn, bool inserting)
{
    const Params key = inserting ? documentKey(cdsOD010MS->currentRow()) : editKey();
    IssueReturnDraft draft{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second}, {}, {}};
    for (int row : lines()->lineRows())
        draft.lines << issues::StockLine{lines()->text(row, QStringLiteral("ITEM_CODE")), lines()->number(row, QStringLiteral("QTY")),
                                         lines()->text(row, QStringLiteral("REMARK"))};
    writeIssueReturn(conn, draft);
    // After the write, the list row takes DELI_NUM and DELI_NO from the draft, plus the fixed
    // return type and label. This lets it match the saved document without a new search.
    setListValue(QStringLiteral("DELI_NUM"), draft.key.deliNum.toInt());
    setListValue(QStringLiteral("DELI_NO"), draft.deliNo);
    setListValue(QStringLiteral("DELI_GUBUN"), issues::kIssueReturn);
    setListValue(QStringLiteral("DELI_GUBUN_NM"), kReturnName);
}

void TfrmOCI030::removeDocument(db::Connection &conn, const Params &key)
{
    // The key's three parts are read by position in keyFields order.
    removeIssueReturn(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

// Keys that DigitFieldAccepts rejects are swallowed in the quantity box. Every other key, in any
// control, goes on to DocumentScreen.
bool TfrmOCI030::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Returned quantities are whole units.
    if (control == edtQTY && !DigitFieldAccepts(*event))
        return true;
    return DocumentScreen::glOnKeyDown(control, event);
}

#include "moc_OCI030.cpp"
