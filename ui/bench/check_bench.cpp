// "Проверить" on a task of 200 cases of 100 000 presses each, on the real
// window with its shell: how long the window takes to answer while the check
// goes on. A timer asks for an answer every 5 ms, and each answer's wait
// beyond that is measured, from the click on "Проверить" to the results
// drawn. The aim: the slowest answer at most 100 ms, also with a screen
// reader listening (run it under ui/bench/with_screen_reader.sh).
//
//   QT_QPA_PLATFORM=offscreen check_bench
#include "ui/app/desktop_identity.h"
#include "ui/app/program_shell.h"
#include "ui/board/front_panel_window.h"
#include "ui/tasks/task_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kCases = 200;
constexpr int kAskEveryMs = 5;

// At 0800h: INR B; DCR B; JMP 0800h: each case runs to its limit.
std::vector<board::Press> Loop() {
    std::vector<board::Press> presses;
    board::AppendAddressPresses(presses, 0x0800);
    for (int byte : {0x04, 0x05, 0xC3, 0x00, 0x08})
        board::AppendBytePresses(presses, byte);
    return presses;
}

QByteArray LongTask() {
    QByteArray text = "pramiton580-task 1\ntitle Долгая проверка\ntext Цикл без конца.\n"
                      "start 0800\nlimit 100000\n";
    for (int i = 1; i <= kCases; ++i)
        text += "case Случай " + QByteArray::number(i) + "\nexpect A 0\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.p580task"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(LongTask()) < 0) return 1;
    file.close();

    auto window = std::make_unique<board::ui::FrontPanelWindow>();
    auto* shell = new board::ui::ProgramShell(window.get()); // the window owns it
    window->show();
    QApplication::processEvents();
    const std::vector<board::Press> program = Loop();
    window->RunAsOne(program);
    if (!shell->OpenFile(path) || shell->TaskView() == nullptr) return 1;
    board::ui::TaskPanel* panel = shell->TaskView();
    QApplication::processEvents();

    QElapsedTimer clock;
    std::vector<qint64> waits;
    qint64 asked = 0;
    QTimer ask;
    ask.setInterval(kAskEveryMs);
    QObject::connect(&ask, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        waits.push_back(std::max<qint64>(0, now - asked - qint64{kAskEveryMs} * 1000000));
        asked = now;
    });
    clock.start();
    ask.start();
    panel->Check();
    // The click's own answer: the time Check() kept the window.
    const qint64 click = clock.nsecsElapsed();
    asked = click;
    while (panel->Checking())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // the results drawn
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ask.stop();
    std::printf("the click kept the window %.1f ms, the results' drawing %.1f ms\n",
                static_cast<double>(click) / 1e6,
                waits.empty() ? 0.0 : static_cast<double>(waits.back()) / 1e6);
    waits.push_back(click);
    const qint64 slowest = waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
    std::sort(waits.begin(), waits.end());
    const qint64 median = waits[waits.size() / 2];
    std::printf("check of %d cases: %.0f ms, %zu answers, slowest %.1f ms, median %.2f ms "
                "(aim: slowest at most 100 ms)\n",
                kCases, total, waits.size(), static_cast<double>(slowest) / 1e6,
                static_cast<double>(median) / 1e6);
    return panel->LastCheck() && panel->LastCheck()->Run() == kCases ? 0 : 1;
}
