#pragma once
// The price charts' tests: receipts of an item at a price, written straight
// into the inspection tables as the receiving screens leave them, and what a
// chart window shows.

#include "db/Query.h"

#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>

namespace fixtures {

// An inspection document of `supplier` on `date` with one line of `item` at
// `cost`; received (PUT_DATE = the date) unless `confirmed` is false.
inline void priceReceipt(db::Connection &conn, const QString &date, const QString &supplier, int num,
                         const QString &item, double cost, bool confirmed = true)
{
    // Receipt numbers stand once: a serial of the test's own, whatever the supplier's document number.
    static int serial = 0;
    const db::Params key{
        {QStringLiteral("D"), date}, {QStringLiteral("S"), supplier}, {QStringLiteral("N"), QString::number(num)},
        {QStringLiteral("NO"), QStringLiteral("IN%1%2").arg(QString(date).remove(u'-').left(6)).arg(++serial, 5, 10, QLatin1Char('0'))}};
    db::exec(conn, QStringLiteral("INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO, STRG_CODE, PUT_DATE) "
                                  "VALUES (:D, :S, :N, :NO, '110', :P)"),
             key + db::Params{{QStringLiteral("P"), confirmed ? date : QString()}});
    db::exec(conn, QStringLiteral("INSERT INTO OC010DT (INSP_DATE, C_CODE, INSP_NUM, INSP_SEQ, INSP_NO, ITEM_CODE, COST_AMT) "
                                  "VALUES (:D, :S, :N, 1, :NO, :I, :C)"),
             key + db::Params{{QStringLiteral("I"), item}, {QStringLiteral("C"), QString::number(cost, 'g', 15)}});
}

// The window as "object title | line: points, …" (each line its name and the
// number of its points).
inline QString chartShown(QDialog *window)
{
    QChart *chart = window->findChild<QChartView *>(QStringLiteral("chtChart"))->chart();
    QStringList lines;
    for (QAbstractSeries *series : chart->series())
        lines << QStringLiteral("%1: %2").arg(series->name()).arg(qobject_cast<QLineSeries *>(series)->count());
    return QStringLiteral("%1 %2 | %3").arg(window->objectName(), chart->title(), lines.join(QStringLiteral(", ")));
}

} // namespace fixtures
