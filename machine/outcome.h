// What a key press came to: done, or refused as a whole. A refused press
// changes nothing on the board; its message is one line in Russian that tells
// the student which key, which address or value, the allowed range, and what
// to do next. The window shows it; the board itself never prints.
#pragma once

#include <string>
#include <utility>

namespace board {

enum class Refusal {
    None,            // done
    BadDigit,        // a key or a display digit that is not one hex digit
    NoMemoryCell,    // "ЗП" at an address without a memory cell
    ListingFull,     // "ЗП" with 32768 listing rows written since the reset
    NotExecutable,   // "ПУСК" at an address outside 0001h to 0F9FEh
    RegisterOverflow // "ПУСК" whose result leaves -32768 to 32767
};

struct Outcome {
    Refusal refusal = Refusal::None;
    std::string message; // empty when done

    bool Done() const { return refusal == Refusal::None; }

    static Outcome Ok() { return {}; }
    static Outcome Refuse(Refusal why, std::string text) { return {why, std::move(text)}; }
};

} // namespace board
