// The whole board as a file: boards reached by a student's random presses
// come back exactly (machine state and panel) after writing and reading; a
// board saved by this version reads as it was written (the format is a
// promise to files already on disk); hand edits a teacher makes are taken;
// everything out of form or range is refused with its line; the largest
// board fits the size limit.
#include "board_driver.h"

#include "files/board_file.h"
#include "machine/board.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board::files::FileError;
using SavedBoard = std::unique_ptr<board::Board>;
using boardtest::Board;

// Reads a text that must be taken.
SavedBoard MustRead(std::string_view text) {
    // The reader gives back a variant: either an owned board or a FileError with line and column.
    // get_if returns null when the variant holds the board, so the error branch is skipped for a
    // text that was taken.
    auto read = board::files::ReadBoardFile(text);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        ADD_FAILURE() << board::words::file::Say(*error);
        // After a refusal the caller still gets a blank board and not null. Callers dereference
        // the result at once, so the test goes on to its own comparisons with the refusal already
        // recorded as a failure.
        return std::make_unique<board::Board>();
    }
    // get yields a reference into the local variant, and a unique_ptr cannot be copied, so the
    // move is what hands ownership to the caller.
    return std::move(std::get<SavedBoard>(read));
}

// Write, read: the same board, and the same text written again.
::testing::AssertionResult RoundTrips(const Board& b, bool autoChecked) {
    // The flag is set on the value taken from the board, which is why the panel is compared with
    // this value further down and not with the board's own panel.
    const auto value = b.Value();
    value->panel.State().autoCheck = autoChecked;
    // The first text is kept for the last check, where the board read back is written once more
    // and must give the same bytes.
    const std::string text = board::files::WriteBoardFile(*value);
    auto read = board::files::ReadBoardFile(text);
    if (const FileError* error = std::get_if<FileError>(&read))
        return ::testing::AssertionFailure() << "refused: " << board::words::file::Say(*error);
    // This reference points into the variant above, which has to stay alive until the last
    // comparison.
    const board::Board& saved = *std::get<SavedBoard>(read);
    // Flag, machine and panel are compared one after another, so the message names the part that
    // changed. The first difference ends the function, and later ones stay unreported until it is
    // gone.
    if (saved.panel.State().autoCheck != autoChecked)
        return ::testing::AssertionFailure() << "Авто changed";
    if (!(saved.machine == b.m))
        return ::testing::AssertionFailure()
               << "machine: " << boardtest::Differences(saved.machine, b.m);
    if (!boardtest::SamePanel(saved.panel, value->panel)) {
        return ::testing::AssertionFailure()
               << "panel: " << boardtest::PanelDifferences(saved.panel, value->panel);
    }
    // Comparing the texts also covers what the comparisons above may pass over, provided the
    // writer puts it in the file.
    if (board::files::WriteBoardFile(saved) != text)
        return ::testing::AssertionFailure() << "written again, the text differs";
    return ::testing::AssertionSuccess();
}

// ---- boards a student reaches ------------------------------------------

// Presses as a student trying things would: programs from a few useful
// pieces keyed at a few places (the register mirror cells among them), runs
// of steps, resets, switches, stray keys.
class Student {
public:
    // mt19937 yields the same numbers for a seed everywhere, but the standard leaves the algorithm
    // of uniform_int_distribution to the library. A seed that fails under one standard library may
    // therefore press other keys under another.
    explicit Student(std::uint32_t seed) : random_(seed) {}

    // The second argument is a total since the student was made, not a number to add, because
    // count_ is kept between calls. Asking for 150 and then 300 presses about 150 more. The total
    // is tested between whole actions, so a piece once begun is keyed to its end and the count may
    // run a little past the target.
    void Press(Board& b, int presses) {
        while (count_ < presses) {
            // The limits below are running sums of percentages: 25 key a piece, 25 run from a
            // chosen address, 15 take a single step, 7 reset, 10 set a switch, 8 key a stray
            // digit, 5 latch the address and 5 store. A draw of 70 is past 65 and within 72, so it
            // resets. A new action has to shift the limits after it.
            const int kind = Uniform(1, 100);
            if (kind <= 25) {
                SetAddress(b);
                for (const int byte : Piece()) {
                    // A byte is formatted as four digits and loses the first two: 3Eh becomes 003E
                    // and then 3E, the two keys a student would press.
                    Key(b, boardtest::Hex4(byte).substr(2));
                    Key(b, "ЗП");
                }
            } else if (kind <= 50) {
                SetAddress(b);
                // The number of steps is drawn once, when the loop starts. A draw in the condition
                // would change the length of the run while it goes.
                for (int i = Uniform(1, 6); i > 0; --i)
                    Key(b, "ПУСК");
            } else if (kind <= 65) {
                Key(b, "ПУСК");
            } else if (kind <= 72) {
                Key(b, "СБРОС");
            } else if (kind <= 82) {
                Key(b, "X" + std::to_string(Uniform(0, 7)) + "=" + std::to_string(Uniform(0, 1)));
            } else if (kind <= 90) {
                // The stray digit is left as it is, with no УСТ.АД or ЗП after it, so a board can
                // be saved in the middle of an entry.
                Key(b, std::string(1, "0123456789ABCDEF"[Uniform(0, 15)]));
            } else if (kind <= 95) {
                Key(b, "УСТ.АД");
            } else {
                Key(b, "ЗП");
            }
        }
    }

private:
    // Both ends are included, so an index into a table of n items is drawn from 0 to n - 1.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void Key(Board& b, const std::string& token) {
        b.Key(token);
        // The size is in bytes. The two hex digits of 3E count as two presses and a lone digit as
        // one, while ЗП takes four bytes in UTF-8 and so falls to the other side and counts as
        // one. A switch token such as X7=1 counts as one too.
        count_ += token.size() <= 2 && token[0] != 'X' ? static_cast<int>(token.size()) : 1;
    }

    void SetAddress(Board& b) {
        // 0800h stands three times among the twelve, so a quarter of the draws land where the
        // programs usually go. The others aim at edges: F9FDh is three cells before the last one,
        // FA00h, so an eight-byte piece started there runs off the end of memory, and 0000h has no
        // cell at all.
        static const int kAddresses[] = {0x0800, 0x0800, 0x0800, 0x0900, 0x0001, 0x83E4,
                                         0x83E9, 0x83EA, 0x83EB, 0xF9FD, 0xFA00, 0x0000};
        Key(b, boardtest::Hex4(kAddresses[Uniform(0, std::size(kAddresses) - 1)]));
        Key(b, "УСТ.АД");
    }

    std::vector<int> Piece() {
        // The table is built on the first call and shared by all students. The first two pieces
        // open with the same four bytes, MVI A,89h and OUT FBh, which set the control word that
        // the output to the LEDs needs; the bare pieces leave effects such as a register outside 0
        // to 255.
        static const std::vector<std::vector<int>> kPieces = {
            {0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA, 0xD3, 0xF9}, // switches on the LEDs
            {0x3E, 0x89, 0xD3, 0xFB, 0x3E, 0xA5, 0xD3, 0xF9}, // A5h on the LEDs
            {0x3E, 0xFF, 0x3C, 0x3C},                         // A past a byte
            {0x06, 0x01, 0x05, 0x05},                         // B and A below 0
            {0xCD, 0x00, 0x09},                               // CALL 0900h
            {0xC9},                                           // RET
            {0xC3, 0x00, 0x08},                               // JMP 0800h
            {0x87, 0x87, 0x87, 0x87},                         // ADD A, doubling
        };
        // One piece in five is made of one to six random bytes, which brings in codes that none of
        // the fixed pieces has.
        if (Uniform(1, 100) <= 20) {
            std::vector<int> bytes(static_cast<std::size_t>(Uniform(1, 6)));
            for (int& byte : bytes)
                byte = Uniform(0, 255);
            return bytes;
        }
        return kPieces[static_cast<std::size_t>(Uniform(0, static_cast<int>(kPieces.size()) - 1))];
    }

    std::mt19937 random_;
    // Presses made so far over the student's whole life. It is not reset between calls, and the
    // target given to Press is measured against it.
    int count_ = 0;
};

// What the boards of all seeds showed between them, so the round trip is
// known to have carried each kind of content.
struct Seen {
    // The flags are set with |= and never cleared, so one board with a given content is enough for
    // the whole test.
    bool litLed = false, switchOn = false, registerPastAByte = false, keyedMirrorCell = false,
         emptyRow = false, controlWord = false, savedAddress = false, latchApart = false;
};

void Note(const Board& b, Seen& seen) {
    // The LEDs come as a string of eight digits, so anything other than eight zeros means that at
    // least one is lit.
    seen.litLed |= b.Leds() != "00000000";
    for (int n = 0; n < 8; ++n)
        seen.switchOn |= b.panel.SwitchValue(boardtest::SwitchOf(n)) != 0;
    for (int number : boardtest::kRegisterNumbers) {
        const int value = boardtest::Reg(b.m, number);
        // Registers are held as numbers wider than a byte. 06 01 05 05 takes B from 1 to 0 and
        // then to -1, and the file has to keep that as FFFF and not cut it to FF.
        seen.registerPastAByte |= value < 0 || value > 255;
    }
    // These eight cells mirror the registers, and running a program can change them too. The flag
    // asks for the mark of a cell keyed by hand, which the file lists apart from the cell values.
    for (int cell = 0x83E4; cell <= 0x83EB; ++cell)
        seen.keyedMirrorCell |= b.m.Memory.Keyed(cell);
    // Rows can stand empty after a reset. They count in the listing, so the file has to carry them
    // as bare Row lines and not drop them.
    for (int row = 0; row < b.panel.RowCount(); ++row)
        seen.emptyRow |= b.panel.Row(row).empty();
    seen.controlWord |= b.m.ControlWord != 0;
    seen.savedAddress |= (b.m.SavedA0 | b.m.SavedA1 | b.m.SavedA2 | b.m.SavedA3) != 0;
    // The address on the display and the address in the latch may differ, for instance while
    // digits are being keyed. One cannot be worked out from the other, so both must be saved.
    seen.latchApart |= b.DisplayedAddress() != b.m.LatchedAddress();
}

// Twelve seeds with three saves each give 36 round trips. The flags gathered on the way are
// checked after the loops, because no single seed is expected to show all kinds of content.
TEST(BoardFile, BoardsFromRandomPressesComeBackExactly) {
    Seen seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Board and student are made once for a seed and live through its three rounds, so later
        // saves carry everything that earlier presses left behind.
        Board b;
        Student student(seed);
        for (int round = 1; round <= 3; ++round) {
            // The targets are 150, 300 and 450 presses in total.
            student.Press(b, 150 * round); // the same board saved three times as it grows
            // "Авто" is on in the second round and off in the first and third, so both values of
            // the flag pass through the file for each seed.
            EXPECT_TRUE(RoundTrips(b, round % 2 == 0)) << "after " << 150 * round << " presses";
            Note(b, seen);
        }
    }
    // These lines guard the test itself. A change to the weights, the pieces, the addresses or the
    // seeds can make one fail although the format is intact; the presses then no longer reach that
    // kind of content, and the round trips prove less than they seem to.
    EXPECT_TRUE(seen.litLed);
    EXPECT_TRUE(seen.switchOn);
    EXPECT_TRUE(seen.registerPastAByte);
    EXPECT_TRUE(seen.keyedMirrorCell);
    EXPECT_TRUE(seen.emptyRow);
    EXPECT_TRUE(seen.controlWord);
    EXPECT_TRUE(seen.savedAddress);
    EXPECT_TRUE(seen.latchApart);
}

TEST(BoardFile, AFullListingComesBackExactly) {
    Board b;
    // From 0001h, 32768 presses of ЗП give one listing row each and fill the listing to its limit.
    // The address is then set back and a single step is run, so the board saved has also been run.
    b.Press("0 0 0 1 УСТ.АД ЗП*32768 0 0 0 1 УСТ.АД ПУСК");
    // ASSERT and not EXPECT, because with fewer rows the round trip below would say nothing about
    // a full listing.
    ASSERT_EQ(b.panel.RowCount(), 32768);
    ASSERT_EQ(b.refusedPresses, 0);
    EXPECT_TRUE(RoundTrips(b, false));
}

// The largest file any board can make: every cell holding a four-digit
// value, every other cell keyed (the most ranges), all 32768 rows. It fits
// the limit the readers keep, and reads back as written.
TEST(BoardFile, TheLargestBoardFitsTheLimit) {
    auto s = std::make_unique<board::Board>();
    for (int cell = board::MemoryCells::kFirst; cell <= board::MemoryCells::kLast; ++cell) {
        // -32768 is 8000h in 16 bits, so it takes four hex digits, the most a cell value can take
        // in the file.
        s->machine.Memory.Write(cell, -32768);
        // Marking the odd cells leaves no two marked neighbours, so nothing can be joined into a
        // range such as 0800-0809 and each cell has to be named by itself.
        s->machine.Memory.SetKeyed(cell, cell % 2 == 1);
    }
    board::PanelState& panel = s->panel.State();
    // The fill has to come first: it gives a one-digit text to all captions, and the loop then
    // widens those from Label9 on. The loop relies on the display labels standing before Label9 in
    // the enumeration.
    panel.captions.fill("F"); // display digits one, register labels up to four
    for (int label = static_cast<int>(board::Label::Label9); label < board::kLabelCount; ++label)
        panel.captions[static_cast<std::size_t>(label)] = "FFFF";
    panel.rows.assign(32768, "FA00    FF");
    panel.autoCheck = true;
    // Rows are counted from 0, so 32767 is the last of 32768 and the largest index the reader
    // takes.
    s->machine.RowIndex = 32767;
    // The format has no field for the shown row. It is set here to what the reader will derive, or
    // the comparison of whole boards at the end could fail over it.
    panel.shownRow = 32767; // where opening puts the list
    const std::string text = board::files::WriteBoardFile(*s);
    // EXPECT lets the test go on to the reading, so a board that is over the limit is also shown
    // being refused by the reader.
    EXPECT_LE(text.size(), board::files::kMaxFileBytes);
    const SavedBoard saved = MustRead(text);
    EXPECT_TRUE(*saved == *s);
}

// ---- the format as written ---------------------------------------------

// A board saved by this version of the program. Files like it are on
// students' disks: every later version must read it as this board.
constexpr std::string_view kSaved = R"(pramiton580-board 1
# Плата «Прамитон-580»: каждая строка — поле и его значение
# «Авто»: 1 — галочка стоит
Check1 1
# Состояние машины: номера строк листинга десятичные, остальное шестнадцатеричное,
# как на панели (FFFF — это -1)
ClearRow 21
RowIndex 9
A0 A
A1 0
A2 8
A3 0
AddressText 0809
Opcode D3
RegA FFFF
ThirdByte 0
SecondByte F9
RegB FFFF
RegC 0
RegD 0
RegE 0
RegH 0
RegL 0
ControlWord 89
SavedA0 0
SavedA1 0
SavedA2 0
SavedA3 0
LedBit FFFF
InstrLength 2
# Индикатор: Label8..Label5 — поле адреса, Label4..Label1 — поле данных
Label8 0
Label7 8
Label6 0
Label5 A
Label4 0
Label3 8
Label2 0
Label1 0
# Панель регистров: A, B, C, D, E, H, L, «N», «РУС ПВВ»
Label9 FFFF
Label12 FFFF
Label14 0
Label16 0
Label18 0
Label21 0
Label22 0
Label23 2
Label26 89
# Светодиоды: 1 — картинка Image1(n) видна и светодиод не горит, 0 — горит
Image1(1) 1
Image1(2) 1
Image1(3) 1
Image1(4) 1
Image1(5) 1
Image1(6) 1
Image1(7) 0
Image1(8) 1
# Переключатели X7..X0 (Check2..Check9): 1 — включён
Check2 1
Check3 0
Check4 0
Check5 0
Check6 0
Check7 0
Check8 0
Check9 1
# Листинг «Программа»: число строк, затем строки по порядку
Rows 21
Row 0800    3E
Row 0801    89
Row 0802    D3
Row 0803    FB
Row 0804    06
Row 0805    01
Row 0806    05
Row 0807    05
Row 0808    D3
Row 0809    F9
Row
Row
Row
Row
Row
Row
Row
Row
Row
Row
Row
# Память: адрес и до 16 значений подряд; ячейки, которых здесь нет, хранят 0
Memory 0800 3E 89 D3 FB 06 01 05 05 D3 F9
Memory 0900 C9
Memory 83E9 FFFF 00 FFFF
# Ячейки, записанные клавишей «ЗП»
Keyed 0800-0809 0900
End
)";

// The board kSaved holds: a program keyed after a reset, so 11 listing rows
// stand empty, and run until B and A went below 0 and an LED lit.
std::unique_ptr<Board> SavedBoardByHand() {
    // The order of the calls decides the saved text. The byte at 0900h goes in before the reset
    // and is still in memory and still marked as keyed afterwards, while its listing row is gone.
    auto b = std::make_unique<Board>();
    b->KeyIn("0900: C9");
    b->Press("СБРОС X7=1 X0=1");
    b->KeyIn("0800: 3E 89 D3 FB 06 01 05 05 D3 F9");
    // Six steps run MVI A, OUT FBh, MVI B, two DCR B and OUT F9h, from 0800h to 0809h. B goes 1,
    // 0, -1, hence FFFF, and the latch stops at 080Ah. Another number of steps would change
    // RowIndex, the registers, the display and the LEDs in the expected text.
    b->Press("0 8 0 0 УСТ.АД ПУСК*6");
    return b;
}

TEST(BoardFileFormat, WritesTheBoardAsVersionOneDoes) {
    const auto b = SavedBoardByHand();
    const auto value = b->Value();
    // kSaved was saved with Check1 1, and the keyed presses do not set the flag, so it is set by
    // hand here and in the reading test.
    value->panel.State().autoCheck = true;
    // The comparison is byte for byte, comments and spacing included. When it fails after a change
    // to the writer, replacing kSaved would also drop the proof that files already on disk can
    // still be read.
    EXPECT_EQ(board::files::WriteBoardFile(*value), kSaved);
}

// Breakpoints are saved with the board, any address from 0000h to 0FFFFh,
// sixteen to a line, and read back; a board without any, as every board saved
// before runs existed, has no line for them and reads with none.
TEST(BoardFileFormat, BreakpointsComeBackAndOlderFilesHaveNone) {
    const auto b = SavedBoardByHand();
    const auto value = b->Value();
    board::Breakpoints& breakpoints = value->panel.State().breakpoints;
    // 0000h and FFFFh have no memory cell, so this also shows that breakpoints are not held to the
    // range that Memory and Keyed lines must keep.
    for (int address : {0x0000, 0x0804, 0x0808, 0x83E4, 0xFA00, 0xFFFF})
        breakpoints.set(static_cast<std::size_t>(address));
    // Twenty addresses in a row, with the six above, make 26, more than the sixteen that fit a
    // line. The first line ends at 090Ch and a second one carries the other ten, so the reader has
    // to join two Breakpoints lines.
    for (int address = 0x0900; address < 0x0914; ++address)
        breakpoints.set(static_cast<std::size_t>(address));
    const std::string text = board::files::WriteBoardFile(*value);
    // The newline in front proves that the field starts a line. The four addresses show ascending
    // order, with 0900h from the second loop placed before 83E4h from the first.
    EXPECT_NE(text.find("\nBreakpoints 0000 0804 0808 0900"), std::string::npos);
    const SavedBoard saved = MustRead(text);
    EXPECT_EQ(saved->panel.State().breakpoints, breakpoints);
    // The highest address is tested by itself because it is where a set one bit too small would
    // show.
    EXPECT_TRUE(saved->panel.State().breakpoints.test(0xFFFF));
    // A missing Breakpoints line means no breakpoints, unlike a missing RegB, which refuses the
    // file.
    EXPECT_TRUE(MustRead(kSaved)->panel.State().breakpoints.none());
}

TEST(BoardFileFormat, ReadsAVersionOneFileAsItsBoard) {
    const auto b = SavedBoardByHand();
    const SavedBoard saved = MustRead(kSaved);
    EXPECT_TRUE(saved->panel.State().autoCheck);
    const auto value = b->Value();
    value->panel.State().autoCheck = true;
    EXPECT_TRUE(saved->machine == b->m);
    // Comparing the list of differences with an empty string makes a failure print what differs
    // and not just that something does.
    EXPECT_EQ(boardtest::PanelDifferences(saved->panel, value->panel), "");
}

// Lines of a text; the text from lines.
std::vector<std::string> LinesOf(std::string_view text) {
    // getline splits at \n and adds no empty item after the final one, so TextOf(LinesOf(kSaved))
    // gives kSaved again. Line n of the file is item n - 1.
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
// The line end follows the last line too, so a text without one has to be cut afterwards.
std::string TextOf(const std::vector<std::string>& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + std::string(end);
    return text;
}

// What a teacher's editor or hand may do to a saved board, all taken.
TEST(BoardFileFormat, TakesEditsThatKeepTheBoard) {
    std::vector<std::string> lines = LinesOf(kSaved);
    std::vector<std::string> bare; // no comments, no blank lines
    // A comment takes a whole line, so dropping the lines that begin with # is enough. Bare Row
    // lines stay, because they are empty listing rows and count towards Rows 21.
    for (const std::string& line : lines)
        if (!line.starts_with('#')) bare.push_back(line);
    std::vector<std::string> moved; // the memory first, "Авто" last
    std::vector<std::string> memory;
    for (const std::string& line : lines) {
        // Lines are moved without changing their order among themselves: the memory lines are set
        // aside, "Check1 1" is left out, and both are put back below.
        if (line.starts_with("Memory"))
            memory.push_back(line);
        else if (line != "Check1 1")
            moved.push_back(line);
    }
    // The insertion points are fixed by the format: the line with the version has to stay first
    // and End last, so the memory goes in after the first line and the flag before the last.
    moved.insert(moved.begin() + 1, memory.begin(), memory.end());
    moved.insert(moved.end() - 1, "Check1 1");
    std::vector<std::string> lower = lines; // lower-case hex in numbers, spaces at line ends
    for (std::string& line : lower) {
        // These fields hold hex numbers, which are taken in either case. Label captions and
        // listing rows are left alone, since a lower-case digit there is refused, as the table of
        // refused files shows.
        if (line.starts_with("Reg") || line.starts_with("Memory") || line.starts_with("Keyed")) {
            // Starting at the first space keeps the field name as it is, so Reg and Memory are
            // still recognised.
            for (std::size_t i = line.find(' '); i < line.size(); ++i)
                line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        }
        // The space and tab go on all lines, among them comments, empty rows, the version line and
        // End.
        line += " \t";
    }
    // Each variant is a whole file with one kind of edit, so a refusal points to that kind. The
    // variant without a last line end drops exactly one byte, the final \n.
    const std::pair<const char*, std::string> variants[] = {
        {"CR LF line ends", TextOf(lines, "\r\n")},
        {"byte-order mark", "\xEF\xBB\xBF" + TextOf(lines)},
        {"no comments", TextOf(bare)},
        {"fields moved", TextOf(moved)},
        {"lower case and trailing spaces", TextOf(lower)},
        {"no line end after End", TextOf(lines).substr(0, kSaved.size() - 1)},
        {"blank lines and comments after End", TextOf(lines) + "\n# проверено\n\n"},
    };
    // The expected board comes from the same reader, given the unedited text. That this board is
    // the right one is settled by the test that compares it with the keyed board.
    const SavedBoard expected = MustRead(kSaved);
    for (const auto& [what, text] : variants) {
        SCOPED_TRACE(what);
        const SavedBoard saved = MustRead(text);
        EXPECT_TRUE(*saved == *expected);
        EXPECT_TRUE(saved->panel.State().autoCheck);
    }
}

// ---- refused files -----------------------------------------------------

struct Refused {
    const char* what;
    int line;            // the line of kSaved replaced
    const char* replace; // by this
    int errorLine;
    int errorColumn;
    // A part of the message, so wording around it can change without touching the table.
    const char* fragment;
};

// clang-format off
const Refused kRefused[] = {
    {"another magic",               1, "pramiton-board 1",      1, 1,  "это не файл платы «Прамитон-580»"},
    {"a later version",             1, "pramiton580-board 2",   1, 19, "версия файла платы «2» не читается"},
    {"a version that begins with 1", 1, "pramiton580-board 10", 1, 19, "версия файла платы «10» не читается"},
    {"a version and more",          1, "pramiton580-board 1 x", 1, 19, "версия файла платы «1 x» не читается"},
    {"an Intel HEX file",           1, ":020800003E892F",       1, 1,  "это не файл платы"},
    {"an unknown field",           18, "RegX 0",               18, 1,  "неизвестное поле «RegX»"},
    {"a missing field",            18, "# RegB 0",             97, 0,  "нет поля RegB"},
    {"a field twice",              18, "RegA 0",               18, 1,  "поле RegA уже было в строке 15"},
    {"a latch digit over 0Fh",      9, "A0 10",                 9, 4,  "A0 = 10h — вне пределов от 00h до 0Fh"},
    {"a saved digit below 0",      26, "SavedA1 FFFF",         26, 9,  "вне пределов от 00h до 0Fh"},
    {"RowIndex past 32767",         8, "RowIndex 32768",        8, 10, "вне пределов от -1 до 32767"},
    {"RowIndex below -1",           8, "RowIndex -2",           8, 10, "вне пределов от -1 до 32767"},
    {"RowIndex at the row count",   8, "RowIndex 21",           8, 0,  "а в листинге 21 строка"},
    {"RowIndex far out of 16 bits", 8, "RowIndex 99999999999999999999", 8, 10, "вне пределов"},
    {"InstrLength over 3",         30, "InstrLength 4",        30, 13, "вне пределов от 00h до 03h"},
    {"AddressText of five digits", 13, "AddressText 10000",    13, 13, "от 1 до 4 шестнадцатеричных цифр"},
    {"a register of five digits",  15, "RegA 1FFFF",           15, 6,  "от 1 до 4 шестнадцатеричных цифр"},
    {"a register written 0x89",    15, "RegA 0x89",            15, 6,  "а здесь «0x89»"},
    {"a decimal field in hex",      7, "ClearRow 1A",           7, 10, "десятичное число"},
    {"a display digit lower case", 35, "Label5 a",             35, 8,  "цифра индикатора"},
    {"a display digit of two",     35, "Label5 10",            35, 8,  "цифра индикатора"},
    {"a caption with a leading 0", 41, "Label9 0FFF",          41, 8,  "без ведущих нулей"},
    {"a caption of five digits",   41, "Label9 FFFFF",         41, 8,  "от 1 до 4 заглавных"},
    {"an empty caption",           41, "Label9",               41, 7,  "а здесь «»"},
    {"a switch of 2",              60, "Check2 2",             60, 8,  "Check2 — 0 или 1"},
    {"a row count that differs",   69, "Rows 22",              69, 0,  "Rows обещает 22 строки листинга, а в файле их 21"},
    {"a row of another form",      70, "Row 0800   3E",        70, 5,  "строка листинга пуста или такая"},
    {"a row in lower case",        70, "Row 0800    3e",       70, 5,  "строка листинга"},
    {"a cell at 0000h",            93, "Memory 0000 C9",       93, 8,  "по адресу 0000h нет ячейки памяти"},
    {"cells past 0FA00h",          93, "Memory FA00 01 02",    93, 16, "по адресу 0FA01h нет ячейки памяти"},
    {"a cell value of five digits", 93, "Memory 0900 10000",   93, 13, "значение ячейки — от 1 до 4"},
    {"a cell named twice",         93, "Memory 0801 C9",       93, 13, "ячейка 0801h уже задана"},
    {"a cell address of three digits", 93, "Memory 900 C9",    93, 8,  "адрес — четыре шестнадцатеричные цифры"},
    {"a keyed mark at 0000h",      96, "Keyed 0000",           96, 7,  "по адресу 0000h нет ячейки"},
    {"a keyed range past 0FA00h",  96, "Keyed 0800-0809 F9FF-FA01", 96, 22, "по адресу 0FA01h нет ячейки"},
    {"a cell keyed twice",         96, "Keyed 0800-0809 0900 0805", 96, 22, "ячейка 0805h уже отмечена"},
    {"a keyed range backwards",    96, "Keyed 0809-0800",      96, 7,  "идёт назад"},
    {"a breakpoint of three digits", 96, "Keyed 0800-0809 0900\nBreakpoints 0804 080", 97, 18, "точка останова — адрес из четырёх"},
    {"a breakpoint twice",         96, "Keyed 0800-0809 0900\nBreakpoints 0804 0804", 97, 18, "точка останова 0804h уже названа"},
    {"a field after End",          97, "End\nRegA 1",          98, 1,  "после строки End (строка 97)"},
    {"End with more",              97, "End 1",                97, 5,  "в строке End больше ничего"},
    {"no End",                     97, "",                     97, 0,  "нет последней строки «End»"},
    {"a control character",        18, "RegB \x01",            18, 6,  "непонятный символ: байт 01h"},
};
// clang-format on

TEST(BoardFileReader, RefusesEachFaultNamingItsLine) {
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> lines = LinesOf(kSaved);
        lines[static_cast<std::size_t>(r.line - 1)] = r.replace;
        const auto read = board::files::ReadBoardFile(TextOf(lines));
        // This stops the whole test at the first faulty file that is taken, so later entries are
        // not tried. Going on would make the get below throw.
        ASSERT_TRUE(std::holds_alternative<FileError>(read));
        const FileError& error = std::get<FileError>(read);
        EXPECT_EQ(error.line, r.errorLine) << board::words::file::Say(error);
        EXPECT_EQ(error.column, r.errorColumn) << board::words::file::Say(error);
        EXPECT_NE(board::words::file::Say(error).find(r.fragment), std::string::npos)
            << board::words::file::Say(error);
    }
}

TEST(BoardFileReader, RefusesWholeTextFaults) {
    std::string tooManyRows = std::string(kSaved.substr(0, kSaved.find("Rows 21")));
    tooManyRows += "Rows 32768\n";
    for (int i = 0; i <= 32768; ++i)
        tooManyRows += "Row\n";
    const struct {
        const char* what;
        std::string text;
        int line;
        const char* fragment;
    } cases[] = {
        {"an empty file", "", 0, "Файл пуст"},
        {"a text over the limit", std::string(board::files::kMaxFileBytes + 1, '#'), 0,
         "Файл слишком велик"},
        {"more than 32768 rows", tooManyRows, 68 + 1 + 32769, "больше 32768 строк"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = board::files::ReadBoardFile(c.text);
        ASSERT_TRUE(std::holds_alternative<FileError>(read));
        EXPECT_EQ(std::get<FileError>(read).line, c.line)
            << board::words::file::Say(std::get<FileError>(read));
        EXPECT_NE(board::words::file::Say(std::get<FileError>(read)).find(c.fragment),
                  std::string::npos)
            << board::words::file::Say(std::get<FileError>(read));
    }
}

} // namespace
