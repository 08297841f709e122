// Cost of resizing the window: the first resize to 1920 × 1080 (maximising on
// a projector), then steps of a few pixels, as when the student drags the
// window's corner. Each resize is timed from the request until the window has
// laid itself out and repainted. Run it on the offscreen platform or on an X
// server; prints milliseconds.
//
//   QT_QPA_PLATFORM=offscreen panel_resize_bench
#include "ui/app/desktop_identity.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

double TimedResize(QWidget& window, int width, int height) {
    QElapsedTimer clock;
    clock.start();
    window.resize(width, height);
    window.repaint(); // lays out and paints the whole client area now
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    auto window = std::make_unique<board::ui::FrontPanelWindow>();
    window->show();
    QCoreApplication::processEvents();

    std::printf("open at %dx%d\n", window->width(), window->height());
    std::printf("resize to 1920x1080: %7.3f ms\n", TimedResize(*window, 1920, 1080));

    // Dragging the corner back towards the laptop size, 8 pixels a step.
    double total = 0;
    double slowest = 0;
    int steps = 0;
    for (int width = 1912, height = 1076; width >= 1366; width -= 8, height -= 4, ++steps) {
        const double t = TimedResize(*window, width, height);
        total += t;
        slowest = std::max(slowest, t);
    }
    std::printf("drag, %d steps: mean %7.3f ms, slowest %7.3f ms\n", steps, total / steps, slowest);
    return 0;
}
