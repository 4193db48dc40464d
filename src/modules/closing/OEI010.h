#pragma once
#include "framework/DocumentScreen.h"

class ItemPicker;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 재고 실사 조정: the counted quantity of each item of a warehouse on a
// count date beside its book stock; saving stores the differences as count
// lines and posts them to the stock, deleting reverses and removes them. A
// count is named by its date and warehouse in the search panel.
class TfrmOEI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOEI010(QWidget *parent = nullptr);

    widgets::MaskEdit *medSILS_DATE_S;
    QLineEdit *edtSTRG_CODE_S, *edtSTRG_CODE_NM_S;
    ItemPicker *picker;   // the pages "품목조회" and "재고품목조회"
    QPushButton *bbtMove;
    widgets::RecordSet *cdsOX050MS;
    widgets::DataGrid *rgdOX050MS;
    QLineEdit *edtSTRG_CODE, *edtSTRG_CODE_NM, *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM;
    widgets::NumEdit *edtSils_Qty, *edtStoc_Qty, *edtStoc_Cost, *edtGG_QTY;
    QPushButton *btnLineAppend, *btnLineDelete;

    void bbtItemSelectClick();
    void bbtStockClick();
    void bbtMoveClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    bool refuseSave() override;
    bool refuseDelete(const Params &key) override;
    void documentShown(int row) override;
    void glSelect() override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildPicking();
    void buildLinePanel();
    PanelCheck warehouseChosen() const;
    // The date and warehouse that name a count.
    QList<PanelCheck> countNamed() const;
    // A closed day takes no count and gives none back.
    bool dayClosed(const QString &date);
    QString countDate() const;
    QString warehouse() const;
    void itemChosen();
    void showAdjustment();
    // The adjustment of a line follows its counted quantity (rgdOX050MSCellExit).
    void countedChanged(int row, int field);
};
