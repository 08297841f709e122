/*
 * Hands each non-empty sentence to Announce after updating what Said() and Count() return.
 */
#include "ui/board/announcer.h"

#include "ui/board/panel_accessibility.h"

namespace board::ui {

void Announcer::Say(const QString& sentence) {
    if (sentence.isEmpty()) return;
    said_ = sentence;
    ++count_;
    Announce(line_, sentence);
}

} // namespace board::ui
