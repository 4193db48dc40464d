#pragma once
#include "framework/ZOI010.h"
#include "modules/requests/QuotationWrite.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db { class Query; }
namespace widgets { class DataGrid; class MaskEdit; class RecordSet; }

// 견적서 관리: quotations of the items that request lines still lack a
// confirmed price for, one row per item and date with the chosen supplier
// and fixed price, applied to every request line of the item not yet ordered.
class TfrmOAI030 : public TfrmZOI010 {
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
    QPushButton *bbtItemSelect, *bbtCostAppr, *bbtSelectAll, *bbtSelectCancel;
    widgets::RecordSet *cdsOA020MS;
    widgets::DataGrid *rgdOA020MS;

    // "품목조회": the items still without a confirmed price, for the base date.
    void bbtItemSelectClick();
    // "단가적용": the ticked quotations' suppliers and prices into the request lines.
    void bbtCostApprClick();

protected:
    void glSelect() override;
    void glInsert() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildTabs();
    void buildGrid();
    void load(db::Query &query, const QString &estiDate = {});
    void setPricesEditable(bool editable);
    QVector<int> tickedRows() const;
    requests::Quotation quotation(int row) const;
    void tickAll(const QString &value);
    void supplierTyped(int row);
    void supplierList(int row);
    void takeSupplier(int row);
    bool refuseUnsuppliedOrUnsaved(const QVector<int> &rows);
    void showAgain(const QVector<int> &rows);

    // The list as it was shown when the edit began: a cancel shows it again,
    // and so does a save for the rows it did not write.
    QList<QVector<QVariant>> m_shown;
};
