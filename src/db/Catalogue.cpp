/*
 * Looks up catalogue tables and columns by a case-insensitive linear search, returning the first
 * match or nullptr.
 */
#include "db/Catalogue.h"

namespace db {

const Table *findTable(const QString &name)
{
    for (const Table &t : tables()) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const Column *findColumn(const Table &table, const QString &column)
{
    for (const Column &c : table.columns) {
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const Column *findNumberColumn(const QString &table, const QString &column)
{
    // Only Number columns with a positive size qualify, so unconstrained (size 0) numbers are
    // never returned.
    const auto sized = [](const Column *c) { return c && c->type == ColumnType::Number && c->size > 0 ? c : nullptr; };
    if (!table.isEmpty()) {
        const Table *t = findTable(table);
        return t ? sized(findColumn(*t, column)) : nullptr;
    }
    const Column *narrowest = nullptr;
    for (const Table &t : tables()) {
        const Column *c = sized(findColumn(t, column));
        // Ranks by size minus scale. A (13,5) column, with 8 places before the point, beats a
        // (19,5) column with 14. On a tie, the earlier table's column stays.
        if (c && (!narrowest || c->size - c->scale < narrowest->size - narrowest->scale))
            narrowest = c;
    }
    return narrowest;
}

} // namespace db
