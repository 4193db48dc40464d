/*
 * The shared base of the stock summary list screens. SummarySearchFields turns a SummaryFields
 * choice into panel fields. The constructor writes those fields into the spec along with the class
 * table and the Excel flag, then installs the warehouse and item lookups. Each search stores
 * conditions() in m_searched before listing. Both the statement parameters and printSearched read
 * that stored copy, so a printout follows the last search rather than fields edited since. m_sql
 * keeps the master statement for the printout.
 */
#include "modules/stock/StockSummaryScreen.h"
#include "framework/ClassCombos.h"
#include "framework/Controls.h"
#include "framework/SharedSql.h"
#include "modules/stock/StockPrintout.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>

namespace stock {

namespace {

// Four columns come back. The lookup shows PARENT_CODE with a width of "0".
const char *const kWarehouseTree =
    "SELECT STRG_CODE, STRG_NAME, STRG_PATH, PARENT_CODE FROM OX060MS_VIEW ORDER BY STRG_CODE";

// %1 is replaced by sql::UnitName's expression for A.SOOBUL_UNIT, aliased SOOBUL_UNIT_NM. Only
// items with USE_YN = 'Y' are listed.
const char *const kStockItems =
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM "
    "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE";

// The lookup fills the code and name edits, keyed on STRG_CODE, with typed text taken as a code.
Lookup warehouseTree()
{
    return {QStringLiteral("pbtnSTRG_CODE"), {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_NM")},
            QString::fromLatin1(kWarehouseTree), QStringLiteral("STRG_CODE"), TypedIn::Code,
            {QStringLiteral("창고코드"), QStringLiteral("창 고 명"), QStringLiteral("창고위치"), QString()},
            {QStringLiteral("8"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("0")}};
}

// The lookup fills the four item edits in the statement's column order, with typed text matched
// against A.ITEM_NAME.
Lookup stockItem()
{
    return {QStringLiteral("pbtnITEM_CODE"),
            {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
             QStringLiteral("edtSOOBUL_UNIT_NM")},
            QString::fromUtf8(kStockItems).arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT"))),
            QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
            {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위")},
            {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6")}};
}

} // namespace

QVector<ListSearchField> SummarySearchFields(const SummaryFields &fields)
{
    using Field = ListSearchField;
    // The month field always comes first. With period and warehouse set, the order is medYYMM,
    // medYYMM_END, edtSTRG_CODE, edtSTRG_NM.
    QVector<Field> out{{QStringLiteral("재고년월"), QStringLiteral("medYYMM"), {}, Field::Month}};
    if (fields.period)
        out.append({QStringLiteral("~"), QStringLiteral("medYYMM_END"), {}, Field::Month});
    if (fields.warehouse) {
        out.append({QStringLiteral("창고코드"), QStringLiteral("edtSTRG_CODE"), {}, Field::Text, 10, 50});
        out.append({{}, QStringLiteral("edtSTRG_NM"), {}, Field::Text, 0, 120, true});
    }
    if (fields.subWarehouses)
        out.append({QStringLiteral("하위창고포함"), QStringLiteral("cbStrg_gb"), {}, Field::Tick});
    if (fields.item) {
        out.append({QStringLiteral("품목코드"), QStringLiteral("edtITEM_CODE"), {}, Field::Text, 8, 70, true});
        out.append({{}, QStringLiteral("edtITEM_NAME"), {}, Field::Text, 0, 140});
        out.append({{}, QStringLiteral("edtITEM_STANDARD1"), {}, Field::Text, 0, 90, true});
        out.append({{}, QStringLiteral("edtSOOBUL_UNIT_NM"), {}, Field::Text, 0, 40, true});
    }
    // With an item, the class boxes take a row of their own: on one row the
    // fields would not fit a window of 1024 pixels.
    if (fields.item && fields.classes)
        out += {{{}, {}, {}, Field::NewRow}, {QStringLiteral("유형 [대]"), {}, {}, Field::Classes}};
    return out;
}

StockSummaryScreen::StockSummaryScreen(const QString &programId, const SummaryFields &fields, ListScreenSpec spec,
                                       QWidget *parent)
    : ListScreen(programId, [&] {
          // The lambda edits the by-value spec before the base is built. m_sql then reads
          // spec.masterSql, which the lambda leaves unchanged.
          spec.search = SummarySearchFields(fields);
          if (fields.classes)
              spec.classTable = QStringLiteral("OX030MS");
          spec.excel = true;
          return spec;
      }(), parent),
      m_fields(fields), m_sql(spec.masterSql)
{
    QList<Lookup> lookups;
    if (fields.warehouse) {
        // Typed warehouse codes are forced to capitals.
        kit::TypeInCapitals(findChild<QLineEdit *>(QStringLiteral("edtSTRG_CODE")));
        // stockWarehousesOnly picks the framework warehouse lookup. Otherwise the full tree
        // statement is used.
        lookups.append(fields.stockWarehousesOnly
                           ? lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"),
                                               {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_NM")}, false)
                           : warehouseTree());
    }
    if (fields.item)
        lookups.append(stockItem());
    InstallLookups(lookups);
}

StockSummaryScreen::Conditions StockSummaryScreen::conditions() const
{
    Conditions c;
    c.period.startMonth = searchText(QStringLiteral("medYYMM"));
    // Without a period field, the end month equals the start month.
    c.period.endMonth = m_fields.period ? searchText(QStringLiteral("medYYMM_END")) : c.period.startMonth;
    c.period.warehouse = searchText(QStringLiteral("edtSTRG_CODE"));
    // alwaysSubWarehouses wins over the tick. The tick counts as set when its search text is
    // non-empty.
    c.period.withSubWarehouses =
        m_fields.alwaysSubWarehouses || (m_fields.subWarehouses && !searchText(QStringLiteral("cbStrg_gb")).isEmpty());
    c.period.item = searchText(QStringLiteral("edtITEM_CODE"));
    // Without class boxes, the class code is empty.
    c.period.classCode = classCombos() ? classCombos()->deepestCode() : QString();
    if (m_fields.closingCostOfEndMonth)
        c.period.closingCostMonth = c.period.endMonth;
    // month and endMonth are the edits' raw text as shown, while period holds searchText. Without
    // an end field, endMonth repeats month.
    c.month = findChild<QLineEdit *>(QStringLiteral("medYYMM"))->text();
    auto *end = findChild<QLineEdit *>(QStringLiteral("medYYMM_END"));
    c.endMonth = end ? end->text() : c.month;
    // Code "W01" with name "Main" gives "[W01] Main". An empty code gives "[] ".
    c.warehouse = QLatin1Char('[') + c.period.warehouse + QStringLiteral("] ") + searchText(QStringLiteral("edtSTRG_NM"));
    QStringList parts;
    // There are always three brackets. Without class boxes the result is "[] [] []".
    for (int level = 1; level <= 3; ++level)
        parts << QLatin1Char('[') + (classCombos() ? classCombos()->box(level)->currentText() : QString()) + QLatin1Char(']');
    c.classes = parts.join(QLatin1Char(' '));
    return c;
}

// The parameters come from the last search, not from the fields as they stand now.
Params StockSummaryScreen::searchParams() const { return m_searched.period.params(); }

void StockSummaryScreen::glSelect()
{
    // The snapshot is taken before the base search, so searchParams already returns this search's
    // conditions while the list loads.
    m_searched = conditions();
    ListScreen::glSelect();
    // exportTitle can read m_searched because it is set before this call.
    setExcelGrid(masterGrid(), exportTitle());
}

void StockSummaryScreen::printSearched(const TableSpec &spec, const QString &month, const QString &warehouse,
                                       const QString &classes, bool toPreview)
{
    // The printout runs the master statement again with the last search's parameters.
    TablePrintout printout(spec);
    printout.setConditions({month, warehouse, classes});
    printout.qryQuery = m_sql;
    printout.Execute(searchParams(), toPreview, this);
}

} // namespace stock

#include "moc_StockSummaryScreen.cpp"
