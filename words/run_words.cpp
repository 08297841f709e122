/*
 * Words the progress and the end of a run of steps, the step counter, and the messages about
 * breakpoints. Stopped builds the closing message from a verb, a count, an address if there is
 * one, and the text of Reason, whose role in the sentence depends on why the run stopped. Counted
 * nouns go through CountOf with their three Russian forms.
 */
#include "words/run_words.h"

#include "words/numbers.h"
#include "words/phrase.h"

namespace board::words::run {

std::string StepCount(int steps) {
    return CountOf(steps, "команда", "команды", "команд");
}

// The run's own reasons are phrases without a capital or a full stop, since Stopped supplies the
// punctuation. For a refusal or a hint the text of board is returned unchanged; for the other
// reasons board is not read.
std::string Reason(const RunStop& stop, std::string_view board) {
    switch (stop.reason) {
    case StopReason::Refused:
    case StopReason::Hint: return std::string(board);
    case StopReason::Target: return "адрес, до которого шло выполнение";
    case StopReason::Breakpoint: return "точка останова";
    case StopReason::StaysPut: return "команда переходит сама на себя";
    case StopReason::Limit:
        // The count follows "предел в" and so takes the accusative: "команду" here, where
        // StepCount has "команда".
        return Fill("предел в {1}", {CountOf(stop.steps, "команду", "команды", "команд")});
    case StopReason::Stopped: return "остановлено вами";
    }
    return {};
}

// The verb agrees with the count: 21 leaves 1 by ten and 21 by a hundred, giving "Выполнена",
// while 111 leaves 11 by a hundred and gives "Выполнено".
std::string Stopped(const RunStop& stop, std::string_view board) {
    // "Выполнена 1 команда", "Выполнено 2 команды", "Выполнено 21 команда"
    // reads "Выполнена" too.
    const std::string verb =
        stop.steps % 10 == 1 && stop.steps % 100 != 11 ? "Выполнена" : "Выполнено";
    // The board's own refusal or hint is a sentence of its own after the run's.
    const bool boardSays = stop.reason == StopReason::Refused || stop.reason == StopReason::Hint;
    // A negative address means there is none to name. When the board speaks, the pattern has no
    // final full stop, because the board's sentence brings its own.
    if (stop.address < 0)
        return Fill(boardSays ? "{1} {2}, остановка. {3}" : "{1} {2}, остановка: {3}.",
                    {verb, StepCount(stop.steps), Reason(stop, board)});
    return Fill(boardSays ? "{1} {2}, остановка на {3}. {4}" : "{1} {2}, остановка на {3}: {4}.",
                {verb, StepCount(stop.steps), HexAddress(stop.address), Reason(stop, board)});
}

std::string Going(int steps, int limit) {
    return Fill("Выполнено {1} из {2}; Esc — остановить.",
                {StepCount(steps), std::to_string(limit)});
}

// The number stands after a colon, so the noun keeps one form for every count.
std::string CounterShown(int steps) {
    return Fill("Шагов: {1}", {std::to_string(steps)});
}

std::string CounterSpoken(int steps) {
    return Fill("Шагов после «УСТ.АД»: {1}.", {std::to_string(steps)});
}

std::string BreakpointSet(int address, bool set) {
    return Fill(set ? "Точка останова на {1} поставлена." : "Точка останова на {1} снята.",
                {HexAddress(address)});
}

std::string BreakpointsCleared(int count) {
    // Zero has its own sentence, since the other one would report a clearing that did not happen.
    if (count == 0) return "Точек останова нет.";
    return Fill("Сняты все точки останова: {1}.", {CountOf(count, "точка", "точки", "точек")});
}

std::string WithBreakpointMark(std::string_view words) {
    return Fill("Точка останова. {1}", {words});
}

// The address is quoted as it was typed, not reformatted, so the student can recognise the entry.
std::string NoCellForTarget(std::string_view typed) {
    return Fill("По адресу «{1}» нет ячейки памяти: память платы — {2}.", {typed, MemoryRange()});
}

// This sentence and the next begin with a small letter because they continue a line that starts
// with the row and position.
std::string BreakpointNotAnAddress(std::string_view word) {
    return Fill("точка останова — адрес из четырёх шестнадцатеричных цифр, а здесь «{1}».", {word});
}

std::string BreakpointTwice(int address) {
    return Fill("точка останова {1} уже названа выше.", {HexAddress(address)});
}

} // namespace board::words::run
