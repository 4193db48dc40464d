/*
 * Defines the fixed part of the soak's world and reads the rest from the master tables. loadWorld
 * sets the warehouse codes, then reads a few in-use, costed items of each listed supplier and the
 * first six materials, all ordered by code. Every process therefore derives the same world from
 * the same database. prepareDatabase creates the schema when it is missing and refuses a database
 * with documents. When there are no items it imports the demo CSV files, then writes opening stock
 * for every item in every warehouse on the start day.
 */
#include "World.h"

#include "db/CsvTable.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "modules/master/OpeningWrite.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace soak {

namespace {

// Suppliers whose first items make up the assortment: two of food (the
// outlets' receipts of food are issued at once), one of drinks, one of
// supplies.
const QList<QPair<QString, int>> kAssortment = {
    {QStringLiteral("100002"), 4}, {QStringLiteral("100003"), 4}, {QStringLiteral("100011"), 3}, {QStringLiteral("100017"), 3}};

// Opening stock of every item in every warehouse, in stock units.
constexpr double kOpeningQty = 400;

// The tables that must be empty before a run; one row in any of them stops preparation.
const QStringList kDocumentTables = {QStringLiteral("OA010MS"), QStringLiteral("OB010MS"), QStringLiteral("OC010MS"),
                                     QStringLiteral("OD010MS"), QStringLiteral("OD020MS"), QStringLiteral("OD030MS"),
                                     QStringLiteral("OZ020MS"), QStringLiteral("OZ010MS"),
                                     QStringLiteral("OP040MS")};

} // namespace

// Linear search over the items; nullptr when no item has that code.
const Item *World::item(const QString &code) const
{
    for (const Item &i : items)
        if (i.code == code)
            return &i;
    return nullptr;
}

QStringList World::itemsOf(const QString &supplier) const
{
    QStringList codes;
    for (const Item &i : items)
        if (i.supplier == supplier)
            codes << i.code;
    return codes;
}

// Suppliers in order of first appearance, which follows kAssortment because items are appended
// supplier by supplier; returnedItems depends on this order for "the last supplier".
QStringList World::suppliers() const
{
    QStringList codes;
    for (const Item &i : items)
        if (!codes.contains(i.supplier))
            codes << i.supplier;
    return codes;
}

World loadWorld(db::Connection &conn, const QDate &start)
{
    World world;
    world.start = start;
    world.stores = {QStringLiteral("110"), QStringLiteral("120"), QStringLiteral("130")};
    world.outlets = {QStringLiteral("210"), QStringLiteral("220")};
    world.housekeeping = QStringLiteral("270");
    // Takes up to count rows per supplier. A supplier with fewer in-use, positive-cost items
    // simply gives fewer, down to the overall minimum checked below.
    for (const auto &[supplier, count] : kAssortment) {
        db::Query q(conn, QStringLiteral(
            "SELECT ITEM_CODE, C_CODE, ITEM_STANDARD1, TAX_GUBUN, COST_AMT, CHANGE_QTY FROM OX010MS "
            " WHERE C_CODE = :C_CODE AND USE_YN = 'Y' AND COALESCE(COST_AMT,0) > 0 ORDER BY ITEM_CODE"));
        q.bind(QStringLiteral("C_CODE"), supplier).exec();
        for (int n = 0; n < count && q.next(); ++n) {
            Item item;
            item.code = q.text(QStringLiteral("ITEM_CODE"));
            item.supplier = q.text(QStringLiteral("C_CODE"));
            item.standard = q.text(QStringLiteral("ITEM_STANDARD1"));
            // Any tax code other than "2" becomes "1".
            item.taxGubun = q.text(QStringLiteral("TAX_GUBUN")).trimmed() == QLatin1String("2") ? QStringLiteral("2")
                                                                                              : QStringLiteral("1");
            item.cost = q.number(QStringLiteral("COST_AMT"));
            // At least 1, so that dividing the cost by it never divides by zero.
            item.changeQty = std::max(1.0, q.number(QStringLiteral("CHANGE_QTY")));
            world.items.append(item);
        }
    }
    world.materialStores = {QStringLiteral("310"), QStringLiteral("320"), QStringLiteral("330")};
    db::Query materials(conn, QStringLiteral("SELECT ITEM_CODE FROM OP020MS WHERE USE_YN = 'Y' ORDER BY ITEM_CODE"));
    materials.exec();
    // The first six materials by code; fewer than six refuses the database.
    for (int n = 0; n < 6 && materials.next(); ++n)
        world.materials << materials.text(0);
    if (world.materials.size() < 6)
        throw db::DbError(QStringLiteral("the demo materials are missing: load the demo master data first"));
    // The assortment asks for 14 items; at least 8 must be found.
    if (world.items.size() < 8)
        throw db::DbError(QStringLiteral("the demo items are missing: load the demo master data first"));
    return world;
}

void prepareDatabase(db::Connection &conn, const QString &demoDir, const QDate &start)
{
    if (!db::schemaExists(conn))
        db::createSchema(conn);
    for (const QString &table : kDocumentTables) {
        if (db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() > 0)
            throw db::DbError(QStringLiteral("the database holds documents already (%1): the soak needs one without").arg(table));
    }
    // Imports each CSV into the table named by its base name, in file-name order, in one
    // transaction, so a failed import commits none of it.
    if (db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OX010MS")).toInt() == 0) {
        db::Transaction tx(conn);
        const QDir dir(demoDir);
        for (const QString &file : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            db::importCsv(conn, QFileInfo(file).baseName(), dir.filePath(file));
        tx.commit();
    }
    // Read again after any import, so that the opening covers the items just loaded.
    const World world = loadWorld(conn, start);
    db::Transaction tx(conn);
    for (const QString &strg : world.warehouses()) {
        master::OpeningDraft draft{{start.toString(Qt::ISODate), strg}, false, {}};
        for (const Item &item : world.items) {
            // Cost per stock unit, rounded to cents: a cost of 1200 with changeQty 12 gives
            // 100.00, and 400 units then give 40000.
            const double cost = std::round(item.cost / item.changeQty * 100.0) / 100.0;
            draft.lines.append({item.code, kOpeningQty, cost, kOpeningQty * cost});
        }
        // The openings of all warehouses are committed together.
        master::writeOpening(conn, draft);
    }
    tx.commit();
}

} // namespace soak
