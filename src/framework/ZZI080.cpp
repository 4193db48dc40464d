/*
 * Implements the grid entry screen: the constructor builds the New/Delete buttons, the four arrow
 * buttons, the hidden master panel and a DataGrid bound to a RecordSet that this object owns.
 * Every user edit of a row flows through logRow into m_log, one entry per RowID. A search refills
 * the rows through loadRows and empties the log. A save drops untouched new rows, then runs
 * saveAll → saveGrid → executeRow for each entry inside one transaction, and only after the commit
 * marks the rows Loaded and clears the log. The fill selection m_fill is shared by gridKey, which
 * starts and grows it, the cell styler through inFill, which paints it, and eventFilter, which
 * ends it when Ctrl is released.
 */
#include "framework/ZZI080.h"

#include "db/Procedures.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/LongRun.h"
#include "framework/Lookups.h"
#include "session/Database.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Hidden per-row number; null reads as 0 and marks a row added by New that nobody has typed into
// yet. Loaded rows get 1..n, and logged new rows get the next value of m_rowCounter.
const QString kRowId = QStringLiteral("RowID");
// Hidden field holding the RowState as an int; a null value converts to 0, which is Inserting.
const QString kState = QStringLiteral("ROW_STATE");
const QColor kReadOnlyCell(236, 236, 236);
const QColor kFieldFocus(255, 255, 204);

// An auto-raised 25 × 25 arrow button whose tooltip is the UTF-8 text `hint`.
QToolButton *flatNavButton(QWidget *parent, const char *name, const char *hint, Qt::ArrowType arrow)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QString::fromUtf8(hint));
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setFixedSize(25, 25);
    return b;
}

} // namespace

TfrmZZI080::TfrmZZI080(const QString &programId, QWidget *parent) : TfrmZZI010(programId, parent)
{
    bbtSearch->setText(QStringLiteral("Search(F3)"));
    bbtSave->setText(QStringLiteral("Save(F2)"));
    bbtCancel->setText(QStringLiteral("Cancel(F8)"));
    bbtClose->setText(QStringLiteral("Close(F12)"));
    // Both buttons are placed relative to bbtSave in the button bar.
    bbtAdd = addButton(QStringLiteral("bbtAdd"), QStringLiteral("New(F4)"), bbtSave);
    bbtDelete = addButton(QStringLiteral("bbtDelete"), QStringLiteral("Delete(F9)"), bbtSave);
    // Relies on panButtons carrying a QHBoxLayout.
    auto *bar = static_cast<QHBoxLayout *>(panButtons->layout());
    sbtFirst = flatNavButton(panButtons, "sbtFirst", "처음 자료", Qt::UpArrow);
    sbtPrior = flatNavButton(panButtons, "sbtPrior", "앞 자료", Qt::LeftArrow);
    sbtNext = flatNavButton(panButtons, "sbtNext", "다음 자료", Qt::RightArrow);
    sbtLast = flatNavButton(panButtons, "sbtLast", "마지막 자료", Qt::DownArrow);
    // Inserting at indexes 0..3 puts the arrows at the far left of the bar in the order First,
    // Prior, Next, Last.
    int at = 0;
    for (QToolButton *b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        bar->insertWidget(at++, b);

    panMaster = new QFrame(panMain);
    panMaster->setObjectName(QStringLiteral("panMaster"));
    panMaster->setFrameShape(QFrame::StyledPanel);
    m_masterLayout = new QHBoxLayout(panMaster);
    m_masterLayout->setContentsMargins(6, 4, 6, 4);
    // Starts hidden; nothing in this class shows it.
    panMaster->hide();

    m_rows = new widgets::RecordSet(this);
    rgrGrid = new widgets::DataGrid(panMain);
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    rgrGrid->setDefaultRowHeight(25);
    rgrGrid->setTitleHeight(30);
    rgrGrid->setRecordSet(m_rows);
    // The filter routes the grid's events through eventFilter, which ends the fill selection on
    // Ctrl release and passes everything on to m_fieldEvents.
    rgrGrid->installEventFilter(this);

    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panMaster);
    // Stretch 1 gives the grid all the height the master panel leaves.
    layout->addWidget(rgrGrid, 1);

    OnUserAction(bbtAdd, &QPushButton::clicked, this, [this] { bbtAddClick(); });
    OnUserAction(bbtDelete, &QPushButton::clicked, this, [this] { bbtDeleteClick(); });
    OnUserAction(sbtFirst, &QToolButton::clicked, this, [this] { sbtFirstClick(); });
    OnUserAction(sbtPrior, &QToolButton::clicked, this, [this] { sbtPriorClick(); });
    OnUserAction(sbtNext, &QToolButton::clicked, this, [this] { sbtNextClick(); });
    OnUserAction(sbtLast, &QToolButton::clicked, this, [this] { sbtLastClick(); });
    // The hot keys call the same handlers as the buttons, so the usable() check inside them
    // applies to the keys too.
    addHotKey(QStringLiteral("popHotkeyAdd"), Qt::Key_F4, [this] { bbtAddClick(); });
    addHotKey(QStringLiteral("popHotkeyDelete"), Qt::Key_F9, [this] { bbtDeleteClick(); });

    // The row is logged before cellChanged runs, so a screen's hook already finds it in the log,
    // and the footers already show the new sums.
    OnUserAction(rgrGrid, &widgets::GridBase::cellValueChanged, this, [this](int column, int row) {
        logRow(row);
        showFooters();
        cellChanged(column, row);
    });
    // m_previousRow remembers the row being left, because the signal carries only the new row.
    OnUserAction(rgrGrid, &widgets::GridBase::currentRowChanged, this, [this](int row) {
        const int left = m_previousRow;
        m_previousRow = row;
        // Leaving a new row that nobody typed into drops it, once the move is over.
        if (left >= 0 && left != row)
            QTimer::singleShot(0, this, [this] {
                // Deferred by a zero timer so rows are not removed while the grid is still
                // changing rows. The sweep runs bottom-up so that a removal never shifts a row
                // still to be visited, and it spares the row the cursor now stands on.
                for (int r = m_rows->recordCount() - 1; r >= 0; --r) {
                    if (r != rgrGrid->currentRow())
                        dropEmptyNewRow(r);
                }
            });
    });
    connect(rgrGrid, &widgets::GridBase::keyPressed, this, [this](QKeyEvent *event) { gridKey(event); });
    rgrGrid->setCellStyler([this](int column, int row, widgets::CellStyle &style) {
        // Tick columns keep their normal background even when they are not Editable.
        if (column < m_columns.size() && !m_columns.at(column).options.testFlag(widgets::col::Editable)
            && !m_columns.at(column).options.testFlag(widgets::col::Tick))
            style.background = kReadOnlyCell;
        // The fill highlight overrides the grey, and styleCell runs last so a screen's colours win
        // over both.
        if (inFill(column, row)) {
            style.background = palette().color(QPalette::Highlight);
            style.foreground = palette().color(QPalette::HighlightedText);
        }
        styleCell(column, row, style);
    });
}

void TfrmZZI080::FormCreate()
{
    TfrmZZI010::FormCreate();
    // Hooks field and memo controls to this object's gl* handlers; this runs after the base
    // FormCreate.
    HookFieldControls(this, this, hook::Fields | hook::Memos);
}

void TfrmZZI080::setColumns(QVector<widgets::GridColumn> columns)
{
    // Every column is forced Sortable, whatever options the screen passed in.
    for (widgets::GridColumn &c : columns)
        c.options |= widgets::col::Sortable;
    m_columns = columns;
    QVector<widgets::Field> fields;
    for (const widgets::GridColumn &c : std::as_const(columns)) {
        // A format starting with '#' makes the field numeric: "#,##0" gives Number, and an empty
        // format gives Text.
        const bool number = c.format.startsWith(u'#');
        fields.append({c.field, number ? widgets::FieldKind::Number : widgets::FieldKind::Text, {}});
    }
    // RowID and ROW_STATE come after the column fields, so field i is column i for every column.
    fields.append({kRowId, widgets::FieldKind::Number, {}});
    fields.append({kState, widgets::FieldKind::Number, {}});
    m_rows->setFields(fields);
    rgrGrid->setColumns(columns);
}

void TfrmZZI080::setFooterSums(const QVector<int> &columns)
{
    m_footerSums = columns;
    // The footer row exists only while at least one column is summed.
    rgrGrid->setFooterCount(columns.isEmpty() ? 0 : 1);
}

void TfrmZZI080::showFooters()
{
    for (int column : std::as_const(m_footerSums))
        rgrGrid->setFooterText(0, column, widgets::formatNumber(std::round(rgrGrid->columnSum(column)), QStringLiteral("#,##0")));
}

// ---------------------------------------------------------------- rows and the log

int TfrmZZI080::rowId(int row) const
{
    const QVariant v = m_rows->value(row, kRowId);
    return v.isNull() ? 0 : v.toInt();
}

TfrmZZI080::RowState TfrmZZI080::state(int row) const
{
    return RowState(m_rows->value(row, kState).toInt());
}

void TfrmZZI080::setState(int row, RowState state) { m_rows->setValue(row, kState, int(state)); }

bool TfrmZZI080::isEmptyRow(int row) const
{
    // Only the fields of the grid's columns are checked; hidden statement fields, RowID and
    // ROW_STATE do not count.
    for (const widgets::GridColumn &c : m_columns) {
        if (!m_rows->value(row, c.field).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool TfrmZZI080::dropEmptyNewRow(int row)
{
    // Only rows with RowID 0 qualify, so loaded or already logged rows are never dropped, however
    // blank they are.
    if (row < 0 || row >= m_rows->recordCount() || rowId(row) != 0 || !isEmptyRow(row))
        return false;
    m_rows->removeRows(row, 1);
    return true;
}

void TfrmZZI080::logRow(int row)
{
    if (row < 0 || row >= m_rows->recordCount())
        return;
    // On a new row's first edit: if every cell is still empty the row is dropped; otherwise it
    // takes the next counter value and becomes Added. After loading 5 rows, the first new row gets
    // RowID 6.
    if (rowId(row) == 0) {
        if (isEmptyRow(row)) {
            dropEmptyNewRow(row);
            return;
        }
        m_rows->setValue(row, kRowId, ++m_rowCounter);
        setState(row, Added);
    }
    // The state goes to the procedure as AEDITSTATUS: a loaded row edited stays Loaded (1), and a
    // new row logs as Added (2).
    LogRow entry{rowId(row), state(row) == Inserting ? Added : state(row), {}};
    // The procedure reads the values as the user typed them: a price of
    // 100000 as "100000", not "1e+05".
    for (const QString &field : std::as_const(m_fields))
        entry.values.insert(field, m_rows->text(row, field));
    for (const widgets::GridColumn &c : std::as_const(m_columns))
        entry.values.insert(c.field, m_rows->text(row, c.field));
    m_changed = true;
    // A row edited again replaces its entry in place, so each RowID appears once and keeps the
    // position of its first change.
    for (LogRow &logged : m_log) {
        if (logged.rowId == entry.rowId) {
            logged = entry;
            return;
        }
    }
    m_log.append(entry);
}

void TfrmZZI080::forget(int id)
{
    m_log.removeIf([id](const LogRow &r) { return r.rowId == id; });
}

void TfrmZZI080::clearLog()
{
    m_log.clear();
    m_changed = false;
}

QList<TfrmZZI080::LogRow> TfrmZZI080::changeLog() const { return m_log; }

void TfrmZZI080::loadRows()
{
    db::Query q(dbsDB(), qryQuery);
    // Each search parameter is bound by name before the statement runs.
    for (const auto &p : searchParams())
        q.bind(p.first, p.second);
    q.exec();
    const QStringList columns = q.columns();
    // The field list is fixed at the first search; later searches reuse it and only fill values.
    if (m_fields.isEmpty()) {
        // The statement's fields that no column shows are kept all the same:
        // the procedure may take them.
        m_fields = columns;
        QVector<widgets::Field> fields = m_rows->fields();
        for (const QString &name : columns) {
            if (m_rows->fieldIndex(name) < 0)
                fields.append({name, q.isNumeric(name) ? widgets::FieldKind::Number : widgets::FieldKind::Text, {}});
        }
        // setFields runs only when the statement brought fields that no column shows.
        if (fields.size() != m_rows->fieldCount())
            m_rows->setFields(fields);
    }
    m_rows->beginLoad();
    m_rows->clear();
    // The counter restarts, so the loaded rows are numbered 1..n.
    m_rowCounter = 0;
    try {
        while (q.next()) {
            // Blank texts leave the value null rather than 0, and numeric fields are converted to
            // double.
            QVector<QVariant> row(m_rows->fieldCount());
            for (int i = 0; i < columns.size(); ++i) {
                const int f = m_rows->fieldIndex(columns.at(i));
                const QString text = q.text(i);
                if (f >= 0 && !text.isEmpty())
                    row[f] = q.isNumeric(columns.at(i)) ? QVariant(text.toDouble()) : QVariant(text);
            }
            row[m_rows->fieldIndex(kRowId)] = ++m_rowCounter;
            row[m_rows->fieldIndex(kState)] = int(Loaded);
            m_rows->appendRow(std::move(row));
            // Passes the number of rows read so far.
            CountRow(m_rowCounter);
        }
    } catch (...) {
        // Stopped or broken off: none of it is shown, so none of it is saved.
        m_rows->clear();
        // endLoad still runs so that it stays paired with beginLoad before the exception travels
        // on.
        m_rows->endLoad();
        throw;
    }
    m_rows->endLoad();
    // Syncs the row tracker so the next row change is measured from the grid's actual current row.
    m_previousRow = rgrGrid->currentRow();
}

// ---------------------------------------------------------------- buttons

bool TfrmZZI080::bbtSearchClick()
{
    // runSearch runs only if the base click accepts the search.
    return TfrmZZI010::bbtSearchClick() && runSearch();
}

bool TfrmZZI080::runSearch()
{
    if (qryQuery.trimmed().isEmpty()) {
        ShowError(QStringLiteral("qryQuery의 쿼리문이 없습니다."));
        return false;
    }
    // RunUserAction returns false when the load throws, which includes a stop through LongRun.
    const bool loaded = RunUserAction([this] {
        LongRun run(this, kSearching, kSearchStopped);
        loadRows();
    });
    if (!loaded) {
        showFooters();   // of a list stopped or broken off while read: empty
        return false;
    }
    // The log is cleared only after a successful load; the message below appears when no row came
    // back.
    clearLog();
    rgrGrid->setFocus();
    if (m_rows->isEmpty())
        ShowStatus(QStringLiteral("조회할 내용이 없습니다."));
    showFooters();
    // The search's result is afterSearch's success.
    return RunUserAction([this] { afterSearch(); });
}

bool TfrmZZI080::bbtAddClick()
{
    // A hidden grid refuses New even when the button is usable.
    if (!usable(bbtAdd, this) || !rgrGrid->isVisible())
        return false;
    // Dropping untouched new rows first leaves at most one blank new row at a time.
    for (int r = m_rows->recordCount() - 1; r >= 0; --r)
        dropEmptyNewRow(r);
    rgrGrid->setFocus();
    QVector<QVariant> values(m_rows->fieldCount());
    // The new row carries only its state; its RowID stays null until its first edit is logged.
    values[m_rows->fieldIndex(kState)] = int(Inserting);
    m_rows->appendRow(std::move(values));
    int first = 0;
    // The cursor lands on the first visible Editable column, or on column 0 when there is none.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).options.testFlag(widgets::col::Editable) && m_columns.at(c).width > 0) {
            first = c;
            break;
        }
    }
    rgrGrid->setCurrentCell(first, m_rows->recordCount() - 1);
    return true;
}

bool TfrmZZI080::bbtDeleteClick()
{
    if (!usable(bbtDelete, this))
        return false;
    const int row = rgrGrid->currentRow();
    // No current row or a "No" answer still returns true: the click was handled, and nothing
    // changed.
    if (row < 0 || !AskYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        return true;
    const int id = rowId(row);
    if (id != 0) {
        // A loaded row is logged first, so its entry exists with its values, then marked Deleted
        // (3). A new row that was logged is forgotten, and an untouched one (RowID 0) touches no
        // log.
        if (state(row) == Loaded) {
            logRow(row);
            for (LogRow &logged : m_log) {
                if (logged.rowId == id)
                    logged.state = Deleted;
            }
        } else {
            forget(id);   // a row that never reached the database leaves no trace
        }
        m_changed = true;
    }
    m_rows->removeRows(row, 1);
    showFooters();
    return true;
}

bool TfrmZZI080::bbtSaveClick()
{
    if (!TfrmZZI010::bbtSaveClick())
        return false;
    // A cell still being typed in is taken first.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != rgrGrid && rgrGrid->isAncestorOf(focus))
        rgrGrid->setFocus();
    // Untouched new rows go before hasChanges is asked, so a blank row alone is not a change.
    for (int r = m_rows->recordCount() - 1; r >= 0; --r)
        dropEmptyNewRow(r);
    if (!hasChanges()) {
        ShowError(QStringLiteral("변경된 데이타가 존재하지 않습니다."));
        return false;
    }
    if (!AskYesNo(QStringLiteral("저장 하시겠습니까?")))
        return false;
    db::Connection &conn = dbsDB();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The transaction is committed only after saveAll returns; an exception leaves it
        // uncommitted.
        db::Transaction tx(conn);
        saveAll(conn);
        tx.commit();
    } catch (const std::exception &e) {
        // The wait cursor is restored before any message is shown, on both paths.
        QApplication::restoreOverrideCursor();
        // Nothing was saved: the log stays whole for another try.
        if (IsConnectionLost(e) || dynamic_cast<const SilentAbort *>(&e))
            ShowStandardError(e);
        else
            ShowError(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + QString::fromUtf8(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Every row becomes Loaded, so later edits log as changes (1). The counter is not reset, so
    // RowIDs stay unique.
    for (int r = 0; r < m_rows->recordCount(); ++r)
        setState(r, Loaded);
    clearLog();
    ShowStatus(QStringLiteral("자료를 저장했습니다."));
    return true;
}

bool TfrmZZI080::bbtCancelClick()
{
    if (!TfrmZZI010::bbtCancelClick())
        return false;
    // Clears the rows, the log, the counter and any fill selection, once the base cancel has
    // agreed.
    m_rows->clear();
    clearLog();
    m_rowCounter = 0;
    m_fill = {};
    return true;
}

bool TfrmZZI080::bbtCloseClick()
{
    // Inside ExecScreenModal the window is a QDialog: usable() is checked, then the dialog is
    // rejected.
    if (auto *window = qobject_cast<QDialog *>(this->window()); window) {
        if (!usable(bbtClose, this))
            return false;
        window->reject();
        return true;
    }
    return TfrmZZI010::bbtCloseClick();
}

void TfrmZZI080::navigate(int row)
{
    if (m_rows->isEmpty())
        return;
    // Clamped to the row range: with 5 rows, Next on row 4 stays on row 4, Prior on row 0 stays on
    // row 0, and Next with no current row (-1) goes to row 0.
    rgrGrid->setCurrentRow(std::clamp(row, 0, m_rows->recordCount() - 1));
}

void TfrmZZI080::sbtFirstClick()
{
    if (usable(sbtFirst, this))
        navigate(0);
}

void TfrmZZI080::sbtPriorClick()
{
    if (usable(sbtPrior, this))
        navigate(rgrGrid->currentRow() - 1);
}

void TfrmZZI080::sbtNextClick()
{
    if (usable(sbtNext, this))
        navigate(rgrGrid->currentRow() + 1);
}

void TfrmZZI080::sbtLastClick()
{
    if (usable(sbtLast, this))
        navigate(m_rows->recordCount() - 1);
}

void TfrmZZI080::ErrFocus(int column)
{
    // The column is selected on the current row, or on row 0 when there is none.
    if (column >= 0)
        rgrGrid->setCurrentCell(column, std::max(0, rgrGrid->currentRow()));
    rgrGrid->setFocus();
    // Ends the running check; inside a save, the catch hands SilentAbort to ShowStandardError and
    // the log stays whole.
    throw SilentAbort();
}

// ---------------------------------------------------------------- the save

void TfrmZZI080::saveAll(db::Connection &conn) { saveGrid(conn); }

void TfrmZZI080::saveGrid(db::Connection &conn)
{
    // Rows are written in the order of their first change.
    for (const LogRow &row : std::as_const(m_log))
        executeRow(conn, procedureInputs(row));
}

void TfrmZZI080::executeRow(db::Connection &conn, const db::ProcInputs &inputs) { conn.callProcedure(prcProc, inputs); }

db::ProcInputs TfrmZZI080::procedureInputs(const LogRow &row) const
{
    QStringList parameters;
    // The procedure is looked up by name regardless of case; required inputs come before optional
    // ones. With no match the list stays empty, so no inputs are passed.
    for (const db::ProcedureDef &def : db::procedures()) {
        if (prcProc.compare(QLatin1String(def.name), Qt::CaseInsensitive) == 0)
            parameters = def.inputs + def.optionalInputs;
    }
    db::ProcInputs inputs;
    for (const QString &name : std::as_const(parameters)) {
        // The fixed names are checked before the generic "A" rule, although AU_EMP_NO, AU_IP and
        // AEDITSTATUS also start with 'A'.
        if (name == QLatin1String("AU_EMP_NO"))
            inputs.append({name, gEmpNo});
        else if (name == QLatin1String("AU_IP"))
            inputs.append({name, gLocalIP});
        else if (name == QLatin1String("AEDITSTATUS"))
            inputs.append({name, QString::number(int(row.state))});
        else if (name.startsWith(u'A') && row.values.contains(name.mid(1)))
            inputs.append({name, row.values.value(name.mid(1))});
    }
    return inputs;
}

// ---------------------------------------------------------------- keys in the grid

bool TfrmZZI080::inFill(int column, int row) const
{
    if (!m_fill.active)
        return false;
    const int current = rgrGrid->currentRow();
    // The highlighted block runs from the start row to the cursor row in either direction: start 2
    // with the cursor on 5 covers rows 2–5 of columns first..last.
    return column >= m_fill.firstColumn && column <= m_fill.lastColumn && row >= std::min(m_fill.startRow, current)
        && row <= std::max(m_fill.startRow, current);
}

void TfrmZZI080::gridKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)) {
        event->accept();
        // A fill starts at the current cell unless one is already active, so holding Ctrl keeps
        // its start row.
        if (!m_fill.active && rgrGrid->currentRow() >= 0)
            m_fill = {true, rgrGrid->currentRow(), rgrGrid->currentColumn(), rgrGrid->currentColumn()};
        if (event->key() == Qt::Key_Right)
            widenFill();
        else
            RunUserAction([this] { fillDown(); });
        // The viewport is repainted so the changed block shows at once.
        rgrGrid->viewport()->update();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ctrl) {
        event->accept();
        moveToNextCell();
    }
}

void TfrmZZI080::widenFill()
{
    // Widens to the next visible column (width > 0), skipping hidden ones, and moves the cursor
    // there; at the last visible column nothing happens.
    for (int c = m_fill.lastColumn + 1; c < m_columns.size(); ++c) {
        if (m_columns.at(c).width > 0) {
            m_fill.lastColumn = c;
            rgrGrid->setCurrentCell(c, rgrGrid->currentRow());
            return;
        }
    }
}

void TfrmZZI080::fillDown()
{
    const int row = rgrGrid->currentRow() + 1;
    if (row >= m_rows->recordCount())
        return;
    // The cursor moves down first, so the highlight grows even over rows that get no copy.
    rgrGrid->setCurrentCell(rgrGrid->currentColumn(), row);
    // A row with RowID 0, added but never edited, is passed over without a copy.
    if (rowId(row) == 0)
        return;
    for (int c = m_fill.firstColumn; c <= m_fill.lastColumn; ++c) {
        if (!m_columns.at(c).options.testFlag(widgets::col::Editable))
            continue;
        const QString &field = m_columns.at(c).field;
        // Only Editable columns of the block are copied, as raw values from the start row.
        m_rows->setValue(row, field, m_rows->value(m_fill.startRow, field));
    }
    // Logging the row makes the copy count as a change, just as typing would.
    logRow(row);
    showFooters();
}

// Enter moves on like Tab, over the cells that take no typing.
void TfrmZZI080::moveToNextCell()
{
    const int rows = m_rows->recordCount();
    int column = rgrGrid->currentColumn();
    // Searches the rest of the current row, then each following row from column 0. With no current
    // row (-1) nothing moves, and past the last editable cell the cursor stays put.
    for (int row = rgrGrid->currentRow(); row >= 0 && row < rows; ++row, column = -1) {
        for (int c = column + 1; c < m_columns.size(); ++c) {
            if (m_columns.at(c).width > 0 && m_columns.at(c).options.testFlag(widgets::col::Editable)) {
                rgrGrid->setCurrentCell(c, row);
                return;
            }
        }
    }
}

bool TfrmZZI080::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control && m_fill.active) {
        m_fill = {};
        rgrGrid->viewport()->update();
    }
    // Every event, the Ctrl release included, still goes through m_fieldEvents, and its answer is
    // returned.
    return m_fieldEvents.filter(watched, event);
}

// ---------------------------------------------------------------- fields of the screen

void TfrmZZI080::InstallLookups(const QList<Lookup> &lookups)
{
    // The lookups are created on first use, with this screen as their parent, and their predicate
    // always returns true.
    if (!m_lookups)
        m_lookups = new Lookups(this, [] { return true; });
    for (const Lookup &lookup : lookups)
        m_lookups->install(lookup);
}

TPopupBtn *TfrmZZI080::PopupBtn(const QString &objectName) const
{
    return m_lookups ? m_lookups->button(objectName) : nullptr;
}

void TfrmZZI080::glOnEnterEvent(QWidget *control)
{
    // The field turns light yellow while it has the focus and gets the palette's Base colour back
    // when it loses it.
    SetFocusColor(control, kFieldFocus);
    if (m_lookups)
        m_lookups->entered(control);
}

void TfrmZZI080::glOnExitEvent(QWidget *control)
{
    SetFocusColor(control, palette().color(QPalette::Base));
    if (m_lookups)
        m_lookups->left(control);
}

bool TfrmZZI080::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Lookups see the key first; only when they leave it does MoveFocusByKey handle Enter and
    // Down, and false is returned.
    if (m_lookups && m_lookups->keyDown(control, event))
        return true;
    MoveFocusByKey(this, control, event);
    return false;
}

void TfrmZZI080::glOnKeyPress(QWidget *, QKeyEvent *) {}

// ---------------------------------------------------------------- a window of its own

int ExecScreenModal(TfrmZZI080 *screen, QWidget *owner)
{
    // The dialog lives on the stack; the screen, reparented into it, is destroyed with it when
    // this returns.
    QDialog dialog(owner);
    dialog.setObjectName(screen->objectName());
    dialog.setWindowTitle(screen->objectName());
    dialog.resize(screen->size());
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(&dialog, Qt::Widget);
    layout->addWidget(screen);
    // Hosted in the dialog, the screen's own F12 is off; the dialog answers it.
    auto *close = new QAction(&dialog);
    close->setShortcut(Qt::Key_F12);
    // A window shortcut, so F12 works anywhere in the dialog; bbtCloseClick then finds the QDialog
    // and rejects it.
    close->setShortcutContext(Qt::WindowShortcut);
    OnUserAction(close, &QAction::triggered, &dialog, [screen] { screen->bbtCloseClick(); });
    dialog.addAction(close);
    // Returns the dialog's result as execDialog reports it.
    return dialogs().execDialog(&dialog);
}

#include "moc_ZZI080.cpp"
