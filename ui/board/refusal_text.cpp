/*
 * Turns the outcome of a press into tone and sentence; refusal is tested first, so a notice counts
 * only for a press that was done.
 */
#include "ui/board/refusal_text.h"

#include "words/numbers.h"
#include "words/press_words.h"

namespace board::ui {

QString AddressText(int address) {
    return QString::fromStdString(words::AddressDigits(address));
}

Report ReportOf(const Outcome& outcome) {
    if (!outcome.Done())
        return {Tone::Refusal, QString::fromStdString(words::RefusalSentence(outcome))};
    if (outcome.notice == Notice::NotExecuted)
        return {Tone::Hint, QString::fromStdString(words::HintSentence(outcome))};
    return {};
}

} // namespace board::ui
