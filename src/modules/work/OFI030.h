#pragma once
#include "framework/DocumentScreen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPopupBtn;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 작업처리: the record of the work a processing department did, for a
// received request or without one, with the materials it used (a record of
// use only, no stock is posted); prints the records of its search.
class TfrmOFI030 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOFI030(QWidget *parent = nullptr);

    // Search panel
    widgets::MaskEdit *medWORK_DATE_S, *medWORK_DATE_E;
    QLineEdit *edtDEPT_CODE_S, *edtDEPT_CODE_NM_S;
    // Records and their materials
    widgets::DataGrid *rgdMS, *rgdDT;
    widgets::RecordSet *cdsMS, *cdsDT;
    // The record
    widgets::MaskEdit *medWORK_DATE;
    QLineEdit *edtJOB_NO, *edtDEPT_CODE, *edtDEPT_CODE_NM, *edtWORK_EMP_NO, *edtWORK_EMP_NO_NM;
    TPopupBtn *pbtnJOB_NO;
    QPlainTextEdit *memWORK_STORY;
    // A material
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM;
    widgets::NumEdit *edtQTY;
    QPushButton *btnLineAppend, *btnLineDelete;

    // The received requests without a work record; a choice fills the request.
    void pbtnJOB_NOClick();

protected:
    void glSelect() override;
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void printDocument(bool toPreview) override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;

private:
    void takeSearchFields();
    void buildHeader();
    void buildLinePanel();
    void requestPicked();

    Params m_lastSearch;
};
