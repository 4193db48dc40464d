/*
 * Builds the pieces the facility screens share: the list of facility parts from the common codes
 * under head 'O0004', a subquery naming a part, the facility code search, and captioned labels
 * placed on printout bands. The band helpers place only empty value labels, which the screens fill
 * by name before printing.
 */
#include "modules/facilities/FacilityCommon.h"

#include "db/Query.h"
#include "reports/Report.h"
#include "session/Database.h"

namespace facilities {

QString PartsSql()
{
    // Blank codes and codes whose ITEM1 is not 'Y' are left out, so such a part disappears from
    // the lists built on this.
    return QStringLiteral("SELECT DETAIL, DETAIL || ' : ' || DETAIL_NAME FROM ZX010MS "
                          "WHERE HEAD = 'O0004' AND COALESCE(TRIM(DETAIL),'') <> '' AND ITEM1 = 'Y' ORDER BY DETAIL");
}

QVector<ListChoice> PartChoices(bool withAll)
{
    QVector<ListChoice> choices;
    if (withAll)
        choices.append({QStringLiteral("전체"), {}});
    db::Query q(dbsDB(), PartsSql());
    q.exec();
    while (q.next())
        choices.append({q.text(1), q.text(0)});
    return choices;
}

QString PartName(const QString &partColumn)
{
    // MAX picks one name when several rows share the code and yields NULL when none does;
    // partColumn goes into the text as given, e.g. "A.FACI_PART".
    return QStringLiteral("(SELECT MAX(Z.DETAIL_NAME) FROM ZX010MS Z WHERE Z.HEAD = 'O0004' AND Z.DETAIL = %1)").arg(partColumn);
}

Lookup FacilityLookup(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into, QStringLiteral("SELECT FACI_CODE, FACI_NAME FROM OG010MS ORDER BY FACI_NAME"),
            QStringLiteral("FACI_NAME"), TypedIn::Name, {QStringLiteral("시설코드"), QStringLiteral("시설물명")},
            {QStringLiteral("10"), QStringLiteral("40")}, options};
}

double PlaceHeaderPairs(reports::Band &band, double top, const QVector<HeaderPair> &pairs)
{
    const double half = band.width() / 2;
    const double captionWidth = 70;
    const QFont bold = reports::reportPixelFont(QStringLiteral("굴림"), 13, true);
    double y = top;
    for (int i = 0; i < pairs.size(); ++i) {
        // Even pairs take the left half and odd ones the right; pairs 0 and 1 share a line, and
        // each further line sits 22 lower. With three pairs the lines stand at top and top+22, and
        // the band goes on at top+46; with none it returns top+24.
        const double x = (i % 2) * half;
        y = top + (i / 2) * 22;
        band.label(QStringLiteral("qrlCap") + pairs[i].name, QRectF(x, y, captionWidth, 20), pairs[i].caption).font(bold);
        band.label(pairs[i].name, QRectF(x + captionWidth, y, half - captionWidth - 8, 20), QString())
            .frame(reports::FrameBottom);
    }
    return y + 24;
}

void PlaceTextBlocks(reports::Band &band, double top, const QVector<HeaderPair> &blocks)
{
    const double part = band.width() / blocks.size();
    const double captionWidth = 70;
    for (int i = 0; i < blocks.size(); ++i) {
        const double x = i * part;
        band.label(QStringLiteral("qrlCap") + blocks[i].name, QRectF(x, top, captionWidth, 60), blocks[i].caption)
            .align(Qt::AlignCenter).frame(reports::FrameBox).fill(QColor(245, 245, 245)).stretch();
        band.label(blocks[i].name, QRectF(x + captionWidth, top, part - captionWidth, 60), QString())
            .wrap().stretch().frame(reports::FrameBox).align(Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace facilities
