// Says a sentence to a screen reader without moving the focus: an accessible
// object of role notification that becomes showing with the sentence as its
// name. Screen readers present such a notification whatever has the focus
// (Orca does, for an object of this role that becomes showing), and a new
// one interrupts the one before. The status bar and its events stay as they
// are; this is what a screen reader actually speaks after each press.
//
// The object is a widget of one pixel, transparent and out of the way in the
// window's corner: it takes no clicks and no focus.
#pragma once

#include <QString>
#include <QWidget>

namespace board::ui {

class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    // Says `sentence`, even when it is the same as the last one.
    void Say(const QString& sentence);

    // What it said last.
    const QString& Said() const { return said_; }

private:
    QString said_;
};

} // namespace board::ui
