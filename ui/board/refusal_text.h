// How the window's status line reports a press: its tone (a refusal on deep
// red, a hint on pale yellow, nothing) and its sentence. The sentences are the
// phrasebook's (words/press_words.h), shared with the task check; here they
// get their tone.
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

} // namespace board::ui
