// Why the window could not open, said in one line for standard error: which
// platform was asked for (QT_QPA_PLATFORM, or Qt's default, X11), and what
// is missing or cannot be reached for it (the X server named by DISPLAY, the
// Wayland compositor named by WAYLAND_DISPLAY, or Qt's module for the
// platform), with a hint where the other kind of display is set but not used.
//
//   pramiton580: не найден дисплей для окна: X-сервер DISPLAY=:97 недоступен.
//   pramiton580: не найден дисплей для окна: QT_QPA_PLATFORM=wayland, а
//       композитор Wayland не найден: WAYLAND_DISPLAY не задан; DISPLAY=:5
//       задан, но QT_QPA_PLATFORM не выбирает X11 (xcb).        (one line)
//
// Plain C++ without Qt: what Qt said while it tried its platforms comes in
// as text.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace board::ui {

// The environment variables that choose the display; an empty value counts
// as not set.
struct DisplayEnvironment {
    std::optional<std::string> platform;       // QT_QPA_PLATFORM
    std::optional<std::string> display;        // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY

    // From the process's environment.
    static DisplayEnvironment Current();

    // Whether nothing at all names a display: then Qt need not be asked.
    bool NamesNoDisplay() const { return !platform && !display && !waylandDisplay; }
};

// The line, without its newline. `qtMessages` are the messages Qt gave
// while it tried to start its platforms, in order; the ones that name a
// platform tell which it tried and whether its module was there at all.
std::string NoDisplayLine(const DisplayEnvironment& environment,
                          std::span<const std::string> qtMessages);

} // namespace board::ui
