// The history of every document kind as its write unit keeps it: each
// document saved, changed, approved or confirmed, its approval or
// confirmation cancelled, and deleted, read back event by event and field by
// field, with who, where and in which program; a save refused or taken back
// leaves nothing; on a server the workstations' role inserts and reads the
// history and may neither change nor delete it.

#include "db/Query.h"
#include "db/Schema.h"
#include "db/Upgrade.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "modules/closing/CountWrite.h"
#include "modules/facilities/FacilityWrite.h"
#include "modules/facilities/InspectionSheetWrite.h"
#include "modules/facilities/LogWrite.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/SupplierReturnWrite.h"
#include "modules/issues/TransferWrite.h"
#include "modules/master/NormWrite.h"
#include "modules/master/OpeningWrite.h"
#include "modules/materials/MaterialWrite.h"
#include "modules/orders/OrderWrite.h"
#include "modules/receiving/IssueReturnWrite.h"
#include "modules/receiving/ReceiptWrite.h"
#include "modules/recipes/RecipeWrite.h"
#include "modules/requests/QuotationWrite.h"
#include "modules/requests/RequestData.h"
#include "modules/work/WorkRecordWrite.h"
#include "modules/work/WorkRequestWrite.h"
#include "session/Session.h"
#include "support/Session.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

const QString kDay = QStringLiteral("2026-11-16");
const QString kLater = QStringLiteral("2026-11-17");
const QString kAdmin = QStringLiteral("A0000001");
const QString kFood = QStringLiteral("110");          // 식품창고
const QString kSupplier = QStringLiteral("100001");
const QString kBeef = QStringLiteral("L1010001");     // tax-free
const QString kTenderloin = QStringLiteral("L1010002");
const QString kDuck = QStringLiteral("L1030005");     // taxable

using Params = db::Params;

// Stock to draw on: an opening list of the food store at the start of the month.
void stockToDrawOn(db::Connection &conn)
{
    // Each opening line reads as item, quantity, unit cost and amount, with the amount equal to
    // their product: 100 × 98000 = 9800000, 50 × 115000 = 5750000 and 40 × 12000 = 480000. The
    // cases that issue, transfer or return goods call this first so they have stock to draw on.
    master::writeOpening(conn, {{QStringLiteral("2026-11-01"), kFood}, false,
                                {{kBeef, 100, 98000, 9800000}, {kTenderloin, 50, 115000, 5750000}, {kDuck, 40, 12000, 480000}}});
}

// A step of a case: what it does to the document; returns its key text
// (the key text of a document the step made).
using Step = std::function<void(db::Connection &, QString &key)>;

// One data row of everyKindKeepsItsHistory. The name becomes the row's name. The kind is both the
// HIST_KIND the rows are read by and the program the test acts as. run performs every step and
// must leave the key it read back in its second argument. events and fields are compared in full
// and in order against what events() and fields() format.
struct Case {
    const char *name;
    QString kind;
    Step run;
    QStringList events;    // "EVENT DOC_NO"
    QStringList fields;    // "SEQ LINE ITEM CHANGE FIELD old>new"
};

// The keys the cases read by must be built the same way the write units build HIST_KEY; otherwise
// events() and fields() find no rows and the comparison fails on empty lists.
QString keyOf(const QStringList &values) { return history::KeyText(values); }

// Rebuilt on each call, so the _data function and the test body each get their own copy of the
// lambdas rather than sharing one.
QVector<Case> cases()
{
    QVector<Case> all;

    // The five steps map one-to-one onto the expected events: the save with true gives N, the save
    // with false gives U, approving gives A, cancelling the approval gives B and deleting gives D.
    all.append({"purchase request", QStringLiteral("OAI010"), [](db::Connection &conn, QString &key) {
        requests::RequestHeader header;
        header.key = {kDay, kFood, {}};
        header.deptCode = QStringLiteral("1300");
        const requests::RequestLine beef{kBeef, QStringLiteral("2"), QStringLiteral("2"), kSupplier,
                                         QStringLiteral("98000"), QStringLiteral("98000"), {}, QStringLiteral("N"), {}};
        // The number this first save assigns goes back into the header key, so the later saves,
        // approvals and the delete all address the same request.
        header.key.purcNum = requests::WriteRequest(conn, header, {beef}, true);
        key = keyOf({kDay, kFood, header.key.purcNum});
        header.planDate = kLater;
        requests::RequestLine more = beef;
        more.qty = QStringLiteral("3");
        requests::WriteRequest(conn, header, {more, {kTenderloin, QStringLiteral("1"), {}, {}, {}, QStringLiteral("115000"),
                                                     QStringLiteral("급히"), QStringLiteral("Y"), {}}}, false);
        // Approving moves APPR_GUBUN from 3 to 2 and fills the approver and date. The cancel after
        // it rows only APPR_GUBUN 2>1 and the date, because the approver is unchanged.
        requests::ApproveRequest(conn, header.key, true, kAdmin, kDay);
        requests::ApproveRequest(conn, header.key, false, kAdmin, kLater);
        // The delete records every non-empty value the request still held, header and lines, as
        // old values with empty new ones.
        requests::DeleteRequest(conn, header.key);
    }, {"N PU20261100001", "U PU20261100001", "A PU20261100001", "B PU20261100001", "D PU20261100001"},
       {"2 - - - PLAN_DATE >2026-11-17", "2 1 L1010001 U QTY 2>3", "2 2 L1010002 A ITEM_CODE >L1010002",
        "2 2 L1010002 A QTY >1", "2 2 L1010002 A ESTI_AMT >115000", "2 2 L1010002 A EMER_CHK >Y", "2 2 L1010002 A REMARK >급히",
        "3 - - - APPR_GUBUN 3>2", "3 - - - APPR_EMP_NO >A0000001", "3 - - - APPR_DATE >2026-11-16",
        "4 - - - APPR_GUBUN 2>1", "4 - - - APPR_DATE 2026-11-16>2026-11-17",
        "5 - - - PLAN_DATE 2026-11-17>", "5 - - - DEPT_CODE 1300>", "5 - - - APPR_GUBUN 1>", "5 - - - APPR_EMP_NO A0000001>",
        "5 - - - APPR_DATE 2026-11-17>", "5 1 L1010001 R ITEM_CODE L1010001>", "5 1 L1010001 R NEED_QTY 2>",
        "5 1 L1010001 R QTY 3>", "5 1 L1010001 R ESTI_AMT 98000>", "5 1 L1010001 R C_CODE 100001>",
        "5 1 L1010001 R COST_AMT 98000>", "5 1 L1010001 R EMER_CHK N>", "5 2 L1010002 R ITEM_CODE L1010002>",
        "5 2 L1010002 R QTY 1>", "5 2 L1010002 R ESTI_AMT 115000>", "5 2 L1010002 R EMER_CHK Y>", "5 2 L1010002 R REMARK 급히>"}});

    all.append({"quotation", QStringLiteral("OAI030"), [](db::Connection &conn, QString &key) {
        requests::RequestHeader header;
        header.key = {kDay, kFood, {}};
        header.key.purcNum = requests::WriteRequest(conn, header, {{kDuck, QStringLiteral("5"), {}, {}, {}, QStringLiteral("12000"),
                                                                    {}, QStringLiteral("N"), {}}}, true);
        // The first quotation save records event N with an empty DOC_NO. Its listed field rows
        // start at event 2, so the new quotation keeps no field rows.
        requests::Quotation q{kDay, {}, kDuck, 5, 11000, 13000, kSupplier, 12500};
        // InsertQuotations returns the assigned sequence numbers, and value(0) takes the first.
        // The quotation's key is the day and that sequence alone.
        q.estiSeq = requests::InsertQuotations(conn, kDay, {{0, q}}).value(0);
        key = keyOf({kDay, q.estiSeq});
        q.fixeCost = 11900;
        requests::UpdateQuotations(conn, {q});
        // Applying records event P on the quotation with no field rows of its own. It also writes
        // an update into the request's history under program OAI030, which the query below checks.
        requests::ApplyQuotations(conn, {q});
        requests::DeleteQuotations(conn, {q});
        // The request lines the quotation went to were changed by it.
        QCOMPARE(db::Query::scalar(conn, QStringLiteral(
                     "SELECT MAX(H.EVENT || ' ' || H.PROGRAM_ID || ' ' || F.LINE_NO || ' ' || F.FIELD_NAME || ' ' "
                     "|| COALESCE(F.OLD_VALUE, '') || '>' || F.NEW_VALUE) "
                     "FROM OZ_DOC_HISTORY H JOIN OZ_DOC_HISTORY_FIELD F ON F.HIST_KIND = H.HIST_KIND "
                     "AND F.HIST_KEY = H.HIST_KEY AND F.HIST_SEQ = H.HIST_SEQ "
                     "WHERE H.HIST_KIND = 'OAI010' AND H.HIST_SEQ = 2 AND F.FIELD_NAME = 'COST_AMT'")),
                 QStringLiteral("U OAI030 1 COST_AMT >11900"));
    }, {"N ", "U ", "P ", "D "},
       {"2 - - - FIXE_COST 12500>11900", "4 - - - ITEM_CODE L1030005>", "4 - - - QTY 5>", "4 - - - MIN_AMT 11000>",
        "4 - - - MAX_AMT 13000>", "4 - - - FIXE_C_CODE 100001>", "4 - - - FIXE_COST 11900>"}});

    all.append({"purchase order", QStringLiteral("OBI010"), [](db::Connection &conn, QString &key) {
        orders::OrderDraft order;
        order.key = {kDay, kSupplier, {}};
        order.putDate = kLater;
        // One taxable line: 2 × 12000 = 24000, with tax 2400 and sum 26400 in the header.
        // Repricing to 11500 gives 23000, 2300 and 25300, as the expected U rows show.
        order.lines = {{{}, {}, {}, kDuck, 2, 12000, 24000, {}}};
        orders::writeOrder(conn, order);
        key = keyOf({kDay, kSupplier, order.key.ordeNum});
        // With inserting cleared, the second writeOrder updates the order that the first one
        // numbered instead of creating another.
        order.inserting = false;
        order.lines = {{QStringLiteral("1"), {}, {}, kDuck, 2, 11500, 23000, QStringLiteral("가격 조정")}};
        orders::writeOrder(conn, order);
        // Confirming gives event F and cancelling gives event G. Both rows use kDay, so the cancel
        // rows only APPR_GUBUN 2>1.
        orders::confirmOrder(conn, order.key, true, kAdmin, kDay);
        orders::confirmOrder(conn, order.key, false, kAdmin, kDay);
        orders::deleteOrder(conn, order.key, order.ordeNo);
    }, {"N OR20261100001", "U OR20261100001", "F OR20261100001", "G OR20261100001", "D OR20261100001"},
       {"2 - - - ORDE_AMT 24000>23000", "2 - - - TAX_AMT 2400>2300", "2 - - - SUM_AMT 26400>25300",
        "2 1 L1030005 U COST_AMT 12000>11500", "2 1 L1030005 U AMT 24000>23000", "2 1 L1030005 U TAX_AMT 2400>2300",
        "2 1 L1030005 U REMARK >가격 조정",
        "3 - - - APPR_GUBUN 3>2", "3 - - - APPR_EMP_NO >A0000001", "3 - - - APPR_DATE >2026-11-16",
        "4 - - - APPR_GUBUN 2>1",
        "5 - - - PUT_DATE 2026-11-17>", "5 - - - ORDE_AMT 23000>", "5 - - - TAX_AMT 2300>", "5 - - - SUM_AMT 25300>",
        "5 - - - APPR_GUBUN 1>", "5 - - - APPR_EMP_NO A0000001>", "5 - - - APPR_DATE 2026-11-16>",
        "5 1 L1030005 R ITEM_CODE L1030005>", "5 1 L1030005 R QTY 2>", "5 1 L1030005 R COST_AMT 11500>",
        "5 1 L1030005 R AMT 23000>", "5 1 L1030005 R TAX_AMT 2300>", "5 1 L1030005 R REMARK 가격 조정>"}});

    all.append({"receipt", QStringLiteral("OCI010"), [](db::Connection &conn, QString &key) {
        receiving::ReceiptDraft receipt;
        receipt.key = {kDay, kSupplier, {}};
        receipt.strgCode = kFood;
        receipt.inspEmpNo = kAdmin;
        // Beef is tax-free, so TAX_AMT stays 0 and the amount is 2 × 98000 = 196000. Setting
        // ordeQty to 1.5 moves both ORDE_QTY and PUT_QTY and makes the amount 147000.
        receipt.lines = {{kBeef, 2, 98000, QStringLiteral("2"), {}, {}, {}}};
        receiving::writeReceipt(conn, receipt);
        key = keyOf({kDay, kSupplier, receipt.key.inspNum});
        receipt.inserting = false;
        receipt.lines.first().ordeQty = 1.5;
        receiving::writeReceipt(conn, receipt);
        // Confirming, reversing and deleting run in one transaction. Their three events survive
        // because the transaction is committed; without tx.commit() the history rows would go with
        // it.
        db::Transaction tx(conn);
        receiving::confirmReceipt(conn, receipt.key, kDay, kAdmin);
        receiving::reverseReceipt(conn, receipt.key);
        receiving::deleteReceipt(conn, receipt.key);
        tx.commit();
    }, {"N IN20261100001", "U IN20261100001", "F IN20261100001", "G IN20261100001", "D IN20261100001"},
       {"2 - - - PUT_AMT 196000>147000", "2 - - - SUM_AMT 196000>147000", "2 1 L1010001 U ORDE_QTY 2>1.5",
        "2 1 L1010001 U PUT_QTY 2>1.5", "2 1 L1010001 U AMT 196000>147000",
        "3 - - - PUT_DATE >2026-11-16", "3 - - - PUT_EMP_NO >A0000001",
        "4 - - - PUT_DATE 2026-11-16>", "4 - - - PUT_EMP_NO A0000001>",
        "5 - - - STRG_CODE 110>", "5 - - - INSP_EMP_NO A0000001>", "5 - - - PUT_AMT 147000>", "5 - - - TAX_AMT 0>",
        "5 - - - SUM_AMT 147000>", "5 1 L1010001 R ITEM_CODE L1010001>", "5 1 L1010001 R ORDE_QTY 1.5>",
        "5 1 L1010001 R PUT_QTY 1.5>", "5 1 L1010001 R COST_AMT 98000>", "5 1 L1010001 R AMT 147000>",
        "5 1 L1010001 R TAX_GUBUN 2>", "5 1 L1010001 R TAX_AMT 0>"}});

    all.append({"issue", QStringLiteral("ODI010"), [](db::Connection &conn, QString &key) {
        stockToDrawOn(conn);
        // The first save leaves the issue with APPR_GUBUN 2, because the confirm(false) right
        // after it records G as 2>1.
        issues::IssueDraft issue{{kDay, kFood, {}}, issues::kNormalIssue, {{kBeef, 3, QStringLiteral("한식당")}}, {}};
        issues::writeIssue(conn, issue);
        key = keyOf({kDay, kFood, issue.key.deliNum});
        issues::confirmIssue(conn, issue.deliNo, false, kAdmin, kDay);
        // Confirming again on kLater gives F with APPR_GUBUN 1>2 and APPR_DATE changed to kLater.
        // The next cancel gives G 2>1 with the date kept.
        issues::confirmIssue(conn, issue.deliNo, true, kAdmin, kLater);
        issues::confirmIssue(conn, issue.deliNo, false, kAdmin, kLater);
        issue.lines = {{kBeef, 2, QStringLiteral("한식당")}};
        // Rewriting the issue after the cancel records event U, which both lowers QTY from 3 to 2
        // and sets APPR_GUBUN back to 2 with APPR_DATE back to kDay. The rewrite confirms it
        // again, so another cancel follows before the removal.
        issues::writeIssue(conn, issue);
        issues::confirmIssue(conn, issue.deliNo, false, kAdmin, kLater);
        issues::removeIssue(conn, issue.key, issues::kNormalIssue);
    }, {"N DE20261100001", "G DE20261100001", "F DE20261100001", "G DE20261100001", "U DE20261100001", "G DE20261100001",
        "D DE20261100001"},
       {"2 - - - APPR_GUBUN 2>1", "3 - - - APPR_GUBUN 1>2", "3 - - - APPR_DATE 2026-11-16>2026-11-17",
        "4 - - - APPR_GUBUN 2>1", "5 - - - APPR_GUBUN 1>2", "5 - - - APPR_DATE 2026-11-17>2026-11-16",
        "5 1 L1010001 U QTY 3>2", "6 - - - APPR_GUBUN 2>1",
        "7 - - - DELI_GUBUN 1>", "7 - - - APPR_GUBUN 1>", "7 - - - APPR_EMP_NO A0000001>", "7 - - - APPR_DATE 2026-11-16>",
        "7 1 L1010001 R ITEM_CODE L1010001>", "7 1 L1010001 R QTY 2>", "7 1 L1010001 R REMARK 한식당>"}});

    all.append({"return of issued goods", QStringLiteral("OCI030"), [](db::Connection &conn, QString &key) {
        stockToDrawOn(conn);
        // The returned quantities are kept negative: 1 and 2 are recorded as QTY -1 and -2, both
        // when the line is added and when it is deleted.
        receiving::IssueReturnDraft back{{kDay, kFood, {}}, {{kBeef, 1, {}}}, {}};
        receiving::writeIssueReturn(conn, back);
        key = keyOf({kDay, kFood, back.key.deliNum});
        back.lines = {{kBeef, 1, {}}, {kDuck, 2, QStringLiteral("미사용")}};
        receiving::writeIssueReturn(conn, back);
        receiving::removeIssueReturn(conn, back.key);
    }, {"N DE20261100001", "U DE20261100001", "D DE20261100001"},
       {"2 2 L1030005 A ITEM_CODE >L1030005", "2 2 L1030005 A QTY >-2", "2 2 L1030005 A REMARK >미사용",
        "3 - - - DELI_GUBUN 3>", "3 1 L1010001 R ITEM_CODE L1010001>", "3 1 L1010001 R QTY -1>",
        "3 2 L1030005 R ITEM_CODE L1030005>", "3 2 L1030005 R QTY -2>", "3 2 L1030005 R REMARK 미사용>"}});

    all.append({"other issue", QStringLiteral("ODI050"), [](db::Connection &conn, QString &key) {
        stockToDrawOn(conn);
        issues::IssueDraft loss{{kDay, kFood, {}}, issues::kLoss, {{kDuck, 1, QStringLiteral("파손")}}, {}};
        issues::writeIssue(conn, loss);
        key = keyOf({kDay, kFood, loss.key.deliNum});
        loss.lines = {{kTenderloin, 1, QStringLiteral("파손")}};
        issues::writeIssue(conn, loss);
        issues::removeIssue(conn, loss.key, issues::kLoss);
    }, {"N DE20261100001", "U DE20261100001", "D DE20261100001"},
       {"2 1 L1010002 A ITEM_CODE >L1010002", "2 1 L1010002 A QTY >1", "2 1 L1010002 A REMARK >파손",
        "2 1 L1030005 R ITEM_CODE L1030005>", "2 1 L1030005 R QTY 1>", "2 1 L1030005 R REMARK 파손>",
        "3 - - - DELI_GUBUN 5>", "3 1 L1010002 R ITEM_CODE L1010002>", "3 1 L1010002 R QTY 1>", "3 1 L1010002 R REMARK 파손>"}});

    // The transfer case is built twice from one lambda, once as a plain transfer and once as an
    // issue-out. Both versions expect identical events and fields and differ only in kind and move
    // type.
    for (const bool issueOut : {false, true}) {
        all.append({issueOut ? "transfer issue-out" : "transfer", issueOut ? QStringLiteral("ODI030") : QStringLiteral("ODI020"),
                    [issueOut](db::Connection &conn, QString &key) {
            stockToDrawOn(conn);
            issues::TransferDraft move{{kDay, kFood, QStringLiteral("210"), {}},
                                       issueOut ? issues::kTransferIssueOut : issues::kTransfer, {{kBeef, 4, {}}}, {}, {}};
            issues::writeTransfer(conn, move);
            // A transfer's key holds the source store, the target store "210" and the move number.
            // Any difference from the way the write unit builds it leaves events() empty.
            key = keyOf({kDay, kFood, QStringLiteral("210"), move.key.moveNum});
            // The same confirm, cancel and rewrite sequence as the issue case. The rewrite also
            // adds a remark, hence the extra REMARK row on event 5.
            issues::confirmTransfer(conn, move.moveNo, move.deliNo, false, kAdmin, kDay);
            issues::confirmTransfer(conn, move.moveNo, move.deliNo, true, kAdmin, kLater);
            issues::confirmTransfer(conn, move.moveNo, move.deliNo, false, kAdmin, kLater);
            move.lines = {{kBeef, 5, QStringLiteral("추가")}};
            issues::writeTransfer(conn, move);
            issues::confirmTransfer(conn, move.moveNo, move.deliNo, false, kAdmin, kLater);
            issues::removeTransfer(conn, move.key, move.moveGubun);
        }, {"N MO20261100001", "G MO20261100001", "F MO20261100001", "G MO20261100001", "U MO20261100001",
            "G MO20261100001", "D MO20261100001"},
           {"2 - - - APPR_GUBUN 2>1", "3 - - - APPR_GUBUN 1>2", "3 - - - APPR_DATE 2026-11-16>2026-11-17",
            "4 - - - APPR_GUBUN 2>1", "5 - - - APPR_GUBUN 1>2", "5 - - - APPR_DATE 2026-11-17>2026-11-16",
            "5 1 L1010001 U QTY 4>5", "5 1 L1010001 U REMARK >추가", "6 - - - APPR_GUBUN 2>1",
            "7 - - - APPR_GUBUN 1>", "7 - - - APPR_EMP_NO A0000001>", "7 - - - APPR_DATE 2026-11-16>",
            "7 1 L1010001 R ITEM_CODE L1010001>", "7 1 L1010001 R QTY 5>", "7 1 L1010001 R REMARK 추가>"}});
    }

    all.append({"return to a supplier", QStringLiteral("ODI040"), [](db::Connection &conn, QString &key) {
        stockToDrawOn(conn);
        issues::SupplierReturnDraft back{{kDay, kSupplier, {}}, kFood, QStringLiteral("변질"), {},
                                         {{kBeef, QStringLiteral("1kg/팩"), 1, 98000, 0, {}, QStringLiteral("2")}}};
        issues::writeSupplierReturn(conn, back);
        key = keyOf({kDay, kSupplier, back.key.retuNum});
        back.planDate = kLater;
        // Only PLAN_DATE and the line's RETU_GUBUN change, so event 2 rows those two. The
        // returns's own key fields do not appear among the deletion's header rows.
        back.lines.first().retuGubun = QStringLiteral("1");
        issues::writeSupplierReturn(conn, back);
        issues::removeSupplierReturn(conn, back.key);
    }, {"N ", "U ", "D "},
       {"2 - - - PLAN_DATE >2026-11-17", "2 1 L1010001 U RETU_GUBUN 2>1",
        "3 - - - STRG_CODE 110>", "3 - - - RETU_REAS 변질>", "3 - - - PLAN_DATE 2026-11-17>",
        "3 1 L1010001 R ITEM_CODE L1010001>", "3 1 L1010001 R ITEM_STANDARD 1kg/팩>", "3 1 L1010001 R QTY 1>",
        "3 1 L1010001 R COST_AMT 98000>", "3 1 L1010001 R AMT 98000>", "3 1 L1010001 R TAX_AMT 0>",
        "3 1 L1010001 R RETU_GUBUN 1>"}});

    all.append({"opening stock", QStringLiteral("OXI080"), [](db::Connection &conn, QString &key) {
        // Store "120" is not the one stockToDrawOn fills, so this opening list has a history key
        // of its own: the day and the store.
        const master::OpeningKey at{kDay, QStringLiteral("120")};
        master::writeOpening(conn, {at, false, {{kBeef, 10, 98000, 980000}}});
        key = keyOf({kDay, QStringLiteral("120")});
        master::writeOpening(conn, {at, true, {{kBeef, 12, 98000, 1176000}, {kDuck, 3, 12000, 36000}}});
        master::removeOpening(conn, at);
    }, {"N ", "U ", "D "},
       {"2 1 L1010001 U SILS_QTY 10>12", "2 1 L1010001 U SILS_AMT 980000>1176000", "2 2 L1030005 A ITEM_CODE >L1030005",
        "2 2 L1030005 A SILS_QTY >3", "2 2 L1030005 A SILS_COST >12000", "2 2 L1030005 A SILS_AMT >36000",
        "3 1 L1010001 R ITEM_CODE L1010001>", "3 1 L1010001 R SILS_QTY 12>", "3 1 L1010001 R SILS_COST 98000>",
        "3 1 L1010001 R SILS_AMT 1176000>", "3 2 L1030005 R ITEM_CODE L1030005>", "3 2 L1030005 R SILS_QTY 3>",
        "3 2 L1030005 R SILS_COST 12000>", "3 2 L1030005 R SILS_AMT 36000>"}});

    all.append({"stock count", QStringLiteral("OEI010"), [](db::Connection &conn, QString &key) {
        stockToDrawOn(conn);
        const closing::CountKey at{kDay, kFood};
        // A single save and a removal. The deletion rows the three numbers of the line under
        // SILS_QTY, SILS_COST and SILS_AMT in the order they are passed.
        closing::writeCount(conn, {at, {{kBeef, 98, -2, 100}}});
        key = keyOf({kDay, kFood});
        closing::removeCount(conn, at);
    }, {"N ", "D "},
       {"2 1 L1010001 R ITEM_CODE L1010001>", "2 1 L1010001 R SILS_QTY 98>", "2 1 L1010001 R SILS_COST -2>",
        "2 1 L1010001 R SILS_AMT 100>"}});

    all.append({"material movement", QStringLiteral("OPI040"), [](db::Connection &conn, QString &key) {
        const materials::MovementKey at = materials::writeMovement(
            conn, {kDay, QStringLiteral("310"), materials::kReceipt, {{QStringLiteral("E1010001"), 6, 15000, QStringLiteral("입고")}}});
        key = keyOf({kDay, QStringLiteral("310"), at.number});
        materials::removeMovement(conn, at);
    }, {"N PR20261100001", "D PR20261100001"},
       {"2 1 E1010001 R GUBUN I>", "2 1 E1010001 R ITEM_CODE E1010001>", "2 1 E1010001 R PUT_QTY 6>",
        "2 1 E1010001 R COST_AMT 15000>", "2 1 E1010001 R BIGO1 입고>"}});

    all.append({"work request", QStringLiteral("OFI010"), [](db::Connection &conn, QString &key) {
        work::WorkRequest request{{kDay, QStringLiteral("2310"), {}}, {}, kAdmin, QStringLiteral("1234"),
                                  QStringLiteral("냉장고 수리"), QStringLiteral("6100")};
        work::writeWorkRequest(conn, request);
        key = keyOf({kDay, QStringLiteral("2310"), request.key.jobSeq});
        request.jobStory = QStringLiteral("냉장고 문 수리");
        work::writeWorkRequest(conn, request);
        // Receiving gives event R: WORK_YN goes from N to Y and the receiving date, employee and
        // phone are filled. cancelReceipt gives S, which empties them again and puts WORK_YN back
        // to N.
        work::receiveWorkRequest(conn, request.key, {kLater, QStringLiteral("M0000001"), QStringLiteral("5678")});
        work::cancelReceipt(conn, request.key);
        work::deleteWorkRequest(conn, request.key);
    }, {"N JO20261100001", "U JO20261100001", "R JO20261100001", "S JO20261100001", "D JO20261100001"},
       {"2 - - - JOB_STORY 냉장고 수리>냉장고 문 수리", "3 - - - WORK_YN N>Y", "3 - - - WORK_DATE >2026-11-17",
        "3 - - - WORK_EMP_NO >M0000001", "3 - - - WORK_TEL >5678", "4 - - - WORK_YN Y>N",
        "4 - - - WORK_DATE 2026-11-17>", "4 - - - WORK_EMP_NO M0000001>", "4 - - - WORK_TEL 5678>",
        "5 - - - JOB_EMP_NO A0000001>", "5 - - - JOB_TEL 1234>", "5 - - - JOB_STORY 냉장고 문 수리>",
        "5 - - - WORK_DEPT 6100>", "5 - - - WORK_YN N>"}});

    all.append({"work record", QStringLiteral("OFI030"), [](db::Connection &conn, QString &key) {
        // The first save has no lines, and the second adds one. The expected rows therefore show a
        // line A on event 2, not an update.
        work::WorkRecord record{{kDay, QStringLiteral("6100"), {}}, {}, QStringLiteral("M0000001"), QStringLiteral("배관 교체"), {}};
        work::writeWorkRecord(conn, record);
        key = keyOf({kDay, QStringLiteral("6100"), record.key.workNum});
        record.lines = {{QStringLiteral("E1010001"), 1}};
        work::writeWorkRecord(conn, record);
        work::deleteWorkRecord(conn, record.key);
    }, {"N ", "U ", "D "},
       {"2 1 E1010001 A ITEM_CODE >E1010001", "2 1 E1010001 A QTY >1", "3 - - - WORK_EMP_NO M0000001>",
        "3 - - - WORK_STORY 배관 교체>", "3 1 E1010001 R ITEM_CODE E1010001>", "3 1 E1010001 R QTY 1>"}});

    all.append({"facility", QStringLiteral("OGI010"), [](db::Connection &conn, QString &key) {
        facilities::Facility f;
        f.faciName = QStringLiteral("냉동기 1호");
        f.faciPart = QStringLiteral("02");
        facilities::writeFacility(conn, f);
        // A facility's history key is its code as the write unit assigns it, with no KeyText
        // around it. That code is also its DOC_NO.
        key = f.faciCode;
        f.estaDate = kDay;
        f.fuelGubun = QStringLiteral("4");
        // FUEL_GUBUN goes from 0 to 4, so the first save stored 0 although it was never set here.
        // ESTA_DATE was empty and gets kDay.
        facilities::writeFacility(conn, f);
        facilities::deleteFacility(conn, f.faciCode);
    }, {"N 00000001", "U 00000001", "D 00000001"},
       {"2 - - - ESTA_DATE >2026-11-16", "2 - - - FUEL_GUBUN 0>4", "3 - - - FACI_NAME 냉동기 1호>",
        "3 - - - FACI_PART 02>", "3 - - - ESTA_DATE 2026-11-16>", "3 - - - FUEL_GUBUN 4>"}});

    all.append({"inspection sheet", QStringLiteral("OGI020"), [](db::Connection &conn, QString &key) {
        facilities::InspectionSheet sheet{{QStringLiteral("02"), {}}, QStringLiteral("냉동기 점검"), QStringLiteral("일일"), {},
                                          {{QStringLiteral("압력"), QStringLiteral("이상유무"), {}, {}, {}}}};
        facilities::writeInspectionSheet(conn, sheet);
        key = keyOf({QStringLiteral("02"), sheet.key.inspSeq});
        // For inspection-sheet lines, LINE_ITEM holds the subject name given on the line, not an
        // item code.
        sheet.items.first().itemNm1 = QStringLiteral("kPa");
        facilities::writeInspectionSheet(conn, sheet);
        facilities::deleteInspectionSheet(conn, sheet.key);
    }, {"N ", "U ", "D "},
       {"2 1 압력 U ITEM_NM1 >kPa", "3 - - - INSP_NAME 냉동기 점검>", "3 - - - FACI_JUGI 일일>",
        "3 1 압력 R SUBJ_NAME 압력>", "3 1 압력 R ITEM_CHK 이상유무>", "3 1 압력 R ITEM_NM1 kPa>"}});

    // Builds two cases on one facility setup. The branch decides between an inspection log and a
    // maintenance job, and with it the kind and the expected field rows.
    for (const bool inspection : {false, true}) {
        all.append({inspection ? "inspection log" : "maintenance job", inspection ? QStringLiteral("OGI040") : QStringLiteral("OGI030"),
                    [inspection](db::Connection &conn, QString &key) {
            facilities::Facility f;
            f.faciName = QStringLiteral("냉동기 1호");
            f.faciPart = QStringLiteral("02");
            facilities::writeFacility(conn, f);
            const facilities::LogKey at{kDay, f.faciCode, {}};
            if (inspection) {
                facilities::InspectionSheet sheet{{QStringLiteral("02"), {}}, QStringLiteral("냉동기 점검"), QStringLiteral("일일"),
                                                  {}, {{QStringLiteral("압력"), QStringLiteral("이상유무"), QStringLiteral("kPa"), {}, {}}}};
                facilities::writeInspectionSheet(conn, sheet);
                // The log's inspection name is built with SheetEntry from the sheet written just
                // before it. The expected deletion row builds the same text with sequence "1", so
                // it relies on this being the session's first sheet.
                facilities::InspectionLog log{at, facilities::SheetEntry(sheet.inspName, sheet.key.inspSeq), QStringLiteral("윤성호"),
                                              {}, {}, {{QStringLiteral("02"), sheet.key.inspSeq, QStringLiteral("1"),
                                                        QStringLiteral("압력"), QStringLiteral("이상유무"), QStringLiteral("0"),
                                                        QStringLiteral("kPa"), QStringLiteral("310"), {}, {}}}};
                facilities::writeInspectionLog(conn, log);
                key = keyOf({kDay, f.faciCode, log.key.repaNum});
                // Changing one result value and the job text gives two U rows on event 2:
                // JOB_STORY from empty and ITEM_VE1 from 310 to 305.
                log.results.first().itemVe1 = QStringLiteral("305");
                log.jobStory = QStringLiteral("정상");
                facilities::writeInspectionLog(conn, log);
                facilities::deleteInspectionLog(conn, log.key);
            } else {
                facilities::MaintenanceJob job{at, QStringLiteral("윤성호"), QStringLiteral("(주)냉동"), QStringLiteral("가스 충전"), {},
                                               150000, 0, {}};
                facilities::writeMaintenanceJob(conn, job);
                key = keyOf({kDay, f.faciCode, job.key.repaNum});
                job.lines = {{QStringLiteral("E1010001"), 2, 30000, {}}};
                facilities::writeMaintenanceJob(conn, job);
                facilities::deleteMaintenanceJob(conn, job.key);
            }
        }, {"N ", "U ", "D "},
           inspection ? QStringList{"2 - - - JOB_STORY >정상", "2 1 압력 U ITEM_VE1 310>305",
                                    "3 - - - INSP_NAME " + facilities::SheetEntry(QStringLiteral("냉동기 점검"), QStringLiteral("1")) + ">",
                                    "3 - - - REPA_EMP_NO 윤성호>", "3 - - - JOB_STORY 정상>", "3 1 압력 R SUBJ_NAME 압력>",
                                    "3 1 압력 R ITEM_VE 0>", "3 1 압력 R ITEM_VE1 305>"}
                      : QStringList{"2 1 E1010001 A ITEM_CODE >E1010001", "2 1 E1010001 A QTY >2", "2 1 E1010001 A AMT >30000",
                                    "3 - - - REPA_EMP_NO 윤성호>", "3 - - - CUST_NAME (주)냉동>", "3 - - - JOB_STORY 가스 충전>",
                                    "3 - - - REPA_AMT 150000>", "3 - - - PERS_AMT 0>", "3 1 E1010001 R ITEM_CODE E1010001>",
                                    "3 1 E1010001 R QTY 2>", "3 1 E1010001 R AMT 30000>"}});
    }

    all.append({"recipe", QStringLiteral("OHI010"), [](db::Connection &conn, QString &key) {
        // COST_PER is COST_SUM as a percentage of MENU_PRICE, to five decimals: 3800 / 30000 × 100
        // = 12.66667. After the change, 4750 / 30000 × 100 = 15.83333.
        recipes::RecipeDraft recipe{{}, kDay, QStringLiteral("한우 등심 구이"), 30000, 2, 0, {}, {{kBeef, 0.4, 3800, {}}}};
        recipes::writeRecipe(conn, recipe);
        key = recipe.reciCode;
        recipe.lines.first().itemQty = 0.5;
        recipe.lines.first().itemCost = 4750;
        recipes::writeRecipe(conn, recipe);
        recipes::deleteRecipe(conn, recipe.reciCode);
    }, {"N 00000001", "U 00000001", "D 00000001"},
       {"2 - - - COST_SUM 3800>4750", "2 - - - COST_PER 12.66667>15.83333", "2 1 L1010001 U ITEM_QTY 0.4>0.5",
        "2 1 L1010001 U ITEM_COST 3800>4750", "3 - - - RECI_DATE 2026-11-16>", "3 - - - MENU_ITEM 한우 등심 구이>",
        "3 - - - MENU_PRICE 30000>", "3 - - - PORTION 2>", "3 - - - LOSS 0>", "3 - - - COST_SUM 4750>",
        "3 - - - COST_PER 15.83333>", "3 1 L1010001 R ITEM_CODE L1010001>", "3 1 L1010001 R ITEM_QTY 0.5>",
        "3 1 L1010001 R ITEM_COST 4750>"}});

    all.append({"stock norms", QStringLiteral("OXI050"), [](db::Connection &conn, QString &key) {
        // The store code alone is the history key of its norms.
        master::writeNorms(conn, QStringLiteral("130"), {{kDuck, 10}});
        key = QStringLiteral("130");
        master::writeNorms(conn, QStringLiteral("130"), {{kDuck, 12}, {kBeef, 1}});
        master::removeNorms(conn, QStringLiteral("130"));
    }, {"N ", "U ", "D "},
       {"2 1 L1010001 A ITEM_CODE >L1010001", "2 1 L1010001 A LIMI_STOCK >1", "2 2 L1030005 U LIMI_STOCK 10>12",
        "3 1 L1010001 R ITEM_CODE L1010001>", "3 1 L1010001 R LIMI_STOCK 1>", "3 2 L1030005 R ITEM_CODE L1030005>",
        "3 2 L1030005 R LIMI_STOCK 12>"}});

    return all;
}

QStringList events(TestSession &s, const QString &kind, const QString &key)
{
    // Reads one kind's events for one key in the order they were recorded.
    db::Query q(s.conn(), QStringLiteral("SELECT EVENT, DOC_NO, U_EMP_NO, U_IP, PROGRAM_ID, U_DATE FROM OZ_DOC_HISTORY "
                                         "WHERE HIST_KIND = :K AND HIST_KEY = :KEY ORDER BY HIST_SEQ"));
    q.bind(QStringLiteral("K"), kind).bind(QStringLiteral("KEY"), key).exec();
    QStringList out;
    while (q.next()) {
        // Who, where and in which program, and the server's time of it.
        if (q.text(2) != kAdmin || q.text(3) != gLocalIP || q.text(4) != kind || q.text(5).isEmpty())
            out << QStringLiteral("signed %1 %2 %3 %4").arg(q.text(2), q.text(3), q.text(4), q.text(5));
        out << q.text(0) + u' ' + q.text(1);
    }
    return out;
}

QStringList fields(TestSession &s, const QString &kind, const QString &key)
{
    db::Query q(s.conn(), QStringLiteral("SELECT HIST_SEQ, LINE_NO, LINE_ITEM, LINE_CHANGE, FIELD_NAME, OLD_VALUE, NEW_VALUE "
                                         "FROM OZ_DOC_HISTORY_FIELD WHERE HIST_KIND = :K AND HIST_KEY = :KEY "
                                         "ORDER BY HIST_SEQ, FIELD_SEQ"));
    q.bind(QStringLiteral("K"), kind).bind(QStringLiteral("KEY"), key).exec();
    QStringList out;
    // Empty LINE_NO, LINE_ITEM and LINE_CHANGE print as "-", so header rows read "- - -". Empty
    // old or new values print as nothing, which is why added and removed values look like ">new"
    // and "old>".
    const auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 %6>%7")
                   .arg(q.text(0), orDash(q.text(1)), orDash(q.text(2)), orDash(q.text(3)), q.text(4), q.text(5), q.text(6));
    return out;
}

int historyRows(TestSession &s)
{
    // Both history tables counted together. A saved new document adds one event row and no field
    // rows, so such a save counts 1.
    return s.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM OZ_DOC_HISTORY) + (SELECT COUNT(*) FROM OZ_DOC_HISTORY_FIELD)"))
        .toInt();
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every kind through its write unit, as the screens, the approval runs
    // and the demo history write it: the events in order, each signed, and
    // the fields each changed (a new document keeps none, a deleted one all
    // it held).
    void everyKindKeepsItsHistory_data()
    {
        // The data rows carry only an index, because a Case holds lambdas; the test body rebuilds
        // the list and takes its case by that index.
        QTest::addColumn<int>("index");
        const QVector<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    void everyKindKeepsItsHistory()
    {
        QFETCH(int, index);
        const Case c = cases().at(index);
        TestSession s;
        // events() requires every row's PROGRAM_ID to equal the kind, which is the program this
        // test acts as for its whole scope.
        const ActingProgram acting(c.kind);
        QString key;
        // Every case runs on a fresh TestSession, so the numbers the expectations hold
        // (PU20261100001, 00000001, the sheet sequence "1") are the first ones given out.
        c.run(s.conn(), key);
        QVERIFY(!key.isEmpty());
        QCOMPARE(events(s, c.kind, key), c.events);
        QCOMPARE(fields(s, c.kind, key), c.fields);
        // Every history row of the kind carries one and the same DOC_NAME, checked by comparing
        // its largest value with its smallest.
        QCOMPARE(s.scalar(QStringLiteral("SELECT MAX(DOC_NAME) FROM OZ_DOC_HISTORY WHERE HIST_KIND = :K"),
                          {{QStringLiteral("K"), c.kind}}),
                 s.scalar(QStringLiteral("SELECT MIN(DOC_NAME) FROM OZ_DOC_HISTORY WHERE HIST_KIND = :K"),
                          {{QStringLiteral("K"), c.kind}}));
    }

    // A save refused inside its transaction, or taken back after it wrote,
    // leaves no history; the one committed has its event.
    void refusedOrTakenBackLeavesNone()
    {
        TestSession s;
        db::Connection &conn = s.conn();
        const ActingProgram acting(QStringLiteral("OBI010"));
        orders::OrderDraft order;
        order.key = {kDay, kSupplier, {}};
        // A quantity of 0 makes writeOrder throw EUserExcept before any history is left.
        order.lines = {{{}, {}, {}, kDuck, 0, 12000, 0, {}}};
        QVERIFY_THROWS_EXCEPTION(EUserExcept, orders::writeOrder(conn, order));
        QCOMPARE(historyRows(s), 0);
        {
            db::Transaction tx(conn);
            order.lines.first().qty = 1;
            orders::writeOrder(conn, order);
            QCOMPARE(historyRows(s), 1);
        }
        QCOMPARE(historyRows(s), 0);
        // Starts from a fresh draft so nothing the two earlier attempts left in it carries over.
        // The expected DOC_NO OR20261100001 shows the rolled-back save's number is free again.
        order = {};
        order.key = {kDay, kSupplier, {}};
        order.lines = {{{}, {}, {}, kDuck, 1, 12000, 12000, {}}};
        orders::writeOrder(conn, order);
        QCOMPARE(events(s, QStringLiteral("OBI010"), keyOf({kDay, kSupplier, order.key.ordeNum})),
                 QStringList{QStringLiteral("N OR20261100001")});
    }

    // On a server, the workstations sign in with a role of their own, to which
    // the owner gives what it makes (README): that role inserts history and
    // reads it, and neither changes nor deletes a row of it.
    void workstationsMayNeitherChangeNorDeleteHistory()
    {
        // Runs only against PostgreSQL, because the test needs server roles.
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no roles");
        const QString alias = testdb::emptyAlias();
        auto owner = testdb::connect(alias);
        // Roles belong to the whole server: a name of this run's own.
        const QString role = QStringLiteral("station%1").arg(QCoreApplication::applicationPid());
        // The role logs in with its own name as password. That is also how the station connection
        // opens it below.
        db::execDdl(*owner, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1'").arg(role));
        // The guard drops whatever the role owns and then the role itself when the test leaves
        // scope, including when a QFAIL or failed check returns early.
        const auto dropRole = qScopeGuard([&] {
            db::execDdl(*owner, QStringLiteral("DROP OWNED BY %1").arg(role));
            db::execDdl(*owner, QStringLiteral("DROP ROLE %1").arg(role));
        });
        // The default grant comes before createSchema, so every table the owner then creates
        // starts out granting the role all four rights. The history tables must nonetheless refuse
        // UPDATE and DELETE below.
        db::execDdl(*owner, QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %1").arg(role));
        db::createSchema(*owner);

        db::Connection station;
        station.open({alias, role, role});
        // Events are signed with gEmpNo, and the request is saved over the station connection, so
        // it is the role that writes the history.
        gEmpNo = kAdmin;
        const ActingProgram acting(QStringLiteral("OFI010"));
        work::WorkRequest request{{kDay, QStringLiteral("2310"), {}}, QStringLiteral("JO20261100001"), kAdmin, {},
                                  QStringLiteral("전등 교체"), QStringLiteral("6100")};
        work::writeWorkRequest(station, request);
        request.jobStory = QStringLiteral("전등 두 개 교체");
        work::writeWorkRequest(station, request);
        // N then U: the new request rows no fields, and the changed job text rows one. MAX(EVENT)
        // || MIN(EVENT) therefore gives "UN".
        QCOMPARE(db::Query::scalar(station, QStringLiteral("SELECT COUNT(*) FROM OZ_DOC_HISTORY_FIELD")), QStringLiteral("1"));
        QCOMPARE(db::Query::scalar(station, QStringLiteral("SELECT MAX(EVENT) || MIN(EVENT) FROM OZ_DOC_HISTORY")),
                 QStringLiteral("UN"));
        // Each statement must throw db::DbError with "permission denied" in its message. One that
        // runs makes the test fail through QFAIL.
        for (const QString &statement : {QStringLiteral("UPDATE OZ_DOC_HISTORY SET U_EMP_NO = 'X'"),
                                         QStringLiteral("DELETE FROM OZ_DOC_HISTORY"),
                                         QStringLiteral("UPDATE OZ_DOC_HISTORY_FIELD SET OLD_VALUE = NEW_VALUE"),
                                         QStringLiteral("DELETE FROM OZ_DOC_HISTORY_FIELD")}) {
            try {
                db::exec(station, statement);
                QFAIL(qPrintable(statement + QStringLiteral(": not refused")));
            } catch (const db::DbError &e) {
                QVERIFY2(e.message().contains(QLatin1String("permission denied")), qPrintable(e.message()));
            }
        }
        // The two events are still there after the refused changes and deletes.
        QCOMPARE(db::Query::scalar(station, QStringLiteral("SELECT COUNT(*) FROM OZ_DOC_HISTORY")), QStringLiteral("2"));
        // The documents themselves the role changes and deletes as ever.
        work::deleteWorkRequest(station, request.key);
        QCOMPARE(db::Query::scalar(station, QStringLiteral("SELECT COUNT(*) FROM OZ_DOC_HISTORY")), QStringLiteral("3"));
        station.close();

        // A right given by hand since is taken back by the next upgrade.
        db::execDdl(*owner, QStringLiteral("GRANT UPDATE, DELETE ON OZ_DOC_HISTORY TO %1").arg(role));
        db::upgradeSchema(*owner);
        QCOMPARE(db::Query::scalar(*owner, QStringLiteral(
                     "SELECT CASE WHEN has_table_privilege(:ROLE_NAME, 'OZ_DOC_HISTORY', 'UPDATE') "
                     "OR has_table_privilege(:ROLE_NAME, 'OZ_DOC_HISTORY', 'DELETE') THEN 'Y' ELSE 'N' END || "
                     "CASE WHEN has_table_privilege(:ROLE_NAME, 'OZ_DOC_HISTORY', 'INSERT') THEN 'Y' ELSE 'N' END"),
                                   {{QStringLiteral("ROLE_NAME"), role}}),
                 QStringLiteral("NY"));
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
