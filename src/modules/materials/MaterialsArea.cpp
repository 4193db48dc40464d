#include "modules/materials/MaterialsArea.h"
#include "framework/ProgramTable.h"
#include "modules/materials/OPI010.h"
#include "modules/materials/OPI020.h"
#include "modules/materials/OPI030.h"
#include "modules/materials/OPI040.h"

void RegisterMaterialsArea()
{
    RegisterScreen<TfrmOPI030>(QStringLiteral("OPI030"));
    RegisterScreen<TfrmOPI020>(QStringLiteral("OPI020"));
    RegisterScreen<TfrmOPI010>(QStringLiteral("OPI010"));
    RegisterScreen<TfrmOPI040>(QStringLiteral("OPI040"));
}
