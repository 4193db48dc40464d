#pragma once
#include "framework/ListScreen.h"
#include "modules/requests/QuotationWrite.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace widgets { class DataGrid; class MaskEdit; class RecordSet; }

// 견적서 관리: quotations of the items that request lines still lack a
// confirmed price for, one row per item and date with the chosen supplier
// and fixed price, applied to every request line of the item not yet ordered.
class TfrmOAI030 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOAI030(QWidget *parent = nullptr);

    enum Column {
        Sel, EstiDate, ApplDate, EstiSeq, ItemCode, ItemName, ItemStandard, Qty, Unit, MinAmt, MaxAmt,
        FixeCCode, FixeCName, FixeCost
    };

    QTabWidget *pgcMain;
    widgets::MaskEdit *medESTI_DATE_S, *medESTI_DATE_E, *medESTI_DATE;
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtC_CODE, *edtC_CODE_NM;
    QPushButton *bbtItemSelect, *bbtCostAppr;
    widgets::RecordSet *cdsOA020MS;
    widgets::DataGrid *rgdOA020MS;

    // "품목조회": the items still without a confirmed price, for the base date.
    void bbtItemSelectClick();
    // "단가적용": the ticked quotations' suppliers and prices into the request lines.
    void bbtCostApprClick();

protected:
    Params searchParams() const override;
    void writeRows(db::Connection &conn, const QList<int> &rows, bool inserting) override;
    void removeRows(db::Connection &conn, const QList<int> &rows) override;

private:
    void buildTabs();
    void buildGrid();
    requests::Quotation quotation(int row) const;
    void supplierTyped(int row);
    void supplierList(int row);
    void takeSupplier(int row);
    bool refuseUnsuppliedOrUnsaved(const QList<int> &rows);
};
