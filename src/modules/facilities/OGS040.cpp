/*
 * Builds the inspection-status list screen from a spec: period search fields, the statement shared
 * with the TfrmOGP041 printout and the grid columns, then searches once on opening. Each search
 * keeps its parameters, so a later print uses the conditions of the rows on screen and falls back
 * to the current search fields only when none have been kept.
 */
#include "modules/facilities/OGS040.h"

#include "framework/Controls.h"
#include "modules/facilities/FacilityCommon.h"
#include "modules/facilities/LogSearch.h"
#include "modules/facilities/OGP041.h"
#include "widgets/Edits.h"

#include <QComboBox>
#include <QLineEdit>

using namespace facilities;

namespace {

ListScreenSpec Spec()
{
    using namespace widgets::col;
    // The list reads TfrmOGP041::Statement(), so the screen and the printout select the same rows;
    // the columns of width 0 (facility code, number) are carried but not shown.
    return {
        QStringLiteral("점검 시설 현황"),
        LogSearchFields(QStringLiteral("점검기간")),
        TfrmOGP041::Statement(),
        {QStringLiteral("rgdOG040MS"),
         {
             {"REPA_DATE",   "점검일자",    80},
             {"FACI_CODE",   "시설코드",     0},
             {"FACI_NAME",   "시설물명",   150},
             {"REPA_NUM",    "번호",         0},
             {"INSP_NAME",   "점검사항명", 200},
             {"REPA_EMP_NO", "점검자",      80},
             {"JOB_STORY",   "점검내용",   240, {}, MultiLine},
             {"MAKE_SUBJ",   "특기사항",   200, {}, MultiLine},
         },
         {},
         0,
         {{QStringLiteral("갯수"), 0}}},
        {},
        {},
        true,
    };
}

} // namespace

TfrmOGS040::TfrmOGS040(QWidget *parent) : ListScreen(QStringLiteral("OGS040"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOGS040"));
    // The facility code edit cannot be typed into; the facility lookup fills both the code and the
    // name edits.
    kit::SetReadOnly(findChild<QLineEdit *>(QStringLiteral("edtFACI_CODE_S")), true);
    InstallLookups({FacilityLookup(QStringLiteral("pbtnFACI_CODE_S"),
                                   {QStringLiteral("edtFACI_CODE_S"), QStringLiteral("edtFACI_NAME_S")})});
    // The inspections of today for the first part.
    bbtSearchClick();
}

void TfrmOGS040::glSelect()
{
    // Kept before the base search runs, so printList prints exactly the search behind the rows
    // shown, even if the fields are edited afterwards.
    m_lastSearch = searchParams();
    ListScreen::glSelect();
}

// Print and preview both open the preview, from which the page is printed.
void TfrmOGS040::printList(bool)
{
    // The printout's conditions are the part, the period as "start ~ end" and the facility name,
    // all read from the search panel as it stands now.
    const auto text = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name))->text().trimmed(); };
    TfrmOGP041 printout;
    printout.setConditions({findChild<QComboBox *>(QStringLiteral("cboFACI_PART_S"))->currentText(),
                            text("medREPA_DATE_S") + QStringLiteral(" ~ ") + text("medREPA_DATE_E"), text("edtFACI_NAME_S")});
    // The true flag opens the preview whatever flag printList was given.
    printout.Execute(m_lastSearch.isEmpty() ? searchParams() : m_lastSearch, true, this);
}

#include "moc_OGS040.cpp"
