/*
 * Stores a keyed byte at the latched address and converts listing lines to and from text.
 * WriteByte makes every refusal before its first change, then updates the row count, captions,
 * memory and listing, and advances the latch at the end. ReadListingLine recovers what
 * ListingLineText wrote from an entry within its stated ranges.
 */
#include "monitor/memory_write.h"

#include "machine/hex_text.h"
#include "monitor/address_latch.h"
#include "monitor/hex_keypad.h"

namespace board {

Outcome WriteByte(MachineState& m, FrontPanel& panel) {
    const int address = m.LatchedAddress();
    if (!MemoryCells::HasCell(address)) return Outcome::NoMemoryCellAt(address);
    if (m.RowIndex >= kLastListingRow) return Outcome::ListingIsFull();
    // The byte is the two rightmost data digits, Label2 (high) and Label1 (low).
    int high = 0;
    int low = 0;
    if (auto refusal = ReadDigit(panel, Label::Label2, Key::WriteByte, high)) return *refusal;
    if (auto refusal = ReadDigit(panel, Label::Label1, Key::WriteByte, low)) return *refusal;

    // Raised before it is used: RowIndex is -1 after start-up or a reset, so the first line lands
    // in row 0.
    ++m.RowIndex;
    panel.SetCaption(Label::Label3, HexDigitText(low));
    panel.SetCaption(Label::Label4, HexDigitText(high));
    m.AddressText = address;
    m.Memory.Write(address, static_cast<int16_t>(16 * high + low));
    m.Memory.SetKeyed(address, true);

    // "0800    3E": the latched address, four spaces, the byte.
    panel.SetRow(m.RowIndex, ListingLineText({address, 16 * high + low}));

    AdvanceAddress(m, panel, 1);
    return Outcome::Ok(Key::WriteByte);
}

std::string ListingLineText(ListingEntry entry) {
    return {HexDigitOf(entry.address >> 12),
            HexDigitOf(entry.address >> 8),
            HexDigitOf(entry.address >> 4),
            HexDigitOf(entry.address),
            ' ',
            ' ',
            ' ',
            ' ',
            HexDigitOf(entry.byte >> 4),
            HexDigitOf(entry.byte)};
}

std::optional<ListingEntry> ReadListingLine(std::string_view line) {
    if (line.size() != 10 || line.substr(4, 4) != "    ") return std::nullopt;
    int digits = 0; // the address's four, then the byte's two
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i >= 4 && i < 8) continue;
        const std::size_t digit = kHexDigits.find(line[i]);
        if (digit == std::string_view::npos) return std::nullopt;
        digits = digits * 16 + static_cast<int>(digit);
    }
    // All six digits were gathered into one number: "0800    3E" gives 08003Eh, whose upper part
    // is 0800h and whose low eight bits are 3Eh.
    return ListingEntry{digits >> 8, digits & 0xFF};
}

} // namespace board
