#pragma once
#include "framework/DocumentScreen.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmODP045;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 반품 등록: goods sent back to a supplier, to be exchanged or simply
// returned, with prices and the tax as typed; posted for as long as the
// return exists.
class TfrmODI040 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmODI040(QWidget *parent = nullptr);

    // header
    widgets::MaskEdit *medRETU_DATE, *medPLAN_DATE;
    QLineEdit *edtSTRG_CODE, *edtSTRG_CODE_NM, *edtC_CODE, *edtC_CODE_NM, *edtRETU_REAS;
    // lists
    widgets::DataGrid *rgdOD030MS, *rgdOD030DT;
    widgets::RecordSet *cdsOD030MS, *cdsOD030DT;
    // line input
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD, *edtSOOBUL_UNIT_NM, *edtREMARK;
    widgets::NumEdit *edtQTY, *edtCOST_AMT, *edtAMT, *edtTAX_AMT;
    QRadioButton *rbRetu_gb1, *rbRetu_gb2;
    QPushButton *btnLineAppend, *btnLineDelete, *bbtPrint_All;

    // "전체출력": the statement of every return the search names, in a report window.
    TfrmODP045 *bbtPrint_AllClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    bool refuseSave() override;
    bool refuseDelete(const Params &key) override;
    void printDocument(bool toPreview) override;
    void glOnExitEvent(QWidget *control) override;

private:
    void buildHeader();
    void buildLinePanel();
    // The kind the buttons show into the line's code and name.
    void takeChosenKind();

    QLineEdit *m_retuGubun, *m_retuGubunName;   // the chosen kind of return, bound to the line
};
