/*
 * Keeps the program table in a function-local static hash that is built on first use. Creating a
 * screen calls the stored factory, and the list of ids comes back sorted.
 */
#include "framework/ProgramTable.h"

#include <QHash>

namespace {

QHash<QString, ScreenFactory> &programs()
{
    static QHash<QString, ScreenFactory> table;
    return table;
}

} // namespace

void RegisterProgram(const QString &programId, ScreenFactory create)
{
    programs().insert(programId, std::move(create));
}

QWidget *CreateRegisteredScreen(const QString &programId)
{
    const auto it = programs().constFind(programId);
    return it == programs().constEnd() ? nullptr : it.value()();
}

QStringList RegisteredPrograms()
{
    QStringList ids = programs().keys();
    ids.sort();
    return ids;
}
