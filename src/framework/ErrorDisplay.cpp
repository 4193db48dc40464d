/*
 * Shows the error of a failed user action and records which screen's program a user action runs
 * in.
 */
#include "framework/ErrorDisplay.h"
#include "db/DbError.h"
#include "session/Dialogs.h"
#include "session/Session.h"

#include <QVariant>

QString StandardErrorText(const QString &message)
{
    // A message ending in a Hangul syllable gets a period; one ending in ')' or '.' stays as it
    // is, because neither sorts after '.'.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

bool IsConnectionLost(const std::exception &e)
{
    const auto *failure = dynamic_cast<const db::DbError *>(&e);
    return failure && failure->isConnectionLost();
}

void ActInScreenOf(const QObject *context)
{
    // The nearest object up the parent chain that carries the property decides; without one,
    // gActingProgram keeps its value.
    for (const QObject *o = context; o; o = o->parent()) {
        const QVariant program = o->property("actingProgram");
        if (program.isValid()) {
            gActingProgram = program.toString();
            return;
        }
    }
}

bool RunUserAction(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        ShowStandardError(e);
        return false;
    }
}

void ShowStandardError(const std::exception &e)
{
    // The order matters: a silent abort shows nothing, a lost connection shows the fixed text, a
    // refusal shows its text in an info box, and anything else shows an error box with the period
    // rule applied.
    if (dynamic_cast<const SilentAbort *>(&e))
        return;
    if (IsConnectionLost(e)) {
        ShowError(kMsgConnectionLost);
        return;
    }
    if (dynamic_cast<const ERefusal *>(&e)) {
        ShowInfo(QString::fromUtf8(e.what()));
        return;
    }
    ShowError(StandardErrorText(QString::fromUtf8(e.what())));
}
