// A run of 100 000 presses of "ПУСК" on the real window, with the shell and
// the memory window open: from F5 to the window having drawn the board and
// said why the run stopped, and the undo that takes the whole run back. The
// aim: at most 1 s for the run, also with a screen reader listening (run it
// under ui/bench/with_screen_reader.sh). The core's own figure for the same
// run is BM_RunOfStepsWithHistory in bench/core_bench.
//
//   QT_QPA_PLATFORM=offscreen run_bench
#include "keypad/step_run.h"
#include "ui/app/desktop_identity.h"
#include "ui/app/program_shell.h"
#include "ui/board/front_panel_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// At 0800h: JMP 0803h; JMP 0800h: two jumps that never stand still.
std::vector<board::Press> TwoJumps() {
    std::vector<board::Press> presses;
    board::AppendAddressPresses(presses, 0x0800);
    for (int byte : {0xC3, 0x03, 0x08, 0xC3, 0x00, 0x08})
        board::AppendBytePresses(presses, byte);
    board::AppendAddressPresses(presses, 0x0800);
    return presses;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    auto window = std::make_unique<board::ui::FrontPanelWindow>();
    auto* shell = new board::ui::ProgramShell(window.get()); // the window owns it
    window->show();
    QApplication::processEvents();
    shell->Action(QStringLiteral("Память"))->trigger();
    const std::vector<board::Press> program = TwoJumps();
    window->RunAsOne(program);
    QApplication::processEvents();

    std::optional<board::RunStop> stopped;
    QObject::connect(window.get(), &board::ui::FrontPanelWindow::runStopped,
                     [&stopped](const board::RunStop& stop) { stopped = stop; });
    QElapsedTimer clock;
    clock.start();
    shell->Action(QStringLiteral("Выполнить до останова"))->trigger();
    while (!stopped)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // the repaint
    const double run = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    window->Undo();
    QApplication::processEvents();
    const double undo = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("a run of %d presses of ПУСК: %.1f ms (aim: at most 1000); its undo: %.1f ms\n",
                stopped->steps, run, undo);
    return 0;
}
