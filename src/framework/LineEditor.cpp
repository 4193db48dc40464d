/*
 * Keeps a document's lines in a record set shown by a grid, with a panel of controls bound to one
 * line. Whenever the current row changes outside a load, the panel shows that line or is cleared;
 * apply writes the panel back as a new, overwritten or merged line according to LineRules. A row
 * whose trimmed key is blank is an entry row, not a line: counts, sums, lineRows and merges skip
 * it, and the set normally ends with one. Figures are fitted to their catalogue columns before
 * anything is written, so a figure too large refuses the line and leaves the rows unchanged; every
 * change refreshes the footer and emits linesChanged.
 */
#include "framework/LineEditor.h"

#include "db/Catalogue.h"
#include "db/Decimal.h"
#include "session/Dialogs.h"
#include "widgets/Format.h"
#include "widgets/GridBase.h"
#include "widgets/RecordSet.h"

#include <QWidget>

namespace {

// The record set knows the grid's fields before anything is loaded, so a
// new document's lines can be written into it.
QVector<widgets::Field> fieldsOf(const widgets::GridBase &grid)
{
    QVector<widgets::Field> fields;
    for (const widgets::GridColumn &c : grid.columns()) {
        if (c.field.isEmpty())
            continue;
        // A column with a non-date format is a number; a date format or no format makes it text.
        const bool number = !c.format.isEmpty() && !widgets::isDateFormat(c.format);
        fields.append({c.field, number ? widgets::FieldKind::Number : widgets::FieldKind::Text, {}});
    }
    return fields;
}

} // namespace

int LineEditor::scaleOf(const QString &field) const
{
    // The catalogue column's scale wins; otherwise the quantity field gets the quantity scale and
    // every other field the value scale.
    if (const db::Column *column = db::findNumberColumn(m_rules.table, field))
        return column->scale;
    return field == m_rules.qty ? db::kQtyScale : db::kValueScale;
}

double LineEditor::atScale(const QString &field, double value) const { return db::roundTo(value, scaleOf(field)); }

double LineEditor::figure(const QString &field, double value) const
{
    const db::Column *column = db::findNumberColumn(m_rules.table, field);
    // fitTo throws FigureTooLarge when the value does not fit the column; a field without a
    // catalogue column is only rounded.
    return column ? db::fitTo(*column, value) : atScale(field, value);
}

double LineEditor::amountOf(double qty, double price) const
{
    return db::multiplyAt(qty, price, scaleOf(m_rules.amount));
}

bool LineEditor::figuresFit(int mergedInto) const
{
    // A dry run: figure is called only to raise FigureTooLarge, and its results are discarded.
    const auto panelNumber = [this](const QString &field) { return m_panel.value(field).toDouble(); };
    try {
        if (mergedInto < 0) {
            for (const FieldLink &link : m_panel.links()) {
                if (const QVariant v = ControlValue(link.control); v.typeId() == QMetaType::Double)
                    figure(link.field, v.toDouble());
            }
            if (!m_rules.amount.isEmpty())
                figure(m_rules.amount, amountOf(panelNumber(m_rules.qty), panelNumber(m_rules.price)));
        } else {
            // In a merge the sum must fit, for example an existing quantity of 900 plus 200 typed
            // in; the amount uses the row's price, not the panel's.
            const double qty = figure(m_rules.qty, number(mergedInto, m_rules.qty) + panelNumber(m_rules.qty));
            for (const QString &field : m_rules.addedOnMerge)
                figure(field, number(mergedInto, field) + panelNumber(field));
            if (!m_rules.amount.isEmpty())
                figure(m_rules.amount, amountOf(qty, number(mergedInto, m_rules.price)));
        }
        return true;
    } catch (const db::FigureTooLarge &e) {
        // On failure the message is shown and the quantity control, if enabled, takes focus.
        ShowInfo(e.message());
        for (const FieldLink &link : m_panel.links())
            if (link.field == m_rules.qty && link.control->isEnabled())
                link.control->setFocus();
        return false;
    }
}

LineEditor::LineEditor(widgets::RecordSet *lines, widgets::GridBase *grid, RecordBinding panel, LineRules rules,
                       QObject *parent)
    : QObject(parent), m_lines(lines), m_grid(grid), m_panel(std::move(panel)), m_rules(std::move(rules))
{
    // Fields already set on the record set are kept.
    if (m_lines->fieldCount() == 0)
        m_lines->setFields(fieldsOf(*grid));
    connect(m_lines, &widgets::RecordSet::afterScroll, this, [this] {
        // Scrolls during a load are ignored; load calls showCurrent once at the end.
        if (!m_lines->isLoading())
            showCurrent();
    });
}

int LineEditor::load(db::Connection &conn, const QString &sql, const Params &params)
{
    const int count = OpenRecords(*m_lines, conn, sql, params);
    refreshFooter();
    showCurrent();
    return count;
}

void LineEditor::clear()
{
    m_lines->clear();
    refreshFooter();
    showCurrent();
}

void LineEditor::openEntryRow()
{
    // The new row is appended and made current, so the panel is cleared.
    const int at = m_lines->recordCount();
    m_lines->insertRows(at, 1);
    m_lines->moveTo(at);
    showCurrent();
}

void LineEditor::dropEntryRows()
{
    // Going backwards keeps the indexes of rows still to visit from shifting.
    for (int row = m_lines->recordCount() - 1; row >= 0; --row)
        if (!isLine(row))
            m_lines->removeRows(row, 1);
}

LineEditor::Applied LineEditor::apply()
{
    if (!AllHold(m_rules.checks))
        return Applied::Refused;
    int row = m_lines->currentRow();
    // An empty record set gets its entry row first.
    if (row < 0) {
        openEntryRow();
        row = m_lines->currentRow();
    }
    Applied applied;
    // byItem: the row already holding the panel's key is overwritten wherever the cursor is;
    // otherwise a new line is written and a fresh entry row opened.
    if (m_rules.byItem) {
        const int same = sameItem(m_panel.value(m_rules.key).toString(), -1);
        if (!figuresFit(-1))
            return Applied::Refused;
        write(same >= 0 ? same : startLine());
        if (same < 0)
            openEntryRow();
        applied = same >= 0 ? Applied::Overwritten : Applied::Appended;
    } else if (isLine(row)) {
        if (const QString refusal = m_rules.refuseOverwrite ? m_rules.refuseOverwrite(row) : QString(); !refusal.isEmpty()) {
            ShowInfo(refusal);
            return Applied::Refused;
        }
        if (!figuresFit(-1))
            return Applied::Refused;
        write(row);
        applied = Applied::Overwritten;
    } else if (const int same = m_rules.repeat == LineRules::Repeat::NewLine
                                    ? -1 : sameItem(m_panel.value(m_rules.key).toString(), row);
               same >= 0 && m_rules.repeat == LineRules::Repeat::Replace) {
        // Reached on the entry row when another row has the key and Repeat is Replace. With
        // NewLine, same is -1, so the line is always appended.
        if (!figuresFit(-1))
            return Applied::Refused;
        write(same);
        applied = Applied::Overwritten;
    } else if (same >= 0) {
        if (!figuresFit(same))
            return Applied::Refused;
        // Merge: quantity and addedOnMerge fields are added into the existing row, for example 3
        // plus 2 gives 5, then the amount is recomputed.
        m_lines->setValue(same, m_rules.qty, figure(m_rules.qty, number(same, m_rules.qty) + m_panel.value(m_rules.qty).toDouble()));
        for (const QString &field : m_rules.addedOnMerge)
            m_lines->setValue(same, field, figure(field, number(same, field) + m_panel.value(field).toDouble()));
        setAmount(same);
        applied = Applied::Merged;
    } else {
        if (!figuresFit(-1))
            return Applied::Refused;
        write(startLine());
        openEntryRow();
        applied = Applied::Appended;
    }
    refreshFooter();
    // The last row, normally the trailing entry row, becomes current after every apply, which
    // clears the panel.
    m_lines->moveTo(m_lines->recordCount() - 1);
    showCurrent();
    if (m_rules.entryFocus)
        m_rules.entryFocus->setFocus();
    return applied;
}

int LineEditor::startLine()
{
    // A trailing entry row is reused; otherwise a row is inserted after the last line. The
    // sequence field is 1-based: the third row gets 3.
    int row = m_lines->recordCount() - 1;
    if (row < 0 || isLine(row)) {
        m_lines->insertRows(++row, 1);
    }
    for (const auto &value : m_rules.newLine)
        m_lines->setValue(row, value.first, value.second);
    if (!m_rules.seq.isEmpty())
        m_lines->setValue(row, m_rules.seq, row + 1);
    return row;
}

void LineEditor::appendLine(const QList<QPair<QString, QVariant>> &values)
{
    double qty = 0, price = 0;
    // Every figure is fitted before startLine, so FigureTooLarge leaves the rows unchanged; it is
    // not caught here. A missing quantity or price counts as 0.
    for (const auto &value : values) {
        if (value.second.typeId() == QMetaType::Double)
            figure(value.first, value.second.toDouble());
        if (value.first == m_rules.qty)
            qty = value.second.toDouble();
        else if (value.first == m_rules.price)
            price = value.second.toDouble();
    }
    if (!m_rules.amount.isEmpty())
        figure(m_rules.amount, amountOf(qty, price));
    const int row = startLine();
    for (const auto &value : values)
        m_lines->setValue(row, value.first, value.second);
    setAmount(row);
    openEntryRow();
    refreshFooter();
}

bool LineEditor::removeCurrent()
{
    const int row = m_lines->currentRow();
    // Only lines can be removed; the entry row stays.
    if (row < 0 || !isLine(row))
        return false;
    m_lines->removeRows(row, 1);
    refreshFooter();
    showCurrent();
    return true;
}

bool LineEditor::isLine(int row) const { return !text(row, m_rules.key).isEmpty(); }

QList<int> LineEditor::lineRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_lines->recordCount(); ++row)
        if (isLine(row))
            rows << row;
    return rows;
}

int LineEditor::lineCount() const { return int(lineRows().size()); }

double LineEditor::sum(const QString &field) const
{
    const int scale = scaleOf(field);   // looked up once: the footer is summed at every change
    double total = 0;
    for (int row : lineRows())
        total = db::roundTo(total + number(row, field), scale);
    return total;
}

QString LineEditor::text(int row, const QString &field) const
{
    // Trimmed, so a key of only spaces counts as blank and its row is an entry row.
    return m_lines->text(row, field).trimmed();
}

double LineEditor::number(int row, const QString &field) const
{
    return m_lines->value(row, field).toDouble();
}

void LineEditor::showCurrent()
{
    const int row = m_lines->currentRow();
    if (row >= 0 && isLine(row))
        m_panel.read(*m_lines, row);
    else
        m_panel.clear();
    // Emitted even for row -1 or the entry row.
    Q_EMIT lineShown(row);
}

void LineEditor::refreshFooter()
{
    // The count and sums go into footer row 0, formatted with no decimals.
    if (m_grid && !m_rules.countColumn.isEmpty())
        m_grid->setFooterText(0, m_grid->columnIndex(m_rules.countColumn),
                              widgets::formatNumber(lineCount(), QStringLiteral("#,##0")));
    for (const QString &column : m_rules.sums)
        if (m_grid)
            m_grid->setFooterText(0, m_grid->columnIndex(column), widgets::formatNumber(sum(column), QStringLiteral("#,##0")));
    Q_EMIT linesChanged();
}

void LineEditor::write(int row)
{
    m_panel.write(*m_lines, row);
    // The amount is recomputed from the row's own quantity and price after the panel is written.
    setAmount(row);
}

void LineEditor::setAmount(int row)
{
    if (!m_rules.amount.isEmpty())
        m_lines->setValue(row, m_rules.amount, figure(m_rules.amount, amountOf(number(row, m_rules.qty), number(row, m_rules.price))));
}

int LineEditor::sameItem(const QString &key, int except) const
{
    // Returns the first row whose trimmed key equals the given text, skipping `except`; -1 when
    // there is none.
    for (int row = 0; row < m_lines->recordCount(); ++row)
        if (row != except && text(row, m_rules.key) == key)
            return row;
    return -1;
}

#include "moc_LineEditor.cpp"
