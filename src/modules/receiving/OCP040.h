#pragma once
#include "framework/TablePrintout.h"

// 거래처별 구매실적: the suppliers' purchases of OCS040 in portrait, net of
// returns as the list shows them; the amounts summed under "[ 합    계]".
class TfrmOCP040 : public TablePrintout {
public:
    TfrmOCP040();
};
