/*
 * A table grid bound to a RecordSet, with fixed left columns, a band of column groups, footer rows
 * and column widths the user has dragged. A second QTableView, the overlay, shares the model,
 * delegate and selection model and is laid over the left of the main viewport to show the fixed
 * columns; the two vertical scroll bars are tied both ways. The footer takes a bottom viewport
 * margin set in updateGeometries, and the vertical range is recomputed for the rows that fit above
 * it. The current row follows the record set's current row and the other way round, with a syncing
 * flag stopping each direction from echoing the other. GridBasePrivate holds the shared state, and
 * the destructor cuts every signal into it before the base destructors run.
 */
#include "widgets/GridBase.h"

#include "widgets/Format.h"
#include "widgets/GridParts.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace widgets {

namespace {

// Clicks on the fixed-column overlay give the keyboard focus to the grid
// itself, so that keys always reach one place.
class FocusToGrid final : public QObject
{
public:
    FocusToGrid(QWidget *grid, QObject *parent) : QObject(parent), m_grid(grid) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_grid->setFocus(Qt::MouseFocusReason);
        // Returns false so the overlay still handles the click itself, for example to set the
        // current cell.
        return false;
    }

private:
    QWidget *m_grid;
};

} // namespace

// ================================================================ private helpers

const GridBasePrivate::Group *GridBasePrivate::groupOf(int col) const
{
    // Returns the first group whose inclusive column range contains col, or nullptr when none
    // does.
    for (const Group &group : groups)
        if (col >= group.first && col <= group.last)
            return &group;
    return nullptr;
}

int GridBasePrivate::groupBandHeight() const
{
    return QFontMetrics(q->horizontalHeader()->font()).height() + 8;
}

int GridBasePrivate::frozenWidth() const
{
    // Sums the widths of the shown fixed columns; a fixed count above the column count is capped.
    int width = 0;
    const int n = std::min(fixed, model->columnCount());
    for (int c = 0; c < n; ++c)
        if (!q->isColumnHidden(c))
            width += q->columnWidth(c);
    return width;
}

int GridBasePrivate::footerRowHeight() const
{
    return q->verticalHeader()->defaultSectionSize();
}

int GridBasePrivate::footerHeight() const
{
    // Each footer row is as high as a default data row.
    return int(footers.size()) * footerRowHeight();
}

int GridBasePrivate::firstVisibleColumn() const
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (!q->isColumnHidden(c))
            return c;
    // When every column is hidden, 0 is returned all the same.
    return 0;
}

// The row styler runs first, then the locked colour, then the cell styler, so each later step can
// override the earlier ones.
CellStyle GridBasePrivate::styleFor(int col, int row) const
{
    CellStyle style;
    if (rowStyler)
        rowStyler(row, style);
    if (model->isLocked(row, col))
        style.background = lockedColor;
    if (cellStyler)
        cellStyler(col, row, style);
    return style;
}

GridBasePrivate::FooterRow &GridBasePrivate::footerRow(int footer)
{
    // A footer row past the end grows the list to include it, and the title area is redone because
    // the footer height changed.
    if (footer >= footers.size()) {
        footers.resize(footer + 1);
        updateTitleArea();
    }
    return footers[footer];
}

// A shown column is never narrower than its title: the title reads in full.
int GridBasePrivate::shownWidth(int col, int declared) const
{
    const QFontMetrics metrics(header->font());
    const int margins = 2 * q->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    int width = declared;
    // Titles may hold '\n', and the widest line decides. A declared width of 60 with a 90-pixel
    // title line and 10 pixels of margins gives 100.
    for (const QString &line : model->columns().at(col).title.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line) + margins);
    return width;
}

int GridBasePrivate::declaredWidth(int col) const
{
    const int declared = model->columns().at(col).width;
    // Columns declared without a positive width fall back to 80 pixels.
    return shownWidth(col, declared > 0 ? declared : 80);
}

// A width the program sets: not the user's.
void GridBasePrivate::setWidth(int col, int width)
{
    // laying marks program-set widths so the sectionResized handler does not record them as the
    // user's. Both views get the width so the overlay's columns line up with the grid's.
    QScopedValueRollback<bool> guard(laying, true);
    q->setColumnWidth(col, width);
    frozen->setColumnWidth(col, width);
}

void GridBasePrivate::applyColumnLayout()
{
    QScopedValueRollback<bool> guard(laying, true);
    const QVector<GridColumn> &columns = model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const int declared = columns.at(c).width;
        // A column declared with width 0 or less is hidden. The overlay also hides every column
        // from the fixed count on, so it shows only the fixed ones.
        q->setColumnHidden(c, declared <= 0);
        frozen->setColumnHidden(c, declared <= 0 || c >= fixed);
        if (declared > 0)
            setWidth(c, userWidths.value(q->columnKey(c), shownWidth(c, declared)));
    }
    q->updateGeometries();
    footer->update();
}

// Rows read again come in the order the marked column gives.
void GridBasePrivate::applyLoadOrder()
{
    // The first column with a sort mark and a field sets the record set's load order; with none
    // marked, an empty field clears it.
    if (!records)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const SortMark mark = model->sortMark(c);
        const QString &field = model->columns().at(c).field;
        if (mark != SortMark::None && !field.isEmpty()) {
            records->setLoadOrder(field, mark == SortMark::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            return;
        }
    }
    records->setLoadOrder(QString());
}

void GridBasePrivate::placeFrozen()
{
    // With no fixed columns or no columns at all, the overlay is hidden.
    if (fixed <= 0 || model->columnCount() == 0) {
        frozen->hide();
        return;
    }
    const QRect vg = q->viewport()->geometry();
    const int headerHeight = q->horizontalHeader()->isHidden() ? 0 : q->horizontalHeader()->height();
    if (frozenHeader->height() != headerHeight)
        frozenHeader->setFixedHeight(headerHeight);
    // The overlay starts a header height above the viewport, so its header covers the main header
    // over the fixed columns. It is as wide as the shown fixed columns but never wider than the
    // viewport.
    frozen->setGeometry(vg.left(), vg.top() - headerHeight, std::min(frozenWidth(), vg.width()),
                        vg.height() + headerHeight);
    frozen->show();
    // raise keeps it above the main viewport, which the constructor stacked under it.
    frozen->raise();
}

// The table view sizes its scroll range for a viewport without the footer;
// with the footer below, fewer rows fit.
void GridBasePrivate::fixVerticalRange(int height)
{
    // Only per-item scrolling is handled, since the range counts rows.
    if (q->verticalScrollMode() != QAbstractItemView::ScrollPerItem)
        return;
    const QHeaderView *vh = q->verticalHeader();
    const int rows = vh->count();
    int fit = 0;
    // Counts shown rows from the bottom up until the next one would overflow the height, so the
    // last row can be scrolled fully into sight. With 100 rows of 20 pixels and 190 pixels of
    // room, 9 fit, the range is 0..91 and a page is 9 rows.
    for (int used = 0, r = rows - 1; r >= 0; --r) {
        const int logical = vh->logicalIndex(r);
        if (vh->isSectionHidden(logical))
            continue;
        used += vh->sectionSize(logical);
        if (used > height)
            break;
        ++fit;
    }
    q->verticalScrollBar()->setRange(0, std::max(0, rows - fit));
    q->verticalScrollBar()->setPageStep(std::max(1, fit));
}

void GridBasePrivate::updateTitleArea()
{
    int titleWidth = 0;
    for (const FooterRow &row : std::as_const(footers)) {
        if (!row.title.isEmpty()) {
            const QFontMetrics fm(row.hasFont ? row.font : q->font());
            titleWidth = std::max(titleWidth, fm.horizontalAdvance(row.title) + 12);
        }
    }
    QHeaderView *vh = q->verticalHeader();
    vh->setMinimumWidth(titleWidth);
    // The vertical header is shown when a footer row has a title or row numbers are on. Its
    // minimum width is the widest title plus 12 pixels, measured in that row's font when one is
    // set.
    vh->setHidden(titleWidth == 0 && !rowNumbers);
    q->updateGeometries();
    footer->update();
}

void GridBasePrivate::announceRow(bool force)
{
    // Unless forced, a row already announced is not announced again. The model gets the row before
    // currentRowChanged is emitted.
    const int row = q->currentRow();
    if (!force && row == lastRow)
        return;
    lastRow = row;
    model->setTitleRow(row);
    Q_EMIT q->currentRowChanged(row);
}

void GridBasePrivate::syncFromRecords(bool announce)
{
    // Moves the view's current cell to the record set's current row, keeping the current column or
    // else the first shown one; a row of -1, or no record set, clears the current index. syncing
    // is held so viewCurrentChanged does not move the record set back.
    if (syncing)
        return;
    const int target = records ? records->currentRow() : -1;
    const QModelIndex current = q->currentIndex();
    if (target != (current.isValid() ? current.row() : -1)) {
        QScopedValueRollback<bool> guard(syncing, true);
        if (target < 0) {
            q->setCurrentIndex(QModelIndex());
        } else {
            const int col = current.isValid() ? current.column() : firstVisibleColumn();
            q->setCurrentIndex(model->index(target, col));
        }
    }
    // With announce, currentRowChanged is emitted even when the row did not change.
    if (announce)
        announceRow(true);
}

void GridBasePrivate::viewCurrentChanged(const QModelIndex &current)
{
    // Ignored while syncing from the record set or while the model reports it is changing, so only
    // moves made in the view reach the record set.
    if (syncing || model->isChanging())
        return;
    const int row = current.isValid() ? current.row() : -1;
    if (records && row >= 0 && row != records->currentRow()) {
        {
            QScopedValueRollback<bool> guard(syncing, true);
            // The move runs under syncing, so the record set's afterScroll does not pull the view
            // back during the move.
            records->moveTo(row);
        }
        if (records && records->currentRow() != q->currentRow())
            syncFromRecords(false);  // the move dropped an untouched new record
    }
    // Announced only when the row differs from the last one announced, so moving between columns
    // of one row stays silent.
    announceRow(false);
}

void GridBasePrivate::titleClicked(int col)
{
    if (col < 0 || col >= model->columnCount())
        return;
    // Sortable columns sort on each title click; titleClicked is emitted for every column either
    // way.
    if (model->columns().at(col).options.testFlag(col::Sortable))
        q->sortByTitle(col);
    Q_EMIT q->titleClicked(col);
}

// ================================================================ GridBase

GridBase::GridBase(QWidget *parent)
    : QTableView(parent)
    , d(std::make_unique<GridBasePrivate>(this))
{
    d->model = new GridModel(this);
    d->header = new GridHeader(d.get(), this);
    setHorizontalHeader(d->header);
    setModel(d->model);
    d->delegate = new GridDelegate(d.get(), this);
    setItemDelegate(d->delegate);

    // Rows share one height, so the view never measures them one by one.
    const int rowHeight = fontMetrics().height() + 8;
    QHeaderView *vh = verticalHeader();
    // Fixed-size sections let one default height apply to every row.
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultSectionSize(rowHeight);
    vh->setMinimumSectionSize(1);
    vh->setHighlightSections(false);
    vh->setSectionsClickable(false);
    // The vertical header stays hidden until row numbers or footer titles need it.
    vh->hide();

    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setHorizontalScrollMode(ScrollPerPixel);
    // fixVerticalRange assumes this per-item vertical scrolling.
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    d->frozen = new QTableView(this);
    d->frozenHeader = new GridHeader(d.get(), d->frozen);
    QTableView *frozen = d->frozen;
    frozen->setObjectName(QStringLiteral("gridFixedColumns"));
    frozen->setHorizontalHeader(d->frozenHeader);
    frozen->setModel(d->model);
    QItemSelectionModel *own = frozen->selectionModel();
    // The overlay shares the grid's selection model, so a cell selected in either view is selected
    // in both. Its own model is deleted because setSelectionModel does not delete the one it
    // replaces.
    frozen->setSelectionModel(selectionModel());
    delete own;
    frozen->setItemDelegate(d->delegate);
    // The overlay never takes focus; FocusToGrid hands clicks on it to the grid.
    frozen->setFocusPolicy(Qt::NoFocus);
    frozen->setFrameShape(QFrame::NoFrame);
    // The overlay has no scroll bars of its own; its vertical position follows the grid's through
    // the connections below.
    frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setHorizontalScrollMode(ScrollPerPixel);
    frozen->setVerticalScrollMode(ScrollPerItem);
    frozen->setSelectionMode(SingleSelection);
    frozen->setSelectionBehavior(SelectItems);
    frozen->setEditTriggers(editTriggers());
    frozen->setTabKeyNavigation(false);
    frozen->setWordWrap(false);
    frozen->verticalHeader()->hide();
    frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen->verticalHeader()->setMinimumSectionSize(1);
    frozen->verticalHeader()->setDefaultSectionSize(rowHeight);
    frozen->viewport()->installEventFilter(new FocusToGrid(this, frozen));
    frozen->hide();
    // The main viewport is stacked under the overlay so the fixed columns cover it.
    viewport()->stackUnder(frozen);

    d->footer = new GridFooter(d.get(), this);
    d->footer->hide();

    // Current-cell changes from either view arrive through the shared selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { d->viewCurrentChanged(current); });
    // After a model reset the current cell is placed again on the record set's row, without
    // announcing.
    connect(d->model, &QAbstractItemModel::modelReset, this, [this] { d->syncFromRecords(false); });
    connect(d->header, &QHeaderView::sectionClicked, this, [this](int col) { d->titleClicked(col); });
    connect(d->frozenHeader, &QHeaderView::sectionClicked, this, [this](int col) { d->titleClicked(col); });
    // A resize in the main header is copied to the overlay's fixed columns. When the program did
    // not cause it, the width is recorded as the user's.
    connect(d->header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col < d->fixed && size > 0 && d->frozen->columnWidth(col) != size)
            d->frozen->setColumnWidth(col, size);
        if (!d->laying && size > 0 && col < columnCount()) {
            // Dragged by the user: kept, unless back at the declared width.
            if (size == d->declaredWidth(col))
                d->userWidths.remove(columnKey(col));
            else
                d->userWidths.insert(columnKey(col), size);
        }
        // Any width change can change the overlay's width, so the overlay is placed again.
        d->placeFrozen();
        d->footer->update();
    });
    // A fixed column dragged in the overlay widens the grid's own column.
    connect(d->frozenHeader, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // The width check stops the two handlers from resizing each other back and forth.
        if (col < d->fixed && size > 0 && columnWidth(col) != size)
            setColumnWidth(col, size);
    });
    // Horizontal scrolling shifts the footer's cells, so the footer is repainted.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, d->footer, qOverload<>(&QWidget::update));
    // Each vertical bar sets the other. setValue with an equal value emits nothing, so the pair
    // does not loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // cellDoubleClicked takes the column first, then the row.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT cellDoubleClicked(index.column(), index.row()); });
    // A double-click in the overlay is sent on as the grid's own doubleClicked, which then also
    // emits cellDoubleClicked.
    connect(frozen, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        Q_EMIT doubleClicked(index);
    });
    // Edits the model reports come out as cellValueChanged(col, row).
    d->model->cellEdited = [this](int col, int row) { Q_EMIT cellValueChanged(col, row); };
}

GridBase::~GridBase()
{
    // QTableView and QWidget tear down the headers, the model and the record
    // set after this body, when d is gone: cut every way back into d first.
    QObject::disconnect(d->scrollConnection);
    QObject::disconnect(selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(d->model, nullptr, this, nullptr);
    QObject::disconnect(d->header, nullptr, this, nullptr);
    QObject::disconnect(d->frozenHeader, nullptr, this, nullptr);
    // The model's callback captures this grid, so it is cleared before the grid goes.
    d->model->cellEdited = nullptr;
    d->model->setRecordSet(nullptr);
    // The overlay and the footer are deleted here, while the private state they were given still
    // exists.
    delete d->frozen;
    d->frozen = nullptr;
    delete d->footer;
    d->footer = nullptr;
    d->header->detach();
}

void GridBase::bindRecordSet(RecordSet *records)
{
    // The old record set's afterScroll connection is cut before another is bound.
    QObject::disconnect(d->scrollConnection);
    d->records = records;
    d->model->setRecordSet(records);
    // The current sort mark becomes the new record set's load order.
    d->applyLoadOrder();
    if (records)
        d->scrollConnection = connect(records, &RecordSet::afterScroll, this, [this] { d->syncFromRecords(true); });
    // Announces at once so listeners see the new record set's row.
    d->syncFromRecords(true);
}

RecordSet *GridBase::boundRecordSet() const
{
    return d->records;
}

// ---------------------------------------------------------------- columns

void GridBase::setColumns(const QVector<GridColumn> &columns)
{
    // Groups refer to column indexes, so they are dropped along with the old columns.
    d->groups.clear();
    d->model->setColumns(columns);   // and no column marked
    d->applyLoadOrder();
    columnsChanged();
    // The layout is applied once the model has the new columns; then the current cell is placed on
    // the record set's row.
    d->applyColumnLayout();
    d->syncFromRecords(false);
}

const QVector<GridColumn> &GridBase::columns() const
{
    return d->model->columns();
}

int GridBase::columnCount() const
{
    return d->model->columnCount();
}

const GridColumn &GridBase::column(int col) const
{
    return d->model->columns().at(col);
}

// Field names match case-insensitively and the first match wins; -1 when none matches.
int GridBase::columnIndex(const QString &field) const
{
    const QVector<GridColumn> &columns = d->model->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void GridBase::setColumnTitle(int col, const QString &title)
{
    d->model->setColumnTitle(col, title);
}

void GridBase::setColumnFormat(int col, const QString &format)
{
    d->model->setColumnFormat(col, format);
    // The footer is repainted along with the cells.
    d->footer->update();
}

void GridBase::setColumnVisible(int col, bool visible)
{
    if (col < 0 || col >= columnCount())
        return;
    // A column shown again gets the user's dragged width, else the declared width made at least as
    // wide as its title.
    const int width = d->userWidths.value(columnKey(col), d->declaredWidth(col));
    QScopedValueRollback<bool> guard(d->laying, true);
    setColumnHidden(col, !visible);
    // In the overlay the column stays hidden when it lies past the fixed count.
    d->frozen->setColumnHidden(col, !visible || col >= d->fixed);
    if (visible)
        d->setWidth(col, width);
    updateGeometries();
    d->footer->update();
}

bool GridBase::isColumnVisible(int col) const
{
    return col >= 0 && col < columnCount() && !isColumnHidden(col);
}

void GridBase::setFixedColumns(int count)
{
    // Negative counts become 0, and the layout is redone so the overlay shows the new set of
    // columns.
    d->fixed = std::max(0, count);
    d->applyColumnLayout();
}

int GridBase::fixedColumns() const
{
    return d->fixed;
}

void GridBase::addColumnGroup(const QString &title, int firstCol, int lastCol)
{
    // The two ends may come in either order. Groups may overlap, and groupOf returns the one added
    // first.
    d->groups.append({title, std::min(firstCol, lastCol), std::max(firstCol, lastCol)});
    d->header->updateGeometry();
    d->header->viewport()->update();
    d->frozenHeader->viewport()->update();
    updateGeometries();
}

void GridBase::clearColumnGroups()
{
    d->groups.clear();
    d->header->updateGeometry();
    d->header->viewport()->update();
    updateGeometries();
}

// ---------------------------------------------------------------- look and behaviour

void GridBase::setDefaultRowHeight(int pixels)
{
    // Both views get the height so the overlay's rows line up with the grid's.
    verticalHeader()->setDefaultSectionSize(pixels);
    d->frozen->verticalHeader()->setDefaultSectionSize(pixels);
    updateGeometries();
}

void GridBase::setTitleHeight(int pixels)
{
    d->titleHeight = pixels;
    d->header->updateGeometry();
    d->frozenHeader->updateGeometry();
    updateGeometries();
}

void GridBase::setRowSelect(bool wholeRow)
{
    // Switching to whole rows selects the current row as a whole; switching to cells selects only
    // the current cell.
    const auto behaviour = wholeRow ? SelectRows : SelectItems;
    setSelectionBehavior(behaviour);
    d->frozen->setSelectionBehavior(behaviour);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect
                                     | (wholeRow ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

bool GridBase::rowSelect() const
{
    return selectionBehavior() == SelectRows;
}

void GridBase::setReadOnly(bool readOnly)
{
    d->model->setReadOnly(readOnly);
}

bool GridBase::isReadOnly() const
{
    return d->model->isReadOnly();
}

void GridBase::commitEditing()
{
    // Acts only while the view is editing and the focused editor lies inside this grid's viewport.
    // commitData writes the editor's value to the model before the editor closes without moving to
    // another cell.
    QWidget *editor = QApplication::focusWidget();
    if (state() != EditingState || !editor || !viewport()->isAncestorOf(editor))
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridBase::setRowNumbers(bool shown)
{
    // Row numbers may need the vertical header shown, which updateTitleArea decides.
    d->rowNumbers = shown;
    d->model->setRowNumbers(shown);
    d->updateTitleArea();
}

void GridBase::setRowStyler(RowStyler styler)
{
    d->rowStyler = std::move(styler);
    // Both viewports repaint so the new colours show at once in the fixed and the scrolled
    // columns.
    viewport()->update();
    d->frozen->viewport()->update();
}

void GridBase::setCellStyler(CellStyler styler)
{
    d->cellStyler = std::move(styler);
    viewport()->update();
    d->frozen->viewport()->update();
}

void GridBase::setLockedColor(const QColor &color)
{
    d->lockedColor = color;
    viewport()->update();
    d->frozen->viewport()->update();
}

// ---------------------------------------------------------------- rows and cells

int GridBase::rowCount() const
{
    return d->model->rowCount();
}

int GridBase::currentRow() const
{
    const QModelIndex current = currentIndex();
    // -1 when there is no current cell.
    return current.isValid() ? current.row() : -1;
}

void GridBase::setCurrentRow(int row)
{
    // Keeps the current column when moving to another row, else uses the first shown column.
    const int col = currentIndex().isValid() ? currentIndex().column() : d->firstVisibleColumn();
    setCurrentCell(col, row);
}

int GridBase::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void GridBase::setCurrentCell(int col, int row)
{
    // A cell out of range is ignored instead of clearing the current cell.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    setCurrentIndex(d->model->index(row, col));
}

QVariant GridBase::cellValue(int col, int row) const
{
    // The grid takes the column first and the row second; the model takes them the other way
    // round.
    return d->model->rawValue(row, col);
}

QString GridBase::cells(int col, int row) const
{
    const QVariant v = cellValue(col, row);
    // Dates come back in ISO form; other values come back as QVariant's own text, with no column
    // format applied.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

QString GridBase::cellText(int col, int row) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    return d->model->displayText(row, col);
}

double GridBase::cellNumber(int col, int row) const
{
    return numberOf(d->model->rawValue(row, col));
}

// Every row is read, hidden ones included. Text values count through parseNumber, and unreadable
// ones count as 0.
double GridBase::columnSum(int col) const
{
    double sum = 0;
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r)
        sum += numberOf(d->model->rawValue(r, col));
    return sum;
}

// ---------------------------------------------------------------- footer

void GridBase::setFooterCount(int rows)
{
    // Negative counts give no footer rows; the title area and the footer height are redone.
    d->footers.resize(std::max(0, rows));
    d->updateTitleArea();
}

int GridBase::footerCount() const
{
    return int(d->footers.size());
}

void GridBase::setFooterTitle(int footer, const QString &title)
{
    if (footer < 0)
        return;
    // footerRow grows the list when footer lies past the end, so setters may name any non-negative
    // footer.
    d->footerRow(footer).title = title;
    d->updateTitleArea();
}

QString GridBase::footerTitle(int footer) const
{
    return footer >= 0 && footer < d->footers.size() ? d->footers.at(footer).title : QString();
}

void GridBase::setFooterText(int footer, int col, const QString &text)
{
    if (footer < 0)
        return;
    // Texts are kept per column; setting one again replaces it.
    d->footerRow(footer).texts.insert(col, text);
    d->footer->update();
}

QString GridBase::footerText(int footer, int col) const
{
    return footer >= 0 && footer < d->footers.size() ? d->footers.at(footer).texts.value(col) : QString();
}

void GridBase::clearFooterTexts()
{
    for (GridBasePrivate::FooterRow &row : d->footers)
        row.texts.clear();
    d->footer->update();
}

void GridBase::setFooterFont(int footer, const QFont &font, int col)
{
    if (footer < 0)
        return;
    GridBasePrivate::FooterRow &row = d->footerRow(footer);
    // A negative column sets the font for the whole row, which can change the title width.
    // Otherwise only that cell's font is set.
    if (col < 0) {
        row.font = font;
        row.hasFont = true;
        d->updateTitleArea();
    } else {
        row.cellFonts.insert(col, font);
    }
    d->footer->update();
}

void GridBase::setFooterColor(int footer, const QColor &text, int col)
{
    if (footer < 0)
        return;
    GridBasePrivate::FooterRow &row = d->footerRow(footer);
    if (col < 0)
        row.color = text;
    else
        row.cellColors.insert(col, text);
    d->footer->update();
}

void GridBase::setFooterBackground(int footer, const QColor &background, int col)
{
    if (footer < 0)
        return;
    GridBasePrivate::FooterRow &row = d->footerRow(footer);
    if (col < 0)
        row.background = background;
    else
        row.cellBackgrounds.insert(col, background);
    d->footer->update();
}

void GridBase::showRowCount(int footer, int col)
{
    // The count is formatted with thousands separators: 12345 rows show as '12,345'.
    setFooterText(footer, col, formatNumber(rowCount(), QStringLiteral("#,##0")));
}

void GridBase::showColumnSum(int footer, int col)
{
    if (col < 0 || col >= columnCount())
        return;
    QString format = column(col).format;
    // Columns without a number pattern are summed with '#,##0', so a date column's pattern is
    // never applied to a sum.
    if (format.isEmpty() || isDateFormat(format))
        format = QStringLiteral("#,##0");
    setFooterText(footer, col, formatNumber(columnSum(col), format));
}

// ---------------------------------------------------------------- sorting

SortMark GridBase::sortMark(int col) const
{
    return d->model->sortMark(col);
}

void GridBase::setSortMark(int col, SortMark mark)
{
    d->model->setSortMark(col, mark);
}

void GridBase::clearSortMarks()
{
    d->model->clearSortMarks();
    d->applyLoadOrder();
}

void GridBase::sortColumn(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount())
        return;
    // The record set sorts by the column's field when the column has one. The marks are set either
    // way, and the mark then becomes the load order.
    if (d->records && d->model->fieldOf(col) >= 0)
        d->records->sortBy(d->records->field(d->model->fieldOf(col)).name, order);
    d->model->clearSortMarks();
    d->model->setSortMark(col, order == Qt::AscendingOrder ? SortMark::Ascending : SortMark::Descending);
    d->applyLoadOrder();
}

// ---------------------------------------------------------------- the user's widths

QString GridBase::columnKey(int col) const
{
    // Keys are the upper-cased field, or '#' plus the title for columns without a field. A
    // repeated key gets '~n', where n counts its occurrences, so the second 'QTY' column is
    // 'QTY~2'.
    const auto base = [this](int c) {
        const GridColumn &declared = column(c);
        return declared.field.isEmpty() ? QStringLiteral("#") + declared.title : declared.field.toUpper();
    };
    const QString key = base(col);
    int before = 0;
    for (int c = 0; c < col; ++c)
        before += base(c) == key ? 1 : 0;
    return before == 0 ? key : key + QStringLiteral("~%1").arg(before + 1);
}

// -1 when no column has the key.
int GridBase::columnOfKey(const QString &key) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (columnKey(c) == key)
            return c;
    return -1;
}

QMap<QString, int> GridBase::userWidths() const
{
    return d->userWidths;
}

void GridBase::setUserWidths(const QMap<QString, int> &widths)
{
    // Hidden columns get no width now; setColumnVisible reads the stored width when they are
    // shown.
    d->userWidths = widths;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            d->setWidth(c, widths.value(columnKey(c), d->declaredWidth(c)));
    updateGeometries();
    d->footer->update();
}

void GridBase::sortByTitle(int col)
{
    // An unmarked or ascending column sorts descending; a descending one flips to ascending.
    sortColumn(col, sortMark(col) == SortMark::Descending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---------------------------------------------------------------- view behaviour

void GridBase::keyPressEvent(QKeyEvent *event)
{
    // The event goes out ignored. A slot that accepts it keeps the key from the grid; otherwise
    // the view handles it as usual.
    event->ignore();
    Q_EMIT keyPressed(event);
    if (event->isAccepted())
        return;
    // Accepted again before the base handler, which ignores the keys it does not use.
    event->accept();
    QTableView::keyPressEvent(event);
}

void GridBase::keyboardSearch(const QString &)
{
    // Typing in a list must not scan a hundred thousand formatted rows.
}

void GridBase::updateGeometries()
{
    // The guard stops this from running again while it is still laying out.
    if (d->inGeometry)
        return;
    QScopedValueRollback<bool> guard(d->inGeometry, true);
    QTableView::updateGeometries();
    if (!d->footer)
        return;  // still being built
    const int footerHeight = d->footerHeight();
    if (footerHeight > 0) {
        // The footer takes a bottom margin of the viewport; the view's own
        // layout knows only the header margins, and has just reckoned the
        // rows' range without the footer. The range is reckoned again for
        // the room the rows will have before the margin lays the scroll bars
        // out: laid out on the view's range, a bar that the footer makes
        // necessary would be hidden and shown again for ever.
        const QMargins m = viewportMargins();
        // For example, with the margin still 0 and a 40-pixel footer, the room is the viewport
        // height minus 40. If the margin is already 40, the viewport is already that small and
        // nothing more is taken off.
        d->fixVerticalRange(viewport()->height() - (footerHeight - m.bottom()));
        setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
        const QRect vg = viewport()->geometry();
        if (!verticalHeader()->isHidden())
            verticalHeader()->setGeometry(vg.left() - m.left(), vg.top(), m.left(), vg.height());
        // Recomputed on the final viewport, once the scroll bars have settled.
        d->fixVerticalRange(vg.height());
        d->footer->setGeometry(vg.left() - m.left(), vg.bottom() + 1, vg.width() + m.left(), footerHeight);
        d->footer->show();
        d->footer->raise();
        d->footer->update();
    } else {
        d->footer->hide();
    }
    // The overlay is placed last, on the final viewport.
    d->placeFrozen();
}

void GridBase::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    if (d->fixed > 0 && index.column() < d->fixed) {
        // fixed columns are always in sight: scroll rows only
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(h);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (d->fixed > 0) {
        // A column scrolled to but hidden under the overlay is scrolled further by the covered
        // part. If its left edge is at 50 and the fixed columns take 120 pixels, the view scrolls
        // left by 70.
        const int covered = d->frozenWidth() - visualRect(index).left();
        if (covered > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
    }
}

} // namespace widgets

#include "moc_GridBase.cpp"
