/*
 * Registers the materials area. Each screen class is bound to its program code, and each of the
 * two ledger report files is bound to the function that builds it.
 */
#include "modules/materials/MaterialsArea.h"
#include "framework/ProgramTable.h"
#include "modules/materials/MaterialLedger.h"
#include "modules/materials/OPI010.h"
#include "modules/materials/OPI020.h"
#include "modules/materials/OPI030.h"
#include "modules/materials/OPI040.h"
#include "modules/materials/OPS050.h"
#include "modules/materials/OPS060.h"
#include "reports/Catalogue.h"

void RegisterMaterialsArea()
{
    RegisterScreen<TfrmOPI030>(QStringLiteral("OPI030"));
    RegisterScreen<TfrmOPI020>(QStringLiteral("OPI020"));
    RegisterScreen<TfrmOPI010>(QStringLiteral("OPI010"));
    RegisterScreen<TfrmOPI040>(QStringLiteral("OPI040"));
    RegisterScreen<TfrmOPS050>(QStringLiteral("OPS050"));
    RegisterScreen<TfrmOPS060>(QStringLiteral("OPS060"));
    // the material ledger: [material][warehouse][from][to]
    reports::registerReport(QStringLiteral("pr_report1_1.mrd"), &reports::buildMaterialStatement);
    reports::registerReport(QStringLiteral("pr_report1.mrd"), &reports::buildMaterialLedger);
}
