#include "ui/board/refusal_text.h"

#include "cpu/instruction_set.h"
#include "ui/board/panel_look.h"

namespace board::ui {

namespace {

QString KeyName(Key key) {
    switch (key) {
    case Key::None: return {};
    case Key::Digit: return QStringLiteral("цифра");
    case Key::SetAddress: return QStringLiteral("УСТ.АД");
    case Key::WriteByte: return QStringLiteral("ЗП");
    case Key::Step: return QStringLiteral("ПУСК");
    case Key::Reset: return QStringLiteral("СБРОС");
    }
    return {};
}

// "«ПУСК» не выполнено: "
QString Refused(Key key) {
    return QStringLiteral("«%1» не выполнено: ").arg(KeyName(key));
}

// "ADD A (87h)", or "код 00h" for an opcode the board has no name for.
QString InstructionName(int16_t opcode) {
    const std::string_view mnemonic = InstructionOf(opcode).mnemonic;
    const QString code = QString::fromStdString(ByteOperand(opcode));
    if (mnemonic.empty()) return QStringLiteral("код ") + code;
    return Utf8(mnemonic) + QStringLiteral(" (") + code + u')';
}

QString FieldOf(Label digit) {
    return digit >= Label::Label5 && digit <= Label::Label8 ? QStringLiteral("адреса")
                                                            : QStringLiteral("данных");
}

QString RefusalText(const Outcome& o) {
    const QString address = HexAddress(o.address);
    switch (o.refusal) {
    case Refusal::None: return {};
    case Refusal::BadDigit:
        if (!o.digit) {
            return QStringLiteral("Клавиша «%1» не вводит цифру: на клавиатуре только цифры от 0 "
                                  "до F.")
                .arg(Utf8(o.text));
        }
        return Refused(o.key) +
               QStringLiteral("в поле %1 стоит «%2» вместо цифры от 0 до F. Нажмите «СБРОС».")
                   .arg(FieldOf(*o.digit), Utf8(o.text));
    case Refusal::NoMemoryCell:
        return Refused(o.key) + QStringLiteral("по адресу %1 нет ячейки памяти (память — адреса "
                                               "0001h…0FA00h). Наберите адрес и нажмите "
                                               "«УСТ.АД».")
                                    .arg(address);
    case Refusal::ListingFull:
        return Refused(o.key) + QStringLiteral("в листинге уже 32768 строк, больше не помещается. "
                                               "Нажмите «СБРОС», чтобы начать листинг заново.");
    case Refusal::NotExecutable: {
        QString text = Refused(o.key) + QStringLiteral("по адресу %1 команду выполнить нельзя "
                                                       "(допустимы адреса 0001h…0F9FEh).")
                                            .arg(address);
        if (o.address == 0)
            text += QStringLiteral(" Возврат RET без вызова CALL тоже ведёт на 0000h.");
        return text + QStringLiteral(" Наберите адрес и нажмите «УСТ.АД».");
    }
    case Refusal::RegisterOverflow:
        return Refused(o.key) +
               QStringLiteral("%1 по адресу %2 дала бы регистру %3 значение %4, а регистр вмещает "
                              "от −8000h до 7FFFh. Регистры не изменены; исправьте программу и "
                              "задайте адрес клавишей «УСТ.АД».")
                   .arg(InstructionName(o.opcode), address,
                        QString(QLatin1Char(FactsOf(o.reg).name)), HexValue(o.value));
    }
    return {};
}

QString HintText(const Outcome& o) {
    const QString what =
        QStringLiteral("%1 по адресу %2 плата не выполняет: регистры не изменились")
            .arg(InstructionName(o.opcode), HexAddress(o.address));
    if (o.length == 0) {
        return QStringLiteral("Подсказка: ") + what +
               QStringLiteral(", адрес не продвигается. Задайте другой адрес клавишей «УСТ.АД».");
    }
    return QStringLiteral("Подсказка: ") + what +
           QStringLiteral(", адрес продвинулся на %1.").arg(o.length);
}

} // namespace

QString AddressText(int address) {
    return QStringLiteral("%1").arg(address & 0xFFFF, 4, 16, QChar(u'0')).toUpper();
}

QString HexAddress(int address) {
    return QString::fromStdString(WordOperand(address));
}

QString HexValue(int32_t value) {
    const auto magnitude = static_cast<uint32_t>(value < 0 ? -int64_t{value} : value);
    QString digits = QString::number(magnitude, 16).toUpper();
    if (digits[0] > u'9') digits.prepend(u'0');
    return (value < 0 ? QString(QChar(0x2212)) : QString()) + digits + u'h';
}

Report ReportOf(const Outcome& outcome) {
    if (!outcome.Done()) return {Tone::Refusal, RefusalText(outcome)};
    if (outcome.notice == Notice::NotExecuted) return {Tone::Hint, HintText(outcome)};
    return {};
}

} // namespace board::ui
