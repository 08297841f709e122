// What the desktop and the font machinery know the program by, set up before
// the first window opens:
//
//   - the two faces compiled into the program, "DejaVu Sans" regular and bold,
//     cut down to the characters the panel shows (ui/fonts/). The panel's
//     font list names "MS Sans Serif", then "DejaVu Sans", so its captions
//     keep their Cyrillic letters on a machine with no usable system fonts;
//   - the window icon, the board's display over its keypad, at every size
//     the package installs (packaging/icons/);
//   - the id of the desktop entry, which the window carries so that the
//     desktop groups it under the entry's name and icon;
//   - the name shown in window captions and the program's version.
//
// It reads nothing from the disk: faces and icons come from the program's
// resources.
#pragma once

namespace board::ui {

// Registers the embedded faces and sets the application's window icon,
// desktop file name, display name and version. Call after creating the
// QGuiApplication and before creating a window; later calls change nothing.
void ApplyDesktopIdentity();

} // namespace board::ui
