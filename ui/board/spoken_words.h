// What a screen reader says after each press: one Russian sentence that
// says what the press changed, so that a student who cannot see the panel
// hears the result without moving the focus (the status line says it). All of
// this wording lives here, beside the status line's (refusal_text.h).
//
//   press        sentence
//   a digit      the data field: "Данные 0 0 3 E."
//   УСТ.АД       the new address: "Адрес 0800."
//   ЗП           the byte, where, the next address:
//                "Записано 3E по адресу 0800, следующий адрес 0801."
//   ПУСК         the instruction and what it changed:
//                "MVI A,89h: A = 89, N = 2, адрес 0802.", with the LEDs when
//                they change and the byte IN read from the switches
//   СБРОС        what it cleared
//   refused      the status line's whole message; a hint likewise
//
// The board state read aloud on demand, and what undo and redo restored, are
// said here too.
#pragma once

#include "history/press_history.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/outcome.h"
#include "ui/board/refusal_text.h"

#include <QString>

#include <array>
#include <string>

namespace board::ui {

// What the sentences compare: the board as the student sees it at one
// moment, and the last instruction's fields.
struct Glance {
    std::array<std::string, kLabelCount> captions; // by Label
    std::array<bool, 8> lit{};                     // the LEDs, bit 7 first
    std::array<bool, 8> switches{};                // X7 first
    int latched = 0;                               // the address "ЗП" writes at
    int16_t opcode = 0;
    int16_t second = 0;
    int16_t third = 0;
    int16_t controlWord = 0;
};

Glance GlanceAt(const Board& board);

// The sentence for one press that was done: what it changed from `before`
// to `after`. A refused press or a hint says the report's message.
QString SpokenPress(board::Press press, const Outcome& outcome, const Glance& before,
                    const Glance& after);

// The whole board read aloud: the address and data fields, the registers,
// N, РУС ПВВ, which LEDs are lit and which switches are on.
QString SpokenBoard(const Glance& now);

// Undo and redo: which key's press was taken back (`undone`) or made again,
// and the address and data fields as they now stand, and the LEDs when they
// went on or off since `before`, as a step says them. A step of many presses
// (a paste, an opened program) says how many it held; a whole board put in
// place of the one before (opened) says that.
QString SpokenStep(const HistoryStep& step, bool undone, const Glance& before, const Glance& now);

// The address and data fields as they stand: "адрес 0800, данные 0 0 3 E".
QString SpokenFields(const Glance& now);

// A run of presses made at once (a paste, an opened program): how many took
// effect, and where the board stands; or which press was refused and why.
QString SpokenRun(const QString& what, int done, int total, const Outcome& last, const Glance& now);

} // namespace board::ui
