/*
 * Registers the receiving screens and catalogue reports under fixed names, so the program table
 * and the report catalogue can create them by name. Each screen class is registered under its
 * program id, and each report file name is tied to the function that builds its document. The
 * names given here must match what callers ask for.
 */
#include "modules/receiving/ReceivingArea.h"
#include "framework/ProgramTable.h"
#include "modules/receiving/OCI010.h"
#include "modules/receiving/OCI020.h"
#include "modules/receiving/OCI030.h"
#include "modules/receiving/OCP080.h"
#include "modules/receiving/OCP090.h"
#include "modules/receiving/OCP100.h"
#include "modules/receiving/OCS010.h"
#include "modules/receiving/OCS020.h"
#include "modules/receiving/OCS030.h"
#include "modules/receiving/OCS040.h"
#include "modules/receiving/OCS050.h"
#include "modules/receiving/OCS060.h"
#include "modules/receiving/OCS070.h"
#include "reports/Catalogue.h"

void RegisterReceivingArea()
{
    // The string passed with each class is the id under which that screen is later looked up, so
    // it has to match the program id exactly.
    RegisterScreen<TfrmOCI010>(QStringLiteral("OCI010"));
    RegisterScreen<TfrmOCI020>(QStringLiteral("OCI020"));
    RegisterScreen<TfrmOCI030>(QStringLiteral("OCI030"));
    RegisterScreen<TfrmOCS010>(QStringLiteral("OCS010"));
    RegisterScreen<TfrmOCS020>(QStringLiteral("OCS020"));
    RegisterScreen<TfrmOCS030>(QStringLiteral("OCS030"));
    RegisterScreen<TfrmOCS040>(QStringLiteral("OCS040"));
    RegisterScreen<TfrmOCS050>(QStringLiteral("OCS050"));
    RegisterScreen<TfrmOCS060>(QStringLiteral("OCS060"));
    RegisterScreen<TfrmOCS070>(QStringLiteral("OCS070"));
    // the food-material summaries of OCS030: [start][end][supplier][item][warehouse], dates as eight digits
    reports::registerReport(QStringLiteral("store_list.mrd"), &reports::buildStoreList);
    // Registered the same way as store_list.mrd: asking the catalogue for this file name runs
    // buildItemList with the report's parameters.
    reports::registerReport(QStringLiteral("item_list.mrd"), &reports::buildItemList);
    // the statement per document: [start][end][supplier][warehouse]
    reports::registerReport(QStringLiteral("input_total.mrd"), &reports::buildInputTotal);
}
