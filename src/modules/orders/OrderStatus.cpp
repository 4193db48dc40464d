/*
 * Order status screens and their landscape printouts, one source shared by the warehouse-keyed and
 * supplier-keyed variants. An OrderStatusKind chooses the search fields, grid columns, print
 * columns, grouping and extras. glSelect snapshots the search fields into m_searched, which is
 * then used for the statement (live or archive tables), the bound parameters and the printout's
 * condition line. printList names its printout from the screen id, for example OBS020 → OBP020.
 */
#include "modules/orders/OrderStatus.h"

#include "framework/SharedSql.h"
#include "modules/orders/OrderCommon.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orders {

namespace {

// The lines of confirmed orders with their request's warehouse. An order
// without a request stays in the list with an empty warehouse: only a
// warehouse typed in leaves it out. The warehouses below the typed one come
// from the PARENT_CODE tree when SUB_STRG is 'Y'. A year holds tens of
// thousands of lines: names come from joins, not from a lookup per line, and
// only what the list and its printout show is read.
const char *const kSelect = R"(WITH RECURSIVE STRGS (STRG_CODE) AS (
  SELECT W.STRG_CODE FROM OX060MS W
   WHERE W.PARENT_CODE = :STRG_CODE AND COALESCE(:SUB_STRG, '') = 'Y'
  UNION
  SELECT W.STRG_CODE FROM OX060MS W JOIN STRGS P ON W.PARENT_CODE = P.STRG_CODE
)
SELECT C.ORDE_DATE, C.C_CODE, V.C_NAME C_CODE_NM, A.ORDE_NO, A.ORDE_SEQ, A.PURC_SEQ,
       A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, U.DETAIL_NAME GUMAE_UNIT_NM, A.QTY, A.COST_AMT, A.AMT, A.REMARK,
       D.STRG_CODE, S.STRG_NAME STRG_CODE_NM
  FROM %1 C
  JOIN %2 A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE AND A.ORDE_NUM = C.ORDE_NUM
  JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
  LEFT JOIN OA010MS D ON D.PURC_NO = C.PURC_NO
  LEFT JOIN OX060MS S ON S.STRG_CODE = D.STRG_CODE
  LEFT JOIN (SELECT C_CODE, MAX(C_NAME) C_NAME FROM VA050MS GROUP BY C_CODE) V ON V.C_CODE = C.C_CODE
  LEFT JOIN (SELECT DETAIL, MAX(DETAIL_NAME) DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' GROUP BY DETAIL) U
         ON U.DETAIL = B.GUMAE_UNIT
 WHERE C.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
   AND C.APPR_GUBUN = '2'
   AND (COALESCE(D.STRG_CODE, '') LIKE COALESCE(:STRG_CODE, '') || '%'
        OR D.STRG_CODE IN (SELECT STRG_CODE FROM STRGS))
   AND C.C_CODE LIKE COALESCE(:C_CODE, '') || '%'
   AND (COALESCE(:ITEM_TYPES, '') = ''
        OR ',' || COALESCE(:ITEM_TYPES, '') || ',' LIKE '%,' || B.ITEM_TYPE || ',%')
 ORDER BY %3)";

// The indexes of gridColumns for each key; both reach the amount at index 10, after three key
// columns, PURC_SEQ and six item columns before AMT (ITEM_CODE … COST_AMT). They must stay in step
// with gridColumns and orderItemColumns.
enum WarehouseColumn { WStrgName, WOrdeDate, WSupplier, WPurcSeq, WItemCode, WItemName, WStandard, WQty, WUnit, WCost, WAmt };
enum SupplierColumn { SSupplier, SOrdeDate, SStrgName, SPurcSeq, SItemCode, SItemName, SStandard, SQty, SUnit, SCost, SAmt };

QVector<widgets::GridColumn> gridColumns(OrderStatusKind::Key key)
{
    const widgets::GridColumn warehouse{"STRG_CODE_NM", "의뢰창고", 110};
    const widgets::GridColumn date{"ORDE_DATE", "발주일자", 80, "yyyy-mm-dd"};
    const widgets::GridColumn supplier{"C_CODE_NM", "거래처명", 140};
    // The key column comes first, so the grid leads with whatever the printout groups by.
    QVector<widgets::GridColumn> columns = key == OrderStatusKind::ByWarehouse
        ? QVector<widgets::GridColumn>{warehouse, date, supplier} : QVector<widgets::GridColumn>{supplier, date, warehouse};
    columns << widgets::GridColumn{"PURC_SEQ", "순번", 40};
    return columns + orderItemColumns();
}

QVector<ListSearchField> searchFields(const OrderStatusKind &kind)
{
    using Field = ListSearchField;
    QVector<Field> fields{{QStringLiteral("발주기간"), QStringLiteral("medORDE_DATE_S"), {}, Field::Date},
                          {QStringLiteral("~"), QStringLiteral("medORDE_DATE_E"), {}, Field::Date}};
    if (kind.key == OrderStatusKind::ByWarehouse) {
        fields += {{QStringLiteral("입고창고"), QStringLiteral("edtSTRG_CODE_S"), {}, Field::Code, 3, 50},
                   {{}, QStringLiteral("edtSTRG_CODE_NM_S"), {}, Field::Text, 0, 140, true}};
    } else {
        fields += {{QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_S"), {}, Field::Text, 10, 70, true},
                   {{}, QStringLiteral("edtC_CODE_NM_S"), {}, Field::Text, 0, 140}};
    }
    // The tick appears only for kinds that allow sub-warehouses; fields() reads it either way.
    if (kind.subWarehouses)
        fields.append({QStringLiteral("하위창고포함"), QStringLiteral("cbStat_yn"), {}, Field::Tick});
    if (kind.archive)
        fields.append({QStringLiteral("2011년 이전자료"), QStringLiteral("cbOld_yn"), {}, Field::Tick});
    return fields;
}

ListScreenSpec spec(const OrderStatusKind &kind)
{
    // The count footer also totals the amount column, which sits at the same index for both keys.
    const int amount = kind.key == OrderStatusKind::ByWarehouse ? int(WAmt) : int(SAmt);
    ListScreenSpec s;
    s.caption = kind.caption;
    s.search = searchFields(kind);
    // This is only the screen's default; masterStatement chooses the live or archive tables per
    // search.
    s.masterSql = OrderStatusSql(kind.key, false);
    s.master = {QStringLiteral("rgdOB010MS"), gridColumns(kind.key), {}, 0, {{QStringLiteral("갯수"), 0, {amount}}}};
    s.printable = true;
    s.excel = true;
    s.excelSubtitle = kind.excelTitle;
    return s;
}

using Kind = TableColumn::Kind;

QVector<TableColumn> printColumns(const OrderStatusKind &kind)
{
    const TableColumn quantity{"QTY", "수량", 7, Kind::Number, "#,##0.0"};
    const TableColumn amount{"AMT", kind.key == OrderStatusKind::ByWarehouse ? "금    액" : "금 액", 10, Kind::Number, "#,##0"};
    if (kind.key == OrderStatusKind::ByWarehouse)
        return {{"STRG_CODE_NM", "창고명", 10, Kind::Wrapped},
                {"C_CODE_NM", "거래처명", 12, Kind::Wrapped},
                {"ORDE_DATE", "발주일자", 8, Kind::Centred},
                {"ORDE_NO", "발주번호", 10, Kind::Centred},
                {"ITEM_NAME", "품  목  명", 18, Kind::Wrapped},
                {"ITEM_STANDARD1", "규        격", 12, Kind::Wrapped},
                quantity,
                {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred},
                amount,
                {"REMARK", "비    고", 10, Kind::Wrapped}};
    // In the supplier layout, unitPrice replaces the order date with a unit price before the
    // amount, and the warehouse moves after the amount.
    QVector<TableColumn> columns{{"C_CODE_NM", "거래처명", 12, Kind::Wrapped}};
    if (!kind.unitPrice)
        columns.append({"ORDE_DATE", "발주일자", 8, Kind::Centred});
    columns += {{"ORDE_NO", "발주번호", 10, Kind::Centred},
                {"ITEM_NAME", "품 목 명", 18, Kind::Wrapped},
                {"ITEM_STANDARD1", "규    격", 12, Kind::Wrapped},
                quantity,
                {"GUMAE_UNIT_NM", "단위", 4, Kind::Centred}};
    if (kind.unitPrice)
        columns.append({"COST_AMT", "단 가", 9, Kind::Number, "#,##0.0000"});
    columns += {amount, {"STRG_CODE_NM", "창고명", 10, Kind::Wrapped}, {"REMARK", "비 고", 10, Kind::Wrapped}};
    return columns;
}

TableSpec printSpec(const QString &programId, const OrderStatusKind &kind)
{
    TableSpec s{programId, kind.printTitle, QPageLayout::Landscape, printColumns(kind)};
    s.sums = {"AMT"};
    // Subtotals group on the first ORDER BY key of OrderStatusSql, so each group's rows arrive
    // together.
    s.groups = {{kind.key == OrderStatusKind::ByWarehouse ? "STRG_CODE" : "C_CODE", "[ 소      계 ]"}};
    s.sumCaption = QStringLiteral("[ 합      계 ]");
    s.approval.boxes = kind.approval;
    s.look.ruled = false;
    s.look.shaded = true;
    s.look.lineHeight = 18;
    s.look.inset = 1;
    s.look.headingFont = reports::reportPixelFont(QStringLiteral("굴림"), 12, true);
    s.look.lineFont = reports::reportPixelFont(QStringLiteral("굴림"), 11);
    return s;
}

} // namespace

// In the warehouse order, COALESCE makes the orders without a request sort and subtotal together
// under the empty warehouse.
QString OrderStatusSql(OrderStatusKind::Key key, bool archive)
{
    return QString::fromUtf8(kSelect)
        .arg(archive ? QStringLiteral("OB010MS_BK") : QStringLiteral("OB010MS"),
             archive ? QStringLiteral("OB010DT_BK") : QStringLiteral("OB010DT"),
             key == OrderStatusKind::ByWarehouse ? QStringLiteral("COALESCE(D.STRG_CODE, ''), C.ORDE_NO, A.ORDE_SEQ")
                                                 : QStringLiteral("C.C_CODE, C.ORDE_NO, A.ORDE_SEQ"));
}

// SUB_STRG is 'Y' only when ticked and empty otherwise; the kind's item types go as one
// comma-joined text.
Params OrderStatusSearch::params(const OrderStatusKind &kind) const
{
    return {{QStringLiteral("ORDE_DATE_S"), dateStart},
            {QStringLiteral("ORDE_DATE_E"), dateEnd},
            {QStringLiteral("STRG_CODE"), warehouse},
            {QStringLiteral("SUB_STRG"), subWarehouses ? QStringLiteral("Y") : QString()},
            {QStringLiteral("C_CODE"), supplier},
            {QStringLiteral("ITEM_TYPES"), kind.itemTypes.join(QLatin1Char(','))}};
}

OrderStatusScreen::OrderStatusScreen(const QString &programId, const OrderStatusKind &kind, QWidget *parent)
    : ListScreen(programId, spec(kind), parent), cdsOB010MS(masterRecords()), m_kind(kind)
{
    // A warehouse-keyed screen gets the warehouse-tree lookup; a supplier-keyed screen gets the
    // supplier lookup.
    if (kind.key == OrderStatusKind::ByWarehouse)
        InstallLookups({lookup::WarehouseTree(QStringLiteral("pbtnSTRG_CODE_S"),
                                              {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")})});
    else
        InstallLookups({lookup::Supplier(QStringLiteral("pbtnC_CODE_S"),
                                         {QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")}, false)});
}

// A tick counts as set when its search text is non-empty.
OrderStatusSearch OrderStatusScreen::fields() const
{
    return {searchText(QStringLiteral("medORDE_DATE_S")),
            searchText(QStringLiteral("medORDE_DATE_E")),
            searchText(QStringLiteral("edtSTRG_CODE_S")),
            !searchText(QStringLiteral("cbStat_yn")).isEmpty(),
            searchText(QStringLiteral("edtC_CODE_S")),
            !searchText(QStringLiteral("cbOld_yn")).isEmpty()};
}

void OrderStatusScreen::glSelect()
{
    // masterStatement and searchParams read m_searched, so it is taken before the base search
    // runs; the later printList also uses this snapshot, not fields edited since.
    m_searched = fields();
    ListScreen::glSelect();
}

QString OrderStatusScreen::masterStatement() const { return OrderStatusSql(m_kind.key, m_searched.archive); }

Params OrderStatusScreen::searchParams() const { return m_searched.params(m_kind); }

void OrderStatusScreen::printList(bool toPreview)
{
    // "OBS060".mid(3) is "060", giving "OBP060".
    OrderStatusPrintout printout(QStringLiteral("OBP") + programId().mid(3), m_kind);
    printout.setSearch(m_kind, m_searched);
    printout.showCompany(ScreenConnection());
    printout.Execute(*cdsOB010MS, toPreview, this);
}

// Without the company block the inherited header is used as is. With it, six 16-high lines from y
// 48 to 144 come first, then the condition at 148, and the band grows to at least 170.
OrderStatusPrintout::OrderStatusPrintout(const QString &programId, const OrderStatusKind &kind)
    : TablePrintout(printSpec(programId, kind)), m_company(kind.companyBlock)
{
    if (!m_company)
        return;
    // The ordering company under the title at the left, the condition line under it.
    reports::Band &b = *qrbHeader;
    const QFont font = reports::reportFont(QStringLiteral("굴림"), 9);
    const double top = 48, line = 16;
    for (int i = 0; i < kCompanyLines; ++i) {
        b.label(QStringLiteral("qrlCompanyCap%1").arg(i), QRectF(0, top + i * line, 70, line), CompanyCaption(i)).font(font);
        b.label(QStringLiteral("qrlCompanyVal%1").arg(i), QRectF(72, top + i * line, 360, line), QString()).font(font);
    }
    const double conditionTop = top + kCompanyLines * line + 4;
    b.setHeight(qMax(b.height(), int(conditionTop + 22)));
    qrlCondition->setRect(QRectF(0, conditionTop, qrlCondition->rect().width(), 18));
}

// The condition names the typed warehouse or supplier code, or 전체 when none is typed. The
// sub-warehouse note is added only when a warehouse is typed, and the archive note only for
// archive searches.
void OrderStatusPrintout::setSearch(const OrderStatusKind &kind, const OrderStatusSearch &search)
{
    const bool byWarehouse = kind.key == OrderStatusKind::ByWarehouse;
    const QString key = byWarehouse ? search.warehouse : search.supplier;
    QString condition = QStringLiteral("◆발주기간 : %1 ~ %2     ").arg(search.dateStart, search.dateEnd)
        + (byWarehouse ? QStringLiteral("◆창 고 명 : ") : QStringLiteral("◆거래처명 : "))
        + (key.isEmpty() ? QStringLiteral("전체") : key);
    if (byWarehouse && search.subWarehouses && !key.isEmpty())
        condition += QStringLiteral(" (하위창고포함)");
    if (search.archive)
        condition += QStringLiteral("     ◆2011년 이전자료");
    setCondition(condition);
}

void OrderStatusPrintout::showCompany(db::Connection &conn)
{
    if (!m_company)
        return;
    // value(i) yields an empty text for any line the list lacks.
    const QStringList company = OrderingCompany(conn);
    for (int i = 0; i < kCompanyLines; ++i)
        (*qrbHeader)[QStringLiteral("qrlCompanyVal%1").arg(i)].setText(company.value(i));
}

} // namespace orders

#include "moc_OrderStatus.cpp"
