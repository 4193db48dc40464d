#pragma once
#include "framework/DocumentScreen.h"
#include "modules/recipes/RecipeWrite.h"

class QLineEdit;
class QMenu;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class MemoEdit; class NumEdit; class RecordSet; }

// RECIPE 등록: the standard recipes of the kitchens, their ingredients costed
// at the closings' daily cost as of the recipe's date, the loss allowance and
// the cost in percent of the menu price; a recipe can be copied as a new one.
class TfrmOHI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOHI010(QWidget *parent = nullptr);

    // Recipe list
    QLineEdit *edtMENU_ITEM_S;
    widgets::RecordSet *cdsOH010MS;
    widgets::DataGrid *rgdOH010MS;
    QMenu *PopupMenu1;
    // Header
    widgets::MaskEdit *medRECI_DATE;
    QLineEdit *edtMENU_ITEM;
    QLineEdit *edtCOST_DATE;   // "원가기준일": the closed day whose costs the lines show
    widgets::MemoEdit *memPREP_INST;
    widgets::NumEdit *edtLOSS, *edtMENU_PRICE, *edtPORTION, *edtCOST_PER, *edtCOST_SUM, *edtCOST_SUM_LOSS;
    // Line input panel "[ 사용재료 ]"
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM, *edtRECI_BIGO;
    widgets::NumEdit *edtITEM_QTY, *edtCOST, *edtITEM_COST;
    QPushButton *btnLineAppend, *btnLineDelete;
    // Lines
    widgets::RecordSet *cdsOH010DT;
    widgets::DataGrid *rgdOH010DT;

    // "복사해서 새로만들기": the current recipe saved again under the next code.
    void N4Click();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void documentShown(int row) override;
    void printDocument(bool toPreview) override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildHeader();
    void buildLinePanel();
    void itemPicked();
    void costLine();
    void showFigures();
    recipes::RecipeDraft draft(bool inserting) const;

    QString m_lineItem;    // the item of the line the panel shows (or last picked)
};
