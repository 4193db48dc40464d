#pragma once
// 작업 스케쥴 현황: the requests of the work schedule's last search, one
// line each, on a landscape page.

#include "framework/TablePrintout.h"

class TfrmOFP010 : public TablePrintout {
public:
    TfrmOFP010();

    // The header lines: the request period, the receipt state chosen and
    // the worker searched for ("[code] name"; empty: none).
    void setHeader(const QString &period, const QString &receipt, const QString &worker);
};
