/*
 * Installs itself as the program's dialog responder for its lifetime and puts the previous one
 * back when destroyed, so recorders can nest. Each message box is recorded with whether the
 * program's connection had a transaction open; questions and confirmations take queued answers,
 * and an empty queue answers no. Save dialogs and other modal dialogs take their queued results,
 * and an empty queue gives cancelled or rejected.
 */
#include "support/DialogRecorder.h"

#include "db/Connection.h"
#include "session/Database.h"

#include <QDialog>
#include <algorithm>

DialogRecorder::DialogRecorder() : m_previous(setDialogResponder(this)) {}

DialogRecorder::~DialogRecorder() { setDialogResponder(m_previous); }

bool DialogRecorder::message(MessageKind kind, const QString &caption, const QString &text)
{
    // dbsDB() is only asked about its transaction when HasProgramConnection() is true, because &&
    // stops at a false left side.
    messages.append({kind, caption, text, HasProgramConnection() && dbsDB().inTransaction()});
    if (kind == MessageKind::Question || kind == MessageKind::Confirm)
        return m_answers.isEmpty() ? false : m_answers.dequeue();
    return true;
}

QString DialogRecorder::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

int DialogRecorder::execDialog(QDialog *dialog)
{
    if (dialogHandlers.isEmpty())
        return QDialog::Rejected;
    return dialogHandlers.dequeue()(dialog);
}

void DialogRecorder::answerYes(int times)
{
    for (int i = 0; i < times; ++i)
        m_answers.enqueue(true);
}

void DialogRecorder::answerNo(int times)
{
    for (int i = 0; i < times; ++i)
        m_answers.enqueue(false);
}

QStringList DialogRecorder::texts() const
{
    QStringList list;
    for (const auto &m : messages)
        list.append(m.text);
    return list;
}

QString DialogRecorder::lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

bool DialogRecorder::shownInTransaction() const
{
    return std::any_of(messages.cbegin(), messages.cend(), [](const RecordedMessage &m) { return m.inTransaction; });
}
