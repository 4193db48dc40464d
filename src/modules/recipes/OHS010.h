#pragma once
#include "framework/ListScreen.h"

class QLineEdit;
namespace widgets { class DataGrid; class RecordSet; }

// RECIPE 계산: a recipe's ingredients scaled to a requested number of
// portions, and their work sheet.
class TfrmOHS010 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOHS010(QWidget *parent = nullptr);

    QLineEdit *edtMENU_ITEM_S, *edtPORTION;
    widgets::RecordSet *cdsOH010MS, *cdsOH010DT;

protected:
    // The lines take the requested portions as the search or the move in the
    // list finds them; changing the portions alone changes nothing yet.
    Params detailParams() const override;
    void printList(bool toPreview) override;
};
