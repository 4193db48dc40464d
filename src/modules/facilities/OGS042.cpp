/*
 * A print-only screen: a day and a part as search fields, a grid with no columns, and a print that
 * runs the TfrmOGP042 statement with those fields.
 */
#include "modules/facilities/OGS042.h"

#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/OGP042.h"

#include <QComboBox>
#include <QLineEdit>

using namespace facilities;

namespace {

ListScreenSpec Spec()
{
    using Field = ListSearchField;
    ListScreenSpec s{
        QStringLiteral("일일 설비 점검 결과(문제점)"),
        {{QStringLiteral("점검일자"), QStringLiteral("medREPA_DATE_S"), QStringLiteral("REPA_DATE"), Field::Date},
         {QStringLiteral("시설파트"), QStringLiteral("cboFACI_PART_S"), QStringLiteral("FACI_PART"), Field::Choice, 0, 160,
          false, PartChoices(false)}},
        TfrmOGP042::Statement(),
        {QStringLiteral("rgdOG040DT"), {}},
    };
    // Both flags are set because the screen's only output is the printout.
    s.printable = true;
    s.printOnly = true;
    return s;
}

} // namespace

TfrmOGS042::TfrmOGS042(QWidget *parent) : ListScreen(QStringLiteral("OGS042"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGS042"));
}

// Print and preview both open the preview, from which the page is printed.
void TfrmOGS042::printList(bool)
{
    TfrmOGP042 printout;
    // The heading shows the part as in the combo and the day as typed; the rows come from the
    // current search parameters, not from a kept search.
    printout.setConditions({findChild<QComboBox *>(QStringLiteral("cboFACI_PART_S"))->currentText(),
                            findChild<QLineEdit *>(QStringLiteral("medREPA_DATE_S"))->text()});
    printout.Execute(searchParams(), true, this);
}

#include "moc_OGS042.cpp"
