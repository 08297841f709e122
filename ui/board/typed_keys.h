// The computer's keyboard on the board: which keyboard key presses which key
// of the board. Every fact comes from the key column of the control table
// (panel_controls.h); this turns it into Qt's key codes and into words.
//
//   board key   keyboard (Latin layout / the same key in the Russian one)
//   0 .. 9      0 .. 9, and on the numeric keypad
//   A .. F      A .. F  /  Ф И С В У А
//   УСТ.АД      .  /  Ю, and . or , on the numeric keypad
//   ЗП          Enter, and Enter on the numeric keypad
//   ПУСК        G  /  П
//   СБРОС       Ctrl+R  /  Ctrl+К: held with Ctrl, as it clears the listing
//
// A letter is the same with Shift or Caps Lock. Tab and Space keep their
// work: Tab moves the focus, Space presses the focused key or switch.
#pragma once

#include "ui/board/control_table.h"

#include <QKeyCombination>
#include <QString>

#include <vector>

class QKeyEvent;

namespace board::ui {

struct KeyboardKey {
    QKeyCombination combination;
    QString shown; // as the guide and the tooltips write it: "Num Enter", "Ctrl+R"
};

// The keyboard keys of a control, in the order of its key column.
std::vector<KeyboardKey> KeyboardKeysOf(const ControlRow& row);

// The keyboard keys of a control in words: "Enter, Num Enter"; empty when
// no key presses it.
QString KeysInWords(const ControlRow& row);

// A typed key as the key column writes keys: Ctrl and the numeric keypad
// kept, Alt and Meta too (so that no board key answers them), Shift dropped
// for a letter.
QKeyCombination TypedCombination(const QKeyEvent& event);

} // namespace board::ui
