/*
 * Makes the program's input widgets and lays its forms out. Each maker names the widget, and
 * shaped then applies the length, width, capitals and read-only options. Number edits take their
 * digit rule from the catalogue column their name names, and memos take their length from the
 * narrowest text column of that name. CheckDateOnLeave, run by the DateLeaving filter, empties a
 * date box that holds no valid day when it is left. The layout helpers turn Cell rows into a
 * caption-and-field grid or a box row, and TabAlongRow chains the Tab order in the order the
 * widgets stand in a layout.
 */
#include "framework/Controls.h"

#include "db/Catalogue.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <stdexcept>

namespace kit {

namespace {

template <typename Edit>
Edit *named(Edit *edit, const char *name)
{
    edit->setObjectName(QLatin1String(name));
    return edit;
}

template <typename Edit>
Edit *shaped(Edit *edit, int maxLength, Options options, int width)
{
    // A zero or negative length or width leaves the widget's own default.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (width > 0)
        edit->setFixedWidth(width);
    if (options & Upper)
        TypeInCapitals(edit);
    if (options & ReadOnly)
        SetReadOnly(edit, true);
    return edit;
}

widgets::NumberRule digitsOf(const db::Column &column, Options options)
{
    widgets::NumberRule rule;
    // E.g. NUMERIC(13,5): 13 - 5 = 8 digits before the point and 5 after; Positive removes the
    // minus sign and NonZero refuses zero.
    rule.integers = column.size - column.scale;
    rule.decimals = column.scale;
    rule.negative = !(options & Positive);
    rule.zero = !(options & NonZero);
    return rule;
}

// The number column of the catalogue that an edit's name names: the name
// without its lower-case prefix, in capitals ("edtSils_Qty": SILS_QTY). Of
// several tables' columns of that name the one with the fewest digits before
// the point; none: the quantities' column.
const db::Column &namedNumberColumn(const char *name)
{
    QString column = QLatin1String(name);
    // Only leading lower-case letters are dropped: "edtORDE_QTY" becomes "ORDE_QTY".
    while (!column.isEmpty() && column.at(0).isLower())
        column.remove(0, 1);
    const db::Column *narrowest = db::findNumberColumn({}, column);
    // With no number column of that name, the digits of OC010DT.PUT_QTY apply.
    return narrowest ? *narrowest : *db::findColumn(*db::findTable(QStringLiteral("OC010DT")), QStringLiteral("PUT_QTY"));
}

// The characters the narrowest catalogue text column an edit's name names
// holds ("memJOB_STORY": JOB_STORY); 0 when it names none.
int namedTextLength(const char *name)
{
    QString column = QLatin1String(name);
    while (!column.isEmpty() && column.at(0).isLower())
        column.remove(0, 1);
    int narrowest = 0;
    for (const db::Table &table : db::tables()) {
        const db::Column *c = db::findColumn(table, column);
        // Only text columns of known size count; e.g. sizes 200 and 100 in two tables give 100, so
        // the text fits both.
        if (c && c->type == db::ColumnType::Text && c->size > 0 && (narrowest == 0 || c->size < narrowest))
            narrowest = c->size;
    }
    return narrowest;
}

} // namespace

QLineEdit *TextBox(QWidget *parent, const char *name, int maxLength, Options options, int width)
{
    return shaped(named(new QLineEdit(parent), name), maxLength, options, width);
}

QLineEdit *CodeBox(QWidget *parent, const char *name, int maxLength, int width, Options options)
{
    // Upper is added to whatever options are given.
    QLineEdit *edit = TextBox(parent, name, maxLength, options | Upper, width);
    // The pattern admits lower-case letters because the validator judges the keystroke before
    // TypeInCapitals turns it into capitals.
    CodeCharacters(edit);
    return edit;
}

widgets::MaskEdit *DateBox(QWidget *parent, const char *name, Options options)
{
    // With length 0, shaped sets no maximum length; the width is fixed at 90 pixels.
    return shaped(named(new widgets::MaskEdit(widgets::MaskEdit::Date, parent), name), 0, options, 90);
}

widgets::MaskEdit *MonthBox(QWidget *parent, const char *name, Options options)
{
    return shaped(named(new widgets::MaskEdit(widgets::MaskEdit::Month, parent), name), 0, options, 70);
}

widgets::NumEdit *NumberBox(QWidget *parent, const char *name, int decimals, Options options)
{
    auto *edit = named(new widgets::NumEdit(parent), name);
    // The shown decimals are set apart from the rule's decimals, which come from the column's
    // scale.
    edit->setDecimals(decimals);
    edit->setRule(digitsOf(namedNumberColumn(name), options));
    return shaped(edit, 0, options, 0);
}

widgets::MemoEdit *MemoBox(QWidget *parent, const char *name, Options options, int maxLength)
{
    auto *memo = named(new widgets::MemoEdit(parent), name);
    memo->setMaxLength(maxLength > 0 ? maxLength : namedTextLength(name));
    memo->setEnterNewLine(options & NewLines);
    // Read-only is set here rather than through shaped, with the same click-only focus that
    // SetReadOnly gives a line edit.
    if (options & ReadOnly) {
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::ClickFocus);
    }
    return memo;
}

QComboBox *ComboBox(QWidget *parent, const char *name, const QStringList &entries, int maxLength)
{
    auto *combo = named(new QComboBox(parent), name);
    // Made editable first, because a non-editable QComboBox has no line edit and lineEdit()
    // returns null.
    combo->setEditable(true);
    if (maxLength > 0)
        combo->lineEdit()->setMaxLength(maxLength);
    combo->addItems(entries);
    // Starts with no entry chosen instead of the first one.
    combo->setCurrentIndex(-1);
    return combo;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

widgets::DbEdit *DbBox(QWidget *parent, widgets::RecordSet *records, const char *field, const char *name,
                       int maxLength, Options options, int width)
{
    return shaped(named(new widgets::DbEdit(records, QLatin1String(field), parent), name), maxLength, options, width);
}

void SetReadOnly(QLineEdit *edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    // Enter and Tab pass over what cannot be typed; a click still selects
    // the text for copying.
    edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void TypeInCapitals(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        // When the text is already in capitals nothing is set, so typing keeps its cursor and undo
        // steps.
        if (text == text.toUpper())
            return;
        const int cursor = edit->cursorPosition();
        // setText emits no textEdited, so the handler does not run again; it also moves the cursor
        // to the end, hence the restore.
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

void CodeCharacters(QLineEdit *edit)
{
    static const QRegularExpression code(QStringLiteral("[0-9A-Za-z_-]*"));
    // The validator is parented to the edit and goes with it.
    edit->setValidator(new QRegularExpressionValidator(code, edit));
}

widgets::NumberRule ColumnRule(const char *table, const char *column, Options options)
{
    const db::Table *t = db::findTable(QLatin1String(table));
    const db::Column *c = t ? db::findColumn(*t, QLatin1String(column)) : nullptr;
    if (!c || c->type != db::ColumnType::Number)
        throw std::invalid_argument(std::string("no number column ") + table + "." + column);
    return digitsOf(*c, options);
}

void ClearFields(const QList<QWidget *> &fields)
{
    for (QWidget *w : fields) {
        // NumEdit is tested before QLineEdit; each widget takes only its first matching branch,
        // and widgets of other kinds are left as they are.
        if (auto *number = qobject_cast<widgets::NumEdit *>(w)) {
            number->setValue(0);   // clear() alone would leave the value to reappear on focus
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            line->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentIndex(-1);
            // An editable box keeps its typed text when the index goes to -1, so the text is
            // emptied too.
            combo->setEditText(QString());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(false);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->clear();
        }
    }
}

bool CheckDateOnLeave(widgets::MaskEdit *box)
{
    if (box->isReadOnly())
        return true;
    const QString digits = box->plainText();
    // An empty box, or one whose digits make a valid day, passes unchanged.
    if (digits.isEmpty() || !box->dateText().isEmpty())
        return true;
    box->clear();
    // E.g. "20030231" shows the message and takes the focus back; "200305", too short for a day,
    // is emptied without a word.
    if (digits.size() >= 8) {
        ShowInfo(QStringLiteral("일자를 정확히 입력하여 주십시오."));
        // The focus is on its way to the next field: bring it back after.
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    }
    return false;
}

namespace {

class DateLeaving : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window or pop-up taking the activation is no leaving of the box;
        // nor is the box's destruction (the focus leaves what is left of it,
        // no date box any more).
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            auto *box = qobject_cast<widgets::MaskEdit *>(watched);
            if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                CheckDateOnLeave(box);
        }
        // Returning false lets the box still receive every event the filter sees.
        return false;
    }
};

} // namespace

// The filter is parented to the box and goes with it.
void CheckDateWhenLeft(widgets::MaskEdit *box) { box->installEventFilter(new DateLeaving(box)); }

// ---------------------------------------------------------------- layout

Cell Labelled(const QString &label, std::initializer_list<QWidget *> widgets, int span)
{
    return {label, widgets, span};
}

Cell Bare(QWidget *widget, int span) { return {QString(), {widget}, span}; }

QLabel *Caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QWidget *ButtonRow(QWidget *parent, std::initializer_list<QWidget *> buttons)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch before the buttons pushes them to the right end.
    layout->addStretch(1);
    for (QWidget *button : buttons) {
        // Each button is moved into the row, whatever parent it had.
        button->setParent(row);
        layout->addWidget(button);
    }
    return row;
}

namespace {

QHBoxLayout *widgetsSideBySide(const Cell &cell)
{
    auto *box = new QHBoxLayout;
    box->setSpacing(2);
    for (int i = 0; i < cell.widgets.size(); ++i) {
        QWidget *w = cell.widgets.at(i);
        const bool last = i == cell.widgets.size() - 1;
        // Only the last widget stretches, and only with no fixed width, since setFixedWidth lowers
        // maximumWidth below QWIDGETSIZE_MAX; a code box of width 60 beside a name box leaves the
        // rest to the name box.
        box->addWidget(w, last && w->maximumWidth() == QWIDGETSIZE_MAX ? 1 : 0);
    }
    return box;
}

} // namespace

QGridLayout *LabelledGrid(QWidget *host, const QList<Row> &rows)
{
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    for (int r = 0; r < rows.size(); ++r) {
        int col = 0;
        for (const Cell &cell : rows.at(r)) {
            // Each span takes two grid columns, caption and field: span 2 covers four, the caption
            // in the first and the fields over the other three; a cell without a caption spreads
            // its fields over all of them.
            const int width = 2 * cell.span;
            if (cell.label.isEmpty()) {
                grid->addLayout(widgetsSideBySide(cell), r, col, 1, width);
            } else {
                grid->addWidget(Caption(host, cell.label, cell.widgets.value(0)), r, col);
                grid->addLayout(widgetsSideBySide(cell), r, col + 1, 1, width - 1);
            }
            col += width;
        }
    }
    return grid;
}

void FieldRow(QBoxLayout *layout, const Row &cells, int at)
{
    for (const Cell &cell : cells) {
        QWidget *host = layout->parentWidget();
        if (!cell.label.isEmpty())
            layout->insertWidget(at++, Caption(host, cell.label, cell.widgets.value(0)));
        for (QWidget *w : cell.widgets)
            layout->insertWidget(at++, w);
    }
    TabAlongRow(layout);
}

namespace {

// The focus stops of a row in the order they stand: its widgets, the inputs
// of a container widget that takes no focus itself (a row of radio buttons),
// and the widgets of rows nested in it.
void focusStops(const QLayout *layout, QList<QWidget *> &stops)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Nested layouts are walked in place, so their widgets keep their position in the order.
        if (const QLayout *nested = item->layout()) {
            focusStops(nested, stops);
            continue;
        }
        QWidget *w = item->widget();
        if (!w)
            continue;
        if (w->focusPolicy() & Qt::TabFocus) {
            stops.append(w);
            continue;
        }
        // Only direct children are taken, one level down, in the order findChildren returns them.
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->focusPolicy() & Qt::TabFocus)
                stops.append(child);
    }
}

} // namespace

void TabAlongRow(QBoxLayout *layout)
{
    QList<QWidget *> stops;
    focusStops(layout, stops);
    // Each stop is chained to the one before it; fewer than two stops change nothing.
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

} // namespace kit
