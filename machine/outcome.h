// What a key press came to: done, or refused as a whole. A refused press
// changes nothing on the board. The outcome says what was refused and with
// what, as data: the key, the kind, and the address, opcode, register, value
// or display digit involved. The window turns it into words for the student;
// the board itself never prints.
//
//   refusal           key            fields that say what
//   BadDigit          any but Reset  digit (none: the key itself), text
//   NoMemoryCell      WriteByte      address (the latched address)
//   ListingFull       WriteByte      (none)
//   NotExecutable     Step           address (the displayed address)
//   RegisterOverflow  Step           address, opcode, reg, value
//
// A step over an opcode that the board does not execute is done, but carries
// the notice NotExecuted with its address, opcode and length, so the window
// can say why nothing happened.
#pragma once

#include "machine/front_panel.h"
#include "machine/registers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// The key whose operation the outcome belongs to; None for the window's
// opening, which runs the start-up.
enum class Key : uint8_t { None, Digit, SetAddress, WriteByte, Step, Reset };

enum class Refusal : uint8_t {
    None,            // done
    BadDigit,        // a key or a display digit that is not one hex digit
    NoMemoryCell,    // "ЗП" at an address without a memory cell
    ListingFull,     // "ЗП" with 32768 listing rows written since the reset
    NotExecutable,   // "ПУСК" at an address outside 0001h to 0F9FEh
    RegisterOverflow // "ПУСК" whose result leaves -32768 to 32767
};

enum class Notice : uint8_t {
    None,
    NotExecuted // "ПУСК" met an opcode that no handler executes
};

struct Outcome {
    Refusal refusal = Refusal::None;
    Key key = Key::None;
    int address = 0;            // see the table above; also the notice's address
    int16_t opcode = 0;         // RegisterOverflow, NotExecuted
    Register reg = Register::A; // RegisterOverflow: the register that would leave its range
    int32_t value = 0;          // RegisterOverflow: the value it would take
    std::optional<Label> digit; // BadDigit: the display digit; none when the key was not a digit
    std::string text;           // BadDigit: what that digit, or the key, holds
    Notice notice = Notice::None;
    int16_t length = 0; // NotExecuted: the length the step advanced by, 0 or 1

    bool Done() const { return refusal == Refusal::None; }

    bool operator==(const Outcome&) const = default;

    static Outcome Ok(Key key = Key::None) { return Made(Refusal::None, key); }
    static Outcome BadKey(std::string_view keyText) {
        Outcome o = Made(Refusal::BadDigit, Key::Digit);
        o.text = keyText;
        return o;
    }
    static Outcome BadDisplayDigit(Key key, Label digit, std::string_view caption) {
        Outcome o = Made(Refusal::BadDigit, key);
        o.digit = digit;
        o.text = caption;
        return o;
    }
    static Outcome NoMemoryCellAt(int address) {
        Outcome o = Made(Refusal::NoMemoryCell, Key::WriteByte);
        o.address = address;
        return o;
    }
    static Outcome ListingIsFull() { return Made(Refusal::ListingFull, Key::WriteByte); }
    static Outcome NotExecutableAt(int address) {
        Outcome o = Made(Refusal::NotExecutable, Key::Step);
        o.address = address;
        return o;
    }
    static Outcome Overflow(int address, int16_t opcode, Register reg, int32_t value) {
        Outcome o = Made(Refusal::RegisterOverflow, Key::Step);
        o.address = address;
        o.opcode = opcode;
        o.reg = reg;
        o.value = value;
        return o;
    }
    static Outcome NotExecutedAt(int address, int16_t opcode, int16_t length) {
        Outcome o = Made(Refusal::None, Key::Step);
        o.notice = Notice::NotExecuted;
        o.address = address;
        o.opcode = opcode;
        o.length = length;
        return o;
    }

private:
    static Outcome Made(Refusal refusal, Key key) {
        Outcome o;
        o.refusal = refusal;
        o.key = key;
        return o;
    }
};

} // namespace board
