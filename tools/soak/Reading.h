#pragma once
// Reading documents back as canonical text, for the checks of the actions
// and of the end.

#include "Desk.h"

#include "db/Query.h"

#include <functional>

namespace soak {

// Rows of a statement as canonical text, one a line.
QString canonicalRows(db::Connection &conn, const QString &sql, const db::Params &params);

// The documents whose marks equal `identity`: `find` selects their keys
// (its columns in key order, parameter :ID); `read` fills number and content
// of the one found.
Stored readByIdentity(db::Connection &conn, const QString &identity, const QString &find,
                      const std::function<void(const db::Params &key, Stored &)> &read);

// The key as parameters named by `names`.
db::Params keyParams(const QStringList &names, const QStringList &values);

} // namespace soak
