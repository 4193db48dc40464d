#pragma once
// A figure per month of one year side by side: the twelve columns that turn
// rows of (key, month, figure) into one row per key, and the grid columns
// "1월" … "12월" showing them. A month without a figure stays empty.
//
//   SELECT P.ITEM_CODE, P.C_CODE, <MonthColumns("P.MM", "P.COST", "AMT_")>
//     FROM (… one row per item, supplier and month …) P
//    GROUP BY P.ITEM_CODE, P.C_CODE

#include "widgets/GridColumn.h"

#include <QVector>

namespace pivot {

// "MAX(CASE WHEN <month> = '01' THEN <figure> END) <prefix>01, …" through
// '12'; `month` is the month's two digits. Both are statement text of the
// screen, never user input.
QString MonthColumns(const QString &month, const QString &figure, const QString &prefix);
// The twelve grid columns over the fields <prefix>01 … <prefix>12.
QVector<widgets::GridColumn> MonthGridColumns(const QString &prefix, int width, const QString &format);
// The first and the last day of a year 'YYYY' as 'YYYY-MM-DD'; empty for no year.
QString YearStart(const QString &year);
QString YearEnd(const QString &year);

} // namespace pivot
