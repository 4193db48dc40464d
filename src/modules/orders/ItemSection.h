#pragma once
// The catalogue's "ItemSection.mrd" (OBS040): the confirmed order lines of a
// period for the food items (codes starting with 'L'), one item or all,
// grouped by item with its quantity and amount, and the total.

#include "reports/Report.h"

namespace db { class Connection; }

namespace reports {

// Parameters: [start][end] ('YYYY-MM-DD', 'YYYY/MM/DD' or eight digits), [item code] (empty: every food item).
Document buildItemSection(db::Connection &conn, const QStringList &parameters);

} // namespace reports
