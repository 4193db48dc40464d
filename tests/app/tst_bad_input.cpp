// Bad input at every entry field of every screen, typed as a user types it:
// every program the areas register is opened, "신규(F4)" pressed where the
// screen has it, each field that takes input gets overlong text, quotes,
// letters and a minus sign in numbers, twenty digits, an impossible date,
// Korean text and a code that names nothing, each left with Enter; every box
// is answered "yes", and the screen searches (F3) and saves (F2). Each input
// is refused by its field or answered by a clear message, never by the
// database's own error; no table gains or loses a row; nothing crashes.
// Screens added later are walked as well.

#include "app/Areas.h"
#include "db/Catalogue.h"
#include "framework/PopupBtn.h"
#include "framework/ProgramTable.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {

struct BadInput {
    const char *what;
    QString text;
};

// Typed one after the other into each field, each left with Enter.
const QList<BadInput> &badInputs()
{
    static const QList<BadInput> inputs = {
        {"a code that names nothing", QStringLiteral("ZZ999999")},
        {"twenty digits", QString(20, u'9')},
        {"a minus sign", QStringLiteral("-5")},
        {"letters in a number", QStringLiteral("12abc")},
        {"quotes", QStringLiteral("O'Neil\"s")},
        {"an impossible date", QStringLiteral("2026-02-30")},
        {"overlong text", QString(300, u'W')},
        {"Korean text", QStringLiteral("한글코드")},
    };
    return inputs;
}

// Every box is answered as a user pressing on would: "yes".
class PressingOn : public DialogRecorder {
public:
    bool message(MessageKind kind, const QString &caption, const QString &text) override
    {
        DialogRecorder::message(kind, caption, text);
        return true;
    }
};

// The database's own words, which a user must never be shown for his input.
bool isDatabaseError(const QString &text)
{
    for (const char *sign : {"ERROR:", "constraint failed", "syntax error", "Unable to", "no such ", "invalid input",
                             "out of range", "violates", "mismatch", "overflow", "value too long"}) {
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool hasKorean(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

// A column named like a code that holds a person's name typed freely (the
// person in charge of a maintenance job): no code column is that wide.
bool isFreeText(const QString &column)
{
    bool found = false;
    for (const db::Table &t : db::tables()) {
        if (const db::Column *c = db::findColumn(t, column)) {
            if (c->type != db::ColumnType::Text || c->size <= 20)
                return false;
            found = true;
        }
    }
    return found;
}

// A code or a document number, by the column its name names ("edtSTRG_CODE_S",
// "dbeDivide_code", "edtAPPR_EMP_NO", "edtORDE_NO_S").
bool isCodeField(QWidget *field)
{
    QString column = field->objectName();
    while (!column.isEmpty() && column.at(0).isLower())
        column.remove(0, 1);
    column = column.toUpper();
    if (column.endsWith(QLatin1String("_S")) || column.endsWith(QLatin1String("_E")))
        column.chop(2);
    static const QStringList documentNumbers{"PURC_NO", "ORDE_NO", "INSP_NO", "DELI_NO", "MOVE_NO", "JOB_NO"};
    const bool named = column.endsWith(QLatin1String("_CODE")) || column.endsWith(QLatin1String("EMP_NO"))
        || documentNumbers.contains(column);
    return named && !isFreeText(column);
}

QString nameOf(QWidget *field)
{
    if (!field->objectName().isEmpty())
        return field->objectName();
    return field->parentWidget() ? field->parentWidget()->objectName() : QString();
}

// The widget a user types into: a line edit (numbers, dates and codes are
// line edits too), an editable combo box's edit, a memo; not a grid's cell
// editor, nor what is read-only or out of reach.
bool takesInput(QWidget *w, QWidget *screen)
{
    if (!w->isVisibleTo(screen) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    for (QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(p))
            return false;
    }
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return !line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget());
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return !memo->isReadOnly();
    return false;
}

// The fields in the order Tab visits them.
QList<QWidget *> entryFields(QWidget *screen)
{
    QList<QWidget *> fields;
    QWidget *w = screen;
    for (int guard = 0; guard < 5000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == screen)
            break;
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
            w = combo->lineEdit();
        if (!fields.contains(w) && takesInput(w, screen))
            fields << w;
    }
    return fields;
}

QString shownText(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
}

QMap<QString, int> rowCounts(TestSession &session)
{
    QMap<QString, int> counts;
    for (const db::Table &t : db::tables())
        counts.insert(QLatin1String(t.name), session.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.name))).toInt());
    return counts;
}

void key(QWidget *screen, Qt::Key k)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen, k);
    QTest::qWait(0);
}

// Screens whose every field is free text: what the walk leaves in them
// (Korean text cut at each column) is a document a user may save.
const QStringList &allText()
{
    static const QStringList programs{QStringLiteral("OGI020")};   // an inspection sheet: names and labels
    return programs;
}

class Walk {
public:
    Walk(const QString &program, QWidget *screen, PressingOn &dialogs) : m_program(program), m_screen(screen), m_dialogs(dialogs) {}

    QStringList faults;

    // Types every bad input into every field that takes input now.
    void fields(QSet<QWidget *> &walked)
    {
        for (QWidget *field : entryFields(m_screen)) {
            if (walked.contains(field))
                continue;
            walked.insert(field);
            checkLength(field);
            for (const BadInput &input : badInputs()) {
                if (!takesInput(field, m_screen))
                    break;
                type(field, input);
            }
        }
    }

    // A key of the screen (F2, F3, F4), its boxes read.
    void press(Qt::Key k, const char *what)
    {
        const qsizetype before = m_dialogs.messages.size();
        key(m_screen, k);
        readMessages(before, QLatin1String(what));
    }

private:
    // Overlong text is refused by a limit on every text field: what goes
    // beyond its column would fail the save.
    void checkLength(QWidget *field)
    {
        auto *line = qobject_cast<QLineEdit *>(field);
        auto *memo = qobject_cast<widgets::MemoEdit *>(field);
        const bool unlimited = line ? line->maxLength() == 32767 && !qobject_cast<widgets::NumEdit *>(line)
                                          && !qobject_cast<widgets::MaskEdit *>(line)
                                    : !memo || memo->maxLength() <= 0;
        if (unlimited)
            faults << QStringLiteral("%1 %2 takes text of any length").arg(m_program, nameOf(field));
    }

    void type(QWidget *field, const BadInput &input)
    {
        const qsizetype before = m_dialogs.messages.size();
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        else
            qobject_cast<QPlainTextEdit *>(field)->selectAll();
        QTest::qWait(0);
        typeText(field, input.text);
        // Enter moves on in the entry screens; where it does not, Tab does.
        if (!qobject_cast<QPlainTextEdit *>(field))
            QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(0);
        if (field->hasFocus())
            QTest::keyClick(field, Qt::Key_Tab);
        QTest::qWait(0);
        const QString left = shownText(field);
        const bool answered = readMessages(before, QStringLiteral("%1 %2").arg(nameOf(field), QLatin1String(input.what)));
        if (answered)
            return;
        const QString where = QStringLiteral("%1 %2, %3").arg(m_program, nameOf(field), QLatin1String(input.what));
        if (auto *date = qobject_cast<widgets::MaskEdit *>(field)) {
            if (!date->isBlank() && date->dateText().isEmpty() && date->monthText().isEmpty())
                faults << QStringLiteral("%1: left standing as \"%2\"").arg(where, left);
        } else if (TPopupBtn *search = lookupOf(field)) {
            if (!left.isEmpty() && search->ModalResult != QDialog::Accepted)
                faults << QStringLiteral("%1: a code search left \"%2\" standing").arg(where, left);
        } else if (isCodeField(field)) {
            if (hasKorean(left) || left.contains(u'\'') || left.contains(u'"') || left.contains(u' '))
                faults << QStringLiteral("%1: the code field took \"%2\"").arg(where, left);
        }
    }

    // The boxes shown since `before`: true when there was one. Each must be
    // a message of the program's own.
    bool readMessages(qsizetype before, const QString &what)
    {
        for (qsizetype i = before; i < m_dialogs.messages.size(); ++i) {
            const QString text = m_dialogs.messages.at(i).text;
            if (text.trimmed().isEmpty() || isDatabaseError(text))
                faults << QStringLiteral("%1 %2: the box says \"%3\"").arg(m_program, what, text);
        }
        return m_dialogs.messages.size() > before;
    }

    // The code search that looks up what is typed into the field, if any.
    TPopupBtn *lookupOf(QWidget *field) const
    {
        for (TPopupBtn *button : m_screen->findChildren<TPopupBtn *>()) {
            QWidget *typed = button->LinkControl;
            if (auto *combo = qobject_cast<QComboBox *>(typed))
                typed = combo->lineEdit();
            if (typed == field)
                return button;
        }
        return nullptr;
    }

    QString m_program;
    QWidget *m_screen;
    PressingOn &m_dialogs;
};

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAreas(); }

    void everyFieldOfEveryScreen()
    {
        TestSession session;
        QStringList faults;
        const QStringList programs = RegisteredPrograms();
        QVERIFY(programs.size() > 30);
        for (const QString &program : programs) {
            PressingOn dialogs;
            std::unique_ptr<QWidget> screen(CreateRegisteredScreen(program));
            QVERIFY(screen);
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            screen->show();
            QVERIFY(QTest::qWaitForWindowActive(screen.get()));
            const QMap<QString, int> before = rowCounts(session);
            Walk walk(program, screen.get(), dialogs);
            QSet<QWidget *> walked;
            walk.fields(walked);
            walk.press(Qt::Key_F3, "F3");
            walk.press(Qt::Key_F4, "F4");
            walk.fields(walked);
            walk.press(Qt::Key_F2, "F2");
            const QMap<QString, int> after = rowCounts(session);
            for (auto it = before.cbegin(); it != before.cend() && !allText().contains(program); ++it) {
                if (after.value(it.key()) != it.value())
                    walk.faults << QStringLiteral("%1: %2 had %3 rows, now %4")
                                       .arg(program, it.key()).arg(it.value()).arg(after.value(it.key()));
            }
            walk.press(Qt::Key_F8, "F8");
            QVERIFY2(!session.conn().inTransaction(), qPrintable(program));
            faults += walk.faults;
        }
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 inputs went wrong (listed above)").arg(faults.size())));
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
