// Keys as text: what a paste into the board and an opened .txt file read.
// Each line is one of four forms; lines of different forms may follow one
// another, and every line becomes the presses a student would make.
//
//   form          example                          presses
//   blank                                          none
//   hex bytes     0800: 3E 89 D3 FB                0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП
//                                                  D 3 ЗП F B ЗП
//   listing row   0800    3E                       as "0800: 3E": the listing's
//                                                  own rows paste back
//   keys          0 8 0 0 УСТ.АД 3 E ЗП            the keys, one a word
//
// Hex bytes: four hex digits, ':', then one or more bytes of two hex digits,
// separated by spaces or tabs. A listing row: four hex digits, spaces or
// tabs, two hex digits, nothing else. Hex digits may be upper or lower case.
// A hex or listing line whose address continues the run of the line before
// (blank lines between do not matter) is keyed on without a new "УСТ.АД",
// as a student keys a program in; nothing sets the start address at the end.
// Every byte of these two forms must land on a memory cell, 0001h to 0FA00h.
//
// Keys: "0" to "9", "A" to "F", "УСТ.АД", "ЗП", "ПУСК", "СБРОС", separated by
// spaces or tabs; letters in any case ("a", "зп", "Пуск"). They are pressed as
// written: whether the board takes each press is the board's to say when it
// runs them.
//
// Anything else refuses the whole text with the line and column of the first
// thing not understood; nothing is pressed. Lines end with LF or CR LF; a
// UTF-8 byte-order mark at the start is skipped; a text longer than
// kMaxFileBytes is refused. An empty text gives no presses.
#pragma once

#include "files/file_error.h"
#include "keypad/key_press.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace board::files {

// What the reader of keys refuses (Reader::Keys); `piece` is the word refused
// (NotAddressDigit: the character). A byte on no memory cell and a text too
// long are TextProblem's.
enum class KeysProblem : std::uint8_t {
    NoLineStart,     // a first word that is no address and no key
    NoBytesAfter,    // "0800:" and no byte; piece: the address word
    NoByteInRow,     // a listing row's address alone; piece: the address
    MoreInRow,       // a listing row with more after its byte
    NotAKey,         // a word among keys that is no key
    NotAddressDigit, // a character in an address that is no hex digit
    NotAnAddress,    // an address not of four digits
    NotAByte,        // a byte not of two hex digits
};
constexpr Reader ReaderOf(KeysProblem) {
    return Reader::Keys;
}

OrError<std::vector<Press>> ReadKeypadText(std::string_view text);

} // namespace board::files
