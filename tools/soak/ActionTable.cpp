#include "Kinds.h"

namespace soak {

const QList<ActionKind> &actionKinds()
{
    // One entry per kind: its name in the logs and the figures, how often a
    // workstation picks it, what one action of it does, how its documents
    // are read back and which tables they are kept in (runs and closings
    // write the documents and the stock of the others).
    const auto tables = [](std::initializer_list<const char *> names) {
        QStringList list;
        for (const char *name : names)
            list << QLatin1String(name);
        return list;
    };
    static const QList<ActionKind> table = {
        // name                                   weight  act                        read back              tables
        {QStringLiteral("request"),                 8, actRequest,               storedRequest,         tables({"OA010MS", "OA010DT"})},
        {QStringLiteral("request approval"),        5, approveRequests},
        {QStringLiteral("order"),                   7, actOrder,                 storedOrder,           tables({"OB010MS", "OB010DT"})},
        {QStringLiteral("order confirmation"),      5, confirmOrders},
        {QStringLiteral("receipt"),                 8, actReceipt,               storedReceipt,         tables({"OC010MS", "OC010DT"})},
        {QStringLiteral("receipt confirmation"),    7, confirmReceipts},
        {QStringLiteral("issue"),                   9, actIssue,                 storedIssue,           tables({"OD010MS", "OD010DT"})},
        {QStringLiteral("issue confirmation"),      4, confirmIssues},
        {QStringLiteral("transfer"),                5, actTransfer,              storedTransfer,        tables({"OD020MS", "OD020DT"})},
        {QStringLiteral("transfer confirmation"),   3, confirmTransfers},
        {QStringLiteral("transfer issue-out"),      4, actTransferIssueOut,      storedTransfer,        tables({"OD020MS", "OD020DT", "OD010MS", "OD010DT"})},
        {QStringLiteral("issue-out confirmation"),  2, confirmTransferIssueOuts},
        {QStringLiteral("supplier return"),         3, actSupplierReturn,        storedSupplierReturn,  tables({"OD030MS", "OD030DT"})},
        {QStringLiteral("other issue"),             3, actOtherIssue,            storedOtherIssue,      tables({"OD010MS", "OD010DT"})},
        {QStringLiteral("issue return"),            3, actIssueReturn,           storedIssueReturn,     tables({"OD010MS", "OD010DT"})},
        {QStringLiteral("count"),                   2, actCount,                 storedCount,           tables({"OZ020MS"})},
        {QStringLiteral("material movement"),       4, actMaterialMovement,      storedMaterialMovement, tables({"OP040MS"})},
        // Not picked: each workstation closes the first open day once it has
        // been open for a day's length, so several race to close it while
        // others still post on it.
        {QStringLiteral("closing"),                 0, closeDay},
    };
    return table;
}

} // namespace soak
