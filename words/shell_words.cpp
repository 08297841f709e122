/*
 * Puts together the Russian texts for the window title, the questions asked before unsaved bytes
 * are left, the file dialogs, and the outcome of opening, saving and pasting. Fixed texts are
 * returned as they stand; the rest are patterns whose numbered blanks Fill replaces, with counts
 * first given their noun by CountOf. Nothing here keeps state, so the functions can be called in
 * any order. A `why` argument closes its pattern with no full stop after it, so the caller's
 * sentence brings its own.
 */
#include "words/shell_words.h"

#include "words/numbers.h"
#include "words/phrase.h"

namespace board::words::shell {

std::string ProgramName() {
    return "Прамитон-580";
}

std::string TitleWith(std::string_view name) {
    // The string from ProgramName is a temporary that lives until this whole expression ends, so
    // the view Fill gets of it stays valid during the call.
    return Fill("{1} — {2}", {name, ProgramName()});
}

std::string Untitled() {
    return "Без имени";
}

std::string CommandLineRefusal(std::string_view path, std::string_view why) {
    return Fill("pramiton580: {1}: {2}", {path, why});
}

std::string QuitQuestion(std::string_view named) {
    // With no file name the second pattern would be left with a hole before its full stop, so a
    // board without a file gets a sentence of its own.
    if (named.empty()) return "На плате есть несохранённые байты. Сохранить их перед выходом?";
    return Fill("На плате есть байты, которых нет в файле {1}. Сохранить их перед выходом?",
                {named});
}

std::string OpenQuestion(std::string_view named, std::string_view opening) {
    if (named.empty())
        return Fill("На плате есть несохранённые байты. Сохранить их, прежде чем открыть {1}?",
                    {opening});
    // Blanks are numbered by position in the list: here {1} is the board's file and {2} the one to
    // open, while in the shorter sentence {1} is the one to open.
    return Fill("На плате есть байты, которых нет в файле {1}. Сохранить их, прежде чем открыть "
                "{2}?",
                {named, opening});
}

std::string SaveAnswer() {
    return "Сохранить";
}

std::string DiscardAnswer() {
    return "Не сохранять";
}

std::string CancelAnswer() {
    return "Отмена";
}

std::string CloseAnswer() {
    return "Закрыть";
}

std::string OpenTitle() {
    return "Открыть";
}

std::string SaveAsTitle() {
    return "Сохранить как";
}

std::string OpenTaskTitle() {
    return "Открыть задание";
}

std::string Filter(std::string_view name, std::string_view globs) {
    return Fill("{1} ({2})", {name, globs});
}

// The names are picked by position, so a kind added to or moved in the table of file kinds needs
// the same change here.
std::string KindName(int kind) {
    constexpr std::string_view kNames[] = {"Программа Intel HEX", "Нажатия клавиш", "Плата целиком",
                                           "Задание с самопроверкой", "Текст на ассемблере"};
    // Both ends are checked before the cast, as a negative kind would become a huge index. With
    // five names, 4 gives the last one, and 5 or -1 an empty string.
    return kind >= 0 && kind < static_cast<int>(std::size(kNames))
               ? std::string(kNames[static_cast<std::size_t>(kind)])
               : std::string();
}

std::string AnyKnownKindsName() {
    return "Программы, платы и задания";
}

std::string AllFilesFilter() {
    return "Все файлы (*)";
}

std::string FileRefused(std::string_view named, std::string_view why) {
    return Fill("Файл {1} не открыт. {2}", {named, why});
}

std::string KeyedInParts(int bytes, int rowsLeft, int resets) {
    // The row count follows "для" and so takes the genitive: "строки" after one, "строк" for both
    // other forms, unlike the bytes and presses beside it.
    return Fill("В программе {1}, а в листинге оставалось место для {2}, поэтому она набрана по "
                "частям: когда листинг заполнялся, нажималась «СБРОС» ({3}), и набор шёл дальше. "
                "Память хранит все байты.",
                {CountOf(bytes, "байт", "байта", "байт"),
                 CountOf(rowsLeft, "строки", "строк", "строк"),
                 CountOf(resets, "раз", "раза", "раз")});
}

std::string NotSavedBecause(std::string_view named, std::string_view why) {
    return Fill("Файл {1} не сохранён. {2}", {named, why});
}

std::string NotSavedUnreadable(std::string_view named, std::string_view why) {
    return Fill("Файл {1} не сохранён: программа не смогла бы открыть его снова. {2}",
                {named, why});
}

std::string SavedTo(std::string_view named) {
    return Fill("Сохранено в {1}.", {named});
}

std::string PasteRefused(std::string_view why) {
    return Fill("Вставка не выполнена, ничего не нажато. {1}", {why});
}

} // namespace board::words::shell
