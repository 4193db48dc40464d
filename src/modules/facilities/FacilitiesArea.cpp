/*
 * Registers the six facility screens with the program table, each under its own screen code, so
 * the program can open them by that code.
 */
#include "modules/facilities/FacilitiesArea.h"
#include "framework/ProgramTable.h"
#include "modules/facilities/OGI010.h"
#include "modules/facilities/OGI020.h"
#include "modules/facilities/OGI030.h"
#include "modules/facilities/OGI040.h"
#include "modules/facilities/OGS040.h"
#include "modules/facilities/OGS042.h"

void RegisterFacilitiesArea()
{
    // The code string and the form type go together; a screen added here also needs its header
    // included above.
    RegisterScreen<TfrmOGI010>(QStringLiteral("OGI010"));
    RegisterScreen<TfrmOGI020>(QStringLiteral("OGI020"));
    RegisterScreen<TfrmOGI030>(QStringLiteral("OGI030"));
    RegisterScreen<TfrmOGI040>(QStringLiteral("OGI040"));
    RegisterScreen<TfrmOGS040>(QStringLiteral("OGS040"));
    RegisterScreen<TfrmOGS042>(QStringLiteral("OGS042"));
}
