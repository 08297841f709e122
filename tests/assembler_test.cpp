/*
 * Feeds short source texts to Assemble and compares what comes back: the bytes, first and start
 * addresses of a program that assembles, or the faults with their places for one that does not.
 * DisassembleProgram is tested from the other side, by assembling its text again and expecting the
 * same bytes. Values and Problems flatten a result for comparisons and failure messages. Later
 * tests cover what is built on the assembler: the refusal ReadSourceText hands on and its Russian
 * sentence, telling a source from keys, and the listing. The last test reads example files under
 * BOARD_SOURCE_DIR, so it needs the source tree at run time.
 */
#include "files/assembler.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace board;
using board::files::Program;
using board::files::ProgramByte;
using board::source::Assemble;
using board::source::DisassembleProgram;
using board::source::SourceProblem;

// Drops the addresses, so a gap left by DS or a second ORG does not show here; tests that care
// about addresses check them separately.
std::vector<int> Values(const Program& program) {
    std::vector<int> values;
    for (const ProgramByte& b : program.bytes)
        values.push_back(b.value);
    return values;
}

// One "line:column problem" row per kept fault, the problem as its enum number. It serves only as
// the message of a failed check.
std::string Problems(const source::Assembled& a) {
    std::string text;
    for (const source::SourceError& e : a.errors)
        text += std::to_string(e.line) + ':' + std::to_string(e.column) + ' ' +
                std::to_string(static_cast<int>(e.problem)) + '\n';
    return text;
}

// Every opcode the board executes, written as the listing writes it, in
// upper and lower case, assembles to its opcode and length; the disassembler
// gives the same text back.
TEST(Assembler, EveryInstructionOfTheTableBothWays) {
    // Counts the opcodes that have a text. Opcodes without one are skipped below, so without the
    // count a table that lost an instruction would still pass.
    int seen = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        const auto code = static_cast<int16_t>(opcode);
        // The operand bytes in memory order, low byte first: opcode C3 with 34 12 must come back
        // as the three bytes C3 34 12. Two different values make swapped bytes show.
        const std::string text = Disassemble(code, 0x34, 0x12);
        const int length = Module9::OpcodeLength(code);
        // An opcode without text must also have length 0, so the disassembler and the length table
        // agree on which opcodes exist.
        if (text.empty()) {
            EXPECT_EQ(length, 0) << opcode;
            continue;
        }
        ++seen;
        std::vector<int> expected = {opcode};
        if (length >= 2) expected.push_back(0x34);
        if (length == 3) expected.push_back(0x12);
        // The empty second string stands for the lower-case spelling, built below from the text.
        // The loop variable is a copy, so it can be filled in place.
        for (std::string written : {text, std::string()}) {
            if (written.empty())
                for (char c : text)
                    written += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto a = Assemble("  ORG 0800h\n  " + written + "\n");
            ASSERT_FALSE(a.Refused()) << written << '\n' << Problems(a);
            EXPECT_EQ(Values(a.program), expected) << written;
            EXPECT_EQ(a.program.bytes.front().address, 0x0800);
        }
        // This time without a line end after the instruction, so the last line of a source must be
        // read without one as well.
        const auto a = Assemble("ORG 0800h\n" + text);
        const std::string back = DisassembleProgram(a.program);
        std::string spaced = text;
        // The disassembler pads the mnemonic to four columns before the separating space. "MVI
        // A,34h" has its space at index 3 and gets 4-3=1 more; "CALL" has it at 4 and gets none;
        // an instruction without operands has no space and stays as it is. The min keeps the
        // unsigned subtraction from wrapping for a longer mnemonic.
        if (const std::size_t space = spaced.find(' '); space != std::string::npos)
            spaced.insert(space, 4 - std::min<std::size_t>(space, 4), ' ');
        // The eight spaces are the empty label column: nothing in this one-instruction program
        // refers to 0800h, so no label may stand there.
        EXPECT_NE(back.find("        " + spaced + '\n'), std::string::npos) << back;
    }
    EXPECT_EQ(seen, 131);
}

// Instructions of the 8080 the board lacks, registers it lacks, and the three
// memory forms that assemble but do nothing.
TEST(Assembler, RefusesWhatTheBoardLacks) {
    // Each line is assembled after one leading space, so a fault of the whole instruction stands
    // in column 2. In " LXI SP,1" the register itself is at fault, and it begins in column 6.
    struct Case {
        const char* line;
        SourceProblem problem;
        // The name is in capitals however the source wrote it: "lda" is told as LDA. For a memory
        // form it includes the operand, as in "MVI M".
        std::string name;
        int column = 2;
    };
    const Case cases[] = {
        {"STA 0900h", SourceProblem::NotOnBoard, "STA"},
        {"lda 0900h", SourceProblem::NotOnBoard, "LDA"},
        {"NOP", SourceProblem::NotOnBoard, "NOP"},
        {"HLT", SourceProblem::NotOnBoard, "HLT"},
        {"CPI 5", SourceProblem::NotOnBoard, "CPI"},
        {"PUSH B", SourceProblem::NotOnBoard, "PUSH"},
        {"MOV A,M", SourceProblem::NotOnBoard, "MOV A,M"},
        {"MVI M,5", SourceProblem::NotOnBoard, "MVI M"},
        {"ANA M", SourceProblem::NotOnBoard, "ANA M"},
        {"INX A", SourceProblem::NotOnBoard, "INX A"},
        {"LXI SP,1", SourceProblem::RegisterNotOnBoard, "SP", 6},
        {"INX psw", SourceProblem::RegisterNotOnBoard, "PSW", 6},
        {"FOO 1", SourceProblem::UnknownMnemonic, "FOO"},
    };
    for (const Case& c : cases) {
        const auto a = Assemble(std::string("ORG 800h\n ") + c.line + "\n");
        // Exactly one fault: though the refused line leaves the program without bytes, NoBytes
        // must not be added to it.
        ASSERT_EQ(a.errors.size(), 1u) << c.line;
        EXPECT_EQ(a.errors[0].problem, c.problem) << c.line;
        EXPECT_EQ(a.errors[0].line, 2);
        EXPECT_EQ(a.errors[0].column, c.column) << c.line;
        EXPECT_EQ(a.errors[0].names, std::vector<std::string>{c.name}) << c.line;
        EXPECT_EQ(a.errors[0].piece, c.line);
        EXPECT_TRUE(a.program.bytes.empty());
    }
    // These assemble with a warning instead of an error, so the program is kept and only the
    // warning names the instruction.
    for (const char* memory : {"ADD M", "SUB M", "ORA M"}) {
        const auto a = Assemble(std::string("ORG 800h\n") + memory);
        EXPECT_FALSE(a.Refused()) << memory;
        ASSERT_EQ(a.warnings.size(), 1u);
        EXPECT_EQ(a.warnings[0].problem, SourceProblem::MemoryNoEffect);
        EXPECT_EQ(a.warnings[0].names, std::vector<std::string>{memory});
    }
}

// Numbers in every form, names before and after their definition, $, and
// each directive.
TEST(Assembler, NumbersNamesAndDirectives) {
    struct Case {
        const char* source;
        std::vector<int> bytes;
        // The lowest address that holds a byte, which need not be the first one written.
        int first;
        // The operand of END when there is one, even an address without a byte, like 801h below.
        // Without END it is where the source begins: ORG 900h followed by ORG 800h starts at 900h,
        // though the bytes are ordered from 800h.
        int start;
    };
    // Some rows settle an ambiguity. "0bh" is hex 0B, since the final h decides, not binary 0. "$"
    // is the address of the instruction's own first byte: JMP at 0802h with "$+1" goes to 0803h.
    // Names ignore case, so LOOP finds loop. In the DW row, "here" follows two words, so it is
    // 0800h+4 = 0804h, stored as 04 08.
    const Case cases[] = {
        {"ORG 800h\nMVI A,0F9h", {0x3E, 0xF9}, 0x800, 0x800},
        {"ORG 800h\nMVI A,249", {0x3E, 249}, 0x800, 0x800},
        {"ORG 800h\nMVI A,249d", {0x3E, 249}, 0x800, 0x800},
        {"ORG 800h\nMVI A,11111001b", {0x3E, 0xF9}, 0x800, 0x800},
        {"ORG 800h\nMVI A,0bh", {0x3E, 0x0B}, 0x800, 0x800},
        {"ORG 800h\nMVI A,'A'", {0x3E, 'A'}, 0x800, 0x800},
        {"ORG 800h\nMVI A,''''", {0x3E, '\''}, 0x800, 0x800},
        {"ORG 800h\nMVI A,-1", {0x3E, 0xFF}, 0x800, 0x800},
        {"ORG 800h\nMVI A,-128", {0x3E, 0x80}, 0x800, 0x800},
        {"ORG 800h\nMVI A,10+5-2", {0x3E, 13}, 0x800, 0x800},
        {"ORG 800h\nJMP $", {0xC3, 0x00, 0x08}, 0x800, 0x800},
        {"ORG 800h\nMVI A,0\nJMP $+1", {0x3E, 0, 0xC3, 0x03, 0x08}, 0x800, 0x800},
        {"ORG 800h\nJMP next\nnext: RET", {0xC3, 0x03, 0x08, 0xC9}, 0x800, 0x800},
        {"ORG 800h\nloop:\n JMP LOOP", {0xC3, 0x00, 0x08}, 0x800, 0x800},
        {"ORG 800h\nOUT port\nport EQU 0F9h", {0xD3, 0xF9}, 0x800, 0x800},
        {"two EQU one+1\none: EQU 1\nORG 800h\nMVI B,two", {0x06, 2}, 0x800, 0x800},
        {"base EQU 900h\nORG base\nDB 1", {1}, 0x900, 0x900},
        {"ORG 800h\nDB 1,2,'AB',-1", {1, 2, 'A', 'B', 0xFF}, 0x800, 0x800},
        {"ORG 800h\nDB \"a;b\" ; a comment", {'a', ';', 'b'}, 0x800, 0x800},
        {"ORG 800h\nDW 1234h,here\nhere: DB 0", {0x34, 0x12, 0x04, 0x08, 0}, 0x800, 0x800},
        {"ORG 800h\nDB 1\nDS 2\nDB 2", {1, 2}, 0x800, 0x800},
        {"ORG 900h\nDB 1\nORG 800h\nstart: DB 2\nEND start", {2, 1}, 0x800, 0x800},
        {"ORG 900h\nDB 1\nORG 800h\nDB 2", {2, 1}, 0x800, 0x900},
        {"ORG 800h\nDB 1\nEND 801h\nthis is not read", {1}, 0x800, 0x801},
        {"\xEF\xBB\xBF  org 800h\r\n  db 7\r\n", {7}, 0x800, 0x800},
        {"ORG 0FA00h\nDB 1", {1}, 0xFA00, 0xFA00},
    };
    for (const Case& c : cases) {
        const auto a = Assemble(c.source);
        ASSERT_FALSE(a.Refused()) << c.source << '\n' << Problems(a);
        EXPECT_EQ(Values(a.program), c.bytes) << c.source;
        EXPECT_EQ(a.program.FirstAddress(), c.first) << c.source;
        EXPECT_EQ(a.program.StartAddress(), c.start) << c.source;
    }
}

// Each fault with its line and column; every fault of a file is told.
TEST(Assembler, FaultsWithTheirPlaces) {
    struct Case {
        const char* source;
        SourceProblem problem;
        int line;
        int column;
        // Left empty where a row does not check the numbers; the comparison below is then skipped.
        std::vector<long long> numbers;
    };
    // The rows sit on the edges of the ranges: a byte takes -128 to 255, and a word ends at 65535.
    // Addresses 0 and 0FA01h are refused, while 0FA00h was accepted in the test above. JMP at
    // 0F9FFh needs cells up to 0FA01h, so the instruction itself is refused, in column 1. For "MVI
    // A,1+" column 9 is just past the last character, where a value should follow. NoBytes belongs
    // to no line, hence 0, 0.
    const Case cases[] = {
        {"ORG 800h\nMVI A,256", SourceProblem::ByteOutOfRange, 2, 7, {256}},
        {"ORG 800h\nMVI A,-129", SourceProblem::ByteOutOfRange, 2, 7, {-129}},
        {"ORG 800h\nDB 300", SourceProblem::ByteOutOfRange, 2, 4, {300}},
        {"ORG 800h\nDW 65535+1", SourceProblem::WordOutOfRange, 2, 4, {65536}},
        {"ORG 800h\nJMP 0", SourceProblem::AddressOutOfRange, 2, 5, {0}},
        {"ORG 800h\nCALL 0FA01h", SourceProblem::AddressOutOfRange, 2, 6, {0xFA01}},
        {"ORG 0", SourceProblem::AddressOutOfRange, 1, 5, {0}},
        {"ORG 0F9FFh\nJMP 800h", SourceProblem::AddressOutOfRange, 2, 1, {0xFA01}},
        {"ORG 800h\nDB 1\nORG 800h\nDB 2", SourceProblem::CellTwice, 4, 1, {0x800, 2}},
        {"ORG 800h\nDS -1", SourceProblem::CountOutOfRange, 2, 4, {-1}},
        {"MVI A,1", SourceProblem::NoOrigin, 1, 1, {}},
        {"ORG 800h\nMVI A,1,2", SourceProblem::OperandCount, 2, 1, {2, 3}},
        {"ORG 800h\nRET 1", SourceProblem::OperandCount, 2, 1, {0, 1}},
        {"ORG 800h\nMOV A,5", SourceProblem::RegisterExpected, 2, 7, {}},
        {"ORG 800h\nMVI A,B", SourceProblem::ValueExpected, 2, 7, {}},
        {"ORG 800h\nMVI A,F9h", SourceProblem::HexNeedsDigit, 2, 7, {}},
        {"ORG 800h\nMVI A,12x", SourceProblem::BadNumber, 2, 7, {}},
        {"ORG 800h\nMVI A,102b", SourceProblem::BadNumber, 2, 7, {}},
        {"ORG 800h\nMVI A,10000h", SourceProblem::NumberTooLarge, 2, 7, {}},
        {"ORG 800h\nMVI A,'AB'", SourceProblem::BadCharacterValue, 2, 7, {}},
        {"ORG 800h\nMVI A,'Ж'", SourceProblem::BadCharacterValue, 2, 7, {}},
        {"ORG 800h\nDB 'abc", SourceProblem::UnclosedQuote, 2, 4, {}},
        {"ORG 800h\nMVI A,1+", SourceProblem::BadExpression, 2, 9, {}},
        {"ORG 800h\nMVI A,1 2", SourceProblem::BadExpression, 2, 9, {}},
        {"ORG 800h\nDB 1,,2", SourceProblem::BadExpression, 2, 6, {}},
        {"ORG 800h\nJMP nowhere", SourceProblem::UnknownName, 2, 5, {}},
        {"ORG 800h\nx: DB 1\nX: DB 2", SourceProblem::NameTwice, 3, 1, {2}},
        {"ORG 800h\nmov: DB 1", SourceProblem::ReservedName, 2, 1, {}},
        {"a1 EQU a2\na2 EQU a1\nORG 800h\nDB a1", SourceProblem::NameLoop, 2, 8, {}},
        {"ORG later\nlater: DB 1", SourceProblem::NotKnownYet, 1, 1, {}},
        {" EQU 5\nORG 800h\nDB 1", SourceProblem::EquWithoutName, 1, 2, {}},
        {"ORG 800h\nМОВ A,B", SourceProblem::UnreadableCharacter, 2, 1, {}},
        {"; nothing but a comment\n", SourceProblem::NoBytes, 0, 0, {}},
        {"", SourceProblem::NoBytes, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto a = Assemble(c.source);
        ASSERT_TRUE(a.Refused()) << c.source;
        // Stops the test before errors[0] is read from an empty list. Only the first fault is
        // compared, so a row may cause further ones.
        ASSERT_FALSE(a.errors.empty());
        EXPECT_EQ(a.errors[0].problem, c.problem) << c.source << '\n' << Problems(a);
        EXPECT_EQ(a.errors[0].line, c.line) << c.source;
        EXPECT_EQ(a.errors[0].column, c.column) << c.source;
        if (!c.numbers.empty()) {
            EXPECT_EQ(a.errors[0].numbers, c.numbers) << c.source;
        }
        EXPECT_TRUE(a.program.bytes.empty()) << c.source;
    }
}

TEST(Assembler, EveryFaultOfTheFileIsTold) {
    const auto a = Assemble("ORG 800h\nSTA 1\nMVI A,300\n  good: MVI B,1\nJMP nowhere\n");
    ASSERT_EQ(a.errorCount, 3);
    EXPECT_EQ(a.errors[0].line, 2);
    EXPECT_EQ(a.errors[1].line, 3);
    EXPECT_EQ(a.errors[2].line, 5);
    EXPECT_TRUE(a.program.bytes.empty());

    std::string many = "ORG 800h\n";
    for (int i = 0; i < 500; ++i)
        many += "NOP\n";
    const auto flood = Assemble(many);
    EXPECT_EQ(flood.errorCount, 500);
    // The count goes on after the list is full, so a flood of faults is counted in full while only
    // kMostErrorsKept of them are stored.
    EXPECT_EQ(flood.errors.size(), source::kMostErrorsKept);

    // One byte over the limit. Blank text of an allowed length would be NoBytes, so getting
    // TooLong alone shows that the size is judged instead of the content.
    const auto tooLong = Assemble(std::string(files::kMaxFileBytes + 1, ' '));
    ASSERT_EQ(tooLong.errors.size(), 1u);
    EXPECT_EQ(tooLong.errors[0].problem, SourceProblem::TooLong);
}

// A refused source reaches the window and the command line as one refusal:
// the first fault as data, the next two beside it and the count of all, said
// fault by fault with their places.
TEST(Assembler, ARefusalHoldsTheFirstFaultsAndTheirCount) {
    const auto read = files::ReadSourceText("ORG 800h\nSTA 1\nNOP\nHLT\nMVI A,300\n");
    const auto* refusal = std::get_if<files::FileError>(&read);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->reader, files::Reader::Source);
    EXPECT_EQ(refusal->line, 2);
    EXPECT_EQ(refusal->column, 1);
    // FileError is shared by several readers and holds the problem as a plain int; it means a
    // SourceProblem only because the reader is Source.
    EXPECT_EQ(refusal->problem, static_cast<int>(SourceProblem::NotOnBoard));
    ASSERT_EQ(refusal->more.size(), 2u);
    EXPECT_EQ(refusal->more[0].line, 3);
    EXPECT_EQ(refusal->more[1].line, 4);
    EXPECT_EQ(refusal->faults, 4);

    const std::string said = words::file::Say(*refusal);
    EXPECT_TRUE(said.starts_with("Строка 2, позиция 1: «STA 1» — ")) << said;
    EXPECT_NE(said.find(" Строка 4, позиция 1: "), std::string::npos) << said;
    EXPECT_EQ(said.find("Строка 5"), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with(" Всего ошибок: 4.")) << said;

    // Three faults are all said, and no count after them.
    const auto three = files::ReadSourceText("ORG 800h\nSTA 1\nNOP\nHLT\n");
    ASSERT_TRUE(std::holds_alternative<files::FileError>(three));
    EXPECT_EQ(words::file::Say(std::get<files::FileError>(three)).find("Всего"), std::string::npos);
}

TEST(Assembler, TellsASourceFromKeys) {
    struct Case {
        const char* text;
        bool source;
    };
    // The close calls: "0804    DB" is an address and a hex byte, not the DB directive, and "A B
    // C" is three hex digits. "STA 800h" counts as a source although the board lacks STA, so the
    // assembler can refuse it by name.
    const Case cases[] = {
        {"MVI A,89h", true},
        {"  ; switches\nstart: in 0FAh", true},
        {"loop:\n  JMP loop", true},
        {"port EQU 0F9h", true},
        {"ORG 800h", true},
        {"STA 800h", true},
        {"0 8 0 0 УСТ.АД 3 E ЗП", false},
        {"0800: 3E 89 DB FA", false},
        {"0804    DB", false},
        {"A B C", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(source::LooksLikeSource(c.text), c.source) << c.text;
}

TEST(Assembler, ListingRowsAndNames) {
    const std::string text = "port EQU 0F9h\n ORG 800h\nstart: MVI A,89h ; go\n DB 1,2,3,4,5\n"
                             " END start\n";
    const auto a = Assemble(text);
    ASSERT_FALSE(a.Refused()) << Problems(a);
    // A row holds at most four bytes. The five of DB at 0802h take two rows, the second at 0802h+4
    // = 0806h with no line number or source. ORG shows its address without bytes; EQU and END show
    // neither.
    EXPECT_EQ(source::ListingOf(a, text), "LOC  OBJ          LINE  SOURCE\n"
                                          "                     1  port EQU 0F9h\n"
                                          "0800                 2   ORG 800h\n"
                                          "0800 3E 89           3  start: MVI A,89h ; go\n"
                                          "0802 01 02 03 04     4   DB 1,2,3,4,5\n"
                                          "0806 05\n"
                                          "                     5   END start\n"
                                          "\n"
                                          "NAME             VALUE  LINE\n"
                                          "port             00F9h     1\n"
                                          "start            0800h     3\n");
}

TEST(Disassembler, LabelsDataAndBlocks) {
    Program program;
    const std::vector<std::pair<int, int>> cells = {
        {0x800, 0x3E}, {0x801, 0x89}, {0x802, 0xC3}, {0x803, 0x00}, {0x804, 0x08}, {0x805, 0x00},
        {0x806, 0xFF}, {0x900, 0xCD}, {0x901, 0x02}, {0x902, 0x08}, {0x903, 0xC3}};
    for (const auto& [address, value] : cells)
        program.bytes.push_back({address, static_cast<std::uint8_t>(value)});
    // C3 00 08 jumps to 0800h and CD 02 08 calls 0802h, so those two cells get labels. 00 and FF
    // are no instructions of the board and become DB. The C3 at 0903h lacks its two operand bytes,
    // so it is data too. The gap before 0900h opens a new ORG block.
    EXPECT_EQ(DisassembleProgram(program), "        ORG  0800h\n"
                                           "L0800:  MVI  A,89h\n"
                                           "L0802:  JMP  L0800\n"
                                           "        DB   00h,0FFh\n"
                                           "\n"
                                           "        ORG  0900h\n"
                                           "        CALL L0802\n"
                                           "        DB   0C3h\n"
                                           "\n"
                                           "        END\n");
}

// Whatever memory holds, its source assembles to the same bytes.
TEST(Disassembler, RoundTripOverRandomMemory) {
    // The fixed seed gives the same programs on each run, so a failing round can be repeated.
    std::mt19937 random(580);
    for (int round = 0; round < 300; ++round) {
        Program program;
        // Starts at 1 or higher, because ORG 0 is refused.
        int address = 1 + static_cast<int>(random() % 0xF000);
        const int runs = 1 + static_cast<int>(random() % 4);
        for (int r = 0; r < runs && address <= MemoryCells::kLast; ++r) {
            const int length = 1 + static_cast<int>(random() % 40);
            for (int i = 0; i < length && address <= MemoryCells::kLast; ++i) {
                // Opcodes the board knows often, so instructions and their
                // targets are common; any byte at times.
                int value = static_cast<int>(random() % 256);
                if (random() % 2 == 0) {
                    const int known[] = {0x3E, 0xC3, 0xCD, 0xCA, 0xC2, 0xCC, 0x21, 0xD3, 0x86};
                    value = known[random() % std::size(known)];
                }
                // Reuses the low byte of an address already filled, which makes it likelier that a
                // jump operand points into the program and needs a label, perhaps in the middle of
                // an instruction.
                if (random() % 8 == 0 && !program.bytes.empty())
                    value = program.bytes[random() % program.bytes.size()].address & 0xFF;
                program.bytes.push_back({address++, static_cast<std::uint8_t>(value)});
            }
            // After the run, address is already the next free cell, so adding at least 1 leaves a
            // gap. Addresses only rise and no cell is filled twice, which the assembler would
            // refuse as CellTwice.
            address += 1 + static_cast<int>(random() % 300);
        }
        const std::string text = DisassembleProgram(program);
        const auto back = Assemble(text);
        ASSERT_FALSE(back.Refused()) << text << '\n' << Problems(back);
        // Compares addresses as well as values. This works without sorting because the cells were
        // generated in rising order.
        EXPECT_EQ(back.program.bytes, program.bytes) << text;
    }
}

} // namespace

namespace {

// The guide's examples as sources: each assembles to the bytes of the same
// example's Intel HEX file, and starts where the file does.
TEST(Assembler, TheGuidesSourcesGiveTheirHexFiles) {
    namespace fs = std::filesystem;
    // Counted so that a directory without examples fails at the end instead of passing with
    // nothing checked.
    int sources = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(BOARD_SOURCE_DIR) / "docs/examples")) {
        if (entry.path().extension() != ".asm") continue;
        ++sources;
        // Binary mode keeps line ends as they are in the file. A file that cannot be opened reads
        // as empty text, which for a source ends in the NoBytes refusal.
        auto read = [](const fs::path& path) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        fs::path hexPath = entry.path();
        hexPath.replace_extension(".hex");
        const auto assembled = Assemble(read(entry.path()));
        ASSERT_FALSE(assembled.Refused()) << entry.path() << '\n' << Problems(assembled);
        // Stricter than assembling: an example that uses a form such as ADD M, which only warns,
        // fails here.
        EXPECT_TRUE(assembled.warnings.empty()) << entry.path();
        const auto hex = files::ReadIntelHex(read(hexPath));
        ASSERT_TRUE(std::holds_alternative<Program>(hex)) << hexPath;
        EXPECT_EQ(assembled.program.bytes, std::get<Program>(hex).bytes) << entry.path();
        // The source's start is held against the lowest address of the HEX file, so an example
        // whose END names a later address would fail.
        EXPECT_EQ(assembled.program.StartAddress(), std::get<Program>(hex).FirstAddress());
    }
    EXPECT_GE(sources, 2);
}

} // namespace
