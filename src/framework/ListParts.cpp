/*
 * Builds the search fields of a list or document screen from their declarations and reads them
 * back as statement parameters, and builds the read-only grid of a declared list with its footers.
 * SearchPanel::build records every declaration in m_fields and every input it creates in
 * m_widgets; text, params, field and firstField look inputs up among those by object name.
 * BuildListGrid gives the record set its fields before binding the grid, and ShowListFooters is
 * called again whenever the rows change, so that counts and sums follow them.
 */
#include "framework/ListParts.h"

#include "framework/Controls.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// The fields the grid shows, so that it opens empty with its columns bound.
QVector<widgets::Field> fieldsOf(const QVector<widgets::GridColumn> &columns)
{
    // Columns without a field add nothing, and a field shown by several columns is added once,
    // with names compared case-insensitively; e.g. columns "AMT", "amt" and "" give the single
    // text field "AMT".
    QVector<widgets::Field> fields;
    QStringList names;
    for (const widgets::GridColumn &c : columns) {
        if (c.field.isEmpty() || names.contains(c.field, Qt::CaseInsensitive))
            continue;
        names.append(c.field);
        fields.append({c.field, widgets::FieldKind::Text, {}});
    }
    return fields;
}

QLineEdit *makeEdit(QWidget *panel, const ListSearchField &f, const QString &today)
{
    // Text and Code both get a plain edit; only Code is held to capitals and code characters.
    if (f.kind == ListSearchField::Text || f.kind == ListSearchField::Code) {
        auto *edit = new QLineEdit(panel);
        if (f.kind == ListSearchField::Code) {
            kit::TypeInCapitals(edit);
            kit::CodeCharacters(edit);
        }
        return edit;
    }
    // Only Date and Month get this far, because build sends Year to makeYear; a month opens with
    // the first seven characters of today, 'YYYY-MM'.
    const bool month = f.kind == ListSearchField::Month;
    auto *date = new widgets::MaskEdit(month ? widgets::MaskEdit::Month : widgets::MaskEdit::Date, panel);
    date->setPlainText(month ? today.left(7) : today);
    // This is a default for undeclared widths only: build applies a declared width after this.
    if (f.width <= 0)
        date->setFixedWidth(month ? 70 : 90);
    return date;
}

// A radio row: the buttons of the choices side by side, the first chosen.
QWidget *makeRadioRow(QWidget *panel, const ListSearchField &f)
{
    auto *row = new QWidget(panel);
    // The row carries the field's object name so that field() finds it; each button carries its
    // choice's code in the "choice" property, which text() reads back.
    row->setObjectName(f.objectName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < f.choices.size(); ++i) {
        auto *button = new QRadioButton(f.choices.at(i).text, row);
        button->setObjectName(f.objectName + QString::number(i));
        button->setProperty("choice", f.choices.at(i).code);
        button->setChecked(i == 0);
        layout->addWidget(button);
    }
    return row;
}

QLineEdit *makeYear(QWidget *panel, const QString &today)
{
    auto *year = new QLineEdit(today.left(4), panel);
    // Zero to four digits are accepted so a year can be typed partly; text() gives an empty string
    // unless all four are there.
    year->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), year));
    year->setMaxLength(4);
    year->setFixedWidth(50);
    return year;
}

} // namespace

int SearchPanel::build(QWidget *panel, QHBoxLayout *layout, int at, const QVector<ListSearchField> &fields,
                       const QString &today)
{
    // Rows one under another where the fields ask for them, else the one row.
    const int rowCount = 1 + int(std::count_if(fields.cbegin(), fields.cend(),
                                               [](const ListSearchField &f) { return f.kind == ListSearchField::NewRow; }));
    QBoxLayout *row = layout;
    QVBoxLayout *rows = nullptr;
    int outerAt = at;
    if (rowCount > 1) {
        rows = new QVBoxLayout;
        rows->setSpacing(2);
        // The column of rows takes the single slot at `at` in the outer layout, so outerAt moves
        // past it and positions inside each row restart at 0.
        layout->insertLayout(outerAt++, rows);
        row = new QHBoxLayout;
        rows->addLayout(row);
        at = 0;
        panel->setFixedHeight(panel->minimumHeight() + (rowCount - 1) * 30);
    }
    // A caption goes in before its input, with the input as its buddy.
    const auto labelFor = [&](const ListSearchField &f, QWidget *buddy) {
        if (!f.label.isEmpty())
            row->insertWidget(at++, kit::Caption(panel, f.label, buddy));
    };
    for (const ListSearchField &f : fields) {
        m_fields.append(f);
        QWidget *input = nullptr;
        switch (f.kind) {
        // The stretch keeps the finished row's fields to the left. `rows` is non-null here because
        // any NewRow field makes rowCount above 1.
        case ListSearchField::NewRow:
            row->addStretch(1);
            row = new QHBoxLayout;
            rows->addLayout(row);
            at = 0;
            continue;
        // Notes and the Classes place are kept in m_fields but get no entry in m_widgets, so
        // field() and text() never find them.
        case ListSearchField::Note:
            row->insertWidget(at++, new QLabel(f.label, panel));
            continue;
        case ListSearchField::Classes:
            // Only the row and position are kept here; the screen puts its class boxes there
            // later.
            m_classes = {row, at, f.label};
            continue;
        case ListSearchField::Tick:
            input = new QCheckBox(f.label, panel);
            break;
        case ListSearchField::Radio:
            input = makeRadioRow(panel, f);
            labelFor(f, input->findChild<QRadioButton *>());
            break;
        case ListSearchField::Choice: {
            auto *choice = new QComboBox(panel);
            for (const ListChoice &c : f.choices)
                choice->addItem(c.text, c.code);
            if (f.width > 0)
                choice->setFixedWidth(f.width);
            labelFor(f, choice);
            input = choice;
            break;
        }
        case ListSearchField::Text:
        case ListSearchField::Code:
        case ListSearchField::Date:
        case ListSearchField::Month:
        case ListSearchField::Year: {
            QLineEdit *edit = f.kind == ListSearchField::Year ? makeYear(panel, today) : makeEdit(panel, f, today);
            if (f.maxLength > 0)
                edit->setMaxLength(f.maxLength);
            if (f.width > 0)
                edit->setFixedWidth(f.width);
            edit->setReadOnly(f.readOnly);
            labelFor(f, edit);
            input = edit;
            break;
        }
        }
        // Every field that reaches this line has an input, named as declared so that field() and
        // text() can find it.
        input->setObjectName(f.objectName);
        row->insertWidget(at++, input);
        m_widgets.append(input);
    }
    // The last row gets its closing stretch here; the single-row layout gets none.
    if (rows)
        row->addStretch(1);
    kit::TabAlongRow(layout);
    // With several rows, the position just after the column in the outer layout; otherwise the
    // position after the last field in the given row.
    return rows ? outerAt : at;
}

QWidget *SearchPanel::field(const QString &objectName) const
{
    for (QWidget *w : m_widgets) {
        if (w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

QString SearchPanel::text(const QString &objectName) const
{
    QWidget *w = field(objectName);
    if (!w)
        return QString();
    // The declared kind decides how the widget is read, and each cast below relies on that kind.
    const auto declared = std::find_if(m_fields.cbegin(), m_fields.cend(),
                                       [&](const ListSearchField &f) { return f.objectName == objectName; });
    switch (declared->kind) {
    case ListSearchField::Tick:
        return static_cast<QCheckBox *>(w)->isChecked() ? QStringLiteral("Y") : QString();
    case ListSearchField::Choice:
        return static_cast<QComboBox *>(w)->currentData().toString();
    case ListSearchField::Radio:
        // The code of the checked button, or empty when no button is checked.
        for (const QRadioButton *button : w->findChildren<QRadioButton *>())
            if (button->isChecked())
                return button->property("choice").toString();
        return QString();
    case ListSearchField::Date:
        return static_cast<widgets::MaskEdit *>(w)->dateText();
    case ListSearchField::Month:
        return static_cast<widgets::MaskEdit *>(w)->monthText();
    case ListSearchField::Year: {
        const QString year = static_cast<QLineEdit *>(w)->text();
        return year.size() == 4 ? year : QString();
    }
    default:
        // Text and Code fields are given trimmed.
        return static_cast<QLineEdit *>(w)->text().trimmed();
    }
}

Params SearchPanel::params() const
{
    Params params;
    for (const ListSearchField &f : m_fields) {
        // Fields without a parameter are skipped; the rest are bound in declaration order.
        if (!f.param.isEmpty())
            params.append({f.param, text(f.objectName)});
    }
    return params;
}

QWidget *SearchPanel::firstField() const
{
    for (QWidget *w : m_widgets) {
        auto *edit = qobject_cast<QLineEdit *>(w);
        // Read-only edits are filled by a code search, so the cursor does not start there.
        if (edit && edit->isReadOnly())
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            return w;
        // A radio row's container does not take tab focus itself, so its first button is given
        // instead.
        if (auto *radio = w->findChild<QRadioButton *>())   // a radio row: its first button
            return radio;
    }
    return nullptr;
}

widgets::DataGrid *BuildListGrid(QWidget *parent, const ListGrid &declared, widgets::RecordSet *records)
{
    // The fields are set before the grid is bound, so the columns find them while no rows are
    // loaded.
    records->setFields(fieldsOf(declared.columns));
    auto *grid = new widgets::DataGrid(parent);
    grid->setObjectName(declared.objectName);
    grid->setRecordSet(records);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    grid->setColumns(declared.columns);
    for (const ListColumnGroup &g : declared.groups)
        grid->addColumnGroup(g.title, g.first, g.last);
    grid->setFixedColumns(declared.fixedColumns);
    // The footer rows must exist before their titles are set and before ShowListFooters addresses
    // them by index.
    grid->setFooterCount(int(declared.footers.size()));
    for (int i = 0; i < declared.footers.size(); ++i)
        grid->setFooterTitle(i, declared.footers.at(i).title);
    ShowListFooters(grid, declared);
    return grid;
}

void ShowListFooters(widgets::DataGrid *grid, const ListGrid &declared)
{
    for (int i = 0; i < declared.footers.size(); ++i) {
        const ListFooter &footer = declared.footers.at(i);
        // A countColumn of -1 means the footer shows no count.
        if (footer.countColumn >= 0)
            grid->showRowCount(i, footer.countColumn);
        for (int col : footer.sumColumns)
            grid->showColumnSum(i, col);
    }
}
