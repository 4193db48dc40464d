#pragma once
#include "framework/DocumentScreen.h"

class ItemPicker;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class NumEdit; class RecordSet; }

// 창고별 적정재고 등록: the stock norm of every item of a warehouse, one
// list named by the warehouse in the search panel, edited and saved as a
// whole.
class TfrmOXI050 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOXI050(QWidget *parent = nullptr);

    QLineEdit *edtSTRG_CODE_S, *edtSTRG_CODE_NM_S;
    ItemPicker *picker;   // the pages "품목조회" and "재고품목조회"
    QPushButton *BitBtn2;
    widgets::RecordSet *cdsOX050MS;
    widgets::DataGrid *rgdOX050MS;
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM;
    widgets::NumEdit *edtQTY, *edtStoc_Qty;
    QPushButton *btnLineAppend, *btnLineDelete;

    // "품목조회 자료 가져오기": the ticked items not yet in the list.
    void BitBtn2Click();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    QList<PanelCheck> searchChecks() const override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildPicking();
    void buildLinePanel();
    void itemChosen();
};
