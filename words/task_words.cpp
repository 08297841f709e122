/*
 * Puts the values, counts and faults of a task into Russian. ProblemSentence picks a pattern by
 * the problem code in a FileError and fills it from the error's piece, names and numbers. What
 * stands at each position depends on the code, so whoever builds the error and the matching case
 * here must agree on the order. FillReason does the same for a refusal to fill in expectations,
 * taking failed cases and broken rules from SayCheck. The small functions before them supply the
 * hexadecimal, binary and counted forms, and no state is kept between calls.
 */
#include "words/task_words.h"

#include "cpu/instruction_set.h"
#include "files/text_lines.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "tasks/task.h"
#include "words/check_words.h"
#include "words/file_words.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/press_words.h"

#include <algorithm>

namespace board::words::task {

// Bit 7 comes first, as the LEDs are read: 0xAA gives "10101010". Leading zeros stay, so the text
// has eight characters.
std::string BitsText(std::uint8_t bits) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit)
        text += ((bits >> bit) & 1) != 0 ? '1' : '0';
    return text;
}

std::string RegisterWords(int16_t value) {
    // Made unsigned before the comparison: as a signed number -1 would pass as no larger than
    // 0xFF, while its bits are 0xFFFF and need the word form.
    const auto bits = static_cast<std::uint16_t>(value);
    return bits <= 0xFF ? ByteOperand(bits) : WordOperand(bits);
}

std::string CellsText(const std::vector<int16_t>& cells) {
    std::string text;
    for (const int16_t cell : cells) {
        if (!text.empty()) text += ' ';
        const auto bits = static_cast<std::uint16_t>(cell);
        // A cell above 0xFF gets four digits, others two: 0x0123 is shifted by 12, 8, 4 and 0 and
        // gives "0123", 0x3E gives "3E". The shifted value is not masked, so this relies on
        // HexDigitOf using the low four bits only.
        for (int shift = bits > 0xFF ? 12 : 4; shift >= 0; shift -= 4)
            text += HexDigitOf(bits >> shift);
    }
    return text;
}

std::string RegisterNames() {
    std::string names;
    for (const RegisterFacts& r : kRegisters) {
        if (!names.empty()) names += ", ";
        names += r.name;
    }
    return names;
}

std::string CaseCount(int count) {
    return CountOf(count, "случай", "случая", "случаев");
}

std::string PressCount(int count) {
    return CountOf(count, "нажатие", "нажатия", "нажатий");
}

std::string CellCount(int count) {
    return CountOf(count, "ячейка", "ячейки", "ячеек");
}

// Genitive forms, for a limit, where CellCount has the nominative: 2 is "2 ячеек" here and "2
// ячейки" there. The second and third forms are the same on purpose of grammar.
std::string CellLimit(int count) {
    return CountOf(count, "ячейки", "ячеек", "ячеек");
}

std::string HiddenCasesComment(int hidden) {
    return Fill(kHiddenCasesComment, {CaseCount(hidden)});
}

namespace {

// What a field takes, as the refusals name it.
std::string FormWords(long long form) {
    using tasks::TaskForm;
    // The form travels in FileError as a plain number and is cast back here. None, or a number
    // that matches no form, ends in the empty string below.
    switch (static_cast<TaskForm>(form)) {
    case TaskForm::None: break;
    case TaskForm::Title: return std::string(kTitleForm);
    case TaskForm::Hint: return std::string(kHintForm);
    case TaskForm::Start: return std::string(kStartForm);
    case TaskForm::Stop: return std::string(kStopForm);
    // The one form with a blank: the largest limit is filled in from the constant, so the wording
    // follows it.
    case TaskForm::Limit: return Fill(kLimitForm, {std::to_string(tasks::kLargestLimit)});
    case TaskForm::Rule: return std::string(kRuleForm);
    case TaskForm::HiddenCases: return std::string(kHiddenCasesForm);
    case TaskForm::Case: return std::string(kCaseForm);
    case TaskForm::Switches: return std::string(kSwitchesForm);
    case TaskForm::Memory: return std::string(kMemoryForm);
    case TaskForm::Set: return std::string(kSetForm);
    case TaskForm::Expect: return std::string(kExpectForm);
    case TaskForm::Value: return std::string(kValueForm);
    case TaskForm::Bytes: return std::string(kBytesForm);
    case TaskForm::Leds: return std::string(kLedsForm);
    case TaskForm::Address: return std::string(kAddressForm);
    case TaskForm::Points: return std::string(kPointsForm);
    }
    return {};
}

} // namespace

std::string ProblemSentence(const files::FileError& why) {
    using tasks::TaskProblem;
    // These three read a position of the error and give an empty text or 0 when it is absent, so
    // an error with fewer entries still makes a sentence. The view that `name` returns points into
    // `why`.
    const auto name = [&](std::size_t i) -> std::string_view {
        return i < why.names.size() ? std::string_view(why.names[i]) : std::string_view();
    };
    const auto number = [&](std::size_t i) {
        return i < why.numbers.size() ? std::to_string(why.numbers[i]) : std::string();
    };
    const auto count = [&](std::size_t i) {
        return i < why.numbers.size() ? static_cast<int>(why.numbers[i]) : 0;
    };
    // The shortened piece is for quoting. Cases that compute from the piece or pass it on whole
    // use why.piece instead.
    const std::string piece = files::Excerpt(why.piece);
    switch (static_cast<TaskProblem>(why.problem)) {
    case TaskProblem::PointsOutOfRange:
        return Fill("points {1}: баллов за случай может быть от 1 до {2}.", {piece, number(0)});
    case TaskProblem::BlankNotAlone:
        return Fill("лишнее в строке: «{1}». Вместо смен светодиодов, которые заполнит решение, "
                    "пишется один «?».",
                    {piece});
    case TaskProblem::TraceRepeats:
        // numbers[0] is the place of the change in the list, and the piece is the picture it
        // repeats.
        return Fill("смена {1} повторяет предыдущую ({2}), а в смены светодиодов попадает только "
                    "новая картинка: такого не бывает.",
                    {number(0), piece});
    case TaskProblem::TraceStartsDark:
        return Fill("первая смена {1} — все светодиоды погашены, а после «СБРОС» они и так "
                    "погашены: такой смены не бывает.",
                    {piece});
    case TaskProblem::TraceTooLong:
        // The number of presses is also the bound, as a press adds at most one change. With
        // numbers 7 and 5 the sentence says 7 changes, 5 presses and no more than 5.
        return Fill("смен светодиодов {1}, а за {2} «ПУСК» их бывает не больше {3}.",
                    {number(0), PressCount(count(1)), number(1)});
    case TaskProblem::TraceEndsElsewhere:
        // The piece is the last change, names[0] the LEDs wanted at the end, and numbers[0] the
        // line that asks for them.
        return Fill("последняя смена светодиодов {1}, а в конце случая нужны светодиоды {2} "
                    "(строка {3}): так не бывает.",
                    {piece, name(0), number(0)});
    case TaskProblem::LedsNeverLit:
        return Fill("светодиоды не должны меняться, а в конце случая нужны {1} (строка {2}): "
                    "после «СБРОС» все светодиоды погашены, так не бывает.",
                    {name(0), number(0)});
    case TaskProblem::AddressNotStop: {
        int address = 0;
        // Reads the piece as hexadecimal, one digit at a time: "0805" goes 0, 8, 0x80, 0x805. A
        // character for which HexValue is negative counts as 0.
        for (const char c : why.piece)
            address = address * 16 + std::max(files::HexValue(c), 0);
        // Unlike the piece, the stop address comes as decimal text: "2053" is 0805. A missing name
        // gives 0, but one that is present must begin with a number, since std::stoi throws
        // otherwise.
        const int stop = why.names.empty() ? 0 : std::stoi(why.names[0]);
        // The blanks are out of order: {2}, the stop, is said first, and {1} is the address wanted
        // on this line.
        return Fill("случай кончается на адресе {2} (поле stop), а здесь нужен адрес {1}: так "
                    "не бывает.",
                    {HexAddress(address), HexAddress(stop)});
    }
    case TaskProblem::Blank:
        return "ожидание «?» не заполнено. Заполните задачу по своему решению: pramiton580 "
               "--fill ЗАДАЧА РЕШЕНИЕ или Задание → Заполнить ожидания по этой плате….";
    case TaskProblem::Unreadable: return file::Unreadable(files::CharacterAt(why.piece, 0));
    case TaskProblem::UnknownField: return Fill(kUnknownField, {piece});
    case TaskProblem::HeadFieldInCase: return Fill(kHeadFieldInCase, {name(0), piece, number(0)});
    case TaskProblem::CaseFieldInHead: return Fill(kCaseFieldInHead, {name(0)});
    case TaskProblem::Twice: return Fill(kTwice, {name(0), number(0)});
    case TaskProblem::Needs:
        // numbers[0] is a TaskForm code here, not a quantity, and FormWords turns it into the
        // words for what the field takes. MissingField uses it the same way.
        return Fill(kNeeds, {piece, FormWords(why.numbers.empty() ? 0 : why.numbers[0])});
    case TaskProblem::Extra: return Fill(kExtra, {piece});
    case TaskProblem::SuffixH: return Fill(kSuffixH, {piece});
    case TaskProblem::NotHexDigit:
        // Two texts are needed: the piece is the whole operand, and names[0] starts with the
        // character that is no digit, which is said by its name.
        return Fill(
            kNotHexDigit,
            {piece, file::NameOf(files::CharacterAt(why.names.empty() ? "" : why.names[0], 0))});
    case TaskProblem::AddressTooLarge: return Fill(kAddressTooLarge, {piece});
    case TaskProblem::ByteTooLarge: return Fill(kByteTooLarge, {piece});
    case TaskProblem::ValueTooLarge: return Fill(kValueTooLarge, {piece});
    case TaskProblem::NotDecimal: return Fill(kNotDecimal, {piece});
    case TaskProblem::NoCell: return file::NoCellAt(count(0));
    case TaskProblem::SwitchBits: return Fill(kSwitchBits, {piece});
    case TaskProblem::LedBits: return Fill(kLedBits, {piece});
    case TaskProblem::NotRegister: return Fill(kNotRegister, {piece, RegisterNames()});
    case TaskProblem::NotWatch: return Fill(kNotWatch, {piece, RegisterNames()});
    // The cell's address takes numbers[0], which moves the second value to numbers[1]. For
    // registers the name is in names, so their number stays at 0.
    case TaskProblem::CellSetTwice: return Fill(kCellSetTwice, {HexAddress(count(0)), number(1)});
    case TaskProblem::CellWatchedTwice:
        return Fill(kCellWatchedTwice, {HexAddress(count(0)), number(1)});
    case TaskProblem::RegisterSetTwice: return Fill(kRegisterSetTwice, {name(0), number(0)});
    case TaskProblem::RegisterWatchedTwice:
        return Fill(kRegisterWatchedTwice, {name(0), number(0)});
    case TaskProblem::NotStartable: return Fill(kNotStartable, {HexAddress(count(0)), StepRange()});
    case TaskProblem::LimitOutOfRange: return Fill(kLimitOutOfRange, {piece, number(0)});
    case TaskProblem::HiddenCasesOutOfRange:
        return Fill(kHiddenCasesOutOfRange, {piece, number(0)});
    case TaskProblem::NotInstruction: return Fill(kNotInstruction, {piece});
    case TaskProblem::NoSuchInstruction: return Fill(kNoSuchInstruction, {piece});
    case TaskProblem::InstructionTwice: return Fill(kInstructionTwice, {name(0), number(0)});
    case TaskProblem::MissingField:
        return Fill(kMissingField, {name(0), FormWords(why.numbers.empty() ? 0 : why.numbers[0])});
    case TaskProblem::CaseTwice: return Fill(kCaseTwice, {piece, number(0)});
    case TaskProblem::CaseWithoutExpect: return Fill(kCaseWithoutExpect, {piece});
    case TaskProblem::TooManyCells:
        // The same kind of count in two cases: how many cells there are, then how many may be.
        return Fill(kTooManyCells, {piece, CellCount(count(0)), CellLimit(count(1))});
    case TaskProblem::NothingAfter: return Fill(kNothingAfter, {name(0)});
    case TaskProblem::NoCases: return std::string(kNoCases);
    case TaskProblem::Empty: return Fill(kEmpty, {name(0)});
    case TaskProblem::OtherVersion: return Fill(kOtherVersion, {piece, number(0)});
    case TaskProblem::NotATask: return Fill(kNotATask, {name(0)});
    // The keyboard's refusal was packed into numbers, and is unpacked here so that RefusalSentence
    // can word it as for a live press. The positions are fixed: refusal, key, address, opcode,
    // register, value, notice, length, digit. A field added or moved must change on both sides.
    case TaskProblem::ProgramNotKeyed: {
        Outcome outcome;
        outcome.refusal = static_cast<Refusal>(count(0));
        outcome.key = static_cast<Key>(count(1));
        outcome.address = count(2);
        outcome.opcode = static_cast<int16_t>(count(3));
        outcome.reg = static_cast<Register>(count(4));
        outcome.value = count(5);
        outcome.notice = static_cast<Notice>(count(6));
        outcome.length = static_cast<int16_t>(count(7));
        // The digit is optional: a missing ninth number or a negative one leaves outcome.digit as
        // a new Outcome has it.
        if (why.numbers.size() > 8 && why.numbers[8] >= 0)
            outcome.digit = static_cast<Label>(why.numbers[8]);
        outcome.text = why.piece;
        return Fill(kProgramNotKeyed, {RefusalSentence(outcome)});
    }
    }
    // Reached only by a code that matches none of the cases; the sentence is then empty.
    return {};
}

std::string FillReason(const tasks::FillRefusal& refusal, const tasks::Task& task) {
    // SayCheck works on a copy, as the refusal is const, and has to run before the failure
    // sentences are read below.
    tasks::TaskCheck check = refusal.check;
    SayCheck(check, task);
    switch (refusal.problem) {
    // `item` is an index into cases or into rules, depending on the problem. at() throws
    // std::out_of_range if it does not fit the list.
    case tasks::FillProblem::CaseFailed: return check.cases.at(refusal.item).failure;
    case tasks::FillProblem::RuleBroken: return check.rules.at(refusal.item).failure;
    case tasks::FillProblem::NoAddress: {
        const tasks::CaseResult& c = check.cases.at(refusal.item);
        return Fill(kNoAddressShown, {c.name, c.addressShown});
    }
    case tasks::FillProblem::CellNotByte:
        // The value goes through uint16_t so that a negative one is shown by its sixteen bits: -1
        // becomes 0xFFFF.
        return Fill(kCellNotByte, {check.cases.at(refusal.item).name, HexAddress(refusal.address),
                                   WordOperand(static_cast<std::uint16_t>(refusal.value))});
    }
    return {};
}

} // namespace board::words::task
