#pragma once
// A small purchasing history of April 2025 (and a little of March and May)
// over the demo master data, written straight into the document tables, whose
// figures the order status and receiving reports are checked against by hand.
//
// Requests: PU1 warehouse 110 (below 100), PU2 210, PU3 100, PU4 310.
// Orders (ORDE_NO, date, supplier, state, request; lines item qty × cost = amount):
//   OB1 04-02 100002 confirmed PU1: L1010001 10 × 100 = 1,000 (received 4);
//                                    S2010001  5 ×  20 =   100 (received 5, closed)
//   OB2 04-03 100019 confirmed PU2: S1010001  2 × 3,000.5 = 6,001;
//                                    P3010001  3 × 250 = 750, cancelled
//   OB3 04-05 100002 confirmed, no request: L1010002 1.5 × 1,000 = 1,500
//   OB4 04-06 100025 not confirmed PU4: P3010001 4 × 250 = 1,000
//   OB5 04-10 100025 confirmed PU3: P3010001 2 × 250 = 500 (received 1);
//                                    P3010001 0.7 × 250 = 175 (received 0.4)
//   OB6 05-02 100002 confirmed PU1: L1010001 7 × 100 = 700
//   archive: OB9 2010-03-01 100002 confirmed PU1: L1010001 2 × 100 = 200
// Inspections (INSP_NO, date, supplier, warehouse, confirmed on; lines order
// line, item, received (purchase units) normal/bad, stock units, amount, tax):
//   IN1 04-04 100002 110 on 04-04: OB1/1 L1010001 4 (4/0) 4, 400, 0
//   IN2 04-05 100002 110 on 04-06: OB1/2 S2010001 5 (5/0) 5, 100, 10;
//                                  no order L1010002 0.5 (0.5/0) 0.5, 10, 1
//   IN3 04-11 100025 100 not confirmed: OB5/1 P3010001 1 (1/0) 1, 250, 25
//   IN4 04-20 100019 130 on 04-21: OB2/1 S1010001 2 (1.5/0.5) 600, 6,000, 600
//   IN5 03-15 100002 110 on 03-15: no order L1010001 2 (2/0) 2, 180, 0
//   IN6 04-25 100002 110 on 05-02: OB1/1 L1010001 3 (3/0) 3, 330, 0
// Returns to suppliers: RT1 04-12 100002 110: L1010001 return 100 (tax 0),
//   L1010002 exchange 10 (tax 1); RT2 04-15 100003 110: L1010001 return 500.

#include "db/Connection.h"
#include "reports/Report.h"

class QWidget;

namespace reportfx {

void write(db::Connection &conn);

// The texts of every item of that name, page after page.
QStringList texts(const reports::Document &doc, const QString &name);
// The printout the screen previews (Shift+F11 pressed on it), its window closed again.
reports::Document takePreview(QWidget *screen);

} // namespace reportfx
