/*
 * Implements the stock line panel shared by issue and transfer entry screens. buildLinePanel
 * creates the item, quantity, stock and remark controls, hands them to a LineEditor with three
 * checks, and sets the focus plan. The item lookup and refreshStock show the current stock of the
 * source warehouse on the header date. stockAllows tests a line against that stock plus what the
 * stored document already holds posted, which documentShown gathers into m_posted. glSave catches
 * a ShortStock raised by the save and moves the user to the offending line.
 */
#include "modules/issues/StockEntry.h"

#include "db/Decimal.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/IssueWrite.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kit;

StockEntry::StockEntry(const QString &programId, DocumentScreenSpec spec, QWidget *parent)
    : DocumentScreen(programId, std::move(spec), parent)
{
    setObjectName(QStringLiteral("frm") + programId);
    panRecordCount->hide();
}

void StockEntry::buildLinePanel(const StockLinePanel &panel, QLineEdit *source, widgets::MaskEdit *date)
{
    // The header controls themselves are kept, so refreshStock, stockAllows and refuseSave read
    // the warehouse and date as they are when called.
    m_source = source;
    m_date = date;
    m_postedWhileStored = panel.postedWhileStored;
    QGroupBox *box = linePanel();
    box->setTitle(panel.caption);
    edtITEM_CODE = TextBox(box, "edtITEM_CODE", 8, ReadOnly, 70);
    edtITEM_NAME = TextBox(box, "edtITEM_NAME", 100);
    edtITEM_STANDARD1 = TextBox(box, "edtITEM_STANDARD1", 0, ReadOnly);
    edtQTY = NumberBox(box, "edtQTY", 1, Positive);
    edtSOOBUL_UNIT_NM = TextBox(box, "edtSOOBUL_UNIT_NM", 0, ReadOnly, 50);
    edtStock_Qty = NumberBox(box, "edtStock_Qty", 1, ReadOnly);
    edtREMARK = TextBox(box, "edtREMARK", 40);
    btnLineAppend = makeButton(box, QStringLiteral("btnLineAppend"), QStringLiteral("추가"));
    btnLineDelete = makeButton(box, QStringLiteral("btnLineDelete"), QStringLiteral("삭제"));
    LabelledGrid(box, {
        {Labelled(QStringLiteral("품목코드"), {edtITEM_CODE, edtITEM_NAME})},
        {Labelled(QStringLiteral("규    격"), {edtITEM_STANDARD1})},
        {Labelled(panel.qtyLabel, {edtQTY, edtSOOBUL_UNIT_NM})},
        {Labelled(QStringLiteral("현 재 고"), {edtStock_Qty})},
        {Labelled(QStringLiteral("비    고"), {edtREMARK})},
        {Bare(ButtonRow(box, {btnLineAppend, btnLineDelete}))},
    });

    // The LineEditor gets three checks, each with a message and a control to focus. The item code
    // must be exactly 8 characters, the quantity must be above zero, and the stock must cover the
    // line.
    setLines(new LineEditor(lineRecords(), linesGrid(),
        {{"ITEM_CODE", edtITEM_CODE}, {"ITEM_NAME", edtITEM_NAME}, {"ITEM_STANDARD1", edtITEM_STANDARD1},
         {"QTY", edtQTY, 1}, {"SOOBUL_UNIT_NM", edtSOOBUL_UNIT_NM}, {"STOCK_QTY", edtStock_Qty}, {"REMARK", edtREMARK}},
        {.seq = panel.seq, .countColumn = QStringLiteral("ITEM_NAME"),
         .checks = {{[this] { return edtITEM_CODE->text().trimmed().size() == 8; }, panel.itemRequired, edtITEM_NAME},
                    {[this] { return edtQTY->value() > 0; }, QStringLiteral("수량을 반드시 입력하세요"), edtQTY},
                    {[this] { return stockAllows(); }, panel.shortfall, edtQTY}},
         .entryFocus = edtITEM_NAME},
        this));
    // The append and delete buttons are wired to the LineEditor set just above, so setLines must
    // come before this call.
    setLineButtons(btnLineAppend, btnLineDelete);
    // Enter leads from the header into the panel; in the remark it adds the
    // line to a new document, in an edit it moves on to "추가".
    setFocusPlan({.insert = date, .edit = edtITEM_NAME, .lastLineField = edtREMARK, .enterAppliesInEdit = false,
                  .noLines = edtITEM_NAME, .linesAfterPanel = true});
}

Lookup StockEntry::itemLookup()
{
    return issues::StockItem(QStringLiteral("pbtnITEM_CODE"),
                             {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"),
                              QStringLiteral("edtITEM_STANDARD1"), QStringLiteral("edtSOOBUL_UNIT_NM")},
                             {.afterPick = [this](TPopupBtn &) { refreshStock(); },
                              .afterClear = [this] { ClearFields({edtStock_Qty}); }});
}

// When either the warehouse or the item is empty, the stock field is left as it is.
void StockEntry::refreshStock()
{
    const QString strg = m_source->text().trimmed();
    const QString item = edtITEM_CODE->text().trimmed();
    if (!strg.isEmpty() && !item.isEmpty())
        edtStock_Qty->setValue(GetStockQty(strg, item, m_date->dateText(), ScreenConnection()));
}

// The quantity in the panel, with what the document already takes of the
// same item when the panel adds to that line, must be in stock.
bool StockEntry::stockAllows() const
{
    const QString item = edtITEM_CODE->text().trimmed();
    double needed = edtQTY->value();
    // If the current row is a line, the panel edits that line and only its own quantity counts.
    // Otherwise the panel adds a line, and every existing line of the same item is added in.
    // Example: with stock 10 and a line of 4, a new line of 7 needs 11 and is refused, while
    // editing that line to 7 needs only 7.
    const int current = lineRecords()->currentRow();
    if (current < 0 || !lines()->isLine(current)) {
        for (int row : lines()->lineRows())
            if (lines()->text(row, QStringLiteral("ITEM_CODE")) == item)
                needed += lines()->number(row, QStringLiteral("QTY"));
    }
    // m_posted adds back what the stored document already took of the item. The comparison is made
    // at db::kQtyScale rather than on the raw doubles.
    return db::compareAt(edtStock_Qty->value() + m_posted.value(item), needed, db::kQtyScale) >= 0;
}

QList<issues::StockLine> StockEntry::stockLines() const
{
    QList<issues::StockLine> stock;
    // glSave maps a ShortStock line index back through this same lineRows() order.
    for (int row : lines()->lineRows())
        stock << issues::StockLine{lines()->text(row, QStringLiteral("ITEM_CODE")), lines()->number(row, QStringLiteral("QTY")),
                                   lines()->text(row, QStringLiteral("REMARK"))};
    return stock;
}

void StockEntry::startDocument()
{
    // A new document holds nothing posted, and its date starts at the system date.
    m_posted.clear();
    m_date->setPlainText(GetSystemDate());
}

void StockEntry::documentShown(int row)
{
    // Cleared first so one shown document never keeps another's totals. With no row, or on screens
    // without postedWhileStored, it stays empty. Quantities add up per item, e.g. two lines of one
    // item with 3 and 2 give 5 for it.
    m_posted.clear();
    if (m_postedWhileStored && row >= 0)
        for (int line : lines()->lineRows())
            m_posted[lines()->text(line, QStringLiteral("ITEM_CODE"))] += lines()->number(line, QStringLiteral("QTY"));
}

// Refused when the day of the header date is closed.
bool StockEntry::refuseSave() { return RefuseClosedDay(m_date->dateText(), ScreenConnection()); }

void StockEntry::glSave()
{
    try {
        DocumentScreen::glSave();
    } catch (const issues::ShortStock &refusal) {
        // The transaction is over: the user is shown the line to mend.
        const QList<int> rows = lines()->lineRows();
        // An index past the last row moves nothing; focus and the message still follow.
        if (refusal.line < rows.size())
            lineRecords()->moveTo(rows.at(refusal.line));
        edtQTY->setFocus();
        ShowInfo(QString::fromUtf8(refusal.what()));
    }
}

#include "moc_StockEntry.cpp"
