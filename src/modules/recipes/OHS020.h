#pragma once
#include "framework/ReportScreen.h"

class QLineEdit;

// The recipe sheet of one recipe, chosen by its code ("RECIPE_SHEET.mrd").
class TfrmOHS020 : public ReportScreen {
    Q_OBJECT
public:
    explicit TfrmOHS020(QWidget *parent = nullptr);

    QLineEdit *edtRECI_CODE, *edtRECI_MENU;
};
