// Loads, moves, increments, decrements and the accumulator group: every one of
// the 119 opcodes against a model of the registers, plus the notable values.
#include "board_driver.h"
#include "opcode_groups.h"

#include "cpu/data_instructions.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace {

using board::MachineState;
using board::Refusal;
using boardtest::I16;
using boardtest::IsDataOpcode;

// Registers by their number in the opcodes: B C D E H L (M) A.
using Regs = std::array<int, 8>;
// The index of A in a Regs array, matching the three-bit register field of the opcodes. Slot 6 is
// the place of M and holds 0 in the tables below.
constexpr int kA = 7;

// Takes a full-width int, so a result such as 32768 is still visible here; after a narrowing to 16
// bits the check could not fail.
bool InRegisterRange(int v) {
    return v >= -32768 && v <= 32767;
}

// The effect of one data instruction on the registers, worked out from the
// opcode's fields, in full width: nothing is cut to the register range.
Regs WideModel(int op, Regs r, int second, int third) {
    // An opcode outside the group leaves the model's registers as they were. The loops over 0 to
    // 255 therefore also expect ExecuteDataInstruction to finish normally and change nothing for
    // such opcodes.
    if (!IsDataOpcode(op)) return r;
    // Bits 3 to 5 name the destination and bits 0 to 2 the source: 5Fh is 01 011 111, so dst is 3
    // (E) and src is 7 (A).
    const int dst = (op >> 3) & 7;
    const int src = op & 7;
    // Bits 4 and 5 number the pair: 1Bh gives 1, so high is 2 (D) and low is 3 (E). Both indexes
    // are worked out for every opcode but have a meaning just for LXI, INX and DCX, the cases that
    // use them.
    const int high = ((op >> 4) & 3) * 2; // B, D or H
    const int low = high + 1;             // C, E or L
    if (op < 0x40) {
        switch (op & 7) {
        // The low register takes the second byte and the high register the third, so 21h with 34h
        // and 12h gives H=12h, L=34h. Nothing is masked: operands of -1 and 256 arrive as they
        // are.
        case 1: // LXI
            r[static_cast<std::size_t>(low)] = second;
            r[static_cast<std::size_t>(high)] = third;
            break;
        case 3: { // INX / DCX, folding the low register only at exactly 256 / -1
            // References, so the steps below change the copy r that is returned.
            int& lo = r[static_cast<std::size_t>(low)];
            int& hi = r[static_cast<std::size_t>(high)];
            // Bit 3 tells the two apart: 03h is INX B and 0Bh is DCX B.
            if ((op & 8) == 0) {
                // The carry depends on hitting 256 exactly. A low register of 255 becomes 0 and
                // carries, while one already at 256 goes to 257 and leaves the high register
                // alone. From 32767 it reaches 32768, which Model turns into a refusal.
                if (++lo == 256) {
                    lo = 0;
                    // Reached just after a carry, with the same exact test: FFh,FFh ends as 0,0,
                    // but a high register of 300 goes on to 301 without folding.
                    if (++hi == 256) hi = 0;
                }
            } else {
                // The mirror image of the carry: D=12h, E=0 becomes D=11h, E=FFh, while a low
                // register of -1 goes to -2 with no borrow.
                if (--lo == -1) {
                    lo = 255;
                    // A high register of 0 wraps to 255, so 0,0 ends as FFh,FFh; one at -5 goes to
                    // -6.
                    if (--hi == -1) hi = 255;
                }
            }
            break;
        }
        case 4: ++r[static_cast<std::size_t>(dst)]; break; // INR
        case 5:                                            // DCR, into A as well
            // The decrement has to come before the copy, since A receives the new value. With D at
            // -32768 both D and A become -32769, and the refusal then names A, because
            // ExpectedOverflow looks at A first.
            --r[static_cast<std::size_t>(dst)];
            r[kA] = r[static_cast<std::size_t>(dst)];
            break;
        case 6: r[static_cast<std::size_t>(dst)] = second; break; // MVI
        }
    } else if (op < 0x80) {
        r[static_cast<std::size_t>(dst)] = r[static_cast<std::size_t>(src)]; // MOV
    } else {
        // From C0h up the operand is the second byte. Bits 3 to 5 pick the operation in both
        // halves, so 90h (SUB B) and D6h (SUI) both select case 2.
        const bool immediate = op >= 0xC0;
        // The operand is copied before A changes, which matters when the source is A itself: ADD A
        // of 200 gives 400 and SUB A gives 0.
        const int operand = immediate ? second : r[static_cast<std::size_t>(src)];
        // Selections 1, 3 and 7 have no case and leave the registers as they are.
        switch ((op >> 3) & 7) {
        case 0: r[kA] += operand; break; // ADD, ADI (C6h)
        case 2: r[kA] -= operand; break; // SUB, SUI (D6h)
        // The logic operations work on sign-extended ints, so -2 & 0Fh is 0Eh and 1FFh & F0h is
        // F0h. With both operands in the register range the result of AND, XOR or OR stays in it
        // too; of this group just the sum and the difference can leave it.
        case 4: r[kA] &= operand; break; // ANA, ANI (E6h)
        case 5: r[kA] ^= operand; break; // XRA, XRI (EEh)
        case 6: r[kA] |= operand; break; // ORA, ORI (F6h)
        }
    }
    return r;
}

// The registers after the instruction; nothing when a result would leave the
// register range.
std::optional<Regs> Model(int op, const Regs& r, int second, int third) {
    // The range check follows the whole computation, so a refusal discards partial results as
    // well. INX H with H=32767, L=255 folds L to 0 and takes H to 32768; the answer is nothing,
    // not a half-changed set.
    const Regs wide = WideModel(op, r, second, third);
    for (int v : wide) {
        if (!InRegisterRange(v)) return std::nullopt;
    }
    return wide;
}

// The refusal of an instruction whose result leaves the range: it names the
// first register out of range in the order A B C D E H L, and its value.
board::Outcome ExpectedOverflow(const MachineState& m, int op, const Regs& r, int second,
                                int third) {
    // The values come from r, the registers before the instruction, because both callers have
    // already run m by this point. The record supplies just the latched address.
    const Regs wide = WideModel(op, r, second, third);
    // The order of this list decides which register is reported when two are out of range, so it
    // must not be sorted by number.
    constexpr std::pair<board::Register, int> kByNumber[] = {
        {board::Register::A, 7}, {board::Register::B, 0}, {board::Register::C, 1},
        {board::Register::D, 2}, {board::Register::E, 3}, {board::Register::H, 4},
        {board::Register::L, 5}};
    for (const auto& [reg, number] : kByNumber) {
        const int value = wide[static_cast<std::size_t>(number)];
        if (!InRegisterRange(value))
            return board::Outcome::Overflow(m.LatchedAddress(), I16(op), reg, value);
    }
    // A fallback for a call without any overflow. Both callers come here just when the model has
    // refused, so the loop above has returned by then.
    return board::Outcome::Ok(board::Key::Step);
}

// Narrows each value to 16 bits, so callers must pass values in the register range: the test
// inputs are within it, and Model hands back a set just when all of it fits.
void PutRegs(MachineState& m, const Regs& r) {
    for (int n : boardtest::kRegisterNumbers) {
        boardtest::Reg(m, n) = I16(r[static_cast<std::size_t>(n)]);
    }
}

Regs GetRegs(const MachineState& m) {
    // Starts from zeros so that a slot not listed in kRegisterNumbers compares equal to the 0 in
    // the tables.
    Regs r{};
    for (int n : boardtest::kRegisterNumbers) {
        r[static_cast<std::size_t>(n)] = boardtest::Reg(m, n);
    }
    return r;
}

// A record with every field the data group must leave alone set to a value
// of its own, so a stray write shows.
std::unique_ptr<MachineState> BusyRecord() {
    // Each call builds the same contents. The tests rely on this, as they take two records from
    // here and RunsAsModelled needs them equal at the start.
    auto m = std::make_unique<MachineState>();
    m->ClearRow = 21;
    m->RowIndex = 7;
    m->A0 = 3;
    m->A1 = 4;
    m->A2 = 5;
    m->A3 = 6;
    m->AddressText = 0x3456;
    m->ControlWord = 0x89;
    m->SavedA0 = 10;
    m->SavedA1 = 11;
    m->SavedA2 = 12;
    m->SavedA3 = 13;
    m->LedBit = 1;
    m->InstrLength = 2;
    for (int cell :
         {0x3456, 0x3457, 0x3458, 33764, 33765, 33766, 33767, 33768, 33769, 33770, 33771}) {
        // Each cell gets the low seven bits of its own address, such as 56h in 3456h and 64h in
        // 33764 (83E4h). The values all differ and none is 0, so a cleared or swapped cell is
        // noticed.
        m->Memory.Write(cell, I16(cell & 0x7F));
    }
    return m;
}

std::string Describe(int op, const Regs& r, int second, int third) {
    // Lists all the inputs of a run, enough to repeat a failing case by hand or to add it to
    // kNotable.
    return std::string("opcode ") + boardtest::Hex(op) + "h, A=" + std::to_string(r[kA]) +
           " B=" + std::to_string(r[0]) + " C=" + std::to_string(r[1]) +
           " D=" + std::to_string(r[2]) + " E=" + std::to_string(r[3]) +
           " H=" + std::to_string(r[4]) + " L=" + std::to_string(r[5]) + ", second byte " +
           std::to_string(second) + ", third byte " + std::to_string(third);
}

// Runs one opcode on one register set in `m`; `expected` is a copy of `m`
// kept in step with it. True when the whole record came out as the model
// says; otherwise `m` is brought back in line for the next run.
bool RunsAsModelled(MachineState& m, MachineState& expected, int op, const Regs& regs, int second,
                    int third) {
    // Both records get the same inputs, so a later difference can come just from the execution or
    // from the model's result.
    for (MachineState* s : {&m, &expected}) {
        s->Opcode = I16(op);
        s->SecondByte = I16(second);
        s->ThirdByte = I16(third);
        PutRegs(*s, regs);
    }
    const auto expectedRegs = Model(op, regs, second, third);
    // When the model refuses, expected keeps the input registers. The comparison below then
    // demands that a refused instruction changed nothing at all.
    if (expectedRegs) PutRegs(expected, *expectedRegs);

    const board::Outcome outcome = board::ExecuteDataInstruction(m);
    const std::string what = Describe(op, regs, second, third);
    bool ok = true;
    if (expectedRegs) {
        if (!boardtest::IsDone(outcome)) {
            ADD_FAILURE() << what << ": " << boardtest::IsDone(outcome).message();
            ok = false;
        }
    } else if (const board::Outcome refusal = ExpectedOverflow(m, op, regs, second, third);
               !(outcome == refusal)) {
        ADD_FAILURE() << what << ": expected " << boardtest::Describe(refusal) << ", got "
                      << boardtest::Describe(outcome);
        ok = false;
    }
    // Checked apart from the outcome, so a run with a wrong outcome and a wrong record reports
    // both.
    if (!(m == expected)) {
        ADD_FAILURE() << what << ": " << boardtest::Differences(expected, m);
        // The next run rewrites the opcode, the operand bytes and the registers, but not the other
        // fields. Without this copy one stray write would make every later run fail too.
        m = expected;
        ok = false;
    }
    return ok;
}

// clang-format off
const Regs kRegisterSets[] = {
    //  B      C      D      E      H      L   (M)    A
    {0x12,  0x34,  0x56,  0x78,  0x9A,  0xBC,  0,  0x5A},
    {   0,     0,     0,     0,     0,     0,  0,     0},
    { 255,   255,   255,   255,   255,   255,  0,   255},
    { 255,     0,     0,   255,   255,   255,  0,     1},
    {  -1,   256,  -256,   300,    -2,   511,  0,    -2},
    {32767, 32767, -32768, -32768, 32767, 255, 0, -32768},
    {-32768,    -1, 32767,     0,    1, -32768, 0, 32767},
    {16384, 16383, -16384, -16385,   2,   -3,  0, 16384},
};
// Pairs of second and third byte. Those outside 0 to 255 show that operands are not masked, and
// the last reaches the limits: SUI of -32768 with A=0 gives 32768 and must be refused.
const std::array<std::array<int, 2>, 8> kOperandBytes = {{
    {0, 0}, {1, 2}, {0xFF, 0xFF}, {0x0F, 0xF0}, {0x34, 0x12}, {300, -1}, {-1, 256}, {-32768, 32767},
}};
// clang-format on

TEST(ExecuteDataInstruction, EveryOpcodeOnChosenRegisterSets) {
    const auto m = BusyRecord();
    const auto expected = BusyRecord();
    int failures = 0;
    for (int op = 0; op <= 255; ++op) {
        for (const Regs& regs : kRegisterSets) {
            for (const auto& [second, third] : kOperandBytes) {
                // The call stands first so that it runs each time and just failures are counted.
                // The 31st one ends the whole test, since FAIL returns from it; 256 opcodes, 8
                // register sets and 8 operand pairs make 16384 runs.
                if (!RunsAsModelled(*m, *expected, op, regs, second, third) && ++failures > 30) {
                    FAIL() << "too many failures";
                }
            }
        }
    }
}

TEST(ExecuteDataInstruction, EveryOpcodeOnRandomRegisterSets) {
    const auto m = BusyRecord();
    const auto expected = BusyRecord();
    // A fixed seed, so a failure comes back on the next run with the same standard library.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> wide(-32768, 32767);
    std::uniform_int_distribution<int> choice(0, 9);
    // Six draws in ten are plain bytes, two come from the full range, and one each lies within 255
    // of the top or the bottom limit. A uniform draw alone would seldom meet the carries at 255
    // and 0 or the overflows.
    auto value = [&] {
        const int c = choice(random);
        return c < 6   ? byte(random)
               : c < 8 ? wide(random)
                       : (c == 8 ? 32767 - byte(random) : -32768 + byte(random));
    };
    int failures = 0;
    for (int round = 0; round < 200; ++round) {
        Regs regs{};
        for (int n : boardtest::kRegisterNumbers) {
            regs[static_cast<std::size_t>(n)] = value();
        }
        // Drawn in separate statements to fix their order; as two arguments of one call they could
        // be evaluated either way round.
        const int second = value();
        const int third = value();
        // All 256 opcodes share the round's registers and operands, which makes 51200 runs in 200
        // rounds.
        for (int op = 0; op <= 255; ++op) {
            if (!RunsAsModelled(*m, *expected, op, regs, second, third) && ++failures > 30) {
                FAIL() << "too many failures";
            }
        }
    }
}

// One case with its result written out by hand, which checks the model as well as the instruction.
struct Notable {
    const char* name;
    int op;
    Regs before;
    int second;
    int third;
    std::optional<Regs> after; // nothing: refused for register overflow
};

// clang-format off
//                     B      C      D      E      H      L  (M)   A
const Notable kNotable[] = {
    {"MVI B,FFh",    0x06, {0, 0, 0, 0, 0, 0, 0, 0},       0xFF, 0,    Regs{255, 0, 0, 0, 0, 0, 0, 0}},
    {"MVI A from a mirror cell holding 300", 0x3E, {0, 0, 0, 0, 0, 0, 0, 0}, 300, 0, Regs{0, 0, 0, 0, 0, 0, 0, 300}},
    {"LXI H,1234h",  0x21, {0, 0, 0, 0, 0, 0, 0, 0},       0x34, 0x12, Regs{0, 0, 0, 0, 0x12, 0x34, 0, 0}},
    {"LXI B from mirror cells", 0x01, {0, 0, 0, 0, 0, 0, 0, 0}, -1, 256, Regs{256, -1, 0, 0, 0, 0, 0, 0}},
    {"INR B of 255 gives 256, A stays", 0x04, {255, 0, 0, 0, 0, 0, 0, 7}, 0, 0, Regs{256, 0, 0, 0, 0, 0, 0, 7}},
    {"INR B leaves A",  0x04, {5, 0, 0, 0, 0, 0, 0, 7},    0, 0,       Regs{6, 0, 0, 0, 0, 0, 0, 7}},
    {"DCR B into A",    0x05, {5, 0, 0, 0, 0, 0, 0, 7},    0, 0,       Regs{4, 0, 0, 0, 0, 0, 0, 4}},
    {"DCR C of 0 gives -1 in C and A", 0x0D, {0, 0, 0, 0, 0, 0, 0, 9}, 0, 0, Regs{0, -1, 0, 0, 0, 0, 0, -1}},
    {"DCR L into A",    0x2D, {1, 2, 3, 4, 5, 6, 0, 7},    0, 0,       Regs{1, 2, 3, 4, 5, 5, 0, 5}},
    {"DCR A of 0",      0x3D, {3, 0, 0, 0, 0, 0, 0, 0},    0, 0,       Regs{3, 0, 0, 0, 0, 0, 0, -1}},
    {"ADD B past 255",  0x80, {100, 0, 0, 0, 0, 0, 0, 200}, 0, 0,      Regs{100, 0, 0, 0, 0, 0, 0, 300}},
    {"SUB B below 0",   0x90, {5, 0, 0, 0, 0, 0, 0, 3},    0, 0,       Regs{5, 0, 0, 0, 0, 0, 0, -2}},
    {"ADI past 255",    0xC6, {0, 0, 0, 0, 0, 0, 0, 255},  1, 0,       Regs{0, 0, 0, 0, 0, 0, 0, 256}},
    {"SUI below 0",     0xD6, {0, 0, 0, 0, 0, 0, 0, 1},    2, 0,       Regs{0, 0, 0, 0, 0, 0, 0, -1}},
    {"ADD A doubles",   0x87, {0, 0, 0, 0, 0, 0, 0, 200},  0, 0,       Regs{0, 0, 0, 0, 0, 0, 0, 400}},
    {"SUB A clears",    0x97, {0, 0, 0, 0, 0, 0, 0, -123}, 0, 0,       Regs{0, 0, 0, 0, 0, 0, 0, 0}},
    {"XRA A clears",    0xAF, {0, 0, 0, 0, 0, 0, 0, -5},   0, 0,       Regs{0, 0, 0, 0, 0, 0, 0, 0}},
    {"ANA A keeps",     0xA7, {0, 0, 0, 0, 0, 0, 0, -5},   0, 0,       Regs{0, 0, 0, 0, 0, 0, 0, -5}},
    {"ORA A keeps",     0xB7, {0, 0, 0, 0, 0, 0, 0, 300},  0, 0,       Regs{0, 0, 0, 0, 0, 0, 0, 300}},
    {"MOV D,D keeps",   0x52, {1, 2, 3, 4, 5, 6, 0, 7},    0, 0,       Regs{1, 2, 3, 4, 5, 6, 0, 7}},
    {"MOV E,A",         0x5F, {1, 2, 3, 4, 5, 6, 0, -7},   0, 0,       Regs{1, 2, 3, -7, 5, 6, 0, -7}},
    {"MOV A,H",         0x7C, {1, 2, 3, 4, 500, 6, 0, 7},  0, 0,       Regs{1, 2, 3, 4, 500, 6, 0, 500}},
    {"XRA B",           0xA8, {0x0F, 0, 0, 0, 0, 0, 0, 0xFF}, 0, 0,    Regs{0x0F, 0, 0, 0, 0, 0, 0, 0xF0}},
    {"ANA B of a negative A", 0xA0, {0x0F, 0, 0, 0, 0, 0, 0, -2}, 0, 0, Regs{0x0F, 0, 0, 0, 0, 0, 0, 0x0E}},
    {"ORI onto a negative A", 0xF6, {0, 0, 0, 0, 0, 0, 0, -2}, 1, 0,    Regs{0, 0, 0, 0, 0, 0, 0, -1}},
    {"XRI onto -1",     0xEE, {0, 0, 0, 0, 0, 0, 0, -1},   0x0F, 0,    Regs{0, 0, 0, 0, 0, 0, 0, -16}},
    {"ANI keeps all 16 bits", 0xE6, {0, 0, 0, 0, 0, 0, 0, 0x1FF}, 0xF0, 0, Regs{0, 0, 0, 0, 0, 0, 0, 0xF0}},
    {"ORA C above 255", 0xB1, {0, 1, 0, 0, 0, 0, 0, 0x100}, 0, 0,      Regs{0, 1, 0, 0, 0, 0, 0, 0x101}},
    {"INX B carries",   0x03, {0x12, 0xFF, 0, 0, 0, 0, 0, 0}, 0, 0,    Regs{0x13, 0, 0, 0, 0, 0, 0, 0}},
    {"INX B wraps",     0x03, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, 0, 0,    Regs{0, 0, 0, 0, 0, 0, 0, 0}},
    {"DCX D borrows",   0x1B, {0, 0, 0x12, 0, 0, 0, 0, 0}, 0, 0,       Regs{0, 0, 0x11, 0xFF, 0, 0, 0, 0}},
    {"DCX D wraps",     0x1B, {0, 0, 0, 0, 0, 0, 0, 0},    0, 0,       Regs{0, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
    {"INX B, C at 256 moves on alone", 0x03, {7, 256, 0, 0, 0, 0, 0, 0}, 0, 0, Regs{7, 257, 0, 0, 0, 0, 0, 0}},
    {"DCX B, C at -1 moves on alone",  0x0B, {7, -1, 0, 0, 0, 0, 0, 0}, 0, 0,  Regs{7, -2, 0, 0, 0, 0, 0, 0}},
    {"INX H, H above 255 only folds at 256", 0x23, {0, 0, 0, 0, 300, 255, 0, 0}, 0, 0, Regs{0, 0, 0, 0, 301, 0, 0, 0}},
    {"DCX H, H below 0 only folds at -1",    0x2B, {0, 0, 0, 0, -5, 0, 0, 0}, 0, 0,    Regs{0, 0, 0, 0, -6, 255, 0, 0}},
    {"INX D leaves A",  0x13, {0, 0, 0, 0xFF, 0, 0, 0, 9}, 0, 0,       Regs{0, 0, 1, 0, 0, 0, 0, 9}},
    {"DCX D leaves A",  0x1B, {0, 0, 1, 0, 0, 0, 0, 9},    0, 0,       Regs{0, 0, 0, 0xFF, 0, 0, 0, 9}},
    {"ADD M does nothing", 0x86, {1, 2, 3, 4, 5, 6, 0, 7}, 9, 9,       Regs{1, 2, 3, 4, 5, 6, 0, 7}},
    {"SUB M does nothing", 0x96, {1, 2, 3, 4, 5, 6, 0, 7}, 9, 9,       Regs{1, 2, 3, 4, 5, 6, 0, 7}},
    {"ORA M does nothing", 0xB6, {1, 2, 3, 4, 5, 6, 0, 7}, 9, 9,       Regs{1, 2, 3, 4, 5, 6, 0, 7}},
    {"ADD A to exactly -32768", 0x87, {0, 0, 0, 0, 0, 0, 0, -16384}, 0, 0, Regs{0, 0, 0, 0, 0, 0, 0, -32768}},
    {"SUB A of -32768",  0x97, {0, 0, 0, 0, 0, 0, 0, -32768}, 0, 0,    Regs{0, 0, 0, 0, 0, 0, 0, 0}},
    // results that would leave the register range
    {"ADD A of 16384",   0x87, {0, 0, 0, 0, 0, 0, 0, 16384}, 0, 0,     std::nullopt},
    {"ADD B",            0x80, {30000, 0, 0, 0, 0, 0, 0, 30000}, 0, 0, std::nullopt},
    {"ADI",              0xC6, {0, 0, 0, 0, 0, 0, 0, 32767}, 1, 0,     std::nullopt},
    {"ADI of a negative byte", 0xC6, {0, 0, 0, 0, 0, 0, 0, -32768}, -1, 0, std::nullopt},
    {"SUB B",            0x90, {1, 0, 0, 0, 0, 0, 0, -32768}, 0, 0,    std::nullopt},
    {"SUB B of -32768",  0x90, {-32768, 0, 0, 0, 0, 0, 0, 0}, 0, 0,    std::nullopt},
    {"SUI",              0xD6, {0, 0, 0, 0, 0, 0, 0, -32768}, 1, 0,    std::nullopt},
    {"INR L",            0x2C, {0, 0, 0, 0, 0, 32767, 0, 0}, 0, 0,     std::nullopt},
    {"INR A",            0x3C, {0, 0, 0, 0, 0, 0, 0, 32767}, 0, 0,     std::nullopt},
    {"DCR D",            0x15, {0, 0, -32768, 0, 0, 0, 0, 5}, 0, 0,    std::nullopt},
    {"DCR A",            0x3D, {0, 0, 0, 0, 0, 0, 0, -32768}, 0, 0,    std::nullopt},
    {"INX B, low register", 0x03, {0, 32767, 0, 0, 0, 0, 0, 0}, 0, 0, std::nullopt},
    {"INX H, high register after the carry", 0x23, {0, 0, 0, 0, 32767, 255, 0, 0}, 0, 0, std::nullopt},
    {"DCX D, low register", 0x1B, {0, 0, 0, -32768, 0, 0, 0, 0}, 0, 0, std::nullopt},
    {"DCX D, high register after the borrow", 0x1B, {0, 0, -32768, 0, 0, 0, 0, 0}, 0, 0, std::nullopt},
};
// clang-format on

TEST(ExecuteDataInstruction, NotableValues) {
    // Kept unchanged as the template that each row copies into m, so no row sees what an earlier
    // one left behind.
    const auto busy = BusyRecord();
    auto m = std::make_unique<MachineState>();
    for (const Notable& row : kNotable) {
        SCOPED_TRACE(row.name);
        // Compares the table with the model first and stops the test if they disagree, because
        // ExpectedOverflow below rests on the same model.
        ASSERT_EQ(Model(row.op, row.before, row.second, row.third), row.after) << "model";
        *m = *busy;
        m->Opcode = I16(row.op);
        m->SecondByte = I16(row.second);
        m->ThirdByte = I16(row.third);
        PutRegs(*m, row.before);
        const board::Outcome outcome = board::ExecuteDataInstruction(*m);
        if (row.after) {
            EXPECT_TRUE(boardtest::IsDone(outcome));
            // Just the registers are compared here; the tests that go through RunsAsModelled
            // compare the whole record.
            EXPECT_EQ(GetRegs(*m), *row.after);
        } else {
            EXPECT_EQ(outcome, ExpectedOverflow(*m, row.op, row.before, row.second, row.third))
                << boardtest::Describe(outcome);
            // Names the kind of refusal directly, so the check does not rest on what
            // Outcome::Overflow builds.
            EXPECT_EQ(outcome.refusal, Refusal::RegisterOverflow);
            // A refused instruction must leave the registers as they were, including a low
            // register that had already folded, as in INX H with L=255.
            EXPECT_EQ(GetRegs(*m), row.before);
        }
    }
}

} // namespace
