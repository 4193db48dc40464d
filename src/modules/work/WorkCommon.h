#pragma once
// What the work request screens share: their code searches (departments
// that can ask or process, requesters, workers, items) and the columns of
// a work request as the lists show them.

#include "framework/Lookups.h"

#include <QString>

namespace work {

// Departments in use that are no headquarters, typed by name: code, name.
Lookup DepartmentLookup(const QString &button, const QStringList &into, const QString &nameTitle = QStringLiteral("부서명"),
                        const LookupOptions &options = {});
// Employees still employed, typed by name: number, name.
Lookup RequesterLookup(const QString &button, const QStringList &into, const LookupOptions &options = {});
// Every employee, typed by name: number, name.
Lookup WorkerLookup(const QString &button, const QStringList &into, const LookupOptions &options = {});
// Items in use typed by name, by name: code, name, standard and the name of
// the stock unit, the unit a used quantity is counted in.
Lookup MaterialLookup(const QString &button, const QStringList &into, const LookupOptions &options = {});

// The columns of a work request "A" with the names of its departments,
// requester and worker, for a SELECT list.
QString RequestColumns();

} // namespace work
