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

namespace {

// The fields the grid shows, so that it opens empty with its columns bound.
QVector<widgets::Field> fieldsOf(const QVector<widgets::GridColumn> &columns)
{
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
    if (f.kind == ListSearchField::Text || f.kind == ListSearchField::Code) {
        auto *edit = new QLineEdit(panel);
        if (f.kind == ListSearchField::Code) {
            kit::TypeInCapitals(edit);
            kit::CodeCharacters(edit);
        }
        return edit;
    }
    const bool month = f.kind == ListSearchField::Month;
    auto *date = new widgets::MaskEdit(month ? widgets::MaskEdit::Month : widgets::MaskEdit::Date, panel);
    date->setPlainText(month ? today.left(7) : today);
    if (f.width <= 0)
        date->setFixedWidth(month ? 70 : 90);
    return date;
}

} // namespace

int SearchPanel::build(QWidget *panel, QHBoxLayout *layout, int at, const QVector<ListSearchField> &fields,
                       const QString &today)
{
    for (const ListSearchField &f : fields) {
        m_fields.append(f);
        if (f.kind == ListSearchField::Tick) {
            auto *tick = new QCheckBox(f.label, panel);
            tick->setObjectName(f.objectName);
            layout->insertWidget(at++, tick);
            m_widgets.append(tick);
            continue;
        }
        if (f.kind == ListSearchField::Choice) {
            auto *choice = new QComboBox(panel);
            choice->setObjectName(f.objectName);
            for (const ListChoice &c : f.choices)
                choice->addItem(c.text, c.code);
            if (f.width > 0)
                choice->setFixedWidth(f.width);
            if (!f.label.isEmpty())
                layout->insertWidget(at++, kit::Caption(panel, f.label, choice));
            layout->insertWidget(at++, choice);
            m_widgets.append(choice);
            continue;
        }
        QLineEdit *edit = makeEdit(panel, f, today);
        edit->setObjectName(f.objectName);
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        if (f.width > 0)
            edit->setFixedWidth(f.width);
        edit->setReadOnly(f.readOnly);
        if (!f.label.isEmpty()) {
            auto *label = new QLabel(f.label, panel);
            label->setBuddy(edit);
            layout->insertWidget(at++, label);
        }
        layout->insertWidget(at++, edit);
        m_widgets.append(edit);
    }
    kit::TabAlongRow(layout);
    return at;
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
    if (auto *tick = qobject_cast<QCheckBox *>(w))
        return tick->isChecked() ? QStringLiteral("Y") : QString();
    if (auto *choice = qobject_cast<QComboBox *>(w))
        return choice->currentData().toString();
    if (auto *date = qobject_cast<widgets::MaskEdit *>(w))
        return date->kind() == widgets::MaskEdit::Month ? date->monthText() : date->dateText();
    return static_cast<QLineEdit *>(w)->text().trimmed();
}

Params SearchPanel::params() const
{
    Params params;
    for (const ListSearchField &f : m_fields) {
        if (!f.param.isEmpty())
            params.append({f.param, text(f.objectName)});
    }
    return params;
}

QWidget *SearchPanel::firstField() const
{
    for (QWidget *w : m_widgets) {
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (!edit || !edit->isReadOnly())
            return w;
    }
    return nullptr;
}

widgets::DataGrid *BuildListGrid(QWidget *parent, const ListGrid &declared, widgets::RecordSet *records)
{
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
        if (footer.countColumn >= 0)
            grid->showRowCount(i, footer.countColumn);
        for (int col : footer.sumColumns)
            grid->showColumnSum(i, col);
    }
}
