/*
 * A report screen for one period's items with codes starting with 'L', one item or all. The search
 * fields give the report argument, and a lookup picks the item code and name.
 */
#include "modules/orders/OBS040.h"

#include "framework/Lookups.h"

namespace {

// The food items in use; typing does not narrow the list, a pick is made from all of them.
const char *const kItems = "SELECT ITEM_CODE, ITEM_NAME, ITEM_STANDARD1 FROM OX010MS "
                           "WHERE USE_YN = 'Y' AND ITEM_CODE LIKE 'L%' ORDER BY ITEM_CODE";

ReportScreenSpec spec()
{
    using Field = ListSearchField;
    return {QString(),
            {{QStringLiteral("조회기간:"), QStringLiteral("medtSTART"), {}, Field::Date},
             {QStringLiteral("~"), QStringLiteral("medtEND"), {}, Field::Date},
             {QStringLiteral("품목"), QStringLiteral("edtMENU_CODE"), {}, Field::Code, 8, 70},
             {{}, QStringLiteral("edtMENU_NAME"), {}, Field::Text, 0, 180, true}},
            QString::fromUtf8(TfrmOBS040::kReport)};
}

} // namespace

TfrmOBS040::TfrmOBS040(QWidget *parent) : ReportScreen(QStringLiteral("OBS040"), spec(), parent)
{
    // linkSql is the same unfiltered item list, so a typed code does not narrow what the lookup
    // offers; the choice fills both the code edit and the name edit.
    InstallLookups({{QStringLiteral("ptnMENU"), {QStringLiteral("edtMENU_CODE"), QStringLiteral("edtMENU_NAME")},
                     QString::fromLatin1(kItems), QStringLiteral("ITEM_CODE"), TypedIn::Code,
                     {QStringLiteral("품목코드"), QStringLiteral("품목명"), QStringLiteral("규       격")},
                     {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20")},
                     {.linkSql = QString::fromLatin1(kItems)}}});
}

// An empty item edit leaves the third bracket empty.
QString TfrmOBS040::reportArgument() const
{
    return QStringLiteral("/rp  [%1] [%2] [%3]")
        .arg(fieldText(QStringLiteral("medtSTART")), fieldText(QStringLiteral("medtEND")), fieldText(QStringLiteral("edtMENU_CODE")));
}

#include "moc_OBS040.cpp"
