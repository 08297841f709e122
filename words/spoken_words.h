// What a screen reader says after each press: one Russian sentence that says
// what the press changed, so that a student who cannot see the panel hears
// the result without moving the focus. The board read aloud on demand, what
// undo and redo restored, and what a run of presses (a paste, an opened
// file) came to are said here too.
//
//   press        sentence
//   a digit      the data field: "Данные 0 0 3 E."
//   УСТ.АД       the new address: "Адрес 0800."
//   ЗП           the byte, where, the next address:
//                "Записано 3E по адресу 0800, следующий адрес 0801."
//   ПУСК         the instruction and what it changed:
//                "MVI A,89h: A = 89, N = 2, адрес 0802.", with the LEDs when
//                they change and the byte IN read from the switches
//   СБРОС        what it cleared: the rows kRowsClearedByReset says
//   refused      the refusal's whole sentence; a hint likewise
//                (press_words.h)
#pragma once

#include "history/press_history.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/outcome.h"

#include <array>
#include <string>
#include <string_view>

namespace board::words {

// What the sentences compare: the board as the student sees it at one
// moment, and the last instruction's fields. Plain data, a copy of the parts
// of a Board the sentences read.
struct Glance {
    std::array<std::string, kLabelCount> captions; // by Label
    std::array<bool, 8> lit{};                     // the LEDs, bit 7 first
    std::array<bool, 8> switches{};                // X7 first
    int latched = 0;                               // the address "ЗП" writes at
    int16_t opcode = 0;
    int16_t second = 0;
    int16_t third = 0;
    int16_t controlWord = 0;
    int steps = 0; // presses of "ПУСК" since "УСТ.АД"

    bool operator==(const Glance&) const = default;
};

Glance GlanceAt(const Board& board);

// The sentence for one press: what it changed from `before` to `after`; a
// refused press or a hint says the refusal's or the hint's sentence.
std::string SpokenPress(Press press, const Outcome& outcome, const Glance& before,
                        const Glance& after);

// The whole board read aloud: the address and data fields, the registers,
// N, РУС ПВВ, which LEDs are lit and which switches are on.
std::string SpokenBoard(const Glance& now);

// The address and data fields as they stand: "адрес 0800, данные 0 0 3 E".
std::string SpokenFields(const Glance& now);
// " Светодиоды: …." when the lit LEDs changed from `before`, else nothing: the
// end a step's sentence and a run's have then.
std::string SpokenLedChange(const Glance& before, const Glance& now);

// Undo and redo: which key's press was taken back (`undone`) or made again,
// the address and data fields as they now stand, and the LEDs when they went
// on or off since `before`, as a step says them. A step of many presses
// (a paste, an opened program) says how many it held; a whole board put in
// place of the one before (opened) says that. With no step to take back or
// make again, NothingToTake says so.
std::string SpokenStep(const HistoryStep& step, bool undone, const Glance& before,
                       const Glance& now);
std::string NothingToTake(bool undo);

// A run of presses made at once: a paste, or a file opened (`named` it, as
// the window shows its name). What the status line shows when a press of it
// was refused, which (1-based, of `total`, the key's caption) and why; what
// is said after it: how many presses took effect and where the board stands,
// or where it stopped.
struct RunOf {
    enum class Kind : uint8_t { Paste, File } kind = Kind::Paste;
    std::string named; // the file, for Kind::File

    static RunOf Paste() { return {}; }
    static RunOf File(std::string_view named) { return {Kind::File, std::string(named)}; }
};
std::string RunStopped(const RunOf& run, int press, int total, std::string_view key,
                       std::string_view why);
std::string SpokenRun(const RunOf& run, int done, int total, const Outcome& last,
                      const Glance& now);

// A whole board opened from `named`, and where it stands.
std::string SpokenBoardOpened(std::string_view named, const Glance& now);

} // namespace board::words
