// A student who presses anything (random_presses.h): random programs keyed in
// and run, random keys, switch toggles and resets, hundreds of thousands of
// presses from a random start that BOARD_MONKEY_SEED can set (and
// BOARD_MONKEY_PRESSES the count). After every press the board must still make sense: one hex digit
// per display caption, latch digits 0 to 15, register captions matching the
// registers, no bad request to the panel, and a refused press that changed
// nothing at all. Every kind of refusal must have happened on the way.
#include "board_driver.h"
#include "opcode_groups.h"
#include "random_presses.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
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
using boardtest::RandomPresses;

// With no environment setting the seed is this constant, so an unconfigured run draws the same
// token stream each time and a failure can be repeated.
constexpr std::uint32_t kDefaultSeed = 20240611u;
constexpr long kDefaultPresses = 200000;

// An unset or empty variable gives the fallback. Base 0 lets strtol read the prefix: "0x10" gives
// 16, "010" gives 8 and "10" gives 10.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 0);
}

// The switch has no default label, so a compiler that checks enum switches can point out a new
// enumerator here; a value without a case falls through to "?".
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

// The size test comes first, so text[0] is not read from an empty caption. Lower-case digits do
// not count as valid.
bool IsOneHexChar(std::string_view text) {
    return text.size() == 1 &&
           std::string_view("0123456789ABCDEF").find(text[0]) != std::string_view::npos;
}

// Drives one Board through the whole run, so each press starts from whatever state the earlier
// ones left. Run must come first: the expectations and the summary only read the counters it
// fills.
class Monkey {
public:
    explicit Monkey(std::uint32_t seed)
        : keys_(seed), board_(std::make_unique<Board>()),
          before_(std::make_unique<MachineState>()) {}

    // Press counts the presses, and a foreign caption counts as one too. The listing fill runs
    // after the loop even when failures ended it early.
    void Run(long presses) {
        while (presses_ < presses && failures_ < kMaxFailures) {
            std::string token = keys_.Next();
            if (RandomPresses::IsToggle(token)) {
                // toggle: the opposite of what the switch shows now
                const int n = RandomPresses::ToggledSwitch(token);
                // The token names only the switch, so its position is read from the panel here:
                // "X3~" becomes "X3=0" if switch 3 is on and "X3=1" if it is off.
                const int now = board_->panel.SwitchValue(boardtest::SwitchOf(n));
                token = token.substr(0, 2) + (now != 0 ? "=0" : "=1");
            }
            if (token == RandomPresses::kForeignCaption) {
                ForeignCaption();
            } else {
                Press(token, true);
            }
        }
        // Random resets keep restarting the listing, so the ListingFull refusal gets its own
        // deliberate run at the end.
        FillTheListing();
    }

    // Guards against a run that passes because little happened: a stream that never reached some
    // refusal, transfer, LED change or switch read would leave the checks for it untested.
    void ExpectEveryRefusalSeen() const {
        for (Refusal r : {Refusal::BadDigit, Refusal::NoMemoryCell, Refusal::ListingFull,
                          Refusal::NotExecutable, Refusal::RegisterOverflow}) {
            // find is used because operator[] would insert a missing key and so cannot be called
            // on a const map.
            const auto it = refusals_.find(r);
            EXPECT_TRUE(it != refusals_.end() && it->second > 0)
                << "never refused: " << RefusalName(r);
        }
        // presses_ includes the listing fill. With the default count that is 200000 + 32781 =
        // 232781 presses, so more than 23278 steps must have been done.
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
    // Tested between presses, not inside one. A single press can break several checks, so the
    // final count may go past this limit.
    static constexpr int kMaxFailures = 10;

    // ---- pressing and checking -----------------------------------------
    std::string Where(const std::string& token) const {
        // Press counts and remembers the token before it checks, so in its reports numbering
        // starts at 1, the failing token ends the "before" list, and display and registers are
        // those after the press.
        std::ostringstream out;
        out << "press #" << presses_ << " \"" << token << "\", display " << board_->Display()
            << ", registers " << board_->Registers() << "; before:";
        for (const std::string& t : recent_) {
            out << ' ' << t;
        }
        return out.str();
    }

    // ADD_FAILURE does not end the test, so the remaining checks of the same press still report;
    // failures_ is what stops the loops.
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
        // Starts false, so a press that was not done yet names Refusal::None is reported as well.
        bool right = false;
        switch (outcome.refusal) {
        case Refusal::None: break;
        case Refusal::BadDigit:
            // Two forms: with a display digit named, the text must be what that caption held
            // before the press; without one, the pressed digit key itself was refused and the text
            // is its token.
            right = outcome.digit ? panelBefore.Caption(*outcome.digit) == outcome.text
                                  : outcome.key == board::Key::Digit && outcome.text == token;
            break;
        case Refusal::NoMemoryCell:
            // A write goes to the latch, not to the address on display, and the two differ after a
            // taken jump.
            right = outcome.address == latchedBefore && !board::MemoryCells::HasCell(latchedBefore);
            break;
        // Rows count from 0, so index 32767 means 32768 lines are already written.
        case Refusal::ListingFull: right = board_->m.RowIndex == 32767; break;
        case Refusal::NotExecutable:
            // A step fetches three bytes from the displayed address, so the last two cells cannot
            // start one: with a last cell of FA00h the highest start is F9FEh.
            right = outcome.address == shownBefore &&
                    (shownBefore == 0 || shownBefore > board::MemoryCells::kLast - 2);
            break;
        case Refusal::RegisterOverflow:
            // The opcode is looked up in the memory saved before the press, and the value must
            // really lie outside the signed 16-bit range.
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
        // The record, panel, addresses and LEDs are captured before the key goes in, because the
        // checks below compare against them. Nothing may press a key between this capture and
        // b.Key.
        Board& b = *board_;
        *before_ = b.m;
        const board::InMemoryPanel panelBefore = b.panel;
        const int shownBefore = b.DisplayedAddress();
        const int latchedBefore = b.m.LatchedAddress();
        const std::string ledsBefore = b.Leds();

        const Outcome outcome = b.Key(token);
        ++presses_;
        Remember(token);

        // A refusal must leave record and panel as they were. A done press may still carry the
        // NotExecuted notice, whose address, opcode and length are then checked. The invariants
        // further down apply in all these cases.
        if (!outcome.Done()) {
            ++refusals_[outcome.refusal];
            CheckRefusalFields(token, outcome, panelBefore, latchedBefore, shownBefore);
            if (!(b.m == *before_)) {
                Fail(token,
                     std::string("refused (") + RefusalName(outcome.refusal) +
                         ") but the record changed: " + boardtest::Differences(*before_, b.m));
            }
            // Compared apart from the record, since a changed caption or listing line need not
            // show in MachineState.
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

        // Skipped while a foreign caption is planted, which would fail this test by itself. The
        // latch and register checks below do not read the display digits and still run.
        if (plainSurface) {
            for (Label l : boardtest::kDisplayDigits) {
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

        // These also run after a refusal, to confirm that it was justified. They take the values
        // from before the press because a done press moves the address.
        if (token == "ПУСК") CheckStep(token, outcome, shownBefore, ledsBefore);
        if (token == "ЗП") CheckWrite(token, outcome, latchedBefore);
        return outcome;
    }

    void CheckStep(const std::string& token, const Outcome& outcome, int shownBefore,
                   const std::string& ledsBefore) {
        Board& b = *board_;
        // The limits are written out here instead of being taken from MemoryCells, so a wrong
        // constant in the board would show up as a disagreement.
        const bool executable = shownBefore >= 0x0001 && shownBefore <= 0xF9FE;
        if (outcome.refusal == Refusal::NotExecutable && executable) {
            Fail(token, std::string("refused as not executable at ") + Hex4(shownBefore));
        }
        // Other refusals, such as a register overflow, are legitimate at an executable address and
        // were already checked in Press.
        if (!outcome.Done()) return;
        if (!executable) {
            Fail(token, std::string("executed at ") + Hex4(shownBefore));
            return;
        }
        ++stepsDone_;
        // Memory is read after the step, when the write-back has already copied the registers to
        // their mirror cells. A mismatch is therefore accepted if the three fetched cells touch
        // 33764 to 33771: a start at 33762 reaches 33764, a start at 33761 does not.
        if (b.m.Opcode != b.Cell(shownBefore) || b.m.SecondByte != b.Cell(shownBefore + 1) ||
            b.m.ThirdByte != b.Cell(shownBefore + 2)) {
            // The cells may since hold register values only when they are mirrors.
            const bool mirrors = shownBefore + 2 >= 33764 && shownBefore <= 33771;
            if (!mirrors) Fail(token, "fetched bytes differ from memory");
        }
        if (b.m.InstrLength != board::Module9::OpcodeLength(b.m.Opcode)) Fail(token, "InstrLength");
        if (b.panel.Caption(Label::Label23) != Hex(b.m.InstrLength)) Fail(token, "caption under N");
        for (int n : boardtest::kRegisterNumbers) {
            // All mirrors must match after a done step, including those of registers the
            // instruction left alone.
            if (b.Cell(boardtest::MirrorCell(n)) != boardtest::Reg(b.m, n)) {
                Fail(token, std::string("mirror cell of register ") + std::to_string(n));
            }
        }
        // This cell lies inside the mirror range but belongs to no register, so the write-back has
        // to leave it out.
        if (b.Cell(33770) != before_->Memory.Read(33770)) Fail(token, "cell 83EAh written");
        // Derived from the displayed address, so a step after a jump must also bring a differing
        // latch back in line. From F9FEh a three-byte instruction leads to FA01h, where the next
        // step must be refused.
        const int next = (shownBefore + b.m.InstrLength) & 0xFFFF;
        const int op = b.m.Opcode;
        if (boardtest::IsControlOpcode(op)) {
            // The two returns, C9h and C8h, are left out: the latch rule holds for jumps and calls
            // only. After C3 00 09 at 0800h the latch is 0803h while the display shows 0900h.
            const bool jump = op == 0xC3 || op == 0xCD || op == 0xC2 || op == 0xCA || op == 0xCC;
            if (jump && b.m.LatchedAddress() != next) Fail(token, "latch after a jump or call");
            // An untaken conditional is not counted, nor is a jump whose target happens to be the
            // next instruction.
            if (b.DisplayedAddress() != next) ++transfersTaken_;
        } else {
            if (b.DisplayedAddress() != next) {
                Fail(token, std::string("address field after ") + Hex(op) + "h");
            }
            if (b.m.LatchedAddress() != next) {
                Fail(token, std::string("latch after ") + Hex(op) + "h");
            }
        }
        // Counts only reads that changed A; switches that match what A already holds leave no
        // trace to count.
        if (op == 0xDB && b.m.SecondByte == 0xFA && before_->RegA != b.m.RegA) ++switchReads_;
        if (b.Leds() != ledsBefore) ++ledChanges_;
        if (op == 0xD3 && b.m.SecondByte == 0xF9) {
            // The LEDs show |A| bit by bit when the control word lets them.
            int magnitude = b.m.RegA < 0 ? -b.m.RegA : b.m.RegA;
            std::string want(8, '0');
            // The leftmost LED stands for "128 or more", not for bit 7 alone, while the other
            // seven show bits 6 to 0. So A = -5 gives 00000101 and A = 300 gives 10101100,
            // although bit 7 of 300 is 0.
            if (magnitude >= 128) want[0] = '1';
            for (int bit = 0; bit < 7; ++bit) {
                want[static_cast<std::size_t>(7 - bit)] = (magnitude >> bit) & 1 ? '1' : '0';
            }
            const int w = b.m.ControlWord;
            // With any other control word the OUT must leave the LEDs exactly as they were before
            // the step.
            const bool enabled = w == 0x80 || w == 0x81 || w == 0x88 || w == 0x89 || w == 0x90 ||
                                 w == 0x91 || w == 0x98 || w == 0x99;
            if (b.Leds() != (enabled ? want : ledsBefore)) Fail(token, "LEDs after OUT 0F9h");
        }
    }

    void CheckWrite(const std::string& token, const Outcome& outcome, int latchedBefore) {
        Board& b = *board_;
        // Address 0000h has no cell, and neither has anything above FA00h.
        const bool hasCell = latchedBefore >= 0x0001 && latchedBefore <= 0xFA00;
        if (outcome.refusal == Refusal::NoMemoryCell && hasCell) {
            Fail(token, std::string("refused as without a cell at ") + Hex4(latchedBefore));
        }
        if (!outcome.Done()) return;
        if (!hasCell) {
            Fail(token, std::string("wrote at ") + Hex4(latchedBefore));
            return;
        }
        // Read after the press, when the left data pair shows the stored byte, as in "0801 3E3E"
        // after writing 3E.
        const std::string byteText = std::string(b.panel.Caption(Label::Label4)) +
                                     std::string(b.panel.Caption(Label::Label3));
        if (b.Row(b.m.RowIndex) != Hex4(latchedBefore) + "    " + byteText) {
            Fail(token, "listing line");
        }
        // Adding 100h and dropping the first character keeps the leading zero: 6 becomes 106h and
        // then "06".
        if (Hex(0x100 + b.Cell(latchedBefore)).substr(1) != byteText) Fail(token, "byte in memory");
        if (b.m.LatchedAddress() != ((latchedBefore + 1) & 0xFFFF)) Fail(token, "latch after ЗП");
    }

    // A caption only a foreign surface could hold, and a key that reads it:
    // refused, nothing changed; then the caption is put back.
    void ForeignCaption() {
        Board& b = *board_;
        const RandomPresses::Foreign f = keys_.NextForeign();
        // An owned copy, because the caption it comes from is overwritten on the next line.
        const std::string kept(b.panel.Caption(f.target));
        b.panel.SetCaption(f.target, f.caption);
        // Press takes its panel snapshot with the planted caption in place, so the refusal must
        // leave that caption untouched as well.
        const Outcome outcome = Press(f.key, false);
        if (outcome.Done()) Fail(f.key, "read a foreign caption and was done");
        b.panel.SetCaption(f.target, kept);
    }

    // 32768 rows since the last reset: the next "ЗП" is refused. Only "ЗП"
    // presses at valid addresses, each of which must be done, lead there, so
    // the copies for the refusal check are taken only at the end.
    void FillTheListing() {
        Board& b = *board_;
        Press("СБРОС", true);
        // 0001h is the first address with a cell. The 32768 writes from there end at 8000h, well
        // below FA00h, so addresses cannot run out before rows do.
        for (const char* key : {"0", "0", "0", "1", "УСТ.АД"}) {
            Press(key, true);
        }
        for (int row = 0; row < 32768 && failures_ < kMaxFailures; ++row) {
            const Outcome outcome = b.Key("ЗП");
            // Counted by hand because this loop bypasses Press; the saved record and the refusal
            // counts are not updated here either.
            ++presses_;
            if (!outcome.Done()) {
                Fail("ЗП", std::string("write ") + std::to_string(row) +
                               " refused: " + boardtest::Describe(outcome));
            }
        }
        // One entry for the whole loop, so the short history still shows the keys that led up to
        // it.
        Remember("ЗП*32768");
        // The full listing is met three times: straight after the fill, after a digit key and
        // after a step. The refusal recorded here is the one ExpectEveryRefusalSeen looks for.
        for (const char* key : {"ЗП", "5", "ЗП", "ПУСК", "ЗП"}) {
            Press(key, true);
        }
        Press("СБРОС", true);
        Press("ЗП", true);
    }

    RandomPresses keys_;
    std::unique_ptr<Board> board_;
    // The record as it stood before the latest call to Press, allocated once and overwritten by
    // each call. The check methods that read it are valid only within that call.
    std::unique_ptr<MachineState> before_;
    std::deque<std::string> recent_;
    std::map<Refusal, long> refusals_;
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
    // Attaches the seed to any failure reported in this scope, since without it a run with a
    // chosen seed could not be repeated.
    SCOPED_TRACE(std::string("seed=") + std::to_string(seed) +
                 " (set BOARD_MONKEY_SEED to repeat)");
    Monkey monkey(seed);
    monkey.Run(presses);
    monkey.ExpectEveryRefusalSeen();
    std::cout << "[ monkey   ] seed=" << seed << ": " << monkey.Summary() << '\n';
}

} // namespace
