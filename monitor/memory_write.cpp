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

    ++m.RowIndex;
    panel.SetCaption(Label::Label3, HexDigitText(low));
    panel.SetCaption(Label::Label4, HexDigitText(high));
    m.AddressText = address;
    m.Memory.Write(address, static_cast<int16_t>(16 * high + low));
    m.Memory.SetKeyed(address, true);

    // "0800    3E": the latched address, four spaces, the byte.
    const char line[] = {HexDigitText(m.A3)[0],
                         HexDigitText(m.A2)[0],
                         HexDigitText(m.A1)[0],
                         HexDigitText(m.A0)[0],
                         ' ',
                         ' ',
                         ' ',
                         ' ',
                         HexDigitText(high)[0],
                         HexDigitText(low)[0]};
    panel.SetRow(m.RowIndex, std::string_view(line, sizeof line));

    AdvanceAddress(m, panel, 1);
    return Outcome::Ok(Key::WriteByte);
}

} // namespace board
