#include "ui/access/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

namespace board::ui {

namespace {

// The watcher's name among the application's children, by which it is found
// installed already.
constexpr const char* kName = "fieldFocusAccessibility";

// Watches every object's events for a line edit taking the keyboard.
class FieldFocus final : public QObject {
public:
    explicit FieldFocus(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(kName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // (A window of the desktop is told of the focus too: not a control.)
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field != pending_) pending_ = nullptr; // the keyboard went elsewhere
        if (field == nullptr) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason) {
            // A field waiting for its window to be active: now it is.
            if (field == pending_) SelectSoon();
            return false;
        }
        // Given as a focus of no particular kind, the line edit leaves its
        // text as it is.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &plain);
        pending_ = field;
        SelectSoon();
        return true;
    }

private:
    // The move is announced once the focus event has been delivered, in a
    // window that is active; a window still opening announces it as it
    // becomes active, with a focus event of its own.
    void SelectSoon() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pending_ == nullptr || !pending_->hasFocus()) return;
                // A part selected before stays, as the line edit keeps it.
                if (!pending_->hasSelectedText()) pending_->selectAll();
                pending_ = nullptr;
            },
            Qt::QueuedConnection);
    }

    QPointer<QLineEdit> pending_;
};

} // namespace

void InstallFieldFocusAccessibility() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr ||
        application->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly) !=
            nullptr)
        return;
    application->installEventFilter(new FieldFocus(application)); // the application owns it
}

} // namespace board::ui
