#pragma once

// Enters the recipe screens into the program table and the recipe reports
// into the report catalogue; called once at start-up.
void RegisterRecipesArea();
