#pragma once
// What the facility screens share: the facility parts of the common codes
// (head 'O0004') as the lists show them, "01 : 전기", the code search of the
// register's facilities, and the header lines of their printouts.

#include "framework/ListParts.h"
#include "framework/Lookups.h"

#include <QString>
#include <QVector>

namespace reports { class Band; }

namespace facilities {

// The parts in use, ordered by code: code and "code : name".
QString PartsSql();
// The parts as choices of a search list, optionally after "전체".
QVector<ListChoice> PartChoices(bool withAll);
// The part's name in a statement, for the part code column given.
QString PartName(const QString &partColumn);

// Facilities of the register by name (typed by name): code, name. Not
// limited to a part.
Lookup FacilityLookup(const QString &button, const QStringList &into, const LookupOptions &options = {});

// Pairs of caption and value on a printout's header band from `top` on,
// two pairs to a line; each value is the label named by its pair, to be
// filled before printing.
struct HeaderPair {
    QString caption;
    QString name;
};
double PlaceHeaderPairs(reports::Band &band, double top, const QVector<HeaderPair> &pairs);
// Boxed blocks of wrapped text side by side, each after its caption
// ("업무내용", "특기사항"), the band growing with the longest text.
void PlaceTextBlocks(reports::Band &band, double top, const QVector<HeaderPair> &blocks);

} // namespace facilities
