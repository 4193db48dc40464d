#pragma once
// The program's icon: a parcel (the stock) with a tick (the approvals) on
// the resort's teal. Drawn rather than stored, so that the window icon and
// the pictures the desktop's menu shows (purchasing-icon) are one drawing.

#include <QIcon>
#include <QImage>

// The name of the icon and of the desktop entry ("purchasing.desktop").
inline constexpr char kIconName[] = "purchasing";

// The icon at `size` × `size` pixels, transparent around its rounded square.
QImage DrawProgramIcon(int size);

// The icon at the sizes a desktop asks for.
QIcon ProgramIcon();
