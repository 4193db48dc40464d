#pragma once
// The order status lists: the lines of confirmed orders of an order-date
// period, by requesting warehouse or by supplier, for every item or for the
// item types of one family (consumables, construction and repair), and
// their printouts, which group the lines by the list's key with a subtotal
// after each group and the total at the end.
//
// Every member runs one statement; a member states its key, its item types
// and its tick boxes. The printout prints the rows the list shows, as they
// were searched (the descendants of a warehouse, the archive, orders
// without a request), so that paper and screen never differ.

#include "framework/ListScreen.h"
#include "framework/TablePrintout.h"

namespace orders {

// The item types (common code 'O0001') of the families that list only some
// items: the consumables ("소모품": general and room consumables) and the
// construction and repair materials ("공사/수선").
inline const QStringList kConsumables{QStringLiteral("01"), QStringLiteral("03")};
inline const QStringList kConstruction{QStringLiteral("07")};

// What makes one member of the family.
struct OrderStatusKind {
    enum Key { ByWarehouse, BySupplier };
    Key key = ByWarehouse;
    QString caption;                // the screen's title
    QString printTitle;             // the printout's title
    QString excelTitle;             // the spreadsheet's subtitle
    // Item types (OX010MS.ITEM_TYPE, common code 'O0001') the member lists; none: every item.
    QStringList itemTypes = {};
    bool subWarehouses = false;     // "하위창고포함"
    bool archive = false;           // "2011년 이전자료": the archive of past years' orders
    QStringList approval = {};      // the printout's approval boxes; none: no approval
    bool companyBlock = false;      // the printout names the ordering company
    bool unitPrice = false;         // the printout shows the price instead of the order date
};

// The list's statement over the live orders or their archive. Parameters:
// ORDE_DATE_S, ORDE_DATE_E, STRG_CODE (a prefix; with SUB_STRG 'Y' also every
// warehouse below it), SUB_STRG, C_CODE (a prefix), ITEM_TYPES ("01,03";
// empty: every item).
QString OrderStatusSql(OrderStatusKind::Key key, bool archive);
// The conditions of a search as the statement and the printout take them.
struct OrderStatusSearch {
    QString dateStart, dateEnd;     // 'YYYY-MM-DD'
    QString warehouse;              // as typed
    bool subWarehouses = false;
    QString supplier;               // the supplier's code
    bool archive = false;

    Params params(const OrderStatusKind &kind) const;
};

class OrderStatusScreen : public ListScreen {
    Q_OBJECT
public:
    OrderStatusScreen(const QString &programId, const OrderStatusKind &kind, QWidget *parent = nullptr);

    widgets::RecordSet *const cdsOB010MS;
    const OrderStatusKind &kind() const { return m_kind; }
    // What the last search was run for: what the list shows and the printout prints.
    const OrderStatusSearch &searched() const { return m_searched; }

protected:
    void glSelect() override;
    QString masterStatement() const override;
    Params searchParams() const override;
    void printList(bool toPreview) override;

private:
    OrderStatusSearch fields() const;

    OrderStatusKind m_kind;
    OrderStatusSearch m_searched;
};

// The printout of a member: landscape, the lines in white and light grey,
// a subtotal "[ 소      계 ]" after each warehouse (or supplier) and the total
// "[ 합      계 ]"; the condition line names the period and the key.
class OrderStatusPrintout : public TablePrintout {
public:
    OrderStatusPrintout(const QString &programId, const OrderStatusKind &kind);

    // The condition line for a search: "◆발주기간 : start ~ end     ◆창 고 명 : code" ("전체" without one).
    void setSearch(const OrderStatusKind &kind, const OrderStatusSearch &search);
    // The ordering company's block, where the member prints it.
    void showCompany(db::Connection &conn);

private:
    bool m_company;
};

} // namespace orders
