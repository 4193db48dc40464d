// The document kinds of the soak, each written, changed and deleted through
// its window-free write unit the way its entry screen does: the number is
// drawn inside the save (requests, orders, receipts), the closed day is
// tested before the save as the stock screens test it, and only a document
// the list would offer for a change is changed.

#include "Kinds.h"
#include "Reading.h"

#include "framework/Checks.h"
#include "framework/Documents.h"
#include "modules/closing/CountWrite.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/SupplierReturnWrite.h"
#include "modules/issues/TransferWrite.h"
#include "modules/materials/MaterialWrite.h"
#include "modules/orders/OrderWrite.h"
#include "modules/receiving/IssueReturnWrite.h"
#include "modules/receiving/ReceiptWrite.h"
#include "modules/requests/RequestData.h"

#include <QDate>
#include <QMap>

#include <cmath>

namespace soak {

namespace {

// Drives each document kind of the soak (requests, orders, receipts, issues and other issues,
// issue returns, transfers, supplier returns, counts and material movements) through its write
// unit, one act function per kind. An act function either changes or deletes the desk's most
// recent document of that kind, or builds a new one from random picks. It hands desk.save a
// closure that writes on a connection, together with the content the document should have
// afterwards, rendered as canonical rows. The matching stored function finds a document by the
// identity tag kept in its REMARK, U_IP or BIGO1 column and renders what the tables hold in the
// same column order as that expected content.
QString dayAfter(const QString &date, int days) { return QDate::fromString(date, Qt::ISODate).addDays(days).toString(Qt::ISODate); }

// Every quantity and amount in expected content passes through here, so the number format of all
// kinds is set in one place.
QString number(double value) { return canonicalNumber(value); }

// Header row first, then one row per line, separated by newlines, with no trailing newline; with
// no lines only the header is returned, e.g. header "H" with lines {"a","b"} gives "H\na\nb".
QString joined(const QString &header, const QStringList &lines)
{
    return lines.isEmpty() ? header : header + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// The stock screens' own test before a save or a delete: a closed day is
// refused with the closing check's message.
void refuseClosedDay(db::Connection &conn, const QString &date)
{
    // CheckDayClose fills message and returns 1 for a closed day; any other result lets the caller
    // go on. It is called inside the write closures, before any write unit runs, so a refused day
    // writes nothing.
    QString message;
    if (CheckDayClose(date, message, conn) == 1)
        throw EUserExcept(message);
}

// Items of the world with at least `atLeast` in the warehouse on the day,
// with their stock.
QMap<QString, double> itemsInStock(Desk &desk, const QString &strg, const QString &date, double atLeast)
{
    // GetStockQty runs once per world item, so the cost grows with the item count; the QMap keeps
    // its keys sorted by item code, which is the order someOf later draws from.
    QMap<QString, double> found;
    for (const Item &item : desk.world().items) {
        const double stock = GetStockQty(strg, item.code, date, desk.conn());
        // The threshold is inclusive: with atLeast 4, an item holding exactly 4 is kept.
        if (stock >= atLeast)
            found.insert(item.code, stock);
    }
    return found;
}

QStringList allItems(const World &world)
{
    QStringList codes;
    for (const Item &item : world.items)
        codes << item.code;
    return codes;
}

// Stock lines of a few items the warehouse holds: a few units each, never
// more than a quarter of what is there when the line is entered.
QList<issues::StockLine> stockLines(Desk &desk, const QString &strg, const QString &date, const QString &identity)
{
    // Only items holding at least 4 are candidates, so a quarter of any candidate's stock is at
    // least 1; with no such item the list comes back empty, which callers treat as nothing to
    // save.
    const QMap<QString, double> stock = itemsInStock(desk, strg, date, 4);
    QList<issues::StockLine> lines;
    for (const QString &item : desk.someOf(stock.keys(), 1, 4))
        lines.append({item, double(desk.between(1, std::max(1, std::min(8, int(stock.value(item) / 4))))), identity});
    return lines;
}

// sign changes only the rendered quantity; issue returns pass -1, so a line of 3 renders as "-3"
// in their expected content.
QStringList stockLineRows(const QList<issues::StockLine> &lines, double sign = 1)
{
    QStringList rows;
    for (const issues::StockLine &line : lines)
        rows << canonicalRow({line.itemCode, number(sign * line.qty), line.remark});
    return rows;
}

// Binds the document number to :NO and trims the single value; callers treat an empty result as no
// usable state and skip the change.
QString state(Desk &desk, const QString &sql, const QString &number)
{
    return db::Query::scalar(desk.conn(), sql, {{QStringLiteral("NO"), number}}).trimmed();
}

// ---------------------------------------------------------------- requests

const QString kRequestKey = QStringLiteral(" WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM");

// Follows the columns storedRequest selects: date, store and remark for the header, then item,
// quantity, supplier, estimated amount and remark per line in line order. The request number, due
// date and department are left out of it.
QString requestContent(const requests::RequestHeader &header, const QVector<requests::RequestLine> &lines)
{
    QStringList rows;
    for (const requests::RequestLine &line : lines)
        rows << canonicalRow({line.itemCode, line.qty, line.cCode, line.estiAmt, line.remark});
    return joined(canonicalRow({header.key.purcDate, header.key.strgCode, header.remark}), rows);
}

// Fresh lines for a new request or for replacing all lines of an edited one; every line carries
// the identity tag in its remark so storedRequest can find the request again.
QVector<requests::RequestLine> requestLines(Desk &desk, const QString &identity)
{
    QVector<requests::RequestLine> lines;
    for (const QString &code : desk.someOf(allItems(desk.world()), 1, 4)) {
        // The codes come from this same world's items, which the unchecked dereference of item
        // below depends on.
        const Item *item = desk.world().item(code);
        requests::RequestLine line;
        line.itemCode = code;
        // The quantity is 5 to 40, kept as text; needQty repeats it, and both cost and estimated
        // amount take the item's cost.
        line.qty = QString::number(desk.between(5, 40));
        line.needQty = line.qty;
        line.cCode = item->supplier;
        line.costAmt = number(item->cost);
        line.estiAmt = number(item->cost);
        line.remark = identity;
        // About one line in ten gets emerChk "Y".
        line.emerChk = desk.chance(0.1) ? QStringLiteral("Y") : QStringLiteral("N");
        lines.append(line);
    }
    return lines;
}

} // namespace

// Locates the request through any line whose REMARK equals the tag. It then reads PURC_NO as its
// number and renders the header plus lines ordered by PURC_SEQ in requestContent's column order.
Stored storedRequest(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity, QStringLiteral("SELECT DISTINCT PURC_DATE, STRG_CODE, PURC_NUM FROM OA010DT WHERE REMARK = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              // The key params from the DISTINCT query fill the :PURC_DATE,
                              // :STRG_CODE and :PURC_NUM placeholders of kRequestKey.
                              s.number = db::Query::scalar(conn, QStringLiteral("SELECT PURC_NO FROM OA010MS") + kRequestKey, key);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT PURC_DATE, STRG_CODE, REMARK FROM OA010MS") + kRequestKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, QTY, C_CODE, ESTI_AMT, REMARK FROM OA010DT")
                                                                          + kRequestKey + QStringLiteral(" ORDER BY PURC_SEQ"), key)});
                          });
}

void actRequest(Desk &desk)
{
    // The dereference presumes a "request" action kind is registered.
    const ActionKind &kind = *actionKind(QStringLiteral("request"));
    // One of its own that is neither approved nor ordered may change or go.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        // COUNT is 1 only when APPR_GUBUN is not "2" (a missing value counts as "3") and no line
        // has ORDER_SET_YN "Y"; any other state gives 0 and the request is left alone.
        const bool open = db::Query::scalar(desk.conn(), QStringLiteral(
            "SELECT COUNT(*) FROM OA010MS H WHERE H.PURC_NO = :NO AND COALESCE(H.APPR_GUBUN,'3') <> '2' "
            "   AND NOT EXISTS (SELECT 1 FROM OA010DT D WHERE D.PURC_NO = H.PURC_NO AND D.ORDER_SET_YN = 'Y')"),
            {{QStringLiteral("NO"), doc->number}}).toInt() == 1;
        if (open) {
            // doc->key holds date, store and number in the order the Written of the save listed
            // them.
            const requests::RequestKey key{doc->key.value(0), doc->key.value(1), doc->key.value(2)};
            // 40% of open requests are deleted; the closure returns an empty Written because no
            // document remains.
            if (desk.chance(0.4)) {
                desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                                 [key](db::Connection &conn) { requests::DeleteRequest(conn, key); return Written{}; }},
                          doc);
                return;
            }
            // Due date two days after the request date; the remark keeps the original identity so
            // the edited request is still found by the same tag.
            requests::RequestHeader header{key, doc->number, dayAfter(key.purcDate, 2), QStringLiteral("소크"),
                                                 QStringLiteral("033-000-0000"), doc->identity, QString()};
            // Newly drawn lines replace the stored ones entirely rather than adjusting them.
            const QVector<requests::RequestLine> lines = requestLines(desk, doc->identity);
            const QString expected = requestContent(header, lines);
            // When the draw equals the stored content there is nothing to change, and a new
            // request is written instead.
            if (expected != doc->content) {
                desk.save(kind, {QStringLiteral("edit"), doc->identity, expected, 0,
                                 [header, lines](db::Connection &conn) mutable {
                                     // The final flag is false here; on the new path it is true
                                     // and the returned value becomes the request number.
                                     requests::WriteRequest(conn, header, lines, false);
                                     return Written{header.purcNo, {header.key.purcDate, header.key.strgCode, header.key.purcNum}};
                                 }},
                          doc);
                return;
            }
        }
    }
    const QString identity = desk.nextTag();
    const QString date = desk.postingDate();
    const QString strg = desk.any(desk.world().requesters());
    // purcNum is left empty: the number is drawn inside the save, not before it.
    requests::RequestHeader header{{date, strg, QString()}, QString(), dayAfter(date, 2), QStringLiteral("소크"),
                                   QStringLiteral("033-000-0000"), identity, QString()};
    const QVector<requests::RequestLine> lines = requestLines(desk, identity);
    desk.save(kind, {QStringLiteral("new"), identity, requestContent(header, lines), 0,
                     [header, lines](db::Connection &conn) mutable {
                         // The department lookup and the write share one transaction, which is
                         // committed only after WriteRequest returns.
                         db::Transaction tx(conn);
                         // The department comes from OX060MS by the request's store.
                         header.deptCode = db::Query::scalar(conn, QStringLiteral("SELECT DEPT_CODE FROM OX060MS WHERE STRG_CODE = :S"),
                                                             {{QStringLiteral("S"), header.key.strgCode}});
                         // The returned PURC_NUM completes the three-part key that the Written
                         // reports for later changes.
                         header.key.purcNum = requests::WriteRequest(conn, header, lines, true);
                         tx.commit();
                         return Written{header.purcNo, {header.key.purcDate, header.key.strgCode, header.key.purcNum}};
                     }});
}

// ---------------------------------------------------------------- orders

namespace {

// Three-part order key used by storedOrder and changeOrder, bound from the date, supplier and
// number of the order.
const QString kOrderKey = QStringLiteral(" WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE AND ORDE_NUM = :ORDE_NUM");

// Columns match storedOrder's selects: order date, supplier, request number and remark, then per
// line request number, request sequence, item, quantity, cost and remark.
QString orderContent(const orders::OrderDraft &draft)
{
    QStringList rows;
    for (const orders::OrderLine &line : draft.lines)
        rows << canonicalRow({line.purcNo, line.purcSeq, line.itemCode, number(line.qty), number(line.costAmt), line.remark});
    return joined(canonicalRow({draft.key.ordeDate, draft.key.cCode, draft.purcNo, draft.remark}), rows);
}

// Fixed terms applied to both new and edited orders; none of them appears in orderContent.
orders::OrderDraft orderTerms(orders::OrderDraft draft)
{
    draft.ordeChar = QStringLiteral("소크");
    draft.ordeTel = QStringLiteral("033-000-0000");
    draft.paymTerm = QStringLiteral("익월현금");
    draft.deliTerm = QStringLiteral("현장도착도");
    return draft;
}

// The order number plus the date, supplier and number key, in the order changeOrder and actOrder
// read doc->key back.
Written orderWritten(const orders::OrderDraft &draft)
{
    return {draft.ordeNo, {draft.key.ordeDate, draft.key.cCode, draft.key.ordeNum}};
}

// Changes one line of its own unconfirmed order: more of it, or the line
// dropped when nothing of it was received (its request line is released).
bool changeOrder(Desk &desk, const ActionKind &kind, OwnedDocument *doc)
{
    const db::Params key = keyParams({QStringLiteral("ORDE_DATE"), QStringLiteral("C_CODE"), QStringLiteral("ORDE_NUM")}, doc->key);
    // An order whose APPR_GUBUN is "2" is not changed.
    if (db::Query::scalar(desk.conn(), QStringLiteral("SELECT APPR_GUBUN FROM OB010MS") + kOrderKey, key).trimmed() == QLatin1String("2"))
        return false;
    orders::OrderDraft draft;
    // inserting is false, so writeOrder works on the existing key and number rather than drawing
    // new ones.
    draft.inserting = false;
    draft.key = {doc->key.value(0), doc->key.value(1), doc->key.value(2)};
    draft.ordeNo = doc->number;
    draft.remark = doc->identity;
    draft.putDate = dayAfter(draft.key.ordeDate, 1);
    // The request number is carried over from the stored header.
    draft.purcNo = db::Query::scalar(desk.conn(), QStringLiteral("SELECT PURC_NO FROM OB010MS") + kOrderKey, key);
    // received is filled in step with draft.lines, so index i refers to the same line in both.
    QList<double> received;
    db::Query q(desk.conn(), QStringLiteral("SELECT ORDE_SEQ, PURC_NO, PURC_SEQ, ITEM_CODE, QTY, COST_AMT, PUT_QTY FROM OB010DT")
                                 + kOrderKey + QStringLiteral(" ORDER BY ORDE_SEQ"));
    // This query is built by hand rather than through scalar, so each key param is bound one by
    // one.
    for (const auto &[name, value] : key)
        q.bind(name, value);
    q.exec();
    while (q.next()) {
        // The remark is set to the identity so every rewritten line still carries the tag
        // storedOrder searches for; amt starts at 0 and is computed next.
        orders::OrderLine line{q.text(0), q.text(1), q.text(2), q.text(3), q.number(QStringLiteral("QTY")),
                               q.number(QStringLiteral("COST_AMT")), 0, doc->identity};
        line.amt = line.qty * line.costAmt;
        draft.lines.append(line);
        received << q.number(QStringLiteral("PUT_QTY"));
    }
    if (draft.lines.isEmpty())
        return false;
    // pick(n) is used as an index into the lines, so it yields a value below n.
    const int i = desk.pick(int(draft.lines.size()));
    // A line is dropped only when another line remains, nothing of it was received and a 30% roll
    // succeeds. Otherwise its quantity grows by 1 to 5: e.g. qty 10 at cost 1200 plus 3 gives 13
    // and amt 15600.
    if (draft.lines.size() > 1 && received.at(i) == 0 && desk.chance(0.3)) {
        draft.lines.removeAt(i);
    } else {
        draft.lines[i].qty += desk.between(1, 5);
        draft.lines[i].amt = draft.lines[i].qty * draft.lines[i].costAmt;
    }
    draft = orderTerms(draft);
    // Unlike a new order, the edit closure opens no transaction of its own.
    desk.save(kind, {QStringLiteral("edit"), doc->identity, orderContent(draft), 0,
                     [draft](db::Connection &conn) mutable {
                         orders::writeOrder(conn, draft);
                         return orderWritten(draft);
                     }},
              doc);
    return true;
}

} // namespace

// Finds the order through any line whose REMARK is the tag, takes ORDE_NO as its number and
// renders header plus lines by ORDE_SEQ in orderContent's column order.
Stored storedOrder(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity, QStringLiteral("SELECT DISTINCT ORDE_DATE, C_CODE, ORDE_NUM FROM OB010DT WHERE REMARK = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.number = db::Query::scalar(conn, QStringLiteral("SELECT ORDE_NO FROM OB010MS") + kOrderKey, key);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT ORDE_DATE, C_CODE, PURC_NO, REMARK FROM OB010MS") + kOrderKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT PURC_NO, PURC_SEQ, ITEM_CODE, QTY, COST_AMT, REMARK FROM OB010DT")
                                                                          + kOrderKey + QStringLiteral(" ORDER BY ORDE_SEQ"), key)});
                          });
}

void actOrder(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("order"));
    // A change or delete is tried on 25% of turns that have a recent order.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.25)) {
        // True when no line of the order has a non-zero PUT_QTY, with null counted as 0.
        const bool unreceived = db::Query::scalar(desk.conn(), QStringLiteral(
            "SELECT COUNT(*) FROM OB010DT WHERE ORDE_NO = :NO AND COALESCE(PUT_QTY,0) <> 0"), {{QStringLiteral("NO"), doc->number}}).toInt() == 0;
        // A delete needs all three: nothing received, a 30% roll, and APPR_GUBUN other than "2".
        if (unreceived && desk.chance(0.3)
            && db::Query::scalar(desk.conn(), QStringLiteral("SELECT APPR_GUBUN FROM OB010MS WHERE ORDE_NO = :NO"),
                                 {{QStringLiteral("NO"), doc->number}}).trimmed() != QLatin1String("2")) {
            const orders::OrderKey key{doc->key.value(0), doc->key.value(1), doc->key.value(2)};
            // The number is captured along with the key because deleteOrder takes both.
            const QString ordeNo = doc->number;
            desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                             [key, ordeNo](db::Connection &conn) { orders::deleteOrder(conn, key, ordeNo); return Written{}; }},
                      doc);
            return;
        }
        // When the order was neither deleted nor changed, a new order follows.
        if (changeOrder(desk, kind, doc))
            return;
    }
    // Approved request lines nobody ordered yet, those of one supplier.
    db::Query q(desk.conn(), QStringLiteral(
        "SELECT D.PURC_NO, D.PURC_SEQ, D.ITEM_CODE, D.QTY, D.COST_AMT, D.C_CODE FROM OA010DT D "
        "  JOIN OA010MS H ON H.PURC_DATE = D.PURC_DATE AND H.STRG_CODE = D.STRG_CODE AND H.PURC_NUM = D.PURC_NUM "
        " WHERE H.APPR_GUBUN = '2' AND COALESCE(D.ORDER_SET_YN,'N') <> 'Y' AND H.PURC_DATE >= :FROM "
        " ORDER BY D.PURC_NO, D.PURC_SEQ"));
    // Only request lines dated from the desk's look-back day onward are considered, ordered by
    // request number and sequence.
    q.bind(QStringLiteral("FROM"), desk.lookBackTo()).exec();
    // Lines are grouped by the supplier in C_CODE; the order's supplier is drawn from these
    // groups, so every line of one order shares it.
    QMap<QString, QList<orders::OrderLine>> bySupplier;
    while (q.next())
        bySupplier[q.text(5)].append({QString(), q.text(0), q.text(1), q.text(2), q.number(QStringLiteral("QTY")),
                                      q.number(QStringLiteral("COST_AMT")), 0, QString()});
    // With no orderable line this turn saves nothing.
    if (bySupplier.isEmpty())
        return;
    const QString supplier = desk.any(bySupplier.keys());
    QList<orders::OrderLine> open = bySupplier.value(supplier);
    const QString identity = desk.nextTag();
    orders::OrderDraft draft;
    draft.key = {desk.postingDate(), supplier, QString()};
    draft.remark = identity;
    // At most 4 lines. The first open line is always taken and each later one is skipped on a 30%
    // roll, so draft.lines is never empty and first() below has an element.
    for (int i = 0; i < open.size() && draft.lines.size() < 4; ++i) {
        if (draft.lines.size() > 0 && desk.chance(0.3))
            continue;
        orders::OrderLine line = open.at(i);
        line.amt = line.qty * line.costAmt;
        line.remark = identity;
        draft.lines.append(line);
    }
    // The order header names the first line's request even when its lines come from several
    // requests.
    draft.purcNo = draft.lines.first().purcNo;
    draft.putDate = dayAfter(draft.key.ordeDate, 1);
    draft = orderTerms(draft);
    // ordeNum is empty, so the number is drawn inside writeOrder within the transaction.
    desk.save(kind, {QStringLiteral("new"), identity, orderContent(draft), 0, [draft](db::Connection &conn) mutable {
                         db::Transaction tx(conn);
                         orders::writeOrder(conn, draft);
                         tx.commit();
                         return orderWritten(draft);
                     }});
}

// ---------------------------------------------------------------- receipts

namespace {

// Three-part receipt key for OC010MS and OC010DT, bound from inspection date, supplier and number.
const QString kReceiptKey = QStringLiteral(" WHERE INSP_DATE = :INSP_DATE AND C_CODE = :C_CODE AND INSP_NUM = :INSP_NUM");

// Columns match storedReceipt's selects: inspection date, supplier and store, then order number,
// order sequence, item, quantity, cost and remark per line; tax kind is left out.
QString receiptContent(const receiving::ReceiptDraft &draft)
{
    QStringList rows;
    for (const receiving::ReceiptLine &line : draft.lines)
        rows << canonicalRow({line.ordeNo, line.ordeSeq, line.itemCode, number(line.ordeQty), number(line.costAmt), line.remark});
    return joined(canonicalRow({draft.key.inspDate, draft.key.cCode, draft.strgCode}), rows);
}

// Number plus the date, supplier and number key that changeReceipt reads back from doc->key.
Written receiptWritten(const receiving::ReceiptDraft &draft)
{
    return {draft.inspNo, {draft.key.inspDate, draft.key.cCode, draft.key.inspNum}};
}

// Its own receipt not yet confirmed: another quantity on one line, or gone.
bool changeReceipt(Desk &desk, const ActionKind &kind, OwnedDocument *doc)
{
    const db::Params key = keyParams({QStringLiteral("INSP_DATE"), QStringLiteral("C_CODE"), QStringLiteral("INSP_NUM")}, doc->key);
    db::Query h(desk.conn(), QStringLiteral("SELECT PUT_DATE, STRG_CODE FROM OC010MS") + kReceiptKey);
    for (const auto &[name, value] : key)
        h.bind(name, value);
    h.exec();
    // Only a receipt whose header row exists and whose PUT_DATE is empty is touched; a missing row
    // or a set PUT_DATE returns false and actReceipt writes a new receipt.
    if (!h.next() || !h.text(0).isEmpty())
        return false;
    const receiving::ReceiptKey receiptKey{doc->key.value(0), doc->key.value(1), doc->key.value(2)};
    // 30% of open receipts are deleted; that counts as acting, so true is returned.
    if (desk.chance(0.3)) {
        desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                         [receiptKey](db::Connection &conn) { receiving::deleteReceipt(conn, receiptKey); return Written{}; }},
                  doc);
        return true;
    }
    receiving::ReceiptDraft draft;
    draft.inserting = false;
    draft.key = receiptKey;
    draft.inspNo = doc->number;
    // The store is kept from the stored header rather than drawn again.
    draft.strgCode = h.text(1);
    draft.inspEmpNo = desk.empNo();
    draft.inspName = QStringLiteral("소크");
    db::Query q(desk.conn(), QStringLiteral("SELECT ITEM_CODE, ORDE_QTY, COST_AMT, TAX_GUBUN, REMARK, ORDE_NO, ORDE_SEQ FROM OC010DT")
                                 + kReceiptKey + QStringLiteral(" ORDER BY INSP_SEQ"));
    for (const auto &[name, value] : key)
        q.bind(name, value);
    q.exec();
    // Stored lines are read back whole, remark included, so the identity tag in each remark
    // survives the rewrite.
    while (q.next())
        draft.lines.append({q.text(0), q.number(QStringLiteral("ORDE_QTY")), q.number(QStringLiteral("COST_AMT")), q.text(3),
                            q.text(4), q.text(5), q.text(6)});
    if (draft.lines.isEmpty())
        return false;
    // A reference into draft.lines, changed in place before the lambda copies the draft.
    receiving::ReceiptLine &line = draft.lines[desk.pick(int(draft.lines.size()))];
    // A quantity above 1 drops by one on a 50% roll, otherwise it rises by 1 to 3: 1 always rises
    // to 2..4, while 5 becomes 4 or 6..8.
    line.ordeQty = line.ordeQty > 1 && desk.chance(0.5) ? line.ordeQty - 1 : line.ordeQty + desk.between(1, 3);
    desk.save(kind, {QStringLiteral("edit"), doc->identity, receiptContent(draft), 0,
                     [draft](db::Connection &conn) mutable {
                         receiving::writeReceipt(conn, draft);
                         return receiptWritten(draft);
                     }},
              doc);
    return true;
}

} // namespace

// Finds the receipt by a line's REMARK, takes INSP_NO as its number and renders header and lines
// by INSP_SEQ in receiptContent's column order.
Stored storedReceipt(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity, QStringLiteral("SELECT DISTINCT INSP_DATE, C_CODE, INSP_NUM FROM OC010DT WHERE REMARK = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.number = db::Query::scalar(conn, QStringLiteral("SELECT INSP_NO FROM OC010MS") + kReceiptKey, key);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT INSP_DATE, C_CODE, STRG_CODE FROM OC010MS") + kReceiptKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ORDE_NO, ORDE_SEQ, ITEM_CODE, ORDE_QTY, COST_AMT, REMARK FROM OC010DT")
                                                                          + kReceiptKey + QStringLiteral(" ORDER BY INSP_SEQ"), key)});
                          });
}

void actReceipt(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("receipt"));
    // A change is tried on 20% of turns with a recent receipt; when changeReceipt saves nothing a
    // new receipt is written.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.2) && changeReceipt(desk, kind, doc))
        return;
    // Lines of confirmed orders still open: part of what is still due arrives.
    db::Query q(desk.conn(), QStringLiteral(
        "SELECT H.ORDE_NO, H.C_CODE, H.PURC_NO, D.ORDE_SEQ, D.ITEM_CODE, D.QTY, COALESCE(D.PUT_QTY,0) PUT_QTY, D.COST_AMT "
        "  FROM OB010MS H JOIN OB010DT D ON D.ORDE_DATE = H.ORDE_DATE AND D.C_CODE = H.C_CODE AND D.ORDE_NUM = H.ORDE_NUM "
        " WHERE H.APPR_GUBUN = '2' AND COALESCE(D.PUT_END,'N') <> 'Y' AND D.QTY > COALESCE(D.PUT_QTY,0) AND H.ORDE_DATE >= :FROM "
        " ORDER BY H.ORDE_NO, D.ORDE_SEQ"));
    // Only order lines dated from the look-back day onward, whose order has APPR_GUBUN "2", whose
    // PUT_END is not "Y" and that still have QTY above PUT_QTY.
    q.bind(QStringLiteral("FROM"), desk.lookBackTo()).exec();
    // Groups the due lines of one order with the supplier and request number taken from its
    // header.
    struct Due { QString cCode, purcNo; QList<receiving::ReceiptLine> lines; };
    QMap<QString, Due> orders;
    while (q.next()) {
        // operator[] creates the entry on an order's first line; cCode and purcNo are rewritten
        // with the same header values on each further line.
        Due &due = orders[q.text(0)];
        due.cCode = q.text(1);
        due.purcNo = q.text(2);
        // open is always positive, since the query keeps only lines with QTY above PUT_QTY.
        const double open = q.number(QStringLiteral("QTY")) - q.number(QStringLiteral("PUT_QTY"));
        const Item *item = desk.world().item(q.text(4));
        // Between 30% and 100% of what is open arrives, rounded up and at least 1: open 7 at 30%
        // gives ceil(2.1) = 3, at 100% gives 7. An item missing from the world takes tax kind "1".
        due.lines.append({q.text(4), std::max(1.0, std::ceil(open * desk.between(30, 100) / 100.0)),
                          q.number(QStringLiteral("COST_AMT")), item ? item->taxGubun : QStringLiteral("1"), QString(),
                          q.text(0), q.text(3)});
    }
    if (orders.isEmpty())
        return;
    const QString ordeNo = desk.any(orders.keys());
    // One order per receipt, drawn among those with due lines, so all lines share its supplier.
    const Due due = orders.value(ordeNo);
    const QString identity = desk.nextTag();
    receiving::ReceiptDraft draft;
    draft.key = {desk.postingDate(), due.cCode, QString()};
    // The store is the one on the order's originating request; when that yields nothing, the
    // world's first store, which presumes the list is not empty.
    draft.strgCode = db::Query::scalar(desk.conn(), QStringLiteral("SELECT STRG_CODE FROM OA010MS WHERE PURC_NO = :NO"),
                                       {{QStringLiteral("NO"), due.purcNo}});
    if (draft.strgCode.isEmpty())
        draft.strgCode = desk.world().stores.first();
    draft.inspEmpNo = desk.empNo();
    draft.inspName = QStringLiteral("소크");
    // The first due line is always kept and later ones are skipped on a 30% roll, so the receipt
    // never has zero lines.
    for (const receiving::ReceiptLine &line : due.lines) {
        if (!draft.lines.isEmpty() && desk.chance(0.3))
            continue;
        draft.lines.append(line);
        // Each kept line gets the identity in its remark, which storedReceipt searches for.
        draft.lines.last().remark = identity;
    }
    // inspNum is empty, so writeReceipt draws the number inside the transaction.
    desk.save(kind, {QStringLiteral("new"), identity, receiptContent(draft), 0, [draft](db::Connection &conn) mutable {
                         db::Transaction tx(conn);
                         receiving::writeReceipt(conn, draft);
                         tx.commit();
                         return receiptWritten(draft);
                     }});
}

// ---------------------------------------------------------------- issues: normal, other, returns of issued goods

namespace {

// Three-part issue key for OD010MS and OD010DT, used for normal issues, other issues and issue
// returns alike.
const QString kIssueKey = QStringLiteral(" WHERE DELI_DATE = :DELI_DATE AND STRG_CODE = :STRG_CODE AND DELI_NUM = :DELI_NUM");

// Issue documents of the kinds named (a transfer issue-out's issue carries
// its transfer's lines and is read with it).
Stored storedIssueOf(db::Connection &conn, const QString &identity, const QString &kinds)
{
    return readByIdentity(conn, identity,
                          QStringLiteral("SELECT DISTINCT D.DELI_DATE, D.STRG_CODE, D.DELI_NUM FROM OD010DT D "
                                         "  JOIN OD010MS H ON H.DELI_DATE = D.DELI_DATE AND H.STRG_CODE = D.STRG_CODE "
                                         "   AND H.DELI_NUM = D.DELI_NUM "
                                         " WHERE D.REMARK = :ID AND H.DELI_GUBUN IN (%1)").arg(kinds),
                          [&](const db::Params &key, Stored &s) {
                              s.number = db::Query::scalar(conn, QStringLiteral("SELECT DELI_NO FROM OD010MS") + kIssueKey, key);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT DELI_DATE, STRG_CODE, DELI_GUBUN FROM OD010MS") + kIssueKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, QTY, REMARK FROM OD010DT")
                                                                          + kIssueKey + QStringLiteral(" ORDER BY DELI_SEQ"), key)});
                          });
}

// Header date, store and DELI_GUBUN, then item, signed quantity and remark per line, in
// storedIssueOf's column order.
QString issueContent(const issues::IssueKey &key, const QString &gubun, const QList<issues::StockLine> &lines, double sign = 1)
{
    return joined(canonicalRow({key.deliDate, key.strgCode, gubun}), stockLineRows(lines, sign));
}

// Number plus the date, store and number key that issueKeyOf reads back.
Written issueWritten(const issues::IssueKey &key, const QString &deliNo)
{
    return {deliNo, {key.deliDate, key.strgCode, key.deliNum}};
}

// Rebuilds the key from doc->key in the order issueWritten stored it.
issues::IssueKey issueKeyOf(const OwnedDocument &doc) { return {doc.key.value(0), doc.key.value(1), doc.key.value(2)}; }

// A normal issue or an other issue (disposal, loss) of `kindName`.
void actStockIssue(Desk &desk, const QString &kindName, bool normal)
{
    const ActionKind &kind = *actionKind(kindName);
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        const issues::IssueKey key = issueKeyOf(*doc);
        // A normal issue changes only while its confirmation is cancelled; an
        // other issue whenever its day is open.
        const QString stateNow = state(desk, QStringLiteral("SELECT COALESCE(APPR_GUBUN,'0') || DELI_GUBUN FROM OD010MS WHERE DELI_NO = :NO"), doc->number);
        // An empty result means no header row for the number; then nothing is changed and a new
        // issue follows.
        if (!stateNow.isEmpty() && (!normal || stateNow.startsWith(QLatin1Char('1')))) {
            // The stored kind is kept, so an other issue stays disposal or loss through its edits
            // and its delete.
            const QString gubun = stateNow.mid(1);
            if (desk.chance(0.4)) {
                desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                                 [key, gubun, normal](db::Connection &conn) {
                                     if (!normal)
                                         refuseClosedDay(conn, key.deliDate);
                                     issues::removeIssue(conn, key, gubun);
                                     return Written{};
                                 }},
                          doc);
                return;
            }
            // Replacement lines are drawn from the issue's own store and day; deliNo keeps the
            // existing number.
            issues::IssueDraft draft{key, gubun, stockLines(desk, key.strgCode, key.deliDate, doc->identity), doc->number};
            const QString expected = issueContent(key, gubun, draft.lines);
            // No stocked item to draw from, or a draw equal to the stored content, falls through
            // to a new issue.
            if (!draft.lines.isEmpty() && expected != doc->content) {
                // The fourth save field is 1 for normal issue edits and 0 for other issue edits.
                desk.save(kind, {QStringLiteral("edit"), doc->identity, expected, normal ? 1 : 0,
                                 [draft](db::Connection &conn) mutable {
                                     refuseClosedDay(conn, draft.key.deliDate);
                                     issues::writeIssue(conn, draft);
                                     return issueWritten(draft.key, draft.deliNo);
                                 }},
                          doc);
                return;
            }
        }
    }
    const QString identity = desk.nextTag();
    const QString date = desk.postingDate();
    const QString strg = desk.any(desk.world().warehouses());
    // A normal issue always takes kNormalIssue; an other issue is disposal or loss on an even
    // roll.
    const QString gubun = normal ? issues::kNormalIssue : desk.chance(0.5) ? issues::kDisposal : issues::kLoss;
    // Date key and number are left empty for writeIssue to draw.
    issues::IssueDraft draft{{date, strg, QString()}, gubun, stockLines(desk, strg, date, identity), QString()};
    // A warehouse with no item holding at least 4 gets no issue this turn.
    if (draft.lines.isEmpty())
        return;
    desk.save(kind, {QStringLiteral("new"), identity, issueContent(draft.key, gubun, draft.lines), 0,
                     [draft](db::Connection &conn) mutable {
                         refuseClosedDay(conn, draft.key.deliDate);
                         issues::writeIssue(conn, draft);
                         return issueWritten(draft.key, draft.deliNo);
                     }});
}

} // namespace

// The three readers differ only in the DELI_GUBUN values they accept: "1" for issues, "4" or "5"
// for other issues, "3" for issue returns.
Stored storedIssue(db::Connection &conn, const QString &identity) { return storedIssueOf(conn, identity, QStringLiteral("'1'")); }
Stored storedOtherIssue(db::Connection &conn, const QString &identity) { return storedIssueOf(conn, identity, QStringLiteral("'4','5'")); }
Stored storedIssueReturn(db::Connection &conn, const QString &identity) { return storedIssueOf(conn, identity, QStringLiteral("'3'")); }

// Normal issue: changed only in the approval state the stored check allows, with the closed day
// tested on save.
void actIssue(Desk &desk) { actStockIssue(desk, QStringLiteral("issue"), true); }
// Other issue: changed whenever a header row exists, with the closed day tested on delete as well.
void actOtherIssue(Desk &desk) { actStockIssue(desk, QStringLiteral("other issue"), false); }

// Goods a kitchen issued and did not use come back; a return may be saved
// on a closed day.
void actIssueReturn(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("issue return"));
    // Draws 1 or 2 of the world's returned items at 1 to 4 each, with no stock check, since the
    // goods come back into the warehouse.
    const auto lines = [&desk](const QString &identity) {
        QList<issues::StockLine> lines;
        for (const QString &item : desk.someOf(desk.world().returnedItems(), 1, 2))
            lines.append({item, double(desk.between(1, 4)), identity});
        return lines;
    };
    // A change or delete is tried on 30% of turns; of those, 40% delete, and neither closure tests
    // the closed day.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        const issues::IssueKey key = issueKeyOf(*doc);
        if (desk.chance(0.4)) {
            desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                             [key](db::Connection &conn) { receiving::removeIssueReturn(conn, key); return Written{}; }},
                      doc);
            return;
        }
        receiving::IssueReturnDraft draft{key, lines(doc->identity), doc->number};
        // Rendered with sign -1, so the expected quantities are negative.
        const QString expected = issueContent(key, issues::kIssueReturn, draft.lines, -1);
        // A draw equal to the stored content falls through to a new return.
        if (expected != doc->content) {
            desk.save(kind, {QStringLiteral("edit"), doc->identity, expected, 0, [draft](db::Connection &conn) mutable {
                                 receiving::writeIssueReturn(conn, draft);
                                 return issueWritten(draft.key, draft.deliNo);
                             }},
                      doc);
            return;
        }
    }
    const QString identity = desk.nextTag();
    // A new return goes to any warehouse on the posting day, with its number left for
    // writeIssueReturn to draw.
    receiving::IssueReturnDraft draft{{desk.postingDate(), desk.any(desk.world().warehouses()), QString()}, lines(identity), QString()};
    desk.save(kind, {QStringLiteral("new"), identity, issueContent(draft.key, issues::kIssueReturn, draft.lines, -1), 0,
                     [draft](db::Connection &conn) mutable {
                         receiving::writeIssueReturn(conn, draft);
                         return issueWritten(draft.key, draft.deliNo);
                     }});
}

// ---------------------------------------------------------------- transfers

namespace {

// Four-part transfer key: date, source store, destination store and number, for OD020MS and
// OD020DT.
const QString kTransferKey = QStringLiteral(" WHERE MOVE_DATE = :MOVE_DATE AND FROM_STRG_CODE = :FROM_STRG_CODE "
                                            "AND TO_STRG_CODE = :TO_STRG_CODE AND MOVE_NUM = :MOVE_NUM");

// Header and lines as storedTransfer reads them. For a transfer issue-out, each line adds a "leg"
// row for the issue written at the destination store under kTransferIssue; e.g. two lines give the
// header, two transfer rows, then two leg rows.
QString transferContent(const issues::TransferDraft &draft)
{
    QString content = joined(canonicalRow({draft.key.moveDate, draft.key.fromStrgCode, draft.key.toStrgCode, draft.moveGubun}),
                             stockLineRows(draft.lines));
    if (draft.moveGubun == issues::kTransferIssueOut) {
        QStringList leg;
        for (const issues::StockLine &line : draft.lines)
            leg << canonicalRow({QStringLiteral("leg"), draft.key.moveDate, draft.key.toStrgCode, issues::kTransferIssue,
                                 line.itemCode, number(line.qty), line.remark});
        content = joined(content, leg);
    }
    return content;
}

// Number plus the four-part key in the order actMove rebuilds TransferKey from doc->key.
Written transferWritten(const issues::TransferDraft &draft)
{
    return {draft.moveNo, {draft.key.moveDate, draft.key.fromStrgCode, draft.key.toStrgCode, draft.key.moveNum}};
}

// Shared by plain transfers and transfer issue-outs; gubun is the kind each is written and removed
// under.
void actMove(Desk &desk, const QString &kindName, const QString &gubun)
{
    const ActionKind &kind = *actionKind(kindName);
    // A change or delete is tried on 30% of turns, only when the trimmed APPR_GUBUN is exactly
    // "1".
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)
        && state(desk, QStringLiteral("SELECT APPR_GUBUN FROM OD020MS WHERE MOVE_NO = :NO"), doc->number) == QLatin1String("1")) {
        const issues::TransferKey key{doc->key.value(0), doc->key.value(1), doc->key.value(2), doc->key.value(3)};
        // removeTransfer gets the kind too, so an issue-out's issue can go with it.
        if (desk.chance(0.4)) {
            desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0,
                             [key, gubun](db::Connection &conn) { issues::removeTransfer(conn, key, gubun); return Written{}; }},
                      doc);
            return;
        }
        // Replacement lines come from the source warehouse's stock on the move day; the number is
        // kept and the last field stays empty.
        issues::TransferDraft draft{key, gubun, stockLines(desk, key.fromStrgCode, key.moveDate, doc->identity), doc->number, {}};
        const QString expected = transferContent(draft);
        // No stocked item, or a draw equal to the stored content, falls through to a new transfer.
        if (!draft.lines.isEmpty() && expected != doc->content) {
            desk.save(kind, {QStringLiteral("edit"), doc->identity, expected, 1, [draft](db::Connection &conn) mutable {
                                 refuseClosedDay(conn, draft.key.moveDate);
                                 issues::writeTransfer(conn, draft);
                                 return transferWritten(draft);
                             }},
                      doc);
            return;
        }
    }
    // Any two warehouses, either way: transfers cross each other on the same items.
    const QStringList pair = desk.someOf(desk.world().warehouses(), 2, 2);
    const QString identity = desk.nextTag();
    const QString date = desk.postingDate();
    // Date key and number are left empty for writeTransfer to draw.
    issues::TransferDraft draft{{date, pair.at(0), pair.at(1), QString()}, gubun, stockLines(desk, pair.at(0), date, identity), {}, {}};
    if (draft.lines.isEmpty())
        return;
    desk.save(kind, {QStringLiteral("new"), identity, transferContent(draft), 0, [draft](db::Connection &conn) mutable {
                         refuseClosedDay(conn, draft.key.moveDate);
                         issues::writeTransfer(conn, draft);
                         return transferWritten(draft);
                     }});
}

} // namespace

// Finds the transfer by a line's REMARK and renders header and lines by MOVE_SEQ, then any issue
// linked through DELI_NO as "leg" rows in transferContent's order.
Stored storedTransfer(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity,
                          QStringLiteral("SELECT DISTINCT MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_NUM FROM OD020DT WHERE REMARK = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.number = db::Query::scalar(conn, QStringLiteral("SELECT MOVE_NO FROM OD020MS") + kTransferKey, key);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT MOVE_DATE, FROM_STRG_CODE, TO_STRG_CODE, MOVE_GUBUN FROM OD020MS")
                                                                         + kTransferKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, QTY, REMARK FROM OD020DT")
                                                                          + kTransferKey + QStringLiteral(" ORDER BY MOVE_SEQ"), key)});
                              // A transfer issue-out's issue, written and deleted with it.
                              const QString deliNo = db::Query::scalar(conn, QStringLiteral("SELECT DELI_NO FROM OD020MS") + kTransferKey, key);
                              // Without a DELI_NO no leg rows are read, so a plain transfer's
                              // content is only its header and lines.
                              const QString leg = deliNo.isEmpty() ? QString() : canonicalRows(conn, QStringLiteral(
                                  "SELECT 'leg', H.DELI_DATE, H.STRG_CODE, H.DELI_GUBUN, D.ITEM_CODE, D.QTY, D.REMARK "
                                  "  FROM OD010MS H JOIN OD010DT D ON D.DELI_DATE = H.DELI_DATE AND D.STRG_CODE = H.STRG_CODE "
                                  "   AND D.DELI_NUM = H.DELI_NUM "
                                  " WHERE H.DELI_NO = :DELI_NO ORDER BY D.DELI_SEQ"), {{QStringLiteral("DELI_NO"), deliNo}});
                              // The leg rows are appended only when the query found some, keeping
                              // the content free of a trailing newline.
                              s.content = joined(s.content, leg.isEmpty() ? QStringList() : QStringList{leg});
                          });
}

// Plain transfer between two warehouses.
void actTransfer(Desk &desk) { actMove(desk, QStringLiteral("transfer"), issues::kTransfer); }
// Transfer issue-out, which also carries an issue at the destination.
void actTransferIssueOut(Desk &desk) { actMove(desk, QStringLiteral("transfer issue-out"), issues::kTransferIssueOut); }

// ---------------------------------------------------------------- returns to suppliers

namespace {

// Three-part supplier-return key: return date, supplier and number.
const QString kReturnKey = QStringLiteral(" WHERE RETU_DATE = :RETU_DATE AND C_CODE = :C_CODE AND RETU_NUM = :RETU_NUM");

// Header date, supplier, store and reason, then item, quantity, cost, return kind and remark per
// line; standard and tax are left out.
QString returnContent(const issues::SupplierReturnDraft &draft)
{
    QStringList rows;
    for (const issues::SupplierReturnLine &line : draft.lines)
        rows << canonicalRow({line.itemCode, number(line.qty), number(line.costAmt), line.retuGubun, line.remark});
    return joined(canonicalRow({draft.key.retuDate, draft.key.cCode, draft.strgCode, draft.retuReas}), rows);
}

// 1 or 2 items of the given supplier at 1 to 3 each; the tax comes from LineTax on quantity times
// cost, e.g. 2 at 1500 gives LineTax(3000, the item's tax kind), and the return kind is "1" or "2"
// on an even roll.
QList<issues::SupplierReturnLine> returnLines(Desk &desk, const QString &supplier, const QString &identity)
{
    QList<issues::SupplierReturnLine> lines;
    for (const QString &code : desk.someOf(desk.world().itemsOf(supplier), 1, 2)) {
        const Item *item = desk.world().item(code);
        const double qty = desk.between(1, 3);
        lines.append({code, item->standard, qty, item->cost, receiving::LineTax(qty * item->cost, item->taxGubun), identity,
                      desk.chance(0.5) ? QStringLiteral("1") : QStringLiteral("2")});
    }
    return lines;
}

// A supplier return has no document number, only the date, supplier and number key.
Written returnWritten(const issues::SupplierReturnDraft &draft)
{
    return {QString(), {draft.key.retuDate, draft.key.cCode, draft.key.retuNum}};
}

} // namespace

// Sets no number, matching returnWritten's empty one; the document is found by a line's REMARK and
// rendered by RETU_SEQ.
Stored storedSupplierReturn(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity, QStringLiteral("SELECT DISTINCT RETU_DATE, C_CODE, RETU_NUM FROM OD030DT WHERE REMARK = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT RETU_DATE, C_CODE, STRG_CODE, RETU_REAS FROM OD030MS") + kReturnKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, QTY, COST_AMT, RETU_GUBUN, REMARK FROM OD030DT")
                                                                          + kReturnKey + QStringLiteral(" ORDER BY RETU_SEQ"), key)});
                          });
}

void actSupplierReturn(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("supplier return"));
    // A change or delete is tried on 30% of turns; of those, 40% delete, and both closures test
    // the closed day first.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        const issues::SupplierReturnKey key{doc->key.value(0), doc->key.value(1), doc->key.value(2)};
        if (desk.chance(0.4)) {
            desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0, [key](db::Connection &conn) {
                                 refuseClosedDay(conn, key.retuDate);
                                 issues::removeSupplierReturn(conn, key);
                                 return Written{};
                             }},
                      doc);
            return;
        }
        // Another warehouse, now and then: its old lines leave the one they were posted to.
        issues::SupplierReturnDraft draft{key, desk.any(desk.world().warehouses()), QStringLiteral("품질 불량"), QString(),
                                          returnLines(desk, key.cCode, doc->identity)};
        const QString expected = returnContent(draft);
        // A draw equal to the stored content falls through to a new return.
        if (expected != doc->content) {
            desk.save(kind, {QStringLiteral("edit"), doc->identity, expected, 0, [draft](db::Connection &conn) mutable {
                                 refuseClosedDay(conn, draft.key.retuDate);
                                 issues::writeSupplierReturn(conn, draft);
                                 return returnWritten(draft);
                             }},
                      doc);
            return;
        }
    }
    const QString identity = desk.nextTag();
    // The supplier is drawn first, so the lines are that supplier's items.
    const QString supplier = desk.any(desk.world().suppliers());
    issues::SupplierReturnDraft draft{{desk.postingDate(), supplier, QString()}, desk.any(desk.world().warehouses()),
                                      QStringLiteral("포장 파손"), QString(), returnLines(desk, supplier, identity)};
    desk.save(kind, {QStringLiteral("new"), identity, returnContent(draft), 0, [draft](db::Connection &conn) mutable {
                         refuseClosedDay(conn, draft.key.retuDate);
                         issues::writeSupplierReturn(conn, draft);
                         return returnWritten(draft);
                     }});
}

// ---------------------------------------------------------------- counts

namespace {

// Fixed to SILS_GUBUN "2" with no number part, so a count is keyed by date and store alone.
const QString kCountKey = QStringLiteral(" WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '2'");

// Lines are sorted by item code to match storedCount's ORDER BY ITEM_CODE. The identity is
// appended to each row where storedCount reads U_IP, and counted, adjustment and book stand by
// position for SILS_QTY, SILS_COST and SILS_AMT.
QString countContent(const closing::CountDraft &draft, const QString &identity)
{
    QList<closing::CountLine> lines = draft.lines;
    std::sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.itemCode < b.itemCode; });
    QStringList rows;
    for (const closing::CountLine &line : lines)
        rows << canonicalRow({line.itemCode, number(line.counted), number(line.adjustment), number(line.book), identity});
    return joined(canonicalRow({draft.key.silsDate, draft.key.strgCode}), rows);
}

} // namespace

// A count has no remark: its lines carry the tag of the save that wrote them.
Stored storedCount(db::Connection &conn, const QString &identity)
{
    // DISTINCT on date and store yields the count whose rows carry the tag in U_IP; its content is
    // the header plus all its rows in item order.
    return readByIdentity(conn, identity,
                          QStringLiteral("SELECT DISTINCT SILS_DATE, STRG_CODE FROM OZ020MS WHERE SILS_GUBUN = '2' AND U_IP = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT DISTINCT SILS_DATE, STRG_CODE FROM OZ020MS") + kCountKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, SILS_QTY, SILS_COST, SILS_AMT, U_IP FROM OZ020MS")
                                                                          + kCountKey + QStringLiteral(" ORDER BY ITEM_CODE"), key)});
                          });
}

void actCount(Desk &desk)
{
    // Counts are only written new or deleted, never edited.
    const ActionKind &kind = *actionKind(QStringLiteral("count"));
    // A delete is tried on 30% of turns with a recent count, and the closure tests the closed day
    // first.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        const closing::CountKey key{doc->key.value(0), doc->key.value(1)};
        desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0, [key](db::Connection &conn) {
                             refuseClosedDay(conn, key.silsDate);
                             closing::removeCount(conn, key);
                             return Written{};
                         }},
                  doc);
        return;
    }
    // Most items agree with the books, some do not; the book is what the
    // screen showed when the item was entered.
    const QString identity = desk.nextTag();
    // A count of one warehouse on the posting day, with no number.
    closing::CountDraft draft{{desk.postingDate(), desk.any(desk.world().warehouses())}, {}};
    // Between 2 and 5 items of the world are counted.
    for (const QString &item : desk.someOf(allItems(desk.world()), 2, 5)) {
        // The book is read at the time the draft is built, not inside the save.
        const double book = GetStockQty(draft.key.strgCode, item, draft.key.silsDate, desk.conn());
        // The count is the book rounded down, and on 40% of items it is moved by -3 to 2, never
        // below 0: book 7.5 gives 7, or 4 with -3; book 1 with -3 gives 0.
        const double counted = std::max(0.0, std::floor(book) + (desk.chance(0.6) ? 0 : desk.between(-3, 2)));
        // The adjustment is counted minus book, e.g. 4 - 7.5 = -3.5.
        draft.lines.append({item, counted, counted - book, book});
    }
    // The closure takes the draft unchanged, so it is not mutable, and reports only the two-part
    // key.
    desk.save(kind, {QStringLiteral("new"), identity, countContent(draft, identity), 0, [draft](db::Connection &conn) {
                         refuseClosedDay(conn, draft.key.silsDate);
                         closing::writeCount(conn, draft);
                         return Written{QString(), {draft.key.silsDate, draft.key.strgCode}};
                     }});
}

// ---------------------------------------------------------------- material movements

namespace {

// Three-part movement key over OP040MS alone: date, store and number.
const QString kMovementKey = QStringLiteral(" WHERE INSP_DATE = :INSP_DATE AND STRG_CODE = :STRG_CODE AND INSP_NUM = :INSP_NUM");

// Header date, store and kind, then item, quantity, cost and remark per line, in
// storedMaterialMovement's column order.
QString movementContent(const materials::MovementDraft &draft)
{
    QStringList rows;
    for (const materials::MovementLine &line : draft.lines)
        rows << canonicalRow({line.itemCode, number(line.qty), number(line.cost), line.remark});
    return joined(canonicalRow({draft.date, draft.strgCode, draft.kind}), rows);
}

} // namespace

// Found by BIGO1 holding the tag; the number is the key's third value, the same INSP_NUM that
// actMaterialMovement reports as the number.
Stored storedMaterialMovement(db::Connection &conn, const QString &identity)
{
    return readByIdentity(conn, identity, QStringLiteral("SELECT DISTINCT INSP_DATE, STRG_CODE, INSP_NUM FROM OP040MS WHERE BIGO1 = :ID"),
                          [&](const db::Params &key, Stored &s) {
                              s.number = s.key.value(2);
                              s.content = joined(canonicalRows(conn, QStringLiteral("SELECT DISTINCT INSP_DATE, STRG_CODE, GUBUN FROM OP040MS") + kMovementKey, key),
                                                 {canonicalRows(conn, QStringLiteral("SELECT ITEM_CODE, PUT_QTY, COST_AMT, BIGO1 FROM OP040MS")
                                                                          + kMovementKey + QStringLiteral(" ORDER BY INSP_SEQ"), key)});
                          });
}

// Receipts, issues and corrections of a few materials in the facilities'
// warehouses, entered and deleted whole: only a warehouse's newest document
// may go, so a delete of an older one is refused.
void actMaterialMovement(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("material movement"));
    // A delete is tried on 30% of turns with a recent movement, with no state or closed-day test
    // here.
    if (OwnedDocument *doc = desk.recent(kind.name); doc && desk.chance(0.3)) {
        const materials::MovementKey key{doc->key.value(0), doc->key.value(1), doc->key.value(2)};
        desk.save(kind, {QStringLiteral("delete"), doc->identity, QString(), 0, [key](db::Connection &conn) {
                             materials::removeMovement(conn, key);
                             return Written{};
                         }},
                  doc);
        return;
    }
    const QString identity = desk.nextTag();
    // As an index below 10: 0 to 4 gives a receipt, 5 to 8 an issue, 9 a correction.
    const int roll = desk.pick(10);
    materials::MovementDraft draft{desk.postingDate(), desk.any(desk.world().materialStores),
                                   roll < 5 ? materials::kReceipt : roll < 9 ? materials::kIssue : materials::kCorrection, {}};
    for (const QString &code : desk.someOf(desk.world().materials, 1, 3))
        draft.lines.append({code, double(desk.between(1, 12)) + (desk.chance(0.3) ? 0.25 : 0), double(desk.between(500, 30000)),
                            identity});
    desk.save(kind, {QStringLiteral("new"), identity, movementContent(draft), 0, [draft](db::Connection &conn) {
                         // writeMovement returns the drawn key, whose number serves both as the
                         // document number and as the key's third value.
                         const materials::MovementKey key = materials::writeMovement(conn, draft);
                         return Written{key.number, {key.date, key.strgCode, key.number}};
                     }});
}

} // namespace soak
