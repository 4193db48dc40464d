#pragma once
// 점검 설비 현황: the list of inspections of the inspection list's last
// search, numbered.

#include "framework/TablePrintout.h"

class TfrmOGP041 : public TablePrintout {
public:
    TfrmOGP041();
};
