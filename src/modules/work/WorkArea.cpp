/*
 * Enters the three work screens into the program table, each under its program id, when
 * RegisterWorkArea is called.
 */
#include "modules/work/WorkArea.h"
#include "framework/ProgramTable.h"
#include "modules/work/OFI010.h"
#include "modules/work/OFI020.h"
#include "modules/work/OFI030.h"

void RegisterWorkArea()
{
    RegisterScreen<TfrmOFI010>(QStringLiteral("OFI010"));
    RegisterScreen<TfrmOFI020>(QStringLiteral("OFI020"));
    RegisterScreen<TfrmOFI030>(QStringLiteral("OFI030"));
}
