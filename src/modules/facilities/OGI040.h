#pragma once
#include "framework/DocumentScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
namespace widgets { class DataGrid; class MaskEdit; class RecordSet; }

// 시설 점검 등록: an inspection of a facility following a standard sheet of
// its part: per item whether something was found wrong and the readings the
// item records; prints one inspection.
class TfrmOGI040 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOGI040(QWidget *parent = nullptr);

    QComboBox *cboFACI_PART_S;
    widgets::DataGrid *rgdOG040MS, *rgdOG040DT;
    widgets::RecordSet *cdsOG040MS, *cdsOG040DT;
    // The inspection
    widgets::MaskEdit *medREPA_DATE;
    QLineEdit *edtFACI_CODE, *edtFACI_NAME, *edtREPA_EMP_NO;
    QPlainTextEdit *memJOB_STORY, *memMAKE_SUBJ;
    // The sheet followed
    QComboBox *cboINSP_NAME;

    // The sheet chosen: its items, values empty, and its remarks.
    void cboINSP_NAMEChange();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    void documentShown(int row) override;
    QList<PanelCheck> headerChecks() const override;
    void printDocument(bool toPreview) override;

private:
    void buildHeader();
    void buildSheetPanel();
    // The sheets of the part chosen for the search.
    void fillSheets();
};
