#pragma once
#include "framework/TablePrintout.h"

// 미입고 현황: the open order lines of OCS010 in landscape, the three
// quantities summed under "[ 합  계 ]".
class TfrmOCP010 : public TablePrintout {
public:
    TfrmOCP010();
};
