// The simulator: one window, the board's front panel, with the program
// around it. Its command line is read before anything of Qt exists
// (command_line.h): --help and --version need no display, a bad argument
// ends the program with status 2, and Qt is given only the program's name,
// so none of Qt's own options (-platform, -style, -reverse ...) ever act; the
// platform's environment variables still do. Qt's own dialogs speak Russian
// (qt_words.h). A file named on the command line opens once the window
// shows, by the bytes of its name.
#include "ui/app/command_line.h"
#include "ui/app/desktop_identity.h"
#include "ui/app/display_problem.h"
#include "ui/app/program_shell.h"
#include "ui/app/qt_words.h"
#include "ui/app/source_commands.h"
#include "ui/app/task_commands.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// While the application connects to the display, Qt's messages wait here: if
// the connection fails, the student sees one line that says what is missing,
// instead of the platform's advice to reinstall, and the program ends with
// its no-display status.
std::vector<std::pair<QtMsgType, std::string>> startMessages;
QtMessageHandler normalHandler = nullptr;

void SayNoDisplay(std::span<const std::string> qtMessages) {
    const std::string line =
        board::ui::NoDisplayLine(board::ui::DisplayEnvironment::Current(), qtMessages);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    (void)context;
    startMessages.emplace_back(type, message.toStdString());
    if (type == QtFatalMsg) {
        std::vector<std::string> texts;
        for (const auto& held : startMessages)
            texts.push_back(held.second);
        SayNoDisplay(texts);
        std::_Exit(board::ui::kNoDisplayStatus);
    }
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
    using board::ui::CommandLine;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine command = board::ui::ReadCommandLine(arguments);
    // The commands without a window run in the core and end before Qt
    // starts. A closed pipe on standard output fails their writes, which they
    // report with status 2, instead of ending the program unheard by SIGPIPE.
    switch (command.action) {
    case CommandLine::Action::Check:
    case CommandLine::Action::StudentCopy:
    case CommandLine::Action::Fill:
    case CommandLine::Action::Assemble:
    case CommandLine::Action::Disassemble: std::signal(SIGPIPE, SIG_IGN); break;
    default: break;
    }
    switch (command.action) {
    case CommandLine::Action::Help: std::fputs(board::ui::UsageText().c_str(), stdout); return 0;
    case CommandLine::Action::Version:
        std::fputs(board::ui::VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Check:
        return board::ui::RunCheckCommand(command.task, command.files, command.format, std::cout,
                                          std::cerr);
    case CommandLine::Action::StudentCopy:
        return board::ui::RunStudentCopyCommand(command.task, command.output, std::cout, std::cerr);
    case CommandLine::Action::Fill:
        return board::ui::RunFillCommand(command.task, command.files.at(0), command.output,
                                         std::cout, std::cerr);
    case CommandLine::Action::Assemble:
        return board::ui::RunAssembleCommand(command.input, command.output, command.listing,
                                             std::cout, std::cerr);
    case CommandLine::Action::Disassemble:
        return board::ui::RunDisassembleCommand(command.input, command.output, std::cout,
                                                std::cerr);
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n", command.refusal.c_str());
        return board::ui::kBadArgumentsStatus;
    case CommandLine::Action::Run: break;
    }

    if (board::ui::DisplayEnvironment::Current().NamesNoDisplay()) {
        SayNoDisplay({});
        return board::ui::kNoDisplayStatus;
    }
    static char name[] = "pramiton580";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, nullptr};

    normalHandler = qInstallMessageHandler(HoldStartMessage);
    QApplication app(qtArgc, qtArgv);
    ReleaseStartMessages();
    // Qt's own dialogs in Russian, as the rest of the program.
    board::ui::UseRussianQtWords();

    board::ui::SetUpProgramLook();
    // On the heap: the window holds the board's whole memory.
    const auto window = std::make_unique<board::ui::FrontPanelWindow>();
    auto* shell = new board::ui::ProgramShell(window.get()); // the window owns its shell
    window->show();
    // The name as the system gave it: bytes that are no UTF-8 reach open() unchanged.
    if (!command.file.empty()) shell->OpenAtStart(command.file);
    return QApplication::exec();
}
