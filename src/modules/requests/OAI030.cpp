/*
 * Manages item quotations from a tabbed search panel with three tabs: view stored quotations,
 * generate rows for items still to quote, and apply confirmed prices. The master records hold
 * either stored quotations from the search or, after an item query, the items to quote with empty
 * quotation fields and the base date. writeRows inserts the second kind, numbers them and updates
 * the first kind. A row's supplier is resolved through a hidden lookup button and two hidden edits
 * that the lookup fills. Applying refuses unsaved or supplierless ticked rows, writes the rest in
 * one transaction and stamps today's apply date on them.
 */
#include "modules/requests/OAI030.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/Lookups.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace kit;
using namespace requests;

namespace {

// The items to quote in the quotations' columns, none stored yet: no date,
// serial, supplier or price.
const QString kItemsToQuote = QStringLiteral(
    "SELECT '0' SEL, CAST(NULL AS VARCHAR(10)) ESTI_DATE, CAST(NULL AS VARCHAR(10)) APPL_DATE, "
    "       CAST(NULL AS NUMERIC) ESTI_SEQ, I.ITEM_CODE, I.ITEM_NAME, I.ITEM_STANDARD1, I.QTY, I.GUMAE_UNIT_NM, "
    "       I.MIN_AMT, I.MAX_AMT, CAST(NULL AS VARCHAR(10)) FIXE_C_CODE, CAST(NULL AS VARCHAR(50)) FIXE_C_NAME, "
    "       0 FIXE_COST "
    "  FROM (%1) I ORDER BY I.ITEM_CODE").arg(QuotationItemsSql());

// Only the supplier name and the confirmed price can be edited, and the price is checked by a
// Positive rule on OA020MS.FIXE_COST. Repeated quotation dates are shown blank, and the count in
// the footer is tied to the Sel column.
ListScreenSpec Spec()
{
    using namespace widgets;
    ListScreenSpec s;
    s.caption = QStringLiteral("견적서 관리");
    s.masterSql = QuotationsSql();
    s.master = {QStringLiteral("rgdOA020MS"),
                {
                    // field            title           width  format         options
                    {"SEL",            "선택",            36,  {},            col::Tick | col::Sortable},
                    {"ESTI_DATE",      "견적일자",        80,  {},            col::BlankRepeats | col::Sortable},
                    {"APPL_DATE",      "적용일자",        80,  {},            col::Sortable},
                    {"ESTI_SEQ",       "",                 0},
                    {"ITEM_CODE",      "",                 0},
                    {"ITEM_NAME",      "품 목 명",       170,  {},            col::Sortable},
                    {"ITEM_STANDARD1", "규    격",       110},
                    {"QTY",            "수량",            70,  "#,##0.0"},
                    {"GUMAE_UNIT_NM",  "단위",            45,  {},            col::Center},
                    {"MIN_AMT",        "Min예상금액",     95,  "#,##0.0000"},
                    {"MAX_AMT",        "Max예상금액",     95,  "#,##0.0000"},
                    {"FIXE_C_CODE",    "",                 0},
                    {"FIXE_C_NAME",    "거래처명",       140,  {},            col::Editable | col::Sortable},
                    {"FIXE_COST",      "확정단가",        90,  "#,##0",       col::Editable, {}, ColumnRule("OA020MS", "FIXE_COST", Positive)},
                },
                {},
                0,
                {{QStringLiteral("갯수"), TfrmOAI030::Sel}}};
    // Excel export is enabled, with its own subtitle.
    s.excel = true;
    s.excelSubtitle = QStringLiteral("견적품목리스트");
    // SEL is the tick column, and the ticked rows are the ones that saving, deleting and applying
    // act on.
    s.tickField = QStringLiteral("SEL");
    // Insert mode writes the ticked rows the item query listed (a listed
    // quotation is not stored twice), edit mode the ticked stored ones.
    s.entry = {{QStringLiteral("ESTI_DATE"), QStringLiteral("ESTI_SEQ")},
               QStringLiteral("저장할 견적을 선택하세요"),
               QStringLiteral("삭제할 견적을 선택하세요"),
               QStringLiteral("조회된 자료를 삭제하시겠습니까?")};
    // The shared quotation history is attached to this screen.
    s.history = &requests::QuotationHistory();
    return s;
}

} // namespace

// The master grid and records are taken before buildTabs and buildGrid, because the grid stylers
// and handlers use both. The search controls are hooked only after the tabs have created them.
TfrmOAI030::TfrmOAI030(QWidget *parent) : ListScreen(QStringLiteral("OAI030"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOAI030"));
    rgdOA020MS = masterGrid();
    cdsOA020MS = masterRecords();
    buildTabs();
    buildGrid();
    HookControls(panSearch);

    // The supplier of a row is looked up through hidden fields, as typed in its cell.
    auto *supplierButton = new TPopupBtn(this);
    // The object name must stay pbtnC_CODE, because the supplier lookup and every PopupBtn call
    // find the button by it.
    supplierButton->setObjectName(QStringLiteral("pbtnC_CODE"));
    supplierButton->hide();
    InstallLookups({
        lookup::Item(QStringLiteral("pbtnITEM_CODE"), {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME")}),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("edtC_CODE"), QStringLiteral("edtC_CODE_NM")}, true,
                         {.focusAfter = QStringLiteral("rgdOA020MS")}),
    });
    // The view range and the base date all start at today.
    const QString today = GetSystemDate();
    for (widgets::MaskEdit *date : {medESTI_DATE_S, medESTI_DATE_E, medESTI_DATE})
        date->setPlainText(today);
    // Only stored quotations are applied, never prices being typed.
    setBrowseOnly({bbtCostAppr});
    // The enabled state is checked again after the browse-only button is registered.
    glEnabledCheck();
}

void TfrmOAI030::buildTabs()
{
    // The fixed height leaves room for the tab bar above one row of fields.
    panSearch->setFixedHeight(96);
    pgcMain = new QTabWidget(panSearch);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));

    auto *view = new QWidget(pgcMain);
    medESTI_DATE_S = DateBox(view, "medESTI_DATE_S");
    medESTI_DATE_E = DateBox(view, "medESTI_DATE_E");
    // The item code box is read-only and is filled, together with the name, by the pbtnITEM_CODE
    // lookup. The name is typed in upper case.
    edtITEM_CODE = TextBox(view, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(view, "edtITEM_NAME", 100, Upper, 180);
    auto *viewRow = new QHBoxLayout(view);
    FieldRow(viewRow, {Labelled(QStringLiteral("견적일자"), {medESTI_DATE_S}), Labelled(QStringLiteral("~"), {medESTI_DATE_E}),
                       Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME})});
    viewRow->addStretch(1);
    pgcMain->addTab(view, QStringLiteral("견적자료 조회"));

    auto *create = new QWidget(pgcMain);
    medESTI_DATE = DateBox(create, "medESTI_DATE");
    bbtItemSelect = makeButton(create, QStringLiteral("bbtItemSelect"), QStringLiteral("품목조회"));
    auto *createRow = new QHBoxLayout(create);
    FieldRow(createRow, {Labelled(QStringLiteral("견적기준일"), {medESTI_DATE}), Bare(bbtItemSelect)});
    createRow->addStretch(1);
    pgcMain->addTab(create, QStringLiteral("견적자료 생성"));

    auto *apply = new QWidget(pgcMain);
    bbtCostAppr = makeButton(apply, QStringLiteral("bbtCostAppr"), QStringLiteral("단가적용"));
    auto *applyRow = new QHBoxLayout(apply);
    applyRow->addWidget(bbtCostAppr);
    applyRow->addStretch(1);
    pgcMain->addTab(apply, QStringLiteral("견적단가 적용"));

    // The tabs go first in the search layout and take its spare width.
    m_searchLayout->insertWidget(0, pgcMain, 1);
    // These hidden edits are where the supplier lookup reads and writes a code and name on behalf
    // of a grid row.
    edtC_CODE = TextBox(panSearch, "edtC_CODE", 10);
    edtC_CODE_NM = TextBox(panSearch, "edtC_CODE_NM", 50);
    edtC_CODE->hide();
    edtC_CODE_NM->hide();

    OnUserAction(bbtItemSelect, &QPushButton::clicked, this, [this] { bbtItemSelectClick(); });
    // The apply button runs its action only while usable allows it.
    OnUserAction(bbtCostAppr, &QPushButton::clicked, this, [this] {
        if (usable(bbtCostAppr, this))
            bbtCostApprClick();
    });
}

void TfrmOAI030::buildGrid()
{
    using namespace widgets;
    rgdOA020MS->setRowStyler([this](int row, CellStyle &style) {
        style.background = cdsOA020MS->value(row, QStringLiteral("FIXE_COST")).toDouble() != 0 ? palette().color(QPalette::Button)
                                                                                              : QColor(Qt::white);
    });
    // The two editable columns are marked yellow in every row.
    rgdOA020MS->setCellStyler([](int column, int, CellStyle &style) {
        if (column == FixeCName || column == FixeCost)
            style.background = QColor(Qt::yellow);
    });
    // Typing into the name cell starts a lookup. An emptied price cell is set back to 0, so a
    // price is never stored as empty.
    OnUserAction(rgdOA020MS, &GridBase::cellValueChanged, this, [this](int column, int row) {
        if (column == FixeCName)
            supplierTyped(row);
        else if (column == FixeCost && cdsOA020MS->value(row, QStringLiteral("FIXE_COST")).isNull())
            cdsOA020MS->setValue(row, QStringLiteral("FIXE_COST"), 0.0);
    });
    // F1 or a double click on the supplier cell: the whole supplier list.
    connect(rgdOA020MS, &GridBase::keyPressed, this, [this](QKeyEvent *event) {
        // F1 acts only on the supplier column and never in browse mode. Accepting the event stops
        // the grid from handling the key as well.
        if (event->key() == Qt::Key_F1 && rgdOA020MS->currentColumn() == FixeCName && WorkMode != wmBrowse) {
            event->accept();
            RunUserAction([this] { supplierList(rgdOA020MS->currentRow()); });
        }
    });
    OnUserAction(rgdOA020MS, &GridBase::cellDoubleClicked, this, [this](int column, int row) {
        if (column == FixeCName && WorkMode != wmBrowse)
            supplierList(row);
    });
}

Params TfrmOAI030::searchParams() const
{
    // The view tab's date range and item code become the search parameters. An empty item code is
    // passed as an empty string.
    return {{QStringLiteral("ESTI_DATE_S"), medESTI_DATE_S->dateText()},
            {QStringLiteral("ESTI_DATE_E"), medESTI_DATE_E->dateText()},
            {QStringLiteral("ITEM_CODE"), edtITEM_CODE->text().trimmed()}};
}

// The items listed to be quoted, each dated with the base date.
void TfrmOAI030::bbtItemSelectClick()
{
    // The base date is required, because every generated row is dated with it.
    const QString base = medESTI_DATE->dateText();
    if (base.isEmpty()) {
        ShowInfo(QStringLiteral("견적 기준일은 반드시 입력하세요"));
        medESTI_DATE->setFocus();
        return;
    }
    // The item query replaces whatever the grid held. ESTI_SEQ is null in these rows, which marks
    // each of them as unsaved.
    OpenRecords(*cdsOA020MS, ScreenConnection(), kItemsToQuote);
    for (int r = 0; r < cdsOA020MS->recordCount(); ++r)
        cdsOA020MS->setValue(r, EstiDate, base);
    showMasterCount();
    glEnabledCheck();
    // The grid takes focus only when the query returned rows.
    if (RecordCount > 0)
        rgdOA020MS->setFocus();
}

Quotation TfrmOAI030::quotation(int row) const
{
    const auto text = [&](Column c) { return cdsOA020MS->value(row, c).toString().trimmed(); };
    const auto number = [&](Column c) { return cdsOA020MS->value(row, c).toDouble(); };
    // An empty serial marks an unsaved row. A stored serial is rebuilt with decimalText from its
    // numeric value instead of being taken from the cell's text.
    QString seq = text(EstiSeq);
    if (!seq.isEmpty())
        seq = db::decimalText(number(EstiSeq));
    return {text(EstiDate), seq, text(ItemCode), number(Qty), number(MinAmt), number(MaxAmt), text(FixeCCode), number(FixeCost)};
}

// ---------------------------------------------------------------- the supplier of a row

// A name typed into the cell: none clears the supplier; a name is looked up
// and a code that names nothing is never kept.
void TfrmOAI030::supplierTyped(int row)
{
    const QString name = cdsOA020MS->value(row, FixeCName).toString().trimmed();
    // The old code is dropped first, so a name that was changed never keeps the previous
    // supplier's code.
    cdsOA020MS->setValue(row, FixeCCode, QVariant());
    if (name.isEmpty()) {
        cdsOA020MS->setValue(row, FixeCName, QVariant());
        return;
    }
    // The typed name is looked up by link. takeSupplier then keeps a supplier only when that
    // lookup was accepted.
    edtC_CODE->clear();
    edtC_CODE_NM->setText(name);
    PopupBtn(QStringLiteral("pbtnC_CODE"))->SearchByLink();
    takeSupplier(row);
}

void TfrmOAI030::supplierList(int row)
{
    // A negative row means there is no current row, so nothing opens.
    if (row < 0)
        return;
    PopupBtn(QStringLiteral("pbtnC_CODE"))->Click();
    if (PopupBtn(QStringLiteral("pbtnC_CODE"))->ModalResult == QDialog::Accepted)
        takeSupplier(row);
}

void TfrmOAI030::takeSupplier(int row)
{
    // Only an accepted lookup supplies a code and a name. Otherwise both are cleared, and an empty
    // name is stored as null.
    const bool chosen = PopupBtn(QStringLiteral("pbtnC_CODE"))->ModalResult == QDialog::Accepted;
    const QString name = chosen ? edtC_CODE_NM->text().trimmed() : QString();
    cdsOA020MS->setValue(row, FixeCCode, chosen ? QVariant(edtC_CODE->text().trimmed()) : QVariant());
    cdsOA020MS->setValue(row, FixeCName, name.isEmpty() ? QVariant() : QVariant(name));
    // An editor still open on the cell shows the name chosen, so that closing it changes nothing.
    if (auto *editor = rgdOA020MS->viewport()->findChild<QLineEdit *>(); editor && editor->isVisible())
        editor->setText(name);
}

// ---------------------------------------------------------------- the store

// New quotations are numbered in the base date; the rows take their serials.
void TfrmOAI030::writeRows(db::Connection &conn, const QList<int> &rows, bool inserting)
{
    // Stored rows are updated as they stand, without renumbering.
    if (!inserting) {
        QVector<Quotation> changed;
        for (int r : rows)
            changed.append(quotation(r));
        UpdateQuotations(conn, changed);
        return;
    }
    // New rows are numbered under the create tab's current base date, which also overwrites each
    // row's own date below.
    const QString base = medESTI_DATE->dateText();
    QVector<NewQuotation> fresh;
    for (int r : rows)
        fresh.append({r, quotation(r)});
    const QStringList serials = InsertQuotations(conn, base, fresh);
    // Serials are matched to rows by position, and the loop stops at however many serials were
    // returned.
    for (int i = 0; i < serials.size(); ++i) {
        cdsOA020MS->setValue(rows.at(i), EstiSeq, serials.at(i).toDouble());
        cdsOA020MS->setValue(rows.at(i), EstiDate, base);
    }
}

// Every row passed in is deleted through its quotation key and values.
void TfrmOAI030::removeRows(db::Connection &conn, const QList<int> &rows)
{
    QVector<Quotation> gone;
    for (int r : rows)
        gone.append(quotation(r));
    DeleteQuotations(conn, gone);
}

// A quotation without a supplier, or one not saved yet, is not applied:
// the user is told which and where.
bool TfrmOAI030::refuseUnsuppliedOrUnsaved(const QList<int> &rows)
{
    // The first offending row ends the check, with one message and the cursor on that row's
    // supplier cell. A row that is not saved is reported before one that has no supplier.
    for (int r : rows) {
        const Quotation q = quotation(r);
        const QString name = cdsOA020MS->value(r, ItemName).toString().trimmed();
        QString refusal;
        if (q.estiSeq.isEmpty())
            refusal = QStringLiteral("[%1] 저장되지 않은 견적은 적용할 수 없습니다.").arg(name);
        else if (q.fixeCCode.isEmpty())
            refusal = QStringLiteral("[%1] 거래처가 없는 견적은 적용할 수 없습니다. 거래처를 입력하세요").arg(name);
        if (refusal.isEmpty())
            continue;
        ShowInfo(refusal);
        rgdOA020MS->setCurrentCell(FixeCName, r);
        rgdOA020MS->setFocus();
        return true;
    }
    return false;
}

void TfrmOAI030::bbtCostApprClick()
{
    const QList<int> rows = tickedRows();
    // Nothing ticked means nothing is applied, and the user is told so.
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("적용할 견적을 선택하세요"));
        return;
    }
    if (refuseUnsuppliedOrUnsaved(rows))
        return;
    if (!AskYesNo(QStringLiteral("구매의뢰 품목에 확정단가를 적용 하시겠습니까?")))
        return;
    QVector<Quotation> applied;
    for (int r : rows)
        applied.append(quotation(r));
    // When the transaction fails, no apply date is stamped and no success message appears.
    if (!RunInTransaction(FailureForm::Reporting, [&] { ApplyQuotations(ScreenConnection(), applied); }))
        return;
    const QString today = GetSystemDate();
    // The apply date is set in the grid records only, using today's system date.
    for (int r : rows)
        cdsOA020MS->setValue(r, ApplDate, today);
    ShowInfo(QStringLiteral("정상적으로 처리 되었습니다."));
}

#include "moc_OAI030.cpp"
