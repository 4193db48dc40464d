#pragma once
#include "framework/TablePrintout.h"

// 입고명세서(합계): one line per inspection document of a supplier in a
// period, and one per return to that supplier ("반 품", amounts negative),
// with the purchasing office's approval boxes; the three amounts summed
// under "[ 합    계 ]", net of the returns. Class and item do not apply.
class TfrmOCP060 : public TablePrintout {
public:
    TfrmOCP060();

    // The statement's parameters: the period ('YYYY-MM-DD'), the supplier and the warehouse (prefixes).
    static Params params(const QString &start, const QString &end, const QString &supplier, const QString &warehouse);
    bool Execute(const QString &start, const QString &end, const QString &supplier, const QString &warehouse,
                 bool toPreview, QWidget *parent = nullptr);
};
