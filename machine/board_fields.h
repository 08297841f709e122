// Every field of the board that holds one value, in one table: "Авто", the
// machine state's fields, the captions, the LED pictures, the switches and
// the number of listing rows, in the order a saved board lists them. The
// press history keeps what a step changed of them, and the board file writes
// and reads them, by this table: a field added to the board is added here
// once. (Memory, the keyed marks and the listing's rows are kept cell by cell
// and row by row beside it.)
//
//   place        where the value lives             undo and redo
//   Auto         the "Авто" box                    never: the student's
//   Machine      a 16-bit field of MachineState    yes
//   AddressText  MachineState::AddressText         yes
//   Caption      a caption, as text                yes
//   Picture      Image1(index) visible (LED dark)  yes
//   Switch       a switch, 0 or 1                  never: the student's
//   Rows         the number of listing rows        yes, with the rows
//   ShownRow     the row the list shows            yes
//   StepCount    presses of "ПУСК" since "УСТ.АД"  yes
//
// The last two are the window's, not the board's: a saved board does not
// hold them (opening one shows the row the last "ЗП" wrote, and counts from
// 0).
#pragma once

#include "machine/board.h"
#include "machine/front_panel.h"
#include "machine/machine_state.h"

#include <cstdint>
#include <string_view>

namespace board {

enum class FieldPlace : uint8_t {
    Auto,
    Machine,
    AddressText,
    Caption,
    Picture,
    Switch,
    Rows,
    ShownRow,
    StepCount
};

// How a field's value is written in a saved board.
enum class FieldForm : uint8_t {
    Flag,         // 0 or 1
    Decimal,      // a signed decimal number within min..max
    Hex,          // 1 to 4 hex digits, a 16-bit two's complement, within min..max
    Address,      // 1 to 4 hex digits, 0000h to 0FFFFh, written with four
    DisplayDigit, // one upper-case hex digit, as a display caption
    ValueCaption, // upper-case hex without leading zeros, 1 to 4 digits
};

struct BoardField {
    std::string_view name; // as a saved board names it
    FieldForm form;
    int min;
    int max;
    FieldPlace place;
    int16_t MachineState::*member; // FieldPlace::Machine
    int index;                     // Caption: the Label; Picture: 1..8; Switch: the Switch

    // Whether undo and redo take it back: not the switches and "Авто", which
    // are the student's input, not the board's.
    constexpr bool Undone() const {
        return place != FieldPlace::Auto && place != FieldPlace::Switch;
    }
    // Whether it holds a number that NumberOf reads: all but the captions
    // and the row count.
    constexpr bool IsNumber() const {
        return place != FieldPlace::Caption && place != FieldPlace::Rows;
    }
    // Whether a saved board holds it.
    constexpr bool Saved() const {
        return place != FieldPlace::ShownRow && place != FieldPlace::StepCount;
    }
};

// The table's own short names: its forms and places, the record, a label's
// and a switch's index.
namespace field_table {
using enum FieldForm;
using enum FieldPlace;
using M = MachineState;
constexpr int kI16Min = -32768;
constexpr int kI16Max = 32767;
constexpr int L(Label label) {
    return static_cast<int>(label);
}
constexpr int S(board::Switch sw) {
    return static_cast<int>(sw);
}

// clang-format off
inline constexpr BoardField kAll[] = {
    // name          form           min       max                   place         member            index
    {"Check1",       Flag,          0,        1,                    Auto,         nullptr,          0},
    {"ClearRow",     Decimal,       kI16Min,  kI16Max,              Machine,      &M::ClearRow,     0},
    {"RowIndex",     Decimal,       -1,       kLastListingRow,      Machine,      &M::RowIndex,     0},
    {"A0",           Hex,           0,        15,                   Machine,      &M::A0,           0},
    {"A1",           Hex,           0,        15,                   Machine,      &M::A1,           0},
    {"A2",           Hex,           0,        15,                   Machine,      &M::A2,           0},
    {"A3",           Hex,           0,        15,                   Machine,      &M::A3,           0},
    {"AddressText",  Address,       0,        0xFFFF,               AddressText,  nullptr,          0},
    {"Opcode",       Hex,           kI16Min,  kI16Max,              Machine,      &M::Opcode,       0},
    {"RegA",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegA,         0},
    {"ThirdByte",    Hex,           kI16Min,  kI16Max,              Machine,      &M::ThirdByte,    0},
    {"SecondByte",   Hex,           kI16Min,  kI16Max,              Machine,      &M::SecondByte,   0},
    {"RegB",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegB,         0},
    {"RegC",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegC,         0},
    {"RegD",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegD,         0},
    {"RegE",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegE,         0},
    {"RegH",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegH,         0},
    {"RegL",         Hex,           kI16Min,  kI16Max,              Machine,      &M::RegL,         0},
    {"ControlWord",  Hex,           kI16Min,  kI16Max,              Machine,      &M::ControlWord,  0},
    {"SavedA0",      Hex,           0,        15,                   Machine,      &M::SavedA0,      0},
    {"SavedA1",      Hex,           0,        15,                   Machine,      &M::SavedA1,      0},
    {"SavedA2",      Hex,           0,        15,                   Machine,      &M::SavedA2,      0},
    {"SavedA3",      Hex,           0,        15,                   Machine,      &M::SavedA3,      0},
    {"LedBit",       Hex,           kI16Min,  kI16Max,              Machine,      &M::LedBit,       0},
    {"InstrLength",  Hex,           0,        3,                    Machine,      &M::InstrLength,  0},
    {"Label8",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label8)},
    {"Label7",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label7)},
    {"Label6",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label6)},
    {"Label5",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label5)},
    {"Label4",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label4)},
    {"Label3",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label3)},
    {"Label2",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label2)},
    {"Label1",       DisplayDigit,  0,        0,                    Caption,      nullptr,          L(Label::Label1)},
    {"Label9",       ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label9)},
    {"Label12",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label12)},
    {"Label14",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label14)},
    {"Label16",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label16)},
    {"Label18",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label18)},
    {"Label21",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label21)},
    {"Label22",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label22)},
    {"Label23",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label23)},
    {"Label26",      ValueCaption,  0,        0,                    Caption,      nullptr,          L(Label::Label26)},
    {"Image1(1)",    Flag,          0,        1,                    Picture,      nullptr,          1},
    {"Image1(2)",    Flag,          0,        1,                    Picture,      nullptr,          2},
    {"Image1(3)",    Flag,          0,        1,                    Picture,      nullptr,          3},
    {"Image1(4)",    Flag,          0,        1,                    Picture,      nullptr,          4},
    {"Image1(5)",    Flag,          0,        1,                    Picture,      nullptr,          5},
    {"Image1(6)",    Flag,          0,        1,                    Picture,      nullptr,          6},
    {"Image1(7)",    Flag,          0,        1,                    Picture,      nullptr,          7},
    {"Image1(8)",    Flag,          0,        1,                    Picture,      nullptr,          8},
    {"Check2",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check2)},
    {"Check3",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check3)},
    {"Check4",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check4)},
    {"Check5",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check5)},
    {"Check6",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check6)},
    {"Check7",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check7)},
    {"Check8",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check8)},
    {"Check9",       Flag,          0,        1,                    Switch,       nullptr,          S(board::Switch::Check9)},
    {"Rows",         Decimal,       0,        kLastListingRow + 1,  Rows,         nullptr,          0},
    {"ShownRow",     Decimal,       -1,       kLastListingRow + 1,  ShownRow,     nullptr,          0},
    {"StepCount",    Decimal,       0,        2147483647,           StepCount,    nullptr,          0},
};
// clang-format on
} // namespace field_table

inline constexpr const auto& kBoardFields = field_table::kAll;

inline constexpr std::size_t kBoardFieldCount = std::size(kBoardFields);

// The value of a field that holds a number (IsNumber), and a new one put in
// its place. A flag reads 0 or 1.
inline int32_t NumberOf(const BoardField& f, const Board& board) {
    const PanelState& panel = board.panel.State();
    switch (f.place) {
    case FieldPlace::Auto: return panel.autoCheck ? 1 : 0;
    case FieldPlace::Machine: return board.machine.*f.member;
    case FieldPlace::AddressText: return board.machine.AddressText;
    case FieldPlace::Picture: return panel.PictureVisible(f.index) ? 1 : 0;
    case FieldPlace::Switch: return panel.switches[static_cast<std::size_t>(f.index)];
    case FieldPlace::Rows: return panel.RowCount();
    case FieldPlace::ShownRow: return panel.shownRow;
    case FieldPlace::StepCount: return panel.stepCount;
    case FieldPlace::Caption: break;
    }
    return 0;
}
void SetNumber(const BoardField& field, Board& board, int32_t value);

// The field a saved board names so, or none.
const BoardField* BoardFieldNamed(std::string_view name);

} // namespace board
