// Programs written in the board's mnemonics: a source text read into the bytes
// it keys, and a program written back as a source.
//
// One statement a line:
//
//   [label:] [mnemonic [operand, ...]] [; comment]
//
//   loop:   IN   0FAh        ; the switches into A
//           OUT  PORT_B      ; a name defined by EQU, before or after
//           JMP  loop
//
// The mnemonics and registers are those of the board's instruction table
// (cpu/instruction_set.h), read backwards: "MVI A" with a byte, "LXI H" with a
// 16-bit value, "MOV B,C", "JMP" with an address. Letter case does not
// matter, neither in mnemonics nor in names. Only the board's 131 opcodes
// assemble; an 8080 instruction it lacks (STA, NOP, MOV A,M ...) or a register
// it lacks (SP, PSW) is refused by name. ADD M, SUB M and ORA M are in the
// table but change nothing on the board: they assemble with a warning.
//
// Values: 0F9h (hexadecimal, starting with a digit), 249 or 249d, 11111001b,
// 'A' (a character's code), a name, $ (the address of the statement), and
// any of them joined by + and -, with a leading - allowed.
//
//   directive          what it does
//   ORG address        the next statement's address (0001h..0FA00h)
//   DB item, ...       bytes, -128..255, and quoted strings ('AB' or "AB")
//   DW value, ...      16-bit values, low byte first
//   DS count           skips count cells, writing none
//   NAME EQU value     a name for a value
//   END [start]        the last statement; the address the board is left at
//
// Every fault of the text is collected with its line and column, as data (a
// SourceProblem, the statement quoted raw, names and numbers for the
// sentence); the phrasebook says them (words/source_words.h). A text with any
// fault gives no program: nothing of it is keyed or written.
#pragma once

#include "files/intel_hex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board::source {

enum class SourceProblem : std::uint8_t {
    TooLong,             // the text is longer than the readers take; numbers: {size}
    NoBytes,             // the text writes no byte
    UnreadableCharacter, // a character no statement holds; piece: the line, names: {character}
    BadNumber,           // names: {the number as written}
    NumberTooLarge,      // names: {the number}; more than 16 bits
    HexNeedsDigit,       // names: {"F9h"}: a hexadecimal number must start with a digit
    UnclosedQuote,       // a quoted character or string without its closing quote
    BadCharacterValue,   // names: {the quote}: not one character, or not ASCII
    UnknownMnemonic,     // names: {the word}
    NotOnBoard,          // names: {"STA"} or {"MOV A,M"}: an 8080 instruction the board lacks
    RegisterNotOnBoard,  // names: {"SP"}
    OperandCount,        // names: {mnemonic}; numbers: {operands wanted, operands given}
    RegisterExpected,    // names: {mnemonic, the operand as written}
    ValueExpected,       // names: {the register written where a value stands}
    BadExpression,       // names: {what stands where a value or an operator should}
    UnknownName,         // names: {name}
    NameTwice,           // names: {name}; numbers: {line of the first definition}
    ReservedName,        // names: {name}: a mnemonic, register or directive as a label
    NameLoop,            // names: {name}: an EQU defined by itself, maybe through others
    NotKnownYet,         // names: {directive, name}: ORG or DS by a label further down
    EquWithoutName,      // EQU without a name before it
    ByteOutOfRange,      // numbers: {value}; outside -128..255
    WordOutOfRange,      // numbers: {value}; outside -32768..65535
    AddressOutOfRange,   // numbers: {value}; no memory cell (0001h..0FA00h)
    CountOutOfRange,     // numbers: {value}; DS outside 0..64000
    NoOrigin,            // a statement writes bytes before any ORG
    CellTwice,           // numbers: {address, line that wrote it first}
    MemoryNoEffect,      // a warning: names: {"ADD M"}: the board executes nothing
};

// One fault or warning: where, what, and what its sentence quotes.
struct SourceError {
    int line = 0;   // 1-based; 0 about the whole text
    int column = 0; // 1-based, in characters; 0 for no single place
    SourceProblem problem = SourceProblem::NoBytes;
    std::string piece; // the statement as written, raw (words/ quotes and cuts it)
    std::vector<std::string> names;
    std::vector<long long> numbers;

    bool operator==(const SourceError&) const = default;
};

// A source's problems are the assembler's own list (files/file_error.h).
constexpr files::Reader ReaderOf(SourceProblem) {
    return files::Reader::Source;
}

// A statement as the listing shows it: its line, its address (-1 for none:
// a blank line, a comment, EQU, END) and the bytes it writes.
struct ListedStatement {
    int line = 0;
    int address = -1;
    std::vector<std::uint8_t> bytes;
};

// A name of the source with its value, for the listing's table of names.
struct SourceName {
    std::string name; // as first written
    long long value = 0;
    int line = 0;
    bool label = false; // a label (an address), else an EQU value
};

// The errors a text may give are collected up to this count; the rest are
// counted (Assembled::errorCount).
inline constexpr std::size_t kMostErrorsKept = 100;

struct Assembled {
    files::Program program; // its start: END start, else the first ORG
    std::vector<ListedStatement> statements;
    std::vector<SourceName> names; // in the order they are defined
    std::vector<SourceError> errors;
    int errorCount = 0;
    std::vector<SourceError> warnings;

    bool Refused() const { return errorCount > 0; }
};

// Assembles the whole text. Refused() when it holds any fault.
Assembled Assemble(std::string_view text);

// How many faults a source's refusal holds: the first and the next two; the
// rest are only counted.
inline constexpr std::size_t kFaultsInRefusal = 3;

// The refusal of a whole source, as the other readers refuse a text: the
// first fault, the next few in `more`, the count of all in `faults`.
files::FileError RefusalOf(const Assembled& assembled);

// Whether a text reads as a source rather than as keys: some line of it holds
// a mnemonic of the board's table or a directive as its statement.
bool LooksLikeSource(std::string_view text);

// The assembler's listing: a head row, then a row per line of the source with
// the address, up to four bytes and the line (more bytes on rows of their
// own), then the names with their values. For an assembled text.
std::string ListingOf(const Assembled& assembled, std::string_view text);

// A program as a source: ORG for each run of consecutive addresses, an
// instruction of the board's table where its bytes stand whole, DB for the
// rest, a label L0804: at every jump or call target that begins a statement,
// END with the start when the program has one. Assembling it gives the same
// bytes.
std::string DisassembleProgram(const files::Program& program);

} // namespace board::source
