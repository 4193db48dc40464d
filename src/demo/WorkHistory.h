#pragma once
// The work requests and the facilities of the demo resort: a year of
// requests between the departments, received by the maintenance parts and
// recorded as done with the materials used, and the facility register with
// its inspection sheets, daily and weekly inspections (now and then an
// item found wrong) and maintenance jobs. Written day by day through the
// areas' write units, as their screens write them; the same seed gives the
// same history.

#include "demo/DemoHistory.h"

namespace demo {

// Writes the year into a database that holds the demo master data and no
// work requests or facilities yet; one transaction a day. The counts are
// added to `counts` by table.
void writeWorkAndFacilities(db::Connection &conn, const HistoryOptions &options, HistoryCounts &counts);

} // namespace demo
