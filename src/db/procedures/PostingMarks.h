#pragma once
// Which stock documents changed since the month rebuild last looked at them.
// Triggers on the document tables write the document's journal name
// (SRC_KIND, SRC_KEY) into OZ_POSTING_DIRTY whenever a header or a line of it
// is inserted, changed or deleted, whoever writes it. The month rebuild takes
// the marks and posts again the documents whose posting no longer matches
// their content, without reading the month's documents again.

#include "db/Connection.h"

#include <QStringList>

namespace db::stock {

// The statements that create the triggers, for the engine.
QStringList postingMarkTriggers(Engine engine);

} // namespace db::stock
