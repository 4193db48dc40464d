#pragma once
#include "framework/TablePrintout.h"

// 입 고 명 세 서: the inspection lines of OCS030 ("건별 검수명세서") in
// portrait, with the purchasing office's approval boxes and the five
// condition lines; amounts and taxes summed under "[ 합  계 ]".
class TfrmOCP030 : public TablePrintout {
public:
    TfrmOCP030();
};
