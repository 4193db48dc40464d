#pragma once
// 일일 설비 점검 결과(문제점): the items found wrong in the inspections of one
// day and part, in the order of the facilities and their inspections.

#include "framework/TablePrintout.h"

class TfrmOGP042 : public TablePrintout {
public:
    TfrmOGP042();

    // The abnormal items of a day (:REPA_DATE) and part (:FACI_PART).
    static QString Statement();
};
