// The board's numbers in words, the way every sentence writes them:
//
//   HexAddress(0x0800)    "0800h"     an address, four digits, a leading 0
//   HexAddress(0xFA01)    "0FA01h"    before a letter, as in assembler
//   HexByte(0x3E)         "3Eh"       a byte or port, two digits
//   HexValue(-0x8001)     "−8001h"    a register value, signed
//   AddressDigits(0x800)  "0800"      as the address field shows it
//   MemoryRange()         "0001h–0FA00h"   the cells of the memory
//   StepRange()           "0001h–0F9FEh"   where "ПУСК" can fetch three cells
//   CountOf(3, "байт", "байта", "байт")    "3 байта"
//
// The ranges are made from the core's own constants, so no sentence types
// them again; a range is written with an en dash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace board::words {

std::string HexAddress(int address);
std::string HexByte(int value);
std::string HexValue(int32_t value);
std::string AddressDigits(int address);

std::string MemoryRange();
std::string StepRange();

// A count with its noun in the form Russian needs after it.
std::string CountOf(int count, std::string_view one, std::string_view few, std::string_view many);

} // namespace board::words
