/*
 * Wires declared code searches to a form. install resolves each Lookup's target controls (or
 * record-set fields), finds or creates its popup button beside the code field, gives the button
 * its statements and column layout, and keeps one Entry per button. The form's handlers pass F1,
 * entering and leaving the typed field to keyDown, entered and left, which either clear the filled
 * fields or run the button's full or typed search. The button's afterClick signal comes back to
 * picked, which copies the returned values, runs the screen's handler and moves the focus. m_busy
 * is set around each search, so events raised while the search runs are not handled a second time.
 */
#include "framework/Lookups.h"
#include "db/Catalogue.h"
#include "framework/ErrorDisplay.h"
#include "framework/PopupWnd.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

// One installed lookup. m_entries owns it through a unique_ptr, so the raw pointer captured by the
// afterClick connection stays valid for as long as the Lookups object lives.
struct Lookups::Entry {
    Lookup decl;
    TPopupBtn *button = nullptr;
    QVector<QPointer<QWidget>> controls;   // per value of `into`; null for a record field or a skipped value
    QPointer<QWidget> typed;
    bool searchPanel = false;              // works in every mode
    // Together with pickedValues this lets stillPicked skip the search for a code that is retyped
    // unchanged.
    QString picked;                        // the typed field's text after the last pick
    QStringList pickedValues;              // what the last pick left in every filled field
    bool leaving = false;                  // the running click came from leaving the typed field
};

namespace {

QString trimmedText(const QWidget *control) { return ControlText(control).trimmed(); }

// Only a line edit can count as read-only; a combo box or any other control never does.
bool isReadOnly(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->isReadOnly();
    return false;
}

bool liesOn(const QWidget *w, const QString &panelName)
{
    // Only the ancestors are tested, never w itself; a null w gives false.
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (p->objectName() == panelName)
            return true;
    }
    return false;
}

// The layout that holds `w` itself, searched from `root` down.
QLayout *layoutHolding(QLayout *root, QWidget *w)
{
    // Depth-first through nested layouts. itemAt(i)->layout() is null for a widget item, and the
    // null check here ends that branch.
    if (!root)
        return nullptr;
    if (root->indexOf(w) >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i) {
        if (QLayout *found = layoutHolding(root->itemAt(i)->layout(), w))
            return found;
    }
    return nullptr;
}

// Typed text longer than the column it is matched against ("A.ITEM_NAME":
// the widest text column of that name in the catalogue) can match nothing.
void limitToColumn(QWidget *typed, const QString &search)
{
    auto *line = qobject_cast<QLineEdit *>(typed);
    // An editable combo is limited through its own line edit. A non-editable one has none, so line
    // stays null and nothing is limited.
    if (auto *combo = qobject_cast<QComboBox *>(typed))
        line = combo->lineEdit();
    // Example: "A.ITEM_NAME" gives "ITEM_NAME". If the widest text column of that name holds 100
    // and the edit allows 32767, the limit becomes 100. If no table has the column, widest stays 0
    // and the limit is left as it was.
    const QString column = search.section(u'.', -1);
    int widest = 0;
    for (const db::Table &table : db::tables()) {
        const db::Column *c = db::findColumn(table, column);
        if (c && c->type == db::ColumnType::Text)
            widest = std::max(widest, c->size);
    }
    if (line && widest > 0 && widest < line->maxLength())
        line->setMaxLength(widest);
}

// Puts a new button right of `anchor`: into its box layout, into the free
// grid cell to its right, or else beside it by position.
void placeBeside(TPopupBtn *button, QWidget *anchor)
{
    QWidget *parent = anchor->parentWidget();
    // The button is reparented first so that the fallback move below uses the same coordinates as
    // anchor->geometry().
    button->setParent(parent);
    QLayout *layout = layoutHolding(parent ? parent->layout() : nullptr, anchor);
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        box->insertWidget(box->indexOf(anchor) + 1, button);
        return;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row, col, rows, cols;
        grid->getItemPosition(grid->indexOf(anchor), &row, &col, &rows, &cols);
        // col + cols is the cell just past the anchor's span. An anchor at column 1 spanning 2
        // columns gives column 3, used only when that cell is empty.
        if (!grid->itemAtPosition(row, col + cols)) {
            grid->addWidget(button, row, col + cols);
            return;
        }
    }
    // Without a layout, a child added to an already visible parent stays hidden until shown.
    button->move(anchor->geometry().right() + 1, anchor->y());
    button->show();
}

} // namespace

QString ControlText(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return {};
}

void SetControlText(QWidget *control, const QString &text)
{
    if (auto *dbe = qobject_cast<widgets::DbEdit *>(control)) {
        widgets::RecordSet *records = dbe->recordSet();
        const int f = records ? records->fieldIndex(dbe->fieldName()) : -1;
        if (f >= 0 && records->currentRow() >= 0) {
            QVariant value;
            if (!text.isEmpty())
                value = records->field(f).kind == widgets::FieldKind::Number ? QVariant(text.toDouble()) : QVariant(text);
            records->setValue(dbe->fieldName(), value);
            dbe->refresh();
            return;
        }
    }
    if (auto *num = qobject_cast<widgets::NumEdit *>(control)) {
        num->setValue(text.toDouble());
    } else if (auto *mask = qobject_cast<widgets::MaskEdit *>(control)) {
        mask->setPlainText(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    }
}

Lookups::Lookups(QWidget *form, std::function<bool()> editing)
    : QObject(form), m_form(form), m_editing(std::move(editing))
{
}

Lookups::~Lookups() = default;

TPopupBtn *Lookups::install(const Lookup &lookup)
{
    auto entry = std::make_unique<Entry>();
    entry->decl = lookup;
    auto fail = [&lookup](const QString &what) {
        throw std::invalid_argument(QStringLiteral("lookup %1: %2").arg(lookup.button, what).toStdString());
    };
    for (const QString &name : lookup.into) {
        // A name that is no control on the form is kept as a null entry when options.records is
        // set; it is then read and written as a field of that record set.
        QWidget *control = name.isEmpty() ? nullptr : m_form->findChild<QWidget *>(name);
        if (!name.isEmpty() && !control && !lookup.options.records)
            fail(QStringLiteral("no control named %1").arg(name));
        entry->controls.append(control);
    }
    // Code searches type into [0], Name searches into [1]. controls.value gives null when into is
    // shorter, and the check below then fails.
    const int typedIndex = lookup.typedIn == TypedIn::Code ? 0 : 1;
    entry->typed = entry->controls.value(typedIndex);
    QString unused;
    if (!entry->typed || !TPopupBtn::linkText(entry->typed, &unused))
        fail(QStringLiteral("the typed field must be an edit or a combo box"));
    entry->searchPanel = liesOn(entry->typed, QStringLiteral("panSearch"));
    limitToColumn(entry->typed, lookup.search);

    TPopupBtn *button = m_form->findChild<TPopupBtn *>(lookup.button);
    if (!button) {
        button = new TPopupBtn;
        button->setObjectName(lookup.button);
        // The anchor is the code control, or the typed field when [0] is a record field or
        // skipped.
        placeBeside(button, entry->controls.value(0) ? entry->controls.value(0).data() : entry->typed.data());
    }
    button->SQL = popup::clauseLines(lookup.sql);
    // The typed search uses options.linkSql when given, else a prefix statement derived from sql
    // and search; with neither, the button gets no link statement.
    const QString linkSql = !lookup.options.linkSql.isEmpty() ? lookup.options.linkSql
        : !lookup.search.isEmpty()                          ? popup::prefixStatement(lookup.sql, lookup.search)
                                                             : QString();
    button->LinkSQL = linkSql.isEmpty() ? QStringList() : popup::clauseLines(linkSql);
    button->LinkControl = entry->typed;
    button->ColumnTitles = lookup.titles;
    button->ColumnWidths = lookup.widths;
    button->ReferDialogAlign = lookup.options.align;
    entry->button = button;

    Entry *raw = entry.get();
    connect(button, &TPopupBtn::afterClick, this, [this, raw] { picked(*raw); });
    // A click on the button itself: the full list, as F1 does.
    m_entries.push_back(std::move(entry));
    return button;
}

TPopupBtn *Lookups::button(const QString &objectName) const
{
    for (const auto &e : m_entries) {
        if (e->button->objectName() == objectName)
            return e->button;
    }
    return nullptr;
}

bool Lookups::active(const Entry &entry) const { return entry.searchPanel || m_editing(); }

QString Lookups::value(const Entry &entry, int index) const
{
    // Control text first; otherwise the record field's text; otherwise empty.
    if (QWidget *control = entry.controls.value(index))
        return ControlText(control);
    const QString name = entry.decl.into.value(index);
    widgets::RecordSet *records = entry.decl.options.records;
    return records && !name.isEmpty() ? records->text(name) : QString();
}

QStringList Lookups::values(const Entry &entry) const
{
    QStringList all;
    for (int i = 0; i < entry.decl.into.size(); ++i)
        all << value(entry, i);
    return all;
}

// The same code typed again needs no search only while the fields still hold
// what its pick gave them: a screen that cleared them (a new document) needs
// the name and the rest again.
bool Lookups::stillPicked(const Entry &entry, const QString &typed) const
{
    // Example: the user picked "A01", leaving "A01" and its name. Retyping "A01" runs no search.
    // If the screen has since emptied the name, the stored values differ and the search runs
    // again.
    return typed == entry.picked && values(entry) == entry.pickedValues;
}

void Lookups::setValue(Entry &entry, int index, const QString &value)
{
    if (QWidget *control = entry.controls.value(index)) {
        SetControlText(control, value);
        return;
    }
    const QString name = entry.decl.into.value(index);
    widgets::RecordSet *records = entry.decl.options.records;
    // Does nothing when the record set has no current row or no such field.
    if (records && !name.isEmpty() && records->currentRow() >= 0 && records->fieldIndex(name) >= 0)
        records->setValue(name, value.isEmpty() ? QVariant() : QVariant(value));
}

void Lookups::clear(Entry &entry, bool keepTyped)
{
    for (int i = 0; i < entry.decl.into.size(); ++i) {
        // Used when entering a name field: the text the user is about to edit stays, everything
        // else is emptied.
        if (keepTyped && entry.controls.value(i) == entry.typed)
            continue;
        setValue(entry, i, QString());
    }
    entry.picked.clear();
    entry.pickedValues.clear();
    // afterClear runs on every clear, even when the fields were already empty.
    if (entry.decl.options.afterClear)
        entry.decl.options.afterClear();
}

void Lookups::run(Entry &entry, bool typed, bool leaving)
{
    // While the button's list is open, focus changes would otherwise call entered or left again.
    // leaving is reset afterwards, so picked sees it only for an afterClick raised before this
    // call returns.
    m_busy = true;
    entry.leaving = leaving;
    if (typed)
        entry.button->SearchByLink();
    else
        entry.button->Click();
    entry.leaving = false;
    m_busy = false;
}

bool Lookups::keyDown(QWidget *control, QKeyEvent *event)
{
    // Only an unmodified F1 counts. The first entry owning the control, whose button is enabled,
    // takes it.
    if (m_busy || event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier)
        return false;
    for (const auto &e : m_entries) {
        const bool own = control == e->typed || control == e->controls.value(0) || control == e->controls.value(1);
        if (own && e->button->isEnabled()) {
            run(*e, false, false);
            return true;
        }
    }
    return false;
}

void Lookups::entered(QWidget *control)
{
    if (m_busy)
        return;
    for (const auto &e : m_entries) {
        if (e->decl.typedIn == TypedIn::Name && control == e->typed && active(*e) && !isReadOnly(control)
            && e->button->isEnabled())
            clear(*e, true);
    }
}

void Lookups::left(QWidget *control)
{
    if (m_busy)
        return;
    for (const auto &e : m_entries) {
        // Skipped for other controls, for an inactive lookup (off the search panel outside insert
        // or edit), and for a read-only or disabled field.
        if (control != e->typed || !active(*e) || isReadOnly(control) || !control->isEnabled())
            continue;
        const QString text = trimmedText(control);
        if (text.isEmpty()) {
            clear(*e, false);
        } else if (e->decl.typedIn == TypedIn::Code ? !stillPicked(*e, text) : value(*e, 0).trimmed().isEmpty()) {
            run(*e, true, true);
        }
    }
}

void Lookups::picked(Entry &entry)
{
    TPopupBtn &button = *entry.button;
    // The list was closed without a pick, or the typed search settled on no row.
    if (button.ModalResult != QDialog::Accepted) {
        // Typed text the search did not settle on a row names nothing: the
        // lookup's fields are emptied, so that it is never stored and the
        // save's "반드시 입력" check catches the field.
        if (entry.leaving)
            clear(entry, false);
        return;
    }
    // Copies min(into, ReturnValue) values; any extra returned values are ignored.
    for (int i = 0; i < entry.decl.into.size() && i < button.ReturnValue.size(); ++i)
        setValue(entry, i, button.ReturnValue.at(i).trimmed());
    entry.picked = trimmedText(entry.typed);
    const bool handled = !entry.decl.options.afterPick || RunUserAction([&] { entry.decl.options.afterPick(button); });
    entry.pickedValues = values(entry);   // as the screen's own handler left them
    // When the screen's handler did not finish (RunUserAction returned false), the focus stays
    // where it is.
    if (!handled)
        return;

    QWidget *target = entry.decl.options.focusAfter.isEmpty()
        ? nullptr
        : m_form->findChild<QWidget *>(entry.decl.options.focusAfter);
    if (entry.leaving) {
        // The focus is on its way elsewhere already; only a named field
        // takes it, once that move has ended.
        if (target)
            QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
        return;
    }
    if (!target)
        target = nextField(entry);
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

// The next tab stop after the typed field, passing over the lookup's own
// read-only fields (the name shown beside a code).
QWidget *Lookups::nextField(const Entry &entry) const
{
    QWidget *from = entry.typed;
    // Walks the focus chain once round, stopping if it comes back to the typed field.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!m_form->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(m_form))
            continue;
        if (entry.controls.contains(w) && isReadOnly(w))
            continue;
        return w;
    }
    return nullptr;
}

#include "moc_Lookups.cpp"
