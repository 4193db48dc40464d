#pragma once
// 장비별 일일 점검 일지: one inspection with its facility and part, a line per
// item ("V" where something was found wrong, the readings) and the findings.

#include "framework/TablePrintout.h"

class TfrmOGP040 : public TablePrintout {
public:
    TfrmOGP040();

    // Reads the inspection of that key (date, facility code, number); false when there is none.
    bool open(db::Connection &conn, const Params &key);
    // The printout run: the inspection of that key to the preview or the printer.
    bool Execute(const QStringList &key, bool toPreview, QWidget *parent = nullptr);

    widgets::RecordSet cdsHeader;
};
