#include "ui/board/refusal_text.h"

#include "cpu/instruction_set.h"
#include "words/press_words.h"

namespace board::ui {

namespace {

// The board's own sentences live in the phrasebook, shared with the task
// check; the window shows them as they are.
QString RefusalText(const Outcome& o) {
    return QString::fromStdString(words::RefusalSentence(o));
}

QString HintText(const Outcome& o) {
    return QString::fromStdString(words::HintSentence(o));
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
