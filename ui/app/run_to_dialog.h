// "Выполнить до адреса…": a small dialog that takes the address a run of
// "ПУСК" goes to (1 to 4 hex digits of an address with a memory cell) and
// the most presses it may make (1 to 10 000 000), which F5 then uses too. An address without a cell
// is refused in the dialog, with a message, and the dialog stays open.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace board::ui {

class RunToDialog final : public QDialog {
public:
    RunToDialog(QWidget* parent, int limit);

    // The address and the limit taken; nothing until OK with an address
    // that has a cell.
    std::optional<int> Address() const { return address_; }
    int Limit() const;

    QLineEdit* AddressField() const { return field_; }
    QLabel* Message() const { return message_; }

    void accept() override;

private:
    QLineEdit* field_ = nullptr;
    QSpinBox* limit_ = nullptr;
    QLabel* message_ = nullptr;
    std::optional<int> address_;
};

} // namespace board::ui
