#pragma once
#include "framework/TablePrintout.h"

// 창고별 구매실적: the warehouses' purchases of a month (OCS050) in
// portrait, summed under "[ 합    계]".
class TfrmOCP050 : public TablePrintout {
public:
    TfrmOCP050();
};
