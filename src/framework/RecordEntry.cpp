/*
 * Builds a master-data entry screen from a RecordEntrySpec. One record set feeds the grid, the
 * search fields become parameters of the list statement, and the input fields become data-aware
 * edits or combo, date and memo controls. showRecord copies the current record into the controls
 * that are not edits, and bindControl writes user changes back. m_showing stops those two from
 * feeding each other. The gl… overrides run the shared cycle: select, insert or edit, then a
 * validated save that checks duplicates and writes inside a transaction, and a confirmed delete.
 * m_spec.inputs, m_controls and m_inputs are parallel lists with the same index.
 */
#include "framework/RecordEntry.h"
#include "db/Catalogue.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/PopupBtn.h"
#include "framework/Records.h"
#include "framework/TreePanel.h"
#include "framework/ZZH020.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The table the screen's records are written to (its insert statement's).
const db::Table *writtenTable(const QString &insertSql)
{
    // Static, so the pattern is compiled once. It captures the first word after INSERT INTO in any
    // case and spacing: "insert  into T_X (A) …" gives T_X.
    static const QRegularExpression into(QStringLiteral("INSERT\\s+INTO\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = into.match(insertSql);
    // No match, or a table that findTable does not know, gives null; limitToColumn then keeps the
    // declared length.
    return match.hasMatch() ? db::findTable(match.captured(1)) : nullptr;
}

// A field takes no more characters than its column of the written table
// holds, whatever the screen declares: more could never be stored.
void limitToColumn(QLineEdit *edit, const db::Table *table, const QString &field, int declared)
{
    const db::Column *column = table ? db::findColumn(*table, field) : nullptr;
    int length = declared;
    // Worked cases: declared 20 with a text column of size 10 gives 10; declared 0 with size 10
    // gives 10; a non-text or unsized column keeps the declared value.
    if (column && column->type == db::ColumnType::Text && column->size > 0)
        length = declared > 0 ? std::min(declared, column->size) : column->size;
    // A length of 0 leaves the edit's own maximum unchanged.
    if (length > 0)
        edit->setMaxLength(length);
}

// The suffix test ignores case: "dept_code" counts, but "CODE" alone does not.
bool isCode(const QString &field) { return field.endsWith(QLatin1String("_CODE"), Qt::CaseInsensitive); }

} // namespace

RecordEntryScreen::RecordEntryScreen(const QString &programId, RecordEntrySpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    panMaster->hide();
    m_records = new widgets::RecordSet(this);
    // The fields exist before the first search, so that a new record can be
    // entered into an empty list.
    QVector<widgets::Field> fields;
    // Adds each name once, as text, in first-seen order. The comparison is case-sensitive, so
    // "dept_code" and "DEPT_CODE" would become two fields.
    auto addField = [&fields](const QString &name) {
        for (const widgets::Field &f : std::as_const(fields)) {
            if (f.name == name)
                return;
        }
        fields.append({name, widgets::FieldKind::Text, {}});
    };
    for (const widgets::GridColumn &c : std::as_const(m_spec.columns))
        addField(c.field);
    for (const InputField &f : std::as_const(m_spec.inputs)) {
        addField(f.field);
        if (!f.nameField.isEmpty())
            addField(f.nameField);
    }
    for (const CheckField &c : std::as_const(m_spec.checks))
        addField(c.field);
    for (const QString &name : std::as_const(m_spec.hiddenFields))
        addField(name);
    // Field order: grid columns, then inputs with their name fields, then checks, then hidden
    // fields.
    m_records->setFields(fields);
    m_grid = new widgets::DataGrid(panDisplay);
    m_grid->setObjectName(QStringLiteral("RealDBGrid"));
    m_grid->setRowSelect(true);
    m_grid->setColumns(m_spec.columns);
    m_grid->setRecordSet(m_records);
    panDisplay->layout()->addWidget(m_grid);
    setListRecords(m_records);
    if (m_spec.history)
        OfferDocumentHistory(this, m_grid, m_records, *m_spec.history);
    setExcelGrid(m_grid);
    buildSearchPanel();
    buildInputPanel();
    // A scroll or a layout reset puts the new current row into the non-edit controls.
    connect(m_records, &widgets::RecordSet::afterScroll, this, [this] { showRecord(); });
    connect(m_records, &widgets::RecordSet::layoutReset, this, [this] { showRecord(); });
    // Skipped while m_showing is set, so a value a control has just written does not redraw that
    // same control, for example a Suggest box while the user is typing.
    connect(m_records, &widgets::RecordSet::fieldChanged, this, [this] {
        if (!m_showing)
            showRecord();
    });
    // Needs both panels built first: it walks m_searchChoices and m_controls by position and
    // finishes with showRecord.
    reloadChoices();
    if (m_spec.listKeys)
        connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, [this] { bbtEditClick(); });
    // Called last, once every panel, control and connection exists.
    FormCreate();
}

void RecordEntryScreen::buildSearchPanel()
{
    // Counts insert positions, so the label/control pairs go in declared order ahead of anything
    // the search layout already holds.
    int at = 0;
    for (const SearchField &f : std::as_const(m_spec.search)) {
        auto *label = new QLabel(f.label, panSearch);
        if (!f.choices.isEmpty() || !f.choicesSql.isEmpty()) {
            auto *choice = new QComboBox(panSearch);
            choice->setObjectName(f.objectName);
            // The "param" property is what glSelect, searchField and searchChoice read back.
            choice->setProperty("param", f.param);
            label->setBuddy(choice);
            m_searchLayout->insertWidget(at++, label);
            m_searchLayout->insertWidget(at++, choice);
            m_searchChoices.append(choice);
            continue;
        }
        auto *edit = new QLineEdit(panSearch);
        edit->setObjectName(f.objectName);
        edit->setProperty("param", f.param);
        // The parameter name is used as the column name of the written table, so only a parameter
        // named like a column of that table is limited.
        limitToColumn(edit, writtenTable(m_spec.insertSql), f.param, f.maxLength);
        if (f.upperCase) {   // a code
            kit::TypeInCapitals(edit);
            kit::CodeCharacters(edit);
        }
        label->setBuddy(edit);
        m_searchLayout->insertWidget(at++, label);
        m_searchLayout->insertWidget(at++, edit);
        m_searchFields.append(edit);
    }
}

QLineEdit *RecordEntryScreen::searchField(const QString &param) const
{
    // Returns the first edit whose parameter matches exactly, or null.
    for (QLineEdit *e : m_searchFields) {
        if (e->property("param").toString() == param)
            return e;
    }
    return nullptr;
}

QComboBox *RecordEntryScreen::searchChoice(const QString &param) const
{
    for (QComboBox *c : m_searchChoices) {
        if (c->property("param").toString() == param)
            return c;
    }
    return nullptr;
}

namespace {

// The fixed entries, then the statement's rows: code and text, or one
// column that is both.
void fillChoices(QComboBox *box, const QVector<ListChoice> &fixed, const QString &sql)
{
    // Blocks signals so that clearing and refilling a bound Choice box sends no
    // currentIndexChanged, which would otherwise write into the record.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const ListChoice &c : fixed)
        box->addItem(c.text, c.code);
    if (sql.isEmpty())
        return;
    db::Query q(ScreenConnection(), sql);
    q.exec();
    // With two or more columns, column 0 is the code and column 1 the text. With one column, that
    // value is both.
    const bool pairs = q.columns().size() > 1;
    while (q.next())
        box->addItem(q.text(pairs ? 1 : 0), q.text(0));
}

} // namespace

void RecordEntryScreen::reloadChoices()
{
    // Advances only for fields that have choices, matching the order in which buildSearchPanel
    // appended the combo boxes.
    int next = 0;
    for (const SearchField &f : std::as_const(m_spec.search)) {
        if (f.choices.isEmpty() && f.choicesSql.isEmpty())
            continue;
        QComboBox *box = m_searchChoices.at(next++);
        fillChoices(box, f.choices, f.choicesSql);
        // Search lists start on their first entry, or on none when they are empty.
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
    for (int i = 0; i < m_spec.inputs.size(); ++i) {
        const InputField &f = m_spec.inputs.at(i);
        if (f.kind == InputField::Choice || f.kind == InputField::Suggest)
            fillChoices(static_cast<QComboBox *>(m_controls.at(i)), f.choices, f.choicesSql);
    }
    showRecord();
}

QWidget *RecordEntryScreen::makeControl(const InputField &f)
{
    // Kept in a local so that constData stays valid through the kit calls.
    const QByteArray name = f.objectName.toLatin1();
    switch (f.kind) {
    case InputField::Choice: {
        auto *box = new QComboBox(panInput);
        box->setObjectName(f.objectName);
        return box;
    }
    case InputField::Suggest:
        return kit::ComboBox(panInput, name.constData(), {}, f.maxLength);
    case InputField::Date:
        return kit::DateBox(panInput, name.constData());
    case InputField::Memo:
        return kit::MemoBox(panInput, name.constData(), kit::NewLines, f.maxLength);
    case InputField::Edit:
        // Edit returns null, which tells buildInputPanel to build a DbEdit instead.
        break;
    }
    return nullptr;
}

// What the user does in the control goes into the current record at once,
// as a data-aware edit writes it.
void RecordEntryScreen::bindControl(QWidget *control, const InputField &f)
{
    const QString field = f.field;
    const auto write = [this, field](const QVariant &value) {
        // Does nothing while showRecord is filling the controls, or when there is no current row
        // to write to.
        if (m_showing || m_records->currentRow() < 0)
            return;
        // Sets m_showing so that the fieldChanged signal from setValue does not send showRecord
        // back into this control.
        const QScopedValueRollback writing(m_showing, true);
        // An empty text is stored as NULL: a cleared memo or a combo with nothing chosen writes no
        // empty string.
        const bool empty = value.isNull() || value.toString().isEmpty();
        m_records->setValue(field, empty ? QVariant() : value);
    };
    switch (f.kind) {
    case InputField::Choice: {
        auto *box = static_cast<QComboBox *>(control);
        // currentData is the entry's code. An index of -1 gives an invalid variant, which is
        // stored as NULL.
        connect(box, &QComboBox::currentIndexChanged, this, [box, write] { write(box->currentData()); });
        break;
    }
    case InputField::Suggest: {
        auto *box = static_cast<QComboBox *>(control);
        connect(box, &QComboBox::currentTextChanged, this, [write](const QString &text) { write(text.trimmed()); });
        break;
    }
    case InputField::Date: {
        auto *date = static_cast<widgets::MaskEdit *>(control);
        // textEdited fires only on user typing, not when showRecord sets the text.
        connect(date, &QLineEdit::textEdited, this, [date, write] { write(date->dateText()); });
        break;
    }
    case InputField::Memo: {
        auto *memo = static_cast<widgets::MemoEdit *>(control);
        // textChanged also fires on setPlainText from showRecord; the m_showing check in write
        // covers that case.
        connect(memo, &QPlainTextEdit::textChanged, this, [memo, write] { write(memo->toPlainText()); });
        break;
    }
    case InputField::Edit:
        break;
    }
}

// The controls that are no data-aware edits show the current record.
void RecordEntryScreen::showRecord()
{
    // The rollback restores the previous flag on exit, so a nested call leaves it set for its
    // caller.
    const QScopedValueRollback showing(m_showing, true);
    for (int i = 0; i < m_spec.inputs.size(); ++i) {
        const InputField &f = m_spec.inputs.at(i);
        // With no current row, every control is shown empty. Values are trimmed, so padded
        // fixed-width text still matches a combo code.
        const QString value = m_records->currentRow() >= 0 ? m_records->text(f.field).trimmed() : QString();
        QWidget *control = m_controls.at(i);
        switch (f.kind) {
        case InputField::Choice: {
            auto *box = static_cast<QComboBox *>(control);
            // findData gives -1 for a code that none of the entries has, so nothing is shown as
            // chosen.
            box->setCurrentIndex(value.isEmpty() ? -1 : box->findData(value));
            break;
        }
        case InputField::Suggest:
            if (static_cast<QComboBox *>(control)->currentText() != value)
                static_cast<QComboBox *>(control)->setEditText(value);
            break;
        case InputField::Date:
            if (value.isEmpty())
                static_cast<widgets::MaskEdit *>(control)->clear();
            else
                static_cast<widgets::MaskEdit *>(control)->setPlainText(value);
            break;
        case InputField::Memo:
            if (static_cast<widgets::MemoEdit *>(control)->toPlainText() != value)
                static_cast<widgets::MemoEdit *>(control)->setPlainText(value);
            break;
        case InputField::Edit:
            // Edits are DbEdits bound to the record set, so they show the record without help.
            break;
        }
    }
}

QWidget *RecordEntryScreen::control(const QString &field) const
{
    // Declared inputs are matched first, ignoring case. A name field is found only through
    // input().
    for (int i = 0; i < m_spec.inputs.size(); ++i)
        if (m_spec.inputs.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return m_controls.at(i);
    return input(field);
}

void RecordEntryScreen::buildInputPanel()
{
    auto *layout = m_inputLayout = new QGridLayout(panInput);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setVerticalSpacing(6);
    // Looked up once for all fields.
    const db::Table *written = writtenTable(m_spec.insertSql);
    int row = 0;
    for (const InputField &f : std::as_const(m_spec.inputs)) {
        auto *label = new QLabel(f.label, panInput);
        if (QWidget *control = makeControl(f)) {
            bindControl(control, f);
            label->setBuddy(control);
            layout->addWidget(label, row, 0);
            layout->addWidget(control, row, 1);
            if (!f.note.isEmpty())
                layout->addWidget(new QLabel(f.note, panInput), row, 2);
            // A null entry in m_inputs keeps the index parallel to m_controls and m_spec.inputs.
            m_inputs.append(nullptr);
            m_controls.append(control);
            ++row;
            continue;
        }
        auto *edit = new widgets::DbEdit(m_records, f.field, panInput);
        edit->setObjectName(f.objectName);
        limitToColumn(edit, written, f.field, f.maxLength);
        if (isCode(f.field) && !f.freeText)
            kit::CodeCharacters(edit);
        // The hint takes priority over the note as tool tip.
        edit->setToolTip(f.hint.isEmpty() ? f.note : f.hint);
        edit->setReadOnly(f.readOnly);
        label->setBuddy(edit);
        layout->addWidget(label, row, 0);
        if (f.nameField.isEmpty()) {
            layout->addWidget(edit, row, 1);
        } else {
            // Code and name share the cell; a lookup puts its button between them.
            auto *name = new widgets::DbEdit(m_records, f.nameField, panInput);
            name->setObjectName(f.nameObjectName);
            // The partner filled by the lookup is never typed into: Enter passes it by.
            widgets::DbEdit *filled = f.typedByName ? edit : name;
            filled->setReadOnly(true);
            filled->setFocusPolicy(Qt::NoFocus);
            if (f.typedByName)
                label->setBuddy(name);
            auto *pair = new QHBoxLayout;
            pair->setContentsMargins(0, 0, 0, 0);
            // The code gets one part of the cell's width and the name two.
            pair->addWidget(edit, 1);
            pair->addWidget(name, 2);
            layout->addLayout(pair, row, 1);
            m_names.append(name);
        }
        if (!f.note.isEmpty())
            layout->addWidget(new QLabel(f.note, panInput), row, 2);
        m_inputs.append(edit);
        m_controls.append(edit);
        ++row;
    }
    for (const CheckField &c : std::as_const(m_spec.checks)) {
        auto *box = new widgets::DbCheckBox(m_records, c.field, c.checkedValue, c.uncheckedValue, c.caption, panInput);
        box->setObjectName(c.objectName);
        // Check boxes sit in column 1, one per row, below the inputs.
        layout->addWidget(box, row++, 1);
        m_checks.append(box);
    }
    // Row 100 takes the spare height, which keeps the rows at the top of the panel.
    layout->setRowStretch(100, 1);
    layout->setColumnStretch(1, 1);
}

widgets::DbEdit *RecordEntryScreen::input(const QString &field) const
{
    // Input edits are searched before name edits, ignoring case, and the null entries for non-edit
    // controls are skipped.
    for (const QList<widgets::DbEdit *> *edits : {&m_inputs, &m_names}) {
        for (widgets::DbEdit *e : *edits) {
            if (e && e->fieldName().compare(field, Qt::CaseInsensitive) == 0)
                return e;
        }
    }
    return nullptr;
}

widgets::DbCheckBox *RecordEntryScreen::check(const QString &field) const
{
    for (widgets::DbCheckBox *c : m_checks) {
        if (c->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

void RecordEntryScreen::setKeyEditable(bool editable)
{
    // Does nothing when the key has no DbEdit, for example when it is declared as a combo box.
    widgets::DbEdit *key = input(m_spec.keyField);
    if (!key)
        return;
    bool alwaysReadOnly = false;   // a key the save builds is never typed
    for (const InputField &f : std::as_const(m_spec.inputs))
        alwaysReadOnly = alwaysReadOnly || (f.field == m_spec.keyField && f.readOnly);
    key->setReadOnly(!editable || alwaysReadOnly);
    // A locked key must not be changed through its code search either.
    for (TPopupBtn *button : findChildren<TPopupBtn *>()) {
        if (button->LinkControl == key)
            button->setEnabled(editable);
    }
}

QHash<QString, QString> RecordEntryScreen::currentValues() const
{
    QHash<QString, QString> values;
    for (const widgets::Field &f : m_records->fields())
        values.insert(f.name.toUpper(), m_records->text(f.name));
    return values;
}

void RecordEntryScreen::execFromRecord(const QString &sql, const QHash<QString, QString> &old)
{
    db::Query q(ScreenConnection(), sql);
    Params extra;
    for (const QString &name : q.parameterNames()) {
        // The test is case-sensitive. :OLD_DEPT_CODE takes old["DEPT_CODE"], and a key that is
        // missing gives an empty string.
        if (name.startsWith(QLatin1String("OLD_")))
            extra.append({name, old.value(name.mid(4))});
    }
    // The :OLD_ values are passed as extra parameters beside those bound from the record.
    BindFromRecord(q, *m_records, extra);
    q.exec();
}

void RecordEntryScreen::glSelect()
{
    Params params;
    // Edits pass their text untrimmed and list boxes their chosen code, edits first.
    for (QLineEdit *e : std::as_const(m_searchFields))
        params.append({e->property("param").toString(), e->text()});
    for (QComboBox *c : std::as_const(m_searchChoices))
        params.append({c->property("param").toString(), c->currentData().toString()});
    listRows(m_spec.selectSql, params);
}

TreePanel *RecordEntryScreen::addTree(const QString &viewSql, const QString &treeColumn, const QString &keyColumn,
                                      std::function<void(const QString &key)> onNode)
{
    m_tree = new TreePanel(viewSql, treeColumn, keyColumn, panDisplay);
    m_tree->setObjectName(QStringLiteral("panTree"));
    m_tree->setFixedWidth(260);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The cast relies on panDisplay being laid out by a QVBoxLayout.
    auto *display = static_cast<QVBoxLayout *>(panDisplay->layout());
    // Takes the grid out of the vertical layout so it can sit to the right of the 260-pixel tree
    // in the new row.
    display->removeWidget(m_grid);
    row->addWidget(m_tree);
    row->addWidget(m_grid, 1);
    display->addLayout(row, 1);
    // The node's second argument is ignored, and the callback is moved into the lambda.
    OnUserAction(m_tree, &TreePanel::nodeSelected, this, [onNode = std::move(onNode)](const QString &key, int) { onNode(key); });
    OnUserAction(m_tree, &TreePanel::redrawRequested, this, [this] { redrawTree(); });
    // The tree is drawn at once, without waiting for a user action.
    redrawTree();
    return m_tree;
}

void RecordEntryScreen::redrawTree()
{
    if (m_tree)
        m_tree->redraw(ScreenConnection());
}

void RecordEntryScreen::listRows(const QString &sql, const Params &params)
{
    // RecordCount takes the count that OpenRecords returns.
    RecordCount = OpenRecords(*m_records, ScreenConnection(), sql, params);
    ShowRecordCount();
}

void RecordEntryScreen::removeRecord(const QHash<QString, QString> &current) { execFromRecord(m_spec.deleteSql, current); }

// A date left with eight digits that are no day is emptied (and said so), and
// so is its field.
void RecordEntryScreen::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    auto *date = qobject_cast<widgets::MaskEdit *>(control);
    // Acts only on date boxes among the declared inputs, and never in browse mode.
    if (!date || WorkMode == wmBrowse || !m_controls.contains(control))
        return;
    if (!kit::CheckDateOnLeave(date) && m_records->currentRow() >= 0)
        m_records->setValue(m_spec.inputs.at(int(m_controls.indexOf(control))).field, QVariant());
}

bool RecordEntryScreen::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // Enter, Return and Delete on the grid are consumed here; every other key goes to the base
    // class.
    if (m_spec.listKeys && control == m_grid) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            bbtEditClick();
            return true;
        }
        if (event->key() == Qt::Key_Delete) {
            bbtDeleteClick();
            return true;
        }
    }
    return TfrmZOI010::glOnKeyDown(control, event);
}

namespace {

bool typedInto(const QWidget *control)
{
    const auto *edit = qobject_cast<const QLineEdit *>(control);
    // Controls that are not line edits (combos, memos) count as typeable, while read-only edits
    // such as a locked key or a looked-up name are skipped.
    return !edit || !edit->isReadOnly();
}

} // namespace

void RecordEntryScreen::glInsert()
{
    // The new record must exist before the controls are cleared and the defaults are written.
    m_records->append();
    {
        // Emptying the panel is no user's choice: the new record stays empty.
        const QScopedValueRollback clearing(m_showing, true);
        // m_showing makes the bound controls ignore the signals that clearing sends.
        ClearPanel(panInput);
    }
    for (const InputField &f : std::as_const(m_spec.inputs))
        if (!f.newValue.isNull())
            m_records->setValue(f.field, f.newValue);
    // Shows the newValue defaults in the non-edit controls.
    showRecord();
    for (QWidget *c : std::as_const(m_controls)) {
        if (typedInto(c)) {
            c->setFocus();
            break;
        }
    }
}

void RecordEntryScreen::glEdit()
{
    // Captured before edit() so that the update's :OLD_ parameters and oldKey() see the row as it
    // was.
    m_oldKey = m_records->text(m_spec.keyField);
    m_oldValues = currentValues();
    m_records->edit();
    setKeyEditable(false);
    for (QWidget *c : std::as_const(m_controls)) {
        if (typedInto(c)) {
            c->setFocus();
            break;
        }
    }
}

bool RecordEntryScreen::validate()
{
    // Fields are checked in declared order and the first failure wins; a missing value is reported
    // before an unknown one. With values {"Y","N"}, the text "y" is refused with valuesMessage.
    for (int i = 0; i < m_spec.inputs.size(); ++i) {
        const InputField &f = m_spec.inputs.at(i);
        const QString text = m_records->text(f.field).trimmed();
        const bool missing = !f.requiredMessage.isEmpty() && text.isEmpty();
        const bool unknown = !f.values.isEmpty() && !text.isEmpty() && !f.values.contains(text);
        if (missing || unknown) {
            ShowInfo(missing ? f.requiredMessage : f.valuesMessage);
            (f.typedByName ? input(f.nameField) : m_controls.at(i))->setFocus();
            return false;
        }
    }
    return true;
}

void RecordEntryScreen::writeRecord(bool inserting)
{
    // Both statements get m_oldValues for :OLD_ parameters, the values glEdit last captured.
    execFromRecord(inserting ? m_spec.insertSql : m_spec.updateSql, m_oldValues);
}

void RecordEntryScreen::glSave()
{
    if (!validate())
        return;
    // Each check box stores its value into the record before the duplicate check and the write
    // read it.
    for (widgets::DbCheckBox *c : std::as_const(m_checks))
        c->store();
    const bool inserting = WorkMode == wmInsert;
    if (inserting && !m_spec.duplicateSql.isEmpty()) {
        db::Query dup(ScreenConnection(), m_spec.duplicateSql);
        BindFromRecord(dup, *m_records);
        // The duplicate check runs only when inserting with a statement; any row returned refuses
        // the save.
        if (dup.exec().next()) {
            ShowInfo(m_spec.duplicateMessage);
            if (widgets::DbEdit *key = input(m_spec.keyField))
                key->setFocus();
            return;
        }
    }
    const bool committed = RunInTransaction(m_spec.failureForm, [&] { writeRecord(inserting); });
    if (!committed)
        return;   // the input stays on the screen, still in its mode
    // The record is posted only after the commit, so the record set keeps only what was written.
    m_records->post();
    RecordCount = m_records->recordCount();
    ShowRecordCount();
    setKeyEditable(true);
    SaveOK = true;
    if (widgets::DbEdit *key = input(m_spec.keyField))
        key->setFocus();
    // Lists filled from statements are read again after the save.
    reloadChoices();
    afterSave(inserting);
}

void RecordEntryScreen::glCancel()
{
    // Drops the unsaved changes in the record set and unlocks the key.
    m_records->cancel();
    setKeyEditable(true);
    if (widgets::DbEdit *key = input(m_spec.keyField))
        key->setFocus();
}

bool RecordEntryScreen::glDelete()
{
    // A screen's refusal comes before the question, and afterDelete runs on every path.
    if (refuseDelete() || !Confirm(m_spec.deleteQuestion)) {
        afterDelete();
        return false;
    }
    // The values are taken before the transaction so that removeRecord binds the current row.
    const QHash<QString, QString> current = currentValues();
    const bool committed = RunInTransaction(m_spec.failureForm, [&] { removeRecord(current); });
    if (committed) {
        // The row leaves the record set only after the database delete has committed.
        m_records->deleteRecord();
        RecordCount = m_records->recordCount();
        ShowRecordCount();
    }
    afterDelete();
    return committed;
}

#include "moc_RecordEntry.cpp"
