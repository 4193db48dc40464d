/*
 * The list screen 품목별 재고수불부 lets the user choose a material, a warehouse and a period, and shows
 * the ledger query and columns from the materials ledger module. The "출  력" button opens the same
 * choice in the 자재수불현황 report window. The material and warehouse codes are filled through lookups
 * over in-use materials and the warehouse view. The record navigation buttons are hidden and the
 * record count is shown.
 */
#include "modules/materials/OPS050.h"

#include "framework/ErrorDisplay.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/materials/MaterialLedger.h"
#include "modules/materials/OPP050.h"

#include <QPushButton>

namespace {

// Lists in-use materials with their unit name from sql::UnitName; the four columns fill the
// material code, name, standard and unit fields in that order.
const QString kMaterials = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM FROM OP020MS A "
    " WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

const char *const kWarehouses =
    "SELECT STRG_CODE, STRG_NAME, STRG_PATH, PARENT_CODE FROM OX060MS_VIEW ORDER BY STRG_CODE";

ListScreenSpec spec()
{
    using Field = ListSearchField;
    ListScreenSpec s;
    s.caption = QStringLiteral("품목별 재고수불부");
    // The material code is read-only, so only its lookup fills it; the name box beside it takes
    // the text that the lookup searches by.
    s.search = {
        // label        object name             parameter    kind         max  width  read-only
        {"품목코드",    "edtITEM_CODE",         "ITEM_CODE",  Field::Code,  8,   70,   true},
        {"",            "edtITEM_NAME",         "",           Field::Text,  40, 140},
        {"",            "edtITEM_STANDARD1",    "",           Field::Text,  0,   90,   true},
        {"",            "edtSOOBUL_UNIT_NM",    "",           Field::Text,  0,   40,   true},
        {"입고창고",    "edtSTRG_CODE_S",       "STRG_CODE",  Field::Code,  3,   40},
        {"",            "edtSTRG_CODE_NM_S",    "",           Field::Text,  0,  110,   true},
        {"조회기간",    "medORDE_DATE_S",       "DATE_S",     Field::Date},
        {"~",           "medORDE_DATE_E",       "DATE_E",     Field::Date},
    };
    s.masterSql = materials::LedgerSql();
    s.master = {QStringLiteral("RealDBGrid"), materials::LedgerColumns()};
    return s;
}

} // namespace

TfrmOPS050::TfrmOPS050(QWidget *parent) : ListScreen(QStringLiteral("OPS050"), spec(), parent)
{
    setObjectName(QStringLiteral("frmOPS050"));
    // Record navigation is hidden; the record count panel is shown in its place.
    for (QWidget *w : std::initializer_list<QWidget *>{sbtFirst, sbtPrior, sbtNext, sbtLast})
        w->hide();
    panRecordCount->show();
    bbtPrint_All = addButton(QStringLiteral("bbtPrint_All"), QStringLiteral("출  력"), bbtClose);
    OnUserAction(bbtPrint_All, &QPushButton::clicked, this, [this] { bbtPrint_AllClick(); });
    // Materials are searched by a typed prefix of their name, and warehouses by a typed prefix of
    // their code.
    InstallLookups({
        // button             filled from ReturnValue[0], [1], …                                            full list    typed prefix of
        {"pbtnITEM_CODE",    {"edtITEM_CODE", "edtITEM_NAME", "edtITEM_STANDARD1", "edtSOOBUL_UNIT_NM"},   kMaterials,  "ITEM_NAME",
         TypedIn::Name, {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위")}},
        {"pbtnSTRG_CODE_S",  {"edtSTRG_CODE_S", "edtSTRG_CODE_NM_S"},                                     kWarehouses, "STRG_CODE",
         TypedIn::Code, {QStringLiteral("창고코드"), QStringLiteral("창 고 명"), QStringLiteral("창고위치")},
         {QStringLiteral("6"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("0")}},
    });
}

QString TfrmOPS050::reportArgument() const
{
    // Dates lose their dashes, so 'YYYY-MM-DD' becomes 'YYYYMMDD'.
    auto digits = [this](const char *field) { return searchText(QLatin1String(field)).remove(QLatin1Char('-')); };
    // An empty field still gives its pair of brackets, so each value keeps its position in the
    // text.
    return QStringLiteral("/rp [%1][%2][%3][%4]")
        .arg(searchText(QStringLiteral("edtITEM_CODE")), searchText(QStringLiteral("edtSTRG_CODE_S")),
             digits("medORDE_DATE_S"), digits("medORDE_DATE_E"));
}

TfrmOPP050 *TfrmOPS050::bbtPrint_AllClick()
{
    // Returns null, with no window, when the button is not usable.
    if (!usable(bbtPrint_All, this))
        return nullptr;
    ShowStatus(QString());
    // The window is a child of this screen but is shown as its own top-level window through
    // Qt::Window; it deletes itself when closed.
    auto *window = new TfrmOPP050(this);
    window->setWindowFlag(Qt::Window);
    window->setParameterText(reportArgument());
    window->show();
    return window;
}

#include "moc_OPS050.cpp"
