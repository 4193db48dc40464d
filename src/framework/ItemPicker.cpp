/*
 * A two-tab item picker: the item tab searches items by code, name, index and class, and the stock
 * tab lists a warehouse's stock for a month. Either search fills the cdsItem record set shown in
 * rgdItem. The user ticks rows in the SEL column, and ticked() turns those rows into PickedItem
 * values. start() reloads the class lists and presets the month before searching. The warehouse
 * code, and for the item search the month too, come from the caller on each query.
 */
#include "framework/ItemPicker.h"

#include "db/Decimal.h"
#include "framework/ClassCombos.h"
#include "framework/Controls.h"
#include "framework/Records.h"
#include "framework/SharedSql.h"
#include "framework/ZZI000.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kit;

namespace {

// The stock of an item in the warehouse in the month: a month without a row
// of its own yet holds what the latest earlier month carries over.
const QString kMonthStock = QStringLiteral(
    "COALESCE((SELECT Z.STOC_QTY FROM OZ010MS Z WHERE Z.STOC_YYMM <= :STOC_YYMM AND Z.STRG_CODE = :STRG_CODE "
    "AND Z.ITEM_CODE = A.ITEM_CODE ORDER BY Z.STOC_YYMM DESC LIMIT 1), 0)");
// Its issues in the month; 0 without a row.
const QString kMonthIssues = QStringLiteral(
    "COALESCE((SELECT MAX(Z.CURR_DELI_QTY) FROM OZ010MS Z WHERE Z.STOC_YYMM = :STOC_YYMM AND Z.STRG_CODE = :STRG_CODE "
    "AND Z.ITEM_CODE = A.ITEM_CODE), 0)");

// The outer SELECT wraps the item query so that %5 can filter on the computed STOC_QTY and
// DELI_QTY aliases, which the inner WHERE cannot name. Each text filter is a prefix LIKE match. %4
// adds a further condition inside the inner query.
const QString kItems = QStringLiteral(
    "SELECT X.* FROM ("
    " SELECT '0' SEL, A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, A.SOOBUL_YN, %1 STOC_QTY, %2 DELI_QTY, "
    "        %3 SOOBUL_UNIT_NM "
    "   FROM OX010MS A "
    "  WHERE A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    "    AND COALESCE(A.ITEM_NAME,'') LIKE COALESCE(:ITEM_NAME,'') || '%' "
    "    AND COALESCE(A.ITEM_INDEX,'') LIKE COALESCE(:ITEM_INDEX,'') || '%' "
    "    AND COALESCE(A.DIVIDE_CODE,'') LIKE COALESCE(:DIVIDE_CODE,'') || '%' %4) X "
    " %5 ORDER BY X.ITEM_NAME, X.ITEM_CODE");

// The month's stock rows, and the stock an earlier month carries into a
// month that has no row of the item yet (issues none).
const QString kStockItems = QStringLiteral(
    "SELECT '0' SEL, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, B.SOOBUL_YN, A.STOC_QTY, "
    "       CASE WHEN A.STOC_YYMM = :STOC_YYMM THEN A.CURR_DELI_QTY ELSE 0 END DELI_QTY, %1 SOOBUL_UNIT_NM "
    "  FROM OZ010MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.STRG_CODE = :STRG_CODE "
    "   AND A.STOC_YYMM = (SELECT MAX(Z.STOC_YYMM) FROM OZ010MS Z WHERE Z.STOC_YYMM <= :STOC_YYMM "
    "                       AND Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE) "
    "   AND (A.STOC_YYMM = :STOC_YYMM OR A.STOC_QTY <> 0) "
    "   AND COALESCE(B.DIVIDE_CODE,'') LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

} // namespace

ItemPicker::ItemPicker(db::Connection &conn, bool stockedOnly, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_stockedOnly(stockedOnly)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcPick = new QTabWidget(this);
    pgcPick->setObjectName(QStringLiteral("pgcPick"));

    auto *itemPage = new QWidget(pgcPick);
    auto *classRow = new QHBoxLayout;
    // The deepest chosen class feeds DIVIDE_CODE in both queries, so the class filter applies on
    // both tabs.
    classes = new ClassCombos(conn, QStringLiteral("OX030MS"), itemPage);
    classes->placeIn(classRow, 0);
    edtItem_code_s = CodeBox(itemPage, "edtItem_code_s", 8, 70);
    edtItem_name_s = TextBox(itemPage, "edtItem_name_s", 100);
    edtItem_index = TextBox(itemPage, "edtItem_index", 20);
    bbtItemSelect = makeButton(itemPage, QStringLiteral("bbtItemSelect"), QStringLiteral("품목조회"));
    auto *itemLayout = new QVBoxLayout(itemPage);
    itemLayout->addLayout(classRow);
    auto *fieldRow = new QHBoxLayout;
    FieldRow(fieldRow, {Labelled(QStringLiteral("품목코드"), {edtItem_code_s}),
                        Labelled(QStringLiteral("품 목 명"), {edtItem_name_s}),
                        Labelled(QStringLiteral("품목색인"), {edtItem_index}), Bare(bbtItemSelect)});
    itemLayout->addLayout(fieldRow);
    pgcPick->addTab(itemPage, QStringLiteral("품목조회"));

    auto *stockPage = new QWidget(pgcPick);
    // Only the stock search reads this month box; queryItems takes its month as an argument.
    medYYMM = MonthBox(stockPage, "medYYMM");
    bbtStock = makeButton(stockPage, QStringLiteral("bbtStock"), QStringLiteral("재고품목조회"));
    auto *stockLayout = new QHBoxLayout(stockPage);
    FieldRow(stockLayout, {Labelled(QStringLiteral("기준년월"), {medYYMM}), Bare(bbtStock)});
    stockLayout->addStretch(1);
    pgcPick->addTab(stockPage, QStringLiteral("재고품목조회"));
    layout->addWidget(pgcPick);

    bbtSelectAll = makeButton(this, QStringLiteral("bbtSelectAll"), QStringLiteral("전체선택"));
    bbtSelectCancel = makeButton(this, QStringLiteral("bbtSelectCancel"), QStringLiteral("선택취소"));
    layout->addWidget(ButtonRow(this, {bbtSelectAll, bbtSelectCancel}));

    using namespace widgets;
    cdsItem = new RecordSet(this);
    rgdItem = new DataGrid(this);
    rgdItem->setObjectName(QStringLiteral("rgdItem"));
    rgdItem->setColumns({
        // field            title        width  format      options
        {"SEL",            "선택",         36,  {},         col::Tick | col::Editable},
        {"ITEM_CODE",      "품목코드",      0},
        {"ITEM_NAME",      "품 목 명",    150,  {},         col::Sortable},
        {"ITEM_STANDARD1", "규  격",       90,  {},         col::Sortable},
        {"SOOBUL_YN",      "재고관리",      50,  {},         col::Center | col::Sortable},
        {"STOC_QTY",       "현재고",        70,  "#,##0.0",  col::Sortable},
        {"DELI_QTY",       "출고",          70,  "#,##0.0",  col::Sortable},
        {"SOOBUL_UNIT_NM", "단위",          40,  {},         col::Sortable},
    });
    rgdItem->setRecordSet(cdsItem);
    rgdItem->setFooterCount(1);
    rgdItem->setFooterTitle(0, QStringLiteral("갯수"));
    // Column 4 is SOOBUL_YN by its place in the column list above, so reordering the columns moves
    // this red mark. Items whose SOOBUL_YN is 'N' show red there.
    rgdItem->setCellStyler([this](int col, int row, CellStyle &style) {
        if (col == 4 && cdsItem->value(row, QStringLiteral("SOOBUL_YN")).toString() == QLatin1String("N"))
            style.background = Qt::red;
    });
    layout->addWidget(rgdItem, 1);

    // "1" and "0" are the same SEL values that ticked() tests.
    connect(bbtSelectAll, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("1")); });
    connect(bbtSelectCancel, &QPushButton::clicked, this, [this] { tickAll(QStringLiteral("0")); });
}

void ItemPicker::start(const QString &yymm)
{
    classes->reload();
    medYYMM->setPlainText(yymm);
}

void ItemPicker::queryItems(const QString &strgCode, const QString &yymm)
{
    // QString::arg with several arguments replaces %1 to %5 in one pass, so text inserted for one
    // marker is not scanned for the others. With m_stockedOnly set, only items with SOOBUL_YN 'Y'
    // are kept, and of those only ones with stock or issues above 0 in the month.
    const QString sql = kItems.arg(kMonthStock, kMonthIssues, sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")),
                                   m_stockedOnly ? QStringLiteral("AND A.SOOBUL_YN = 'Y'") : QString(),
                                   m_stockedOnly ? QStringLiteral("WHERE X.STOC_QTY > 0 OR X.DELI_QTY > 0") : QString());
    // Parameters bind by name. The three text filters are trimmed, so surrounding spaces do not
    // break the prefix match.
    OpenRecords(*cdsItem, m_conn, sql,
                {{QStringLiteral("STOC_YYMM"), yymm},
                 {QStringLiteral("STRG_CODE"), strgCode},
                 {QStringLiteral("ITEM_CODE"), edtItem_code_s->text().trimmed()},
                 {QStringLiteral("ITEM_NAME"), edtItem_name_s->text().trimmed()},
                 {QStringLiteral("ITEM_INDEX"), edtItem_index->text().trimmed()},
                 {QStringLiteral("DIVIDE_CODE"), classes->deepestCode()}});
    shown();
}

void ItemPicker::queryStock(const QString &strgCode)
{
    // m_stockedOnly plays no part here; the month comes from medYYMM->monthText(), not from the
    // caller.
    OpenRecords(*cdsItem, m_conn, kStockItems,
                {{QStringLiteral("STOC_YYMM"), medYYMM->monthText()},
                 {QStringLiteral("STRG_CODE"), strgCode},
                 {QStringLiteral("DIVIDE_CODE"), classes->deepestCode()}});
    shown();
}

// Called after each query, so the footer's count and the focus follow the fresh rows.
void ItemPicker::shown()
{
    rgdItem->showRowCount(0, 2);
    rgdItem->setFocus();
}

QList<PickedItem> ItemPicker::ticked() const
{
    QList<PickedItem> items;
    for (int row = 0; row < cdsItem->recordCount(); ++row) {
        const auto text = [&](const char *field) { return cdsItem->value(row, QLatin1String(field)).toString(); };
        // Quantities arrive as text, are converted to double and are rounded to db::kQtyScale, so
        // the picked values carry the same scale the database keeps.
        const auto quantity = [&](const char *field) { return db::roundTo(text(field).toDouble(), db::kQtyScale); };
        if (text("SEL") != QLatin1String("1"))
            continue;
        items.append({text("ITEM_CODE"), text("ITEM_NAME"), text("ITEM_STANDARD1"), text("SOOBUL_UNIT_NM"),
                      text("SOOBUL_YN") == QLatin1String("Y"), quantity("STOC_QTY"), quantity("DELI_QTY")});
    }
    return items;
}

void ItemPicker::checkMonthOnLeave()
{
    // An empty box or a month that monthText() accepts is left as it is.
    if (medYYMM->plainText().isEmpty() || !medYYMM->monthText().isEmpty())
        return;
    // Six characters that monthText() rejects count as a complete but wrong month: the box is
    // cleared, a message is shown and focus returns. A shorter partial entry is cleared without a
    // message.
    const bool whole = medYYMM->plainText().size() == 6;
    medYYMM->clear();
    if (whole) {
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
        medYYMM->setFocus();
    }
}

void ItemPicker::tickAll(const QString &value)
{
    // Writes the value into every row's SEL, ticked or not.
    for (int row = 0; row < cdsItem->recordCount(); ++row)
        cdsItem->setValue(row, QStringLiteral("SEL"), value);
}

#include "moc_ItemPicker.cpp"
