/*
 * Registers the eleven included module areas once per process, in a fixed order from master data
 * to recipes; the call_once guard makes every later call to RegisterAreas return without
 * registering anything again, even from another thread.
 */
#include "app/Areas.h"
#include "modules/closing/ClosingArea.h"
#include "modules/facilities/FacilitiesArea.h"
#include "modules/issues/IssuesArea.h"
#include "modules/master/MasterArea.h"
#include "modules/materials/MaterialsArea.h"
#include "modules/orders/OrdersArea.h"
#include "modules/receiving/ReceivingArea.h"
#include "modules/recipes/RecipesArea.h"
#include "modules/requests/RequestsArea.h"
#include "modules/stock/StockArea.h"
#include "modules/work/WorkArea.h"

#include <mutex>

void RegisterAreas()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMasterArea();
        RegisterRequestsArea();
        RegisterOrdersArea();
        RegisterMaterialsArea();
        RegisterReceivingArea();
        RegisterClosingArea();
        RegisterIssuesArea();
        RegisterStockArea();
        RegisterWorkArea();
        RegisterFacilitiesArea();
        RegisterRecipesArea();
    });
}
