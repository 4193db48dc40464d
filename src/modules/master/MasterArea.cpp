/*
 * Registers the master-data area: each item and master screen class under its program code, and
 * the two printouts under their report file names together with the builder that produces each.
 */
#include "modules/master/MasterArea.h"
#include "framework/ProgramTable.h"
#include "modules/master/CodeList.h"
#include "modules/master/OXI010.h"
#include "modules/master/OXI020.h"
#include "modules/master/OXI030.h"
#include "modules/master/OXI040.h"
#include "modules/master/OXI050.h"
#include "modules/master/OXI060.h"
#include "modules/master/OXI070.h"
#include "modules/master/OXI080.h"
#include "modules/master/OXP030.h"
#include "modules/master/OXS090.h"
#include "reports/Catalogue.h"

void RegisterMasterArea()
{
    RegisterScreen<TfrmOXI010>(QStringLiteral("OXI010"));
    RegisterScreen<TfrmOXI020>(QStringLiteral("OXI020"));
    RegisterScreen<TfrmOXI030>(QStringLiteral("OXI030"));
    RegisterScreen<TfrmOXI040>(QStringLiteral("OXI040"));
    RegisterScreen<TfrmOXI050>(QStringLiteral("OXI050"));
    RegisterScreen<TfrmOXI060>(QStringLiteral("OXI060"));
    RegisterScreen<TfrmOXI070>(QStringLiteral("OXI070"));
    RegisterScreen<TfrmOXI080>(QStringLiteral("OXI080"));
    // The screens are registered first, then the reports; the comment above each report gives the
    // order of the parameters its builder reads.
    RegisterScreen<TfrmOXS090>(QStringLiteral("OXS090"));
    // common codes by head (ZX010MS): [head prefix]
    reports::registerReport(QStringLiteral("code_list.mrd"), &reports::buildCodeList);
    // contract prices: [item code][supplier code][registered from][registered to]
    reports::registerReport(QStringLiteral("danga.mrd"), &reports::buildContractPrices);
}
