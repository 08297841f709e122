// Start-up and "СБРОС": what each sets, and what each deliberately keeps.
#include "board_driver.h"

#include "monitor/start_up_reset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using board::InMemoryPanel;
using board::Label;
using board::MachineState;
using boardtest::Board;
using boardtest::Hex;

// A board after some use: a program keyed in (27 listing rows), run up to a
// call and one instruction past it, with the control word 89h, all eight LEDs
// lit (so a reset that forgets one lamp shows), a switch on and a byte keyed
// into 83EAh.
void MakeDirty(Board& b) {
    // The counts below depend on these bytes: 1 + 23 + 3 writes give 27 listing rows, six more
    // than the 21 a reset empties, so there are rows left over to prove that it stops at row 20.
    b.KeyIn("83EA: 5A;"
            "0800: 3E 89 D3 FB 3E FF D3 F9 06 12 0E 34 16 56 1E 78 26 9A 2E BC CD 20 08;"
            "0820: 3C 77 66");
    // Ten two-byte instructions, the call at 0814h and INR A at 0820h make 12 steps. The call
    // fills the return-address save, and INR A takes A from FFh to 100h, so a reset has something
    // to clear in each of these places.
    b.Press("X5=1 0800 УСТ.АД ПУСК*12");
    // These ASSERTs prove that the board really is dirty before a test relies on it. A failing one
    // leaves just this function, which must return void for ASSERT to compile.
    ASSERT_EQ(b.refusedPresses, 0);
    ASSERT_EQ(b.Display(), "0821 0800");
    ASSERT_EQ(b.Registers(), "A=100 B=12 C=34 D=56 E=78 H=9A L=BC N=1 CW=89");
    ASSERT_EQ(b.Leds(), "11111111");
    ASSERT_EQ(b.panel.RowCount(), 27);
}

// Renders several fields as one decimal string, so that a probe can compare them in one go: {0, 8,
// 1, 7} becomes "0 8 1 7", and an empty list gives "".
std::string Join(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) {
        // The text is empty only before the first value, so no space leads or trails.
        if (!text.empty()) text += ' ';
        text += std::to_string(v);
    }
    return text;
}

// One thing to look at on the board, with what start-up and a reset should each make of it.
struct Probe {
    const char* what;
    // Called once before the operation and once after it on the same board, so it must change
    // nothing and must give the same text for the same state.
    std::function<std::string(const Board&)> read;
    const char* afterStartUp; // "kept", "-" (not looked at on a used board) or the value
    // Same words as for start-up, but no row uses "-" here: a reset is held to account for each
    // probe.
    const char* afterReset;
};

// The two columns differ where start-up and a reset part ways: start-up zeroes the mirror cells,
// AddressText, Opcode and InstrLength, while a reset keeps them. Expected numbers are decimal,
// except the value labels and the display, which are written as the panel shows them.
const Probe kProbes[] = {
    {"RowIndex", [](const Board& b) { return std::to_string(b.m.RowIndex); }, "-1", "-1"},
    {"latch A3 A2 A1 A0",
     [](const Board& b) {
         return Join({b.m.A3, b.m.A2, b.m.A1, b.m.A0});
     },
     "0 0 0 0", "0 0 0 0"},
    {"AddressText", [](const Board& b) { return std::to_string(b.m.AddressText); }, "0", "kept"},
    {"Opcode InstrLength",
     [](const Board& b) {
         return Join({b.m.Opcode, b.m.InstrLength});
     },
     "0 0", "kept"},
    {"SecondByte ThirdByte",
     [](const Board& b) {
         return Join({b.m.SecondByte, b.m.ThirdByte});
     },
     "-", "kept"},
    {"registers A B C D E H L",
     [](const Board& b) {
         return Join({b.m.RegA, b.m.RegB, b.m.RegC, b.m.RegD, b.m.RegE, b.m.RegH, b.m.RegL});
     },
     "0 0 0 0 0 0 0", "0 0 0 0 0 0 0"},
    {"ControlWord", [](const Board& b) { return std::to_string(b.m.ControlWord); }, "-", "0"},
    {"return-address save",
     [](const Board& b) {
         return Join({b.m.SavedA3, b.m.SavedA2, b.m.SavedA1, b.m.SavedA0});
     },
     "0 0 0 0", "0 0 0 0"},
    {"LedBit", [](const Board& b) { return std::to_string(b.m.LedBit); }, "-", "kept"},
    {"display", [](const Board& b) { return b.Display(); }, "0000 0000", "0000 0000"},
    {"nine value labels", [](const Board& b) { return b.Registers(); },
     "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0"},
    {"mirror cells A B C D E H L",
     [](const Board& b) {
         // The cells run down from 83EBh for A, then 83E9h for B to 83E4h for L. Cell 83EAh
         // (33770) lies between A and B, mirrors no register and has a probe of its own.
         return Join({b.Cell(33771), b.Cell(33769), b.Cell(33768), b.Cell(33767), b.Cell(33766),
                      b.Cell(33765), b.Cell(33764)});
     },
     "0 0 0 0 0 0 0", "kept"},
    {"cell 83EAh", [](const Board& b) { return std::to_string(b.Cell(0x83EA)); }, "kept", "kept"},
    {"program cells 0800h..0822h",
     [](const Board& b) {
         std::string text;
         for (int a = 0x0800; a <= 0x0822; ++a) {
             text += Hex(b.Cell(a)) + ' ';
         }
         return text;
     },
     "kept", "kept"},
    {"listing rows 0..20",
     [](const Board& b) {
         // Brackets keep empty rows visible: 21 cleared rows read as 21 pairs, where bare text
         // would hide a missing one.
         std::string text;
         for (int r = 0; r <= 20; ++r) {
             text += '[' + b.Row(r) + ']';
         }
         return text;
     },
     "-", "[][][][][][][][][][][][][][][][][][][][][]"},
    {"listing rows 21..",
     [](const Board& b) {
         std::string text;
         // The bound is read afresh on each call, so a reset that added or dropped rows would
         // change the text. After MakeDirty this covers rows 21 to 26.
         for (int r = 21; r < b.panel.RowCount(); ++r) {
             text += '[' + b.Row(r) + ']';
         }
         return text;
     },
     "-", "kept"},
    {"listing row count", [](const Board& b) { return std::to_string(b.panel.RowCount()); }, "-",
     "kept"},
    {"LEDs", [](const Board& b) { return b.Leds(); }, "-", "00000000"},
    {"switches X7..X0",
     [](const Board& b) {
         std::string text;
         for (int n = 7; n >= 0; --n) {
             text += std::to_string(b.panel.SwitchValue(boardtest::SwitchOf(n)));
         }
         return text;
     },
     "kept", "kept"},
};

// Runs both operations over the same table, each on a newly dirtied board, so neither sees what
// the other did.
TEST(StartUpAndReset, SetAndKeepTheirOwnFieldsAndControls) {
    for (bool reset : {false, true}) {
        Board b;
        MakeDirty(b);
        std::vector<std::string> before;
        for (const Probe& p : kProbes) {
            // Filled in table order, so before[i] belongs to kProbes[i] below.
            before.push_back(p.read(b));
        }
        const board::Outcome outcome =
            reset ? board::Reset(b.m, b.panel) : board::StartUp(b.m, b.panel);
        EXPECT_TRUE(boardtest::IsDone(outcome));
        for (std::size_t i = 0; i < std::size(kProbes); ++i) {
            const Probe& p = kProbes[i];
            // Held as a std::string so that the comparisons with "-" and "kept" look at the text;
            // on the table's const char* they would compare pointers.
            const std::string expected = reset ? p.afterReset : p.afterStartUp;
            if (expected == "-") continue;
            SCOPED_TRACE(std::string(reset ? "СБРОС: " : "start-up: ") + p.what);
            EXPECT_EQ(p.read(b), expected == "kept" ? before[i] : expected);
        }
        EXPECT_EQ(b.panel.BadRequests(), 0);
    }
}

// On a new record start-up may change just RowIndex, to -1 for "no row written yet"; other fields
// must keep their defaults and the panel must equal a new one.
TEST(StartUp, GivesTheCreatedRecordWithNoRowWrittenAndTheLaidOutPanel) {
    auto m = std::make_unique<MachineState>();
    InMemoryPanel panel;
    EXPECT_TRUE(boardtest::IsDone(board::StartUp(*m, panel)));
    auto expected = std::make_unique<MachineState>();
    expected->RowIndex = -1;
    EXPECT_TRUE(*m == *expected) << boardtest::Differences(*expected, *m);
    EXPECT_EQ(boardtest::PanelDifferences(panel, InMemoryPanel{}), "");
    EXPECT_EQ(panel.RowCount(), 0);
}

// The whole record and the whole panel after "СБРОС", built from the copies
// taken before it: only the fields and controls the reset owns change.
TEST(Reset, ChangesExactlyItsFieldsAndControls) {
    Board b;
    MakeDirty(b);
    // Both copies must be taken after MakeDirty and before Reset; the lines below then apply the
    // allowed changes to them by hand.
    auto expected = std::make_unique<MachineState>(b.m);
    InMemoryPanel expectedPanel = b.panel;

    EXPECT_TRUE(boardtest::IsDone(board::Reset(b.m, b.panel)));

    // A field missing from this list, such as AddressText, Opcode, InstrLength, LedBit or the
    // memory, has to come through the reset unchanged.
    expected->RowIndex = -1;
    expected->A0 = expected->A1 = expected->A2 = expected->A3 = 0;
    expected->RegA = expected->RegB = expected->RegC = expected->RegD = 0;
    expected->RegE = expected->RegH = expected->RegL = 0;
    expected->ControlWord = 0;
    expected->SavedA0 = expected->SavedA1 = expected->SavedA2 = expected->SavedA3 = 0;
    EXPECT_EQ(b.m.ClearRow, 21); // the clearing loop ends past row 20
    // The loop counter has just been checked by itself, so it is taken over here to keep it out of
    // the whole-record comparison.
    expected->ClearRow = b.m.ClearRow;
    EXPECT_TRUE(b.m == *expected) << boardtest::Differences(*expected, b.m);

    // Eight display digits and nine value labels; a change to another caption shows up as a
    // difference.
    for (Label l : {Label::Label1, Label::Label2, Label::Label3, Label::Label4, Label::Label5,
                    Label::Label6, Label::Label7, Label::Label8, Label::Label9, Label::Label12,
                    Label::Label14, Label::Label16, Label::Label18, Label::Label21, Label::Label22,
                    Label::Label23, Label::Label26}) {
        expectedPanel.SetCaption(l, "0");
    }
    // Visible pictures go with dark lamps: MakeDirty lit all eight, and after a reset the LEDs
    // read 00000000.
    for (int i = 1; i <= 8; ++i) {
        expectedPanel.SetPictureVisible(i, true);
    }
    for (int r = 0; r <= 20; ++r) {
        expectedPanel.SetRow(r, "");
    }
    EXPECT_EQ(boardtest::PanelDifferences(expectedPanel, b.panel), "");
}

struct ListingCase {
    int writes; // rows written before the reset
    // The larger of writes and 21: a short listing grows to 21 rows, a longer one keeps its
    // length.
    int rowsAfter;
};

TEST(Reset, EmptiesListingRowsZeroToTwentyAddingMissingOnes) {
    // The sizes sit around the edge at 21 rows: none, a few, exactly 21, one more, and well past
    // it.
    for (const ListingCase row : {ListingCase{0, 21}, ListingCase{5, 21}, ListingCase{21, 21},
                                  ListingCase{22, 22}, ListingCase{30, 30}}) {
        SCOPED_TRACE(std::string("rows written: ") + std::to_string(row.writes));
        Board b;
        // The byte 42 is keyed once and each ЗП below writes it again at the next address, so rows
        // differ by address: row 0 is for 0800h, row 21 for 0815h.
        b.Press("0 8 0 0 УСТ.АД 4 2");
        std::vector<std::string> lines;
        for (int i = 0; i < row.writes; ++i) {
            b.Press("ЗП");
            lines.push_back(b.Row(i));
        }
        b.Press("СБРОС");
        ASSERT_EQ(b.panel.RowCount(), row.rowsAfter);
        for (int r = 0; r < row.rowsAfter; ++r) {
            // Rows up to 20 must be empty; from row 21 on the old text stays.
            EXPECT_EQ(b.Row(r), r <= 20 ? std::string() : lines[static_cast<std::size_t>(r)])
                << "row " << r;
        }
        // The next write starts the listing again at row 0.
        b.Press("0 9 0 0 УСТ.АД 1 7 ЗП");
        // The reset left RowIndex at -1, so this write lands in row 0. That row already exists and
        // is overwritten, which is why the row count below does not grow.
        EXPECT_EQ(b.Row(0), "0900    17");
        EXPECT_EQ(b.m.RowIndex, 0);
        EXPECT_EQ(b.panel.RowCount(), row.rowsAfter);
        EXPECT_EQ(b.panel.BadRequests(), 0);
    }
}

TEST(Reset, KeepsTheProgramAndTheLastStepsMirrorCells) {
    Board b;
    b.KeyIn("0800: 06 05 0E 07 3E 09");
    b.Press("0800 УСТ.АД ПУСК*3 СБРОС");
    EXPECT_EQ(b.Registers(), "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0");
    // The field still holds the length of the last step although its label under N shows 0 again.
    EXPECT_EQ(b.m.InstrLength, 2);
    // The cells keep A=9, B=5 and C=7 from the last step while the registers themselves are 0.
    EXPECT_EQ(b.Cell(0x83EB), 9);
    EXPECT_EQ(b.Cell(0x83E9), 5);
    EXPECT_EQ(b.Cell(0x83E8), 7);
    // The program is still there: run it again from the top.
    b.Press("0800 УСТ.АД ПУСК*2");
    // Two steps reload B and C but stop before MVI A. A stays 0 although its mirror cell held 9,
    // so a step does not load registers from the cells.
    EXPECT_EQ(b.Registers(), "A=0 B=5 C=7 D=0 E=0 H=0 L=0 N=2 CW=0");
    EXPECT_EQ(b.Display(), "0804 0800");
}

} // namespace
