/*
 * Declares the inspection-receipt screen. The header, list and line-panel widget pointers are
 * public members, all set in the constructor; the grids and record sets are taken from the base
 * rather than created. The protected overrides are the DocumentScreen hooks for starting,
 * checking, writing, removing and printing a document and for field exit and key events. The
 * private members build the panels and keep each line's figures current.
 */
#pragma once
#include "framework/DocumentScreen.h"
#include "modules/receiving/ReceiptWrite.h"

// Only declared here: takeOrderLines takes the picks by reference, so the full type is needed only
// in the source file.
struct OrderLinePick;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 검수입고 등록: goods delivered by a supplier, inspected and recorded per
// delivery, their lines taken from confirmed order lines or typed in.
class TfrmOCI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOCI010(QWidget *parent = nullptr);

    // header
    widgets::MaskEdit *medINSP_DATE;
    QLineEdit *edtINSP_NO, *edtC_CODE, *edtC_CODE_NM, *edtSTRG_CODE, *edtSTRG_CODE_NM, *edtINSP_EMP_NO,
        *edtINSP_EMP_NO_NM, *edtINSP_NAME;
    QPushButton *bbtOrdeSerch;
    // lists
    widgets::DataGrid *rgdOC010MS, *rgdOC010DT;
    widgets::RecordSet *cdsOC010MS, *cdsOC010DT;
    // line input
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtGUMAE_UNIT_NM, *edtSOOBUL_UNIT_NM, *edtREMARK,
        *edtTAX_GUBUN, *edtSOOBUL_YN, *edtORDE_NO, *edtORDE_SEQ;
    widgets::NumEdit *edtORDE_QTY, *edtCHANGE_QTY, *edtPUT_QTY, *edtCOST_AMT, *edtAMT, *edtTax_amt, *edtLastCost;
    QComboBox *cbTAX_GUBUN;
    QPushButton *btnLineAppend, *btnLineDelete;

    void bbtOrdeSerchClick();
    void btnLineAppendClick();
    void btnLineDeleteClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void printDocument(bool toPreview) override;
    void glOnExitEvent(QWidget *control) override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;

private:
    void buildHeader();
    void buildLinePanel();
    void itemPicked();
    void showLastCost();
    void recomputeLine();
    void takeOrderLines(const QVector<OrderLinePick> &lines);
    // Reads the header from the list row and the lines from the LineEditor. With inserting true,
    // the receipt number in the key is left empty.
    receiving::ReceiptDraft draft(bool inserting) const;
};
