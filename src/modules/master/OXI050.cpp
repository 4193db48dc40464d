#include "modules/master/OXI050.h"

#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ItemPicker.h"
#include "framework/LineEditor.h"
#include "framework/SharedSql.h"
#include "modules/master/NormWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kit;

namespace {

// The norms with the stock of the latest month the warehouse holds the item in.
const QString kList = QStringLiteral(
    "SELECT A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM, A.LIMI_STOCK, "
    "       COALESCE((SELECT MAX(Z.STOC_QTY) FROM OZ010MS Z WHERE Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE "
    "                   AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y "
    "                                       WHERE Y.STRG_CODE = A.STRG_CODE AND Y.ITEM_CODE = A.ITEM_CODE)), 0) STOC_QTY "
    "  FROM OX050MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.STRG_CODE = :STRG_CODE "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

} // namespace

TfrmOXI050::TfrmOXI050(QWidget *parent) : TfrmZOI010(QStringLiteral("OXI050"), parent)
{
    setObjectName(QStringLiteral("frmOXI050"));
    setWindowTitle(QStringLiteral("창고별 적정재고 등록"));
    for (QWidget *w : {static_cast<QWidget *>(sbtFirst), static_cast<QWidget *>(sbtPrior),
                       static_cast<QWidget *>(sbtNext), static_cast<QWidget *>(sbtLast)})
        w->hide();

    edtSTRG_CODE_S = CodeBox(panSearch, "edtSTRG_CODE_S", 3, 40);
    edtSTRG_CODE_NM_S = TextBox(panSearch, "edtSTRG_CODE_NM_S", 0, ReadOnly, 140);
    FieldRow(m_searchLayout, {Labelled(QStringLiteral("창    고"), {edtSTRG_CODE_S, edtSTRG_CODE_NM_S})});

    picker = new ItemPicker(ScreenConnection(), false, panMain);
    BitBtn2 = makeButton(panMain, QStringLiteral("BitBtn2"), QStringLiteral("품목조회 자료 가져오기"));
    BitBtn2->setFixedWidth(170);
    buildLines();

    auto *mainLayout = static_cast<QHBoxLayout *>(panMain->layout());
    mainLayout->removeWidget(panDisplay);
    mainLayout->removeWidget(panInput);
    auto *left = new QVBoxLayout;
    left->addWidget(picker, 1);
    left->addWidget(panDisplay);
    auto *right = new QVBoxLayout;
    right->addWidget(panInput);
    right->addWidget(BitBtn2, 0, Qt::AlignLeft);
    right->addWidget(rgdOX050MS, 1);
    panInput->setFixedWidth(QWIDGETSIZE_MAX);
    panInput->setMinimumWidth(0);
    mainLayout->addLayout(left, 2);
    mainLayout->addLayout(right, 3);
    FormCreate();

    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false),
        lookup::StockItem(QStringLiteral("pbtnITEM_CODE"),
                          {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
                           QStringLiteral("edtSOOBUL_UNIT_NM")},
                          {.afterPick = [this](TPopupBtn &) { itemChosen(); },
                           .afterClear = [this] { ClearFields({edtStoc_Qty}); }}),
    });
    OnUserAction(picker->bbtItemSelect, &QPushButton::clicked, this, [this] {
        picker->queryItems(edtSTRG_CODE_S->text().trimmed(), GetSystemDate().remove(u'-').left(6));
    });
    OnUserAction(picker->bbtStock, &QPushButton::clicked, this, [this] { picker->queryStock(edtSTRG_CODE_S->text().trimmed()); });
    OnUserAction(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    picker->start(GetSystemDate().remove(u'-').left(6));
    glEnabledCheck();
}

void TfrmOXI050::buildLines()
{
    using namespace widgets;
    cdsOX050MS = new RecordSet(this);
    rgdOX050MS = new DataGrid(panMain);
    rgdOX050MS->setObjectName(QStringLiteral("rgdOX050MS"));
    rgdOX050MS->setReadOnly(true);
    rgdOX050MS->setRowSelect(true);
    rgdOX050MS->setColumns({
        // field            title        width  format
        {"STRG_CODE",      "창고코드",      0},
        {"STRG_CODE_NM",   "창 고 명",      0},
        {"ITEM_CODE",      "품목코드",      0},
        {"ITEM_NAME",      "품 목 명",    170},
        {"ITEM_STANDARD1", "규    격",    110},
        {"SOOBUL_UNIT_NM", "단위",          45},
        {"LIMI_STOCK",     "적정재고",      80,  "#,##0.0"},
        {"STOC_QTY",       "현재고",        80,  "#,##0.0"},
    });
    rgdOX050MS->setRecordSet(cdsOX050MS);
    rgdOX050MS->setFooterCount(1);
    rgdOX050MS->setFooterTitle(0, QStringLiteral("갯수"));

    auto *box = new QGroupBox(QStringLiteral("[ 적정재고 ]"), panInput);
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtQTY = NumberBox(box, "edtLIMI_STOCK", 1, Positive);
    edtQTY->setObjectName(QStringLiteral("edtQTY"));
    edtStoc_Qty = NumberBox(box, "edtStoc_Qty", 1, ReadOnly);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME}, 2)},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1}), Labelled(QStringLiteral("단    위"), {edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("적정재고"), {edtQTY}), Labelled(QStringLiteral("현 재 고"), {edtStoc_Qty})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}), 2)},
    });
    (new QVBoxLayout(panInput))->addWidget(box);

    m_lines = new LineEditor(cdsOX050MS, rgdOX050MS,
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"LIMI_STOCK", edtQTY}, {"STOC_QTY", edtStoc_Qty}},
        {.qty = QStringLiteral("LIMI_STOCK"), .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; },
                     QStringLiteral("품목코드는 반드시 입력하세요"), edtITEM_NAME}},
         .entryFocus = edtITEM_NAME, .repeat = LineRules::Repeat::Replace},
        this);
    OnUserAction(btnLineAppend, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            m_lines->apply();
    });
    OnUserAction(btnLineDelete, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            m_lines->removeCurrent();
    });
}

bool TfrmOXI050::warehouseChosen()
{
    if (edtSTRG_CODE_S->text().trimmed().size() == 3)
        return true;
    ShowInfo(QStringLiteral("창고를 선택하고 조회하세요."));
    edtSTRG_CODE_S->setFocus();
    return false;
}

// The list shown is the chosen warehouse's: a warehouse typed over after a
// search is searched first, so that what is edited, saved or deleted is
// always the list the user sees.
bool TfrmOXI050::listOfTheChosenWarehouse()
{
    if (!warehouseChosen())
        return false;
    if (edtSTRG_CODE_S->text().trimmed() != m_listed)
        loadList();
    return true;
}

void TfrmOXI050::loadList()
{
    m_listed = edtSTRG_CODE_S->text().trimmed();
    RecordCount = m_lines->load(ScreenConnection(), kList, {{QStringLiteral("STRG_CODE"), m_listed}});
    ShowRecordCount();
}

// While a list is edited its warehouse cannot be changed under it.
void TfrmOXI050::lockWarehouse(bool locked)
{
    edtSTRG_CODE_S->setReadOnly(locked);
    PopupBtn(QStringLiteral("pbtnSTRG_CODE_S"))->setEnabled(!locked);
}

// The chosen item's stock in the warehouse this month.
void TfrmOXI050::itemChosen()
{
    edtStoc_Qty->setValue(GetStockQty(edtSTRG_CODE_S->text().trimmed(), edtITEM_CODE->text().trimmed(), GetSystemDate(),
                                      ScreenConnection()));
}

void TfrmOXI050::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    if (control == picker->medYYMM)
        picker->checkMonthOnLeave();
}

void TfrmOXI050::BitBtn2Click()
{
    if (WorkMode == wmBrowse)
        return;
    for (const PickedItem &item : picker->ticked()) {
        if (cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item.code) >= 0)
            continue;
        m_lines->appendLine({{QStringLiteral("STRG_CODE"), edtSTRG_CODE_S->text().trimmed()},
                             {QStringLiteral("ITEM_CODE"), item.code}, {QStringLiteral("ITEM_NAME"), item.name},
                             {QStringLiteral("ITEM_STANDARD1"), item.standard}, {QStringLiteral("SOOBUL_UNIT_NM"), item.unitName},
                             {QStringLiteral("LIMI_STOCK"), 0.0}, {QStringLiteral("STOC_QTY"), item.stock}});
    }
}

void TfrmOXI050::glSelect()
{
    if (!warehouseChosen())
        return;
    loadList();
}

void TfrmOXI050::glInsert()
{
    if (!listOfTheChosenWarehouse())
        throw SilentAbort();
    lockWarehouse(true);
    m_lines->openEntryRow();
    edtITEM_NAME->setFocus();
}

void TfrmOXI050::glEdit()
{
    if (!listOfTheChosenWarehouse())
        throw SilentAbort();
    lockWarehouse(true);
    m_lines->openEntryRow();
    edtITEM_NAME->setFocus();
}

void TfrmOXI050::glSave()
{
    m_lines->dropEntryRows();
    if (m_lines->lineCount() == 0) {
        m_lines->openEntryRow();
        ShowInfo(QStringLiteral("품목을 입력하세요"));
        edtITEM_NAME->setFocus();
        return;
    }
    QVector<master::Norm> norms;
    for (int row : m_lines->lineRows())
        norms.append({m_lines->text(row, QStringLiteral("ITEM_CODE")), m_lines->number(row, QStringLiteral("LIMI_STOCK"))});
    if (!RunInTransaction(FailureForm::Reporting, [&] { master::writeNorms(ScreenConnection(), m_listed, norms); })) {
        m_lines->openEntryRow();
        return;
    }
    lockWarehouse(false);
    loadList();
    SaveOK = true;
    edtSTRG_CODE_S->setFocus();
}

bool TfrmOXI050::glDelete()
{
    // The list shown goes, shown as the chosen warehouse's before the question.
    if (!listOfTheChosenWarehouse() || !AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?")))
        return false;
    const QString strg = m_listed;
    if (!RunInTransaction(FailureForm::Reporting, [&] { master::removeNorms(ScreenConnection(), strg); }))
        return false;
    m_lines->clear();
    RecordCount = 0;
    ShowRecordCount();
    return true;
}

void TfrmOXI050::glCancel()
{
    lockWarehouse(false);
    loadList();
}

#include "moc_OXI050.cpp"
