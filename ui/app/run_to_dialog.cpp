#include "ui/app/run_to_dialog.h"

#include "keypad/step_run.h"
#include "machine/machine_state.h"
#include "ui/board/panel_look.h"
#include "words/run_words.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace board::ui {

RunToDialog::RunToDialog(QWidget* parent, int limit) : QDialog(parent) {
    setWindowTitle(Utf8(words::run::kRunToTitle));
    field_ = new QLineEdit(this);
    field_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{1,4}")), field_));
    limit_ = new QSpinBox(this);
    limit_->setRange(1, RunRule::kLargestLimit);
    limit_->setValue(limit);
    limit_->setGroupSeparatorShown(false);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(words::run::kRunToRun));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(words::run::kRunToCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(Utf8(words::run::kRunToAddress), field_);
    form->addRow(Utf8(words::run::kRunToLimit), limit_);
    form->addRow(message_);
    form->addRow(buttons);
}

int RunToDialog::Limit() const {
    return limit_->value();
}

// An address without a memory cell is said in the dialog, which stays. The
// keyboard stays in the field, its text as it was, and the reason becomes
// the field's description: a screen reader says a new description of the
// control it is on at once, where a new selection would be said instead.
// Said again on each Enter, as the description is cleared first.
void RunToDialog::accept() {
    bool ok = false;
    const int address = field_->text().toInt(&ok, 16);
    if (!ok || !MemoryCells::HasCell(address)) {
        message_->setText(Utf8(words::run::NoCellForTarget(field_->text().toStdString())));
        message_->setAccessibleName(message_->text());
        message_->show();
        field_->setFocus();
        field_->setAccessibleDescription(QString());
        field_->setAccessibleDescription(message_->text());
        return;
    }
    address_ = address;
    QDialog::accept();
}

} // namespace board::ui
