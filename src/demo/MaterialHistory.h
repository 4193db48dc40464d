#pragma once
// The material stock's year in the demo resort: the maintenance warehouses
// receive their materials on the first day and refill what runs short on
// Mondays, issue materials to repair jobs on Tuesdays and Thursdays, and
// correct the book stock to what was counted at the end of every quarter.
// The documents are written through the material write unit as the
// movement screen writes them. The material stock is kept apart from the
// purchasing stock, so it takes no part in the history's warehouse choice or
// scale, and it draws on a random source of its own: the rest of the
// history stays what it was.

#include "demo/DemoHistory.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

namespace demo {

class MaterialHistory {
public:
    MaterialHistory(db::Connection &conn, quint32 seed);

    // The day's movements; each document written counts under OP040MS.
    void day(const QDate &day, HistoryCounts &counts);

private:
    struct Material {
        QString code;
        double price = 0;       // the last receipt's unit price
        bool metres = false;    // cut to length: half metres move
    };
    struct Shelf {              // one material in one warehouse
        QString item;
        double par = 0;         // what a refill brings the stock up to
        double stock = 0;
    };
    struct Warehouse {
        QString strg;
        QStringList jobs;       // the remarks of its issues
        QList<Shelf> shelves;
    };

    void start();
    void receive(const QDate &day, Warehouse &w, bool everything, HistoryCounts &counts);
    void issue(const QDate &day, Warehouse &w, HistoryCounts &counts);
    void correct(const QDate &day, Warehouse &w, HistoryCounts &counts);
    double amount(const Material &m, double low, double high);

    db::Connection &m_conn;
    QRandomGenerator m_rng;
    bool m_started = false;
    QHash<QString, Material> m_materials;
    QList<Warehouse> m_warehouses;
};

} // namespace demo
