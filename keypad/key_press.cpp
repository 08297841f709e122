/*
 * Turns captions, addresses and bytes into key presses, and sends each press to the one operation
 * its key runs. The PressKey for a whole board calls the one for machine and panel, then updates
 * the shown row and the step count if the press was done. CellsWrittenBy answers from the state
 * before the press, so it must be called before PressKey.
 */
#include "keypad/key_press.h"

#include "cpu/step.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "monitor/address_set.h"
#include "monitor/hex_keypad.h"
#include "monitor/memory_write.h"
#include "monitor/start_up_reset.h"

namespace board {

namespace {

struct FunctionKey {
    Key key;
    std::string_view caption;
};
// PressOfCaption and CaptionOf both search this table, so a caption and its key match in both
// directions.
constexpr FunctionKey kFunctionKeys[] = {
    {Key::SetAddress, "УСТ.АД"},
    {Key::WriteByte, "ЗП"},
    {Key::Step, "ПУСК"},
    {Key::Reset, "СБРОС"},
};

} // namespace

std::optional<Press> PressOfCaption(std::string_view caption) {
    if (caption.size() == 1 && kHexDigits.find(caption[0]) != std::string_view::npos)
        return Press::Digit(caption[0]);
    for (const FunctionKey& f : kFunctionKeys)
        if (f.caption == caption) return Press::Of(f.key);
    return std::nullopt;
}

std::string_view CaptionOf(Press press) {
    if (press.key == Key::Digit) {
        const auto at = kHexDigits.find(press.digit);
        // The view points into kHexDigits and not into press, a parameter that is gone once the
        // call returns.
        return at == std::string_view::npos ? std::string_view() : kHexDigits.substr(at, 1);
    }
    for (const FunctionKey& f : kFunctionKeys)
        if (f.key == press.key) return f.caption;
    return {};
}

void AppendAddressPresses(std::vector<Press>& presses, int address) {
    // Highest digit first: 1A2Fh gives 1, A, 2, F. The shifted value is not masked (1Ah at shift
    // 8), so this counts on HexDigitOf using the low four bits.
    for (int shift = 12; shift >= 0; shift -= 4)
        presses.push_back(Press::Digit(HexDigitOf(address >> shift)));
    presses.push_back(Press::Of(Key::SetAddress));
}

void AppendBytePresses(std::vector<Press>& presses, int byte) {
    presses.push_back(Press::Digit(HexDigitOf(byte >> 4)));
    presses.push_back(Press::Digit(HexDigitOf(byte)));
    presses.push_back(Press::Of(Key::WriteByte));
}

Outcome PressKey(Board& board, Press press) {
    const Outcome outcome = PressKey(board.machine, board.panel, press);
    if (!outcome.Done()) return outcome;
    PanelState& panel = board.panel.State();
    switch (press.key) {
    // RowIndex is read after the press has run, so it is already the row just written.
    case Key::WriteByte: panel.shownRow = board.machine.RowIndex; break;
    case Key::Reset: panel.shownRow = 0; break;
    case Key::SetAddress: panel.stepCount = 0; break;
    case Key::Step: ++panel.stepCount; break;
    case Key::None:
    case Key::Digit: break;
    }
    return outcome;
}

Outcome PressKey(MachineState& m, FrontPanel& panel, Press press) {
    switch (press.key) {
    case Key::None: return Outcome::Ok();
    case Key::Digit: return ShiftInDigit(panel, std::string_view(&press.digit, 1));
    case Key::SetAddress: return SetAddress(m, panel);
    case Key::WriteByte: return WriteByte(m, panel);
    case Key::Step: return Step(m, panel);
    case Key::Reset: return Reset(m, panel);
    }
    // Reached only by a key value that no case above names.
    return Outcome::Ok();
}

CellsWritten CellsWrittenBy(Press press, const MachineState& m) {
    CellsWritten written;
    if (press.key == Key::WriteByte) {
        const int address = m.LatchedAddress();
        // An address without a cell adds nothing to cells, but the listing row below is still
        // reported.
        if (MemoryCells::HasCell(address))
            written.cells[static_cast<std::size_t>(written.count++)] = address;
        // RowIndex is still the old one here: at 4, the row to be written is 5.
        written.firstRow = m.RowIndex + 1;
        written.rows = 1;
    } else if (press.key == Key::Reset) {
        written.rows = kRowsClearedByReset;
    } else if (press.key == Key::Step) {
        // cells has room for seven, so kRegisters must not hold more.
        for (const RegisterFacts& r : kRegisters)
            written.cells[static_cast<std::size_t>(written.count++)] = r.mirrorCell;
    }
    return written;
}

} // namespace board
