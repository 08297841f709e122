#include "ui/app/display_problem.h"

#include "words/command_words.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace board::ui {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// A platform Qt tried, and whether its module was found.
struct Tried {
    std::string name;
    bool installed;
};

// The name in the first "..." after `prefix` in `message`, if the message
// has that prefix somewhere.
std::optional<std::string> QuotedAfter(std::string_view message, std::string_view prefix) {
    const std::size_t at = message.find(prefix);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t open = message.find('"', at + prefix.size());
    const std::size_t close = open == std::string_view::npos ? open : message.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(message.substr(open + 1, close - open - 1));
}

// The platforms Qt says it tried: "Could not find the Qt platform plugin
// "wayland"" when its module is not installed, "Could not load the Qt
// platform plugin "xcb" ... even though it was found" when it would not start.
std::vector<Tried> TriedPlatforms(std::span<const std::string> messages) {
    std::vector<Tried> tried;
    for (const std::string& message : messages) {
        if (auto name = QuotedAfter(message, "Could not find the Qt platform plugin"))
            tried.push_back({*name, false});
        else if (auto loaded = QuotedAfter(message, "Could not load the Qt platform plugin"))
            tried.push_back({*loaded, true});
    }
    return tried;
}

// The platforms QT_QPA_PLATFORM names ("wayland;xcb", each maybe with
// ":options"), or Qt's default; used when Qt said nothing that names one.
std::vector<Tried> AskedPlatforms(const DisplayEnvironment& environment) {
    if (!environment.platform) return {{"xcb", true}};
    std::vector<Tried> asked;
    std::string_view rest = *environment.platform;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        const std::string_view name = entry.substr(0, std::min(entry.find(':'), entry.size()));
        if (!name.empty()) asked.push_back({std::string(name), true});
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return asked;
}

bool IsWayland(std::string_view name) {
    return name.substr(0, 7) == "wayland";
}

// What was missing for one platform.
std::string Reason(const Tried& platform, const DisplayEnvironment& environment) {
    namespace says = words::command;
    if (!platform.installed)
        return says::PlatformNotInstalled(platform.name, IsWayland(platform.name));
    if (platform.name == "xcb")
        return environment.display ? says::XServerUnreachable(*environment.display)
                                   : says::XServerUnnamed();
    if (IsWayland(platform.name))
        return environment.waylandDisplay ? says::WaylandUnreachable(*environment.waylandDisplay)
                                          : says::WaylandUnnamed();
    return says::PlatformFailed(platform.name);
}

} // namespace

DisplayEnvironment DisplayEnvironment::Current() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string NoDisplayLine(const DisplayEnvironment& environment,
                          std::span<const std::string> qtMessages) {
    namespace says = words::command;
    if (environment.NamesNoDisplay()) return says::NoDisplayNamed();

    // The reasons, one a platform tried, then one a display set but not
    // tried, separated by "; ".
    std::vector<Tried> tried = TriedPlatforms(qtMessages);
    if (tried.empty()) tried = AskedPlatforms(environment);
    std::string line;
    for (std::size_t i = 0; i < tried.size(); ++i)
        line += (i == 0 ? "" : "; ") + Reason(tried[i], environment);
    if (environment.platform) line = says::PlatformChosen(*environment.platform, line);

    // The other kind of display, set but not tried.
    const auto triedAny = [&tried](bool wayland) {
        return std::any_of(tried.begin(), tried.end(), [wayland](const Tried& platform) {
            return wayland ? IsWayland(platform.name) : platform.name == "xcb";
        });
    };
    if (environment.display && !triedAny(false))
        line += "; " + says::DisplayNotChosen(*environment.display);
    if (environment.waylandDisplay && !triedAny(true))
        line += "; " + says::WaylandNotChosen(*environment.waylandDisplay,
                                              environment.platform.has_value());
    return says::NoDisplay(line);
}

} // namespace board::ui
