#pragma once
// The standard recipes of the resort's kitchens in the demo history: menus
// of the restaurants, the buffet and the banquet, written through the
// recipes' write unit as the register writes them, each costed at the daily
// costs the closings left as of its date.

#include <QDate>

namespace db { class Connection; }

namespace demo {

// Writes the recipes, dated within [first, end) (the history's days), and
// returns how many were written.
int writeRecipes(db::Connection &conn, const QDate &first, const QDate &end);

} // namespace demo
