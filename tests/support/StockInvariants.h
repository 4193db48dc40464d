#pragma once
// The stock checks of the suites: those of the db layer (db/StockInvariants.h),
// which the soak tool runs as well.

#include "db/StockInvariants.h"

namespace stockfx {
using namespace db::stockcheck;
} // namespace stockfx
