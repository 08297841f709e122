// What the window says about a press, in Russian: the sentence for each kind
// of refusal, built from the fields of the outcome, and the hint for a step
// over an opcode that the board does not execute. The sentences themselves
// are the phrasebook's (words/press_words.h); here they get their tone.
#pragma once

#include "machine/outcome.h"

#include <QString>

namespace board::ui {

// How a press is reported in the status line.
enum class Tone : uint8_t {
    Quiet,   // done, nothing to say
    Hint,    // done, with a word on why nothing seemed to happen
    Refusal, // refused as a whole
};

struct Report {
    Tone tone = Tone::Quiet;
    QString text; // one line; empty when quiet
};

Report ReportOf(const board::Outcome& outcome);

// An address as the address field shows it: four digits ("0800").
QString AddressText(int address);

// Numbers in the words of messages and tooltips, hexadecimal with their h:
// an address "0800h", "0FA01h"; a value "8000h", "0FFFEh", "−8001h".
QString HexAddress(int address);
QString HexValue(int32_t value);

} // namespace board::ui
