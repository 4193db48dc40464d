/*
 * Builds a journal screen on top of TfrmZOI010: the constructor lays out the search panel from the
 * spec's page fields, a lines grid over its own record set, a side column and the line panel, and
 * one button per start. The subclass hands over its LineEditor with setLines before calling
 * completeForm, which dereferences it to open the page empty but bound. The gl* overrides run the
 * cycle through that editor: select loads the page, insert empties it and locks the page fields
 * with setEntering, save drops the empty rows and calls writeEntry in a transaction, and delete
 * passes the current line's entry key to removeEntry.
 */
#include "framework/JournalScreen.h"

#include "db/Connection.h"
#include "framework/Controls.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PopupBtn.h"
#include "framework/ZZH020.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The cells the user types into while an entry is new.
const QColor kEditableCell(0xFF, 0xFF, 0x80);

// Each row added by addSearchRow grows the search panel's fixed height by this many pixels.
constexpr int kSearchRowHeight = 30;

// The statement's columns without its rows: the page opens empty but bound.
QString NoRowsOf(const QString &sql)
{
    // The condition is false for every row, so the result has the statement's columns and no rows;
    // the statement's placeholders must still be bound, which is why completeForm passes the
    // page's parameters.
    return QStringLiteral("SELECT * FROM (%1) NO_ROWS WHERE 1 = 0").arg(sql);
}

// The start buttons are usable exactly when "신규(F4)" is.
class FollowEnabled : public QObject {
public:
    // Parented to the leader, so the filter lives exactly as long as the leader does.
    FollowEnabled(QWidget *leader, QList<QPushButton *> followers)
        : QObject(leader), m_leader(leader), m_followers(std::move(followers))
    {
        leader->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // isEnabledTo(parent) reads the leader's own enabled flag rather than its ancestors', so
        // the followers track setEnabled on the leader itself.
        if (watched == m_leader && event->type() == QEvent::EnabledChange) {
            for (QPushButton *b : std::as_const(m_followers))
                b->setEnabled(m_leader->isEnabledTo(m_leader->parentWidget()));
        }
        // Returning false lets the event still reach the leader.
        return false;
    }

private:
    QWidget *m_leader;
    QList<QPushButton *> m_followers;
};

// The focusable widgets of a row of the search panel, as they stand.
QList<QWidget *> focusStops(QBoxLayout *row)
{
    QList<QWidget *> stops;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *w = row->itemAt(i)->widget();
        // StrongFocus and WheelFocus contain the TabFocus bit; ClickFocus and NoFocus do not.
        // Spacers and stretches have no widget and are skipped.
        if (w && (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    }
    return stops;
}

} // namespace

JournalScreen::JournalScreen(const QString &programId, JournalScreenSpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    // An entry is never changed: it is deleted, or corrected by a later one.
    bbtEdit->hide();

    // Page fields go in the first row; addSearchRow appends further rows below, and the whole
    // block goes ahead of whatever the base screen's search layout already holds.
    m_searchRows = new QVBoxLayout;
    m_searchRows->setSpacing(2);
    m_pageRow = new QHBoxLayout;
    m_searchRows->addLayout(m_pageRow);
    m_searchLayout->insertLayout(0, m_searchRows);
    // A page field of kind Date or Month gets today's system date as its default; otherwise no
    // default is passed.
    const bool dated = std::any_of(m_spec.page.cbegin(), m_spec.page.cend(), [](const ListSearchField &f) {
        return f.kind == ListSearchField::Date || f.kind == ListSearchField::Month;
    });
    m_search.build(panSearch, m_pageRow, 0, m_spec.page, dated ? GetSystemDate() : QString());
    m_pageRow->addStretch(1);

    m_lineRecords = new widgets::RecordSet(this);
    m_linesGrid = BuildListGrid(panMain, m_spec.lines, m_lineRecords);
    m_linesGrid->setRowSelect(false);
    // The colour depends only on the column's Editable option; setEntering decides whether typing
    // is actually allowed.
    m_linesGrid->setCellStyler([grid = m_linesGrid](int col, int, widgets::CellStyle &style) {
        if (grid->column(col).options & widgets::col::Editable)
            style.background = kEditableCell;
    });
    setListRecords(m_lineRecords);
    if (m_spec.history)
        OfferDocumentHistory(this, m_linesGrid, m_lineRecords, *m_spec.history);
    // arrange puts m_linesGrid into the right column, so it must run after the grid exists.
    arrange();

    // The lambda captures the start by value, so each button keeps its own choice field and code.
    for (const JournalStart &start : std::as_const(m_spec.starts)) {
        QPushButton *button = addButton(start.objectName, start.caption, bbtEdit);
        OnUserAction(button, &QPushButton::clicked, this, [this, start] { startClick(start); });
        m_starts << button;
    }
    new FollowEnabled(bbtAdd, m_starts);
}

void JournalScreen::arrange()
{
    // panMain's layout is assumed to be a QHBoxLayout; the cast is unchecked.
    auto *mainLayout = static_cast<QHBoxLayout *>(panMain->layout());
    mainLayout->removeWidget(panDisplay);
    mainLayout->removeWidget(panInput);
    m_sideColumn = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(panInput);
    right->addWidget(panDisplay);
    right->addWidget(m_linesGrid, 1);
    // The limits are lifted so panInput takes the full width of the right column.
    panInput->setMinimumWidth(0);
    panInput->setMaximumWidth(QWIDGETSIZE_MAX);
    m_linePanel = new QGroupBox(panInput);
    m_linePanel->setObjectName(QStringLiteral("panLine"));
    m_lineColumn = new QVBoxLayout(panInput);
    m_lineColumn->setContentsMargins(0, 0, 0, 0);
    m_lineColumn->addWidget(m_linePanel);
    // Stretch 2 to 3: the side column gets two fifths of the width, the input, display and grid
    // column three fifths.
    mainLayout->addLayout(m_sideColumn, 2);
    mainLayout->addLayout(right, 3);
}

QHBoxLayout *JournalScreen::addSearchRow()
{
    auto *row = new QHBoxLayout;
    m_searchRows->addLayout(row);
    // setFixedHeight sets both the minimum and the maximum, so the maximum is the current height:
    // for example 60 becomes 90 after one added row.
    panSearch->setFixedHeight(panSearch->maximumHeight() + kSearchRowHeight);
    return row;
}

// Returns nullptr for an unknown name; startClick passes that result straight to usable().
QPushButton *JournalScreen::startButton(const QString &objectName) const
{
    for (QPushButton *b : m_starts) {
        if (b->objectName() == objectName)
            return b;
    }
    return nullptr;
}

void JournalScreen::completeForm()
{
    FormCreate();
    // Tab runs along the rows of the search panel, top to bottom, then to "조회(F3)".
    QList<QWidget *> stops;
    // Every item of m_searchRows is a layout (the page row and the added rows), so the cast holds;
    // the stops are then chained pairwise.
    for (int i = 0; i < m_searchRows->count(); ++i)
        stops += focusStops(static_cast<QBoxLayout *>(m_searchRows->itemAt(i)->layout()));
    stops << bbtSearch;
    for (int i = 1; i < stops.size(); ++i)
        setTabOrder(stops.at(i - 1), stops.at(i));
    // The page opens with the columns bound and no rows, then gets its trailing empty row.
    m_lines->load(ScreenConnection(), NoRowsOf(m_spec.linesSql), m_search.params());
    m_lines->openEntryRow();
    showCount();
    // Browse mode: the grid is read-only and the page fields are unlocked.
    setEntering(false);
    glEnabledCheck();
}

void JournalScreen::showEvent(QShowEvent *event)
{
    TfrmZOI010::showEvent(event);
    // Focus goes to the first page field only on the first show, not when the window is shown
    // again.
    if (!m_started) {
        m_started = true;
        if (QWidget *first = m_search.firstField())
            first->setFocus();
    }
}

QWidget *JournalScreen::firstPageField() const { return m_search.firstField(); }

void JournalScreen::focusBrowse()
{
    if (QWidget *w = m_focus.browse ? m_focus.browse : firstPageField())
        w->setFocus();
}

bool JournalScreen::startClick(const JournalStart &start)
{
    // The button rule comes first: if it refuses, the choice is left untouched.
    if (!usable(startButton(start.objectName), this))
        return false;
    // If the field is not a combo box, or the code is not among its items, the current choice
    // stays and the entry starts anyway.
    if (auto *choice = qobject_cast<QComboBox *>(m_search.field(start.choiceField))) {
        if (const int at = choice->findData(start.choiceCode); at >= 0)
            choice->setCurrentIndex(at);
    }
    return bbtAddClick();
}

// ---------------------------------------------------------------- the page

Params JournalScreen::entryKey(int row) const
{
    // One pair per entry field, in spec order; a negative row gives empty values, which glDelete
    // treats as no entry.
    Params key;
    for (const QString &field : m_spec.entryFields)
        key.append({field, row >= 0 ? db::valueText(m_lineRecords->value(row, field)).trimmed() : QString()});
    return key;
}

Params JournalScreen::currentEntry() const
{
    const int row = m_lineRecords->currentRow();
    // On the trailing empty row with lines at rows 0 to 2, the key is row 0's; with no lines it is
    // row -1's, all empty.
    return entryKey(row >= 0 && m_lines->isLine(row) ? row : m_lines->lineRows().value(0, -1));
}

void JournalScreen::showCount()
{
    // The record count includes the trailing empty row.
    RecordCount = m_lineRecords->recordCount();
    ShowRecordCount();
}

void JournalScreen::showPage()
{
    m_lines->load(ScreenConnection(), m_spec.linesSql, m_search.params());
    m_lines->openEntryRow();
    // With no lines, the empty row that openEntryRow made current stays current.
    if (m_lines->lineCount() > 0)
        m_lineRecords->moveTo(0);
    showCount();
}

void JournalScreen::emptyPage()
{
    m_lines->clear();
    m_lines->openEntryRow();
    showCount();
}

// The fields naming the page, with their code searches, hold still while an
// entry is new: what is saved is the page the entry was started on.
void JournalScreen::setEntering(bool entering)
{
    m_linesGrid->setReadOnly(!entering);
    const QList<TPopupBtn *> buttons = findChildren<TPopupBtn *>();
    for (const ListSearchField &f : std::as_const(m_spec.page)) {
        QWidget *w = m_search.field(f.objectName);
        // Line edits stay focusable but read-only while entering; fields the spec marks readOnly
        // stay read-only in every mode; other widgets are disabled. Every page field is assumed to
        // exist.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(entering || f.readOnly);
        else
            w->setEnabled(!entering);
        // Code searches linked to a page field follow that field's lock.
        for (TPopupBtn *b : buttons) {
            if (b->LinkControl == w)
                b->setEnabled(!entering);
        }
    }
}

// ---------------------------------------------------------------- the cycle

void JournalScreen::glSelect()
{
    if (!AllHold(pageChecks()))
        return;
    showPage();
}

void JournalScreen::glInsert()
{
    // The grid is emptied and the page locked before startEntry, so the hook's defaults land on
    // the empty row.
    m_lines->clear();
    m_lines->openEntryRow();
    setEntering(true);
    startEntry();
    if (m_focus.insert)
        m_focus.insert->setFocus();
}

void JournalScreen::glSave()
{
    // Cleared first, so every early return reports an unsaved entry.
    SaveOK = false;
    if (!AllHold(pageChecks()))
        return;
    // A cell still being typed in is taken over before empty rows are dropped, so its text counts.
    m_linesGrid->commitEditing();
    m_lines->dropEntryRows();
    if (m_lines->lineCount() == 0) {
        // dropEntryRows also removed the trailing row; it is put back so the user can go on
        // typing.
        m_lines->openEntryRow();
        ShowInfo(m_spec.noLinesMessage);
        if (m_focus.noLines)
            m_focus.noLines->setFocus();
        return;
    }
    // Commit happens only after writeEntry returns; a throw skips it.
    try {
        db::Connection &conn = ScreenConnection();
        db::Transaction tx(conn);
        writeEntry(conn);
        tx.commit();
    } catch (const EUserExcept &refusal) {
        // Told once the transaction is over; the user goes on with the entry.
        m_lines->openEntryRow();
        ShowInfo(QString::fromUtf8(refusal.what()));
        return;
    } catch (...) {
        // The entry row is restored before the failure goes on to the caller.
        m_lines->openEntryRow();
        throw;
    }
    setEntering(false);
    SaveOK = true;
    WorkMode = wmBrowse;
    showPage();
    focusBrowse();
}

void JournalScreen::glCancel()
{
    // The cell being typed in is closed first; emptyPage then discards the unsaved lines.
    m_linesGrid->commitEditing();
    setEntering(false);
    emptyPage();
    focusBrowse();
}

bool JournalScreen::glDelete()
{
    const Params key = currentEntry();
    // Any empty key value, such as when the page has no lines, ends the delete without asking.
    if (std::any_of(key.cbegin(), key.cend(), [](const auto &p) { return p.second.isEmpty(); }))
        return false;
    // The screen's own refusal comes before the question, so a refused delete asks nothing.
    if (refuseDelete(key) || !Confirm(m_spec.deleteQuestion))
        return false;
    try {
        db::Connection &conn = ScreenConnection();
        db::Transaction tx(conn);
        removeEntry(conn, key);
        tx.commit();
    } catch (const EUserExcept &refusal) {
        ShowInfo(QString::fromUtf8(refusal.what()));
        return false;
    }
    emptyPage();
    return true;
}

bool JournalScreen::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Enter in the line panel's last field applies the line only while inserting and is consumed;
    // every other key goes to the base.
    if (control == m_focus.lastLineField && WorkMode == wmInsert && IsEnterKey(*event)) {
        m_lines->apply();
        return true;
    }
    return TfrmZOI010::glOnKeyDown(control, event);
}

void JournalScreen::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    // Only mask edits inside the search panel get the date check.
    if (auto *date = qobject_cast<widgets::MaskEdit *>(control); date && m_search.contains(control))
        kit::CheckDateOnLeave(date);
}

#include "moc_JournalScreen.cpp"
