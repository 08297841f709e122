/*
 * Builds the texts that the command line shows and prints nothing itself: each function returns a
 * new string. Most go through Fill, which puts the list's first value at {1}, the second at {2}
 * and so on, wherever the marks stand in the text. The display functions are made to nest: a
 * clause such as XServerUnnamed has neither the program's name nor a full stop, PlatformChosen can
 * put the setting before it, and NoDisplay adds the name in front and the stop at the end.
 */
#include "words/command_words.h"

#include "words/phrase.h"
#include "words/source_words.h"
#include "words/task_words.h"

namespace board::words::command {

// The reason is followed by "; справка", so it must be a clause without a full stop.
// Refused(UnknownOption("-x")) gives "pramiton580: неизвестный параметр «-x»; справка: pramiton580
// --help".
std::string Refused(std::string_view why) {
    return Fill("pramiton580: {1}; справка: pramiton580 --help", {why});
}

std::string EmptyName() {
    return "пустое имя файла";
}

std::string UnknownOption(std::string_view option) {
    return Fill("неизвестный параметр «{1}»", {option});
}

// Both arguments are plain views, so swapping them still compiles but blames the wrong file: the
// refused name comes first, the accepted one second.
std::string SecondFile(std::string_view extra, std::string_view first) {
    return Fill("лишний аргумент «{1}»: открыть можно только один файл, а уже указан «{2}»",
                {extra, first});
}

// The marks stand in the order 1, 4, 2, 5, 3, so a new value belongs at the end of the list, where
// it renumbers nothing. No line break follows {1} or {4}: those texts must bring their own, or the
// next line runs on. The inner Fill's result is a temporary that lives until the whole return
// expression is done, long enough for the outer call to read it.
std::string Usage(std::string_view docFolder) {
    return Fill("Использование: pramiton580 [ФАЙЛ]\n"
                "{1}"
                "Симулятор учебной одноплатной микро-ЭВМ «Прамитон-580»: процессор с системой\n"
                "команд 8080, параллельный интерфейс, шестнадцатеричная клавиатура, индикатор,\n"
                "светодиоды и переключатели.\n"
                "\n"
                "ФАЙЛ открывается при запуске, как через меню «Файл»:\n"
                "  *.hex, *.ihx  программа в формате Intel HEX\n"
                "  *.p580        файл платы: плата целиком\n"
                "  *.p580task    задание с самопроверкой: на панели рядом с платой\n"
                "  *.txt         нажатия клавиш или шестнадцатеричные байты, как при вставке\n"
                "{4}"
                "\n"
                "Параметры:\n"
                "  -h, --help     показать эту справку и выйти\n"
                "  -V, --version  показать версию и выйти\n"
                "  --             конец параметров: дальше только имя файла, даже если\n"
                "                 оно начинается с «-»\n"
                "\n"
                "{2}"
                "\n"
                "{5}"
                "\n"
                "Код возврата: 0 — окно закрыто; 1 — не удалось открыть окно (нет дисплея);\n"
                "2 — неверные аргументы.\n"
                "\n"
                "Окружение: DISPLAY (X11), WAYLAND_DISPLAY (Wayland), QT_QPA_PLATFORM\n"
                "(платформа Qt: xcb, wayland).\n"
                "\n"
                "Руководство: {3}/guide.ru.md; man pramiton580;\n"
                "в программе — меню «Справка».\n",
                {task::kUsageTaskSynopsis, Fill(task::kUsageTasks, {docFolder}), docFolder,
                 source::kUsageSourceFile, source::kUsageSourceCommands,
                 source::kUsageSourceSynopsis});
}

std::string Version(std::string_view version) {
    return Fill("pramiton580 {1}\n"
                "Copyright 2026 The Прамитон-580 developers. Лицензия MIT.\n",
                {version});
}

std::string NoDisplay(std::string_view reasons) {
    return Fill("pramiton580: не найден дисплей для окна: {1}.", {reasons});
}

std::string NoDisplayNamed() {
    return NoDisplay("не заданы ни DISPLAY (X11), ни WAYLAND_DISPLAY (Wayland)");
}

// Joins with ", а", so the reasons must start as a clause: "xcb" with XServerUnnamed() gives
// "QT_QPA_PLATFORM=xcb, а X-сервер не указан: DISPLAY не задан".
std::string PlatformChosen(std::string_view platform, std::string_view reasons) {
    return Fill("QT_QPA_PLATFORM={1}, а {2}", {platform, reasons});
}

// The caller decides `wayland`; the platform's name is not looked at here. The flag only adds the
// package to install.
std::string PlatformNotInstalled(std::string_view platform, bool wayland) {
    if (wayland)
        return Fill("модуль платформы Qt «{1}» не установлен (пакет qt6-wayland)", {platform});
    return Fill("модуль платформы Qt «{1}» не установлен", {platform});
}

std::string XServerUnreachable(std::string_view display) {
    return Fill("X-сервер DISPLAY={1} недоступен", {display});
}

std::string XServerUnnamed() {
    return "X-сервер не указан: DISPLAY не задан";
}

std::string WaylandUnreachable(std::string_view display) {
    return Fill("композитор Wayland WAYLAND_DISPLAY={1} недоступен", {display});
}

std::string WaylandUnnamed() {
    return "композитор Wayland не найден: WAYLAND_DISPLAY не задан";
}

std::string PlatformFailed(std::string_view platform) {
    return Fill("платформа Qt «{1}» не запустилась", {platform});
}

std::string DisplayNotChosen(std::string_view display) {
    return Fill("DISPLAY={1} задан, но QT_QPA_PLATFORM не выбирает X11 (xcb)", {display});
}

// With QT_QPA_PLATFORM unset the clause can tell the user what to set; when it is set, it only
// says that the choice leaves Wayland out.
std::string WaylandNotChosen(std::string_view display, bool platformSet) {
    if (platformSet)
        return Fill("WAYLAND_DISPLAY={1} задан, но QT_QPA_PLATFORM не выбирает Wayland", {display});
    return Fill("WAYLAND_DISPLAY={1} задан: для Wayland задайте QT_QPA_PLATFORM=wayland",
                {display});
}

} // namespace board::words::command
