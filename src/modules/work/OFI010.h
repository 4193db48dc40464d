#pragma once
#include "framework/DocumentScreen.h"

class QLineEdit;
class QPlainTextEdit;
namespace widgets { class DataGrid; class MaskEdit; class RecordSet; }

// 작업의뢰서: a department files, changes or withdraws a work request to a
// processing department; once received it can no longer be changed here.
class TfrmOFI010 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOFI010(QWidget *parent = nullptr);

    // Search panel
    widgets::MaskEdit *medJOB_DATE_S, *medJOB_DATE_E;
    QLineEdit *edtDEPT_CODE_S, *edtDEPT_CODE_NM_S, *edtJOB_NO_S;
    // Requests
    widgets::DataGrid *rgdOF010MS;
    widgets::RecordSet *cdsOF010MS;
    // The request
    widgets::MaskEdit *medJOB_DATE, *medWORK_DATE;
    QLineEdit *edtDEPT_CODE, *edtDEPT_CODE_NM, *edtJOB_NO, *edtJOB_EMP_NO, *edtJOB_EMP_NO_NM, *edtJOB_TEL,
        *edtWORK_DEPT, *edtWORK_DEPT_NM, *edtWORK_EMP_NO_NM, *edtWORK_TEL;
    QPlainTextEdit *memJOB_STORY;

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;

private:
    void takeSearchFields();
    void buildHeader();
};
