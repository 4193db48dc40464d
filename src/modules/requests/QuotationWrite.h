#pragma once
// Quotations (OA020MS): one row per item and quotation date with the chosen
// supplier and fixed unit price, and applying them to the request lines of
// the item not yet ordered. Window-free: the quotation screen and the demo
// history write through it, in the caller's transaction when one is active.

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace requests {

struct Quotation {
    QString estiDate;          // 'YYYY-MM-DD'
    QString estiSeq;           // empty until stored
    QString itemCode;
    double qty = 0;
    double minAmt = 0;
    double maxAmt = 0;
    QString fixeCCode;         // the chosen supplier
    double fixeCost = 0;       // its fixed unit price
};

// What the history keeps of a quotation (framework/DocumentHistory.h).
const history::Kind &QuotationHistory();

// The items of the request lines that are not ordered and have no confirmed
// price, one row each with the quantity asked for in all of them and the
// lowest and highest estimated price: ITEM_CODE, ITEM_NAME, ITEM_STANDARD1,
// QTY, GUMAE_UNIT_NM, MAX_AMT, MIN_AMT.
QString QuotationItemsSql();

// Quotations of a period (ESTI_DATE_S, ESTI_DATE_E) whose item starts with
// ITEM_CODE (empty: all), by date and serial, each with the tick SEL = '0'.
QString QuotationsSql();

// New quotations of one date: the date's next serial (0 for its first) plus
// each row's `index` (the grid row it stands on), as the users count them.
struct NewQuotation {
    int index;
    Quotation row;
};
// Returns the serials given, in the order of `rows`.
QStringList InsertQuotations(db::Connection &conn, const QString &estiDate, const QVector<NewQuotation> &rows);

// Item, quantity, prices, supplier and fixed price of stored quotations.
void UpdateQuotations(db::Connection &conn, const QVector<Quotation> &rows);

// The given quotations, and no other of their dates.
void DeleteQuotations(db::Connection &conn, const QVector<Quotation> &rows);

// Every request line of each quotation's item not taken into an order gets
// its supplier and fixed price, and the quotation its application date. A
// quotation without a supplier is refused (EUserExcept naming its item):
// applying it would leave the lines without a supplier to order from.
void ApplyQuotations(db::Connection &conn, const QVector<Quotation> &rows);

} // namespace requests
