#pragma once
// The material ledger: the movements of a warehouse's materials over a
// period, one row per date, material and document, with what came in (its
// price and amount), what went out, a correction's stock and the stock
// after the movement. The ledger screen lists it; the ledger reports of the
// report catalogue print it.

#include "framework/Records.h"
#include "widgets/GridColumn.h"

#include <QStringList>

namespace db { class Connection; }
namespace reports { struct Document; }

namespace materials {

// Parameters STRG_CODE, ITEM_CODE (empty: every material), DATE_S and
// DATE_E ('YYYY-MM-DD'); in order of material, date and document.
QString LedgerSql();

// The ledger's columns as the screen shows them, figures with every decimal
// they have.
QVector<widgets::GridColumn> LedgerColumns();

} // namespace materials

namespace reports {
// "pr_report1_1.mrd" (자재수불현황) and "pr_report1.mrd" (품목별자재수불부):
// [material code][warehouse code][from][to], dates as 'YYYYMMDD' or
// 'YYYY-MM-DD'; an empty material code prints every material of the warehouse.
Document buildMaterialStatement(db::Connection &conn, const QStringList &parameters);
Document buildMaterialLedger(db::Connection &conn, const QStringList &parameters);
} // namespace reports
