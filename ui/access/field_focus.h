// What a screen reader hears as the keyboard comes to a text field.
//
// Reached by Tab, Shift+Tab or its label's letter, a line edit selects its
// text as it takes the keyboard, before the keyboard's move is announced. A
// screen reader then hears the selection of a field it has not been told of:
// it follows the selection there and reads it ("count-down.hex выделен", and
// again, cut short, as the focus arrives where it already is), and never
// names the field. With this installed, every line edit of the program,
// those of Qt's own file dialogs among them (a desktop's own dialog is not
// Qt's), takes the keyboard with its text as it is and selects the whole
// text once, just after the move is announced: first the field's name, then
// what it holds, selected, so that a new text typed replaces it as before.
#pragma once

namespace board::ui {

// Installs it for the whole application; call after the QApplication. Once
// is enough, and more is harmless.
void InstallFieldFocusAccessibility();

} // namespace board::ui
