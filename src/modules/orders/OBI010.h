/*
 * Declares the purchase-order entry screen, built on DocumentScreen. It holds header edits, a
 * master and a detail record set each shown in its own grid, a price-history view, and a
 * line-input panel with append and delete buttons. Saving and deleting arrive through the
 * writeDocument and removeDocument overrides, each given a database connection. draft turns the
 * screen's current state into an orders::OrderDraft, told whether the save is an insert.
 */
#pragma once
#include "framework/DocumentScreen.h"
#include "modules/orders/OrderWrite.h"

struct RequestPick;
class PriceHistory;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 구매발주 등록: purchase orders per supplier, their lines typed in or taken
// from an approved purchase request.
class TfrmOBI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOBI010(QWidget *parent = nullptr);

    // header
    widgets::MaskEdit *medORDE_DATE, *medPUT_DATE;
    QLineEdit *edtC_CODE, *edtC_CODE_NM, *edtORDE_NO, *edtREMARK_MS, *edtORDE_CHAR, *edtORDE_TEL, *edtINSP_CHAR,
        *edtINSP_TEL, *edtGIVE_TERM, *edtREPA_TERM, *edtPURC_NO, *edtDEPT_CODE_NM, *edtSTRG_CODE_NM, *edtSTRG_CODE;
    QComboBox *edtPAYM_TERM, *edtDELI_TERM, *edtDOCUMENT;
    QPushButton *bbtPurcSerch;
    // lists
    widgets::DataGrid *rgdOB010MS, *rgdOB010DT;
    PriceHistory *rdgHistory;
    widgets::RecordSet *cdsOB010MS, *cdsOB010DT;
    // line input
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtGUMAE_UNIT_NM, *edtREMARK_DT;
    widgets::NumEdit *edtQTY, *edtCOST_AMT, *edtAMT, *edtStock_Qty;
    QPushButton *btnLineAppend, *btnLineDelete;

    void bbtPurcSerchClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildHeader();
    void buildLinePanel();
    void itemChosen();
    // Works on a RequestPick, the structure OBI011's picked() fills from the ticked request lines;
    // takeRequest receives the same kind of pick.
    bool refuseMixedSuppliers(const RequestPick &pick);
    void takeRequest(const RequestPick &pick);
    orders::OrderDraft draft(bool inserting) const;
};
