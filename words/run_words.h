// The sentences of runs of "ПУСК" and of breakpoints: what a run says when it
// stops, what it says while it goes on, the step counter, and why a saved
// board's breakpoints are refused. Whole sentences with numbered blanks for
// Fill (phrase.h); the numbers are written by numbers.h.
#pragma once

#include "keypad/step_run.h"

#include <string>
#include <string_view>

namespace board::words::run {

// "612 команд", "1 команда", "3 команды".
std::string StepCount(int steps);

// Why a run stopped, as the end of its sentence: "точка останова". A refused
// press and a hint say the board's own sentence instead (`board`).
std::string Reason(const RunStop& stop, std::string_view board);

// The one sentence said and shown when a run stops:
// "Выполнено 612 команд, остановка на 0812h: точка останова."; a refusal or
// a hint follows as the board's own sentence: "Выполнена 1 команда,
// остановка на 0FA00h. «ПУСК» не выполнено: …"
std::string Stopped(const RunStop& stop, std::string_view board);

// While a long run goes on: "Выполнено 20000 команд из 100000 возможных; Esc —
// остановить."
std::string Going(int steps, int limit);

// The step counter beside the board, and in the board read aloud.
std::string CounterShown(int steps);  // "Шагов: 12"
std::string CounterSpoken(int steps); // "Шагов после «УСТ.АД»: 12."

// A breakpoint set or cleared, and all cleared.
std::string BreakpointSet(int address, bool set);
std::string BreakpointsCleared(int count);
inline constexpr std::string_view kNoPlaceForBreakpoint =
    "Точку останова ставят на строку листинга или ячейку окна «Память»: выберите её.";
// A listing row's description when a breakpoint is set at its address:
// "Точка останова. MVI A,89h".
std::string WithBreakpointMark(std::string_view words);

// The dialog of "Выполнить до адреса…".
inline constexpr std::string_view kRunToTitle = "Выполнить до адреса";
inline constexpr std::string_view kRunToAddress = "&Адрес (1–4 шестнадцатеричные цифры):";
inline constexpr std::string_view kRunToLimit = "&Не больше команд:";
// The dialog's buttons.
inline constexpr std::string_view kRunToRun = "Выполнить";
inline constexpr std::string_view kRunToCancel = "Отмена";
std::string NoCellForTarget(std::string_view typed);

// Reading a saved board's breakpoints, after "Строка 3, позиция 7: ".
std::string BreakpointNotAnAddress(std::string_view word);
std::string BreakpointTwice(int address);

} // namespace board::words::run
