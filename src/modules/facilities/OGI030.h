#pragma once
#include "framework/DocumentScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 시설 유지보수 등록: the maintenance jobs done on the facilities, with the
// contractor, the costs and the materials used (a record of use only, no
// stock is posted); prints one job.
class TfrmOGI030 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOGI030(QWidget *parent = nullptr);

    widgets::DataGrid *rgdOG030MS, *rgdOG030DT;
    widgets::RecordSet *cdsOG030MS, *cdsOG030DT;
    // The job
    widgets::MaskEdit *medREPA_DATE;
    QLineEdit *edtFACI_CODE, *edtFACI_NAME, *edtREPA_EMP_NO, *edtCUST_NAME;
    widgets::NumEdit *edtREPA_AMT, *edtPERS_AMT;
    QPlainTextEdit *memMAKE_SUBJ, *memJOB_STORY;
    // A material
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM, *edtBIGO;
    widgets::NumEdit *edtQTY, *edtAMT;
    QPushButton *btnLineAppend, *btnLineDelete;

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void printDocument(bool toPreview) override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;

private:
    void buildHeader();
    void buildLinePanel();
};
