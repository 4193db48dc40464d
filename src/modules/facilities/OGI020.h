#pragma once
#include "framework/DocumentScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace widgets { class DataGrid; class RecordSet; }

// 점검사항설정: the standard inspections of a facility part, each with the
// items it checks and the labels of what is recorded for each item.
class TfrmOGI020 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOGI020(QWidget *parent = nullptr);

    QComboBox *cboFACI_PART_S;
    widgets::DataGrid *rgdOG020MS, *rgdOG020DT;
    widgets::RecordSet *cdsOG020MS, *cdsOG020DT;
    // The inspection
    QLineEdit *edtINSP_NAME;
    QComboBox *cboFACI_JUGI;
    QPlainTextEdit *memMAKE_SUBJ;
    // An item
    QLineEdit *edtSUBJ_NAME, *edtITEM_CHK, *edtITEM_NM1, *edtITEM_NM2, *edtITEM_NM3;
    QPushButton *btnLineAppend, *btnLineDelete;

protected:
    void glSelect() override;
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    void documentShown(int row) override;
    QList<PanelCheck> headerChecks() const override;

private:
    void buildHeader();
    void buildLinePanel();
};
