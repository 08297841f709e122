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
//
// Every key of the board has keys on the main keyboard, which no screen
// reader takes; the number pad's keys come after them and work only where
// they reach the program (Orca's desktop layout keeps the number pad for
// itself). A screen reader is given the main keyboard's keys alone, a
// punctuation key by its name: "точка, Ю" (words/key_words.h).
#pragma once

#include "ui/board/control_table.h"

#include <QKeyCombination>
#include <QString>

#include <vector>

class QKeyEvent;

namespace board::ui {

struct KeyboardKey {
    QKeyCombination combination;
    QString shown;       // as the guide and the tooltips write it: "Num Enter", "Ctrl+R"
    QString spoken;      // as a screen reader is given it: "точка" for "."
    bool keypad = false; // a key of the number pad
};

// The keyboard keys of a control, in the order of its key column.
std::vector<KeyboardKey> KeyboardKeysOf(const ControlRow& row);

// The keys of a control on the main keyboard, and on the number pad, as the
// tooltips and the key tables write them: "., Ю" and "Num ., Num ,"; empty
// when there are none.
QString MainKeysInWords(const ControlRow& row);
QString KeypadKeysInWords(const ControlRow& row);

// The keys of a control on the main keyboard as a screen reader is given
// them: "точка, Ю"; empty when no key presses it.
QString SpokenKeys(const ControlRow& row);

// A key that is only held with others, or belongs to the desktop: Shift,
// Ctrl, Alt, the locks, Insert (a screen reader's own key), the media keys.
// Typed alone it means nothing to say.
bool HeldWithOthers(int key);

// A letter key of the Russian layout as the same physical key writes it in
// the Latin one (Я is Z, Н is Y), as the commands' shortcuts name their keys;
// any other key as it is.
QKeyCombination InLatinLayout(QKeyCombination typed);

// A typed key as the key column writes keys: Ctrl and the numeric keypad
// kept, Alt and Meta too (so that no board key answers them), Shift dropped
// for a letter.
QKeyCombination TypedCombination(const QKeyEvent& event);

} // namespace board::ui
