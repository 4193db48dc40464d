#pragma once
#include "framework/ZOI010.h"

class ItemPicker;
class LineEditor;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class NumEdit; class RecordSet; }

// 창고별 적정재고 등록: the stock norm of every item of a warehouse, one
// list edited and saved as a whole.
class TfrmOXI050 : public TfrmZOI010 {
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
    void glSelect() override;
    void glInsert() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildLines();
    bool warehouseChosen();
    bool listOfTheChosenWarehouse();
    void loadList();
    void itemChosen();
    void lockWarehouse(bool locked);

    LineEditor *m_lines;
    QString m_listed;   // the warehouse whose norms the list shows
};
