/*
 * Runs a document screen described by a DocumentScreenSpec on top of TfrmZOI010. It has a search
 * panel, a list of documents, a header panel and, when the spec has lines SQL, a lines grid edited
 * through a LineEditor. The constructor builds and arranges the panels; the owner then passes the
 * header binding, key controls and line editor through setHeader, setLines and setLineButtons
 * before completeForm, which reads them. Moving through the list shows the current document.
 * Insert, edit, save, cancel and delete move WorkMode between browse and editing, checking the
 * spec's gate before an edit or delete and again inside the transaction that writes.
 */
#include "framework/DocumentScreen.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PopupBtn.h"
#include "framework/ZZH020.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The statement's columns without its rows: a list opens empty but bound.
QString NoRowsOf(const QString &sql)
{
    // Example: "SELECT A FROM T" becomes "SELECT * FROM (SELECT A FROM T) NO_ROWS WHERE 1 = 0".
    return QStringLiteral("SELECT * FROM (%1) NO_ROWS WHERE 1 = 0").arg(sql);
}

} // namespace

DocumentScreen::DocumentScreen(const QString &programId, DocumentScreenSpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    buildSearchPanel();
    // The lists come before offerHistory, which chooses among their grids, and the header panel
    // before arrange, which places it.
    buildLists();
    offerHistory();
    m_headerPanel = new QGroupBox(panMain);
    m_headerPanel->setObjectName(QStringLiteral("panHeader"));
    arrange();

    // Print buttons and the F11 and Shift+F11 keys are wired and shown only for a printable spec;
    // each route goes through printClicked's checks.
    if (m_spec.printable) {
        OnUserAction(bbtPreview, &QPushButton::clicked, this, [this] { printClicked(true); });
        OnUserAction(bbtPrint, &QPushButton::clicked, this, [this] { printClicked(false); });
        addHotKey(QStringLiteral("popHotkeyPrint"), Qt::Key_F11, [this] { printClicked(false); });
        addHotKey(QStringLiteral("popHotkeyPreview"), QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { printClicked(true); });
        bbtPreview->show();
        bbtPrint->show();
    }
}

void DocumentScreen::buildSearchPanel()
{
    // The search fields get the system date as a default only when one of them is a date or month
    // field.
    const bool dated = std::any_of(m_spec.search.cbegin(), m_spec.search.cend(), [](const ListSearchField &f) {
        return f.kind == ListSearchField::Date || f.kind == ListSearchField::Month;
    });
    m_search.build(panSearch, m_searchLayout, 0, m_spec.search, dated ? GetSystemDate() : QString());
}

void DocumentScreen::buildLists()
{
    m_list = new widgets::RecordSet(this);
    m_listGrid = BuildListGrid(panDisplay, m_spec.list, m_list);
    static_cast<QVBoxLayout *>(panDisplay->layout())->addWidget(m_listGrid, 1);
    setListRecords(m_list);
    // Scrolling the list shows the document under the cursor; a double-click acts as the edit
    // button.
    OnUserAction(m_list, &widgets::RecordSet::afterScroll, this, [this] { showCurrentDocument(); });
    connect(m_listGrid, &widgets::GridBase::cellDoubleClicked, this, [this] { bbtEditClick(); });

    // Named by the search fields, the list holds the one document they name:
    // it is not shown, and there is nothing to move through.
    m_listGrid->setVisible(!m_spec.namedBySearch);
    if (m_spec.namedBySearch) {
        for (QWidget *w : {static_cast<QWidget *>(sbtFirst), static_cast<QWidget *>(sbtPrior),
                           static_cast<QWidget *>(sbtNext), static_cast<QWidget *>(sbtLast)})
            w->hide();
    }

    // Without lines SQL no lines record set or grid is made; m_linesGrid stays null, which
    // arrange, followScreenWithFocus and setHeaderEditable test.
    if (m_spec.linesSql.isEmpty())
        return;
    m_lineRecords = new widgets::RecordSet(this);
    m_linesGrid = BuildListGrid(panMain, m_spec.lines, m_lineRecords);
}

void DocumentScreen::offerHistory()
{
    // Named by its search fields, the document's lines are the list the user sees.
    if (m_spec.history)
        OfferDocumentHistory(this, m_spec.namedBySearch && m_linesGrid ? m_linesGrid : m_listGrid, m_list, *m_spec.history);
}

void DocumentScreen::arrange()
{
    using Place = DocumentScreenSpec::LinePanel;
    // panDisplay leaves the main row and is placed again in a vertical column with the header
    // panel, at a spot that depends on the spec.
    auto *mainLayout = static_cast<QHBoxLayout *>(panMain->layout());
    mainLayout->removeWidget(panDisplay);
    auto *work = new QVBoxLayout;
    work->setSpacing(2);
    // The line panel's column is panInput in every place: the controller
    // lets it take input only while a document is new or edited.
    if (!m_linesGrid) {
        // A document of one record: the list takes the height the lines would.
        work->addWidget(panDisplay, 1);
        work->addWidget(m_headerPanel);
        mainLayout->insertLayout(0, work, 1);
        mainLayout->removeWidget(panInput);
        panInput->hide();
    } else switch (m_spec.linePanelPlace) {
    // BesideAll: list, header and lines share one column, and panInput stays beside them in the
    // main row.
    case Place::BesideAll:
        work->addWidget(panDisplay, 1);
        work->addWidget(m_headerPanel);
        work->addWidget(m_linesGrid, 1);
        mainLayout->insertLayout(0, work, 1);
        break;
    // BesideLines: panInput leaves the main row and sits to the right of the lines grid only.
    case Place::BesideLines: {
        work->addWidget(panDisplay, 1);
        work->addWidget(m_headerPanel);
        mainLayout->insertLayout(0, work, 1);
        mainLayout->removeWidget(panInput);
        auto *below = new QHBoxLayout;
        below->addWidget(m_linesGrid, 1);
        below->addWidget(panInput);
        work->addLayout(below, 1);
        break;
    }
    // AboveLines: the list stands alone in a side column, taking 2 parts of the width against 3.
    // The line panel goes between header and lines with its width limits lifted so it can stretch.
    // A list named by search takes no extra height.
    case Place::AboveLines:
        mainLayout->removeWidget(panInput);
        m_sideColumn = new QVBoxLayout;
        m_sideColumn->addWidget(panDisplay, m_spec.namedBySearch ? 0 : 1);
        mainLayout->addLayout(m_sideColumn, 2);
        panInput->setMinimumWidth(0);
        panInput->setMaximumWidth(QWIDGETSIZE_MAX);
        work->addWidget(m_headerPanel);
        work->addWidget(panInput);
        work->addWidget(m_linesGrid, 1);
        mainLayout->addLayout(work, 3);
        break;
    }
    // The line group box is made inside panInput in every case, including the one where panInput
    // is hidden.
    m_linePanel = new QGroupBox(panInput);
    m_linePanel->setObjectName(QStringLiteral("panLine"));
    m_lineColumn = new QVBoxLayout(panInput);
    m_lineColumn->setContentsMargins(0, 0, 0, 0);
    m_lineColumn->addWidget(m_linePanel, 0, Qt::AlignTop);
}

void DocumentScreen::setHeader(RecordBinding binding, QList<QWidget *> keyControls)
{
    m_header = std::move(binding);
    m_keyControls = std::move(keyControls);
}

void DocumentScreen::setLines(LineEditor *lines) { m_lines = lines; }

// Both buttons act only while inserting or editing; in browse a click does nothing.
void DocumentScreen::setLineButtons(QPushButton *append, QPushButton *remove)
{
    OnUserAction(append, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            m_lines->apply();
    });
    OnUserAction(remove, &QPushButton::clicked, this, [this] {
        if (WorkMode != wmBrowse)
            m_lines->removeCurrent();
    });
}

// Opens the list and lines with their columns but no rows, so the grids are bound before any
// search; the lines get every key field with an empty value.
void DocumentScreen::completeForm()
{
    followScreenWithFocus();
    FormCreate();
    Params none;
    for (const QString &field : m_spec.keyFields)
        none.append({field, QString()});
    OpenRecords(*m_list, ScreenConnection(), NoRowsOf(m_spec.listSql), searchParams());
    if (m_lines)
        m_lines->load(ScreenConnection(), NoRowsOf(m_spec.linesSql), none);
    RecordCount = 0;
    ShowListFooters(m_listGrid, m_spec.list);
    // A document whose header is its search fields shows no header box.
    m_headerPanel->setVisible(!m_header.links().isEmpty());
    // Starts in browse: header panel disabled, key controls unlocked.
    setHeaderEditable(false, false);
    glEnabledCheck();
}

// The lines grid is made with the list, before the screen builds its header
// and line panel: moving through the fields it comes after the header, where
// it stands, or after the line panel when the plan says so.
void DocumentScreen::followScreenWithFocus()
{
    if (!m_linesGrid)
        return;
    // Walks the focus chain once around from the anchor, keeping the last focusable widget inside
    // it, and puts the lines grid right after that one; if there is none, the order stays.
    QWidget *before = m_focus.linesAfterPanel ? static_cast<QWidget *>(panInput) : m_headerPanel;
    QWidget *last = nullptr;
    for (QWidget *w = before->nextInFocusChain(); w != before; w = w->nextInFocusChain()) {
        if (before->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            last = w;
    }
    if (last)
        setTabOrder(last, m_linesGrid);
}

void DocumentScreen::showEvent(QShowEvent *event)
{
    TfrmZOI010::showEvent(event);
    // Only the first show moves focus to the search panel; later shows leave focus where it is.
    if (!m_started) {
        m_started = true;
        focusSearch();
    }
}

void DocumentScreen::focusSearch()
{
    if (QWidget *first = m_search.firstField())
        first->setFocus();
}

// ---------------------------------------------------------------- the list

Params DocumentScreen::documentKey(int row) const
{
    // One pair per key field, in order. With no current row (-1) every value is empty, but the key
    // keeps the same fields.
    Params key;
    for (const QString &field : m_spec.keyFields)
        key.append({field, row >= 0 ? db::valueText(m_list->value(row, field)) : QString()});
    return key;
}

QString DocumentScreen::listText(const QString &field) const
{
    return m_list->currentRow() >= 0 ? m_list->text(field) : QString();
}

void DocumentScreen::setListValue(const QString &field, const QVariant &value)
{
    m_list->setValue(m_list->currentRow(), field, value);
}

void DocumentScreen::showCount()
{
    // A document named by search is the list's only record, so its line count is shown instead.
    RecordCount = m_spec.namedBySearch && m_lines ? m_lines->lineCount() : m_list->recordCount();
    ShowListFooters(m_listGrid, m_spec.list);
    ShowRecordCount();
}

void DocumentScreen::glSelect()
{
    if (AllHold(searchChecks()))
        search();
}

void DocumentScreen::search()
{
    OpenRecords(*m_list, ScreenConnection(), m_spec.listSql, searchParams());
    showCurrentDocument();
    showCount();
}

void DocumentScreen::showCurrentDocument()
{
    // Skipped outside browse, so an entry being edited is not overwritten, and while the list is
    // loading.
    if (WorkMode != wmBrowse || m_list->isLoading())
        return;
    const int row = m_list->currentRow();
    m_header.read(*m_list, row);
    if (m_lines)
        m_lines->load(ScreenConnection(), m_spec.linesSql, documentKey(row));
    documentShown(row);
}

void DocumentScreen::showKeyInSearch(int row)
{
    // Only search fields bound to a key field are filled. Empty keys and fields already showing
    // the value are left alone, so their exit handling does not run again.
    for (const ListSearchField &f : std::as_const(m_spec.search)) {
        const QString key = f.param.isEmpty() || !m_spec.keyFields.contains(f.param)
                                ? QString() : db::valueText(m_list->value(row, f.param));
        if (key.isEmpty() || m_search.text(f.objectName) == key)
            continue;
        QWidget *field = m_search.field(f.objectName);
        SetControlValue(field, key);
        glOnExitEvent(field);   // as if typed: its code search fills the name beside it
    }
}

void DocumentScreen::setHeaderEditable(bool editable, bool keyLocked)
{
    m_headerPanel->setEnabled(editable);
    m_listGrid->setEnabled(!editable);
    // The lines grid's read-only state is switched only when some column is editable or a tick
    // box; otherwise it is left as it is.
    if (m_linesGrid && std::any_of(m_spec.lines.columns.cbegin(), m_spec.lines.columns.cend(), [](const widgets::GridColumn &c) {
            return c.options.testAnyFlags(widgets::col::Editable | widgets::col::Tick);
        }))
        m_linesGrid->setReadOnly(!editable);
    // When the key is locked, as during edit, line edits become read-only and other controls are
    // disabled.
    for (QWidget *w : std::as_const(m_keyControls)) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(keyLocked);
        else
            w->setEnabled(!keyLocked);
    }
}

// ---------------------------------------------------------------- the cycle

void DocumentScreen::glInsert()
{
    // With a list always there, insert takes up the document the search fields name, or starts one
    // under their key.
    if (m_spec.listAlwaysThere) {
        takeUpNamedList(m_focus.insert);
        return;
    }
    // Appends an empty record, clears header and lines, and opens an entry row for the first line.
    m_list->append();
    m_header.clear();
    if (m_lines) {
        m_lines->clear();
        m_lines->openEntryRow();
    }
    setHeaderEditable(true, false);
    startDocument();
    // Entered as Tab enters a field: a date's cursor at its start, a text
    // selected, so that what is typed replaces the default.
    if (m_focus.insert)
        m_focus.insert->setFocus(Qt::TabFocusReason);
}

void DocumentScreen::glEdit()
{
    if (m_spec.listAlwaysThere) {
        takeUpNamedList(m_focus.edit);
        return;
    }
    const int row = m_list->currentRow();
    if (m_spec.namedBySearch)
        showKeyInSearch(row);
    // The gate is checked before editing begins, and the key is kept in m_editKey so glSave checks
    // the same document again inside its transaction.
    m_spec.gate.check(ScreenConnection(), documentKey(row), GateAction::Edit);
    m_editKey = documentKey(row);
    m_list->edit();
    if (m_lines)
        m_lines->openEntryRow();
    setHeaderEditable(true, true);
    if (m_focus.edit)
        m_focus.edit->setFocus(Qt::TabFocusReason);
}

void DocumentScreen::glSave()
{
    // SaveOK stays false on every early return and every exception.
    SaveOK = false;
    const bool inserting = WorkMode == wmInsert;
    if (!AllHold(headerChecks()) || refuseSave())
        return;
    // Entry rows are dropped before counting, so an open empty entry row is not counted as a line.
    if (m_lines)
        m_lines->dropEntryRows();
    // With no lines and lines not optional, the save stops with the spec's message and reopens an
    // entry row.
    if (m_lines && m_lines->lineCount() == 0 && !m_spec.linesOptional) {
        ShowInfo(m_spec.noLinesMessage);
        m_lines->openEntryRow();
        if (m_focus.noLines)
            m_focus.noLines->setFocus();
        return;
    }
    const int row = m_list->currentRow();
    QVector<QVariant> written;   // the record as the user left it, before the store wrote into it
    try {
        db::Connection &conn = ScreenConnection();
        db::Transaction tx(conn);
        if (!inserting)
            m_spec.gate.check(conn, m_editKey, GateAction::Edit);
        m_header.write(*m_list, row);
        // A new document named by search takes its key fields from the search fields, over what
        // the header wrote for them.
        if (inserting && m_spec.namedBySearch) {
            const Params named = searchParams();
            for (const auto &[field, value] : named)
                if (m_spec.keyFields.contains(field))
                    m_list->setValue(row, field, value);
        }
        // The record as the header wrote it, restored if the store fails after writing into it. An
        // exception thrown before this line leaves it empty, so nothing is restored.
        written = m_list->rows().at(row);
        writeDocument(conn, inserting);
        tx.commit();
    } catch (const EDocumentRefused &) {
        // A refused document ends the edit and shows the stored one again; the exception still
        // propagates.
        abandonEdit();
        focusSearch();
        throw;
    } catch (...) {
        // The user goes on with the document as it stood; the cursor, as
        // after every save that reached the database, on the first search field.
        // What the store wrote back (a number drawn, a serial, totals) went
        // back with the rollback: it is not shown.
        for (int field = 0; field < written.size(); ++field)
            m_list->setValue(row, field, written.at(field));
        if (m_lines)
            m_lines->openEntryRow();
        focusSearch();
        throw;
    }
    // The list's edit is posted and browse resumes only after the commit.
    m_list->post();
    setHeaderEditable(false, false);
    SaveOK = true;
    WorkMode = wmBrowse;
    // Named by search, the document saved is the one the fields name, as stored.
    if (m_spec.namedBySearch)
        OpenRecords(*m_list, ScreenConnection(), m_spec.listSql, searchParams());
    showCurrentDocument();
    showCount();
    focusSearch();
}

Params DocumentScreen::namedKey() const
{
    // Each key field takes its value from the search parameters, or empty when they lack it. The
    // order matches documentKey, so the two compare directly.
    const Params typed = searchParams();
    Params key;
    for (const QString &field : m_spec.keyFields) {
        const auto named = std::find_if(typed.cbegin(), typed.cend(), [&](const auto &p) { return p.first == field; });
        key.append({field, named != typed.cend() ? named->second : QString()});
    }
    return key;
}

// What is edited, saved or deleted is the list the user sees: fields typed
// over since the search are searched first.
bool DocumentScreen::showNamedList()
{
    if (!AllHold(searchChecks()))
        return false;
    // WorkMode is browse only for this search, so showCurrentDocument, which returns outside
    // browse, does show the document; the rollback restores the mode when the scope ends.
    if (namedKey() != documentKey(m_list->currentRow())) {
        // As F3 would, before new, edit or delete begins.
        const QScopedValueRollback browsing(WorkMode, quint8(wmBrowse));
        search();
    }
    return true;
}

void DocumentScreen::takeUpNamedList(QWidget *focus)
{
    // Failing search checks end the action by throwing SilentAbort.
    if (!showNamedList())
        throw SilentAbort();
    m_editKey = namedKey();
    // A stored document is gate-checked and edited; with none stored, a record is appended and
    // filled with the key.
    if (m_list->currentRow() >= 0) {
        m_spec.gate.check(ScreenConnection(), m_editKey, GateAction::Edit);
        m_list->edit();
    } else {
        // None stored yet: it starts empty under the key the fields name.
        m_list->append();
        for (const auto &[field, value] : std::as_const(m_editKey))
            m_list->setValue(m_list->currentRow(), field, value);
    }
    if (m_lines)
        m_lines->openEntryRow();
    setHeaderEditable(true, true);
    if (focus)
        focus->setFocus(Qt::TabFocusReason);
}

void DocumentScreen::abandonEdit()
{
    // Unlike glCancel, it also clears the status text and rechecks which buttons are enabled.
    m_list->cancel();
    WorkMode = wmBrowse;
    setHeaderEditable(false, false);
    ShowStatus(QString());
    showCurrentDocument();
    showCount();
    glEnabledCheck();
    focusSearch();
}

void DocumentScreen::glCancel()
{
    m_list->cancel();
    setHeaderEditable(false, false);
    WorkMode = wmBrowse;
    focusSearch();
    showCurrentDocument();
    showCount();
}

bool DocumentScreen::glDelete()
{
    if (m_spec.listAlwaysThere && !showNamedList())
        return false;
    const int row = m_list->currentRow();
    // No current row: nothing to delete, so false is returned.
    if (row < 0)
        return false;
    if (m_spec.namedBySearch && !m_spec.listAlwaysThere)
        showKeyInSearch(row);
    const Params key = documentKey(row);
    db::Connection &conn = ScreenConnection();
    // The gate is checked before the question and again inside the transaction, so a change made
    // in between still refuses the delete.
    m_spec.gate.check(conn, key, GateAction::Delete);
    if (refuseDelete(key) || !AskYesNo(m_spec.deleteQuestion))
        return false;
    {
        db::Transaction tx(conn);
        m_spec.gate.check(conn, key, GateAction::Delete);
        removeDocument(conn, key);
        tx.commit();
    }
    // The record leaves the list only after the commit; the list then shows whichever row becomes
    // current.
    m_list->deleteRecord();
    showCurrentDocument();
    showCount();
    return true;
}

// ---------------------------------------------------------------- keys and fields

bool DocumentScreen::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Keys on the list grid go first to DocumentListKey; when it handles one, nothing else runs.
    if (control == m_listGrid && DocumentListKey(*this, *event))
        return true;
    // Enter on the last line field applies the line while inserting, and while editing only when
    // the focus plan allows it.
    if (m_lines && control == m_focus.lastLineField && (WorkMode == wmInsert || (WorkMode == wmEdit && m_focus.enterAppliesInEdit))
        && IsEnterKey(*event)) {
        m_lines->apply();
        return true;
    }
    return TfrmZOI010::glOnKeyDown(control, event);
}

void DocumentScreen::printClicked(bool toPreview)
{
    // Printing needs a usable button, browse mode and a current row; otherwise the click is
    // ignored.
    if (!usable(toPreview ? bbtPreview : bbtPrint, this) || WorkMode != wmBrowse || m_list->currentRow() < 0)
        return;
    printDocument(toPreview);
}

#include "moc_DocumentScreen.cpp"
