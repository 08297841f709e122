// The simulator: one window, the board's front panel. It takes no command
// line and reads no files: Qt is given only the program's name, so none of
// Qt's own options (-reverse, -style, -stylesheet, -platform ...) act; the
// platform's environment variables still do.
#include "ui/app/program_shell.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kNoDisplay =
    "Прамитон-580: не найден дисплей, на котором можно открыть окно (DISPLAY и WAYLAND_DISPLAY "
    "не заданы или недоступны).\n";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// While the application connects to the display, its messages wait here: if
// the connection fails, the student sees one line instead of the platform's
// advice to reinstall, and the program ends with a failure status.
std::vector<std::pair<QtMsgType, std::string>> startMessages;
QtMessageHandler normalHandler = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    (void)context;
    startMessages.emplace_back(type, message.toStdString());
}

void ReleaseStartMessages() {
    qInstallMessageHandler(normalHandler);
    for (const auto& [type, text] : startMessages) {
        const QMessageLogContext context;
        qt_message_output(type, context, QString::fromStdString(text));
    }
    startMessages.clear();
}

} // namespace

int main(int argc, char* argv[]) {
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::fputs(kNoDisplay, stderr);
        return EXIT_FAILURE;
    }
    static char name[] = "pramiton580";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, nullptr};

    normalHandler = qInstallMessageHandler(HoldStartMessage);
    QApplication app(qtArgc, qtArgv);
    ReleaseStartMessages();

    board::ui::UsePanelStyle();
    // On the heap: the window holds the board's whole memory.
    const auto window = std::make_unique<board::ui::FrontPanelWindow>();
    new board::ui::ProgramShell(window.get()); // the window owns its shell
    window->show();
    return QApplication::exec();
}
