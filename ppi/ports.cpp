#include "ppi/ports.h"

#include "machine/hex_text.h"

#include <algorithm>
#include <array>

namespace board {

namespace {

constexpr int16_t kOut = 0xD3;
constexpr int16_t kIn = 0xDB;

// Mode-set words with both groups in mode 0 and port B an output (A and both
// halves of C free), and those with both halves of port C inputs (A and B free).
constexpr std::array<int16_t, 8> kLedOutputWords = {0x80, 0x81, 0x88, 0x89, 0x90, 0x91, 0x98, 0x99};
constexpr std::array<int16_t, 4> kSwitchInputWords = {0x89, 0x8B, 0x99, 0x9B};

bool Enables(const auto& words, int16_t controlWord) {
    return std::find(words.begin(), words.end(), controlWord) != words.end();
}

// Whether the control word lets OUT 0F9h light the LEDs.
bool LedsEnabled(int16_t controlWord) {
    return Enables(kLedOutputWords, controlWord);
}

// Lights the LEDs by dividing A by the bit weights from 128 down to 2, each
// quotient truncated toward zero; what remains decides bit 0. For 0 to 255
// this is A's bit pattern; otherwise the LEDs show the magnitude of A, with
// bit 7 lit from |A| = 128 up. A lit LED is an unlit picture hidden.
void ShowOnLeds(MachineState& m, FrontPanel& panel) {
    int v = m.RegA;
    for (int bit = 7; bit >= 1; --bit) {
        const int weight = 1 << bit;
        const int q = v / weight;
        panel.SetPictureVisible(LedPicture(bit), q == 0);
        v -= q * weight;
    }
    m.LedBit = static_cast<int16_t>(v);
    panel.SetPictureVisible(LedPicture(0), v == 0);
}

int16_t ReadSwitches(const FrontPanel& panel) {
    int value = 0;
    for (int bit = 7; bit >= 0; --bit) {
        if (panel.SwitchValue(SwitchOfBit(bit)) != 0) value += 1 << bit;
    }
    return static_cast<int16_t>(value);
}

} // namespace

bool SwitchesEnabled(int16_t controlWord) {
    return Enables(kSwitchInputWords, controlWord);
}

void ExecutePortInstruction(MachineState& m, FrontPanel& panel, int16_t opcode,
                            int16_t secondByte) {
    if (opcode == kOut && secondByte == kControlPort) {
        m.ControlWord = m.RegA;
        panel.SetCaption(Label::Label26, HexText(m.RegA));
    } else if (opcode == kOut && secondByte == kLedPort && LedsEnabled(m.ControlWord)) {
        ShowOnLeds(m, panel);
    } else if (opcode == kIn && secondByte == kSwitchPort && SwitchesEnabled(m.ControlWord)) {
        m.RegA = ReadSwitches(panel);
    }
}

} // namespace board
