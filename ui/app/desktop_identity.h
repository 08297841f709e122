// What the desktop knows the program by, set up before the first window
// opens (the faces the program carries are the panel's: panel_look.h):
//
//   - the window icon, the board's display over its keypad, at every size
//     the package installs (packaging/icons/);
//   - the id of the desktop entry, which the window carries so that the
//     desktop groups it under the entry's name and icon;
//   - the name shown in window captions and the program's version.
//
// It reads nothing from the disk: the icons come from the program's
// resources.
#pragma once

namespace board::ui {

// Sets the application's window icon, desktop file name, display name and
// version. Call after creating the
// QGuiApplication and before creating a window; later calls change nothing.
void ApplyDesktopIdentity();

// Everything main sets up before the board's window: the desktop identity,
// the panel's style and faces (panel_look.h) and what screen readers find
// (panel_accessibility.h). Tests and benchmarks set up the same.
void SetUpProgramLook();

} // namespace board::ui
