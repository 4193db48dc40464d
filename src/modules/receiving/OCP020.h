#pragma once
#include "framework/TablePrintout.h"

// 거래처별 검수 집계표: the supplier and item totals of OCS020 in landscape,
// the amount summed under "[ 합    계 ]".
class TfrmOCP020 : public TablePrintout {
public:
    TfrmOCP020();
};
