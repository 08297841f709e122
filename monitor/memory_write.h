// "ЗП": store the byte of the two rightmost data digits at the latched
// address, record it as a line of the program listing, advance the address.
//
// The listing line is ten characters: the latched address before the advance
// as four hex digits, four spaces, then the byte's two digits ("0800    3E").
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

#include <optional>
#include <string>
#include <string_view>

namespace board {

// Refused as a whole, with nothing changed, when the latched address has no
// memory cell (0000h, 0FA01h to 0FFFFh), when 32768 rows have been written
// since start-up or the last reset, or when Label1 or Label2 is not one hex
// digit. "ЗП" never reads the address field: it writes at the latch.
Outcome WriteByte(MachineState& m, FrontPanel& panel);

// What a listing line holds.
struct ListingEntry {
    int address = 0; // 0000h to 0FFFFh
    int byte = 0;    // 00h to 0FFh
};

// The line "ЗП" writes for `byte` at `address`: "0800    3E".
std::string ListingLineText(ListingEntry entry);

// The address and byte of a line exactly as "ЗП" writes it: ten characters,
// upper-case digits; nothing for any other text.
std::optional<ListingEntry> ReadListingLine(std::string_view line);

} // namespace board
