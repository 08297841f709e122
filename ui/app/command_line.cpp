/*
 * Turns the program's arguments into a CommandLine holding one action and its names, and builds
 * the help and version texts. ReadCommandLine goes through the arguments once, left to right, and
 * then checks what can be judged only at the end, such as options that need each other. The first
 * error met ends the reading through Refuse, whose result carries the whole message. Nothing is
 * printed or opened here; that is left to the caller.
 */
#include "ui/app/command_line.h"

#include "words/phrase.h"
#include "words/task_words.h"

namespace board::ui {

namespace {

constexpr std::string_view kHelpHint = "; справка: pramiton580 --help";

// A line that only does `action`: prints the help or the version.
CommandLine Only(CommandLine::Action action) {
    // A fresh line, so files and options read earlier do not come along with the action.
    CommandLine line;
    line.action = action;
    return line;
}

CommandLine Refuse(std::string why) {
    CommandLine line = Only(CommandLine::Action::Refuse);
    // `why` comes without a closing stop, as the hint continues the sentence: "pramiton580: пустое
    // имя файла; справка: pramiton580 --help".
    line.refusal = "pramiton580: " + std::move(why) + std::string(kHelpHint);
    return line;
}

// «name», as the program's Russian lines quote names.
std::string Quoted(std::string_view name) {
    return "«" + std::string(name) + "»";
}

} // namespace

// The options of the task commands, and what they add to a line.
enum class Mode { None, Check, StudentCopy };

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
    using words::Fill;
    namespace says = words::task;
    CommandLine line;
    // Once false, the option tests below are all passed over, so "-- --check" opens a file named
    // "--check".
    bool options = true; // until "--"
    Mode mode = Mode::None;
    std::string_view modeOption;
    // Keeps the spelling the user typed, for the messages after the loop; being non-empty also
    // marks the option as seen.
    std::string_view outputOption; // "-o" or "--output" once seen
    bool outputNext = false;       // the next argument is -o's file
    std::vector<std::string> names;
    for (const std::string_view argument : arguments) {
        // Must come before the option tests: whatever follows "-o" is its file, even "--" or
        // "--help".
        if (outputNext) {
            if (argument.empty()) return Refuse("пустое имя файла");
            line.output = argument;
            outputNext = false;
            continue;
        }
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // Returns at once, so later arguments are not looked at, but an error before this point
        // has already been refused.
        if (options && (argument == "--help" || argument == "-h"))
            return Only(CommandLine::Action::Help);
        if (options && (argument == "--version" || argument == "-V"))
            return Only(CommandLine::Action::Version);
        if (options && (argument == "--check" || argument == "--student-copy")) {
            // A repeated option and two different ones get different messages: "--check --check"
            // is the first case, "--check --student-copy" the second.
            if (mode != Mode::None)
                return Refuse(
                    Fill(argument == modeOption ? says::kOptionTwice : says::kOptionsTogether,
                         {modeOption, argument}));
            // A name read before the mode option has already gone to line.file as the file to
            // open, so the mode has to come before its names: "--check a b" is read, "a --check b"
            // is refused.
            if (!line.file.empty())
                return Refuse(Fill(says::kOptionWithFile, {argument, line.file}));
            mode = argument == "--check" ? Mode::Check : Mode::StudentCopy;
            modeOption = argument;
            continue;
        }
        if (options && argument == "--json") {
            // Only repetition is checked here; "--json" may stand before "--check", so whether
            // they go together is settled after the loop.
            if (line.json) return Refuse(Fill(says::kOptionTwice, {argument}));
            line.json = true;
            continue;
        }
        if (options && (argument == "-o" || argument == "--output")) {
            // Both spellings count as one option: "-o a --output b" is refused, and the message
            // names the second.
            if (!outputOption.empty()) return Refuse(Fill(says::kOptionTwice, {argument}));
            outputOption = argument;
            outputNext = true;
            continue;
        }
        // A lone "-" is a name, as for most programs; anything else that
        // begins with "-" is an option, and none other is known.
        if (options && argument.size() > 1 && argument.front() == '-')
            return Refuse("неизвестный параметр " + Quoted(argument));
        // An empty argument gets past the option test above, which asks for more than one
        // character, and after "--" that test is skipped altogether.
        if (argument.empty()) return Refuse("пустое имя файла");
        // With a mode set, names are gathered in order and counted after the loop; without one, a
        // second name is refused right away.
        if (mode != Mode::None) {
            names.emplace_back(argument);
            continue;
        }
        if (!line.file.empty())
            return Refuse("лишний аргумент " + Quoted(argument) +
                          ": открыть можно только один файл, а уже указан " + Quoted(line.file));
        line.file = argument;
    }
    // The arguments ended just after "-o". This is told before the checks on which options belong
    // together.
    if (outputNext) return Refuse(Fill(says::kOutputNeedsName, {outputOption}));
    if (line.json && mode != Mode::Check)
        return Refuse(Fill(says::kOptionOnlyWith, {"--json", "--check"}));
    if (!outputOption.empty() && mode != Mode::StudentCopy)
        return Refuse(Fill(says::kOptionOnlyWith, {outputOption, "--student-copy"}));
    switch (mode) {
    // The action stays as CommandLine sets it by default, and the file may be empty.
    case Mode::None: return line;
    case Mode::Check:
        if (names.empty()) return Refuse(std::string(says::kCheckNeedsTask));
        // A check needs the task and at least one file. From "t a b" the task is t and the files
        // are a and b.
        if (names.size() == 1) return Refuse(Fill(says::kCheckNeedsFiles, {names[0]}));
        line.action = CommandLine::Action::Check;
        line.task = names[0];
        line.files.assign(names.begin() + 1, names.end());
        return line;
    case Mode::StudentCopy:
        if (names.empty()) return Refuse(std::string(says::kCopyNeedsTask));
        // The surplus name goes first into the message, then the task already given.
        if (names.size() > 1) return Refuse(Fill(says::kCopyOneTask, {names[1], names[0]}));
        line.action = CommandLine::Action::StudentCopy;
        line.task = names[0];
        return line;
    }
    return line;
}

std::string UsageText() {
    // Starting from a std::string makes each "+" join strings. BOARD_DOC_DIR must be a string
    // literal, since further down it stands directly between two others.
    return "Использование: pramiton580 [ФАЙЛ]\n" + std::string(words::task::kUsageTaskSynopsis) +
           "Симулятор учебной одноплатной микро-ЭВМ «Прамитон-580»: процессор с системой\n"
           "команд 8080, параллельный интерфейс, шестнадцатеричная клавиатура, индикатор,\n"
           "светодиоды и переключатели.\n"
           "\n"
           "ФАЙЛ открывается при запуске, как через меню «Файл»:\n"
           "  *.hex, *.ihx  программа в формате Intel HEX\n"
           "  *.p580        файл платы: плата целиком\n"
           "  *.txt         нажатия клавиш или шестнадцатеричные байты, как при вставке\n"
           "  *.p580task    задание с самопроверкой: на панели рядом с платой\n"
           "\n"
           "Параметры:\n"
           "  -h, --help     показать эту справку и выйти\n"
           "  -V, --version  показать версию и выйти\n"
           "  --             конец параметров: дальше только имя файла, даже если\n"
           "                 оно начинается с «-»\n"
           "\n" +
           words::Fill(words::task::kUsageTasks, {BOARD_DOC_DIR}) +
           "\n"
           "Код возврата: 0 — окно закрыто; 1 — не удалось открыть окно (нет дисплея);\n"
           "2 — неверные аргументы.\n"
           "\n"
           "Окружение: DISPLAY (X11), WAYLAND_DISPLAY (Wayland), QT_QPA_PLATFORM\n"
           "(платформа Qt: xcb, wayland).\n"
           "\n"
           "Руководство: " BOARD_DOC_DIR "/guide.ru.md; man pramiton580;\n"
           "в программе — меню «Справка».\n";
}

std::string VersionText() {
    // BOARD_VERSION is joined to its neighbours at compile time, so it too must be defined as a
    // quoted string.
    return "pramiton580 " BOARD_VERSION "\n"
           "Copyright 2026 The Прамитон-580 developers. Лицензия MIT.\n";
}

} // namespace board::ui
