#pragma once
#include "framework/DocumentScreen.h"

class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 불출 반입 등록: goods issued and not used come back into a warehouse,
// recorded as a negative issue and posted to stock with every save.
class TfrmOCI030 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOCI030(QWidget *parent = nullptr);

    // header
    widgets::MaskEdit *medDELI_DATE;
    QLineEdit *edtSTRG_CODE, *edtSTRG_CODE_NM, *edtDELI_NO;
    // lists
    widgets::DataGrid *rgdOD010MS, *rgdOD010DT;
    widgets::RecordSet *cdsOD010MS, *cdsOD010DT;
    // line input
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM, *edtREMARK;
    widgets::NumEdit *edtQTY;
    QPushButton *btnLineAppend, *btnLineAdd, *btnLineDelete;

    void btnLineAppendClick();
    void btnLineAddClick();
    void btnLineDeleteClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;

private:
    void buildHeader();
    void buildLinePanel();
};
