/*
 * A grid that lists, for one item code, the newest receipts that the shared receipt statement
 * returns, limited to suppliers that still have a code: date, supplier and unit cost. The
 * constructor builds the record set and the columns once, and showItem then reopens that record
 * set for each item.
 */
#include "framework/PriceHistory.h"
#include "framework/Records.h"
#include "framework/SharedSql.h"
#include "widgets/RecordSet.h"

namespace {

// The five newest receipts of suppliers still registered.
const QString kLastReceipts = sql::ItemReceiptsSql(QStringLiteral(" AND B.C_CODE IS NOT NULL"), 5);

} // namespace

PriceHistory::PriceHistory(QWidget *parent) : widgets::DataGrid(parent)
{
    m_records = new widgets::RecordSet(this);
    m_records->setFields({{QStringLiteral("INSP_DATE")}, {QStringLiteral("C_CODE")}, {QStringLiteral("C_NAME")},
                          {QStringLiteral("COST_AMT"), widgets::FieldKind::Number, {}}});
    setObjectName(QStringLiteral("rdgHistory"));
    setRowSelect(true);
    setColumns({
        // field       title       width  format
        {"INSP_DATE", "입고일자",    80},
        {"C_CODE",    "",             0},
        {"C_NAME",    "거래처명",   140},
        {"COST_AMT",  "입고단가",    90,   "#,##0.0000"},
    });
    setRecordSet(m_records);
}

void PriceHistory::showItem(db::Connection &conn, const QString &itemCode)
{
    // A blank or all-space code empties the list and runs no query.
    if (itemCode.trimmed().isEmpty()) {
        m_records->clear();
        return;
    }
    OpenRecords(*m_records, conn, kLastReceipts, {{QStringLiteral("ITEM_CODE"), itemCode}});
}

#include "moc_PriceHistory.cpp"
