/*
 * Implements the grid's inner parts: a table model over a RecordSet, the delegate that paints and
 * edits its cells, a header that can draw a band of group headings, and a footer widget. GridModel
 * resolves each declared column to field indices once in bindFields. It turns RecordSet signals
 * into the model's begin/end notifications, counting the open ones in m_changing. The delegate
 * paints through the model's accessors and GridBasePrivate::styleFor, and edits pass through
 * GridModel::setData, which checks and converts a value before writing it to the RecordSet.
 * GridHeader and GridFooter share the GridBasePrivate pointer and read the groups, footer rows and
 * fixed column count from it, following the view's section positions.
 */
#include "widgets/GridParts.h"

#include "widgets/Format.h"
#include "widgets/GridBase.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <climits>

namespace widgets {

namespace {

// One static null variant, so that rawValue can return a reference even where no stored value
// exists.
const QVariant &nullValue()
{
    static const QVariant null;
    return null;
}

// Explicit flags win in the order Left, Center or Tick, Right. Otherwise a column with a format
// that isDateFormat rejects is right-aligned, and a column with no format or a date format is
// left-aligned. Vertical centring is always added.
Qt::Alignment alignmentFor(const GridColumn &c)
{
    Qt::Alignment h;
    if (c.options.testFlag(col::Left))
        h = Qt::AlignLeft;
    else if (c.options.testFlag(col::Center) || c.options.testFlag(col::Tick))
        h = Qt::AlignHCenter;
    else if (c.options.testFlag(col::Right))
        h = Qt::AlignRight;
    else
        h = !c.format.isEmpty() && !isDateFormat(c.format) ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

} // namespace

// ================================================================ GridModel

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Cuts the RecordSet connections while the members their handlers use still exist.
GridModel::~GridModel()
{
    detach();
}

// Empties the list after disconnecting, so the next setRecordSet starts with no stale handlers.
void GridModel::detach()
{
    for (const auto &c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
}

// Passing the current pointer returns at once, with no reset. Each "about to" handler increments
// m_changing and opens the matching begin call. The done handler closes it and decrements, so
// isChanging() is true between the two signals of a pair.
void GridModel::setRecordSet(RecordSet *records)
{
    if (records == m_records)
        return;
    // The reset opens before detaching, so views see the old and new record sets as one reset.
    beginResetModel();
    detach();
    m_records = records;
    if (records) {
        auto &c = m_connections;
        c << connect(records, &RecordSet::layoutAboutToReset, this, [this] {
            ++m_changing;
            beginResetModel();
        });
        // Field indices can move with a new layout, so they are bound again before views reread
        // the model.
        c << connect(records, &RecordSet::layoutReset, this, [this] {
            bindFields();
            endResetModel();
            --m_changing;
        });
        c << connect(records, &RecordSet::rowsAboutToBeInserted, this, [this](int first, int last) {
            ++m_changing;
            beginInsertRows(QModelIndex(), first, last);
        });
        c << connect(records, &RecordSet::rowsInserted, this, [this] {
            endInsertRows();
            --m_changing;
        });
        c << connect(records, &RecordSet::rowsAboutToBeRemoved, this, [this](int first, int last) {
            ++m_changing;
            beginRemoveRows(QModelIndex(), first, last);
        });
        c << connect(records, &RecordSet::rowsRemoved, this, [this] {
            endRemoveRows();
            --m_changing;
        });
        c << connect(records, &RecordSet::valueChanged, this, &GridModel::valueChanged);
        // Repaints every column of the row. With no columns it is skipped, since index(row, -1)
        // would be invalid.
        c << connect(records, &RecordSet::rowChanged, this, [this](int row) {
            if (!m_columns.isEmpty())
                Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        });
        // If the RecordSet is destroyed first, the model drops it through the normal path, which
        // resets the model and rebinds every column to -1.
        c << connect(records, &QObject::destroyed, this, [this] { setRecordSet(nullptr); });
    }
    // Runs with a null RecordSet too, leaving every bound field index at -1 so cells read as null.
    bindFields();
    endResetModel();
}

// Sort marks are rebuilt as one None per column, so old marks never refer to a column that has
// moved.
void GridModel::setColumns(const QVector<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_marks = QVector<SortMark>(columns.size(), SortMark::None);
    bindFields();
    endResetModel();
}

// Resolves the field, title-field and enabledBy names of each column to indices. An empty name or
// no RecordSet gives -1. The effective format is the column's own format, or else the bound
// field's format. m_bound is kept the same size as m_columns.
void GridModel::bindFields()
{
    m_bound.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const GridColumn &column = m_columns.at(c);
        Bound &b = m_bound[c];
        b.field = m_records && !column.field.isEmpty() ? m_records->fieldIndex(column.field) : -1;
        b.titleField = m_records && !column.titleField.isEmpty() ? m_records->fieldIndex(column.titleField) : -1;
        b.enabledBy = m_records && !column.enabledBy.isEmpty() ? m_records->fieldIndex(column.enabledBy) : -1;
        b.format = column.format;
        if (b.format.isEmpty() && b.field >= 0)
            b.format = m_records->field(b.field).format;
        // Alignment is computed from a copy that carries the effective format, so a format taken
        // from the field also right-aligns. m_columns keeps its own format, which may be empty.
        GridColumn shown = column;
        shown.format = b.format;
        b.align = alignmentFor(shown);
    }
}

// An out-of-range column is ignored, and only that header section is refreshed.
void GridModel::setColumnTitle(int col, const QString &title)
{
    if (col < 0 || col >= m_columns.size())
        return;
    m_columns[col].title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

// Rebinds every column, since both format and alignment derive from it, then repaints the whole
// column if there are rows.
void GridModel::setColumnFormat(int col, const QString &format)
{
    if (col < 0 || col >= m_columns.size())
        return;
    m_columns[col].format = format;
    bindFields();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col));
}

// Tick columns never count as editable even with the Editable flag. They change only through
// setData's tick branch, driven by the delegate's editorEvent.
bool GridModel::isEditable(int col) const
{
    return !m_readOnly && m_columns.at(col).options.testFlag(col::Editable)
        && !m_columns.at(col).options.testFlag(col::Tick);
}

// A column with no enabledBy is never locked. Otherwise it is locked when the enabling field did
// not bind, there is no RecordSet, the row is out of range, or the enabling value is blank after
// trimming. For example, "  " locks the cell and "x" opens it.
bool GridModel::isLocked(int row, int col) const
{
    if (m_columns.at(col).enabledBy.isEmpty())
        return false;
    const int f = m_bound.at(col).enabledBy;
    return f < 0 || !m_records || row < 0 || row >= m_records->recordCount()
        || m_records->at(row, f).toString().trimmed().isEmpty();
}

bool GridModel::isCellEditable(int row, int col) const
{
    return isEditable(col) && !isLocked(row, col);
}

// Setting the same row does nothing. Only sections with a title field are refreshed. The initial
// -1 leaves declared titles in place, because headerData needs a row in range.
void GridModel::setTitleRow(int row)
{
    if (row == m_titleRow)
        return;
    m_titleRow = row;
    for (int c = 0; c < m_columns.size(); ++c)
        if (!m_columns.at(c).titleField.isEmpty())
            Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

// Returns the null value for no RecordSet, an out-of-range row or column, or an unbound column.
const QVariant &GridModel::rawValue(int row, int col) const
{
    if (!m_records || col < 0 || col >= m_bound.size() || row < 0 || row >= m_records->recordCount())
        return nullValue();
    const int f = m_bound.at(col).field;
    return f >= 0 ? m_records->at(row, f) : nullValue();
}

// Compares raw values, not formatted text, and row 0 always shows. For example, if rows 3 and 4
// both hold "A" in a BlankRepeats column, row 4 shows blank.
QString GridModel::shownText(int row, int col) const
{
    if (row > 0 && (m_columns.at(col).options & col::BlankRepeats) && rawValue(row, col) == rawValue(row - 1, col))
        return QString();
    return displayText(row, col);
}

QString GridModel::displayText(int row, int col) const
{
    const QVariant &v = rawValue(row, col);
    if (isTick(col))
        return v.toString();
    return formatValue(v, m_bound.at(col).format);
}

// A string counts only when it is exactly "1". Other types go through toInt, so a double 1.0 is
// ticked while the string "1.0" is not.
bool GridModel::isTicked(int row, int col) const
{
    const QVariant &v = rawValue(row, col);
    return v.typeId() == QMetaType::QString ? v.toString() == u"1" : v.toInt() == 1;
}

// Refreshes every vertical section, so the numbers appear or vanish together.
void GridModel::setRowNumbers(bool shown)
{
    m_rowNumbers = shown;
    if (rowCount() > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

SortMark GridModel::sortMark(int col) const
{
    return col >= 0 && col < m_marks.size() ? m_marks.at(col) : SortMark::None;
}

// An out-of-range column or an unchanged mark does nothing, so no repaint is emitted.
void GridModel::setSortMark(int col, SortMark mark)
{
    if (col < 0 || col >= m_marks.size() || m_marks.at(col) == mark)
        return;
    m_marks[col] = mark;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

// Goes through setSortMark, so only sections whose mark really changes are repainted.
void GridModel::clearSortMarks()
{
    for (int c = 0; c < m_marks.size(); ++c)
        setSortMark(c, SortMark::None);
}

// One field can affect several columns. The loop also repaints the header of a column whose title
// field changed in the title row.
void GridModel::valueChanged(int row, int field)
{
    for (int c = 0; c < m_bound.size(); ++c) {
        // A cell shows the field, or is locked or opened by it.
        if (m_bound.at(c).field == field || m_bound.at(c).enabledBy == field) {
            const QModelIndex i = index(row, c);
            Q_EMIT dataChanged(i, i);
        }
        if (m_bound.at(c).titleField == field && row == m_titleRow)
            Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    }
}

// A flat table: any valid parent has no children.
int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_records ? 0 : m_records->recordCount();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Tick cells give no display text, because they are drawn from CheckStateRole. EditRole gives the
// raw, unformatted value that editors start from.
QVariant GridModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (isTick(col))
            return QVariant();
        return shownText(row, col);
    case Qt::EditRole:
        return rawValue(row, col);
    case Qt::CheckStateRole:
        if (!isTick(col))
            return QVariant();
        return isTicked(row, col) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(m_bound.at(col).align);
    default:
        return QVariant();
    }
}

// Row numbers are 1-based, so section 0 shows 1. They appear only while setRowNumbers(true) is in
// force.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && m_rowNumbers)
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        QString title = m_columns.at(section).title;
        // The title-field value replaces the declared title only while the title row is in range.
        // A blank value gives a blank title.
        if (const int f = m_bound.at(section).titleField; f >= 0 && m_titleRow >= 0 && m_titleRow < rowCount())
            title = m_records->at(m_titleRow, f).toString().trimmed();
        // The sort mark is written into the title as a triangle after a space, which is why
        // GridHeader turns off its own sort indicator.
        switch (m_marks.at(section)) {
        case SortMark::Ascending:
            return QString(title + u" \u25B2");
        case SortMark::Descending:
            return QString(title + u" \u25BC");
        case SortMark::None:
            break;
        }
        return title;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

// Every cell is enabled and selectable. Tick columns never get ItemIsEditable, so no editor opens
// for them.
Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.isValid() && isCellEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Rejects in this order: read-only model, no RecordSet, invalid index, unbound column, locked
// cell. Only then does it normalise the value by column kind.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_records || !index.isValid() || m_readOnly)
        return false;
    const int row = index.row();
    const int col = index.column();
    const int f = m_bound.at(col).field;
    if (f < 0)
        return false;
    QVariant v;
    if (isLocked(row, col))
        return false;
    // A tick takes Qt::Checked through CheckStateRole, or "1" through EditRole, as "1". Any other
    // value becomes "0", so EditRole "yes" stores "0". Other roles are refused.
    if (isTick(col)) {
        if (role == Qt::CheckStateRole)
            v = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
        else if (role == Qt::EditRole)
            v = value.toString() == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        else
            return false;
    } else {
        if (role != Qt::EditRole || !isEditable(col))
            return false;
        // A column's number rule can reject the text before any conversion.
        const std::optional<NumberRule> &rule = m_columns.at(col).number;
        if (rule && !rule->accepts(value.toString()))
            return false;
        v = value;
        // Text written to a number field is stored as a double. Blank text becomes a null value,
        // and text that parseNumber rejects refuses the whole edit.
        if (m_records->field(f).kind == FieldKind::Number && value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) {
                v = QVariant();
            } else {
                bool ok = false;
                const double d = parseNumber(text, &ok);
                if (!ok)
                    return false;
                v = d;
            }
        }
    }
    // The value is copied before the write because `after` is a reference into the RecordSet's
    // storage.
    const QVariant before = m_records->at(row, f);
    if (!m_records->setValue(row, f, v))
        return false;
    const QVariant &after = m_records->at(row, f);
    // cellEdited fires only when the stored value changed, or only its type did. Rewriting an
    // identical value counts as no edit.
    if ((!(before == after) || before.typeId() != after.typeId()) && cellEdited)
        cellEdited(col, row);
    return true;
}

// ================================================================ GridDelegate

GridDelegate::GridDelegate(GridBasePrivate *grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , g(grid)
{
}

// Paints in layers: background, then a check box or text, then the focus frame. The painter state
// is saved and restored around them all.
void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    const int col = index.column();
    const GridModel *m = g->model;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Asks the grid for this cell's colours and weight once per paint.
    const CellStyle cs = g->styleFor(col, row);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup cg = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : option.state.testFlag(QStyle::State_Active)                          ? QPalette::Active
                                                                                : QPalette::Inactive;

    painter->save();
    // Selection overrides the cell style's background. An invalid colour leaves the view's own
    // background.
    QColor background = selected ? option.palette.color(cg, QPalette::Highlight) : cs.background;
    if (background.isValid())
        painter->fillRect(option.rect, background);

    if (m->isTick(col)) {
        QStyleOptionViewItem box;
        // Copies only the base QStyleOption part, so the item's text and icon fields stay empty
        // and draw nothing.
        box.QStyleOption::operator=(option);
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
        // The indicator is centred in the cell. For a centre at (50,10) and a 13×13 indicator, the
        // box starts at (44,4).
        box.rect = QRect(option.rect.center().x() - w / 2, option.rect.center().y() - h / 2, w, h);
        // Only the enabled bit and on/off pass through, so selection or hover never changes how
        // the box is drawn.
        box.state = (option.state & QStyle::State_Enabled)
            | (m->isTicked(row, col) ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    } else {
        const QString text = m->shownText(row, col);
        if (!text.isEmpty()) {
            QFont font = option.font;
            if (cs.bold)
                font.setBold(true);
            painter->setFont(font);
            QColor pen = selected ? option.palette.color(cg, QPalette::HighlightedText)
                : cs.foreground.isValid() ? cs.foreground
                                          : option.palette.color(cg, QPalette::Text);
            painter->setPen(pen);
            // Text is inset 4 pixels left and right and 1 pixel top and bottom.
            const QRect r = option.rect.adjusted(4, 1, -4, -1);
            const int align = int(m->alignment(col));
            // Clipping to the cell keeps wrapped or long text from spilling into neighbours.
            painter->setClipRect(option.rect);
            if (m->columns().at(col).options.testFlag(col::MultiLine)) {
                painter->drawText(r, (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap, text);
            } else {
                // A text of several lines (a memo) reads on along the one line of its cell.
                const QString line = QString(text).replace(u'\n', u' ');
                // A single-line cell elides at the right to the inset width.
                painter->drawText(r, align, QFontMetrics(font).elidedText(line, Qt::ElideRight, r.width()));
            }
        }
    }

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange;
        // The focus frame is given the cell's actual background, falling back to Base, so the
        // style can choose a contrasting frame.
        focus.backgroundColor = background.isValid() ? background : option.palette.color(cg, QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

// Only tick columns are handled here. A read-only model or a locked cell returns false, leaving
// the event to the view.
bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!g->model->isTick(index.column()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (g->model->isReadOnly() || g->model->isLocked(index.row(), index.column()))
        return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        // A release toggles only with the left button and inside the cell, so a drag that ends
        // elsewhere does nothing.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        if (!toggle)
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        return true;  // the first click already toggled
    case QEvent::KeyPress: {
        // Space and Select toggle from the keyboard. Other keys pass through to the view.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        toggle = true;
        break;
    }
    default:
        return false;
    }
    const bool ticked = g->model->isTicked(index.row(), index.column());
    // Writes through EditRole as "0" or "1", the form setData's tick branch accepts.
    model->setData(index, ticked ? QStringLiteral("0") : QStringLiteral("1"), Qt::EditRole);
    return true;
}

// A column with picks edits in a combo box of those entries. Any other column gets a line edit
// aligned like the cell. A number rule adds a validator on its typing pattern, owned by the edit.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (const QStringList &picks = g->model->columns().at(index.column()).picks; !picks.isEmpty()) {
        auto *list = new QComboBox(parent);
        list->setFrame(false);
        list->addItems(picks);
        return list;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(g->model->alignment(index.column()));
    if (const std::optional<NumberRule> &rule = g->model->columns().at(index.column()).number)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(rule->typingPattern()), edit));
    return edit;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Selects the entry matching the raw value. When none matches, findText gives -1, so the
        // first entry is chosen.
        list->setCurrentIndex(std::max(0, list->findText(g->model->rawValue(index.row(), index.column()).toString())));
        return;
    }
    auto *edit = static_cast<QLineEdit *>(editor);
    const QVariant &v = g->model->rawValue(index.row(), index.column());
    switch (v.typeId()) {
    // Doubles are shown through formatNumber with no format, and dates in ISO form, rather than
    // through QVariant's own text.
    case QMetaType::Double:
        edit->setText(formatNumber(v.toDouble(), QString()));
        break;
    case QMetaType::QDate:
        edit->setText(v.toDate().toString(Qt::ISODate));
        break;
    default:
        edit->setText(v.toString());
        break;
    }
}

// Always writes text through EditRole. setData does the checking and conversion, so rejected text
// leaves the stored value unchanged.
void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor))
        model->setData(index, list->currentText(), Qt::EditRole);
    else
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
}

// ================================================================ GridHeader

GridHeader::GridHeader(GridBasePrivate *grid, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , g(grid)
{
    // Sections are clickable, but the built-in sort indicator is off, since headerData writes the
    // marks into the titles.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setSortIndicatorShown(false);
}

// Uses the grid's titleHeight when positive, else the default, and adds the group band when any
// group exists. After detach it gives the default size.
QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!g)
        return s;
    int h = g->titleHeight > 0 ? g->titleHeight : s.height();
    if (!g->groups.isEmpty())
        h += g->groupBandHeight();
    s.setHeight(h);
    return s;
}

// Every piece is drawn as a raised middle section with centred text, so split pieces share one
// look.
void GridHeader::paintPart(QPainter *painter, const QRect &rect, const QString &text, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text = text;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    opt.state |= QStyle::State_Raised;
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}

// After detach, sections paint normally. Otherwise a section outside a group gets one part, and a
// grouped section gets a band above its title.
void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!g) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    if (!rect.isValid())
        return;
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const GridBasePrivate::Group *group = g->groupOf(logicalIndex);
    if (!group) {
        paintPart(painter, rect, title, logicalIndex);
        return;
    }
    // The group heading is drawn over the whole span of its columns and
    // clipped to this section, so the pieces join into one heading.
    int left = INT_MAX;
    int right = INT_MIN;
    // Collects the viewport span of the group's visible columns. Columns 2–3 at x=100 width 80 and
    // x=180 width 60 give the span 100 to 240.
    for (int c = group->first; c <= group->last && c < count(); ++c) {
        if (isSectionHidden(c))
            continue;
        const int x = sectionViewportPosition(c);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(c));
    }
    // The band is capped at half the section's height, so the column title keeps at least the
    // lower half.
    const int band = std::min(g->groupBandHeight(), rect.height() / 2);
    const QRect top(rect.left(), rect.top(), rect.width(), band);
    painter->save();
    painter->setClipRect(top);
    paintPart(painter, QRect(left, rect.top(), right - left, band), group->title, logicalIndex);
    painter->restore();
    paintPart(painter, rect.adjusted(0, band, 0, 0), title, logicalIndex);
}

// ================================================================ GridFooter

GridFooter::GridFooter(GridBasePrivate *grid, QWidget *parent)
    : QWidget(parent)
    , g(grid)
{
    // Marked opaque because paintEvent fills the whole widget before drawing.
    setObjectName(QStringLiteral("gridFooter"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Each footer row is a strip of footerRowHeight pixels at y = index × height. Scrolling columns
// are drawn first, clipped to the right of the frozen area. Fixed columns are drawn last on top,
// at unscrolled positions.
void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const GridBase *q = g->q;
    const QHeaderView *header = q->horizontalHeader();
    // With the vertical header hidden, no title cell is drawn and the columns start at x = 0.
    const int titleWidth = q->verticalHeader()->isHidden() ? 0 : q->verticalHeader()->width();
    const int rowHeight = g->footerRowHeight();
    const int frozenWidth = g->frozenWidth();
    const int columns = g->model->columnCount();
    // Capped so a fixed count larger than the model's columns cannot index past its end.
    const int fixed = std::min(g->fixed, columns);
    const QColor line = palette().color(QPalette::Mid);

    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < g->footers.size(); ++i) {
        const GridBasePrivate::FooterRow &row = g->footers.at(i);
        const int y = i * rowHeight;
        const QColor rowBack = row.background.isValid() ? row.background : palette().color(QPalette::Button);
        const QColor rowPen = row.color.isValid() ? row.color : palette().color(QPalette::ButtonText);
        const QFont rowFont = row.hasFont ? row.font : q->font();

        const auto cell = [&](const QRect &r, const QString &text, int col, Qt::Alignment align) {
            // Per-cell overrides are keyed by column, with the title cell under key -1. Grid lines
            // are drawn on the right and bottom edges only.
            p.fillRect(r, row.cellBackgrounds.value(col, rowBack));
            p.setPen(line);
            p.drawLine(r.topRight(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            if (text.isEmpty())
                return;
            p.setFont(row.cellFonts.value(col, rowFont));
            p.setPen(row.cellColors.value(col, rowPen));
            p.drawText(r.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter), text);
        };
        const auto alignOf = [&](int c) {
            // Centred columns stay centred. All others are right-aligned, including left-aligned
            // text columns.
            return g->model->alignment(c).testFlag(Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignRight;
        };

        p.fillRect(QRect(0, y, width(), rowHeight), rowBack);
        if (titleWidth > 0)
            cell(QRect(0, y, titleWidth, rowHeight), row.title, -1, Qt::AlignHCenter);

        p.save();
        p.setClipRect(QRect(titleWidth + frozenWidth, y, width(), rowHeight));
        for (int c = fixed; c < columns; ++c) {
            if (q->isColumnHidden(c))
                continue;
            // The viewport position moves with horizontal scrolling. Columns wholly left of the
            // frozen edge or right of the widget are skipped.
            const int x = titleWidth + q->columnViewportPosition(c);
            const int w = q->columnWidth(c);
            if (x + w < titleWidth + frozenWidth || x > width())
                continue;
            cell(QRect(x, y, w, rowHeight), row.texts.value(c), c, alignOf(c));
        }
        p.restore();
        for (int c = 0; c < fixed; ++c) {
            if (q->isColumnHidden(c))
                continue;
            // sectionPosition ignores scrolling, so fixed cells stay in place over the scrolled
            // ones.
            const QRect r(titleWidth + header->sectionPosition(c), y, q->columnWidth(c), rowHeight);
            cell(r, row.texts.value(c), c, alignOf(c));
        }
    }
}

} // namespace widgets
