#pragma once
// 점검 설비 현황: the list of inspections of the inspection list's last
// search, numbered.

#include "framework/TablePrintout.h"

class TfrmOGP041 : public TablePrintout {
public:
    TfrmOGP041();

    // The inspections of a part (FACI_PART) in a period (REPA_DATE_S,
    // REPA_DATE_E) of the facilities whose name begins with FACI_NAME: what
    // the inspection list shows and the printout prints.
    static QString Statement();
};
