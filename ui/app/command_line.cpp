#include "ui/app/command_line.h"

namespace board::ui {

namespace {

constexpr std::string_view kHelpHint = "; справка: pramiton580 --help";

CommandLine Refuse(std::string line) {
    return {CommandLine::Action::Refuse,
            {},
            "pramiton580: " + std::move(line) + std::string(kHelpHint)};
}

// «name», as the program's Russian lines quote names.
std::string Quoted(std::string_view name) {
    return "«" + std::string(name) + "»";
}

} // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    bool options = true; // until "--"
    for (const std::string_view argument : arguments) {
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && (argument == "--help" || argument == "-h"))
            return {CommandLine::Action::Help, {}, {}};
        if (options && (argument == "--version" || argument == "-V"))
            return {CommandLine::Action::Version, {}, {}};
        // A lone "-" is a name, as for most programs; anything else that
        // begins with "-" is an option, and none other is known.
        if (options && argument.size() > 1 && argument.front() == '-')
            return Refuse("неизвестный параметр " + Quoted(argument));
        if (argument.empty()) return Refuse("пустое имя файла");
        if (!line.file.empty())
            return Refuse("лишний аргумент " + Quoted(argument) +
                          ": открыть можно только один файл, а уже указан " + Quoted(line.file));
        line.file = argument;
    }
    return line;
}

std::string UsageText() {
    return "Использование: pramiton580 [ФАЙЛ]\n"
           "Симулятор учебной одноплатной микро-ЭВМ «Прамитон-580»: процессор с системой\n"
           "команд 8080, параллельный интерфейс, шестнадцатеричная клавиатура, индикатор,\n"
           "светодиоды и переключатели.\n"
           "\n"
           "ФАЙЛ открывается при запуске, как через меню «Файл»:\n"
           "  *.hex, *.ihx  программа в формате Intel HEX\n"
           "  *.p580        файл платы: плата целиком\n"
           "  *.txt         нажатия клавиш или шестнадцатеричные байты, как при вставке\n"
           "\n"
           "Параметры:\n"
           "  -h, --help     показать эту справку и выйти\n"
           "  -V, --version  показать версию и выйти\n"
           "  --             конец параметров: дальше только имя файла, даже если\n"
           "                 оно начинается с «-»\n"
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
    return "pramiton580 " BOARD_VERSION "\n"
           "Copyright 2026 The Прамитон-580 developers. Лицензия MIT.\n";
}

} // namespace board::ui
