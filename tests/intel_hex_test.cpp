// Programs as Intel HEX files: what the reader refuses (with the line, the
// place and the reason) and what it takes, what the writer writes, that a
// written file reads back as the same program, that an independent reader
// (srec_cat) reads the writer's files, and that a program loaded by pressing
// the board's keys leaves the board exactly as keying it by hand does.
#include "board_driver.h"

#include "files/intel_hex.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board::files::FileError;
using board::files::Program;
using board::files::ProgramByte;
using boardtest::Board;

// The end-of-file record: no data, address 0000h, type 01h. The checksum brings the sum of the
// record's bytes to zero modulo 100h: 01h + FFh = 100h.
constexpr const char* kEnd = ":00000001FF\n";

// The program of a board-driver program text: "0800: 3E 89; 0900: C9".
Program ProgramOf(std::string_view text) {
    // The bytes are pressed into a fresh board and read back from its keyed cells, so the programs
    // the tests expect never pass through the HEX reader that they are used to judge.
    Board b;
    b.KeyIn(text);
    const auto program = board::files::KeyedProgram(b.m);
    EXPECT_TRUE(std::holds_alternative<Program>(program));
    // If KeyedProgram gave an error, the check above records a failure and std::get then throws
    // std::bad_variant_access, which ends the calling test.
    return std::get<Program>(program);
}

// Gives "address:value " for each byte in the order of program.bytes. Two equal descriptions
// therefore mean the same bytes in the same order, not merely the same set.
std::string Describe(const Program& program) {
    std::ostringstream out;
    for (const ProgramByte& b : program.bytes)
        out << boardtest::Hex4(b.address) << ":" << boardtest::Hex(b.value) << " ";
    return out.str();
}

// ---- refused texts -----------------------------------------------------

struct Refused {
    const char* what;
    // A std::string rather than a char pointer, because two cases hold NUL bytes and are built
    // with an explicit length (9 and 16); a plain C string would end at the first NUL.
    std::string text;
    // Counted from 1, blank lines included; 0 means the fault lies with the whole text, as for an
    // empty file.
    int line;
    // Counted from 1 with the colon as column 1; 0 means no single place in the line. In
    // ":020800003E8930" the length is at column 2, the address at 4, the type at 8, the data at 10
    // and the checksum at 14, where the bad-checksum case points. The bytes before it add up to
    // D1h, so 2Fh is the value that fits.
    int column;
    const char* fragment; // part of the message
};

// clang-format off
const std::vector<Refused> kRefused = {
    {"bad checksum",          std::string(":020800003E8930\n") + kEnd,      1, 14, "контрольная сумма 30h, а должна быть 2Fh"},
    {"odd digit count",       std::string(":020800003E892\n") + kEnd,       1, 0,  "нечётное число цифр (13)"},
    {"length field too long", std::string(":030800003E892F\n") + kEnd,      1, 2,  "обещает 3 байта данных, а в записи их 2"},
    {"length field too short", std::string(":010800003E8930\n") + kEnd,     1, 2,  "обещает 1 байт данных, а в записи их 2"},
    {"record too short",      std::string(":0000\n") + kEnd,                1, 0,  "запись слишком коротка"},
    {"unknown type",          std::string(":00000006FA\n") + kEnd,          1, 8,  "тип записи 06h неизвестен"},
    {"address 0000h",         std::string(":02000000C3003B\n") + kEnd,      1, 10, "байт по адресу 0000h"},
    {"beyond 0FA00h",         std::string(":02FA00003E893D\n") + kEnd,      1, 12, "байт по адресу 0FA01h"},
    {"no wrap past 0FFFFh",   std::string(":02FFFF003E8939\n") + kEnd,      1, 10, "байт по адресу 0FFFFh"},
    {"overlapping records",   std::string(":020800003E892F\n:02080100D3FB27\n") + kEnd,
                                                                            2, 10, "адрес 0801h уже записан в строке 1"},
    {"extended linear address", std::string(":020000040001F9\n:020800003E892F\n") + kEnd,
                                                                            1, 10, "расширенный адрес 0001h"},
    {"extended segment address", std::string(":020000021000EC\n:020800003E892F\n") + kEnd,
                                                                            1, 10, "расширенный адрес 1000h"},
    {"end of file with data", std::string(":020800003E892F\n:0100000105F9\n"),
                                                                            2, 2,  "не несёт данных, а в этой 1 байт"},
    {"empty file",            "",                                           0, 0,  "Файл пуст"},
    {"only blank lines",      "\n  \r\n\t\n",                               0, 0,  "Файл пуст"},
    {"binary junk",           std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), 1, 1,  "начинается с «:», а здесь стоит байт 7Fh"},
    {"a NUL inside a record", std::string(":0208\0" "0003E892F\n", 16) + kEnd,
                                                                            1, 6,  "вместо шестнадцатеричной цифры стоит байт 00h"},
    {"a letter past F",       std::string(":02080G003E892F\n") + kEnd,      1, 7,  "стоит «G»"},
    {"Cyrillic text",         "Программа\n",                                1, 1,  "стоит «П»"},
    {"leading space",         std::string(" :020800003E892F\n") + kEnd,     1, 1,  "стоит «пробел»"},
    {"missing end of file",   ":020800003E892F\n\n",                        2, 0,  "без записи конца файла"},
    {"data after end of file", std::string(":020800003E892F\n") + kEnd + "\n:01090000C92D\n",
                                                                            4, 1,  "после записи конца файла (строка 2)"},
    {"no data byte",          kEnd,                                         0, 0,  "нет ни одного байта программы"},
    {"text over the limit",   std::string(board::files::kMaxFileBytes + 1, '\n'),
                                                                            0, 0,  "Файл слишком велик: 2097153 байт"},
};
// clang-format on

TEST(IntelHexReader, RefusesEachMalformedTextNamingWhere) {
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.what);
        const auto read = board::files::ReadIntelHex(r.text);
        // An ASSERT, since the next line takes the FileError out and would throw without one. The
        // std::get<Program> in the message runs only when the check fails, which is exactly when a
        // Program is held.
        ASSERT_TRUE(std::holds_alternative<FileError>(read)) << Describe(std::get<Program>(read));
        const FileError& error = std::get<FileError>(read);
        EXPECT_EQ(error.line, r.line) << board::words::file::Say(error);
        EXPECT_EQ(error.column, r.column) << board::words::file::Say(error);
        // Only a fragment is looked for, so the rest of the sentence can be reworded without
        // touching the table, but the numbers and places quoted in the fragment must stay.
        EXPECT_NE(board::words::file::Say(error).find(r.fragment), std::string::npos)
            << board::words::file::Say(error);
        if (r.line > 0) {
            const std::string where = "Строка " + std::to_string(r.line);
            // rfind with start position 0 can match only at the very beginning, so this tests that
            // the sentence opens with the line number.
            EXPECT_EQ(board::words::file::Say(error).rfind(where, 0), 0u)
                << board::words::file::Say(error);
        }
    }
}

// ---- accepted texts ----------------------------------------------------

struct Accepted {
    const char* what;
    std::string text;
    // Parts stand in address order even where the records do not: the out-of-order case has
    // records at 0900h, 0802h and 0800h, and expects the run from 0800h first.
    const char* program; // as the board driver writes it
};

// clang-format off
const std::vector<Accepted> kAccepted = {
    {"plain",                ":020800003E892F\n:00000001FF\n",                 "0800: 3E 89"},
    {"CR LF line ends",      ":020800003E892F\r\n:00000001FF\r\n",             "0800: 3E 89"},
    {"lower case",           ":020800003e892f\n:00000001ff\n",                 "0800: 3E 89"},
    {"blank lines",          "\n:020800003E892F\n\n\n:00000001FF\n\n\n",       "0800: 3E 89"},
    {"trailing spaces",      ":020800003E892F  \t\n:00000001FF \n",            "0800: 3E 89"},
    {"byte-order mark",      "\xEF\xBB\xBF:020800003E892F\n:00000001FF\n",     "0800: 3E 89"},
    {"no end after the last line", ":020800003E892F\n:00000001FF",             "0800: 3E 89"},
    {"start address records", ":0400000300000800F1\n:020800003E892F\n:0400000500000800EF\n:00000001FF\n",
                                                                               "0800: 3E 89"},
    {"extended address 0",   ":020000040000FA\n:020000020000FC\n:020800003E892F\n:00000001FF\n",
                                                                               "0800: 3E 89"},
    {"records out of order", ":01090000C92D\n:02080200D3FB26\n:020800003E892F\n:00000001FF\n",
                                                                               "0800: 3E 89 D3 FB; 0900: C9"},
    {"the first and last cells", ":010001003EC0\n:02F9FF001122D3\n:00000001FF\n",
                                                                               "0001: 3E; F9FF: 11 22"},
};
// clang-format on

TEST(IntelHexReader, TakesTheVariantsEditorsAndToolsWrite) {
    for (const Accepted& a : kAccepted) {
        SCOPED_TRACE(a.what);
        const auto read = board::files::ReadIntelHex(a.text);
        ASSERT_TRUE(std::holds_alternative<Program>(read))
            << board::words::file::Say(std::get<FileError>(read));
        // Both sides go through Describe, so the reader has to return the bytes in the order that
        // KeyedProgram gives them, whatever the order of the records.
        EXPECT_EQ(Describe(std::get<Program>(read)), Describe(ProgramOf(a.program)));
    }
}

// ---- writing -----------------------------------------------------------

TEST(IntelHexWriter, WritesRecordsOfAtMostSixteenBytesSplitAtGaps) {
    // 20 bytes from 0800h, a gap at 0814h, one byte at 0815h, three at 0900h.
    const Program program = ProgramOf("0800: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "
                                      "10 11 12 13; 0815: 15; 0900: C9 3E FF");
    // The run 0800h to 0813h has 20 bytes and is cut into 16 and 4. The unkeyed cell 0814h ends
    // that record, so 0815h gets its own instead of a filler byte being written. Its checksum: 01h
    // + 08h + 15h + 00h + 15h = 33h, and 100h - 33h = CDh.
    const auto text = board::files::WriteIntelHex(program);
    ASSERT_TRUE(std::holds_alternative<std::string>(text));
    EXPECT_EQ(std::get<std::string>(text), ":10080000000102030405060708090A0B0C0D0E0F70\n"
                                           ":04081000101112139E\n"
                                           ":0108150015CD\n"
                                           ":03090000C93EFFEE\n"
                                           ":00000001FF\n");
}

// Uses the WriteIntelHex overload that takes the machine state: which cells are saved depends on
// what was keyed, but the values are those the cells hold at the time of saving.
TEST(IntelHexWriter, SavesTheCellsZpWroteWithTheirValuesNow) {
    Board b;
    // A byte written twice keeps the second; a byte at the A mirror cell
    // that a step then overwrites with the register's byte value is saved
    // with that value.
    b.KeyIn("0800: 3E 42 00; 0801: 41; 83EB: 07");
    // One press of "ПУСК" executes one instruction, here MVI A,41h, and the step copies A into
    // 83EBh over the keyed 07h. The other mirror cells the step writes were not keyed, so the file
    // has no records for them.
    b.Press("0 8 0 0 УСТ.АД ПУСК");
    const auto text = board::files::WriteIntelHex(b.m);
    ASSERT_TRUE(std::holds_alternative<std::string>(text))
        << board::words::file::Say(std::get<FileError>(text));
    EXPECT_EQ(std::get<std::string>(text), ":030800003E410076\n"
                                           ":0183EB004150\n"
                                           ":00000001FF\n");
}

// An Intel HEX data field holds bytes, while a memory cell can hold more. The writer must report
// such a cell rather than cut 0100h down to 00h.
TEST(IntelHexWriter, RefusesAKeyedCellThatHoldsNoByte) {
    Board b;
    // MVI A,0FFh; INR A: A becomes 100h, and the step writes it into 83EBh,
    // which "ЗП" wrote before.
    b.KeyIn("0800: 3E FF 3C; 83EB: 00");
    b.Press("0 8 0 0 УСТ.АД ПУСК ПУСК");
    // Checks the setup first: the refusal below means something only if the cell really went past
    // FFh.
    ASSERT_EQ(b.Cell(0x83EB), 0x100);
    const auto text = board::files::WriteIntelHex(b.m);
    ASSERT_TRUE(std::holds_alternative<FileError>(text));
    const FileError& error = std::get<FileError>(text);
    // The fault is in the board's memory and not in a line of text, so no line is given.
    EXPECT_EQ(error.line, 0);
    // The sentence has to name the cell, the value it holds and the register that is mirrored
    // there, so that the user can find the cause.
    for (const char* fragment : {"Ячейка 83EBh", "0100h", "регистра A"})
        EXPECT_NE(board::words::file::Say(error).find(fragment), std::string::npos)
            << board::words::file::Say(error);
}

TEST(IntelHexWriter, RefusesABoardWhereZpWroteNothing) {
    Board b;
    b.Press("0 8 0 0 УСТ.АД ПУСК"); // the step writes the mirror cells, unkeyed
    const auto program = board::files::KeyedProgram(b.m);
    ASSERT_TRUE(std::holds_alternative<Program>(program));
    // Having no keyed cells is not an error for KeyedProgram, which returns an empty program; it
    // is WriteIntelHex that turns this into a refusal.
    EXPECT_TRUE(std::get<Program>(program).bytes.empty());
    const auto text = board::files::WriteIntelHex(b.m);
    ASSERT_TRUE(std::holds_alternative<FileError>(text));
    EXPECT_NE(board::words::file::Say(std::get<FileError>(text)).find("Сохранять нечего"),
              std::string::npos);
}

// The round trip compares Program values and not texts. The program "0001: 00" shows that a keyed
// zero is still a byte of the program, and the last one covers the mirror cells 83E4h to 83EBh.
TEST(IntelHexFile, ReadsBackWhatItWrote) {
    const char* const programs[] = {
        "0800: 3E 89 D3 FB DB FA D3 F9 C3 04 08",
        "0001: 00",
        "F9F8: 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13",
        "0800: 3E 0F CD 00 09; 0900: D3 F9 C9; 83E4: 01 02 03 04 05 06 07 08",
    };
    for (const char* text : programs) {
        SCOPED_TRACE(text);
        const Program program = ProgramOf(text);
        const auto written = board::files::WriteIntelHex(program);
        ASSERT_TRUE(std::holds_alternative<std::string>(written));
        const auto read = board::files::ReadIntelHex(std::get<std::string>(written));
        ASSERT_TRUE(std::holds_alternative<Program>(read))
            << board::words::file::Say(std::get<FileError>(read));
        EXPECT_EQ(std::get<Program>(read), program) << Describe(std::get<Program>(read));
    }
}

// ---- an independent reader ---------------------------------------------

// srec_cat (Debian's srecord) converts what the writer wrote into a plain
// image, byte n at offset n; it checks every record and checksum on the way.
TEST(IntelHexFile, SrecCatReadsWhatTheWriterWrote) {
    // Without the tool the test fails instead of being skipped, so a machine that lacks it cannot
    // pass unnoticed.
    ASSERT_EQ(std::system("command -v srec_cat >/dev/null 2>&1"), 0)
        << "srec_cat is not installed: it comes with the Debian package srecord "
           "(apt-get install srecord; tools/test installs it)";
    const Program program = ProgramOf("0800: 3E 89 D3 FB DB FA D3 F9 C3 04 08 11 22 33 44 55 66 "
                                      "77 88 99; 0815: AA; 0900: D3 F9 C9");
    const auto written = board::files::WriteIntelHex(program);
    ASSERT_TRUE(std::holds_alternative<std::string>(written));

    std::string folder = (std::filesystem::temp_directory_path() / "board-hex-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters in the string's own buffer, so folder
    // must be a modifiable string and is used as a path only after this call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr) << "no temporary folder";
    const std::filesystem::path dir = folder;
    const std::filesystem::path hex = dir / "program.hex";
    const std::filesystem::path bin = dir / "program.bin";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before srec_cat opens it.
    std::ofstream(hex, std::ios::binary) << std::get<std::string>(written);
    // The single quotes keep a path with spaces as one shell argument. Error output goes to a file
    // so that the failure message can show it.
    const std::string command = "srec_cat '" + hex.string() + "' -intel -o '" + bin.string() +
                                "' -binary 2>'" + (dir / "errors").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream errors(dir / "errors");
    const std::string errorText{std::istreambuf_iterator<char>(errors), {}};
    ASSERT_EQ(status, 0) << command << "\n" << errorText;

    std::ifstream in(bin, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), {}};
    // The image and the error text are already in memory, so the folder can go before the checks,
    // and a mismatch below leaves no files behind.
    std::filesystem::remove_all(dir);
    // Offsets start at 0, so a last byte at 0902h makes 903h bytes. This must hold before the loop
    // below, which uses the addresses as indexes into a vector of the same size.
    ASSERT_EQ(image.size(), 0x903u) << "the image ends after the last byte, 0902h";
    // Cells outside the program are expected as zero, because srec_cat fills the gaps of a binary
    // image with zeros.
    std::vector<int> expected(image.size(), 0);
    for (const ProgramByte& b : program.bytes)
        expected[static_cast<std::size_t>(b.address)] = b.value;
    for (std::size_t address = 0; address < image.size(); ++address) {
        // The cast matters where char is signed: 89h would otherwise compare as -119 instead of
        // 137.
        ASSERT_EQ(static_cast<unsigned char>(image[address]), expected[address])
            << "at " << boardtest::Hex4(static_cast<int>(address));
    }
}

// ---- loading by pressing ------------------------------------------------

TEST(IntelHexLoading, PressesKeyEachRunThenSetTheStart) {
    // The runs are given out of order and 0802h as a part of its own. The presses still start at
    // 0800h, and 0802h follows 0801h without a new "УСТ.АД"; one is pressed only where the
    // addresses jump, and once more at the end for the start.
    const Program program = ProgramOf("0900: C9; 0800: 3E 89; 0802: D3");
    EXPECT_EQ(boardtest::Captions(board::files::PressesFor(program)),
              "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП 0 9 0 0 УСТ.АД C 9 ЗП 0 8 0 0 УСТ.АД");
    // An empty program has no first address, so not even the closing "УСТ.АД" is pressed.
    EXPECT_TRUE(board::files::PressesFor(Program{}).empty());
}

// A program with more bytes than the listing has rows left is keyed in parts:
// "СБРОС" when the listing is full, the address again, and on. Every byte
// lands in its cell and no press is refused; a program that fits presses no
// "СБРОС".
TEST(IntelHexLoading, AProgramLongerThanTheListingsRoomIsKeyedInParts) {
    // The listing has 32768 rows and each byte takes one. With five rows left, 64000 bytes split
    // into 5, 32768 and 31227, hence two resets; with no rows left, the reset comes before the
    // first byte.
    const struct {
        const char* what;
        int bytes;    // from 0001h on
        int rowsUsed; // rows "ЗП" wrote before the program
        int resets;
    } cases[] = {
        {"fits a fresh listing", 32768, 0, 0},
        {"60 000 bytes on a fresh listing", 60000, 0, 1},
        {"every cell on a fresh listing", 64000, 0, 1},
        {"eleven bytes, eight rows left", 11, 32760, 1},
        {"eleven bytes, the listing full", 11, 32768, 1},
        {"every cell, five rows left", 64000, 32763, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        // Adding i / 256 makes bytes that are 256 cells apart differ by one. With i * 7 alone the
        // pattern would repeat every 256 cells, and a part keyed at an address wrong by such a
        // distance would go unseen.
        for (int i = 0; i < c.bytes; ++i)
            program.bytes.push_back({1 + i, static_cast<std::uint8_t>(i * 7 + i / 256)});
        Board b;
        if (c.rowsUsed > 0) b.Press("0001 УСТ.АД 5 5 ЗП*" + std::to_string(c.rowsUsed));
        const int rowsLeft = board::kLastListingRow - b.m.RowIndex;
        // Confirms that the preparation used up exactly the rows the case asks for, since the
        // expected number of resets depends on it.
        ASSERT_EQ(rowsLeft, 32768 - c.rowsUsed);
        const std::vector<board::Press> presses = board::files::PressesFor(program, rowsLeft);
        const auto resets =
            std::count(presses.begin(), presses.end(), board::Press::Of(board::Key::Reset));
        EXPECT_EQ(resets, c.resets);
        // ResetsFor works out the number without building the presses, so it must agree with the
        // "СБРОС" keys counted in them.
        EXPECT_EQ(board::files::ResetsFor(c.bytes, rowsLeft), c.resets);
        b.PressAll(presses);
        EXPECT_EQ(b.refusedPresses, 0);
        // Checked after all the presses, so bytes keyed before a "СБРОС" must have kept both their
        // value and their keyed mark through it. The ASSERTs stop at the first wrong cell instead
        // of reporting up to 64000.
        for (const ProgramByte& p : program.bytes) {
            ASSERT_EQ(b.m.Memory.Read(p.address), p.value) << boardtest::Hex4(p.address);
            ASSERT_TRUE(b.m.Memory.Keyed(p.address)) << boardtest::Hex4(p.address);
        }
        // The last presses set the program's first address, 0001h, even when the keying ended in a
        // later part.
        EXPECT_EQ(b.Display().substr(0, 4), "0001");
        if (c.resets == 0) {
            // When everything fits, passing the number of rows left must not change the presses at
            // all.
            EXPECT_EQ(presses, board::files::PressesFor(program));
        }
    }
}

// Loading presses the keys a student would press: keying the program in by
// hand, then setting its first address, leaves the same board, field for
// field and row for row.
TEST(IntelHexLoading, LeavesTheBoardAsKeyingByHandDoes) {
    const char* const programs[] = {
        "0800: 3E 89 D3 FB DB FA D3 F9 C3 04 08",
        "0800: 3E 0F CD 00 09; 0900: D3 F9 C9",
        "0001: 76",
        "F9FE: 01 02 03",
        "0FFE: 01 02 03 04; 83E4: 01 02 03 04 05 06 07 08",
    };
    for (const char* text : programs) {
        SCOPED_TRACE(text);
        const Program program = ProgramOf(text);
        Board byHand;
        byHand.KeyIn(text);
        // PressesFor ends by setting the first address, so the manual side has to do the same or
        // the two boards would differ in their address and display.
        byHand.Press(boardtest::Hex4(program.FirstAddress()) + " УСТ.АД");
        Board loaded;
        loaded.PressAll(board::files::PressesFor(program));
        EXPECT_EQ(loaded.refusedPresses, 0);
        // Equal memory is not enough: the whole machine state is compared here and the panel
        // separately below, with the differing fields listed on failure.
        EXPECT_TRUE(loaded.m == byHand.m) << boardtest::Differences(loaded.m, byHand.m);
        EXPECT_TRUE(boardtest::SamePanel(loaded.panel, byHand.panel))
            << boardtest::PanelDifferences(loaded.panel, byHand.panel);
        const std::string start = boardtest::Hex4(program.FirstAddress());
        EXPECT_EQ(loaded.Display(), start + " " + start);
        // One row for each byte: setting an address, between runs or at the end, adds none.
        EXPECT_EQ(loaded.panel.RowCount(), program.ByteCount());
    }
}

} // namespace
