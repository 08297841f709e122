// Says a sentence to a screen reader without moving the focus: the
// notification child of the status line's accessible object, named by the
// sentence and shown anew with each one (panel_accessibility.h). Screen
// readers present such a notification whatever has the focus, a repeated
// sentence too, and a key pressed for the next press cuts the one before
// short. The status line and its own events stay as they are; this is what a
// screen reader actually speaks after each press.
#pragma once

#include <QString>

namespace board::ui {

class StatusLine;

class Announcer final {
public:
    explicit Announcer(StatusLine* line) : line_(line) {}

    // Says `sentence`, even when it is the same as the last one.
    void Say(const QString& sentence);

    // What it said last, and how many sentences it has said.
    const QString& Said() const { return said_; }
    int Count() const { return count_; }

private:
    StatusLine* line_;
    QString said_;
    int count_ = 0;
};

} // namespace board::ui
