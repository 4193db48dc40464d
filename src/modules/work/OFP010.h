#pragma once
// 작업 스케쥴 현황: the requests of the work schedule's last search, one
// line each, on a landscape page.

#include "framework/TablePrintout.h"

class TfrmOFP010 : public TablePrintout {
public:
    TfrmOFP010();

    // The requests of the schedule: the request period (JOB_DATE_S,
    // JOB_DATE_E), the processing department by prefix (WORK_DEPT), the
    // receipt ('Y', 'N' or empty for all: RECEIPT) and the worker
    // (WORK_EMP_NO_SH, empty for all), with the tick SEL and whether a work
    // record carries each (JOB_YN "처리" / "미처리").
    static QString Statement();

    // The header lines: the request period, the receipt state chosen and
    // the worker searched for ("[code] name"; empty: none).
    void setHeader(const QString &period, const QString &receipt, const QString &worker);
};
