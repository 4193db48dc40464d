#pragma once
#include "framework/RecordEntry.h"

class QCheckBox;
class QPushButton;
class TfrmOXP030;
namespace widgets { class MaskEdit; class NumEdit; }

// 거래처별 품목 확정단가 등록: the confirmed price of an item from a
// supplier, registered once a day per item, with the contract price report.
class TfrmOXI030 : public RecordEntryScreen {
    Q_OBJECT
public:
    explicit TfrmOXI030(QWidget *parent = nullptr);

    QLineEdit *edtC_CODE_S, *edtC_NAME_S, *edtITEM_CODE_S, *edtITEM_NAME_S;
    widgets::MaskEdit *medADD_DATE_S, *medADD_DATE_E, *medUSE_DATE;
    widgets::NumEdit *edtCOST_AMT;
    QCheckBox *cbContinue;
    QPushButton *bbtPrint_All;

    // "연속입력": a save that succeeded opens the next new record at once.
    bool bbtSaveClick() override;
    // "출  력": the contract prices of the search in a report window.
    TfrmOXP030 *bbtPrint_AllClick();

protected:
    void glSelect() override;
    void glInsert() override;
    void glEdit() override;
    void glCancel() override;
    bool validate() override;
    void afterSave(bool inserted) override;
    void glOnExitEvent(QWidget *control) override;

private:
    void showPrice();
    void lockItem(bool locked);
};
