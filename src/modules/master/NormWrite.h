#pragma once
// Stock norms (OX050MS): the quantity each item of a warehouse should be
// held at, kept as one list per warehouse and replaced whole. Window-free:
// the norm screen and the demo history write through it, in the caller's
// transaction when one is active.

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace history { struct Kind; }

namespace master {

struct Norm {
    QString itemCode;
    double limiStock = 0;   // stock units
};

// What the history keeps of a warehouse's norms (framework/DocumentHistory.h).
const history::Kind &NormHistory();

// The warehouse's norms become exactly `norms` (items without a code are left out).
void writeNorms(db::Connection &conn, const QString &strgCode, const QVector<Norm> &norms);
// Every norm of the warehouse.
void removeNorms(db::Connection &conn, const QString &strgCode);

} // namespace master
