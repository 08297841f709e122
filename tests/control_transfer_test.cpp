// Jumps, the call and the returns: conditions on A, the target shown in the
// address field, the one-level return-address save and the latch they leave.
#include "board_driver.h"

#include "cpu/control_transfer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using board::MachineState;
using boardtest::Board;
using boardtest::Hex4;
using boardtest::I16;

// One transfer as the step hands it over: the address field already shows
// the advanced address, and the latch holds the same address.
struct TransferCase {
    const char* name;
    // Wider than a byte on purpose: the row with 1C3h must do nothing, so the handler has to
    // compare the whole value and not its low eight bits.
    int opcode;
    // Signed. JNZ jumps for 5 and 32767 but falls through for 0, -1 and -32768, so its condition
    // is a positive A rather than a nonzero one. JZ, CZ and RZ act at exactly 0.
    int a;
    // The low byte of the target comes first: second 20h and third 08h give 0820h. A value outside
    // a byte is cut to its low eight bits, so -2 counts as FEh.
    int second;
    int third;
    int advanced;     // address field and latch before the transfer
    int saved;        // return-address save before, as an address
    // The target for a taken jump or call, the saved address for a taken return, and otherwise the
    // advanced address unchanged.
    int shownAfter;   // address field after
    // A taken call replaces the save with the advanced address, whatever was there. Returns read
    // it and leave it in place, so a second return goes to the same address.
    int savedAfter;   // return-address save after
    int latchedAfter; // latch after
};

// clang-format off
const TransferCase kTransfers[] = {
    //  name                            op    A       2nd    3rd   advanced saved  shown   saved'  latch
    {"JMP",                             0xC3, 5,      0x20,  0x08, 0x0803, 0x0000, 0x0820, 0x0000, 0x0803},
    {"JMP with A negative",             0xC3, -7,     0xFF,  0xFF, 0x0803, 0x0000, 0xFFFF, 0x0000, 0x0803},
    {"JZ, A = 0",                       0xCA, 0,      0x00,  0x09, 0x0803, 0x0000, 0x0900, 0x0000, 0x0803},
    {"JZ, A = 1",                       0xCA, 1,      0x00,  0x09, 0x0803, 0x0000, 0x0803, 0x0000, 0x0803},
    {"JZ, A = -1",                      0xCA, -1,     0x00,  0x09, 0x0803, 0x0000, 0x0803, 0x0000, 0x0803},
    {"JNZ, A = 5",                      0xC2, 5,      0x00,  0x09, 0x0803, 0x0000, 0x0900, 0x0000, 0x0803},
    {"JNZ, A = 32767",                  0xC2, 32767,  0x00,  0x09, 0x0803, 0x0000, 0x0900, 0x0000, 0x0803},
    {"JNZ, A = 0",                      0xC2, 0,      0x00,  0x09, 0x0803, 0x0000, 0x0803, 0x0000, 0x0803},
    {"JNZ, A = -1 falls through",       0xC2, -1,     0x00,  0x09, 0x0803, 0x0000, 0x0803, 0x0000, 0x0803},
    {"JNZ, A = -32768 falls through",   0xC2, -32768, 0x00,  0x09, 0x0803, 0x0000, 0x0803, 0x0000, 0x0803},
    {"CALL saves the advanced address", 0xCD, 9,      0x00,  0x09, 0x080A, 0x0000, 0x0900, 0x080A, 0x080A},
    {"CALL overwrites the save",        0xCD, 9,      0x00,  0x0A, 0x0903, 0x0803, 0x0A00, 0x0903, 0x0903},
    {"CZ, A = 0",                       0xCC, 0,      0x34,  0x12, 0x0810, 0x0777, 0x1234, 0x0810, 0x0810},
    {"CZ, A = 3",                       0xCC, 3,      0x34,  0x12, 0x0810, 0x0777, 0x0810, 0x0777, 0x0810},
    {"CZ, A = -1",                      0xCC, -1,     0x34,  0x12, 0x0810, 0x0777, 0x0810, 0x0777, 0x0810},
    {"RET sets only A0 of the latch",   0xC9, 4,      0x11,  0x22, 0x0A01, 0x080A, 0x080A, 0x080A, 0x0A0A},
    {"RET keeps the save",              0xC9, 0,      0x00,  0x00, 0x0904, 0x0903, 0x0903, 0x0903, 0x0903},
    {"RET with nothing saved",          0xC9, 0,      0x00,  0x00, 0x0901, 0x0000, 0x0000, 0x0000, 0x0900},
    {"RZ, A = 0",                       0xC8, 0,      0x00,  0x00, 0x0A01, 0x080A, 0x080A, 0x080A, 0x0A0A},
    {"RZ, A = 1",                       0xC8, 1,      0x00,  0x00, 0x0A01, 0x080A, 0x0A01, 0x080A, 0x0A01},
    {"RZ, A = -1",                      0xC8, -1,     0x00,  0x00, 0x0A01, 0x080A, 0x0A01, 0x080A, 0x0A01},
    // target bytes from register mirror cells: only their low 8 bits count
    {"JMP, low byte 501",               0xC3, 0,      0x1F5, 0x09, 0x83E4, 0x0000, 0x09F5, 0x0000, 0x83E4},
    {"JMP, low byte 256",               0xC3, 0,      256,   0x09, 0x83E4, 0x0000, 0x0900, 0x0000, 0x83E4},
    {"JMP, high byte -1",               0xC3, 0,      0x20,  -1,   0x83E4, 0x0000, 0xFF20, 0x0000, 0x83E4},
    {"JZ, both bytes negative",         0xCA, 0,      -2,    -32768, 0x83E4, 0x0000, 0x00FE, 0x0000, 0x83E4},
    {"CALL, high byte 387",             0xCD, 0,      0x00,  0x183, 0x83E4, 0x0000, 0x8300, 0x83E4, 0x83E4},
    // opcodes without a transfer handler
    {"RNZ",                             0xC0, 5,      0x00,  0x09, 0x0801, 0x0700, 0x0801, 0x0700, 0x0801},
    {"JC",                              0xDA, 5,      0x00,  0x09, 0x0803, 0x0700, 0x0803, 0x0700, 0x0803},
    {"CNZ",                             0xC4, 5,      0x00,  0x09, 0x0803, 0x0700, 0x0803, 0x0700, 0x0803},
    {"PCHL",                            0xE9, 5,      0x00,  0x09, 0x0801, 0x0700, 0x0801, 0x0700, 0x0801},
    {"RST 7",                           0xFF, 5,      0x00,  0x09, 0x0801, 0x0700, 0x0801, 0x0700, 0x0801},
    {"MVI A",                           0x3E, 5,      0x00,  0x09, 0x0802, 0x0700, 0x0802, 0x0700, 0x0802},
    {"C3h above a byte",                0x1C3, 5,     0x00,  0x09, 0x0803, 0x0700, 0x0803, 0x0700, 0x0803},
};
// clang-format on

void Latch(MachineState& m, int address) {
    // The latch keeps an address as four hex digits, A3 the highest: 080Ah becomes 0, 8, 0 and 10.
    // The top digit is not masked, so the address must lie within 0000h to FFFFh.
    m.A3 = I16(address >> 12);
    m.A2 = I16((address >> 8) & 0xF);
    m.A1 = I16((address >> 4) & 0xF);
    m.A0 = I16(address & 0xF);
}

// The same split into digits as in Latch, but for the return-address save, which is a separate set
// of fields.
void Save(MachineState& m, int address) {
    m.SavedA3 = I16(address >> 12);
    m.SavedA2 = I16((address >> 8) & 0xF);
    m.SavedA1 = I16((address >> 4) & 0xF);
    m.SavedA0 = I16(address & 0xF);
}

// The reverse of Save, putting the four digits back together: 0, 8, 0 and 10 give 8 * 256 + 10 =
// 2058, which is 080Ah.
int Saved(const MachineState& m) {
    return m.SavedA3 * 4096 + m.SavedA2 * 256 + m.SavedA1 * 16 + m.SavedA0;
}

TEST(ExecuteControlTransfer, ConditionsTargetsSaveAndLatch) {
    for (const TransferCase& row : kTransfers) {
        SCOPED_TRACE(row.name);
        Board b;
        b.m.Opcode = I16(row.opcode);
        b.m.RegA = I16(row.a);
        b.m.SecondByte = I16(row.second);
        b.m.ThirdByte = I16(row.third);
        // A value that no transfer should touch and that differs from zero, so that clearing the
        // register would show up in the comparison of the records.
        b.m.RegB = 0x12;
        Latch(b.m, row.advanced);
        Save(b.m, row.saved);
        // The address field and the latch are set separately because a transfer treats them
        // separately: a taken jump changes the first and leaves the second alone.
        b.ShowAddress(row.advanced);
        b.ShowData("5678");
        // Must be taken after the whole setup and before the call, or the comparison below would
        // report the setup itself as a change.
        const MachineState before = b.m;

        board::ExecuteControlTransfer(b.m, b.panel);

        EXPECT_EQ(b.Display(), Hex4(row.shownAfter) + " 5678");
        EXPECT_EQ(Hex4(Saved(b.m)), Hex4(row.savedAfter));
        // A taken return copies just the lowest digit of the save into the latch. With the latch
        // at 0A01h and 080Ah saved, the field shows 080Ah but the latch becomes 0A0Ah.
        EXPECT_EQ(Hex4(b.m.LatchedAddress()), Hex4(row.latchedAfter));
        // Nothing else of the record changes.
        MachineState expected = before;
        // The saved digits and A0 may change and were checked against the row above, so they are
        // taken over from the result. A1, A2 and A3 are not, so a transfer that altered them would
        // fail here.
        expected.SavedA0 = b.m.SavedA0;
        expected.SavedA1 = b.m.SavedA1;
        expected.SavedA2 = b.m.SavedA2;
        expected.SavedA3 = b.m.SavedA3;
        expected.A0 = b.m.A0;
        EXPECT_TRUE(b.m == expected) << boardtest::Differences(expected, b.m);
        // The record holds the row's A and 12h in B, yet the register display still reads zeros: a
        // transfer does not refresh it.
        EXPECT_EQ(b.Registers(), "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0");
    }
}

// Through the keys: the latch after a taken jump, the save of a call whose
// advance carries, nested calls, and a return with nothing saved.
TEST(ControlTransfer, JumpShowsTheTargetWhileTheLatchHoldsAddressPlusThree) {
    Board b;
    b.KeyIn("0800: C3 20 08; 0820: 3C");
    b.Press("0800 УСТ.АД ПУСК");
    EXPECT_EQ(b.Display(), "0820 0800");
    EXPECT_EQ(b.Registers(), "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0");
    // The advance past the three-byte jump, 0800h + 3, is what stays in the latch, although the
    // address field already shows 0820h.
    EXPECT_EQ(Hex4(b.m.LatchedAddress()), "0803");
    // This press runs the command at the shown address 0820h, where 3C adds one to A. Had it gone
    // by the latch, it would have run at 0803h and A would not have become 1 there.
    b.Press("ПУСК");
    EXPECT_EQ(b.Display(), "0821 0800");
    EXPECT_EQ(b.Registers(), "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0");
}

struct CallCase {
    const char* name;
    const char* program;
    // Keys are separated by spaces, and ПУСК*3 stands for three presses in a row.
    const char* keys;
    const char* display;
    // There is room for one address. In the nested rows the call at 0800h saves 0803h and the call
    // at 0900h overwrites it with 0903h. The inner return goes to 0903h, and the return standing
    // there goes to 0903h once more, never to 0803h.
    int saved;
    // After a return this mixes two addresses. In the carry row the call at 080Dh saves 0810h, the
    // return at 0900h advances the latch to 0901h, and the lowest digit of the save turns that
    // into 0900h.
    int latched;
    const char* registers;
};

// clang-format off
const CallCase kCalls[] = {
    {"CALL at 0807h saves 080Ah",
     "0807: CD 00 09; 0900: C9; 080A: 3C", "0807 УСТ.АД ПУСК",
     "0900", 0x080A, 0x080A, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0"},
    {"its RET comes back to 080Ah",
     "0807: CD 00 09; 0900: C9; 080A: 3C", "0807 УСТ.АД ПУСК ПУСК",
     "080A", 0x080A, 0x090A, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"and the next press runs at 080Ah",
     "0807: CD 00 09; 0900: C9; 080A: 3C", "0807 УСТ.АД ПУСК ПУСК ПУСК",
     "080B", 0x080A, 0x080B, "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"a call whose advance carries",
     "080D: CD 00 09; 0900: C9", "080D УСТ.АД ПУСК ПУСК",
     "0810", 0x0810, 0x0900, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"nested calls: the inner RET",
     "0800: CD 00 09; 0900: CD 00 0A C9; 0A00: C9", "0800 УСТ.АД ПУСК*3",
     "0903", 0x0903, 0x0A03, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"nested calls: the outer RET returns to 0903h again",
     "0800: CD 00 09; 0900: CD 00 0A C9; 0A00: C9", "0800 УСТ.АД ПУСК*4",
     "0903", 0x0903, 0x0903, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"CZ taken with A = 0",
     "0800: CC 00 09", "0800 УСТ.АД ПУСК",
     "0900", 0x0803, 0x0803, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0"},
    {"CZ passes with A = 1",
     "0800: 3C CC 00 09", "0800 УСТ.АД ПУСК ПУСК",
     "0804", 0x0000, 0x0804, "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=3 CW=0"},
    {"RZ passes with A = 1",
     "0800: CD 00 09; 0900: 3C C8", "0800 УСТ.АД ПУСК*3",
     "0902", 0x0803, 0x0902, "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"RZ returns with A = 0",
     "0800: CD 00 09; 0900: C8", "0800 УСТ.АД ПУСК*2",
     "0803", 0x0803, 0x0903, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"RET before any call shows 0000h",
     "0800: C9", "0800 УСТ.АД ПУСК",
     "0000", 0x0000, 0x0800, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
    {"СБРОС forgets the save",
     "0800: CD 00 09; 0900: C9", "0800 УСТ.АД ПУСК СБРОС 0900 УСТ.АД ПУСК",
     "0000", 0x0000, 0x0900, "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"},
};
// clang-format on

TEST(ControlTransfer, CallSavesOneReturnAddressAndReturnsRestoreIt) {
    for (const CallCase& row : kCalls) {
        SCOPED_TRACE(row.name);
        // A new board for each row, since a return-address save left by one row would change what
        // a return does in the next.
        Board b;
        b.KeyIn(row.program);
        EXPECT_TRUE(boardtest::IsDone(b.Press(row.keys)));
        // One row presses many keys, so the count makes sure that none of them was refused on the
        // way to the final state.
        EXPECT_EQ(b.refusedPresses, 0);
        // Compares the four digits of the address field and leaves out the data field, which the
        // rows do not state.
        EXPECT_EQ(b.Display().substr(0, 4), row.display);
        EXPECT_EQ(Hex4(Saved(b.m)), Hex4(row.saved));
        EXPECT_EQ(Hex4(b.m.LatchedAddress()), Hex4(row.latched));
        EXPECT_EQ(b.Registers(), row.registers);
    }
}

TEST(ControlTransfer, ReturnWithNothingSavedCannotBeRunOn) {
    Board b;
    b.KeyIn("0800: C9");
    EXPECT_TRUE(boardtest::IsDone(b.Press("0800 УСТ.АД ПУСК")));
    EXPECT_EQ(b.Display().substr(0, 4), "0000");
    // Pressed twice because a refusal must change nothing: the address stays 0000h, and the second
    // press meets the same refusal as the first.
    EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ПУСК", board::Outcome::NotExecutableAt(0)));
    EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ПУСК", board::Outcome::NotExecutableAt(0)));
}

// A jump whose address bytes are register mirror cells: L holds 501 (1F5h)
// and H 9, so the target is 09F5h; then H holds -1 and the target is FFF5h.
TEST(ControlTransfer, TargetBytesFromMirrorCellsUseTheirLowEightBits) {
    Board b;
    // 3E FA and C6 FB make A 250 + 251 = 501, kept above a byte, and 6F copies it to L. Then 26 09
    // sets H and the jump goes to 83E3h. The C3 keyed there takes its two address bytes from the
    // next cells, 83E4h and 83E5h, which mirror L and H.
    b.KeyIn("0800: 3E FA C6 FB 6F 26 09 C3 E3 83; 83E3: C3; 09F5: 26 00 25 C3 E3 83");
    b.Press("0800 УСТ.АД ПУСК*5");
    // The steps below make sense only if L and H hold these values and the board stands at 83E3h,
    // so a wrong setup ends the test here.
    ASSERT_EQ(b.Registers(), "A=1F5 B=0 C=0 D=0 E=0 H=9 L=1F5 N=3 CW=0");
    ASSERT_EQ(b.Display().substr(0, 4), "83E3");
    EXPECT_TRUE(boardtest::IsDone(b.Press("ПУСК")));
    EXPECT_EQ(b.Display().substr(0, 4), "09F5");
    // The byte is fetched whole, as 1F5h, and cut to F5h only when the target is formed. A check
    // for F5h here would be wrong.
    EXPECT_EQ(b.m.SecondByte, 0x1F5);
    // At 09F5h, 26 00 clears H, 25 takes it down to -1, and the jump returns to 83E3h for a second
    // run of the same C3.
    b.Press("ПУСК*3");
    ASSERT_EQ(b.Registers(), "A=FFFF B=0 C=0 D=0 E=0 H=FFFF L=1F5 N=3 CW=0");
    EXPECT_TRUE(boardtest::IsDone(b.Press("ПУСК")));
    // H = -1 gives the high byte FFh, and L still holds 1F5h, which gives F5h.
    EXPECT_EQ(b.Display().substr(0, 4), "FFF5");
    EXPECT_EQ(b.m.ThirdByte, -1);
}

} // namespace
