#pragma once

// Enters the work request screens into the program table; called once at start-up.
void RegisterWorkArea();
