/*
 * Registers the orders area with the program. Each of ten screen classes is tied to its program
 * code string through RegisterScreen, and two report layout names are tied to the catalogue
 * functions that build them. Until RegisterOrdersArea has run, none of these codes or layout names
 * has been registered here.
 */
#include "modules/orders/OrdersArea.h"
#include "framework/ProgramTable.h"
#include "modules/orders/OBI010.h"
#include "modules/orders/OBI020.h"
#include "modules/orders/OBP010.h"
#include "modules/orders/ItemSection.h"
#include "modules/orders/OBS010.h"
#include "modules/orders/OBS020.h"
#include "modules/orders/OBS030.h"
#include "modules/orders/OBS040.h"
#include "modules/orders/OBS060.h"
#include "modules/orders/OBS070.h"
#include "modules/orders/OBS090.h"
#include "modules/orders/OBS100.h"
#include "reports/Catalogue.h"

void RegisterOrdersArea()
{
    // The template argument is the form class to build, and the string is the code it is
    // registered under.
    RegisterScreen<TfrmOBI010>(QStringLiteral("OBI010"));
    RegisterScreen<TfrmOBI020>(QStringLiteral("OBI020"));
    RegisterScreen<TfrmOBS010>(QStringLiteral("OBS010"));
    RegisterScreen<TfrmOBS020>(QStringLiteral("OBS020"));
    RegisterScreen<TfrmOBS030>(QStringLiteral("OBS030"));
    RegisterScreen<TfrmOBS040>(QStringLiteral("OBS040"));
    RegisterScreen<TfrmOBS060>(QStringLiteral("OBS060"));
    RegisterScreen<TfrmOBS070>(QStringLiteral("OBS070"));
    RegisterScreen<TfrmOBS090>(QStringLiteral("OBS090"));
    RegisterScreen<TfrmOBS100>(QStringLiteral("OBS100"));
    // the contract order: [order date][supplier][order number]
    reports::registerReport(QStringLiteral("Cont_Order.mrd"), &reports::buildContOrder);
    // the food items' orders of a period (OBS040): [start][end][item code]
    reports::registerReport(QStringLiteral("ItemSection.mrd"), &reports::buildItemSection);
}
