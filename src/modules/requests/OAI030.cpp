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

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kit;
using namespace requests;

namespace {

const QStringList kFields = {
    QStringLiteral("SEL"),         QStringLiteral("ESTI_DATE"),   QStringLiteral("APPL_DATE"),      QStringLiteral("ESTI_SEQ"),
    QStringLiteral("ITEM_CODE"),   QStringLiteral("ITEM_NAME"),   QStringLiteral("ITEM_STANDARD1"), QStringLiteral("QTY"),
    QStringLiteral("GUMAE_UNIT_NM"), QStringLiteral("MIN_AMT"),   QStringLiteral("MAX_AMT"),        QStringLiteral("FIXE_C_CODE"),
    QStringLiteral("FIXE_C_NAME"), QStringLiteral("FIXE_COST")};

QVector<widgets::GridColumn> columns(bool pricesEditable)
{
    using namespace widgets;
    const col::Options editable = pricesEditable ? col::Options(col::Editable) : col::Options();
    return {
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
        {"FIXE_C_NAME",    "거래처명",       140,  {},            editable | col::Sortable},
        {"FIXE_COST",      "확정단가",        90,  "#,##0",       editable, {}, ColumnRule("OA020MS", "FIXE_COST", Positive)},
    };
}

} // namespace

TfrmOAI030::TfrmOAI030(QWidget *parent) : TfrmZOI010(QStringLiteral("OAI030"), parent)
{
    setObjectName(QStringLiteral("frmOAI030"));
    setWindowTitle(QStringLiteral("견적서 관리"));
    panMaster->hide();
    panDisplay->hide();
    panInput->hide();
    buildTabs();
    buildGrid();
    bbtExcel->show();
    setExcelGrid(rgdOA020MS, QStringLiteral("견적품목리스트"));
    FormCreate();

    // The supplier of a row is looked up through hidden fields, as typed in its cell.
    auto *supplierButton = new TPopupBtn(this);
    supplierButton->setObjectName(QStringLiteral("pbtnC_CODE"));
    supplierButton->hide();
    InstallLookups({
        lookup::Item(QStringLiteral("pbtnITEM_CODE"), {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME")}),
        lookup::Supplier(QStringLiteral("pbtnC_CODE"), {QStringLiteral("edtC_CODE"), QStringLiteral("edtC_CODE_NM")}, true,
                         {.focusAfter = QStringLiteral("rgdOA020MS")}),
    });
    const QString today = GetSystemDate();
    for (widgets::MaskEdit *date : {medESTI_DATE_S, medESTI_DATE_E, medESTI_DATE})
        date->setPlainText(today);
    glEnabledCheck();
}

void TfrmOAI030::buildTabs()
{
    panSearch->setFixedHeight(96);
    pgcMain = new QTabWidget(panSearch);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));

    auto *view = new QWidget(pgcMain);
    medESTI_DATE_S = DateBox(view, "medESTI_DATE_S");
    medESTI_DATE_E = DateBox(view, "medESTI_DATE_E");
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

    bbtSelectAll = makeButton(panSearch, QStringLiteral("bbtSelectAll"), QStringLiteral("전체선택"));
    bbtSelectCancel = makeButton(panSearch, QStringLiteral("bbtSelectCancel"), QStringLiteral("선택취소"));
    m_searchLayout->insertWidget(0, pgcMain, 1);
    m_searchLayout->insertWidget(1, bbtSelectAll, 0, Qt::AlignBottom);
    m_searchLayout->insertWidget(2, bbtSelectCancel, 0, Qt::AlignBottom);
    edtC_CODE = TextBox(panSearch, "edtC_CODE", 10);
    edtC_CODE_NM = TextBox(panSearch, "edtC_CODE_NM", 50);
    edtC_CODE->hide();
    edtC_CODE_NM->hide();

    OnUserAction(bbtItemSelect, &QPushButton::clicked, this, [this] { bbtItemSelectClick(); });
    OnUserAction(bbtCostAppr, &QPushButton::clicked, this, [this] {
        if (usable(bbtCostAppr, this))
            bbtCostApprClick();
    });
    OnUserAction(bbtSelectAll, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("1")); });
    OnUserAction(bbtSelectCancel, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("0")); });
}

void TfrmOAI030::buildGrid()
{
    using namespace widgets;
    cdsOA020MS = new RecordSet(this);
    QVector<Field> fields;
    for (const QString &name : kFields) {
        const bool number = QStringList{QStringLiteral("ESTI_SEQ"), QStringLiteral("QTY"), QStringLiteral("MIN_AMT"),
                                        QStringLiteral("MAX_AMT"), QStringLiteral("FIXE_COST")}.contains(name);
        fields.append({name, number ? FieldKind::Number : FieldKind::Text, {}});
    }
    cdsOA020MS->setFields(fields);
    rgdOA020MS = new DataGrid(panMain);
    rgdOA020MS->setObjectName(QStringLiteral("rgdOA020MS"));
    rgdOA020MS->setRecordSet(cdsOA020MS);
    rgdOA020MS->setColumns(columns(false));
    rgdOA020MS->setFooterCount(1);
    rgdOA020MS->setFooterTitle(0, QStringLiteral("갯수"));
    static_cast<QHBoxLayout *>(panMain->layout())->insertWidget(0, rgdOA020MS, 1);
    setListRecords(cdsOA020MS);

    const QColor yellow(Qt::yellow);
    rgdOA020MS->setRowStyler([this](int row, CellStyle &style) {
        style.background = cdsOA020MS->value(row, QStringLiteral("FIXE_COST")).toDouble() != 0 ? palette().color(QPalette::Button)
                                                                                              : QColor(Qt::white);
    });
    rgdOA020MS->setCellStyler([yellow](int column, int, CellStyle &style) {
        if (column == FixeCName || column == FixeCost)
            style.background = yellow;
    });
    OnUserAction(rgdOA020MS, &GridBase::cellValueChanged, this, [this](int column, int row) {
        if (column == FixeCName)
            supplierTyped(row);
        else if (column == FixeCost && cdsOA020MS->value(row, QStringLiteral("FIXE_COST")).isNull())
            cdsOA020MS->setValue(row, QStringLiteral("FIXE_COST"), 0.0);
    });
    // F1 or a double click on the supplier cell: the whole supplier list.
    connect(rgdOA020MS, &GridBase::keyPressed, this, [this](QKeyEvent *event) {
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

void TfrmOAI030::setPricesEditable(bool editable)
{
    const int row = rgdOA020MS->currentRow();
    rgdOA020MS->setColumns(columns(editable));
    if (row >= 0)
        rgdOA020MS->setCurrentRow(row);
}

// Rows of `query` into the grid, every tick off; a date given stands for
// every row (the item query's base date).
void TfrmOAI030::load(db::Query &query, const QString &estiDate)
{
    const QStringList columnsRead = query.columns();
    cdsOA020MS->beginLoad();
    cdsOA020MS->clear();
    while (query.next()) {
        QVector<QVariant> row(cdsOA020MS->fieldCount());
        for (const QString &name : columnsRead) {
            const int f = cdsOA020MS->fieldIndex(name);
            const QString text = query.text(name);
            if (f < 0 || text.isEmpty())
                continue;
            row[f] = cdsOA020MS->field(f).kind == widgets::FieldKind::Number ? QVariant(text.toDouble()) : QVariant(text);
        }
        row[Sel] = QStringLiteral("0");
        if (!estiDate.isEmpty()) {
            row[EstiDate] = estiDate;
            row[FixeCost] = 0.0;
        }
        cdsOA020MS->appendRow(std::move(row));
    }
    cdsOA020MS->endLoad();
    RecordCount = cdsOA020MS->recordCount();
    rgdOA020MS->showRowCount(0, Sel);
}

void TfrmOAI030::glSelect()
{
    db::Query q(ScreenConnection(), QuotationsSql());
    q.bind(QStringLiteral("ESTI_DATE_S"), medESTI_DATE_S->dateText())
        .bind(QStringLiteral("ESTI_DATE_E"), medESTI_DATE_E->dateText())
        .bind(QStringLiteral("ITEM_CODE"), edtITEM_CODE->text().trimmed())
        .exec();
    load(q);
}

void TfrmOAI030::bbtItemSelectClick()
{
    const QString base = medESTI_DATE->dateText();
    if (base.isEmpty()) {
        ShowInfo(QStringLiteral("견적 기준일은 반드시 입력하세요"));
        medESTI_DATE->setFocus();
        return;
    }
    db::Query q(ScreenConnection(), QuotationItemsSql());
    q.exec();
    load(q, base);
    glEnabledCheck();
    if (RecordCount > 0)
        rgdOA020MS->setFocus();
}

void TfrmOAI030::tickAll(const QString &value)
{
    for (int r = 0; r < cdsOA020MS->recordCount(); ++r)
        cdsOA020MS->setValue(r, Sel, value);
}

QVector<int> TfrmOAI030::tickedRows() const
{
    QVector<int> rows;
    for (int r = 0; r < cdsOA020MS->recordCount(); ++r) {
        if (cdsOA020MS->value(r, Sel).toString() == QLatin1String("1"))
            rows.append(r);
    }
    return rows;
}

Quotation TfrmOAI030::quotation(int row) const
{
    const auto text = [&](Column c) { return cdsOA020MS->value(row, c).toString().trimmed(); };
    const auto number = [&](Column c) { return cdsOA020MS->value(row, c).toDouble(); };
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
    cdsOA020MS->setValue(row, FixeCCode, QVariant());
    if (name.isEmpty()) {
        cdsOA020MS->setValue(row, FixeCName, QVariant());
        return;
    }
    edtC_CODE->clear();
    edtC_CODE_NM->setText(name);
    PopupBtn(QStringLiteral("pbtnC_CODE"))->SearchByLink();
    takeSupplier(row);
}

void TfrmOAI030::supplierList(int row)
{
    if (row < 0)
        return;
    PopupBtn(QStringLiteral("pbtnC_CODE"))->Click();
    if (PopupBtn(QStringLiteral("pbtnC_CODE"))->ModalResult == QDialog::Accepted)
        takeSupplier(row);
}

void TfrmOAI030::takeSupplier(int row)
{
    const bool chosen = PopupBtn(QStringLiteral("pbtnC_CODE"))->ModalResult == QDialog::Accepted;
    const QString name = chosen ? edtC_CODE_NM->text().trimmed() : QString();
    cdsOA020MS->setValue(row, FixeCCode, chosen ? QVariant(edtC_CODE->text().trimmed()) : QVariant());
    cdsOA020MS->setValue(row, FixeCName, name.isEmpty() ? QVariant() : QVariant(name));
    // An editor still open on the cell shows the name chosen, so that closing it changes nothing.
    if (auto *editor = rgdOA020MS->viewport()->findChild<QLineEdit *>(); editor && editor->isVisible())
        editor->setText(name);
}

// ---------------------------------------------------------------- the cycle

void TfrmOAI030::glInsert()
{
    m_shown = cdsOA020MS->rows();
    setPricesEditable(true);
    bbtCostAppr->setEnabled(false);
    if (RecordCount > 0)
        rgdOA020MS->setFocus();
}

void TfrmOAI030::glEdit()
{
    m_shown = cdsOA020MS->rows();
    setPricesEditable(true);
    bbtCostAppr->setEnabled(false);
    rgdOA020MS->setFocus();
}

void TfrmOAI030::glCancel()
{
    // What was typed is dropped: the list shows again what it showed, so
    // that no price that was never saved can be applied from it (after the
    // cells are closed, which writes what an open one held).
    setPricesEditable(false);
    const int current = cdsOA020MS->currentRow();
    cdsOA020MS->beginLoad(int(m_shown.size()));
    cdsOA020MS->clear();
    for (const QVector<QVariant> &row : std::as_const(m_shown))
        cdsOA020MS->appendRow(row);
    cdsOA020MS->endLoad();
    cdsOA020MS->moveTo(current);
    RecordCount = cdsOA020MS->recordCount();
    rgdOA020MS->showRowCount(0, Sel);
    bbtCostAppr->setEnabled(true);
}

// The stored quotations a save did not write show their stored values again
// (their ticks stay as the user left them).
void TfrmOAI030::showAgain(const QVector<int> &written)
{
    for (int r = 0; r < cdsOA020MS->recordCount() && r < m_shown.size(); ++r) {
        const QVector<QVariant> &before = m_shown.at(r);
        const bool stored = !before.value(EstiSeq).toString().trimmed().isEmpty();
        if (written.contains(r) || !stored || before.value(EstiSeq) != cdsOA020MS->value(r, EstiSeq))
            continue;
        for (int f = 0; f < before.size(); ++f)
            if (f != Sel)
                cdsOA020MS->setValue(r, f, before.at(f));
    }
}

// Insert mode writes the ticked rows the item query listed (a listed
// quotation is not stored twice), edit mode the ticked stored ones.
void TfrmOAI030::glSave()
{
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != rgdOA020MS && rgdOA020MS->isAncestorOf(focus))
        rgdOA020MS->setFocus();   // a cell still being typed in
    const bool inserting = WorkMode == wmInsert;
    QVector<int> rows;
    for (int r : tickedRows()) {
        if (quotation(r).estiSeq.isEmpty() == inserting)
            rows.append(r);
    }
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("저장할 견적을 선택하세요"));
        rgdOA020MS->setFocus();
        return;
    }
    QStringList serials;
    const QString base = medESTI_DATE->dateText();
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] {
        if (inserting) {
            QVector<NewQuotation> fresh;
            for (int r : std::as_const(rows))
                fresh.append({r, quotation(r)});
            serials = InsertQuotations(ScreenConnection(), base, fresh);
        } else {
            QVector<Quotation> changed;
            for (int r : std::as_const(rows))
                changed.append(quotation(r));
            UpdateQuotations(ScreenConnection(), changed);
        }
    });
    if (!committed)
        return;
    for (int i = 0; i < serials.size(); ++i) {
        cdsOA020MS->setValue(rows.at(i), EstiSeq, serials.at(i).toDouble());
        cdsOA020MS->setValue(rows.at(i), EstiDate, base);
    }
    setPricesEditable(false);
    showAgain(rows);
    bbtCostAppr->setEnabled(true);
    SaveOK = true;
}

// The ticked stored quotations, and only they, go; the rest stay listed.
bool TfrmOAI030::glDelete()
{
    QVector<int> rows;
    for (int r : tickedRows()) {
        if (!quotation(r).estiSeq.isEmpty())
            rows.append(r);
    }
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("삭제할 견적을 선택하세요"));
        return false;
    }
    if (!AskYesNo(QStringLiteral("조회된 자료를 삭제하시겠습니까?")))
        return false;
    QVector<Quotation> gone;
    for (int r : std::as_const(rows))
        gone.append(quotation(r));
    if (!RunInTransaction(FailureForm::Reporting, [&] { DeleteQuotations(ScreenConnection(), gone); }))
        return false;
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        cdsOA020MS->removeRows(rows.at(i), 1);
    RecordCount = cdsOA020MS->recordCount();
    rgdOA020MS->showRowCount(0, Sel);
    return true;
}

// A quotation without a supplier, or one not saved yet, is not applied:
// the user is told which and where.
bool TfrmOAI030::refuseUnsuppliedOrUnsaved(const QVector<int> &rows)
{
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
    const QVector<int> rows = tickedRows();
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
    if (!RunInTransaction(FailureForm::Reporting, [&] { ApplyQuotations(ScreenConnection(), applied); }))
        return;
    const QString today = GetSystemDate();
    for (int r : rows)
        cdsOA020MS->setValue(r, ApplDate, today);
    ShowInfo(QStringLiteral("정상적으로 처리 되었습니다."));
}

void TfrmOAI030::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    if (control == medESTI_DATE_S || control == medESTI_DATE_E || control == medESTI_DATE)
        CheckDateOnLeave(static_cast<widgets::MaskEdit *>(control));
}

#include "moc_OAI030.cpp"
