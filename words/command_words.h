// What the command line says: a refused argument, --help and --version, and
// the line when no display opens for the window. The task commands' own
// refusals and help lines are task_words.h's.
//
//   Refused("пустое имя файла")
//     "pramiton580: пустое имя файла; справка: pramiton580 --help"
#pragma once

#include <string>
#include <string_view>

namespace board::words::command {

// A refusal of the arguments: the reason between the program's name and
// where the help is.
std::string Refused(std::string_view why);
std::string EmptyName();
std::string UnknownOption(std::string_view option);
std::string SecondFile(std::string_view extra, std::string_view first);

// What --help and --version print; `docFolder` is where the guide and the
// tasks are installed.
std::string Usage(std::string_view docFolder);
std::string Version(std::string_view version);

// No display for the window: the line around the reasons, which are one
// clause a platform Qt tried (after what QT_QPA_PLATFORM chose, when set)
// and one a display named but not tried, separated by "; ".
std::string NoDisplay(std::string_view reasons);
std::string NoDisplayNamed();
std::string PlatformChosen(std::string_view platform, std::string_view reasons);
std::string PlatformNotInstalled(std::string_view platform, bool wayland);
std::string XServerUnreachable(std::string_view display);
std::string XServerUnnamed();
std::string WaylandUnreachable(std::string_view display);
std::string WaylandUnnamed();
std::string PlatformFailed(std::string_view platform);
std::string DisplayNotChosen(std::string_view display);
std::string WaylandNotChosen(std::string_view display, bool platformSet);

// Standard output that a command without a window could not write, and the
// system's reason (disk_words.h).
inline constexpr std::string_view kOutputNotWritten =
    "pramiton580: стандартный вывод не записан: {1}.";
inline constexpr std::string_view kOutputNotWrittenBare =
    "pramiton580: стандартный вывод не записан.";

} // namespace board::words::command
