#pragma once
// The receipt prices of an item over time, one line per supplier: the unit
// price (OC010DT.COST_AMT) of every confirmed receipt line of the item
// (its inspection document has a PUT_DATE), on its inspection day. The item
// register, the request and order entry show it for their current item
// ("단가 추이" in their button bar, AttachPriceChart); a list of one year
// shows that year:
//
//   ShowPriceChart(this, itemCode, {"2026-01-01", "2026-12-31"});

#include "framework/charts/ChartDialog.h"

#include <functional>

namespace db { class Connection; }
class QPushButton;

// Days 'YYYY-MM-DD' from and to which receipts are shown; empty: unbounded.
struct PricePeriod {
    QString from;
    QString to;
};

// The item's lines, one per supplier named as VA050MS names it (its code
// where it has no name), in order of the names; each point a receipt line,
// in order of day, document and line.
QList<ChartLine> PriceLines(db::Connection &conn, const QString &itemCode, const PricePeriod &period = {});

// The chart of the item's prices in a modal window (object "frmPriceChart");
// without an item, or without confirmed receipts, a box says so instead.
void ShowPriceChart(QWidget *parent, const QString &itemCode, const PricePeriod &period = {});

// Pressed, `button` ("단가 추이") shows the chart of the item `currentItem`
// names then, in every mode of the screen; over the days `period` gives
// then, where the screen has one.
void AttachPriceChart(QPushButton *button, std::function<QString()> currentItem,
                      std::function<PricePeriod()> period = {});
