/*
 * A grid for choosing rows by ticking them. A RecordSet holds the rows and a DataGrid shows them,
 * with a leading tick field kept as the text "0" or "1". load fills the records from a statement
 * and clears every tick, the select-all and cancel buttons set every tick, and tickedRows reads
 * them back. The query button is only created here; the caller connects its click.
 */
#include "framework/PickList.h"

#include "framework/Controls.h"
#include "framework/ZZI000.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Field name of the tick column, shared by the column list, tickAll and tickedRows.
const QString kTick = QStringLiteral("SEL");

} // namespace

PickList::PickList(const PickListSpec &spec, QWidget *parent) : QWidget(parent), m_countColumn(spec.countColumn)
{
    using namespace widgets;
    m_records = new RecordSet(this);
    // The tick column goes first, so spec.columns always follow it.
    QVector<GridColumn> columns{{kTick, QStringLiteral("선택"), 36, {}, col::Tick | col::Editable}};
    columns += spec.columns;
    QVector<Field> fields;
    for (const GridColumn &c : std::as_const(columns))
        fields.append({c.field, FieldKind::Text, {}});
    m_records->setFields(fields);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(spec.gridName);
    m_grid->setColumns(columns);
    m_grid->setRecordSet(m_records);
    m_grid->setFooterCount(1);
    m_grid->setFooterTitle(0, QStringLiteral("갯수"));

    bbtSelectAll = makeButton(this, QStringLiteral("bbtSelectAll"), QStringLiteral("전체선택"));
    bbtSelectCancel = makeButton(this, QStringLiteral("bbtSelectCancel"), QStringLiteral("선택취소"));
    bbtQuery = makeButton(this, spec.queryButton, spec.queryCaption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::ButtonRow(this, {bbtSelectAll, bbtSelectCancel, bbtQuery}));
    layout->addWidget(m_grid, 1);

    connect(bbtSelectAll, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("1")); });
    connect(bbtSelectCancel, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("0")); });
}

int PickList::load(db::Connection &conn, const QString &sql, const Params &params)
{
    const int count = OpenRecords(*m_records, conn, sql, params);
    // Whatever the statement returned in the tick field is overwritten, so a load always starts
    // with nothing ticked.
    tickAll(QStringLiteral("0"));
    // Footer row 0 shows the row count in the cell under the column named by m_countColumn.
    m_grid->showRowCount(0, m_grid->columnIndex(m_countColumn));
    return count;
}

QList<int> PickList::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_records->recordCount(); ++row)
        if (m_records->value(row, kTick).toString() == QLatin1String("1"))
            rows << row;
    return rows;
}

QString PickList::text(int row, const QString &field) const
{
    // Trimmed, so values padded with blanks by the database come back bare.
    return m_records->text(row, field).trimmed();
}

void PickList::tickAll(const QString &value)
{
    for (int row = 0; row < m_records->recordCount(); ++row)
        m_records->setValue(row, kTick, value);
}

#include "moc_PickList.cpp"
