#pragma once
// Every printout and catalogue report of the program, made for a month of a
// database: what `purchasing-printouts` writes for a person to leaf through
// and what the printout test lays out and checks.

#include "reports/Report.h"

#include <functional>

namespace db { class Connection; }

namespace printouts {

struct Month {
    QString yymm;    // "202605"
    QString first;   // "2026-05-01"
    QString last;    // "2026-05-31"
};
Month monthOf(const QString &yymm);
// The month whose purchase closing is the latest; else the month of the
// latest closed day; else the current month.
Month lastClosedMonth(db::Connection &conn);

// The documents of one printout for the month: for a printout of a single
// document, the month's first document it prints (in number order); for a
// list or a statement, the month's. None when the month has nothing for it.
using Maker = std::function<QVector<reports::Document>(db::Connection &conn, const Month &month)>;

struct Printout {
    QString id;      // the program id ("OBP010") or the catalogue report's file name ("danga.mrd")
    Maker make;
};

// By area: requests, orders and receiving; issues, stock, closings,
// maintenance, recipes, materials and master data.
QVector<Printout> purchasingPrintouts();
QVector<Printout> stockAndSitePrintouts();
// All of them, by id.
QVector<Printout> all();

} // namespace printouts
