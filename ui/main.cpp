// The simulator: one window, the board's front panel. No arguments, no files.
#include "ui/front_panel_window.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    board::ui::UsePanelStyle();
    // On the heap: the window holds the board's whole memory.
    const auto window = std::make_unique<board::ui::FrontPanelWindow>();
    window->show();
    return QApplication::exec();
}
