#pragma once
#include "framework/DocumentScreen.h"

class ItemPicker;
class QLineEdit;
class QPushButton;
namespace widgets { class DataGrid; class MaskEdit; class NumEdit; class RecordSet; }

// 기초재고 등록: the opening stock of a warehouse on an opening date, one
// list named by them in the search panel, rewritten as a whole and posted to
// the stock with it.
class TfrmOXI080 : public DocumentScreen {
    Q_OBJECT
public:
    explicit TfrmOXI080(QWidget *parent = nullptr);

    QLineEdit *edtSTRG_CODE_S, *edtSTRG_CODE_NM_S;
    widgets::MaskEdit *medSILS_DATE_S;
    QPushButton *Button1, *bbtMove;
    ItemPicker *picker;   // the page "품목조회"
    widgets::RecordSet *cdsOX050MS;
    widgets::DataGrid *rgdOX050MS;
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM;
    widgets::NumEdit *edtSils_Qty, *edtSils_Cost, *edtSils_Amt;
    QPushButton *btnLineAppend, *btnLineDelete;

    // "기초재고등록자료 배치작업": every opening list of the date into the stock.
    void Button1Click();
    void bbtMoveClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    QList<PanelCheck> headerChecks() const override;
    bool refuseSave() override;
    bool refuseDelete(const Params &key) override;
    void glSelect() override;

private:
    void buildSearch();
    void buildPicking();
    void buildLinePanel();
    PanelCheck dated() const;
    // The warehouse and date that name a list.
    QList<PanelCheck> listNamed() const;
    // A closed day takes no opening stock and gives none back.
    bool dayClosed(const QString &date);
    QString openingDate() const;
};
