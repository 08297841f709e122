/*
 * Answers Qt's requests for an accessible object of a QAction and opens a menu bar as if by key.
 * MenuInterfaces, the installed factory, wraps a fitting command in a MenuItemAccessible and
 * returns null for other objects, which leaves them to Qt. The wrapper keeps no copy of the
 * command's text or state: each query reads the live menu and action, and key bindings are put
 * together by MenuKeyBinding. OpenMenusByKeyboard works apart from this, first by a sent key
 * press, then by activating the menu directly.
 */
#include "ui/access/menu_accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace board::ui {

namespace {

// The letter marked with "&" in a menu's or a command's text, if any.
QString MarkedLetter(const QString& text) {
    // Stops one short of the end so that text[i + 1] exists; a lone "&" at the very end marks
    // nothing. In "A && &b" the pair is jumped over and the result is "B".
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toUpper();
        ++i; // "&&" is an "&" shown
    }
    return {};
}

QString Stripped(QString text) {
    // The pairs are set aside first, or removing the single marks would take them too: "A && &b"
    // becomes "A \x01 &b", then "A \x01 b", then "A & b".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// A command of an open menu, with its shortcut in its key binding.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ != nullptr && action_ != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: return Stripped(action_->text());
        case QAccessible::Description: return action_->statusTip();
        case QAccessible::Help: return action_->whatsThis();
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // The geometry is in the menu's own coordinates, while an accessible rect is in screen
        // coordinates; only the corner needs mapping.
        const QRect place = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A visible command of a closed menu still counts as invisible.
        state.invisible = !menu_->isVisible() || !action_->isVisible();
        state.focusable = true;
        // An action has no keyboard focus of its own, so the menu's highlighted command is
        // reported as the focused one.
        state.focused = menu_->activeAction() == action_;
        state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        state.disabled = !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (isValid() && action_->isEnabled()) return {pressAction()};
        return {};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !action_->isEnabled() || name != pressAction()) return;
        // As a click does: the menus close, then the command runs.
        for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
             popup = QApplication::activePopupWidget())
            popup->close();
        action_->trigger();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        // Unlike actionNames, this answers for a disabled command too, so its keys can still be
        // read.
        if (!isValid() || name != pressAction()) return {};
        return MenuKeyBinding(*menu_, *action_);
    }

private:
    // Both pointers turn null when their object is destroyed, which may happen while this
    // interface is still held; isValid then fails and the queries give empty answers.
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

QAccessibleInterface* MenuInterfaces(const QString& /*className*/, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr || action->menu() != nullptr || action->isSeparator() ||
        action->shortcuts().isEmpty())
        return nullptr;
    // An action may sit in several places, such as a toolbar and a menu. The first menu found
    // becomes the one for its place, state and key path; an action in no menu gets null.
    for (QObject* place : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(place)) return new MenuItemAccessible(menu, action);
    return nullptr;
}

} // namespace

QStringList MenuKeyBinding(const QMenu& menu, const QAction& action) {
    const QString letter = MarkedLetter(action.text());
    const QString menuLetter = MarkedLetter(menu.title());
    QString path;
    if (!menuLetter.isEmpty() && !letter.isEmpty())
        path = QStringLiteral("Alt+%1, %2").arg(menuLetter, letter);
    QStringList shortcuts;
    for (const QKeySequence& key : action.shortcuts())
        shortcuts << key.toString(QKeySequence::NativeText);
    // Always three entries, so the shortcuts stay third even when the letters are missing: "&Open"
    // in "&File" with Ctrl+O gives "O", "Alt+F, O", "Ctrl+O"; without marks the first two are
    // empty.
    return {letter, path, shortcuts.join(QStringLiteral(", "))};
}

void OpenMenusByKeyboard(QMenuBar& bar) {
    const QList<QAction*> titles = bar.actions();
    if (titles.isEmpty()) return;
    QAction* first = titles.constFirst();
    // The first title's own key (Alt and its marked letter), typed where the
    // keyboard is: the bar opens that menu at its first command and takes
    // the keyboard, remembering the control that had it.
    const QKeySequence mnemonic = QKeySequence::mnemonic(first->text());
    if (!mnemonic.isEmpty()) {
        const QKeyCombination key = mnemonic[0];
        QWidget* typedInto = QApplication::focusWidget();
        if (typedInto == nullptr) typedInto = bar.window();
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        QString(QChar(char16_t(key.key()))).toLower());
        // Delivered before the call returns, so the next line can already see whether the bar
        // reacted.
        QCoreApplication::sendEvent(typedInto, &press);
        if (bar.hasFocus() && QApplication::activePopupWidget() == first->menu()) return;
    }
    // A title without a marked letter, or a style whose bar takes no
    // keyboard: the menu opened directly.
    bar.setActiveAction(first);
    // constFirst needs a list that is not empty, hence the check for a title without a menu or
    // with an empty one.
    if (first->menu() != nullptr && !first->menu()->actions().isEmpty())
        first->menu()->setActiveAction(first->menu()->actions().constFirst());
}

void InstallMenuAccessibility() {
    // A static local is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(MenuInterfaces);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace board::ui
