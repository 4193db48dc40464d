#pragma once
// A ring drawn round the button or grid that has the keyboard's focus: a
// storekeeper ticking rows or stepping to a button by keyboard sees where he
// is. Fields show their focus by their colour; the style's own marks on
// buttons and grids are too faint to find at a glance.

class QApplication;

namespace widgets {

// Follows the focus through every window of the application.
void InstallFocusRing(QApplication *app);

} // namespace widgets
