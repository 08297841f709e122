// A screen reader in the test's own process. While it lives, Qt's
// accessibility is on, as a reader on the desktop turns it on, and it hears
// what the window announces: a change of name or description, the focus
// moving to a control or to a cell of a table, and the caret or the selection
// of a text moving, each with what the object said at that moment (and, for a
// selection, the text it then covered). Turning accessibility on takes
// Qt's private GUI interface (qt6-base-private-dev), as Qt's own accessibility tests do.
#pragma once

#include <QAccessible>

// Switching Qt's accessibility on as a screen reader on the desktop does.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <utility>
#include <vector>

namespace board::ui::testing {

class ScreenReader {
public:
    struct Heard {
        QAccessible::Event type;
        QObject* object; // the table for a cell; null for an LED, which is no widget
        QString name;
        QString description;
        QAccessible::Role role = QAccessible::NoRole;
        QString selected; // for a selection: the text it covers at that moment
    };

    ScreenReader() {
        Log().clear();
        previous_ = QAccessible::installUpdateHandler(&Listen);
        if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
    }
    ~ScreenReader() {
        if (QPlatformAccessibility* platform = Platform()) platform->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        Log().clear();
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // What was heard since the last call.
    static std::vector<Heard> Take() { return std::exchange(Log(), {}); }

private:
    static QPlatformAccessibility* Platform() {
        QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
        return platform != nullptr ? platform->accessibility() : nullptr;
    }
    static std::vector<Heard>& Log() {
        static std::vector<Heard> log;
        return log;
    }
    static void Listen(QAccessibleEvent* event) {
        const QAccessible::Event type = event->type();
        if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged &&
            type != QAccessible::Focus && type != QAccessible::TextCaretMoved &&
            type != QAccessible::TextSelectionChanged)
            return;
        QAccessibleInterface* said = event->accessibleInterface();
        QString selected;
        QAccessibleTextInterface* text = said != nullptr ? said->textInterface() : nullptr;
        if (type == QAccessible::TextSelectionChanged && text != nullptr &&
            text->selectionCount() > 0) {
            int start = 0;
            int end = 0;
            text->selection(0, &start, &end);
            selected = text->text(start, end);
        }
        Log().push_back({type, event->object(),
                         said != nullptr ? said->text(QAccessible::Name) : QString(),
                         said != nullptr ? said->text(QAccessible::Description) : QString(),
                         said != nullptr ? said->role() : QAccessible::NoRole, selected});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace board::ui::testing
