#pragma once
// The part of the resort the soak runs in: a few stores, outlet kitchens and
// a housekeeping store sharing a small assortment, so that every workstation
// keeps meeting the others on the same stock rows, and the first day of
// the run. Every process of a run derives the same world from the same
// database.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace soak {

struct Item {
    QString code, supplier, standard, taxGubun;
    double cost = 0;        // per purchase unit
    double changeQty = 1;   // stock units per purchase unit
};

struct World {
    QDate start;            // the first day of the run: opening stock, the first day closed
    QStringList stores;     // purchased stores
    QStringList outlets;    // outlet kitchens: a receipt with food is issued at once
    QString housekeeping;   // supplied by transfer issue-outs
    QVector<Item> items;
    // The facilities' warehouses and a few of their materials, moved by
    // material movements (a stock of their own).
    QStringList materialStores;
    QStringList materials;

    QStringList warehouses() const { return stores + outlets + QStringList{housekeeping}; }
    QStringList requesters() const { return stores + outlets; }
    const Item *item(const QString &code) const;
    QStringList itemsOf(const QString &supplier) const;
    QStringList suppliers() const;
    // The items that come back from the kitchens as returns of issued goods,
    // which may be saved on a closed day: those of the last supplier.
    QStringList returnedItems() const { return itemsOf(suppliers().last()); }
};

// The world of the database (the demo master data must be loaded).
World loadWorld(db::Connection &conn, const QDate &start);

// Readies a database for a run: the schema when it has none, the demo
// master data when it has no items, and the opening stock of the world's
// warehouses on its first day. A database that holds documents already is
// refused (db::DbError): the checks count on knowing every document.
void prepareDatabase(db::Connection &conn, const QString &demoDir, const QDate &start);

} // namespace soak
