/*
 * Drives a board through key tokens and turns what it shows back into text that tests can compare.
 * A program text such as "0800: 3E" becomes a key sequence in KeysFor, Press splits the sequence
 * into words and repeats, and Key sends each token to the key handler or to a switch of the panel.
 * All of them work on the state and panel held by one Board, which StartUp must fill before the
 * first press. The reading functions work from captions, pictures and rows, while the comparison
 * functions return an empty text or a success when two boards agree, and otherwise a message that
 * names the differences.
 */
#include "board_driver.h"

#include "machine/registers.h"

#include "keypad/key_press.h"
#include "monitor/start_up_reset.h"

#include <charconv>
#include <sstream>

namespace boardtest {

using board::Label;
using board::MachineState;
using board::Outcome;

namespace {

// The index of a character is its value, so the same string serves to write digits and to look
// them up. It has upper case only, which makes "a" no digit for this driver.
constexpr std::string_view kDigits = "0123456789ABCDEF";

bool IsHexDigitChar(char c) {
    return kDigits.find(c) != std::string_view::npos;
}

// Keeps empty parts: "a;" gives "a" and "", and an empty text gives one empty part, because the
// loop still runs when start equals the size. The parts are views into text, so the caller must
// keep the characters alive while using them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Strips spaces only; a tab or line break stays in the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Dropping the empty parts lets any run of spaces count as one separator, and a blank text gives
// no words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view part : Split(text, ' ')) {
        if (!part.empty()) words.push_back(part);
    }
    return words;
}

// Puts a space between characters so that each becomes a key token of its own: "3E" gives "3 E".
// The characters are not checked here; a wrong one is reported by Board::Key when it is pressed.
std::string DigitKeys(std::string_view hex) {
    std::string keys;
    for (char c : hex) {
        if (!keys.empty()) keys += ' ';
        keys += c;
    }
    return keys;
}

} // namespace

std::string Hex(int value) {
    // The mask turns a negative value into its 16-bit two's complement, so -1 becomes FFFF, and it
    // also bounds the loop to four digits.
    unsigned bits = static_cast<unsigned>(value) & 0xFFFFu;
    std::string text;
    // The test comes after the body so that 0 still yields "0". For 89h the loop puts down 9, then
    // inserts 8 in front of it.
    do {
        text.insert(text.begin(), kDigits[bits & 0xFu]);
        bits >>= 4;
    } while (bits != 0);
    return text;
}

std::string Hex4(int address) {
    std::string text(4, '0');
    // Fills the text from the right, one hex digit per step: 0809h gives 9, 0, 8, 0 and reads
    // "0809". Bits above the low sixteen are dropped.
    for (std::size_t i = 4; i-- > 0; address >>= 4) {
        text[i] = kDigits[static_cast<std::size_t>(address & 0xF)];
    }
    return text;
}

// Each segment between semicolons sets an address once, then writes its bytes one after another,
// relying on the write key to move on to the next cell. Blank segments are skipped, so a closing
// semicolon does no harm.
std::string KeysFor(std::string_view program) {
    std::string keys;
    for (std::string_view segment : Split(program, ';')) {
        segment = Trim(segment);
        if (segment.empty()) continue;
        const std::size_t colon = segment.find(':');
        if (colon == std::string_view::npos) {
            // A segment without a colon fails the test but does not stop it; the remaining
            // segments are still turned into keys.
            ADD_FAILURE() << "program segment without address: " << segment;
            continue;
        }
        if (!keys.empty()) keys += ' ';
        keys += DigitKeys(Trim(segment.substr(0, colon)));
        keys += ' ';
        keys += kSetAddress;
        for (std::string_view byte : Words(segment.substr(colon + 1))) {
            keys += ' ';
            keys += DigitKeys(byte);
            keys += ' ';
            keys += kWrite;
        }
    }
    return keys;
}

namespace {
// Registers by their number in an opcode: B C D E H L, (M), A.
constexpr int16_t MachineState::*kByNumber[8] = {
    &MachineState::RegB, &MachineState::RegC, &MachineState::RegD, &MachineState::RegE,
    &MachineState::RegH, &MachineState::RegL, &MachineState::RegA, &MachineState::RegA};
} // namespace

int16_t& Reg(MachineState& m, int number) {
    // The mask keeps the index inside the table of eight. Number 6 has no register of its own and
    // reaches RegA, just as 7 does, so callers that walk the registers should use
    // kRegisterNumbers.
    return m.*kByNumber[number & 7];
}

int16_t Reg(const MachineState& m, int number) {
    return m.*kByNumber[number & 7];
}

// The numbers 6 and 7, and any number out of range, fall to Label9, the label of A.
Label RegisterLabel(int number) {
    switch (number) {
    case 0: return Label::Label12;
    case 1: return Label::Label14;
    case 2: return Label::Label16;
    case 3: return Label::Label18;
    case 4: return Label::Label21;
    case 5: return Label::Label22;
    default: return Label::Label9;
    }
}

// The cells run downwards from B at 83E9h (33769) to L at 83E4h (33764). A stands apart at 83EBh
// (33771), and 83EAh is not given for any number.
int MirrorCell(int number) {
    switch (number) {
    case 0: return 33769;
    case 1: return 33768;
    case 2: return 33767;
    case 3: return 33766;
    case 4: return 33765;
    case 5: return 33764;
    default: return 33771;
    }
}

int LedPicture(int bit) {
    // Bit 7 needs its own case because 7 - bit would give 0, and the pictures are numbered from 1
    // to 8.
    return bit == 7 ? 8 : 7 - bit;
}

board::Switch SwitchOf(int n) {
    // The switches are numbered from the left, so X7 is value 0 and X0 is value 7. The argument is
    // not checked; n must lie between 0 and 7.
    return static_cast<board::Switch>(7 - n);
}

Board::Board() {
    board::StartUp(m, panel);
}

Outcome Board::Key(std::string_view token) {
    Outcome outcome;
    // Digits are left to the last branch even though they are captions too, so that "8" and "0800"
    // go the same way, one press per character.
    if (const auto press = board::PressOfCaption(token); press && press->key != board::Key::Digit) {
        outcome = board::PressKey(m, panel, *press);
    } else if (token.size() == 4 && token[0] == 'X' && token[2] == '=') {
        // The two digits are taken by subtracting '0' without a range check, so "X7=1" sets X7 to
        // 1. No key is pressed here, and the default outcome is returned.
        panel.SetSwitch(SwitchOf(token[1] - '0'), token[3] - '0');
    } else if (!token.empty() && token.find_first_not_of(kDigits) == std::string_view::npos) {
        for (char c : token) {
            outcome = board::PressKey(m, panel, board::Press::Digit(c));
        }
    } else {
        ADD_FAILURE() << "unknown key token: " << token;
    }
    if (!outcome.Done()) ++refusedPresses;
    return outcome;
}

// Goes on after a refused key, so a caller who cares about the earlier keys must look at
// refusedPresses as well as at the returned outcome. An empty sequence returns a default outcome.
Outcome Board::Press(std::string_view keys) {
    Outcome last;
    for (std::string_view word : Words(keys)) {
        const std::size_t star = word.find('*');
        int repeat = 1;
        if (star != std::string_view::npos) {
            // The number is read before the word is cut at the star. When no number follows the
            // star, from_chars leaves repeat at 1; "*0" presses nothing.
            std::from_chars(word.data() + star + 1, word.data() + word.size(), repeat);
            word = word.substr(0, star);
        }
        for (int i = 0; i < repeat; ++i) {
            last = Key(word);
        }
    }
    return last;
}

Outcome Board::KeyIn(std::string_view program) {
    return Press(KeysFor(program));
}

// Calls PressKey directly rather than through Key, so it has to count the refusals itself. A
// refusal does not stop the presses after it.
Outcome Board::PressAll(const std::vector<board::Press>& presses) {
    Outcome last;
    for (const board::Press& press : presses) {
        last = board::PressKey(m, panel, press);
        if (!last.Done()) ++refusedPresses;
    }
    return last;
}

std::string Captions(const std::vector<board::Press>& presses) {
    std::string text;
    for (const board::Press& press : presses) {
        if (!text.empty()) text += ' ';
        text += board::CaptionOf(press);
    }
    return text;
}

std::string Board::Display() const {
    std::string text;
    // The labels are numbered from the right, so each field is read from its highest label down.
    // An empty caption adds nothing and makes the text shorter than nine characters.
    for (Label l : {Label::Label8, Label::Label7, Label::Label6, Label::Label5}) {
        text += panel.Caption(l);
    }
    text += ' ';
    for (Label l : {Label::Label4, Label::Label3, Label::Label2, Label::Label1}) {
        text += panel.Caption(l);
    }
    return text;
}

std::string Board::Registers() const {
    std::string text;
    // The values come from the label captions, not from the machine state, so a register that
    // changed without its label being redrawn shows its old value here.
    const std::pair<const char*, Label> labels[] = {
        {"A=", Label::Label9},   {" B=", Label::Label12}, {" C=", Label::Label14},
        {" D=", Label::Label16}, {" E=", Label::Label18}, {" H=", Label::Label21},
        {" L=", Label::Label22}, {" N=", Label::Label23}, {" CW=", Label::Label26}};
    for (const auto& [name, label] : labels) {
        text += name;
        text += panel.Caption(label);
    }
    return text;
}

std::string Board::Leds() const {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) {
        text += panel.PictureVisible(LedPicture(bit)) ? '0' : '1';
    }
    return text;
}

std::string Board::Row(int row) const {
    if (row < 0 || row >= panel.RowCount()) return "<none>";
    return std::string(panel.Row(row));
}

int Board::DisplayedAddress() const {
    int address = 0;
    for (Label l : {Label::Label8, Label::Label7, Label::Label6, Label::Label5}) {
        const std::string_view caption = panel.Caption(l);
        // Anything but one upper-case hex digit ends the reading with -1, which no display can
        // mean, since four digits give 0 to FFFFh.
        if (caption.size() != 1 || !IsHexDigitChar(caption[0])) return -1;
        // Highest digit first: for "0809" the value goes 0, 8, 80h, 809h.
        address = address * 16 + static_cast<int>(kDigits.find(caption[0]));
    }
    return address;
}

void Board::ShowAddress(int address) {
    // Lowest digit first, to match the shift: for 1234h Label5 gets "4" and Label8 gets "1". The
    // latch in the machine state is left alone, so the two can be made to differ.
    const Label labels[] = {Label::Label5, Label::Label6, Label::Label7, Label::Label8};
    for (Label l : labels) {
        panel.SetCaption(l, kDigits.substr(static_cast<std::size_t>(address & 0xF), 1));
        address >>= 4;
    }
}

// The characters are not checked, so a test can show something that is no digit. Pass at least
// four: with three the last caption becomes empty, and with fewer substr throws std::out_of_range.
void Board::ShowData(std::string_view fourDigits) {
    const Label labels[] = {Label::Label4, Label::Label3, Label::Label2, Label::Label1};
    for (std::size_t i = 0; i < 4; ++i) {
        panel.SetCaption(labels[i], fourDigits.substr(i, 1));
    }
}

std::string Differences(const MachineState& a, const MachineState& b) {
    std::ostringstream out;
    // The parameters are auto so that one lambda serves fields of whatever type can be compared
    // and printed. A field added to MachineState needs its own line below, or a mismatch in it
    // would be left out of the message.
    auto field = [&](const char* name, auto x, auto y) {
        if (x != y) out << name << ": " << x << " vs " << y << "; ";
    };
    field("ClearRow", a.ClearRow, b.ClearRow);
    field("RowIndex", a.RowIndex, b.RowIndex);
    field("A0", a.A0, b.A0);
    field("A1", a.A1, b.A1);
    field("A2", a.A2, b.A2);
    field("A3", a.A3, b.A3);
    field("AddressText", a.AddressText, b.AddressText);
    field("Opcode", a.Opcode, b.Opcode);
    field("SecondByte", a.SecondByte, b.SecondByte);
    field("ThirdByte", a.ThirdByte, b.ThirdByte);
    field("RegA", a.RegA, b.RegA);
    field("RegB", a.RegB, b.RegB);
    field("RegC", a.RegC, b.RegC);
    field("RegD", a.RegD, b.RegD);
    field("RegE", a.RegE, b.RegE);
    field("RegH", a.RegH, b.RegH);
    field("RegL", a.RegL, b.RegL);
    field("ControlWord", a.ControlWord, b.ControlWord);
    field("SavedA0", a.SavedA0, b.SavedA0);
    field("SavedA1", a.SavedA1, b.SavedA1);
    field("SavedA2", a.SavedA2, b.SavedA2);
    field("SavedA3", a.SavedA3, b.SavedA3);
    field("LedBit", a.LedBit, b.LedBit);
    field("InstrLength", a.InstrLength, b.InstrLength);
    int shown = 0;
    for (int cell = board::MemoryCells::kFirst; cell <= board::MemoryCells::kLast; ++cell) {
        // The counter goes up only at a difference, because && stops before it otherwise. Values
        // and keyed marks share it, so at most four reports are printed however many cells differ.
        if (a.Memory.Read(cell) != b.Memory.Read(cell) && shown++ < 4) {
            out << "cell " << cell << " (" << Hex(cell) << "h): " << a.Memory.Read(cell) << " vs "
                << b.Memory.Read(cell) << "; ";
        }
        if (a.Memory.Keyed(cell) != b.Memory.Keyed(cell) && shown++ < 4) {
            out << "cell " << cell << " (" << Hex(cell) << "h) keyed: " << a.Memory.Keyed(cell)
                << " vs " << b.Memory.Keyed(cell) << "; ";
        }
    }
    return out.str();
}

// Breakpoints and the shown row are not compared here, so a test about them must look at the panel
// state itself.
std::string PanelDifferences(const board::InMemoryPanel& a, const board::InMemoryPanel& b) {
    std::ostringstream out;
    for (int i = 0; i < board::kLabelCount; ++i) {
        const auto label = static_cast<Label>(i);
        if (a.Caption(label) != b.Caption(label)) {
            out << "caption #" << i << ": \"" << a.Caption(label) << "\" vs \"" << b.Caption(label)
                << "\"; ";
        }
    }
    for (int i = board::kFirstLedPicture; i <= board::kLastLedPicture; ++i) {
        if (a.PictureVisible(i) != b.PictureVisible(i)) out << "Image1(" << i << "); ";
    }
    for (int i = 0; i < board::kSwitchCount; ++i) {
        const auto sw = static_cast<board::Switch>(i);
        // The check boxes are named from Check2, so switch value 0, which is X7, is reported as
        // Check2.
        if (a.SwitchValue(sw) != b.SwitchValue(sw)) out << "Check" << i + 2 << "; ";
    }
    if (a.State().autoCheck != b.State().autoCheck) out << "Авто; ";
    // Rows are compared only when the counts agree, which keeps both Row calls inside their
    // listings. The first differing row ends the search, so a listing shifted by one does not
    // flood the message.
    if (a.RowCount() != b.RowCount()) {
        out << "row count " << a.RowCount() << " vs " << b.RowCount() << "; ";
    } else {
        for (int r = 0; r < a.RowCount(); ++r) {
            if (a.Row(r) != b.Row(r)) {
                out << "row " << r << ": \"" << a.Row(r) << "\" vs \"" << b.Row(r) << "\"; ";
                break;
            }
        }
    }
    if (a.BadRequests() != b.BadRequests()) {
        out << "bad requests " << a.BadRequests() << " vs " << b.BadRequests() << "; ";
    }
    return out.str();
}

std::string Describe(const Outcome& o) {
    std::ostringstream out;
    out << "{refusal " << static_cast<int>(o.refusal) << ", key " << static_cast<int>(o.key)
        << ", address " << Hex4(o.address) << ", opcode " << Hex(o.opcode) << ", register "
        << board::FactsOf(o.reg).name << ", value " << o.value << ", digit "
        << (o.digit ? static_cast<int>(*o.digit) : -1) << ", text \"" << o.text << "\", notice "
        << static_cast<int>(o.notice) << ", length " << o.length << "}";
    return out.str();
}

::testing::AssertionResult IsDone(const Outcome& outcome) {
    if (!outcome.Done()) return ::testing::AssertionFailure() << "refused: " << Describe(outcome);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RefusedAsWhole(Board& b, const std::function<Outcome()>& press,
                                          const Outcome& expected) {
    // These are full copies, taken before press() runs, because the press works on b itself.
    const MachineState stateBefore = b.m;
    const board::InMemoryPanel panelBefore = b.panel;
    const Outcome outcome = press();
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool ok = true;
    // The first call turns the result into a failure; later calls hand back the same result, so
    // the messages add up. Without the ok flag each new fault would wipe out the ones before it.
    auto fail = [&]() -> ::testing::AssertionResult& {
        if (ok) result = ::testing::AssertionFailure();
        ok = false;
        return result;
    };
    if (outcome.Done()) fail() << "not refused. ";
    if (!(outcome == expected)) {
        fail() << "outcome " << Describe(outcome) << ", expected " << Describe(expected) << ". ";
    }
    if (!(b.m == stateBefore)) {
        fail() << "machine state changed: " << Differences(stateBefore, b.m) << ' ';
    }
    if (const std::string changes = PanelDifferences(panelBefore, b.panel); !changes.empty()) {
        fail() << "panel changed: " << changes;
    }
    return result;
}

::testing::AssertionResult RefusedAsWhole(Board& b, std::string_view keys,
                                          const Outcome& expected) {
    // The outcome compared is that of the last key, but the state and panel are compared with
    // those before the first. Set-up keys that change anything must therefore be pressed
    // beforehand.
    return RefusedAsWhole(
        b, [&] { return b.Press(keys); }, expected);
}

} // namespace boardtest
