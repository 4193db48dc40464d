/*
 * Turns a closing month into its first and last dates, and gathers the printouts of both areas
 * into one list sorted by id.
 */
#include "Printouts.h"

#include "app/Areas.h"
#include "db/Query.h"

#include <QDate>

#include <algorithm>

namespace printouts {

Month monthOf(const QString &yymm)
{
    // Example: "202602" gives 2026-02-01, and that date plus one month less one day gives
    // 2026-02-28.
    const QDate first = QDate::fromString(yymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QDate last = first.addMonths(1).addDays(-1);
    return {yymm, first.toString(Qt::ISODate), last.toString(Qt::ISODate)};
}

Month lastClosedMonth(db::Connection &conn)
{
    QString yymm = db::Query::scalar(conn, QStringLiteral("SELECT MAX(CLOS_YYMM) FROM OZ030MS WHERE ORDE_CLOSE = 'Y'"));
    // Each fallback runs only when the query before it returned an empty value.
    if (yymm.isEmpty())
        yymm = db::Query::scalar(conn, QStringLiteral("SELECT TO_CHAR(MAX(CLOS_DATE),'YYYYMM') FROM OZ060MS WHERE CLOS_CHK = 'Y'"));
    if (yymm.isEmpty())
        yymm = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    return monthOf(yymm.trimmed());
}

QVector<Printout> all()
{
    // The catalogue reports are the areas' own: registered as the program starts.
    RegisterAreas();
    QVector<Printout> list = purchasingPrintouts() + stockAndSitePrintouts();
    // Ids compare as plain strings, so the order follows character codes.
    std::sort(list.begin(), list.end(), [](const Printout &a, const Printout &b) { return a.id < b.id; });
    return list;
}

} // namespace printouts
