/*
 * Gives the entry screens their small edit controls. NumEdit keeps a double rounded to its shown
 * decimals and swaps between grouped text and plain text as focus comes and goes. MaskEdit turns
 * the screens' mask syntax into a Qt input mask and records which shown positions are literals, so
 * it can read the typed characters back out. DateEdit and MemoEdit adapt Qt editors to
 * 'yyyy-MM-dd' text and to a length limit. DbEdit and DbCheckBox mirror one field of a RecordSet's
 * current row: they refresh on the record set's signals and write back on user changes, and a flag
 * keeps their own writes from bouncing back as a refresh.
 */
#include "widgets/Edits.h"

#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QDate>
#include <QFocusEvent>
#include <QTextCursor>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

#include <algorithm>

namespace widgets {

namespace {

// Keeps only the characters Qt counts as digits, in their order, so '2024-03-05' gives '20240305'.
QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// Reads exactly eight digits as yyyyMMdd. Any other length, or an impossible day such as
// '20230230', gives an invalid QDate, which callers test with isValid().
QDate dateOfDigits(const QString &digits)
{
    if (digits.size() != 8)
        return {};
    return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
}

} // namespace

// ================================================================ NumEdit

NumEdit::NumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator depends on m_decimals and m_rule, so it is built before any text is shown.
    updateValidator();
    // Starts in the grouped form, since the edit has no focus yet.
    display(false);
    // Each keystroke recomputes the value from the typed text, rounded to the shown decimals, so
    // value() follows typing without waiting for focus-out. Empty or unreadable text counts as 0,
    // and the signal is sent on every edit, even when the value is unchanged.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_value = atDecimals(parseNumber(text));
        Q_EMIT valueChanged(m_value);
    });
}

double NumEdit::value() const
{
    return m_value;
}

void NumEdit::setValue(double value)
{
    // Rounds first and compares the rounded value with the held one. Setting 1.004 at two decimals
    // while 1.00 is held therefore stores 1 and sends no signal.
    const double held = atDecimals(value);
    const bool changed = held != m_value;
    m_value = held;
    // Redraws in the form that matches the focus state: plain while editing, grouped otherwise.
    display(m_editing);
    if (changed)
        Q_EMIT valueChanged(held);
}

void NumEdit::setDecimals(int decimals)
{
    // Decimals are kept within 0..10. The held value is rounded again so it never carries more
    // decimals than are now shown.
    m_decimals = std::clamp(decimals, 0, 10);
    m_value = atDecimals(m_value);
    updateValidator();
    display(m_editing);
}

// Rounds by formatting with a pattern of '0.' and m_decimals zeros, then reading the text back.
// With two decimals, 2.675 becomes the text '2.68' and then 2.68, half away from zero on 15
// significant digits.
double NumEdit::atDecimals(double value) const
{
    // Through the text the edit shows, so the value and the display agree.
    return parseNumber(formatNumber(value, m_decimals > 0 ? QStringLiteral("0.") + QString(m_decimals, u'0')
                                                          : QStringLiteral("0")));
}

void NumEdit::setRule(const NumberRule &rule)
{
    // A new rule changes only what may be typed, so the validator is rebuilt; the held value is
    // not checked against the rule.
    m_rule = rule;
    updateValidator();
}

void NumEdit::updateValidator()
{
    // Works on a copy so the stored rule keeps its own decimals. A negative count in the rule
    // takes the edit's decimals; otherwise the smaller of the two counts is used.
    NumberRule typing = m_rule;
    // No more decimals typed than shown: the value is held at them.
    typing.decimals = typing.decimals < 0 ? m_decimals : std::min(typing.decimals, m_decimals);
    // The previous validator is deleted by hand, since setValidator does not take ownership of the
    // one it replaces.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(typing.typingPattern()), this));
}

void NumEdit::display(bool editing)
{
    if (editing) {
        // While editing, plain fixed-point text with no separators: a held 1234.5 at two decimals
        // shows '1234.50'.
        setText(QString::number(m_value, 'f', m_decimals));
    } else {
        // Away from focus the thousands pattern is used: the same 1234.5 shows '1,234.50'.
        const QString format = m_decimals > 0 ? QStringLiteral("#,##0.") + QString(m_decimals, u'0')
                                              : QStringLiteral("#,##0");
        setText(formatNumber(m_value, format));
    }
}

void NumEdit::focusInEvent(QFocusEvent *event)
{
    // The flag is set before redrawing, so a setValue or setDecimals call during editing keeps the
    // plain form.
    m_editing = true;
    display(true);
    QLineEdit::focusInEvent(event);
}

void NumEdit::focusOutEvent(QFocusEvent *event)
{
    m_editing = false;
    display(false);
    QLineEdit::focusOutEvent(event);
}

// ================================================================ MaskEdit

MaskEdit::MaskEdit(QWidget *parent)
    : MaskEdit(Date, parent)
{
}

MaskEdit::MaskEdit(Kind kind, QWidget *parent)
    : QLineEdit(parent)
{
    // Custom has no mask of its own, so it falls back to the date mask.
    setKind(kind == Custom ? Date : kind);
}

void MaskEdit::setKind(Kind kind)
{
    // Both masks go through setEditMask. Only its first part and the third part's character, the
    // blank '_', are read; the middle '1' is ignored.
    if (kind == Month)
        setEditMask(QStringLiteral("9999/99;1;_"));
    else
        setEditMask(QStringLiteral("9999/99/00;1;_"));
    // Set after setEditMask, which leaves m_kind at Custom; any kind other than Month ends up as
    // Date.
    m_kind = kind == Month ? Month : Date;
}

void MaskEdit::setEditMask(const QString &mask)
{
    // Only the first part (the mask) and the first character of the third part (the blank) are
    // used. The blank is '_' when the third part is absent or empty.
    const QStringList parts = mask.split(u';');
    const QString source = parts.value(0);
    m_blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QChar(u'_');
    // Characters with a meaning in a Qt input mask. Screen-mask literals among them are escaped so
    // Qt shows them as they are.
    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\");

    QString qt;
    m_places.clear();
    // m_places gets one entry per shown position: the literal itself for fixed text, '\0' for an
    // input place. plainText and setPlainText walk displayText() in step with it.
    const auto literal = [&](QChar c) {
        if (qtMeta.contains(c))
            qt += u'\\';
        qt += c;
        m_places += c;
    };
    const auto input = [&](QChar qtChar) {
        qt += qtChar;
        m_places += QChar(u'\0');
    };
    // Translates each screen-mask character to its Qt counterpart. For example, '9999/99' becomes
    // the Qt mask '0000/00', and m_places holds four '\0', then '/', then two '\0'.
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        switch (c.unicode()) {
        // '!' is dropped.
        case '!':
            break;
        // '<>' turns case conversion off ('!' in Qt). A lone '<' lowercases what follows and '>'
        // uppercases it, as in Qt.
        case '<':
            if (source.mid(i, 2) == u"<>") {
                qt += u'!';
                ++i;
            } else {
                qt += u'<';
            }
            break;
        case '>':
            qt += u'>';
            break;
        case '0':
        case '9':
            input(u'0');  // digit places stay optional so partial dates can be left and checked
            break;
        case '#':
            input(u'#');
            break;
        // 'L' maps to Qt 'a' (letter), 'A' to 'n' (letter or digit) and 'C' to 'x' (any
        // character). All three are optional places, and both cases map alike.
        case 'L':
        case 'l':
            input(u'a');
            break;
        case 'A':
        case 'a':
            input(u'n');
            break;
        case 'C':
        case 'c':
            input(u'x');
            break;
        // A backslash makes the next character a literal; a trailing backslash is dropped.
        case '\\':
            if (i + 1 < source.size())
                literal(source.at(++i));
            break;
        default:
            literal(c);
            break;
        }
    }
    // Any mask set here makes the kind Custom; setKind sets the kind again after calling this.
    m_kind = Custom;
    // Qt's blank is set to the same character, so displayText() shows m_blank in empty places and
    // plainText can skip them.
    setInputMask(qt + u';' + m_blank);
}

// Keeps the input places that are not blank, drops the literals, then trims. With a month mask
// showing '2024/0_', it gives '20240'.
QString MaskEdit::plainText() const
{
    const QString shown = displayText();
    QString plain;
    for (int i = 0; i < shown.size() && i < m_places.size(); ++i)
        if (m_places.at(i).isNull() && shown.at(i) != m_blank)
            plain.append(shown.at(i));
    return plain.trimmed();
}

// Date and month kinds take only the digits, so '2024-03-05' fills '2024/03/05'; Custom takes the
// text as it is. Literals are written between input characters until the characters run out, so a
// short text leaves the later places blank, and extra characters are ignored.
void MaskEdit::setPlainText(const QString &text)
{
    const QString chars = m_kind == Custom ? text : digitsOf(text);
    QString shown;
    int next = 0;
    for (int i = 0; i < m_places.size() && next < chars.size(); ++i)
        shown.append(m_places.at(i).isNull() ? chars.at(next++) : m_places.at(i));
    setText(shown);
}

bool MaskEdit::isBlank() const
{
    return plainText().isEmpty();
}

QString MaskEdit::dateText() const
{
    // Needs all eight digits and a real date; '2024/02/30' gives ''. The result is in ISO form
    // whatever the mask's separators are.
    const QDate date = dateOfDigits(plainText());
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString MaskEdit::monthText() const
{
    // Checks the month by building its first day, so '202413' gives ''. A valid month returns the
    // six digits as they are, not a formatted date.
    const QString digits = plainText();
    if (digits.size() != 6)
        return QString();
    const QDate date(digits.left(4).toInt(), digits.mid(4, 2).toInt(), 1);
    return date.isValid() ? digits : QString();
}

// ================================================================ DateEdit

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(QDate::currentDate(), parent)
{
    // Starts on today's date; setDateText leaves the date unchanged when the input is unreadable.
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

QString DateEdit::dateText() const
{
    return date().toString(QStringLiteral("yyyy-MM-dd"));
}

void DateEdit::setDateText(const QString &text)
{
    // Any text whose digits form eight digits of a valid date works, such as '2024-03-05',
    // '20240305' or '2024/03/05'. Anything else leaves the current date.
    const QDate date = dateOfDigits(digitsOf(text));
    if (date.isValid())
        setDate(date);
}

// ================================================================ MemoEdit

MemoEdit::MemoEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    // contentsChange gives the position, the removed count and the added count; trimming needs
    // only where the addition ends.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepToLength(position, added); });
}

void MemoEdit::setMaxLength(int length)
{
    // Negative lengths count as 0, which means no limit. The current text is trimmed at once, as
    // if all of it had just been added, so it keeps its beginning.
    m_maxLength = std::max(0, length);
    keepToLength(0, int(toPlainText().size()));
}

// The characters just added that do not fit go, the last of them first; a
// text set longer than the memo holds keeps its beginning.
void MemoEdit::keepToLength(int position, int added)
{
    // m_cutting stops re-entry, since the removals below fire contentsChange again.
    if (m_cutting || m_maxLength <= 0)
        return;
    const int excess = int(toPlainText().size()) - m_maxLength;
    if (excess <= 0)
        return;
    // The rollback restores m_cutting on every return path.
    const QScopedValueRollback<bool> cutting(m_cutting, true);
    // Cuts the last `excess` characters ending where the addition ended. With a limit of 10 and
    // 'XYZ' pasted after 'abc' in 'abcdefgh', the excess is 1, end is 6 and start is 5, so 'Z'
    // goes, leaving 'abcXYdefgh'. The start is clamped to 0.
    const int end = std::min(position + added, int(toPlainText().size()));
    const int start = std::max(0, end - excess);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // What was added elsewhere than at the end still leaves too much: cut the end.
    if (const int still = int(toPlainText().size()) - m_maxLength; still > 0) {
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, still);
        cursor.removeSelectedText();
    }
}

// ================================================================ DbEdit

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited fires only for user typing, not for setText, so refresh never writes back.
    connect(this, &QLineEdit::textEdited, this, &DbEdit::write);
}

DbEdit::DbEdit(RecordSet *records, const QString &field, QWidget *parent)
    : DbEdit(parent)
{
    setField(records, field);
}

void DbEdit::setField(RecordSet *records, const QString &field)
{
    // Drops the previous record set's connections, kept in m_connections for this, so a rebound
    // edit does not refresh from two sources.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_records = records;
    m_field = field;
    if (records) {
        m_connections << connect(records, &RecordSet::afterScroll, this, &DbEdit::refresh);
        m_connections << connect(records, &RecordSet::layoutReset, this, &DbEdit::refresh);
        // The text is cleared when the record set is destroyed; m_records, a QPointer, becomes
        // null by itself.
        m_connections << connect(records, &QObject::destroyed, this, &QLineEdit::clear);
        // Field names compare case-insensitively. The echo of this edit's own write is skipped
        // through m_writing, so refresh does not reset the text and cursor while the user types.
        m_connections << connect(records, &RecordSet::fieldChanged, this, [this](const QString &name) {
            if (!m_writing && name.compare(m_field, Qt::CaseInsensitive) == 0)
                refresh();
        });
    }
    // Shows the new field at once, or empty text when unbound.
    refresh();
}

void DbEdit::refresh()
{
    setText(m_records ? m_records->text(m_field) : QString());
    // Puts the cursor at the start so a long value shows its beginning.
    setCursorPosition(0);
}

void DbEdit::write(const QString &text)
{
    // Nothing is written without a current row and a field the record set knows.
    if (!m_records || m_records->currentRow() < 0)
        return;
    const int f = m_records->fieldIndex(m_field);
    if (f < 0)
        return;
    // For number fields, blank text is stored as null and readable text as a double, with commas
    // allowed. Unreadable text stays a string.
    QVariant value = text;
    if (m_records->field(f).kind == FieldKind::Number) {
        bool ok = false;
        const double d = parseNumber(text, &ok);
        if (text.trimmed().isEmpty())
            value = QVariant();
        else if (ok)
            value = d;
    }
    // m_writing brackets the write so the fieldChanged echo does not refresh this edit.
    m_writing = true;
    m_records->setValue(m_field, value);
    m_writing = false;
}

DbCheckBox::DbCheckBox(RecordSet *records, const QString &field, const QString &checkedValue,
                       const QString &uncheckedValue, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), m_records(records), m_field(field), m_checked(checkedValue),
      m_unchecked(uncheckedValue)
{
    // toggled also fires for setChecked, so changes made by refresh are filtered out with
    // m_refreshing.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!m_refreshing)
            store();
    });
    if (records) {
        connect(records, &RecordSet::afterScroll, this, &DbCheckBox::refresh);
        connect(records, &RecordSet::layoutReset, this, &DbCheckBox::refresh);
        // A store's own fieldChanged comes back here; refresh then sets the state the box already
        // has, which toggles nothing.
        connect(records, &RecordSet::fieldChanged, this, [this](const QString &name) {
            if (name.compare(m_field, Qt::CaseInsensitive) == 0)
                refresh();
        });
    }
    refresh();
}

void DbCheckBox::store()
{
    // Writes only with a current row and a known field. A value equal to the field's text is not
    // written again, so storing a box that already matches leaves the record untouched.
    if (!m_records || m_records->currentRow() < 0 || m_records->fieldIndex(m_field) < 0)
        return;
    const QString value = isChecked() ? m_checked : m_unchecked;
    if (m_records->text(m_field) != value)
        m_records->setValue(m_field, value);
}

void DbCheckBox::refresh()
{
    m_refreshing = true;
    // Ticked only when the trimmed field text equals the checked value. Any other value, including
    // the unchecked one, empty text or no record set, leaves it unticked.
    setChecked(m_records && m_records->text(m_field).trimmed() == m_checked);
    m_refreshing = false;
}

} // namespace widgets

#include "moc_Edits.cpp"
