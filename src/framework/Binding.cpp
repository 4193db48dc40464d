/*
 * Reads and sets the value of an input control according to its widget type, and uses that to move
 * a record's fields into bound controls and back. A binding's read, write and clear go through its
 * links in declaration order, one control each. AllHold and IsFilled build on the same values to
 * check a panel before a save.
 */
#include "framework/Binding.h"

#include "framework/Controls.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

// The first cast that matches decides the value. A month mask gives its month text and any other
// mask its date text. An unknown control gives a null QVariant.
QVariant ControlValue(const QWidget *control)
{
    if (const auto *number = qobject_cast<const widgets::NumEdit *>(control))
        return number->value();
    if (const auto *mask = qobject_cast<const widgets::MaskEdit *>(control))
        return mask->kind() == widgets::MaskEdit::Month ? mask->monthText() : mask->dateText();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text().trimmed();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText().trimmed();
    if (const auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    return {};
}

void SetControlValue(QWidget *control, const QVariant &value)
{
    // A number shown in a text field reads as plain digits, never "1e+05".
    const QString text = value.isNull() ? QString() : widgets::formatValue(value, QString()).trimmed();
    if (auto *number = qobject_cast<widgets::NumEdit *>(control)) {
        number->setValue(value.toDouble());
    } else if (auto *mask = qobject_cast<widgets::MaskEdit *>(control)) {
        if (text.isEmpty())
            mask->clear();
        else
            mask->setPlainText(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A list without typing shows the entry of that text, or none.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        // Only the exact text "Y" ticks the box; "N", "y" or empty text untick it.
        check->setChecked(text == QLatin1String("Y"));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setPlainText(text);
    }
}

void RecordBinding::read(const widgets::RecordSet &records, int row) const
{
    for (const FieldLink &link : m_links) {
        // A negative row reads every field as null, so each control shows its empty value or is
        // cleared.
        const QVariant stored = row >= 0 ? records.value(row, link.field) : QVariant();
        // Text of spaces only counts as blank, just like null.
        const bool blank = stored.isNull() || stored.toString().trimmed().isEmpty();
        if (blank && !link.empty.isNull())
            SetControlValue(link.control, link.empty);
        else if (blank)
            kit::ClearFields({link.control});
        else
            SetControlValue(link.control, stored);
    }
}

void RecordBinding::write(widgets::RecordSet &records, int row) const
{
    for (const FieldLink &link : m_links) {
        const QVariant v = ControlValue(link.control);
        // Empty text is stored as null rather than as an empty string: a cleared line edit writes
        // null, while an unticked box still writes "N".
        records.setValue(row, link.field, v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant() : v);
    }
}

void RecordBinding::clear() const
{
    for (const FieldLink &link : m_links) {
        if (link.empty.isNull())
            kit::ClearFields({link.control});
        else
            SetControlValue(link.control, link.empty);
    }
}

QVariant RecordBinding::value(const QString &field) const
{
    // Matching ignores case, and the first link wins; a field without a link gives null.
    for (const FieldLink &link : m_links)
        if (link.field.compare(field, Qt::CaseInsensitive) == 0)
            return ControlValue(link.control);
    return {};
}

bool AllHold(const QList<PanelCheck> &checks)
{
    // The checks run in list order and stop at the first failure, so later checks are not run.
    for (const PanelCheck &check : checks) {
        if (check.holds())
            continue;
        ShowInfo(check.message);
        if (check.focus)
            check.focus->setFocus();
        return false;
    }
    return true;
}

std::function<bool()> IsFilled(const QWidget *control)
{
    // Only the pointer is captured, so the control must outlive the returned function.
    return [control] { return !ControlValue(control).toString().isEmpty(); };
}
