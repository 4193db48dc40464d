#pragma once
// The printouts of the stock summaries, declared tables in landscape
// (framework/TablePrintout.h): the conditions "◆년    월 :", "◆창    고 :",
// "◆품목유형 :" under the title, the column headings grouped as on the
// screen, lines in alternating white and light grey and the summary row
// "[ 합    계 ]" with the sums of the declared columns. Each runs over the
// statement of the screen it prints for.

#include "framework/TablePrintout.h"

namespace stock {

TableSpec OEP020();     // 창고별 재고 집계표
TableSpec OEP030();     // 품목별 재고 집계표
TableSpec OEP050();     // 재고수불명세서
TableSpec OEP060();     // 창고별 수불금액 집계표

} // namespace stock
