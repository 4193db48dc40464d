#pragma once
#include "framework/ReportScreen.h"

class QLineEdit;

// The recipe master of the recipes whose menu name begins with the text
// given ("RECIPE_Master.mrd").
class TfrmOHS030 : public ReportScreen {
    Q_OBJECT
public:
    explicit TfrmOHS030(QWidget *parent = nullptr);

    // The report opens; the cursor goes back to the menu name for the next one.
    bool bbtSearchClick() override;

    QLineEdit *edtRECI_NAME;
};
