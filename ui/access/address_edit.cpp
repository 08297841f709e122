#include "ui/access/address_edit.h"

#include <QFocusEvent>
#include <QMetaObject>

namespace board::ui {

void AddressEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Given as a focus of no particular kind, the line edit leaves its text
    // as it is; the selection follows once the focus has been announced.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

} // namespace board::ui
