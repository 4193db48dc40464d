/*
 * Registers the three request screens under their program codes through RegisterScreen, and
 * registers the two report layouts, Acts.mrd and Cont_Acts.mrd, with the builder functions that
 * produce them.
 */
#include "modules/requests/RequestsArea.h"
#include "framework/ProgramTable.h"
#include "modules/requests/OAI010.h"
#include "modules/requests/OAI020.h"
#include "modules/requests/OAI030.h"
#include "modules/requests/ResolutionReport.h"
#include "reports/Catalogue.h"

void RegisterRequestsArea()
{
    RegisterScreen<TfrmOAI010>(QStringLiteral("OAI010"));
    RegisterScreen<TfrmOAI020>(QStringLiteral("OAI020"));
    RegisterScreen<TfrmOAI030>(QStringLiteral("OAI030"));
    // the resolutions of a request: [request number]
    reports::registerReport(QStringLiteral("Acts.mrd"), &reports::buildActs);
    reports::registerReport(QStringLiteral("Cont_Acts.mrd"), &reports::buildContActs);
}
