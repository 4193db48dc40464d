/*
 * The report screen 품목별자재수불부 hands a chosen period, warehouse and material to the report kReport
 * as one parameter text, built by reportArgument. The period starts on today's date, the warehouse
 * and material come through lookups, and a date box is checked when the user leaves it.
 */
#include "modules/materials/OPS060.h"

#include "framework/Controls.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QDate>

namespace {

const QString kMaterials = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM FROM OP020MS A "
    " WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE").arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));

const char *const kWarehouses =
    "SELECT STRG_CODE, STRG_NAME, STRG_PATH, PARENT_CODE FROM OX060MS_VIEW ORDER BY STRG_CODE";

ReportScreenSpec spec()
{
    using Field = ListSearchField;
    // The search fields bind no query parameter; their values reach the report only through
    // reportArgument.
    return {QStringLiteral("품목별자재수불부"),
            {
                // label        object name             parameter  kind         max  width  read-only
                {"조회기간",    "medORDE_DATE_S",       {},        Field::Date},
                {"~",           "medORDE_DATE_E",       {},        Field::Date},
                {"입고창고",    "edtSTRG_CODE_S",       {},        Field::Code,  3,   40},
                {"",            "edtSTRG_CODE_NM_S",    {},        Field::Text,  0,  110,   true},
                {"품목코드",    "edtITEM_CODE",         {},        Field::Code,  8,   70,   true},
                {"",            "edtITEM_NAME",         {},        Field::Text,  40, 150},
            },
            QString::fromUtf8(TfrmOPS060::kReport)};
}

} // namespace

TfrmOPS060::TfrmOPS060(QWidget *parent) : ReportScreen(QStringLiteral("OPS060"), spec(), parent)
{
    setObjectName(QStringLiteral("frmOPS060"));
    // The period opens on the workstation's date.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (const char *name : {"medORDE_DATE_S", "medORDE_DATE_E"})
        findChild<widgets::MaskEdit *>(QLatin1String(name))->setPlainText(today);
    // The material lookup searches by a typed prefix of ITEM_NAME and fills only the code and
    // name, not the standard or unit.
    InstallLookups({
        // button             filled from ReturnValue[0], [1]         full list    typed prefix of
        {"pbtnSTRG_CODE_S",  {"edtSTRG_CODE_S", "edtSTRG_CODE_NM_S"}, kWarehouses, "STRG_CODE",
         TypedIn::Code, {QStringLiteral("창고코드"), QStringLiteral("창 고 명"), QStringLiteral("창고위치")},
         {QStringLiteral("6"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("0")}},
        {"pbtnITEM_CODE",    {"edtITEM_CODE", "edtITEM_NAME"},        kMaterials,  "ITEM_NAME",
         TypedIn::Name, {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위")}},
    });
}

// The warehouse chosen, not a fixed one: the ledger of another warehouse
// would be shown under this one's name otherwise.
QString TfrmOPS060::reportArgument() const
{
    // dateText is used when it has a value; when it is empty the raw box text is passed on, so a
    // blank or unreadable date reaches the report as it was typed.
    auto date = [this](const char *field) {
        const auto *box = findChild<widgets::MaskEdit *>(QLatin1String(field));
        return box->dateText().isEmpty() ? box->text() : box->dateText();
    };
    // Two spaces follow /rp and one space separates each bracket, unlike the OPS050 list's text;
    // an empty field still keeps its brackets.
    return QStringLiteral("/rp  [%1] [%2] [%3] [%4]")
        .arg(fieldText(QStringLiteral("edtITEM_CODE")), fieldText(QStringLiteral("edtSTRG_CODE_S")),
             date("medORDE_DATE_S"), date("medORDE_DATE_E"));
}

void TfrmOPS060::glOnExitEvent(QWidget *control)
{
    // The base handling runs before the date check.
    ReportScreen::glOnExitEvent(control);
    // Only the masked date boxes are checked; any other control is left to the base handling.
    if (auto *box = qobject_cast<widgets::MaskEdit *>(control))
        kit::CheckDateOnLeave(box);
}

#include "moc_OPS060.cpp"
