// Whole sessions at the board, one per row: a program keyed in, the keys and
// switches pressed, and the front panel expected afterwards.
#include "board_driver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using boardtest::Board;

// Each row runs on a board of its own, so rows can be added, moved or dropped without touching the
// others.
struct Scenario {
    // Becomes the last part of the test name, so it must be unique in the table and hold just
    // ASCII letters, digits and underscores; GoogleTest rejects other names.
    const char* id;
    // An address, a colon and hex bytes; a semicolon starts another block, as in the subroutine
    // row that fills 0800h and 0900h. Keying in moves the panel too: after 05 goes into 0801h it
    // reads 0802 0505.
    const char* program;   // keyed in first ("" for none)
    // Tokens are parted by spaces; ПУСК*5 is five presses and X7=1 sets a switch. In the
    // countdown, 5 steps are MVI B, DCR B, JNZ, DCR B, JNZ, which leaves B=1 and the address back
    // at 0802h; after 7 steps B is 0 and JNZ has fallen through to 0806h.
    const char* keys;      // then pressed, every press done
    // The left half can mix two addresses. After the three-byte jump at 0800h it shows 0900 while
    // the latch holds 0803h; a write then moves the latch to 0804h and the panel reads 0904, its
    // last digit from the latch and the rest from the jump.
    const char* display;   // Label8..Label5 Label4..Label1
    // Values are hex and not cut to a byte: FFh + 8Ah gives CW=189, which opens neither port
    // although its low byte is 89h, and 0 - 1 shows as FFFF.
    const char* registers; // value labels A..L, "N" and the control word
    // Not simply the low byte of A: 12Ch is expected as 10101100, though 2Ch is 00101100, and -2
    // as 00000010, the pattern of its magnitude.
    const char* leds;      // bit 7 .. bit 0
};

// clang-format off
const Scenario kScenarios[] = {
    {"KeyingInLeavesTheNextAddress", "0800: 3E 05", "",
     "0802 0505", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0", "00000000"},
    {"OneStep", "0800: 3E 05", "0800 УСТ.АД ПУСК",
     "0802 0800", "A=5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", "00000000"},
    {"CountDownSecondPassJumpsBack", "0800: 06 03 05 C2 02 08 3C", "0800 УСТ.АД ПУСК*5",
     "0802 0800", "A=1 B=1 C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"CountDownRunsDcrThreeTimesThenFallsThrough", "0800: 06 03 05 C2 02 08 3C", "0800 УСТ.АД ПУСК*7",
     "0806 0800", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"CountDownThenRunsOn", "0800: 06 03 05 C2 02 08 3C", "0800 УСТ.АД ПУСК*8",
     "0807 0800", "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", "00000000"},
    {"CountDownFromZeroFallsThroughAtOnce", "0800: 06 00 05 C2 02 08", "0800 УСТ.АД ПУСК*3",
     "0806 0800", "A=FFFF B=FFFF C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"JumpShowsItsTarget", "0800: C3 20 08", "0800 УСТ.АД ПУСК",
     "0820 0800", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"LedsShowA5", "0800: 3E 89 D3 FB 3E A5 D3 F9", "0800 УСТ.АД ПУСК*4",
     "0808 0800", "A=A5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "10100101"},
    {"LedsAllOnThenAllOff", "0800: 3E 80 D3 FB 3E FF D3 F9 3E 00 D3 F9", "0800 УСТ.АД ПУСК*4",
     "0808 0800", "A=FF B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=80", "11111111"},
    {"LedsOffAgain", "0800: 3E 80 D3 FB 3E FF D3 F9 3E 00 D3 F9", "0800 УСТ.АД ПУСК*6",
     "080C 0800", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=80", "00000000"},
    {"ResetDarkensTheLeds", "0800: 3E 89 D3 FB 3E A5 D3 F9", "0800 УСТ.АД ПУСК*4 СБРОС",
     "0000 0000", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0", "00000000"},
    {"AfterResetTheLedPortIsShut", "0800: 3E 89 D3 FB 3E A5 D3 F9", "0800 УСТ.АД ПУСК*4 СБРОС 0804 УСТ.АД ПУСК*2",
     "0808 0804", "A=A5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", "00000000"},
    {"SwitchesX7AndX0", "0800: 3E 89 D3 FB DB FA", "X7=1 X0=1 0800 УСТ.АД ПУСК*3",
     "0806 0800", "A=81 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "00000000"},
    {"SwitchesReadAtTheStep", "0800: 3E 89 D3 FB DB FA", "X7=1 X0=1 0800 УСТ.АД ПУСК*3 X0=0",
     "0806 0800", "A=81 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "00000000"},
    {"SwitchesReadAgain", "0800: 3E 89 D3 FB DB FA", "X7=1 X0=1 0800 УСТ.АД ПУСК*3 X0=0 0804 УСТ.АД ПУСК",
     "0806 0804", "A=80 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "00000000"},
    {"SwitchesKeptByReset", "0800: 3E 99 D3 FB DB FA", "X6=1 X5=1 СБРОС 0800 УСТ.АД ПУСК*3",
     "0806 0800", "A=60 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=99", "00000000"},
    {"SwitchesAfterResetAreShut", "0800: 3E 99 D3 FB DB FA", "X6=1 0800 УСТ.АД ПУСК*2 СБРОС 0804 УСТ.АД ПУСК",
     "0806 0804", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", "00000000"},
    {"Word80OpensLedsButNotSwitches", "0800: 3E 80 D3 FB 3E 11 DB FA D3 F9", "X4=1 X3=1 0800 УСТ.АД ПУСК*5",
     "080A 0800", "A=11 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=80", "00010001"},
    {"Word8BOpensSwitchesButNotLeds", "0800: 3E 8B D3 FB D3 F9 DB FA", "X4=1 X3=1 0800 УСТ.АД ПУСК*4",
     "0808 0800", "A=18 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=8B", "00000000"},
    {"ControlWordWriteKeepsTheLeds", "0800: 3E 89 D3 FB 3E FF D3 F9 3E 8B D3 FB", "0800 УСТ.АД ПУСК*6",
     "080C 0800", "A=8B B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=8B", "11111111"},
    {"ControlWord189OpensNeither", "0800: 3E FF C6 8A D3 FB 3E A5 D3 F9 DB FA", "X0=1 0800 УСТ.АД ПУСК*6",
     "080C 0800", "A=A5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=189", "00000000"},
    {"Leds300", "0800: 3E 89 D3 FB 3E 96 87 D3 F9", "0800 УСТ.АД ПУСК*5",
     "0809 0800", "A=12C B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "10101100"},
    {"LedsMinusTwo", "0800: 3E 89 D3 FB 97 D6 02 D3 F9", "0800 УСТ.АД ПУСК*5",
     "0809 0800", "A=FFFE B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "00000010"},
    {"LedsMinusOne", "0800: 3E 89 D3 FB 06 00 05 D3 F9", "0800 УСТ.АД ПУСК*5",
     "0809 0800", "A=FFFF B=FFFF C=0 D=0 E=0 H=0 L=0 N=2 CW=89", "00000001"},
    {"OtherPortsOnlyAdvance", "0800: 3E 99 D3 FB 3E 0F D3 F8 DB F8 DB F9 DB FB D3 FA", "X7=1 0800 УСТ.АД ПУСК*8",
     "0810 0800", "A=F B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=99", "00000000"},
    {"SubroutineLightsTheLeds", "0800: 3E 89 D3 FB CD 00 09 3C; 0900: 3E 0F D3 F9 C9", "0800 УСТ.АД ПУСК*7",
     "0808 0800", "A=10 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=89", "00001111"},
    {"WriteAfterAJumpGoesToTheLatch", "0800: C3 00 09", "0800 УСТ.АД ПУСК 5 5 ЗП",
     "0904 5555", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"SetAddressBringsLatchAndDisplayTogether", "0800: C3 00 09", "0800 УСТ.АД ПУСК 0 9 0 0 УСТ.АД 5 5 ЗП",
     "0901 5555", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0", "00000000"},
    {"MovesAndArithmetic", "0800: 06 0C 0E 05 78 91 5F 2C 63 A8 B3", "0800 УСТ.АД ПУСК*9",
     "080B 0800", "A=F B=C C=5 D=0 E=7 H=7 L=1 N=1 CW=0", "00000000"},
};
// clang-format on

// The scenario's name stands for it wherever GoogleTest prints the parameter,
// so the test names stay the same from one run to the next.
void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.id;
}

class Session : public ::testing::TestWithParam<Scenario> {};

TEST_P(Session, EndsWithTheExpectedPanel) {
    const Scenario& s = GetParam();
    Board b;
    // EXPECT rather than ASSERT, so a row that goes wrong here still reports how its panel
    // differs.
    EXPECT_TRUE(boardtest::IsDone(b.KeyIn(s.program)));
    b.Press(s.keys);
    // A count catches a refusal in the middle of the keys even when the last press went through.
    EXPECT_EQ(b.refusedPresses, 0);
    // Display() gives a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(b.Display(), s.display);
    EXPECT_EQ(b.Registers(), s.registers);
    EXPECT_EQ(b.Leds(), s.leds);
    EXPECT_EQ(b.panel.BadRequests(), 0);
}

// Names come out as Board/Session.EndsWithTheExpectedPanel/OneStep. Without the lambda the last
// part would be the row's index, which shifts when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Board, Session, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& row) {
                             return std::string(row.param.id);
                         });

} // namespace
