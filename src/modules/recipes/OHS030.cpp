/*
 * Report screen for the recipe master. Its one menu name field becomes the report's only
 * parameter, which buildRecipeMaster matches as the beginning of the menu names.
 */
#include "modules/recipes/OHS030.h"

#include <QLineEdit>

TfrmOHS030::TfrmOHS030(QWidget *parent)
    : ReportScreen(QStringLiteral("OHS030"),
                   {.search = {{QStringLiteral("메뉴명칭"), QStringLiteral("edtRECI_NAME"), QString(), ListSearchField::Text, 100, 240}},
                    .reportFile = QStringLiteral("report/구매자재관리/RECIPE_Master.mrd"),
                    .parameterFields = {QStringLiteral("edtRECI_NAME")}},
                   parent)
{
    setObjectName(QStringLiteral("frmOHS030"));
    edtRECI_NAME = static_cast<QLineEdit *>(searchField(QStringLiteral("edtRECI_NAME")));
}

bool TfrmOHS030::bbtSearchClick()
{
    // The focus moves before the base search runs, so the cursor is already back in the field when
    // the report has opened.
    edtRECI_NAME->setFocus();
    return ReportScreen::bbtSearchClick();
}

#include "moc_OHS030.cpp"
