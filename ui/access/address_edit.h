// A field that takes an address typed in hex: "Перейти к адресу" in the
// memory window, the address of "Выполнить до адреса…".
//
// Reached by Tab, Shift+Tab or its letter, a line edit selects its text as it
// takes the keyboard, before the keyboard's move is announced. A screen
// reader then hears the selection of a field it has not been told of: it
// follows the selection there and reads it ("0801 выделен", and again, cut
// short, as the focus arrives where it already is), and never names the
// field. This field selects its whole text once, just after it is announced:
// first its name, then what it holds, selected, so that a new address typed
// replaces it.
#pragma once

#include <QLineEdit>

namespace board::ui {

class AddressEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace board::ui
