#include "modules/facilities/FacilitiesArea.h"
#include "framework/ProgramTable.h"

void RegisterFacilitiesArea()
{
}
