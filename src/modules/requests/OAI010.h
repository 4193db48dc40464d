#pragma once
#include "framework/DocumentScreen.h"
#include "modules/requests/RequestData.h"

class PriceHistory;
class TfrmOAP030;
class TfrmOAP040;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
namespace widgets { class DataGrid; class DbEdit; class MaskEdit; class NumEdit; class RecordSet; }

// 구매의뢰 등록: a warehouse's purchase request, its header and item lines.
class TfrmOAI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOAI010(QWidget *parent = nullptr);

    // Search panel
    widgets::MaskEdit *medPURC_DATE_S, *medPURC_DATE_E;
    QLineEdit *edtSTRG_CODE_S, *edtSTRG_CODE_NM_S, *edtDEPT_NAME, *edtPURC_NO_S;
    // Request list
    widgets::RecordSet *cdsOA010MS;
    widgets::DataGrid *rdgOA010MS;
    // Header
    widgets::MaskEdit *medPURC_DATE, *medPLAN_DATE;
    QLineEdit *edtPURC_NO, *edtSTRG_CODE, *edtSTRG_CODE_NM;
    widgets::DbEdit *dbeDept_code, *dbeDept_code_nm, *dbeREMARK_MS, *dbeCHAR_NAME, *dbeCHAR_TEL;
    // Line input panel
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtGUMAE_UNIT_NM, *edtREMARK_DT, *edtC_CODE,
        *edtC_CODE_NM;
    widgets::NumEdit *edtNEED_QTY, *edtStock_Qty, *edtQTY, *edtESTI_AMT, *edtCOST_AMT;
    QCheckBox *chkEMER_CHK;
    QPushButton *btnLineAppend, *btnLineDelete, *BitBtn1;
    PriceHistory *rdgHistory;
    // Lines
    widgets::RecordSet *cdsOA010DT;
    widgets::DataGrid *rgdOA010DT;
    QMenu *PopupMenu1, *PopupMenu2;

    // The entries of the print and preview menus, for the shown request.
    void printRequest(bool toPreview);
    TfrmOAP030 *showResolution();
    TfrmOAP040 *showWorksResolution();
    // "결의서 등록": the resolution entry of the shown request, modal.
    void BitBtn1Click();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    Params searchParams() const override;
    void glOnExitEvent(QWidget *control) override;

private:
    void takeSearchFields();
    void buildHeader();
    void buildLinePanel();
    void styleLines();
    void buildPrintMenus();
    QString shownRequest() const;
    void installLookups();

    void itemChosen();
    void needQtyLeft();
    QVector<requests::RequestLine> enteredLines() const;
};
