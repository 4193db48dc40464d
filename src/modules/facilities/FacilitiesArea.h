#pragma once

// Enters the facility screens into the program table; called once at start-up.
void RegisterFacilitiesArea();
