// A student who presses anything: random programs keyed in and run, random
// keys, switch toggles and resets, hundreds of thousands of presses from a
// random start that BOARD_MONKEY_SEED can set (and BOARD_MONKEY_PRESSES the
// count). After every press the board must still make sense: one hex digit
// per display caption, latch digits 0 to 15, register captions matching the
// registers, no bad request to the panel, and a refused press that changed
// nothing at all. Every kind of refusal must have happened on the way.
#include "board_driver.h"
#include "opcode_groups.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board::Label;
using board::MachineState;
using board::Outcome;
using board::Refusal;
using boardtest::Board;
using boardtest::Hex;
using boardtest::Hex4;

constexpr std::uint32_t kDefaultSeed = 20240611u;
constexpr long kDefaultPresses = 200000;

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 0);
}

const char* RefusalName(Refusal r) {
    switch (r) {
    case Refusal::None: return "none";
    case Refusal::BadDigit: return "BadDigit";
    case Refusal::NoMemoryCell: return "NoMemoryCell";
    case Refusal::ListingFull: return "ListingFull";
    case Refusal::NotExecutable: return "NotExecutable";
    case Refusal::RegisterOverflow: return "RegisterOverflow";
    }
    return "?";
}

const std::vector<std::string> kAllKeys = {"0", "1", "2",      "3",  "4",    "5",    "6",
                                           "7", "8", "9",      "A",  "B",    "C",    "D",
                                           "E", "F", "УСТ.АД", "ЗП", "ПУСК", "СБРОС"};

const Label kDisplay[] = {Label::Label1, Label::Label2, Label::Label3, Label::Label4,
                          Label::Label5, Label::Label6, Label::Label7, Label::Label8};

bool IsOneHexChar(std::string_view text) {
    return text.size() == 1 &&
           std::string_view("0123456789ABCDEF").find(text[0]) != std::string_view::npos;
}

class Monkey {
public:
    explicit Monkey(std::uint32_t seed)
        : random_(seed), board_(std::make_unique<Board>()),
          before_(std::make_unique<MachineState>()) {
        for (int op = 0; op <= 255; ++op) {
            if (boardtest::IsDataOpcode(op) || boardtest::IsPortOpcode(op) ||
                boardtest::IsControlOpcode(op) || op == 0x86 || op == 0x96 || op == 0xB6) {
                known_.push_back(op);
            }
        }
    }

    void Run(long presses) {
        while (presses_ < presses && failures_ < kMaxFailures) {
            if (queue_.empty()) PlanEpisode();
            std::string token = queue_.front();
            queue_.pop_front();
            if (token.size() == 3 && token[0] == 'X' && token[2] == '~') {
                // toggle: the opposite of what the switch shows now
                const int now = board_->panel.SwitchValue(boardtest::SwitchOf(token[1] - '0'));
                token = token.substr(0, 2) + (now != 0 ? "=0" : "=1");
            }
            if (token == kForeign) {
                ForeignCaption();
            } else {
                Press(token, true);
            }
        }
        FillTheListing();
    }

    void ExpectEveryRefusalSeen() const {
        for (Refusal r : {Refusal::BadDigit, Refusal::NoMemoryCell, Refusal::ListingFull,
                          Refusal::NotExecutable, Refusal::RegisterOverflow}) {
            const auto it = refusals_.find(r);
            EXPECT_TRUE(it != refusals_.end() && it->second > 0)
                << "never refused: " << RefusalName(r);
        }
        EXPECT_GT(stepsDone_, presses_ / 10) << "too few steps executed";
        EXPECT_GT(transfersTaken_, 0);
        EXPECT_GT(ledChanges_, 0);
        EXPECT_GT(switchReads_, 0);
    }

    std::string Summary() const {
        std::ostringstream out;
        out << presses_ << " presses, " << stepsDone_ << " steps done, " << transfersTaken_
            << " transfers taken, " << ledChanges_ << " LED changes, " << switchReads_
            << " switch reads; refusals:";
        for (const auto& [r, n] : refusals_) {
            out << ' ' << RefusalName(r) << '=' << n;
        }
        return out.str();
    }

private:
    static constexpr const char* kForeign = "<foreign caption>";
    static constexpr int kMaxFailures = 10;

    // ---- random choices -------------------------------------------------
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    int InterestingAddress() {
        static const std::vector<int> addresses = {0x0000, 0x0001, 0x0002, 0x0800, 0x0900, 0x0FFE,
                                                   0x0FFF, 0x83E0, 0x83E3, 0x83E4, 0x83E7, 0x83E9,
                                                   0x83EA, 0x83EB, 0xF9F8, 0xF9FC, 0xF9FD, 0xF9FE,
                                                   0xF9FF, 0xFA00, 0xFA01, 0xFFFE, 0xFFFF};
        return Chance(70) ? Pick(addresses) : Uniform(0, 0xFFFF);
    }

    int Length(int op) const {
        if (op == 0x01 || op == 0x11 || op == 0x21 || op == 0xC2 || op == 0xC3 || op == 0xCA ||
            op == 0xCC || op == 0xCD) {
            return 3;
        }
        if ((op < 0x40 && (op & 0xC7) == 0x06) || op == 0xC6 || op == 0xD6 || op == 0xE6 ||
            op == 0xEE || op == 0xF6 || op == 0xD3 || op == 0xDB) {
            return 2;
        }
        return 1;
    }

    int UsefulByte() {
        static const std::vector<int> bytes = {
            0x00, 0x01, 0x02, 0x03, 0x0F, 0x7F, 0x80, 0x81, 0x88, 0x89, 0x8B, 0x90, 0x91, 0x98,
            0x99, 0x9B, 0xA5, 0xFE, 0xFF, 0xF8, 0xF9, 0xFA, 0xFB, 0x83, 0xE4, 0xEB, 0xFA};
        return Chance(60) ? Pick(bytes) : Uniform(0, 255);
    }

    int ControlWord() {
        static const std::vector<int> words = {0x80, 0x81, 0x88, 0x89, 0x90,
                                               0x91, 0x98, 0x99, 0x8B, 0x9B};
        return Chance(75) ? Pick(words) : UsefulByte();
    }

    // Where programs go: mostly where they can run, sometimes at the edges.
    int ProgramStart() {
        static const std::vector<int> starts = {0x0001, 0x0800, 0x0900, 0x0FFE,
                                                0x83E0, 0x83E3, 0xF9F0, 0xF9F8};
        const int kind = Uniform(1, 100);
        return kind <= 50 ? Pick(starts) : kind <= 75 ? Uniform(1, 0xF9F0) : InterestingAddress();
    }

    void AddTarget(std::vector<int>& bytes, int start) {
        static const std::vector<int> targets = {0x0000, 0x0001, 0xF9FD, 0xF9FE, 0xF9FF,
                                                 0xFA00, 0xFA01, 0xFFFF, 0x83E3, 0x83E4,
                                                 0x83E8, 0x83EA, 0x83EB, 0x0800, 0x0900};
        int target = Chance(40)   ? start + Uniform(0, static_cast<int>(bytes.size()) + 4)
                     : Chance(80) ? Pick(targets)
                                  : Uniform(0, 0xFFFF);
        target &= 0xFFFF;
        bytes.push_back(target & 0xFF);
        bytes.push_back(target >> 8);
    }

    // A program of instructions, biased toward the board's own opcodes, its
    // ports and control words, and targets at the edges of memory.
    std::vector<int> Program(int start) {
        std::vector<int> bytes;
        const int instructions = Uniform(1, 14);
        if (Chance(10)) bytes.push_back(0xC9); // a return before any call
        for (int i = 0; i < instructions; ++i) {
            const int kind = Uniform(1, 100);
            if (kind <= 6) { // doubling until the register range runs out
                bytes.insert(bytes.end(), {0x3E, Uniform(1, 255)});
                bytes.insert(bytes.end(), static_cast<std::size_t>(Uniform(8, 16)), 0x87);
            } else if (kind <= 9) { // counting down below the range
                bytes.insert(bytes.end(), {0xD6, 0x80});
                bytes.insert(bytes.end(), static_cast<std::size_t>(Uniform(8, 10)), 0x87);
            } else if (kind <= 16) { // enable a port and use it
                bytes.insert(bytes.end(), {0x3E, ControlWord(), 0xD3, 0xFB, 0x3E, UsefulByte(),
                                           0xD3, 0xF9, 0xDB, 0xFA});
            } else if (kind <= 20) { // a count-down loop
                const int loop = (start + static_cast<int>(bytes.size()) + 2) & 0xFFFF;
                bytes.insert(bytes.end(),
                             {Uniform(0, 1) != 0 ? 0x06 : 0x0E, Uniform(0, 5),
                              Uniform(0, 1) != 0 ? 0x05 : 0x0D, 0xC2, loop & 0xFF, loop >> 8});
            } else if (kind <= 24) { // a jump through the register mirror cells
                bytes.insert(bytes.end(), {0xC3, 0xE3 + Uniform(0, 8), 0x83});
            } else if (kind <= 75) {
                const int op = Pick(known_);
                bytes.push_back(op);
                const int length = Length(op);
                if (length == 3 && op >= 0xC0) {
                    AddTarget(bytes, start);
                } else {
                    for (int k = 1; k < length; ++k) {
                        bytes.push_back(UsefulByte());
                    }
                }
            } else {
                bytes.push_back(Chance(50) ? UsefulByte() : Uniform(0, 255));
            }
        }
        return bytes;
    }

    void Queue(const std::string& token) { queue_.push_back(token); }
    void QueueHex(int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            Queue(std::string(1, "0123456789ABCDEF"[(value >> (4 * i)) & 0xF]));
        }
    }

    void PlanEpisode() {
        const int kind = Uniform(1, 100);
        if (kind <= 25) { // key a program in
            const int start = ProgramStart();
            lastStart_ = start;
            QueueHex(start, 4);
            Queue("УСТ.АД");
            for (int byte : Program(start)) {
                const int digits = Chance(90) ? 2 : Uniform(0, 1);
                QueueHex(byte, digits);
                Queue("ЗП");
            }
        } else if (kind <= 70) { // run it, or run on from where the display stands
            if (Chance(70)) {
                QueueHex(Chance(80) ? lastStart_ : InterestingAddress(), 4);
                Queue("УСТ.АД");
            }
            const int steps = Uniform(1, 60);
            for (int i = 0; i < steps; ++i) {
                Queue("ПУСК");
            }
        } else if (kind <= 84) { // anything at all
            const int keys = Uniform(1, 10);
            for (int i = 0; i < keys; ++i) {
                Queue(Pick(kAllKeys));
            }
        } else if (kind <= 94) { // the switches
            const int toggles = Uniform(1, 4);
            for (int i = 0; i < toggles; ++i) {
                Queue(std::string("X") + std::to_string(Uniform(0, 7)) + "~");
            }
        } else if (kind <= 97) {
            Queue("СБРОС");
        } else {
            Queue(kForeign);
        }
    }

    // ---- pressing and checking -----------------------------------------
    std::string Where(const std::string& token) const {
        std::ostringstream out;
        out << "press #" << presses_ << " \"" << token << "\", display " << board_->Display()
            << ", registers " << board_->Registers() << "; before:";
        for (const std::string& t : recent_) {
            out << ' ' << t;
        }
        return out.str();
    }

    void Fail(const std::string& token, const std::string& what) {
        ADD_FAILURE() << what << " at " << Where(token);
        ++failures_;
    }

    void Remember(const std::string& token) {
        recent_.push_back(token);
        if (recent_.size() > 24) recent_.pop_front();
    }

    // A refusal says what was refused: the address the press worked on, the
    // opcode found there, the display digit and what it holds.
    void CheckRefusalFields(const std::string& token, const Outcome& outcome,
                            const board::InMemoryPanel& panelBefore, int latchedBefore,
                            int shownBefore) {
        bool right = false;
        switch (outcome.refusal) {
        case Refusal::None: break;
        case Refusal::BadDigit:
            right = outcome.digit ? panelBefore.Caption(*outcome.digit) == outcome.text
                                  : outcome.key == board::Key::Digit && outcome.text == token;
            break;
        case Refusal::NoMemoryCell:
            right = outcome.address == latchedBefore && !board::MemoryCells::HasCell(latchedBefore);
            break;
        case Refusal::ListingFull: right = board_->m.RowIndex == 32767; break;
        case Refusal::NotExecutable:
            right = outcome.address == shownBefore &&
                    (shownBefore == 0 || shownBefore > board::MemoryCells::kLast - 2);
            break;
        case Refusal::RegisterOverflow:
            right = outcome.address == shownBefore &&
                    outcome.opcode == before_->Memory.Read(shownBefore) &&
                    (outcome.value < -32768 || outcome.value > 32767);
            break;
        }
        if (!right) Fail(token, "refusal with the wrong fields: " + boardtest::Describe(outcome));
    }

    // One press with the invariants after it. `plainSurface` is false while a
    // foreign caption stands in the display.
    Outcome Press(const std::string& token, bool plainSurface) {
        Board& b = *board_;
        *before_ = b.m;
        const board::InMemoryPanel panelBefore = b.panel;
        const int shownBefore = b.DisplayedAddress();
        const int latchedBefore = b.m.LatchedAddress();
        const std::string ledsBefore = b.Leds();

        const Outcome outcome = b.Key(token);
        ++presses_;
        Remember(token);

        if (!outcome.Done()) {
            ++refusals_[outcome.refusal];
            CheckRefusalFields(token, outcome, panelBefore, latchedBefore, shownBefore);
            if (!(b.m == *before_)) {
                Fail(token,
                     std::string("refused (") + RefusalName(outcome.refusal) +
                         ") but the record changed: " + boardtest::Differences(*before_, b.m));
            }
            if (const std::string d = boardtest::PanelDifferences(panelBefore, b.panel);
                !d.empty()) {
                Fail(token, std::string("refused (") + RefusalName(outcome.refusal) +
                                ") but the panel changed: " + d);
            }
        } else if (outcome.notice == board::Notice::NotExecuted) {
            // The opcode as fetched: the write-back may have overwritten its cell since.
            if (outcome.address != shownBefore ||
                outcome.opcode != before_->Memory.Read(shownBefore) ||
                board::Executes(outcome.opcode) ||
                outcome.length != board::Module9::OpcodeLength(outcome.opcode)) {
                Fail(token, "notice with the wrong fields: " + boardtest::Describe(outcome));
            }
        }

        if (plainSurface) {
            for (Label l : kDisplay) {
                if (!IsOneHexChar(b.panel.Caption(l))) {
                    Fail(token, std::string("display caption \"") +
                                    std::string(b.panel.Caption(l)) + "\"");
                }
            }
        }
        for (int digit : {b.m.A0, b.m.A1, b.m.A2, b.m.A3}) {
            if (digit < 0 || digit > 15) {
                Fail(token, std::string("latch digit ") + std::to_string(digit));
            }
        }
        for (int n : boardtest::kRegisterNumbers) {
            const std::string want = Hex(boardtest::Reg(b.m, n));
            if (b.panel.Caption(boardtest::RegisterLabel(n)) != want) {
                Fail(token, std::string("register ") + std::to_string(n) + " shows \"" +
                                std::string(b.panel.Caption(boardtest::RegisterLabel(n))) +
                                "\", holds " + want);
            }
        }
        if (b.panel.BadRequests() != 0) Fail(token, "bad requests to the panel");

        if (token == "ПУСК") CheckStep(token, outcome, shownBefore, ledsBefore);
        if (token == "ЗП") CheckWrite(token, outcome, latchedBefore);
        return outcome;
    }

    void CheckStep(const std::string& token, const Outcome& outcome, int shownBefore,
                   const std::string& ledsBefore) {
        Board& b = *board_;
        const bool executable = shownBefore >= 0x0001 && shownBefore <= 0xF9FE;
        if (outcome.refusal == Refusal::NotExecutable && executable) {
            Fail(token, std::string("refused as not executable at ") + Hex4(shownBefore));
        }
        if (!outcome.Done()) return;
        if (!executable) {
            Fail(token, std::string("executed at ") + Hex4(shownBefore));
            return;
        }
        ++stepsDone_;
        if (b.m.Opcode != b.Cell(shownBefore) || b.m.SecondByte != b.Cell(shownBefore + 1) ||
            b.m.ThirdByte != b.Cell(shownBefore + 2)) {
            // The cells may since hold register values only when they are mirrors.
            const bool mirrors = shownBefore + 2 >= 33764 && shownBefore <= 33771;
            if (!mirrors) Fail(token, "fetched bytes differ from memory");
        }
        if (b.m.InstrLength != board::Module9::OpcodeLength(b.m.Opcode)) Fail(token, "InstrLength");
        if (b.panel.Caption(Label::Label23) != Hex(b.m.InstrLength)) Fail(token, "caption under N");
        for (int n : boardtest::kRegisterNumbers) {
            if (b.Cell(boardtest::MirrorCell(n)) != boardtest::Reg(b.m, n)) {
                Fail(token, std::string("mirror cell of register ") + std::to_string(n));
            }
        }
        if (b.Cell(33770) != before_->Memory.Read(33770)) Fail(token, "cell 83EAh written");
        const int next = (shownBefore + b.m.InstrLength) & 0xFFFF;
        const int op = b.m.Opcode;
        if (boardtest::IsControlOpcode(op)) {
            const bool jump = op == 0xC3 || op == 0xCD || op == 0xC2 || op == 0xCA || op == 0xCC;
            if (jump && b.m.LatchedAddress() != next) Fail(token, "latch after a jump or call");
            if (b.DisplayedAddress() != next) ++transfersTaken_;
        } else {
            if (b.DisplayedAddress() != next) {
                Fail(token, std::string("address field after ") + Hex(op) + "h");
            }
            if (b.m.LatchedAddress() != next) {
                Fail(token, std::string("latch after ") + Hex(op) + "h");
            }
        }
        if (op == 0xDB && b.m.SecondByte == 0xFA && before_->RegA != b.m.RegA) ++switchReads_;
        if (b.Leds() != ledsBefore) ++ledChanges_;
        if (op == 0xD3 && b.m.SecondByte == 0xF9) {
            // The LEDs show |A| bit by bit when the control word lets them.
            int magnitude = b.m.RegA < 0 ? -b.m.RegA : b.m.RegA;
            std::string want(8, '0');
            if (magnitude >= 128) want[0] = '1';
            for (int bit = 0; bit < 7; ++bit) {
                want[static_cast<std::size_t>(7 - bit)] = (magnitude >> bit) & 1 ? '1' : '0';
            }
            const int w = b.m.ControlWord;
            const bool enabled = w == 0x80 || w == 0x81 || w == 0x88 || w == 0x89 || w == 0x90 ||
                                 w == 0x91 || w == 0x98 || w == 0x99;
            if (b.Leds() != (enabled ? want : ledsBefore)) Fail(token, "LEDs after OUT 0F9h");
        }
    }

    void CheckWrite(const std::string& token, const Outcome& outcome, int latchedBefore) {
        Board& b = *board_;
        const bool hasCell = latchedBefore >= 0x0001 && latchedBefore <= 0xFA00;
        if (outcome.refusal == Refusal::NoMemoryCell && hasCell) {
            Fail(token, std::string("refused as without a cell at ") + Hex4(latchedBefore));
        }
        if (!outcome.Done()) return;
        if (!hasCell) {
            Fail(token, std::string("wrote at ") + Hex4(latchedBefore));
            return;
        }
        const std::string byteText = std::string(b.panel.Caption(Label::Label4)) +
                                     std::string(b.panel.Caption(Label::Label3));
        if (b.Row(b.m.RowIndex) != Hex4(latchedBefore) + "    " + byteText) {
            Fail(token, "listing line");
        }
        if (Hex(0x100 + b.Cell(latchedBefore)).substr(1) != byteText) Fail(token, "byte in memory");
        if (b.m.LatchedAddress() != ((latchedBefore + 1) & 0xFFFF)) Fail(token, "latch after ЗП");
    }

    // A caption only a foreign surface could hold, and a key that reads it:
    // refused, nothing changed; then the caption is put back.
    void ForeignCaption() {
        static const std::vector<std::string> captions = {"", "a", "10", "G", "x", " 1"};
        Board& b = *board_;
        const Label target = kDisplay[Uniform(0, 7)];
        const std::string kept(b.panel.Caption(target));
        b.panel.SetCaption(target, Pick(captions));
        std::string key;
        if (target == Label::Label1 || target == Label::Label2) {
            key = Chance(50) ? "ЗП" : "УСТ.АД";
        } else if (target == Label::Label3 || target == Label::Label4) {
            key = "УСТ.АД";
        } else {
            key = "ПУСК";
        }
        const Outcome outcome = Press(key, false);
        if (outcome.Done()) Fail(key, "read a foreign caption and was done");
        b.panel.SetCaption(target, kept);
    }

    // 32768 rows since the last reset: the next "ЗП" is refused. Only "ЗП"
    // presses at valid addresses, each of which must be done, lead there, so
    // the copies for the refusal check are taken only at the end.
    void FillTheListing() {
        Board& b = *board_;
        Press("СБРОС", true);
        for (const char* key : {"0", "0", "0", "1", "УСТ.АД"}) {
            Press(key, true);
        }
        for (int row = 0; row < 32768 && failures_ < kMaxFailures; ++row) {
            const Outcome outcome = b.Key("ЗП");
            ++presses_;
            if (!outcome.Done()) {
                Fail("ЗП", std::string("write ") + std::to_string(row) +
                               " refused: " + boardtest::Describe(outcome));
            }
        }
        Remember("ЗП*32768");
        for (const char* key : {"ЗП", "5", "ЗП", "ПУСК", "ЗП"}) {
            Press(key, true);
        }
        Press("СБРОС", true);
        Press("ЗП", true);
    }

    std::mt19937 random_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<MachineState> before_;
    std::deque<std::string> queue_;
    std::deque<std::string> recent_;
    std::vector<int> known_;
    std::map<Refusal, long> refusals_;
    int lastStart_ = 0x0800;
    long presses_ = 0;
    long stepsDone_ = 0;
    long transfersTaken_ = 0;
    long ledChanges_ = 0;
    long switchReads_ = 0;
    int failures_ = 0;
};

TEST(Monkey, RandomPressesKeepTheBoardConsistent) {
    const auto seed =
        static_cast<std::uint32_t>(FromEnvironment("BOARD_MONKEY_SEED", kDefaultSeed));
    const long presses = FromEnvironment("BOARD_MONKEY_PRESSES", kDefaultPresses);
    SCOPED_TRACE(std::string("seed=") + std::to_string(seed) +
                 " (set BOARD_MONKEY_SEED to repeat)");
    Monkey monkey(seed);
    monkey.Run(presses);
    monkey.ExpectEveryRefusalSeen();
    std::cout << "[ monkey   ] seed=" << seed << ": " << monkey.Summary() << '\n';
}

} // namespace
