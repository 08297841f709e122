// Prints where the controls a student clicks lie in the window, for tools
// that drive the real program from outside (tools/screenshot): one line per
// control, "KEY X Y", where KEY is the control's caption ("0", "УСТ.АД") or,
// for a control without one, its accessible name ("X7"), and X Y the middle
// of the control in client-area pixels when the client area is WIDTH ×
// HEIGHT. The places come from the window's own table and its scaling rule.
//
//   panel_places WIDTH HEIGHT
#include "ui/board/panel_controls.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char* argv[]) {
    using namespace board::ui;
    if (argc != 3) {
        std::fprintf(stderr, "usage: panel_places WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "panel_places: WIDTH and HEIGHT are pixels, above 0\n");
        return 2;
    }
    const Placement at = PlaceIn(width, height);
    for (const ControlRow& row : PanelControls()) {
        if (row.kind != Kind::Button && row.kind != Kind::CheckBox) continue;
        const std::string_view key = row.caption.empty() ? row.words.name : row.caption;
        const PixelRect r = ToPixels(row.rect, at.scale);
        std::printf("%.*s %d %d\n", static_cast<int>(key.size()), key.data(),
                    at.left + r.left + r.width / 2, at.top + r.top + r.height / 2);
    }
    return 0;
}
