/*
 * Runs the supplier return screen (반품 등록) on the shared DocumentScreen. The spec gives the search
 * fields, the list and line queries over OD030MS/OD030DT, the key columns and the delete gate. The
 * constructor builds the header and line panels, installs the lookups and hooks the line editor.
 * The document methods turn the list row and lines into a SupplierReturnDraft and pass it to
 * writeSupplierReturn or removeSupplierReturn. A closed return day refuses both the save and the
 * delete. Two printouts are offered: the current return, and every return matching the search.
 */
#include "modules/issues/ODI040.h"

#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/ODP040.h"
#include "modules/issues/ODP045.h"
#include "modules/issues/SupplierReturnWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kit;
using namespace issues;

namespace {

// C_CODE and STRG_CODE are prefix filters, where empty or null matches all. Only STRG_CODE is
// wrapped in COALESCE, so a return without a warehouse still passes an empty warehouse filter.
// Names come from MAX subqueries, so a missing supplier or warehouse leaves the name NULL and
// keeps the row.
const QString kSelect = QStringLiteral(R"(SELECT A.RETU_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.RETU_NUM, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, A.RETU_REAS, A.PLAN_DATE
FROM OD030MS A
WHERE A.RETU_DATE BETWEEN :RETU_DATE_S AND :RETU_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND COALESCE(A.STRG_CODE,'') LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY A.RETU_DATE, A.C_CODE, A.RETU_NUM)");

// The inner join with OX010MS lists only lines whose item exists there. RETU_GUBUN_NM is derived
// from the code: '1' gives 교환반품, '2' gives 반    품, and anything else gives an empty name.
const QString kLines = QStringLiteral(R"(SELECT A.RETU_SEQ, A.ITEM_CODE, B.ITEM_NAME, A.ITEM_STANDARD, A.QTY, %1 SOOBUL_UNIT_NM,
  A.COST_AMT, A.AMT, A.TAX_AMT, A.RETU_GUBUN,
  CASE A.RETU_GUBUN WHEN '1' THEN '교환반품' WHEN '2' THEN '반    품' ELSE '' END RETU_GUBUN_NM, A.REMARK
FROM OD030DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.RETU_DATE = :RETU_DATE AND A.C_CODE = :C_CODE AND A.RETU_NUM = :RETU_NUM
ORDER BY A.RETU_SEQ)").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// The longest texts the return's columns hold.
constexpr int kReasonLength = 40;
constexpr int kStandardLength = 50;
constexpr int kRemarkLength = 30;

// keyFields are listed in the order RETU_DATE, C_CODE, RETU_NUM. refuseDelete, writeDocument and
// removeDocument read the key by position in this order.
DocumentScreenSpec Spec()
{
    using Field = ListSearchField;
    return {
        .caption = QStringLiteral("반품 등록"),
        .search = {
            {QStringLiteral("반품기간"), QStringLiteral("medRETU_DATE_S"), QStringLiteral("RETU_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medRETU_DATE_E"), QStringLiteral("RETU_DATE_E"), Field::Date},
            {QStringLiteral("반품창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), Field::Text, 0, 110, true},
            {QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_S"), QStringLiteral("C_CODE"), Field::Text, 10, 70, true},
            {QString(), QStringLiteral("edtC_CODE_NM_S"), QString(), Field::Text, 0, 130},
        },
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOD030MS"),
                 {
                     {"RETU_DATE", "반품일자", 80, "yyyy-mm-dd"},
                     {"C_CODE", "거래처", 0},
                     {"C_CODE_NM", "거래처명", 140},
                     {"RETU_NUM", "반품넘버", 0},
                     {"STRG_CODE", "반품창고", 0},
                     {"STRG_CODE_NM", "반품창고명", 110},
                     {"RETU_REAS", "반품사유", 220},
                     {"PLAN_DATE", "입고예정", 80, "yyyy-mm-dd"},
                 },
                 {},
                 0,
                 {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("RETU_DATE"), QStringLiteral("C_CODE"), QStringLiteral("RETU_NUM")},
        .linesSql = kLines,
        .lines = {QStringLiteral("rgdOD030DT"),
                  {
                      {"RETU_SEQ", "순번", 0},
                      {"ITEM_CODE", "품목코드", 0},
                      {"ITEM_NAME", "품 목 명", 160},
                      {"ITEM_STANDARD", "규    격", 100},
                      {"QTY", "수량", 70, "#,##0.00"},
                      {"SOOBUL_UNIT_NM", "단위", 50},
                      {"COST_AMT", "단  가", 90, "#,##0.0000"},
                      {"AMT", "금  액", 90, "#,##0"},
                      {"TAX_AMT", "부가세액", 80, "#,##0"},
                      {"RETU_GUBUN", "반품구분", 0},
                      {"RETU_GUBUN_NM", "반품구분명", 70, {}, widgets::col::Center},
                      {"REMARK", "비  고", 160},
                  },
                  {},
                  0,
                  {{QStringLiteral("갯수")}}},
        .gate = SupplierReturnGate(),
        .noLinesMessage = QStringLiteral("반품 품목을 입력하세요"),
        .printable = true,
        .history = &issues::SupplierReturnHistory(),
    };
}

} // namespace

// buildHeader and buildLinePanel create the edits that the lookups and setHeader name, so both run
// before InstallLookups. completeForm comes last, after every widget exists.
TfrmODI040::TfrmODI040(QWidget *parent) : DocumentScreen(QStringLiteral("ODI040"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmODI040"));
    cdsOD030MS = listRecords();
    rgdOD030MS = listGrid();
    rgdOD030DT = linesGrid();
    cdsOD030DT = lineRecords();
    panRecordCount->hide();
    // A second print button starts the all-returns printout (bbtPrint_AllClick), next to the
    // single-return print.
    bbtPrint_All = addButton(QStringLiteral("bbtPrint_All"), QStringLiteral("전체출력"), bbtPrint);
    OnUserAction(bbtPrint_All, &QPushButton::clicked, this, [this] { bbtPrint_AllClick(); });
    buildHeader();
    buildLinePanel();
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"), {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_CODE_NM")}, false),
        lookup::Supplier(QStringLiteral("pbtnC_CODE_S"), {QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")}, false),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("edtC_CODE"), QStringLiteral("edtC_CODE_NM")}, false),
        StockItem(QStringLiteral("pbtnITEM_CODE"),
                  {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD"),
                   QStringLiteral("edtSOOBUL_UNIT_NM")}),
    });
    setHeader({{"RETU_DATE", medRETU_DATE}, {"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM},
               {"C_CODE", edtC_CODE}, {"C_CODE_NM", edtC_CODE_NM}, {"RETU_REAS", edtRETU_REAS}, {"PLAN_DATE", medPLAN_DATE}},
              {medRETU_DATE, edtC_CODE_NM, PopupBtn(QStringLiteral("pbtnC_CODE"))});
    // Enter in the remark adds the line in a new return; in an edit it moves on to "추가".
    setFocusPlan({.insert = medRETU_DATE, .edit = edtSTRG_CODE, .lastLineField = edtREMARK, .enterAppliesInEdit = false,
                  .noLines = edtITEM_NAME, .linesAfterPanel = true});
    completeForm();
}

// The supplier code edit is read-only, so the code is filled from the pbtnC_CODE lookup. This is
// why its header check sends focus to the name edit.
void TfrmODI040::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medRETU_DATE = DateBox(panel, "medRETU_DATE");
    edtSTRG_CODE = CodeBox(panel, "edtSTRG_CODE", 3, 40);
    edtSTRG_CODE_NM = TextBox(panel, "edtSTRG_CODE_NM", 0, ReadOnly, 110);
    edtC_CODE = TextBox(panel, "edtC_CODE", 10, ReadOnly, 70);
    edtC_CODE_NM = TextBox(panel, "edtC_CODE_NM", 0, Plain, 130);
    edtRETU_REAS = TextBox(panel, "edtRETU_REAS", kReasonLength);
    medPLAN_DATE = DateBox(panel, "medPLAN_DATE");
    LabelledGrid(panel, {
        {Labelled(QStringLiteral("반품일자"), {medRETU_DATE}), Labelled(QStringLiteral("반품창고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
         Labelled(QStringLiteral("거 래 처"), {edtC_CODE, edtC_CODE_NM})},
        {Labelled(QStringLiteral("반품사유"), {edtRETU_REAS}, 2), Labelled(QStringLiteral("입고예정"), {medPLAN_DATE})},
    });
}

// Builds the line entry panel: item, quantity, price, amount, tax, return kind and remark. It then
// hands these edits to a LineEditor tied to the line records and grid.
void TfrmODI040::buildLinePanel()
{
    QGroupBox *box = linePanel();
    box->setTitle(QStringLiteral("[ 반품 품목 ]"));
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD = TextBox(box, "edtITEM_STANDARD", kStandardLength, ReadOnly);
    // Quantity takes 2 decimals and price 4, matching the grid formats "#,##0.00" and
    // "#,##0.0000". The amount is read-only because glOnExitEvent computes it.
    edtQTY = NumberBox(box, "edtQTY", 2, Positive);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtCOST_AMT = NumberBox(box, "edtCOST_AMT", 4, Positive);
    edtAMT = NumberBox(box, "edtAMT", 0, ReadOnly);
    edtTAX_AMT = NumberBox(box, "edtTAX_AMT", 0, Positive);
    rbRetu_gb1 = new QRadioButton(QStringLiteral("교환반품"), box);
    rbRetu_gb1->setObjectName(QStringLiteral("rbRetu_gb1"));
    rbRetu_gb2 = new QRadioButton(QStringLiteral("반품"), box);
    rbRetu_gb2->setObjectName(QStringLiteral("rbRetu_gb2"));
    // A plain return is checked from the start, so a new line defaults to kind '2'.
    rbRetu_gb2->setChecked(true);
    edtREMARK = TextBox(box, "edtREMARK", kRemarkLength);
    // The kind of return travels with the line as a code and its name.
    m_retuGubun = TextBox(box, "edtRETU_GUBUN", 1);
    m_retuGubunName = TextBox(box, "edtRETU_GUBUN_NM");
    m_retuGubun->hide();
    m_retuGubunName->hide();
    // Radio buttons in the same box are mutually exclusive. Any change of choice therefore toggles
    // rbRetu_gb1, and this one connection catches both buttons.
    connect(rbRetu_gb1, &QRadioButton::toggled, this, [this] { takeChosenKind(); });
    // Fills the hidden kind fields before any toggle happens, so the first line already carries
    // '2'.
    takeChosenKind();
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD})},
        {Labelled(QStringLiteral("반품수량"), {edtQTY, edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("단    가"), {edtCOST_AMT})},
        {Labelled(QStringLiteral("금    액"), {edtAMT})},
        {Labelled(QStringLiteral("부가세액"), {edtTAX_AMT})},
        {Labelled(QStringLiteral("반품구분"), {rbRetu_gb1, rbRetu_gb2})},
        {Labelled(QStringLiteral("비    고"), {edtREMARK})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // An item counts as chosen only when its code is exactly 8 characters after trimming. The
    // quantity must be above 0. Because the code edit is read-only, a missing item sends focus to
    // the name edit.
    auto *editor = new LineEditor(cdsOD030DT, rgdOD030DT,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD", edtITEM_STANDARD},
         {"QTY", edtQTY}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"COST_AMT", edtCOST_AMT}, {"AMT", edtAMT},
         {"TAX_AMT", edtTAX_AMT}, {"RETU_GUBUN", m_retuGubun}, {"RETU_GUBUN_NM", m_retuGubunName}, {"REMARK", edtREMARK}},
        {.seq = QStringLiteral("RETU_SEQ"), .price = QStringLiteral("COST_AMT"), .amount = QStringLiteral("AMT"),
         .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY}},
         .entryFocus = edtITEM_NAME},
        this);
    setLines(editor);
    // A shown line sets the kind buttons; an empty panel offers a plain return.
    connect(editor, &LineEditor::lineShown, this, [this](int row) {
        // A row of -1, or a row that is not a line, falls back to a plain return. Only a stored
        // RETU_GUBUN of '1' checks the exchange button.
        const bool exchange = row >= 0 && lines()->isLine(row) && lines()->text(row, QStringLiteral("RETU_GUBUN")) == QLatin1String("1");
        (exchange ? rbRetu_gb1 : rbRetu_gb2)->setChecked(true);
        takeChosenKind();   // the cleared panel takes the kind shown
    });
    setLineButtons(btnLineAppend, btnLineDelete);
}

// Copies the radio choice into the hidden code and name fields that LineEditor writes to the line.
// Exchange gives ('1', 교환반품) and otherwise ('2', 반    품).
void TfrmODI040::takeChosenKind()
{
    const bool exchange = rbRetu_gb1->isChecked();
    m_retuGubun->setText(exchange ? QStringLiteral("1") : QStringLiteral("2"));
    m_retuGubunName->setText(exchange ? QStringLiteral("교환반품") : QStringLiteral("반    품"));
}

// ---------------------------------------------------------------- the document

void TfrmODI040::startDocument() { medRETU_DATE->setPlainText(GetSystemDate()); }

// Each check pairs a test with its message and the widget to focus. The date, the supplier and the
// warehouse must all be filled.
QList<PanelCheck> TfrmODI040::headerChecks() const
{
    return {{IsFilled(medRETU_DATE), QStringLiteral("반품일자는 반드시 입력하세요"), medRETU_DATE},
            {IsFilled(edtC_CODE), QStringLiteral("거래처는 반드시 입력하세요"), edtC_CODE_NM},
            {IsFilled(edtSTRG_CODE), QStringLiteral("반품창고는 반드시 입력하세요"), edtSTRG_CODE}};
}

// The return takes its goods out of its day's stock, and deleting it puts
// them back: a closed day keeps both as they are.
bool TfrmODI040::refuseSave() { return RefuseClosedDay(medRETU_DATE->dateText(), ScreenConnection()); }

// key.at(0) is RETU_DATE by the keyFields order. The closed-day test uses the stored return's
// date, not the date in the edit.
bool TfrmODI040::refuseDelete(const Params &key) { return RefuseClosedDay(key.at(0).second, ScreenConnection()); }

// A new return takes its key from the current list row, with RETU_NUM left empty so that
// writeSupplierReturn draws one. A changed return keeps its stored key from editKey. Header values
// are read from the list row and lines are taken in lineRows order.
void TfrmODI040::writeDocument(db::Connection &conn, bool inserting)
{
    const Params key = inserting ? documentKey(cdsOD030MS->currentRow()) : editKey();
    SupplierReturnDraft draft{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second},
                              listText(QStringLiteral("STRG_CODE")), listText(QStringLiteral("RETU_REAS")),
                              listText(QStringLiteral("PLAN_DATE")), {}};
    for (int row : lines()->lineRows())
        draft.lines << SupplierReturnLine{lines()->text(row, QStringLiteral("ITEM_CODE")),
                                          lines()->text(row, QStringLiteral("ITEM_STANDARD")),
                                          lines()->number(row, QStringLiteral("QTY")), lines()->number(row, QStringLiteral("COST_AMT")),
                                          lines()->number(row, QStringLiteral("TAX_AMT")), lines()->text(row, QStringLiteral("REMARK")),
                                          lines()->text(row, QStringLiteral("RETU_GUBUN"))};
    writeSupplierReturn(conn, draft);
    // The drawn or kept number goes back into the list row as an integer, so the row now matches
    // the stored return.
    setListValue(QStringLiteral("RETU_NUM"), draft.key.retuNum.toInt());
}

// The key is passed in keyFields order: date, supplier, return number.
void TfrmODI040::removeDocument(db::Connection &conn, const Params &key)
{
    removeSupplierReturn(conn, {key.at(0).second, key.at(1).second, key.at(2).second});
}

// Amount is quantity times price, recomputed only when either edit is left outside browse mode.
// For example, 3 × 1,500.0000 gives 4,500.
void TfrmODI040::glOnExitEvent(QWidget *control)
{
    DocumentScreen::glOnExitEvent(control);
    if ((control == edtQTY || control == edtCOST_AMT) && WorkMode != wmBrowse)
        edtAMT->setValue(edtQTY->value() * edtCOST_AMT->value());
}

// ---------------------------------------------------------------- printouts

void TfrmODI040::printDocument(bool toPreview)
{
    // All labels come from the current list row. The warehouse is printed as "[code] name". The
    // return is printed by its three key values.
    const auto field = [this](const char *name) { return listText(QLatin1String(name)); };
    TfrmODP040 form;
    form.setLabel(QStringLiteral("qrlRetu_Date"), field("RETU_DATE"));
    form.setLabel(QStringLiteral("qrlC_Code"), field("C_CODE_NM"));
    form.setLabel(QStringLiteral("qrlStrg_Code"), QStringLiteral("[%1] %2").arg(field("STRG_CODE"), field("STRG_CODE_NM")));
    form.setLabel(QStringLiteral("qrlPlan_Date"), field("PLAN_DATE"));
    form.run(field("RETU_DATE"), field("C_CODE"), field("RETU_NUM"), toPreview, this);
}

TfrmODP045 *TfrmODI040::bbtPrint_AllClick()
{
    // Dashes are removed from each search field, so a YYYY-MM-DD date becomes YYYYMMDD. The four
    // values go to the report in the order start, end, supplier, warehouse, each in brackets after
    // "/rp".
    const auto text = [this](const char *name) { return searchPanel().text(QLatin1String(name)).remove(u'-'); };
    // The window is parented to the screen and shown without blocking. The pointer is returned to
    // the caller.
    auto *window = new TfrmODP045(this);
    window->setArgument(QStringLiteral("/rp[%1][%2][%3][%4]").arg(text("medRETU_DATE_S"), text("medRETU_DATE_E"),
                                                                   text("edtC_CODE_S"), text("edtSTRG_CODE_S")));
    window->show();
    return window;
}

#include "moc_ODI040.cpp"
