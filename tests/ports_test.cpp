// The peripheral interface: the control word, the LEDs on port B (0F9h) and
// the switches on port C (0FAh).
#include "board_driver.h"

#include "ppi/ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using board::MachineState;
using boardtest::Board;
using boardtest::I16;

constexpr int kOut = 0xD3;
constexpr int kIn = 0xDB;

// Sets the machine's own Opcode and SecondByte besides passing them as arguments, so a test that
// compares whole states must expect both fields to change.
void Port(Board& b, int opcode, int port) {
    b.m.Opcode = I16(opcode);
    b.m.SecondByte = I16(port);
    board::ExecutePortInstruction(b.m, b.panel, I16(opcode), I16(port));
}

// Every byte, and values a register can hold beyond a byte.
std::vector<int> ControlWords() {
    std::vector<int> words;
    for (int w = 0; w <= 255; ++w) {
        words.push_back(w);
    }
    // Many of these have an enabling word as their low byte: 0x189 and -0x77 end in 89h, -128 and
    // -32640 in 80h. They must still enable nothing, so a comparison cut down to eight bits would
    // fail here.
    for (int w :
         {256, 0x180, 0x181, 0x189, 0x18B, 0x199, 0x280, -1, -128, -0x77, -32640, 32767, -32768}) {
        words.push_back(w);
    }
    return words;
}

// Compares whole ints, so 0x180 does not count as 0x80.
bool Contains(std::initializer_list<int> list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(Ports, OnlyTheEightPortBWordsLetTheLedsShowA) {
    for (int word : ControlWords()) {
        SCOPED_TRACE(std::string("control word ") + std::to_string(word));
        Board b;
        b.m.ControlWord = I16(word);
        b.m.RegA = 0xA5;
        // Both copies are taken before the instruction, so that whatever it touches by mistake
        // shows up in the comparisons below.
        const MachineState before = b.m;
        const board::InMemoryPanel panelBefore = b.panel;
        Port(b, kOut, 0xF9);
        const bool enabled = Contains({0x80, 0x81, 0x88, 0x89, 0x90, 0x91, 0x98, 0x99}, word);
        EXPECT_EQ(b.Leds(), enabled ? "10100101" : "00000000");
        MachineState expected = before;
        expected.Opcode = I16(kOut);
        expected.SecondByte = 0xF9;
        if (enabled) {
            // A5h is 165, an odd number, so the remainder that decides bit 0 is 1.
            EXPECT_EQ(b.m.LedBit, 1);
            // Already checked on the line above, so it is copied into the expected state; the
            // comparison that follows then proves that A, the control word and the rest stayed as
            // they were.
            expected.LedBit = b.m.LedBit;
        }
        EXPECT_TRUE(b.m == expected) << boardtest::Differences(expected, b.m);
        if (!enabled) {
            EXPECT_EQ(boardtest::PanelDifferences(panelBefore, b.panel), "");
        }
        // The fields were set directly, with A at A5h, and this text still reads zero: output to
        // the LEDs must not refresh the register display.
        EXPECT_EQ(b.Registers(), "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0");
    }
}

TEST(Ports, OnlyTheFourPortCWordsLetASwitchInputThrough) {
    for (int word : ControlWords()) {
        SCOPED_TRACE(std::string("control word ") + std::to_string(word));
        Board b;
        b.Press("X7=1 X0=1");
        b.m.ControlWord = I16(word);
        // Differs from 81h, the value of X7 and X0 together (128 + 1), so a blocked input can be
        // told from one that went through.
        b.m.RegA = 0x33;
        const board::InMemoryPanel panelBefore = b.panel;
        Port(b, kIn, 0xFA);
        // 89h and 99h also open port B, while 8Bh and 9Bh open only the switches.
        const bool enabled = Contains({0x89, 0x8B, 0x99, 0x9B}, word);
        EXPECT_EQ(b.m.RegA, enabled ? 0x81 : 0x33);
        EXPECT_EQ(b.m.ControlWord, word);
        EXPECT_EQ(boardtest::PanelDifferences(panelBefore, b.panel), "");
    }
}

// In these rows bit 7 is lit for a magnitude of 128 or more, and the other LEDs show the magnitude
// modulo 128. For 300 the rest is 44, 0101100 in seven bits, which gives 10101100. The remainder
// keeps the sign of A, hence -1 for odd negative values.
struct LedCase {
    int a;
    const char* leds; // bit 7 .. bit 0
    int ledBit;       // remainder that decided bit 0
};

// clang-format off
const LedCase kLedCases[] = {
    {0xA5, "10100101", 1},   {0x00, "00000000", 0},  {0xFF, "11111111", 1},
    {0x80, "10000000", 0},   {0x7F, "01111111", 1},  {0x01, "00000001", 1},
    {300,  "10101100", 0},   {256,  "10000000", 0},  {1000, "11101000", 0},
    {32767, "11111111", 1},  {-1,   "00000001", -1}, {-2,   "00000010", 0},
    {-129, "10000001", -1},  {-200, "11001000", 0},  {-256, "10000000", 0},
    {-32768, "10000000", 0}, {-127, "01111111", -1},
};
// clang-format on

TEST(Ports, LedsShowTheMagnitudeOfABitByBit) {
    for (const LedCase& row : kLedCases) {
        SCOPED_TRACE(std::string("A = ") + std::to_string(row.a));
        // Starting both dark and lit proves that the output switches LEDs off as well as on.
        for (const char* startingLeds : {"all dark", "all lit"}) {
            SCOPED_TRACE(startingLeds);
            Board b;
            // Turned into a string first, because comparing two char pointers would compare
            // addresses and not text.
            if (std::string(startingLeds) == "all lit") {
                for (int i = 1; i <= 8; ++i) {
                    // An LED is lit when its picture is hidden.
                    b.panel.SetPictureVisible(i, false);
                }
            }
            b.m.ControlWord = 0x89;
            b.m.RegA = I16(row.a);
            Port(b, kOut, 0xF9);
            EXPECT_EQ(b.Leds(), row.leds);
            EXPECT_EQ(b.m.LedBit, row.ledBit);
            EXPECT_EQ(b.m.RegA, row.a);
            EXPECT_EQ(b.panel.BadRequests(), 0);
        }
    }
}

// Checks the picture numbers themselves, not the string from Leds(). A5h has bits 7, 5, 2 and 0
// set; numbering the pictures straight from the bits would hide 8, 6, 3 and 1 instead.
TEST(Ports, LedOutputOfA5HidesImages8_2_5_7) {
    Board b;
    b.m.ControlWord = 0x80;
    b.m.RegA = 0xA5;
    Port(b, kOut, 0xF9);
    for (int picture = 1; picture <= 8; ++picture) {
        const bool hidden = picture == 8 || picture == 2 || picture == 5 || picture == 7;
        EXPECT_EQ(b.panel.PictureVisible(picture), !hidden) << "Image1(" << picture << ")";
    }
}

TEST(Ports, SwitchInputWeighsX7DownToX0) {
    for (int n = 0; n <= 7; ++n) {
        Board b;
        b.Press(std::string("X") + std::to_string(n) + "=1");
        b.m.ControlWord = 0x9B;
        // A leftover value that would spoil the sum if the input added to A instead of replacing
        // it.
        b.m.RegA = -5;
        Port(b, kIn, 0xFA);
        EXPECT_EQ(b.m.RegA, 1 << n) << "X" << n;
    }
    Board all;
    all.Press("X7=1 X6=1 X5=1 X4=1 X3=1 X2=1 X1=1 X0=1");
    all.m.ControlWord = 0x89;
    Port(all, kIn, 0xFA);
    EXPECT_EQ(all.m.RegA, 0xFF);
    Board none;
    none.m.ControlWord = 0x99;
    // Wider than a byte, so the expected 0 shows that all of A is replaced, not just its low eight
    // bits.
    none.m.RegA = 300;
    Port(none, kIn, 0xFA);
    EXPECT_EQ(none.m.RegA, 0);
    Board mixed;
    mixed.Press("X6=1 X4=1 X1=1");
    mixed.m.ControlWord = 0x8B;
    Port(mixed, kIn, 0xFA);
    // X6, X4 and X1 weigh 64 + 16 + 2 = 82, which is 52h.
    EXPECT_EQ(mixed.m.RegA, 0x52);
}

// The caption is hexadecimal without leading zeros, and a negative value appears as its 16-bit
// pattern: 393 gives 189 and -1 gives FFFF.
struct WordCase {
    int a;
    const char* caption; // under "РУС ПВВ"
};

TEST(Ports, ControlWordWriteStoresAAndShowsItButLeavesTheLeds) {
    for (const WordCase row : {WordCase{0x89, "89"}, WordCase{0x8B, "8B"}, WordCase{393, "189"},
                               WordCase{-1, "FFFF"}, WordCase{0, "0"}, WordCase{0xFF, "FF"}}) {
        SCOPED_TRACE(std::string("A = ") + std::to_string(row.a));
        Board b;
        b.m.ControlWord = 0x89;
        b.m.RegA = 0x3C;
        Port(b, kOut, 0xF9);
        // Lights a known pattern first. Without it the later LED check would prove nothing, so the
        // test stops here if it fails.
        ASSERT_EQ(b.Leds(), "00111100");
        b.m.RegA = I16(row.a);
        const MachineState before = b.m;
        Port(b, kOut, 0xFB);
        EXPECT_EQ(b.m.ControlWord, row.a);
        EXPECT_EQ(b.panel.Caption(board::Label::Label26), row.caption);
        // Holds even for words such as 0 or -1, which would block a new output: the LEDs keep what
        // they last showed.
        EXPECT_EQ(b.Leds(), "00111100");
        MachineState expected = before;
        expected.ControlWord = I16(row.a);
        expected.Opcode = I16(kOut);
        expected.SecondByte = 0xFB;
        EXPECT_TRUE(b.m == expected) << boardtest::Differences(expected, b.m);
    }
}

struct Inactive {
    const char* name;
    int opcode;
    int port;
};

// The port and opcode are matched as whole values: 1F9h and -7 both end in F9h, and 1D3h ends in
// the OUT opcode, yet nothing may happen.
TEST(Ports, OtherPortsAndOpcodesDoNothing) {
    // clang-format off
    const Inactive cases[] = {
        {"OUT 0F8h", kOut, 0xF8}, {"IN 0F8h", kIn, 0xF8}, {"IN 0F9h", kIn, 0xF9},
        {"IN 0FBh", kIn, 0xFB},   {"OUT 0FAh", kOut, 0xFA}, {"OUT 0", kOut, 0},
        {"OUT 1F9h", kOut, 0x1F9}, {"IN 1FAh", kIn, 0x1FA}, {"OUT 1FBh", kOut, 0x1FB},
        {"OUT -7", kOut, -7},     {"MVI A with F9h", 0x3E, 0xF9}, {"1D3h with F9h", 0x1D3, 0xF9},
        {"1DBh with FAh", 0x1DB, 0xFA}, {"NOP with FBh", 0x00, 0xFB},
    };
    // clang-format on
    for (const Inactive& row : cases) {
        SCOPED_TRACE(row.name);
        Board b;
        b.Press("X7=1 X2=1");
        // 99h opens both the LEDs and the switches, so the control word cannot be what keeps these
        // cases quiet.
        b.m.ControlWord = 0x99;
        b.m.RegA = 0x5A;
        // Stored before the snapshot, so the state afterwards must equal it exactly, with no
        // fields to patch.
        b.m.Opcode = I16(row.opcode);
        b.m.SecondByte = I16(row.port);
        const MachineState before = b.m;
        const board::InMemoryPanel panelBefore = b.panel;
        board::ExecutePortInstruction(b.m, b.panel, I16(row.opcode), I16(row.port));
        EXPECT_TRUE(b.m == before) << boardtest::Differences(before, b.m);
        EXPECT_EQ(boardtest::PanelDifferences(panelBefore, b.panel), "");
    }
}

} // namespace
