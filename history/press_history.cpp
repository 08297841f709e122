#include "history/press_history.h"

#include "history/state_fields.h"
#include "monitor/memory_write.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace board {

// A record of the arena, three 32-bit words:
//
//   what     31..29 kind   28 before is text   27 after is text   26..0 index
//   before   the old value
//   after    the new value
//
//   kind     index              value
//   Field    row of kStateFields  the field, as a 32-bit integer
//   Cell     cell 1 .. 64000    the cell's 16 bits, its keyed mark in bit 16
//   Caption  Label              up to 4 bytes, first byte lowest, none 0
//   Picture  Image1 index 1..8  1 visible (LED dark), 0 hidden
//   Row      listing row        0 empty, 1 << 30 | byte << 16 | address for
//                               a line "AAAA    BB", 2 << 30 no such row
//   Outcome  0                  before: its length; its bytes follow
//   Text     0                  8 bytes of a text or outcome
//
// A caption or row text that does not fit a word is stored as its length,
// flagged "is text", with its bytes in the Text records right after the
// record: the old text's first, then the new one's. An outcome that does not
// pack into a step's 64 bits (a refusal's text or value) is an Outcome record
// with its bytes likewise. Text and Outcome records change nothing.
namespace {

enum class Kind : uint32_t { Field, Cell, Caption, Picture, Row, Outcome, Text };

constexpr uint32_t kKindShift = 29;
constexpr uint32_t kBeforeIsText = 1u << 28;
constexpr uint32_t kAfterIsText = 1u << 27;
constexpr uint32_t kIndexMask = (1u << 27) - 1;

constexpr uint32_t kRowEmpty = 0;
constexpr uint32_t kRowLine = 1u << 30;
constexpr uint32_t kRowAbsent = 2u << 30;

constexpr std::size_t kTextBytesPerRecord = 8;
// A replacement may leave the scratch records of the whole memory; more than
// this is given back.
constexpr std::size_t kScratchKept = 4096;

Kind KindOf(const Change& c) {
    return static_cast<Kind>(c.what >> kKindShift);
}
uint32_t IndexOf(const Change& c) {
    return c.what & kIndexMask;
}
Change Made(Kind kind, uint32_t index, uint32_t before, uint32_t after) {
    return {static_cast<uint32_t>(kind) << kKindShift | (index & kIndexMask), before, after};
}

uint32_t CellWord(const MemoryCells& cells, int cell) {
    return static_cast<uint32_t>(static_cast<uint16_t>(cells.Read(cell))) |
           (cells.Keyed(cell) ? 1u << 16 : 0u);
}

// ---- texts ---------------------------------------------------------------

// Captions: up to four bytes, none of them 0, in one word.
std::optional<uint32_t> PackCaption(std::string_view text) {
    if (text.size() > 4) return std::nullopt;
    uint32_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) return std::nullopt;
        word |= static_cast<uint32_t>(byte) << (8 * i);
    }
    return word;
}

std::string UnpackCaption(uint32_t word) {
    std::string text;
    for (; word != 0; word >>= 8)
        text += static_cast<char>(word & 0xFF);
    return text;
}

// Rows: empty, or the line "ЗП" writes, "0800    3E".
std::optional<uint32_t> PackRow(std::string_view text) {
    if (text.empty()) return kRowEmpty;
    const std::optional<ListingEntry> entry = ReadListingLine(text);
    if (!entry) return std::nullopt;
    return kRowLine | static_cast<uint32_t>(entry->byte) << 16 |
           static_cast<uint32_t>(entry->address);
}

std::string UnpackRow(uint32_t word) {
    if ((word & kRowLine) == 0) return {};
    return ListingLineText({static_cast<int>(word & 0xFFFF), static_cast<int>(word >> 16 & 0xFF)});
}

std::size_t TextRecords(std::size_t bytes) {
    return (bytes + kTextBytesPerRecord - 1) / kTextBytesPerRecord;
}

void AppendText(std::vector<Change>& out, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kTextBytesPerRecord) {
        std::array<char, kTextBytesPerRecord> part{};
        const std::size_t n = std::min(kTextBytesPerRecord, bytes.size() - at);
        std::memcpy(part.data(), bytes.data() + at, n);
        Change c = Made(Kind::Text, 0, 0, 0);
        std::memcpy(&c.before, part.data(), 4);
        std::memcpy(&c.after, part.data() + 4, 4);
        out.push_back(c);
    }
}

std::string ReadText(const ChangeArena& arena, uint64_t first, std::size_t bytes) {
    std::string text(bytes, '\0');
    for (std::size_t at = 0; at < bytes; at += kTextBytesPerRecord) {
        const Change& c = arena.At(first + at / kTextBytesPerRecord);
        std::array<char, kTextBytesPerRecord> part{};
        std::memcpy(part.data(), &c.before, 4);
        std::memcpy(part.data() + 4, &c.after, 4);
        std::memcpy(text.data() + at, part.data(), std::min(kTextBytesPerRecord, bytes - at));
    }
    return text;
}

// A caption or row change: each side a packed word, or its length with its
// bytes in Text records after the record.
void RecordText(std::vector<Change>& out, Kind kind, uint32_t index,
                std::optional<uint32_t> beforeWord, std::string_view beforeText,
                std::optional<uint32_t> afterWord, std::string_view afterText) {
    Change c = Made(kind, index, 0, 0);
    if (beforeWord) {
        c.before = *beforeWord;
    } else {
        c.what |= kBeforeIsText;
        c.before = static_cast<uint32_t>(beforeText.size());
    }
    if (afterWord) {
        c.after = *afterWord;
    } else {
        c.what |= kAfterIsText;
        c.after = static_cast<uint32_t>(afterText.size());
    }
    out.push_back(c);
    if (!beforeWord) AppendText(out, beforeText);
    if (!afterWord) AppendText(out, afterText);
}

// One side of a caption or row record: its text, or (rows) no row at all.
struct Side {
    bool absent = false;
    std::string text;
};

Side SideOf(const ChangeArena& arena, uint64_t serial, bool after) {
    const Change& c = arena.At(serial);
    const bool beforeIsText = (c.what & kBeforeIsText) != 0;
    const bool isText = (c.what & (after ? kAfterIsText : kBeforeIsText)) != 0;
    const uint32_t word = after ? c.after : c.before;
    if (isText) {
        const uint64_t first = serial + 1 + (after && beforeIsText ? TextRecords(c.before) : 0);
        return {false, ReadText(arena, first, word)};
    }
    if (KindOf(c) == Kind::Caption) return {false, UnpackCaption(word)};
    if (word == kRowAbsent) return {true, {}};
    return {false, UnpackRow(word)};
}

// ---- outcomes --------------------------------------------------------------

//   bits  0..2 refusal   3..5 key   6 notice   7 stored as an Outcome record
//         8..23 address   24..39 opcode   40..42 register   43..58 length
// With bit 7 set, bits 8..63 hold the serial of the Outcome record instead.
constexpr uint64_t kOutcomeRecord = 1u << 7;

uint64_t Bits(uint64_t value, int at) {
    return value << at;
}

Outcome UnpackInline(uint64_t p) {
    Outcome o;
    o.refusal = static_cast<Refusal>(p & 7);
    o.key = static_cast<Key>(p >> 3 & 7);
    o.notice = static_cast<Notice>(p >> 6 & 1);
    o.address = static_cast<int>(p >> 8 & 0xFFFF);
    o.opcode = static_cast<int16_t>(static_cast<uint16_t>(p >> 24 & 0xFFFF));
    o.reg = static_cast<Register>(p >> 40 & 7);
    o.length = static_cast<int16_t>(static_cast<uint16_t>(p >> 43 & 0xFFFF));
    return o;
}

// Most outcomes are a plain Ok, a notice or a refusal with an address: those
// pack. One with a text, a value or a field out of these ranges does not.
std::optional<uint64_t> PackInline(const Outcome& o) {
    const bool plain = o.refusal == Refusal::None && o.notice == Notice::None && o.address == 0 &&
                       o.opcode == 0 && o.reg == Register::A && o.value == 0 && !o.digit &&
                       o.text.empty() && o.length == 0;
    if (plain && static_cast<uint64_t>(o.key) <= 7) return Bits(static_cast<uint64_t>(o.key), 3);
    const auto refusal = static_cast<uint64_t>(o.refusal);
    const auto key = static_cast<uint64_t>(o.key);
    const auto notice = static_cast<uint64_t>(o.notice);
    const auto reg = static_cast<uint64_t>(o.reg);
    if (refusal > 7 || key > 7 || notice > 1 || reg > 7 || o.address < 0 || o.address > 0xFFFF)
        return std::nullopt;
    const uint64_t p = refusal | Bits(key, 3) | Bits(notice, 6) |
                       Bits(static_cast<uint64_t>(o.address), 8) |
                       Bits(static_cast<uint16_t>(o.opcode), 24) | Bits(reg, 40) |
                       Bits(static_cast<uint16_t>(o.length), 43);
    if (!(UnpackInline(p) == o)) return std::nullopt;
    return p;
}

template <class T> void Put(std::string& bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

template <class T> T Take(std::string_view& bytes) {
    T value{};
    if (bytes.size() < sizeof value) return value;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return value;
}

std::string OutcomeBytes(const Outcome& o) {
    std::string bytes;
    Put(bytes, static_cast<uint8_t>(o.refusal));
    Put(bytes, static_cast<uint8_t>(o.key));
    Put(bytes, static_cast<uint8_t>(o.notice));
    Put(bytes, static_cast<uint8_t>(o.reg));
    Put(bytes, static_cast<uint8_t>(o.digit ? 1 : 0));
    Put(bytes, static_cast<uint8_t>(o.digit ? static_cast<uint8_t>(*o.digit) : 0));
    Put(bytes, static_cast<int32_t>(o.address));
    Put(bytes, o.opcode);
    Put(bytes, o.value);
    Put(bytes, o.length);
    bytes += o.text;
    return bytes;
}

Outcome OutcomeOfBytes(std::string_view bytes) {
    Outcome o;
    o.refusal = static_cast<Refusal>(Take<uint8_t>(bytes));
    o.key = static_cast<Key>(Take<uint8_t>(bytes));
    o.notice = static_cast<Notice>(Take<uint8_t>(bytes));
    o.reg = static_cast<Register>(Take<uint8_t>(bytes));
    const bool hasDigit = Take<uint8_t>(bytes) != 0;
    const auto digit = static_cast<Label>(Take<uint8_t>(bytes));
    if (hasDigit) o.digit = digit;
    o.address = Take<int32_t>(bytes);
    o.opcode = Take<int16_t>(bytes);
    o.value = Take<int32_t>(bytes);
    o.length = Take<int16_t>(bytes);
    o.text = bytes;
    return o;
}

// ---- the panel a press writes through ----------------------------------------

bool IsLedPicture(int index) {
    return index >= kFirstLedPicture && index <= kLastLedPicture;
}

// Forwards every call to the board's panel and notes, before each write,
// what the write replaces. It reads the panel only where the panel has what
// it reads, so the panel sees no request a plain press would not make.
class Recorder final : public RestorablePanel {
public:
    Recorder(RestorablePanel& panel, std::vector<Change>& out) : panel_(panel), out_(out) {}

    std::string_view Caption(Label label) const override { return panel_.Caption(label); }
    void SetCaption(Label label, std::string_view text) override {
        const std::string_view old = panel_.Caption(label);
        if (old != text) {
            RecordText(out_, Kind::Caption, static_cast<uint32_t>(label), PackCaption(old), old,
                       PackCaption(text), text);
        }
        panel_.SetCaption(label, text);
    }

    void SetPictureVisible(int index, bool visible) override {
        if (IsLedPicture(index)) {
            const bool old = panel_.PictureVisible(index);
            if (old != visible) {
                out_.push_back(Made(Kind::Picture, static_cast<uint32_t>(index), old ? 1 : 0,
                                    visible ? 1 : 0));
            }
        }
        panel_.SetPictureVisible(index, visible);
    }
    bool PictureVisible(int index) const override { return panel_.PictureVisible(index); }

    int SwitchValue(Switch sw) const override { return panel_.SwitchValue(sw); }
    // The student's: forwarded, never recorded.
    void SetSwitch(Switch sw, int value) override { panel_.SetSwitch(sw, value); }

    void SetRow(int row, std::string_view text) override {
        const int count = panel_.RowCount();
        if (row >= 0 && row < count) {
            const std::string old = panel_.RowText(row);
            if (old != text) {
                RecordText(out_, Kind::Row, static_cast<uint32_t>(row), PackRow(old), old,
                           PackRow(text), text);
            }
        } else if (row == count) {
            RecordText(out_, Kind::Row, static_cast<uint32_t>(row), kRowAbsent, {}, PackRow(text),
                       text);
        }
        panel_.SetRow(row, text);
    }
    int RowCount() const override { return panel_.RowCount(); }
    std::string RowText(int row) const override { return panel_.RowText(row); }
    // The last row first: undone in reverse, the rows come back in order.
    void TruncateRows(int count) override {
        if (count >= 0) {
            for (int row = panel_.RowCount() - 1; row >= count; --row) {
                const std::string old = panel_.RowText(row);
                RecordText(out_, Kind::Row, static_cast<uint32_t>(row), PackRow(old), old,
                           kRowAbsent, {});
            }
        }
        panel_.TruncateRows(count);
    }

private:
    RestorablePanel& panel_;
    std::vector<Change>& out_;
};

void RecordFields(std::vector<Change>& out, const StateValues& before, const MachineState& m) {
    static_assert(kStateFields.size() <= 32);
    const StateValues now = ReadStateFields(m);
    uint32_t changed = 0; // bit i: field i, found without a branch per field
    for (std::size_t i = 0; i < kStateFields.size(); ++i)
        changed |= static_cast<uint32_t>(now[i] != before[i]) << i;
    for (; changed != 0; changed &= changed - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(changed));
        out.push_back(Made(Kind::Field, static_cast<uint32_t>(i), static_cast<uint32_t>(before[i]),
                           static_cast<uint32_t>(now[i])));
    }
}

} // namespace

PressHistory::PressHistory(std::size_t stepLimit, std::size_t byteLimit)
    : limit_(std::max<std::size_t>(stepLimit, 1)), byteLimit_(std::max<std::size_t>(byteLimit, 1)) {
}

Outcome PressHistory::Press(MachineState& m, RestorablePanel& panel, board::Press press,
                            const Outcome& shownBefore) {
    // No key runs nothing and is no step.
    if (press.key == Key::None) return PressKey(m, panel, press);
    scratch_.clear();
    const StateValues fields = ReadStateFields(m);
    const CellsWritten cells = CellsWrittenBy(press, m);
    std::array<uint32_t, std::tuple_size_v<decltype(cells.cells)>> cellsBefore{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells.count); ++i)
        cellsBefore[i] = CellWord(m.Memory, cells.cells[i]);

    Recorder recorder(panel, scratch_);
    const Outcome outcome = PressKey(m, recorder, press);
    if (!outcome.Done()) return outcome;

    RecordFields(scratch_, fields, m);
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells.count); ++i) {
        const int cell = cells.cells[i];
        const uint32_t now = CellWord(m.Memory, cell);
        if (now != cellsBefore[i]) {
            scratch_.push_back(Made(Kind::Cell, static_cast<uint32_t>(cell), cellsBefore[i], now));
        }
    }

    const bool joins = groupStepOpen_ && count_ > 0;
    StepEntry& step =
        joins ? StepAt(count_ - 1)
              : StartStep(groupDepth_ > 0 ? StepKind::Group : StepKind::Press, press, shownBefore);
    groupStepOpen_ = groupDepth_ > 0;
    ++step.presses;
    FinishPress(step, outcome);
    return outcome;
}

void PressHistory::BeginGroup() {
    if (groupDepth_ < 1 << 30) ++groupDepth_;
}

void PressHistory::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) groupStepOpen_ = false;
}

void PressHistory::EndOpenGroup() {
    groupDepth_ = 0;
    groupStepOpen_ = false;
}

void PressHistory::Replace(MachineState& m, RestorablePanel& panel, const BoardSnapshot& after,
                           const Outcome& shownBefore, const Outcome& shownAfter) {
    EndOpenGroup();
    scratch_.clear();
    if (!(m.Memory == after.machine.Memory)) {
        for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
            const uint32_t was = CellWord(m.Memory, cell);
            const uint32_t will = CellWord(after.machine.Memory, cell);
            if (was != will)
                scratch_.push_back(Made(Kind::Cell, static_cast<uint32_t>(cell), was, will));
        }
    }
    const StateValues fields = ReadStateFields(m);
    Recorder recorder(panel, scratch_);
    Restore(after, m, recorder);
    RecordFields(scratch_, fields, m);

    StepEntry& step = StartStep(StepKind::Replace, board::Press::Of(Key::None), shownBefore);
    FinishPress(step, shownAfter);
    if (scratch_.capacity() > kScratchKept) {
        scratch_.clear();
        scratch_.shrink_to_fit();
    }
}

std::optional<HistoryStep> PressHistory::Undo(MachineState& m, RestorablePanel& panel) {
    EndOpenGroup();
    if (done_ == 0) return std::nullopt;
    const std::size_t i = done_ - 1;
    const StepEntry& step = StepAt(i);
    const uint64_t begin = BeginOf(i);
    for (uint64_t serial = step.end; serial > begin;)
        Apply(--serial, false, m, panel);
    done_ = i;
    return Describe(step);
}

std::optional<HistoryStep> PressHistory::Redo(MachineState& m, RestorablePanel& panel) {
    EndOpenGroup();
    if (done_ == count_) return std::nullopt;
    const StepEntry& step = StepAt(done_);
    for (uint64_t serial = BeginOf(done_); serial < step.end; ++serial)
        Apply(serial, true, m, panel);
    ++done_;
    return Describe(step);
}

void PressHistory::Clear() {
    EndOpenGroup();
    arena_.Clear();
    ring_.clear();
    head_ = count_ = done_ = 0;
    firstBegin_ = arena_.End();
}

std::size_t PressHistory::Bytes() const {
    return sizeof(*this) + arena_.Bytes() + ring_.capacity() * sizeof(StepEntry) +
           scratch_.capacity() * sizeof(Change);
}

// i is below ring_.size(), and so is head_.
PressHistory::StepEntry& PressHistory::StepAt(std::size_t i) {
    const std::size_t at = head_ + i;
    return ring_[at < ring_.size() ? at : at - ring_.size()];
}

const PressHistory::StepEntry& PressHistory::StepAt(std::size_t i) const {
    const std::size_t at = head_ + i;
    return ring_[at < ring_.size() ? at : at - ring_.size()];
}

uint64_t PressHistory::BeginOf(std::size_t i) const {
    return i == 0 ? firstBegin_ : StepAt(i - 1).end;
}

PressHistory::StepEntry& PressHistory::StartStep(StepKind kind, board::Press first,
                                                 const Outcome& shownBefore) {
    if (done_ < count_) {
        arena_.TruncateTo(BeginOf(done_));
        count_ = done_;
    }
    if (count_ >= limit_) DropOldest();

    StepEntry entry;
    entry.kind = kind;
    entry.first = first;
    entry.before = PackOutcome(shownBefore);
    entry.end = arena_.End();
    if (count_ < ring_.size()) {
        StepAt(count_) = entry;
    } else {
        // The ring is full below the limit: grow it, oldest step first.
        std::rotate(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(head_), ring_.end());
        head_ = 0;
        if (ring_.size() == ring_.capacity())
            ring_.reserve(std::min(limit_, std::max<std::size_t>(64, 2 * ring_.capacity())));
        ring_.push_back(entry);
    }
    done_ = ++count_;
    return StepAt(count_ - 1);
}

void PressHistory::FinishPress(StepEntry& step, const Outcome& outcome) {
    arena_.Push(scratch_.data(), scratch_.size());
    step.after = PackOutcome(outcome);
    step.end = arena_.End();
    KeepWithinBytes();
}

void PressHistory::DropOldest() {
    if (count_ == 0) return;
    firstBegin_ = StepAt(0).end;
    if (++head_ == ring_.size()) head_ = 0;
    --count_;
    if (done_ > 0) --done_;
    arena_.DropBefore(firstBegin_);
}

void PressHistory::KeepWithinBytes() {
    while (count_ > 1 && (arena_.End() - firstBegin_) * sizeof(Change) > byteLimit_)
        DropOldest();
}

uint64_t PressHistory::PackOutcome(const Outcome& outcome) {
    if (const auto packed = PackInline(outcome)) return *packed;
    const uint64_t serial = arena_.End();
    const std::string bytes = OutcomeBytes(outcome);
    arena_.Push(Made(Kind::Outcome, 0, static_cast<uint32_t>(bytes.size()), 0));
    std::vector<Change> text;
    AppendText(text, bytes);
    arena_.Push(text.data(), text.size());
    return kOutcomeRecord | serial << 8;
}

Outcome PressHistory::UnpackOutcome(uint64_t packed) const {
    if ((packed & kOutcomeRecord) == 0) return UnpackInline(packed);
    const uint64_t serial = packed >> 8;
    return OutcomeOfBytes(ReadText(arena_, serial + 1, arena_.At(serial).before));
}

HistoryStep PressHistory::Describe(const StepEntry& step) const {
    return {step.kind, step.first, static_cast<int>(step.presses), UnpackOutcome(step.before),
            UnpackOutcome(step.after)};
}

void PressHistory::Apply(uint64_t serial, bool after, MachineState& m,
                         RestorablePanel& panel) const {
    const Change& c = arena_.At(serial);
    const uint32_t index = IndexOf(c);
    const uint32_t word = after ? c.after : c.before;
    switch (KindOf(c)) {
    case Kind::Field:
        if (index < kStateFields.size()) kStateFields[index].Set(m, static_cast<int32_t>(word));
        break;
    case Kind::Cell:
        if (MemoryCells::HasCell(static_cast<int>(index))) {
            m.Memory.Write(static_cast<int>(index), static_cast<int16_t>(word & 0xFFFF));
            m.Memory.SetKeyed(static_cast<int>(index), (word >> 16 & 1) != 0);
        }
        break;
    case Kind::Caption:
        if (index < static_cast<uint32_t>(kLabelCount))
            panel.SetCaption(static_cast<Label>(index), SideOf(arena_, serial, after).text);
        break;
    case Kind::Picture: panel.SetPictureVisible(static_cast<int>(index), word != 0); break;
    case Kind::Row: {
        const auto row = static_cast<int>(index);
        const Side side = SideOf(arena_, serial, after);
        if (!side.absent)
            panel.SetRow(row, side.text);
        else if (row < panel.RowCount())
            panel.TruncateRows(row);
        break;
    }
    case Kind::Outcome:
    case Kind::Text: break;
    }
}

} // namespace board
