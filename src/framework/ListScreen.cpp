/*
 * Assembles a list screen from a ListScreenSpec: search fields, a master grid read by the search,
 * optionally a detail grid that follows the master's current row, and printing, Excel and tick
 * buttons. When entered() is true the list is also typed into in place: glInsert or glEdit takes a
 * snapshot of the rows (m_shownFields, m_shown) and opens the editable columns. glSave then writes
 * the ticked rows, glDelete removes the ticked stored rows, and glCancel restores the snapshot.
 * m_searching keeps the detail from being read row by row while the master reloads.
 */
#include "framework/ListScreen.h"
#include "framework/ListParts.h"
#include "framework/ClassCombos.h"
#include "framework/Controls.h"
#include "db/Connection.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZZH020.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QScopedValueRollback>
#include <QVBoxLayout>

ListScreen::ListScreen(const QString &programId, ListScreenSpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    buildSearchPanel();

    auto *display = static_cast<QVBoxLayout *>(panDisplay->layout());
    m_master = new widgets::RecordSet(this);
    m_masterGrid = BuildListGrid(panDisplay, m_spec.master, m_master);
    display->addWidget(m_masterGrid, 1);
    setListRecords(m_master);
    if (m_spec.history)
        OfferDocumentHistory(this, m_masterGrid, m_master, *m_spec.history);
    // The detail is built only when the spec has a detail statement, and each move in the master
    // reads it again.
    if (!m_spec.detailSql.isEmpty()) {
        m_detail = new widgets::RecordSet(this);
        m_detailGrid = BuildListGrid(panDisplay, m_spec.detail, m_detail);
        display->addWidget(m_detailGrid, 1);
        connect(m_master, &widgets::RecordSet::afterScroll, this, &ListScreen::followMaster);
    }

    // A list only: what entry screens use to write stays hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{panMaster, panRecordCount, panInput, bbtAdd, bbtEdit, bbtDelete,
                                                       bbtSave, bbtCancel})
        w->hide();
    bbtPrint->setVisible(m_spec.printable);
    bbtPreview->setVisible(m_spec.printable);
    connect(bbtPrint, &QPushButton::clicked, this, [this] { bbtPrintClick(false); });
    connect(bbtPreview, &QPushButton::clicked, this, [this] { bbtPrintClick(true); });
    addHotKey(QStringLiteral("popHotkeyPrint"), Qt::Key_F11, [this] { bbtPrintClick(false); });
    addHotKey(QStringLiteral("popHotkeyPreview"), QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPrintClick(true); });
    bbtExcel->setVisible(m_spec.excel);
    // The Excel export always takes the master grid.
    setExcelGrid(m_masterGrid, m_spec.excelSubtitle);
    if (!m_spec.tickField.isEmpty())
        buildTicks();
    // Entry screens show their write buttons again after the hide above. The editable columns stay
    // closed until an insert or edit begins.
    if (entered()) {
        for (QWidget *w : std::initializer_list<QWidget *>{bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtCancel})
            w->show();
        // Typed into, the list shows its current cell; it stays usable while
        // the rows are entered.
        m_masterGrid->setRowSelect(false);
        listUsableInEdit = true;
        setTyping(false);
    }
    // A print-only screen hides the grid and search button and prints even with no rows read.
    if (m_spec.printOnly) {
        panDisplay->hide();
        bbtSearch->hide();
        printWithoutRows = true;
    }
    FormCreate();
}

void ListScreen::buildTicks()
{
    // Only the tick column takes input: the others are not editable.
    m_masterGrid->setReadOnly(false);
    // Both buttons are added relative to the Excel button.
    bbtSelectAll = addButton(QStringLiteral("bbtSelectAll"), QStringLiteral("전체선택"), bbtExcel);
    bbtSelectCancel = addButton(QStringLiteral("bbtSelectCancel"), QStringLiteral("선택취소"), bbtExcel);
    connect(bbtSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(bbtSelectCancel, &QPushButton::clicked, this, [this] { tickAll(false); });
}

void ListScreen::tickAll(bool ticked)
{
    // Every row is set, whether it is stored or not.
    for (int row = 0; row < m_master->recordCount(); ++row)
        m_master->setValue(row, m_spec.tickField, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

QList<int> ListScreen::tickedRows() const
{
    QList<int> rows;
    // Without a tick field no row counts as ticked, so glSave and glDelete find nothing to do.
    if (m_spec.tickField.isEmpty())
        return rows;
    for (int row = 0; row < m_master->recordCount(); ++row)
        if (m_master->value(row, m_spec.tickField).toString().trimmed() == QLatin1String("1"))
            rows << row;
    return rows;
}

void ListScreen::buildSearchPanel()
{
    // The server date is fetched only when some field opens with a date, month or year.
    const bool dated = std::any_of(m_spec.search.cbegin(), m_spec.search.cend(), [](const ListSearchField &f) {
        return f.kind == ListSearchField::Date || f.kind == ListSearchField::Month || f.kind == ListSearchField::Year;
    });
    const int at = m_search.build(panSearch, m_searchLayout, 0, m_spec.search, dated ? GetSystemDate() : QString());
    if (!m_spec.classTable.isEmpty()) {
        m_classes = new ClassCombos(ScreenConnection(), m_spec.classTable, panSearch);
        const SearchPanel::Place place = m_search.classesPlace();
        // The class boxes go where a Classes field reserved a place, otherwise after the last
        // search field.
        if (place.layout)
            m_classes->placeIn(place.layout, place.at, place.label);
        else
            m_classes->placeIn(m_searchLayout, at);
        m_classes->reload();
        // Tab order is set again because the boxes were added after build set it.
        kit::TabAlongRow(m_searchLayout);   // the boxes where they stand, the search button after them
    }
}

QString ListScreen::searchText(const QString &objectName) const { return m_search.text(objectName); }

Params ListScreen::searchParams() const
{
    Params params = m_search.params();
    // DIVIDE_CODE is bound after the declared parameters, from the deepest class box chosen.
    if (m_classes)
        params.append({QStringLiteral("DIVIDE_CODE"), m_classes->deepestCode()});
    return params;
}

void ListScreen::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    auto *month = qobject_cast<widgets::MaskEdit *>(control);
    // Only editable month fields of the search panel are checked here.
    if (!month || month->kind() != widgets::MaskEdit::Month || !m_search.contains(control) || month->isReadOnly())
        return;
    const QString digits = month->plainText();
    // The digits typed do not make a month, so the field is cleared. A partial entry such as four
    // digits is cleared silently; a message is shown only when six or more digits were typed.
    if (digits.isEmpty() || !month->monthText().isEmpty())
        return;
    month->clear();
    if (digits.size() >= 6)
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
}

void ListScreen::glSelect()
{
    // The detail is cleared first so that it never shows the rows of the previous master row.
    if (m_detail)
        m_detail->clear();
    {
        // While the master loads, followMaster does nothing; the rollback resets the flag even
        // when the read throws. The detail is then read once, for the row that ends up current.
        const QScopedValueRollback searching(m_searching, true);
        readMaster(*m_master);
    }
    showMasterCount();
    if (m_detail)
        loadDetail();
}

void ListScreen::readMaster(widgets::RecordSet &records)
{
    OpenRecords(records, ScreenConnection(), masterStatement(), searchParams());
}

void ListScreen::showMasterCount()
{
    RecordCount = m_master->recordCount();
    ShowRecordCount();
    ShowListFooters(m_masterGrid, m_spec.master);
}

// Moving in the master list is a user action of its own: a failure to read
// the detail is shown, not thrown into the event loop.
void ListScreen::followMaster()
{
    // Moves made by loading are skipped, because glSelect reads the detail itself after the load.
    if (m_searching || m_master->isLoading())
        return;
    try {
        loadDetail();
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
}

void ListScreen::loadDetail()
{
    db::Query q(ScreenConnection(), m_spec.detailSql);
    // The detail's parameters are taken from the master's current record. Failures propagate to
    // the caller: glSelect lets them through, and followMaster shows them.
    BindFromRecord(q, *m_master, detailParams());
    q.exec();
    LoadRecords(*m_detail, q);
    ShowListFooters(m_detailGrid, m_spec.detail);
}

void ListScreen::bbtPrintClick(bool toPreview)
{
    if (!usable(toPreview ? bbtPreview : bbtPrint, this))
        return;
    // The status line is cleared before printing so that an old message does not remain.
    ShowStatus(QString());
    try {
        printList(toPreview);
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
}

// ---------------------------------------------------------------- a list entered in place

bool ListScreen::stored(const QVector<QVariant> &row, const QVector<widgets::Field> &fields) const
{
    // A row counts as stored only when every key field exists in `fields` and holds non-blank
    // text; with no key fields declared, every row counts as stored.
    for (const QString &key : m_spec.entry.keyFields) {
        const auto field = std::find_if(fields.cbegin(), fields.cend(),
                                        [&](const widgets::Field &f) { return f.name.compare(key, Qt::CaseInsensitive) == 0; });
        if (field == fields.cend() || row.value(int(field - fields.cbegin())).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

// Columns declared editable take typing only while rows are entered.
void ListScreen::setTyping(bool typing)
{
    QVector<widgets::GridColumn> columns = m_spec.master.columns;
    // Editable is removed from a copy, so the declared columns keep it for the next call with
    // typing true.
    if (!typing) {
        for (widgets::GridColumn &c : columns)
            c.options &= ~widgets::col::Options(widgets::col::Editable);
    }
    // setColumns drops the column groups and the current row, so both are restored afterwards.
    const int row = m_masterGrid->currentRow();
    m_masterGrid->setColumns(columns);
    for (const ListColumnGroup &g : m_spec.master.groups)
        m_masterGrid->addColumnGroup(g.title, g.first, g.last);
    if (row >= 0)
        m_masterGrid->setCurrentRow(row);
    // Widgets listed as browse-only are disabled while typing and enabled again afterwards.
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(!typing);
}

void ListScreen::beginEntry()
{
    // This snapshot is what glCancel restores and what showStoredAgain compares against; it must
    // be taken before any cell changes.
    m_shownFields = m_master->fields();
    m_shown = m_master->rows();
    setTyping(true);
    if (m_master->recordCount() > 0)
        m_masterGrid->setFocus();
}

void ListScreen::glInsert()
{
    if (entered())
        beginEntry();
}

void ListScreen::glEdit()
{
    if (entered())
        beginEntry();
}

void ListScreen::glCancel()
{
    if (!entered())
        return;
    // Closing the cells first writes what an open one held, into the rows
    // about to be shown again as they stood.
    setTyping(false);
    const int current = m_master->currentRow();
    // The fields are restored too, and the rows are reloaded in one load. The current row is kept
    // by index.
    m_master->setFields(m_shownFields);
    m_master->beginLoad(int(m_shown.size()));
    for (const QVector<QVariant> &row : std::as_const(m_shown))
        m_master->appendRow(row);
    m_master->endLoad();
    m_master->moveTo(current);
    showMasterCount();
}

// The stored rows the save did not write show what they showed before it
// began, the ticks as the user left them; a row is the same stored row when
// its key is.
void ListScreen::showStoredAgain(const QList<int> &written)
{
    // Values are looked up by field name, because the snapshot's fields and the current fields may
    // be in different orders.
    const auto at = [](const QVector<widgets::Field> &fields, const QVector<QVariant> &row, const QString &name) {
        for (int f = 0; f < fields.size(); ++f)
            if (fields.at(f).name.compare(name, Qt::CaseInsensitive) == 0)
                return row.value(f);
        return QVariant();
    };
    const QVector<widgets::Field> &fields = m_master->fields();
    // Rows appended after the snapshot are beyond m_shown and are left as they are; rows that were
    // unstored before, or whose key has changed, are also skipped.
    for (int r = 0; r < m_master->recordCount() && r < m_shown.size(); ++r) {
        const QVector<QVariant> &before = m_shown.at(r);
        if (written.contains(r) || !stored(before, m_shownFields))
            continue;
        const QVector<QVariant> now = m_master->rows().at(r);
        const bool same = std::all_of(m_spec.entry.keyFields.cbegin(), m_spec.entry.keyFields.cend(), [&](const QString &key) {
            return at(m_shownFields, before, key).toString().trimmed() == at(fields, now, key).toString().trimmed();
        });
        if (!same)
            continue;
        for (int f = 0; f < m_shownFields.size(); ++f) {
            const QString &name = m_shownFields.at(f).name;
            // The tick column keeps the user's ticks; every other field goes back to its snapshot
            // value.
            if (name.compare(m_spec.tickField, Qt::CaseInsensitive) != 0)
                m_master->setValue(r, name, before.value(f));
        }
    }
}

void ListScreen::glSave()
{
    SaveOK = false;
    if (!entered())
        return;
    // The cell being edited is committed first so that its text is in the rows that are written.
    m_masterGrid->commitEditing();
    const bool inserting = WorkMode == wmInsert;
    QList<int> rows;
    for (int r : tickedRows()) {
        // Insert mode writes only the ticked rows that are not yet stored, and edit mode only the
        // stored ones; e.g. with ticked rows 0 (stored) and 2 (not), an insert writes row 2 and an
        // edit writes row 0.
        if (stored(m_master->rows().at(r), m_master->fields()) != inserting)
            rows << r;
    }
    if (rows.isEmpty()) {
        ShowInfo(m_spec.entry.nothingToSave);
        m_masterGrid->setFocus();
        return;
    }
    // What the store writes back into the rows goes with a rollback.
    QList<QVector<QVariant>> before;
    for (int r : std::as_const(rows))
        before << m_master->rows().at(r);
    try {
        db::Connection &conn = ScreenConnection();
        db::Transaction tx(conn);
        writeRows(conn, rows, inserting);
        tx.commit();
    } catch (...) {
        // Any failure puts every written row back, field by field from its earlier copy, and then
        // rethrows.
        for (int i = 0; i < rows.size(); ++i)
            for (int f = 0; f < before.at(i).size(); ++f)
                m_master->setValue(rows.at(i), f, before.at(i).at(f));
        throw;
    }
    setTyping(false);
    // Only the ticked rows that were written keep their new values; the other stored rows show
    // what they held at the start of the entry.
    showStoredAgain(rows);
    SaveOK = true;
}

bool ListScreen::glDelete()
{
    if (!entered())
        return false;
    QList<int> rows;
    for (int r : tickedRows()) {
        // Only stored rows can be deleted; ticked rows that were never stored are left in the
        // list.
        if (stored(m_master->rows().at(r), m_master->fields()))
            rows << r;
    }
    if (rows.isEmpty()) {
        ShowInfo(m_spec.entry.nothingToDelete);
        return false;
    }
    if (!AskYesNo(m_spec.entry.deleteQuestion))
        return false;
    {
        db::Connection &conn = ScreenConnection();
        db::Transaction tx(conn);
        removeRows(conn, rows);
        tx.commit();
    }
    // The rows are removed from the records only after the commit, from the highest index down so
    // that the lower indexes stay valid; e.g. for rows 1 and 3, row 3 goes first, then row 1.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        m_master->removeRows(rows.at(i), 1);
    showMasterCount();
    return true;
}

#include "moc_ListScreen.cpp"
