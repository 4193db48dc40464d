/*
 * Keeps rows of QVariant values under named fields, together with a current row, bof/eof flags and
 * a Browse/Edit/Insert state, and reports each change through signals that views follow. While a
 * load is open, quiet() holds back per-row signals, and endLoad() replaces them with one layout
 * reset, an optional sort and a move to the first row. Navigation and sorting first call
 * checkBrowseMode(), which posts a pending edit or drops an untouched new record. Edit keeps a
 * backup of the row for cancel(), and Insert keeps m_returnRow so cancel() can go back to the
 * former record.
 */
#include "widgets/RecordSet.h"

#include "widgets/Format.h"

#include <QDate>

#include <algorithm>
#include <numeric>
#include <vector>

namespace widgets {

namespace {

// Invalid, null and empty-string values count as empty, but a string of blanks does not.
bool isEmptyValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Numbers as plain decimals: a statement binds this text, and "1e+05" is
// no number a procedure or a text column takes.
QString textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return formatNumber(v.toDouble(), QString());
    return v.toString();
}

// Dates arrive as QDate, 'YYYY-MM-DD' or 'YYYYMMDD'; their digits order them.
QString dateKey(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    QString digits = v.toString();
    // 'YYYY-MM-DD' and 'YYYYMMDD' both reduce to the same eight digits, whose text order is date
    // order; any other text keeps only its digits.
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    return digits;
}

} // namespace

RecordSet::RecordSet(QObject *parent)
    : QObject(parent)
{
}

RecordSet::~RecordSet() = default;

// ---------------------------------------------------------------- structure

void RecordSet::setFields(const QVector<Field> &fields)
{
    // During a load this is skipped because beginLoad already sent it and endLoad sends the
    // matching reset.
    if (!quiet())
        Q_EMIT layoutAboutToReset();
    // This is read before m_state is reset, so stateChanged goes out only when an edit or insert
    // was really abandoned.
    const bool wasEditing = m_state != Browse;
    m_fields = fields;
    m_rows.clear();
    m_backup.clear();
    m_state = Browse;
    m_modified = false;
    m_current = -1;
    m_bof = m_eof = true;
    if (quiet())
        return;
    Q_EMIT layoutReset();
    if (wasEditing)
        Q_EMIT stateChanged();
    Q_EMIT afterScroll();
}

// An exact match wins over a case-insensitive one. With fields 'Code' and 'CODE', the name 'CODE'
// finds the second field, and 'code' finds the first.
int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name == name)
            return i;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------- loading

void RecordSet::beginLoad(int expectedRows)
{
    // Only the outermost call posts or drops a pending record and opens the reset; nested calls
    // just count.
    if (m_loadDepth == 0) {
        checkBrowseMode();
        Q_EMIT layoutAboutToReset();
    }
    ++m_loadDepth;
    if (expectedRows > 0)
        m_rows.reserve(m_rows.size() + expectedRows);
}

void RecordSet::endLoad()
{
    // An unmatched endLoad is ignored, and inner calls only decrement the depth.
    if (m_loadDepth == 0 || --m_loadDepth > 0)
        return;
    // The row that reorder returns is ignored because the current row is set to 0 just below.
    if (const int f = m_loadOrderField.isEmpty() ? -1 : fieldIndex(m_loadOrderField); f >= 0)
        reorder(orderOf(f, m_loadOrder));
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    Q_EMIT layoutReset();
    Q_EMIT afterScroll();
}

void RecordSet::appendRow(QVector<QVariant> values)
{
    // resize pads with invalid values or truncates, so each row holds exactly one value per field,
    // which at() relies on.
    if (values.size() != m_fields.size())
        values.resize(m_fields.size());
    const int row = int(m_rows.size());
    if (quiet()) {
        m_rows.append(std::move(values));
        return;
    }
    Q_EMIT rowsAboutToBeInserted(row, row);
    m_rows.append(std::move(values));
    Q_EMIT rowsInserted(row, row);
    // Outside a load, the first row appended to an empty set becomes current.
    if (m_current < 0)
        setCurrent(0, true, false);
}

void RecordSet::clear()
{
    // During a load the rows go without signals, and endLoad sends the reset.
    if (quiet()) {
        m_rows.clear();
        m_current = -1;
        return;
    }
    Q_EMIT layoutAboutToReset();
    const bool wasEditing = m_state != Browse;
    m_rows.clear();
    m_backup.clear();
    m_state = Browse;
    m_modified = false;
    m_current = -1;
    m_bof = m_eof = true;
    Q_EMIT layoutReset();
    if (wasEditing)
        Q_EMIT stateChanged();
    Q_EMIT afterScroll();
}

// ---------------------------------------------------------------- rows

QVariant RecordSet::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_rows.at(row).at(field);
}

QVariant RecordSet::value(int row, const QString &name) const
{
    return value(row, fieldIndex(name));
}

bool RecordSet::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return false;
    QVariant &slot = m_rows[row][field];
    // Equal values of another type still count as a change, so replacing int 5 with double 5.0 is
    // stored and signalled.
    if (slot == value && slot.typeId() == value.typeId())
        return true;
    slot = value;
    // Only a change to the current row while editing or inserting marks the record modified.
    if (row == m_current && m_state != Browse)
        m_modified = true;
    if (quiet())
        return true;
    Q_EMIT valueChanged(row, field);
    if (row == m_current)
        Q_EMIT fieldChanged(m_fields.at(field).name);
    return true;
}

bool RecordSet::setValue(int row, const QString &name, const QVariant &value)
{
    return setValue(row, fieldIndex(name), value);
}

QString RecordSet::displayText(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return QString();
    return formatValue(m_rows.at(row).at(field), m_fields.at(field).format);
}

void RecordSet::insertRows(int at, int count)
{
    if (count <= 0)
        return;
    // An out-of-range position inserts at the start or the end.
    at = std::clamp(at, 0, int(m_rows.size()));
    const bool wasEmpty = m_rows.isEmpty();
    if (!quiet())
        Q_EMIT rowsAboutToBeInserted(at, at + count - 1);
    m_rows.insert(at, count, QVector<QVariant>(m_fields.size()));
    // Rows at or after `at` move down, so the current row and the insert's return row shift by
    // count to keep naming the same records.
    if (m_current >= at)
        m_current += count;
    if (m_returnRow >= at)
        m_returnRow += count;
    if (quiet())
        return;
    Q_EMIT rowsInserted(at, at + count - 1);
    if (wasEmpty)
        setCurrent(0, true, false);
}

void RecordSet::removeRows(int at, int count)
{
    const int n = int(m_rows.size());
    if (at < 0 || at >= n || count <= 0)
        return;
    // Removing 5 rows at row 8 of 10 removes rows 8 and 9 only.
    count = std::min(count, n - at);
    const int lastRemoved = at + count - 1;
    const bool currentGone = m_current >= at && m_current <= lastRemoved;
    // Removing the record being edited or inserted ends that state without restoring the backup.
    if (currentGone && m_state != Browse) {
        m_state = Browse;
        m_backup.clear();
        m_modified = false;
        if (!quiet())
            Q_EMIT stateChanged();
    }
    if (!quiet())
        Q_EMIT rowsAboutToBeRemoved(at, lastRemoved);
    m_rows.remove(at, count);
    // A current row after the block moves up. One inside the block lands on the row now at `at`,
    // or on the new last row, or on -1 when no rows remain.
    if (m_current > lastRemoved)
        m_current -= count;
    else if (currentGone)
        m_current = std::min(at, int(m_rows.size()) - 1);
    if (quiet())
        return;
    Q_EMIT rowsRemoved(at, lastRemoved);
    if (currentGone)
        setCurrent(m_current, m_current <= 0, m_rows.isEmpty());
}

int RecordSet::find(const QString &name, const QVariant &value, int from) const
{
    const int f = fieldIndex(name);
    if (f < 0)
        return -1;
    // Values compare as textOf text, so the int 5 finds the string '5'; the first match at or
    // after `from` wins.
    const QString wanted = textOf(value);
    for (int r = std::max(0, from); r < m_rows.size(); ++r)
        if (textOf(m_rows.at(r).at(f)) == wanted)
            return r;
    return -1;
}

// ---------------------------------------------------------------- current record

QVariant RecordSet::value(const QString &name) const
{
    return value(m_current, fieldIndex(name));
}

QString RecordSet::text(const QString &name) const
{
    return textOf(value(name));
}

QString RecordSet::text(int row, const QString &name) const
{
    return textOf(value(row, name));
}

double RecordSet::number(const QString &name) const
{
    return numberOf(value(name));
}

bool RecordSet::setValue(const QString &name, const QVariant &value)
{
    const int f = fieldIndex(name);
    if (f < 0 || m_current < 0)
        return false;
    // Writing from Browse starts Edit first, so the backup holds the values from before this
    // change and cancel() can restore them.
    if (m_state == Browse)
        edit();
    return setValue(m_current, f, value);
}

// ---------------------------------------------------------------- navigation

void RecordSet::setCurrent(int row, bool bof, bool eof)
{
    m_current = row;
    // Both flags are forced true when there are no rows, and afterScroll is sent even if the row
    // did not change.
    m_bof = bof || m_rows.isEmpty();
    m_eof = eof || m_rows.isEmpty();
    if (!quiet())
        Q_EMIT afterScroll();
}

void RecordSet::first()
{
    checkBrowseMode();
    if (m_rows.isEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    // When the set is already on row 0, only the flags change and no afterScroll is sent.
    if (m_current == 0) {
        m_bof = true;
        m_eof = false;
        return;
    }
    setCurrent(0, true, false);
}

void RecordSet::last()
{
    checkBrowseMode();
    const int lastRow = int(m_rows.size()) - 1;
    if (lastRow < 0) {
        m_bof = m_eof = true;
        return;
    }
    if (m_current == lastRow) {
        m_bof = false;
        m_eof = true;
        return;
    }
    setCurrent(lastRow, false, true);
}

void RecordSet::prior()
{
    checkBrowseMode();
    // At the first row, or with no current row, only bof is set.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    setCurrent(m_current - 1, false, false);
}

void RecordSet::next()
{
    checkBrowseMode();
    // On the last row, or with no current row, only eof is set.
    if (m_current < 0 || m_current >= m_rows.size() - 1) {
        m_eof = true;
        return;
    }
    setCurrent(m_current + 1, false, false);
}

bool RecordSet::moveTo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (row == m_current)
        return true;
    if (m_state == Insert && !m_modified) {
        // the untouched new record disappears; rows behind it move up
        const int dropped = m_current;
        cancel();
        // With a new record at row 2 and a target of row 5, the target becomes row 4 after the
        // drop.
        if (row > dropped)
            --row;
        // cancel() already sent afterScroll for the return row.
        if (row == m_current)
            return true;
    } else {
        checkBrowseMode();
    }
    setCurrent(row, false, false);
    return true;
}

bool RecordSet::locate(const QString &name, const QVariant &value)
{
    const int row = find(name, value);
    return row >= 0 && moveTo(row);
}

// ---------------------------------------------------------------- editing

void RecordSet::checkBrowseMode()
{
    // An edit is posted even when nothing changed, while an insert is posted only once a value was
    // set and is dropped otherwise.
    if (m_state == Edit || (m_state == Insert && m_modified))
        post();
    else if (m_state == Insert)
        cancel();
}

bool RecordSet::edit()
{
    // When already editing or inserting, edit() succeeds without taking a new backup.
    if (m_state != Browse)
        return true;
    if (m_current < 0)
        return false;
    m_backup = m_rows.at(m_current);
    m_state = Edit;
    m_modified = false;
    Q_EMIT stateChanged();
    return true;
}

void RecordSet::insertNew(bool atEnd)
{
    checkBrowseMode();
    // insert() places the new row at the current row and pushes that row down. append(), or having
    // no current row, uses the end.
    const int row = atEnd || m_current < 0 ? int(m_rows.size()) : m_current;
    m_returnRow = m_current;
    Q_EMIT rowsAboutToBeInserted(row, row);
    m_rows.insert(row, QVector<QVariant>(m_fields.size()));
    // With the current row at 3 and the new row also at 3, the former record is now row 4.
    if (m_returnRow >= row)
        ++m_returnRow;
    m_current = row;
    m_state = Insert;
    m_modified = false;
    m_backup.clear();
    Q_EMIT rowsInserted(row, row);
    Q_EMIT stateChanged();
    setCurrent(row, false, false);
}

void RecordSet::insert()
{
    insertNew(false);
}

void RecordSet::append()
{
    insertNew(true);
}

void RecordSet::post()
{
    if (m_state == Browse)
        return;
    // The values already stand in m_rows, so posting only ends the state and drops the backup.
    m_state = Browse;
    m_backup.clear();
    m_modified = false;
    Q_EMIT stateChanged();
}

void RecordSet::cancel()
{
    if (m_state == Edit) {
        // The backup is moved out first. A per-field comparison that includes type decides which
        // fieldChanged signals go out, and rowChanged is sent only when something differs.
        QVector<QVariant> before = std::move(m_backup);
        m_backup.clear();
        m_state = Browse;
        m_modified = false;
        QVector<QVariant> &row = m_rows[m_current];
        QVector<int> changed;
        for (int f = 0; f < row.size(); ++f)
            if (!(row.at(f) == before.at(f)) || row.at(f).typeId() != before.at(f).typeId())
                changed.append(f);
        row = std::move(before);
        Q_EMIT stateChanged();
        if (!changed.isEmpty()) {
            Q_EMIT rowChanged(m_current);
            for (int f : changed)
                Q_EMIT fieldChanged(m_fields.at(f).name);
        }
        return;
    }
    if (m_state == Insert) {
        const int row = m_current;
        m_state = Browse;
        m_modified = false;
        Q_EMIT rowsAboutToBeRemoved(row, row);
        m_rows.removeAt(row);
        // The return row moves up if it lay after the dropped row and is clamped to the last row;
        // -1 becomes 0 while rows remain.
        int back = m_returnRow;
        if (back > row)
            --back;
        m_current = std::min(back, int(m_rows.size()) - 1);
        if (m_current < 0 && !m_rows.isEmpty())
            m_current = 0;
        m_returnRow = -1;
        Q_EMIT rowsRemoved(row, row);
        Q_EMIT stateChanged();
        setCurrent(m_current, m_current <= 0, m_rows.isEmpty());
    }
}

void RecordSet::deleteRecord()
{
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        return;
    // Deleting an edited record ends the edit through removeRows.
    removeRows(m_current, 1);
}

// ---------------------------------------------------------------- sorting

std::vector<int> RecordSet::orderOf(int f, Qt::SortOrder order) const
{
    const int n = int(m_rows.size());
    const size_t count = m_rows.size();
    std::vector<int> perm(count);
    // perm starts as 0..n-1, and stable_sort keeps equal keys in their present relative order.
    std::iota(perm.begin(), perm.end(), 0);
    const bool asc = order == Qt::AscendingOrder;
    std::vector<char> empty(count);

    if (m_fields.at(f).kind == FieldKind::Number) {
        std::vector<double> keys(count);
        for (int r = 0; r < n; ++r) {
            const QVariant &v = m_rows.at(r).at(f);
            bool ok = true;
            // A string that parseNumber cannot read is treated as empty, like a null.
            if (isEmptyValue(v))
                ok = false;
            else if (v.typeId() == QMetaType::QString)
                keys[size_t(r)] = parseNumber(v.toString(), &ok);
            else
                keys[size_t(r)] = numberOf(v);
            empty[size_t(r)] = !ok;
        }
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            // Empty keys sort after filled ones in both directions, and two empty keys compare
            // equal, so they keep their order.
            if (empty[size_t(a)] || empty[size_t(b)])
                return !empty[size_t(a)] && empty[size_t(b)];
            // Descending swaps the operands instead of negating the result, which keeps the
            // comparison strict so that ties stay stable.
            return asc ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
        });
    } else {
        std::vector<QString> keys(count);
        const bool dates = m_fields.at(f).kind == FieldKind::Date;
        for (int r = 0; r < n; ++r) {
            const QVariant &v = m_rows.at(r).at(f);
            keys[size_t(r)] = dates ? dateKey(v) : textOf(v);
            empty[size_t(r)] = keys[size_t(r)].isEmpty();
        }
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            if (empty[size_t(a)] || empty[size_t(b)])
                return !empty[size_t(a)] && empty[size_t(b)];
            // Keys compare by UTF-16 code, so 'B' sorts before 'a' and '10' before '9'.
            const int c = QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive);
            return asc ? c < 0 : c > 0;
        });
    }
    return perm;
}

int RecordSet::reorder(const std::vector<int> &positions)
{
    // Rows are moved into a new list, and the index where the old current row lands is returned,
    // or -1 when there was no current row.
    QList<QVector<QVariant>> sorted;
    sorted.reserve(qsizetype(positions.size()));
    int newCurrent = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int from = positions[i];
        if (from == m_current)
            newCurrent = int(i);
        sorted.append(std::move(m_rows[from]));
    }
    m_rows = std::move(sorted);
    return newCurrent;
}

void RecordSet::sortBy(const QString &name, Qt::SortOrder order)
{
    const int f = fieldIndex(name);
    if (f < 0)
        return;
    // This runs before the order is computed because dropping an untouched new record removes a
    // row.
    checkBrowseMode();
    const std::vector<int> positions = orderOf(f, order);
    Q_EMIT layoutAboutToReset();
    const int newCurrent = reorder(positions);
    // afterScroll is sent only when the current record's row number changed.
    const bool moved = newCurrent != m_current;
    m_current = newCurrent;
    Q_EMIT layoutReset();
    if (moved)
        Q_EMIT afterScroll();
}

void RecordSet::setLoadOrder(const QString &name, Qt::SortOrder order)
{
    // The name is resolved to a field only at the next endLoad.
    m_loadOrderField = name;
    m_loadOrder = order;
}

} // namespace widgets

#include "moc_RecordSet.cpp"
