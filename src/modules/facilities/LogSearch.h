#pragma once
// The search panel of the facility logs: the part, the period and the
// facility typed by name, and the statement conditions that go with it.

#include "framework/ListParts.h"

#include <QString>

namespace facilities {

// "시설파트", "<period>" from … to and the facility pair "시설코드" (its name
// typed, the code filled by the search): the parameters FACI_PART,
// REPA_DATE_S, REPA_DATE_E and FACI_NAME.
QVector<ListSearchField> LogSearchFields(const QString &periodLabel);

// The conditions on a log "A" and its facility "B" the search fields make.
QString LogConditions();

} // namespace facilities
