/*
 * Words two kinds of outcome: a press that was refused, and a step onto an opcode the board does
 * not execute. RefusalOf picks a pattern by the kind of refusal and fills it from the outcome's
 * fields, while HintSentence looks at the notice and the length. Both name instructions through
 * InstructionName. Each returns an empty string when it has nothing to say, so a caller may ask
 * either of them about any outcome.
 */
#include "words/press_words.h"

#include "cpu/instruction_set.h"
#include "words/numbers.h"
#include "words/phrase.h"

#include <cstdint>
#include <limits>

namespace board::words {

namespace {

// The views point at string literals, so they stay valid after the return.
std::string_view KeyName(Key key) {
    switch (key) {
    case Key::None: return {};
    case Key::Digit: return "цифра";
    case Key::SetAddress: return "УСТ.АД";
    case Key::WriteByte: return "ЗП";
    case Key::Step: return "ПУСК";
    case Key::Reset: return "СБРОС";
    }
    return {};
}

// The words are in the genitive to follow "в поле". The range test relies on Label5 to Label8
// standing next to each other in Label; a label outside it reads as the data field.
std::string_view FieldOf(Label digit) {
    return digit >= Label::Label5 && digit <= Label::Label8 ? "адреса" : "данных";
}

std::string RefusalOf(const Outcome& o) {
    const std::string address = HexAddress(o.address);
    const std::string_view key = KeyName(o.key);
    switch (o.refusal) {
    case Refusal::None: return {};
    case Refusal::BadDigit:
        // With no digit label there is no field to name, so the sentence quotes only the key's
        // text; otherwise it names the key pressed and the field holding the bad character.
        if (!o.digit)
            return Fill("Клавиша «{1}» не вводит цифру: на клавиатуре только цифры от 0 до F.",
                        {o.text});
        return Fill("«{1}» не выполнено: в поле {2} стоит «{3}» вместо цифры от 0 до F. Нажмите "
                    "«СБРОС».",
                    {key, FieldOf(*o.digit), o.text});
    case Refusal::NoMemoryCell:
        return Fill("«{1}» не выполнено: по адресу {2} нет ячейки памяти (память — адреса {3}). "
                    "Наберите адрес и нажмите «УСТ.АД».",
                    {key, address, MemoryRange()});
    case Refusal::ListingFull:
        // The constant is the index of the last row, counted from 0, so one is added to get the
        // number of rows.
        return Fill("«{1}» не выполнено: в листинге уже {2} строк, больше не помещается. Нажмите "
                    "«СБРОС», чтобы начать листинг заново.",
                    {key, std::to_string(kLastListingRow + 1)});
    case Refusal::NotExecutable:
        // Address 0 gets a longer sentence, because a RET without a CALL also leads there and the
        // student may never have keyed that address.
        if (o.address == 0)
            return Fill("«{1}» не выполнено: по адресу {2} команду выполнить нельзя (допустимы "
                        "адреса {3}). Возврат RET без вызова CALL тоже ведёт на 0000h. Наберите "
                        "адрес и нажмите «УСТ.АД».",
                        {key, address, StepRange()});
        return Fill("«{1}» не выполнено: по адресу {2} команду выполнить нельзя (допустимы адреса "
                    "{3}). Наберите адрес и нажмите «УСТ.АД».",
                    {key, address, StepRange()});
    case Refusal::RegisterOverflow: {
        // The name is copied to a local because the one-character view below needs an address that
        // lives until Fill returns. The strings made inside the braces last until the end of the
        // full expression, which is long enough as Fill returns a string of its own.
        const char reg = FactsOf(o.reg).name;
        return Fill("«{1}» не выполнено: {2} по адресу {3} дала бы регистру {4} значение {5}, а "
                    "регистр вмещает от {6} до {7}. Регистры не изменены; исправьте программу и "
                    "задайте адрес клавишей «УСТ.АД».",
                    {key, InstructionName(o.opcode), address, std::string_view(&reg, 1),
                     HexValue(o.value), HexValue(std::numeric_limits<int16_t>::min()),
                     HexValue(std::numeric_limits<int16_t>::max())});
    }
    }
    return {};
}

} // namespace

std::string InstructionName(int16_t opcode) {
    const std::string_view mnemonic = InstructionOf(opcode).mnemonic;
    const std::string code = ByteOperand(opcode);
    if (mnemonic.empty()) return Fill("код {1}", {code});
    return Fill("{1} ({2})", {mnemonic, code});
}

std::string RefusalSentence(const Outcome& outcome) {
    return RefusalOf(outcome);
}

std::string HintSentence(const Outcome& outcome) {
    if (!outcome.Done() || outcome.notice != Notice::NotExecuted) return {};
    const std::string name = InstructionName(outcome.opcode);
    const std::string address = HexAddress(outcome.address);
    // A length of 0 means the address stayed where it was, so the hint asks for another one;
    // otherwise it tells how far the address moved.
    if (outcome.length == 0)
        return Fill("Подсказка: {1} по адресу {2} плата не выполняет: регистры не изменились, "
                    "адрес не продвигается. Задайте другой адрес клавишей «УСТ.АД».",
                    {name, address});
    return Fill("Подсказка: {1} по адресу {2} плата не выполняет: регистры не изменились, адрес "
                "продвинулся на {3}.",
                {name, address, std::to_string(outcome.length)});
}

} // namespace board::words
