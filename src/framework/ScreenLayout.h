#pragma once
// What a user made of a screen is kept for him: the size and position of a
// screen or dialog shown in a window of its own, and the column widths and
// the sort of each of its lists. It is kept per employee number and program
// id in one settings file, read when the screen is first shown and written
// whenever it is hidden (its tab closed or left, its window closed).
//
// The screen base classes keep every screen's layout: a screen has no code
// of its own for it. Right-clicking a list, or its menu key, offers
// "열 너비·정렬 초기화" (that list back to its declared widths and the order
// of its statement) and "화면 배치 초기화" (every list of the screen and its
// window).

#include <QString>

class QWidget;

// The settings file layouts are kept in. Empty, the default: nothing is kept
// or read (tests, the picture tools); the program sets its own at start.
void SetLayoutFile(const QString &path);
QString LayoutFile();
// The program's file: "layouts.ini" in the user's configuration folder of
// the program (…/purchasing/layouts.ini).
QString DefaultLayoutFile();

// Keeps the layout of `screen` (a tab screen or a dialog) under `screenKey`,
// a program id; an empty key is the screen's object name without "frm",
// read when it is first shown (a dialog names itself after its base).
void KeepLayout(QWidget *screen, const QString &screenKey = {});

inline const QString kResetListLayout = QStringLiteral("열 너비·정렬 초기화");
inline const QString kResetScreenLayout = QStringLiteral("화면 배치 초기화");
