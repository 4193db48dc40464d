/*
 * Report screen for the sheet of one recipe. Spec declares a code field with the menu name beside
 * it, names the report file and sends only the code as its parameter. The constructor takes both
 * fields from the frame and installs a lookup over OH010MS that fills the code and the menu name
 * together.
 */
#include "modules/recipes/OHS020.h"

#include "framework/Lookups.h"

#include <QLineEdit>

namespace {

ReportScreenSpec Spec()
{
    return {
        .search = {{QStringLiteral("메뉴명칭"), QStringLiteral("edtRECI_CODE"), QString(), ListSearchField::Code, 8, 80},
                   {QString(), QStringLiteral("edtRECI_MENU"), QString(), ListSearchField::Text, 0, 240, true}},
        .reportFile = QStringLiteral("report/구매자재관리/RECIPE_SHEET.mrd"),
        .parameterFields = {QStringLiteral("edtRECI_CODE")},
    };
}

} // namespace

TfrmOHS020::TfrmOHS020(QWidget *parent) : ReportScreen(QStringLiteral("OHS020"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOHS020"));
    // The casts rely on searchField returning these fields as line edits, as declared in Spec.
    edtRECI_CODE = static_cast<QLineEdit *>(searchField(QStringLiteral("edtRECI_CODE")));
    edtRECI_MENU = static_cast<QLineEdit *>(searchField(QStringLiteral("edtRECI_MENU")));
    // The lookup lists every recipe by code; a chosen row's RECI_CODE and MENU_ITEM go into the
    // two fields in that order, shown under 코드 and 메뉴명칭 at widths 10 and 40.
    InstallLookups({{QStringLiteral("ptnPOP"),
                     {QStringLiteral("edtRECI_CODE"), QStringLiteral("edtRECI_MENU")},
                     QStringLiteral("SELECT RECI_CODE, MENU_ITEM FROM OH010MS ORDER BY RECI_CODE"),
                     QStringLiteral("RECI_CODE"),
                     TypedIn::Code,
                     {QStringLiteral("코드"), QStringLiteral("메뉴명칭")},
                     {QStringLiteral("10"), QStringLiteral("40")}}});
}

#include "moc_OHS020.cpp"
