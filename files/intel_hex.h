// A program as an Intel HEX file: how a keyed-in program is saved, opened
// again, and handed between the board and the tools of a classroom (an
// assembler's output, a programmer's reader).
//
// One record a line:
//
//   :0B 0800 00 3E89D3FBDBFAD3F9C30408 E8
//    |  |    |  |                      '-- checksum
//    |  |    |  '-- data: as many bytes as the length says
//    |  |    '-- type: 00 data, 01 end of file
//    |  '-- address of the first data byte, high byte first
//    '-- length: the count of data bytes (0Bh = 11)
//
// (spaces added here to show the fields; a file has none)
//
// The checksum makes the sum of all the record's bytes 00h modulo 256.
//
// Reading checks the whole text before anything reaches the board, and
// refuses it as a whole, naming the line, at the first thing it cannot take:
//   - a record that does not begin with ':', a character that is not a hex
//     digit, an odd count of digits, a length field that does not match the
//     data, a wrong checksum;
//   - a record type other than 00 (data), 01 (end of file), 02 and 04
//     (extended address, taken only with the value 0: the board has 64 KiB of
//     addresses and nothing beyond), 03 and 05 (start address, taken and left
//     unused: the board starts where "УСТ.АД" sets it);
//   - a data byte at an address without a memory cell: 0000h, or beyond
//     0FA00h (an address never wraps past 0FFFFh);
//   - an address written twice (records that overlap);
//   - a text without the end-of-file record, or with anything but blank lines
//     after it; an empty text; a text with no data byte at all;
//   - a text longer than kMaxFileBytes.
// It takes CR LF line ends, lower-case digits, blank lines, spaces and tabs at
// the end of a line, and a UTF-8 byte-order mark.
//
// Writing saves the cells "ЗП" wrote since start-up, with their values now:
// records of up to 16 bytes in address order, a record never spanning a cell
// "ЗП" did not write, upper-case digits, LF line ends, and the end-of-file
// record :00000001FF last.
//
// A program reaches the board only through its keys: PressesFor gives the
// presses that key it in, as a student would, so the listing and the display
// follow exactly as by hand. Nothing here writes memory.
#pragma once

#include "files/file_error.h"
#include "keypad/key_press.h"
#include "machine/machine_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board::files {

struct ProgramByte {
    int address = 0; // 0001h to 0FA00h
    std::uint8_t value = 0;

    bool operator==(const ProgramByte&) const = default;
};

// The bytes of a program with their addresses: ascending, each address once.
struct Program {
    std::vector<ProgramByte> bytes;
    // Where the board is left once the program is keyed: 0 for the lowest
    // address. Intel HEX keeps none; a source's END or first ORG gives one.
    int start = 0;

    // How many bytes, and so how many "ЗП" presses and listing rows, keying
    // the program in takes.
    int ByteCount() const { return static_cast<int>(bytes.size()); }
    // The lowest address, where the program starts; 0 for an empty program.
    int FirstAddress() const { return bytes.empty() ? 0 : bytes.front().address; }
    // The address the board is left at: the start, else the lowest address.
    int StartAddress() const { return start != 0 ? start : FirstAddress(); }

    bool operator==(const Program&) const = default;
};

// The program of an Intel HEX text, or why the text is refused.
OrError<Program> ReadIntelHex(std::string_view text);

// The cells "ЗП" wrote since start-up (MemoryCells::Keyed), with the values
// they hold now. Refused when such a cell holds no byte 0..255: a register
// mirror cell (83E4h to 83EBh) that a step overwrote with a register value
// out of a byte's range. Intel HEX holds bytes only. A board where "ЗП" wrote
// nothing gives an empty program.
OrError<Program> KeyedProgram(const MachineState& m);

// The Intel HEX text of a program. An empty program is refused: a file
// without a data byte is one ReadIntelHex refuses, so the writer never makes
// one ("нечего сохранять").
OrError<std::string> WriteIntelHex(const Program& program);
// The text of the cells "ЗП" wrote: KeyedProgram, then the above.
OrError<std::string> WriteIntelHex(const MachineState& m);

// The listing rows "ЗП" writes between two presses of "СБРОС".
inline constexpr int kListingRows = kLastListingRow + 1;

// The presses that key the program in on the board: for each run of
// consecutive addresses the four digit keys of its first address and
// "УСТ.АД", then for each byte its two digit keys and "ЗП"; last, the four
// digits of the start address (the lowest, unless the program names one) and
// "УСТ.АД", so the board stands ready for "ПУСК" at the program's start. Nothing for an empty
// program.
//
// `rowsLeft` is how many rows "ЗП" may still write into the listing
// (kLastListingRow - RowIndex; kListingRows after "СБРОС"). A program with
// more bytes than that is keyed in parts, as a student has to key it: when
// the listing is full, "СБРОС" (memory stays; the listing starts again at
// row 0, the display, registers, control word and LEDs are cleared), then the
// address of the next byte and "УСТ.АД", and on. ResetsFor tells how many
// times; a program that fits presses no "СБРОС".
std::vector<Press> PressesFor(const Program& program, int rowsLeft = kListingRows);
int ResetsFor(int byteCount, int rowsLeft);

} // namespace board::files
