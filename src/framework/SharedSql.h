#pragma once
// Statement pieces and code searches that many screens share: the name of a
// purchase unit, the status names of requests and orders, the standard
// lookups (warehouse, department, employee, supplier, item) and the audit
// columns every write stamps.

#include "framework/Lookups.h"

#include <QString>

namespace db { class Connection; class Query; }

namespace sql {

// "(SELECT … ) " giving the name of the purchase unit in `unitColumn`
// (common code Z0025), e.g. UnitName("B.GUMAE_UNIT") + " GUMAE_UNIT_NM".
QString UnitName(const QString &unitColumn);

// Status of a purchase request (APPR_GUBUN): '1' 승인취소, '2' 승    인, '3' 미 결 재.
QString RequestStatusName(const QString &apprGubun);
QString RequestStatusNameSql(const QString &column);
// Status of a purchase order (APPR_GUBUN): '1' 확정취소, '2' 확    정, '3' 미 확 정.
QString OrderStatusName(const QString &apprGubun);
QString OrderStatusNameSql(const QString &column);

// :U_EMP_NO and :U_IP (those the statement has) from the signed-in user and
// the workstation; the statement writes U_DATE = SYSDATE() itself.
db::Query &BindAudit(db::Query &query);

// An item's receipts newest first: by receipt date, then by inspection
// number and line, so that receipts of one day come in the order they were
// entered. Every "latest receipt price" reads them in this order, whether
// it looks up one item or ranks the receipts of many: the order of OC010DT
// under `alias`, for an ORDER BY or a window's ORDER BY.
QString NewestReceiptFirst(const QString &alias);
// The receipts of the item :ITEM_CODE newest first, at most `rows`:
// INSP_DATE, C_CODE, C_NAME (null for a supplier not registered) and
// COST_AMT. `narrowing` adds the caller's own conditions, each starting with
// AND, on A (OC010DT) and B (VA050MS), e.g. " AND A.INSP_DATE <= :USE_DATE".
QString ItemReceiptsSql(const QString &narrowing = {}, int rows = 1);

// Takes the warehouse's row for the caller's transaction, so that lists kept
// per warehouse and date (counts, opening stock) are written one at a time:
// two saved at once would each find none stored and merge. False when there
// is no such warehouse.
bool TakeWarehouse(db::Connection &conn, const QString &strgCode);

// An order line is complete (PUT_END) when the receipts confirmed as
// received cover its quantity; unconfirmed and reversed receipts do not
// count. Orders and receipts both change what it depends on.
void RecomputeOrderLineEnd(db::Connection &conn, const QString &ordeNo, const QString &ordeSeq);

} // namespace sql

namespace lookup {

// Warehouses a purchase may name (business kinds of common code 'O0002'
// marked for purchasing): code, name, department code, department name.
// `inUseOnly` leaves out warehouses no longer in use.
Lookup Warehouse(const QString &button, const QStringList &into, bool inUseOnly, const LookupOptions &options = {});
// Every warehouse of the tree, typed by code: code, name, its place in the
// tree ("본부 > 창고"), parent code (hidden).
Lookup WarehouseTree(const QString &button, const QStringList &into, const LookupOptions &options = {});
// Departments in use, typed by name: code, name.
Lookup Department(const QString &button, const QStringList &into, const LookupOptions &options = {});
// Employees by number: number, name.
Lookup Employee(const QString &button, const QStringList &into, const LookupOptions &options = {});
// Suppliers typed by name: code, name, registration number, representative.
Lookup Supplier(const QString &button, const QStringList &into, bool inUseOnly, const LookupOptions &options = {});
// Items in use typed by name: code, name, standard, unit name.
Lookup Item(const QString &button, const QStringList &into, const LookupOptions &options = {});
// The same items with the name of their stock unit, for the stock screens.
Lookup StockItem(const QString &button, const QStringList &into, const LookupOptions &options = {});

} // namespace lookup
