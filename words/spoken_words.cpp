/*
 * Turns snapshots of the board into the Russian sentences a screen reader speaks. GlanceAt copies
 * what the sentences need out of a Board. For a press, an undo or a redo the caller takes one
 * glance before and one after, and the change is found by comparing the two, mostly by their
 * captions. The helpers at the top format single fields and lists, and the public functions fit
 * these into sentence patterns through Fill. Nothing is kept between calls, so a glance meant as
 * `before` has to be taken before the board changes.
 */
#include "words/spoken_words.h"

#include "cpu/instruction_set.h"
#include "machine/registers.h"
#include "monitor/hex_keypad.h"
#include "monitor/start_up_reset.h"
#include "ppi/ports.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/press_words.h"

#include <vector>

namespace board::words {

namespace {

// The label's numeric value is the index into captions. The result refers into `g` and is valid
// only as long as that glance.
const std::string& CaptionText(const Glance& g, Label label) {
    return g.captions[static_cast<std::size_t>(label)];
}

// The address field as it reads, "0800".
std::string AddressField(const Glance& g) {
    std::string field;
    // The field lists its digits from the right, so walking it backwards gives reading order.
    for (auto digit = kAddressField.rbegin(); digit != kAddressField.rend(); ++digit)
        field += CaptionText(g, *digit);
    return field;
}

// The data field digit by digit, "0 0 3 E", so that each digit is heard.
std::string DataField(const Glance& g) {
    std::string digits;
    for (auto digit = kDataField.rbegin(); digit != kDataField.rend(); ++digit) {
        // The space goes in front of every digit but the first, so the text neither starts nor
        // ends with one.
        if (!digits.empty()) digits += ' ';
        digits += CaptionText(g, *digit);
    }
    return digits;
}

// "5 нажатий", "2 нажатия", "1 нажатие", "21 нажатие".
std::string Presses(int n) {
    return CountOf(n, "нажатие", "нажатия", "нажатий");
}

// Items joined with commas: "A = 89, N = 2".
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

// Items in words: "7", "7 и 0", "7, 5 и 0".
std::string Listed(std::vector<std::string> items) {
    // With fewer than two items there is nothing to join with "и"; an empty list gives an empty
    // string.
    if (items.size() < 2) return items.empty() ? std::string() : items.front();
    // The last item is taken out and its slot popped before joining, or Joined would add a stray
    // comma and item at the end. For 7, 5, 0 Joined gives "7, 5" and the result is "7, 5 и 0".
    const std::string last = std::move(items.back());
    items.pop_back();
    return Fill("{1} и {2}", {Joined(items), last});
}

// The LEDs by their bits: "горит 7", "горят 7, 5 и 0", "все погашены".
std::string LitLeds(const Glance& g) {
    // Index 0 is bit 7, so the bit's number is 7 - i: lit[0], lit[2] and lit[7] give "7", "5" and
    // "0", highest bit first.
    std::vector<std::string> bits;
    for (int i = 0; i < 8; ++i)
        if (g.lit[static_cast<std::size_t>(i)]) bits.push_back(std::to_string(7 - i));
    if (bits.empty()) return "все погашены";
    if (bits.size() == 8) return "горят все";
    if (bits.size() == 1) return Fill("горит {1}", {bits.front()});
    return Fill("горят {1}", {Listed(bits)});
}

// Same order as LitLeds: switches[0] is X7. All eight on has no short form here, and they are
// listed from X7 to X0.
std::string SwitchesOn(const Glance& g) {
    std::vector<std::string> on;
    for (int i = 0; i < 8; ++i)
        if (g.switches[static_cast<std::size_t>(i)])
            on.push_back(Fill("X{1}", {std::to_string(7 - i)}));
    if (on.empty()) return "все выключены";
    if (on.size() == 1) return Fill("включён {1}", {on.front()});
    return Fill("включены {1}", {Listed(on)});
}

// " Светодиоды: горят 7 и 0." when the LEDs went on or off; empty otherwise.
std::string LedChange(const Glance& before, const Glance& after) {
    // Equal LEDs give an empty string, so callers can append the result without a test. Otherwise
    // it starts with a space, ready to follow a finished sentence.
    if (before.lit == after.lit) return {};
    return Fill(" Светодиоды: {1}.", {LitLeds(after)});
}

std::string Letter(const RegisterFacts& r) {
    return std::string(1, r.name);
}

// Registers are compared by caption, so one that was written with the value it already had is not
// mentioned. The instruction itself comes from `after`, whose opcode and operand bytes are those
// of the step just made.
std::string StepSaid(const Glance& before, const Glance& after) {
    std::vector<std::string> changes;
    for (const RegisterFacts& r : kRegisters)
        if (CaptionText(before, r.valueLabel) != CaptionText(after, r.valueLabel))
            changes.push_back(Fill("{1} = {2}", {Letter(r), CaptionText(after, r.valueLabel)}));
    // N and the address are added without comparing, so the list after the colon is never empty
    // even when no register changed.
    changes.push_back(Fill("N = {1}", {CaptionText(after, Label::Label23)}));
    if (CaptionText(before, Label::Label26) != CaptionText(after, Label::Label26))
        changes.push_back(Fill("РУС ПВВ = {1}", {CaptionText(after, Label::Label26)}));
    changes.push_back(Fill("адрес {1}", {AddressField(after)}));
    std::string said =
        Fill("{1}: {2}.", {Disassemble(after.opcode, after.second, after.third), Joined(changes)});
    said += LedChange(before, after);
    // All three must hold: the instruction is IN, its port byte is the switch port, and the
    // control word lets the switches be read. An IN from another port gets no sentence about
    // switches.
    const bool readSwitches = InstructionOf(after.opcode).mnemonic == "IN" &&
                              after.second == kSwitchPort && SwitchesEnabled(after.controlWord);
    if (readSwitches)
        said += Fill(" С переключателей прочитано {1}.", {CaptionText(after, Label::Label9)});
    return said;
}

// Takes no glance, since the text is the same whatever the board held before. The row count comes
// from kRowsClearedByReset, so the sentence follows that constant.
std::string ResetSaid() {
    return Fill("Сброс: индикатор, регистры, РУС ПВВ и светодиоды в нуле, адрес {1}, строки "
                "листинга с 1-й по {2}-ю очищены. Память и переключатели сохранены.",
                {AddressDigits(0), std::to_string(kRowsClearedByReset)});
}

// "нажатие «ЗП»", "35 нажатий, начиная с «0»".
std::string TakenPresses(Press first, int presses) {
    // A step of several presses is named by its count and first key; a single one by its key
    // alone.
    if (presses > 1) return Fill("{1}, начиная с «{2}»", {Presses(presses), CaptionOf(first)});
    return Fill("нажатие «{1}»", {CaptionOf(first)});
}

} // namespace

Glance GlanceAt(const Board& board) {
    const MachineState& m = board.machine;
    const PanelState& panel = board.panel.State();
    Glance g;
    g.captions = panel.captions;
    for (int i = 0; i < 8; ++i) {
        // The sense is inverted: an LED counts as lit when its picture is not visible. LedPicture
        // takes the bit number, hence 7 - i, while the Switch value is i itself, X7 first.
        g.lit[static_cast<std::size_t>(i)] = !panel.PictureVisible(LedPicture(7 - i));
        g.switches[static_cast<std::size_t>(i)] = panel.SwitchValue(static_cast<Switch>(i)) != 0;
    }
    g.latched = m.LatchedAddress();
    g.opcode = m.Opcode;
    g.second = m.SecondByte;
    g.third = m.ThirdByte;
    g.controlWord = m.ControlWord;
    g.steps = panel.stepCount;
    return g;
}

std::string SpokenPress(Press press, const Outcome& outcome, const Glance& before,
                        const Glance& after) {
    // Order matters: a refusal, then a hint, replaces the key's own sentence. Only a press that
    // passes both is described by what it changed.
    if (!outcome.Done()) return RefusalSentence(outcome);
    if (outcome.notice == Notice::NotExecuted) return HintSentence(outcome);
    switch (press.key) {
    case Key::None: return {};
    case Key::Digit: return Fill("Данные {1}.", {DataField(after)});
    case Key::SetAddress: return Fill("Адрес {1}.", {AddressField(after)});
    case Key::WriteByte:
        // The byte was written at the address latched before the press, and the latch in `after`
        // is the next one: 0800 before and 0801 after. Taking both from `after` would name the
        // wrong cell.
        return Fill("Записано {1}{2} по адресу {3}, следующий адрес {4}.",
                    {CaptionText(after, Label::Label4), CaptionText(after, Label::Label3),
                     AddressDigits(before.latched), AddressDigits(after.latched)});
    case Key::Step: return StepSaid(before, after);
    case Key::Reset: return ResetSaid();
    }
    return {};
}

// Describes one glance with no comparison, so unchanged values are read too. N and РУС ПВВ join
// the register list to share its commas.
std::string SpokenBoard(const Glance& g) {
    std::vector<std::string> registers;
    for (const RegisterFacts& r : kRegisters)
        registers.push_back(Fill("{1} {2}", {Letter(r), CaptionText(g, r.valueLabel)}));
    registers.push_back(Fill("N {1}", {CaptionText(g, Label::Label23)}));
    registers.push_back(Fill("РУС ПВВ {1}", {CaptionText(g, Label::Label26)}));
    return Fill("Адрес {1}, данные {2}. Регистры: {3}. Светодиоды: {4}. Переключатели: {5}. "
                "Шагов после «УСТ.АД»: {6}.",
                {AddressField(g), DataField(g), Joined(registers), LitLeds(g), SwitchesOn(g),
                 std::to_string(g.steps)});
}

std::string SpokenLedChange(const Glance& before, const Glance& now) {
    return LedChange(before, now);
}

// Has no capital and no full stop, so that callers can set it inside a longer sentence and end it
// themselves.
std::string SpokenFields(const Glance& now) {
    return Fill("адрес {1}, данные {2}", {AddressField(now), DataField(now)});
}

std::string SpokenStep(const HistoryStep& step, bool undone, const Glance& before,
                       const Glance& now) {
    // The full stop comes before the LED part, which is a sentence of its own or empty. Patterns
    // that end in `fields` therefore add no stop.
    const std::string fields = SpokenFields(now) + "." + LedChange(before, now);
    // A Replace step with a case name is a case's start put on the board; without a name it is an
    // opened board. Other steps are told by their presses.
    if (step.kind == StepKind::Replace && !step.caseName.empty()) {
        if (undone)
            return Fill("Отменено: начало случая «{1}». Теперь {2}", {step.caseName, fields});
        return Fill("Снова: начало случая «{1}». Теперь {2}", {step.caseName, fields});
    }
    if (step.kind == StepKind::Replace) {
        if (undone) return Fill("Отменено открытие платы. Теперь {1}", {fields});
        return Fill("Снова открыта плата. Теперь {1}", {fields});
    }
    const std::string taken = TakenPresses(step.first, step.presses);
    if (undone) return Fill("Отменено {1}. Теперь {2}", {taken, fields});
    return Fill("Повторено {1}. Теперь {2}", {taken, fields});
}

std::string NothingToTake(bool undo) {
    return undo ? "Отменять нечего." : "Повторять нечего.";
}

// `press` is already counted from 1 and is shown as given, unlike `done` in SpokenRun.
std::string RunStopped(const RunOf& run, int press, int total, std::string_view key,
                       std::string_view why) {
    const std::string at = std::to_string(press);
    const std::string of = std::to_string(total);
    if (run.kind == RunOf::Kind::File)
        return Fill("Открытие файла {1} остановлено на нажатии {2} из {3} («{4}»): {5}",
                    {run.named, at, of, key, why});
    return Fill("Вставка остановлена на нажатии {1} из {2} («{3}»): {4}", {at, of, key, why});
}

std::string SpokenRun(const RunOf& run, int done, int total, const Outcome& last,
                      const Glance& now) {
    const bool file = run.kind == RunOf::Kind::File;
    if (!last.Done()) {
        // `done` counts the presses that took effect, so the refused one is the next: with 4 done
        // of 10 the sentence says press 5 of 10.
        const std::string at = std::to_string(done + 1);
        const std::string of = std::to_string(total);
        const std::string why = RefusalSentence(last);
        if (file)
            return Fill("Открытие файла {1} остановлено на нажатии {2} из {3}: {4}",
                        {run.named, at, of, why});
        return Fill("Вставка остановлена на нажатии {1} из {2}: {3}", {at, of, why});
    }
    if (file)
        return Fill("Открытие файла {1}: {2} клавиш платы. Теперь {3}.",
                    {run.named, Presses(total), SpokenFields(now)});
    return Fill("Вставка: {1} клавиш платы. Теперь {2}.", {Presses(total), SpokenFields(now)});
}

std::string SpokenBoardOpened(std::string_view named, const Glance& now) {
    return Fill("Открыта плата {1}. Теперь {2}.", {named, SpokenFields(now)});
}

} // namespace board::words
