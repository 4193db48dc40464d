#pragma once
// Which stock documents changed since they were last posted. Triggers on the
// document tables write the document's journal name (SRC_KIND, SRC_KEY) into
// OZ_POSTING_DIRTY whenever a header or a line of it is inserted, changed or
// deleted, whoever writes it; posting the document takes its marks back. The
// month rebuild thus finds every document whose posting may no longer match
// its content without reading the month's documents again.

#include "db/Connection.h"

#include <QStringList>

namespace db::stock {

// The statements that create the triggers, for the engine.
QStringList postingMarkTriggers(Engine engine);

} // namespace db::stock
