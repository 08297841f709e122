#include "ui/board/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace board::ui {

namespace {

// The announcer as a screen reader meets it: a notification whose name is
// the sentence.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->Said();
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* AnnouncerInterface(const QString& /*className*/, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerInterface);
        return true;
    }();
    static_cast<void>(installed);
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

// The notification shows again with its new name: hidden first, so that
// every sentence is a showing of its own, a repeated one too.
void Announcer::Say(const QString& sentence) {
    said_ = sentence;
    if (sentence.isEmpty()) return;
    hide();
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    show();
    raise();
}

} // namespace board::ui
