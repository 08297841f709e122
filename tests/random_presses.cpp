/*
 * Turns a seed into an endless stream of key tokens, planned one episode at a time. Next() serves
 * tokens from a queue and has PlanEpisode() refill it once it is empty. A program is first built
 * as bytes for a given start address, then split into digit keys, and its start is remembered so
 * that a later run can go back to it. All draws, those of NextForeign() included, come from one
 * generator, so the stream repeats only when the calls come in the same order, and one draw added
 * or removed changes everything after it.
 */
#include "random_presses.h"

#include "opcode_groups.h"

namespace boardtest {

namespace {
const std::vector<std::string> kAllKeys = {"0", "1", "2",      "3",  "4",    "5",    "6",
                                           "7", "8", "9",      "A",  "B",    "C",    "D",
                                           "E", "F", "УСТ.АД", "ЗП", "ПУСК", "СБРОС"};
} // namespace

RandomPresses::RandomPresses(std::uint32_t seed) : random_(seed) {
    for (int op = 0; op <= 255; ++op) {
        // The three memory forms are added by hand because the groups leave them out. The order of
        // the list matters too: Pick() chooses by position, so reordering it changes the stream
        // for a given seed.
        if (IsDataOpcode(op) || IsPortOpcode(op) || IsControlOpcode(op) || op == 0x86 ||
            op == 0x96 || op == 0xB6) {
            known_.push_back(op);
        }
    }
}

std::string RandomPresses::Next() {
    // Each kind of episode queues at least one token. It has to, because front() on an empty deque
    // is undefined.
    if (queue_.empty()) PlanEpisode();
    // Copied before the pop, which destroys the element.
    std::string token = queue_.front();
    queue_.pop_front();
    return token;
}

// A caption only a foreign surface could hold, and a key that reads it.
RandomPresses::Foreign RandomPresses::NextForeign() {
    // None of these is a single digit 0 to 9 or capital A to F.
    static const std::vector<std::string> captions = {"", "a", "10", "G", "x", " 1"};
    Foreign f;
    f.target = kDisplayDigits[Uniform(0, 7)];
    f.caption = Pick(captions);
    // The key must be one that reads the chosen digit, otherwise nothing would be refused. Only
    // the two rightmost digits have a choice of key, and only they use up an extra draw.
    if (f.target == board::Label::Label1 || f.target == board::Label::Label2) {
        f.key = Chance(50) ? "ЗП" : "УСТ.АД";
    } else if (f.target == board::Label::Label3 || f.target == board::Label::Label4) {
        f.key = "УСТ.АД";
    } else {
        f.key = "ПУСК";
    }
    return f;
}

// Both ends are included, and lo must not exceed hi. The standard fixes the output of mt19937 but
// not how the distribution maps it, so another standard library may give another stream for the
// same seed.
int RandomPresses::Uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}
bool RandomPresses::Chance(int percent) {
    return Uniform(1, 100) <= percent;
}
// The list must not be empty, since the range would then be 0 to -1. The result refers into the
// list, and a value that stands there twice is twice as likely.
template <class T> const T& RandomPresses::Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
}

int RandomPresses::InterestingAddress() {
    static const std::vector<int> addresses = {0x0000, 0x0001, 0x0002, 0x0800, 0x0900, 0x0FFE,
                                               0x0FFF, 0x83E0, 0x83E3, 0x83E4, 0x83E7, 0x83E9,
                                               0x83EA, 0x83EB, 0xF9F8, 0xF9FC, 0xF9FD, 0xF9FE,
                                               0xF9FF, 0xFA00, 0xFA01, 0xFFFE, 0xFFFF};
    return Chance(70) ? Pick(addresses) : Uniform(0, 0xFFFF);
}

// Right only for opcodes in known_; anything else falls through to 1.
int RandomPresses::Length(int op) const {
    if (op == 0x01 || op == 0x11 || op == 0x21 || op == 0xC2 || op == 0xC3 || op == 0xCA ||
        op == 0xCC || op == 0xCD) {
        return 3;
    }
    // The mask drops the register bits, so every MVI matches: 3E & C7 = 06. MVI M would match as
    // well, but known_ does not contain it.
    if ((op < 0x40 && (op & 0xC7) == 0x06) || op == 0xC6 || op == 0xD6 || op == 0xE6 ||
        op == 0xEE || op == 0xF6 || op == 0xD3 || op == 0xDB) {
        return 2;
    }
    return 1;
}

int RandomPresses::UsefulByte() {
    static const std::vector<int> bytes = {0x00, 0x01, 0x02, 0x03, 0x0F, 0x7F, 0x80, 0x81, 0x88,
                                           0x89, 0x8B, 0x90, 0x91, 0x98, 0x99, 0x9B, 0xA5, 0xFE,
                                           0xFF, 0xF8, 0xF9, 0xFA, 0xFB, 0x83, 0xE4, 0xEB, 0xFA};
    return Chance(60) ? Pick(bytes) : Uniform(0, 255);
}

int RandomPresses::ControlWord() {
    static const std::vector<int> words = {0x80, 0x81, 0x88, 0x89, 0x90,
                                           0x91, 0x98, 0x99, 0x8B, 0x9B};
    return Chance(75) ? Pick(words) : UsefulByte();
}

// Where programs go: mostly where they can run, sometimes at the edges.
int RandomPresses::ProgramStart() {
    static const std::vector<int> starts = {0x0001, 0x0800, 0x0900, 0x0FFE,
                                            0x83E0, 0x83E3, 0xF9F0, 0xF9F8};
    const int kind = Uniform(1, 100);
    // Half from the list, a quarter from anywhere up to F9F0h and a quarter from the special
    // addresses, which include 0 and FFFFh.
    return kind <= 50 ? Pick(starts) : kind <= 75 ? Uniform(1, 0xF9F0) : InterestingAddress();
}

// Expects the opcode to be in bytes already. A near target lies between the program's start and
// two bytes past the next instruction: with a jump as the first opcode at 0800h, that is 0800h to
// 0805h.
void RandomPresses::AddTarget(std::vector<int>& bytes, int start) {
    static const std::vector<int> targets = {0x0000, 0x0001, 0xF9FD, 0xF9FE, 0xF9FF,
                                             0xFA00, 0xFA01, 0xFFFF, 0x83E3, 0x83E4,
                                             0x83E8, 0x83EA, 0x83EB, 0x0800, 0x0900};
    // The second chance is drawn only when the first fails, so the shares are 40, 48 and 12
    // percent.
    int target = Chance(40)   ? start + Uniform(0, static_cast<int>(bytes.size()) + 4)
                 : Chance(80) ? Pick(targets)
                              : Uniform(0, 0xFFFF);
    // Wraps before the split; otherwise FFFFh + 3 would give a high byte of 100h. The low byte
    // goes first, as the 8080 expects.
    target &= 0xFFFF;
    bytes.push_back(target & 0xFF);
    bytes.push_back(target >> 8);
}

// A program of instructions, biased toward the board's own opcodes, its
// ports and control words, and targets at the edges of memory.
std::vector<int> RandomPresses::Program(int start) {
    std::vector<int> bytes;
    const int instructions = Uniform(1, 14);
    if (Chance(10)) bytes.push_back(0xC9); // a return before any call
    for (int i = 0; i < instructions; ++i) {
        const int kind = Uniform(1, 100);
        if (kind <= 6) { // doubling until the register range runs out
            // MVI A, then ADD A over and over. In plain arithmetic 255 passes 32767 at the eighth
            // doubling and 1 at the fifteenth, so some runs end just short of the limit.
            bytes.insert(bytes.end(), {0x3E, Uniform(1, 255)});
            bytes.insert(bytes.end(), static_cast<std::size_t>(Uniform(8, 16)), 0x87);
        } else if (kind <= 9) { // counting down below the range
            // SUI 80h takes an A of 0 to -128; eight doublings make -32768, and a ninth leaves the
            // 16-bit range.
            bytes.insert(bytes.end(), {0xD6, 0x80});
            bytes.insert(bytes.end(), static_cast<std::size_t>(Uniform(8, 10)), 0x87);
        } else if (kind <= 16) { // enable a port and use it
            // The control word goes out to FBh first, because it decides whether the output to F9h
            // and the input from FAh have any effect.
            bytes.insert(bytes.end(), {0x3E, ControlWord(), 0xD3, 0xFB, 0x3E, UsefulByte(), 0xD3,
                                       0xF9, 0xDB, 0xFA});
        } else if (kind <= 20) { // a count-down loop
            // Skips the two bytes of the MVI, so the JNZ returns to the DCR and does not reload
            // the counter. At 0800h the loop address is 0802h.
            const int loop = (start + static_cast<int>(bytes.size()) + 2) & 0xFFFF;
            bytes.insert(bytes.end(),
                         {Uniform(0, 1) != 0 ? 0x06 : 0x0E, Uniform(0, 5),
                          Uniform(0, 1) != 0 ? 0x05 : 0x0D, 0xC2, loop & 0xFF, loop >> 8});
        } else if (kind <= 24) { // a jump through the register mirror cells
            // The low byte runs from E3h to EBh, so the target stays within 83E3h to 83EBh.
            bytes.insert(bytes.end(), {0xC3, 0xE3 + Uniform(0, 8), 0x83});
        } else if (kind <= 75) {
            const int op = Pick(known_);
            bytes.push_back(op);
            const int length = Length(op);
            // Jumps and calls get an address worth reaching; the LXI opcodes lie below C0h and
            // take two ordinary data bytes.
            if (length == 3 && op >= 0xC0) {
                AddTarget(bytes, start);
            } else {
                for (int k = 1; k < length; ++k) {
                    bytes.push_back(UsefulByte());
                }
            }
        } else {
            // A stray byte may itself be an opcode that takes the following bytes as its operands,
            // so the rest of the program can decode differently from how it was built.
            bytes.push_back(Chance(50) ? UsefulByte() : Uniform(0, 255));
        }
    }
    return bytes;
}

void RandomPresses::Queue(const std::string& token) {
    queue_.push_back(token);
}
// Highest digit first: 3Eh with two digits gives "3", "E". With one digit only the low one is
// keyed, and with none nothing is.
void RandomPresses::QueueHex(int value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        Queue(std::string(1, "0123456789ABCDEF"[(value >> (4 * i)) & 0xF]));
    }
}

void RandomPresses::PlanEpisode() {
    const int kind = Uniform(1, 100);
    if (kind <= 25) { // key a program in
        const int start = ProgramStart();
        lastStart_ = start;
        QueueHex(start, 4);
        Queue("УСТ.АД");
        for (int byte : Program(start)) {
            // One byte in ten gets no digit or just one, so "ЗП" is pressed without a full new
            // byte.
            const int digits = Chance(90) ? 2 : Uniform(0, 1);
            QueueHex(byte, digits);
            Queue("ЗП");
        }
    } else if (kind <= 70) { // run it, or run on from where the display stands
        // Without a new address the run goes on from wherever the earlier keys left the display.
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
            // The cast is required, since braces do not allow an int to narrow to char. Drawing 7
            // gives "X7~", the three-character form IsToggle() looks for.
            const std::string toggle = {'X', static_cast<char>('0' + Uniform(0, 7)), '~'};
            Queue(toggle);
        }
    } else if (kind <= 97) {
        Queue("СБРОС");
    } else {
        // Queued alone, so the draws NextForeign() makes when this token is handled fall between
        // two episodes.
        Queue(std::string(kForeignCaption));
    }
}

} // namespace boardtest
