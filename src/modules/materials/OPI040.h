#pragma once
#include "framework/JournalScreen.h"

class ClassCombos;
class PickList;
class QLineEdit;
class QPushButton;
namespace widgets { class NumEdit; }

// 입출고관리: the material receipts, issues and corrections of a date and
// warehouse, entered whole as documents and posted to the material stock;
// the newest document of a warehouse can be deleted, older ones are
// corrected by a later document.
class TfrmOPI040 : public JournalScreen {
    Q_OBJECT
public:
    explicit TfrmOPI040(QWidget *parent = nullptr);

    QLineEdit *edtSTRG_CODE_S, *edtSTRG_CODE_NM_S;
    ClassCombos *types;
    QLineEdit *edtItem_code_s, *edtItem_name_s, *edtItem_index;
    PickList *picks;          // rgdItem with "전체선택", "선택취소", "품목조회"
    QPushButton *bbtMove;
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM, *edtBIGO1;
    widgets::NumEdit *edtPUT_QTY, *edtCOST_AMT;
    QPushButton *btnLineAppend, *btnLineDelete;

    void bbtItemSelectClick();
    void bbtMoveClick();

protected:
    void glSave() override;
    QList<PanelCheck> pageChecks() const override;
    bool refuseDelete(const Params &key) override;
    void writeEntry(db::Connection &conn) override;
    void removeEntry(db::Connection &conn, const Params &key) override;

private:
    void buildFilters();
    void buildChooser();
    void buildLinePanel();
    // A cell the user typed into shows in the line panel too.
    void showTypedCell(int col, int row);
    // Lines of quantity 0: refused in a receipt or issue, asked about in a
    // correction; false when the save does not go on.
    bool zeroLinesAccepted();
    void focusQuantity(int row);
};
