#include "cpu/data_instructions.h"

#include "machine/registers.h"

#include <cstdint>

namespace board {

namespace {

// INX: the low register carries into the high one only at exactly 256, and
// the high one folds to 0 only when that carry brings it to exactly 256.
void IncrementPair(int32_t& high, int32_t& low) {
    low += 1;
    if (low == 256) {
        low = 0;
        high += 1;
        if (high == 256) high = 0;
    }
}

// DCX: the low register borrows from the high one only at exactly -1, and the
// high one folds to 255 only when that borrow brings it to exactly -1.
void DecrementPair(int32_t& high, int32_t& low) {
    low -= 1;
    if (low == -1) {
        low = 255;
        high -= 1;
        if (high == -1) high = 255;
    }
}

bool InRegisterRange(int32_t value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

} // namespace

Outcome ExecuteDataInstruction(MachineState& m) {
    // A wide work copy of the registers: a result past the register range is
    // seen before anything is stored, so a refused instruction changes nothing.
    int32_t A = m.RegA, B = m.RegB, C = m.RegC, D = m.RegD, E = m.RegE, H = m.RegH, L = m.RegL;
    const int32_t second = m.SecondByte;
    const int32_t third = m.ThirdByte;

    // clang-format off
    switch (m.Opcode) {
    // Loads from the instruction bytes
    case 0x3E: A = second; break;                // MVI A
    case 0x06: B = second; break;                // MVI B
    case 0x0E: C = second; break;                // MVI C
    case 0x16: D = second; break;                // MVI D
    case 0x1E: E = second; break;                // MVI E
    case 0x26: H = second; break;                // MVI H
    case 0x2E: L = second; break;                // MVI L
    case 0x01: C = second; B = third; break;     // LXI B
    case 0x11: E = second; D = third; break;     // LXI D
    case 0x21: L = second; H = third; break;     // LXI H

    // Increments; no other register changes
    case 0x3C: A = A + 1; break;                 // INR A
    case 0x04: B = B + 1; break;                 // INR B
    case 0x0C: C = C + 1; break;                 // INR C
    case 0x14: D = D + 1; break;                 // INR D
    case 0x1C: E = E + 1; break;                 // INR E
    case 0x24: H = H + 1; break;                 // INR H
    case 0x2C: L = L + 1; break;                 // INR L

    // Decrements; DCR of any register but A leaves its result in A too
    case 0x3D: A = A - 1; break;                 // DCR A
    case 0x05: B = B - 1; A = B; break;          // DCR B
    case 0x0D: C = C - 1; A = C; break;          // DCR C
    case 0x15: D = D - 1; A = D; break;          // DCR D
    case 0x1D: E = E - 1; A = E; break;          // DCR E
    case 0x25: H = H - 1; A = H; break;          // DCR H
    case 0x2D: L = L - 1; A = L; break;          // DCR L

    // Register pairs: B with C, D with E, H with L, high register first
    case 0x03: IncrementPair(B, C); break;       // INX B
    case 0x13: IncrementPair(D, E); break;       // INX D
    case 0x23: IncrementPair(H, L); break;       // INX H
    case 0x0B: DecrementPair(B, C); break;       // DCX B
    case 0x1B: DecrementPair(D, E); break;       // DCX D
    case 0x2B: DecrementPair(H, L); break;       // DCX H

    // Moves: MOV to,from
    case 0x40: break;                            // MOV B,B
    case 0x41: B = C; break;                     // MOV B,C
    case 0x42: B = D; break;                     // MOV B,D
    case 0x43: B = E; break;                     // MOV B,E
    case 0x44: B = H; break;                     // MOV B,H
    case 0x45: B = L; break;                     // MOV B,L
    case 0x47: B = A; break;                     // MOV B,A
    case 0x48: C = B; break;                     // MOV C,B
    case 0x49: break;                            // MOV C,C
    case 0x4A: C = D; break;                     // MOV C,D
    case 0x4B: C = E; break;                     // MOV C,E
    case 0x4C: C = H; break;                     // MOV C,H
    case 0x4D: C = L; break;                     // MOV C,L
    case 0x4F: C = A; break;                     // MOV C,A
    case 0x50: D = B; break;                     // MOV D,B
    case 0x51: D = C; break;                     // MOV D,C
    case 0x52: break;                            // MOV D,D
    case 0x53: D = E; break;                     // MOV D,E
    case 0x54: D = H; break;                     // MOV D,H
    case 0x55: D = L; break;                     // MOV D,L
    case 0x57: D = A; break;                     // MOV D,A
    case 0x58: E = B; break;                     // MOV E,B
    case 0x59: E = C; break;                     // MOV E,C
    case 0x5A: E = D; break;                     // MOV E,D
    case 0x5B: break;                            // MOV E,E
    case 0x5C: E = H; break;                     // MOV E,H
    case 0x5D: E = L; break;                     // MOV E,L
    case 0x5F: E = A; break;                     // MOV E,A
    case 0x60: H = B; break;                     // MOV H,B
    case 0x61: H = C; break;                     // MOV H,C
    case 0x62: H = D; break;                     // MOV H,D
    case 0x63: H = E; break;                     // MOV H,E
    case 0x64: break;                            // MOV H,H
    case 0x65: H = L; break;                     // MOV H,L
    case 0x67: H = A; break;                     // MOV H,A
    case 0x68: L = B; break;                     // MOV L,B
    case 0x69: L = C; break;                     // MOV L,C
    case 0x6A: L = D; break;                     // MOV L,D
    case 0x6B: L = E; break;                     // MOV L,E
    case 0x6C: L = H; break;                     // MOV L,H
    case 0x6D: break;                            // MOV L,L
    case 0x6F: L = A; break;                     // MOV L,A
    case 0x78: A = B; break;                     // MOV A,B
    case 0x79: A = C; break;                     // MOV A,C
    case 0x7A: A = D; break;                     // MOV A,D
    case 0x7B: A = E; break;                     // MOV A,E
    case 0x7C: A = H; break;                     // MOV A,H
    case 0x7D: A = L; break;                     // MOV A,L
    case 0x7F: break;                            // MOV A,A

    // Accumulator with a register; logic works on all 16 bits
    case 0x80: A = A + B; break;                 // ADD B
    case 0x81: A = A + C; break;                 // ADD C
    case 0x82: A = A + D; break;                 // ADD D
    case 0x83: A = A + E; break;                 // ADD E
    case 0x84: A = A + H; break;                 // ADD H
    case 0x85: A = A + L; break;                 // ADD L
    case 0x87: A = A + A; break;                 // ADD A
    case 0x90: A = A - B; break;                 // SUB B
    case 0x91: A = A - C; break;                 // SUB C
    case 0x92: A = A - D; break;                 // SUB D
    case 0x93: A = A - E; break;                 // SUB E
    case 0x94: A = A - H; break;                 // SUB H
    case 0x95: A = A - L; break;                 // SUB L
    case 0x97: A = A - A; break;                 // SUB A
    case 0xA0: A = A & B; break;                 // ANA B
    case 0xA1: A = A & C; break;                 // ANA C
    case 0xA2: A = A & D; break;                 // ANA D
    case 0xA3: A = A & E; break;                 // ANA E
    case 0xA4: A = A & H; break;                 // ANA H
    case 0xA5: A = A & L; break;                 // ANA L
    case 0xA7: A = A & A; break;                 // ANA A
    case 0xA8: A = A ^ B; break;                 // XRA B
    case 0xA9: A = A ^ C; break;                 // XRA C
    case 0xAA: A = A ^ D; break;                 // XRA D
    case 0xAB: A = A ^ E; break;                 // XRA E
    case 0xAC: A = A ^ H; break;                 // XRA H
    case 0xAD: A = A ^ L; break;                 // XRA L
    case 0xAF: A = A ^ A; break;                 // XRA A
    case 0xB0: A = A | B; break;                 // ORA B
    case 0xB1: A = A | C; break;                 // ORA C
    case 0xB2: A = A | D; break;                 // ORA D
    case 0xB3: A = A | E; break;                 // ORA E
    case 0xB4: A = A | H; break;                 // ORA H
    case 0xB5: A = A | L; break;                 // ORA L
    case 0xB7: A = A | A; break;                 // ORA A

    // Accumulator with the second byte
    case 0xC6: A = A + second; break;            // ADI
    case 0xD6: A = A - second; break;            // SUI
    case 0xE6: A = A & second; break;            // ANI
    case 0xEE: A = A ^ second; break;            // XRI
    case 0xF6: A = A | second; break;            // ORI

    default: return Outcome::Ok(Key::Step);      // another group's opcode, or none
    }
    // clang-format on

    // The wide results in the order of the register table: A B C D E H L.
    const int32_t results[] = {A, B, C, D, E, H, L};
    for (const RegisterFacts& r : kRegisters) {
        const int32_t value = results[static_cast<std::size_t>(r.reg)];
        if (!InRegisterRange(value))
            return Outcome::Overflow(m.LatchedAddress(), m.Opcode, r.reg, value);
    }
    m.RegA = static_cast<int16_t>(A);
    m.RegB = static_cast<int16_t>(B);
    m.RegC = static_cast<int16_t>(C);
    m.RegD = static_cast<int16_t>(D);
    m.RegE = static_cast<int16_t>(E);
    m.RegH = static_cast<int16_t>(H);
    m.RegL = static_cast<int16_t>(L);
    return Outcome::Ok(Key::Step);
}

} // namespace board
