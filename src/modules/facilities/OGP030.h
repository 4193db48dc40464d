#pragma once
// 장비별 유지보수 현황: one maintenance job with its facility, the costs,
// the materials used and what was done.

#include "framework/TablePrintout.h"

class TfrmOGP030 : public TablePrintout {
public:
    TfrmOGP030();

    // Reads the job of that key (date, facility code, number); false when there is none.
    bool open(db::Connection &conn, const Params &key);
    // The printout run: the job of that key to the preview or the printer.
    bool Execute(const QStringList &key, bool toPreview, QWidget *parent = nullptr);

    widgets::RecordSet cdsHeader;
};
