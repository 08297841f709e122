// What screen readers find in the menus: each command of a menu with its
// keyboard shortcut.
//
// A menu item's key binding reaches a screen reader in three parts separated
// by ";": the letter that picks it in its open menu, the way to it from the
// menu bar, and its shortcut. Orca says the last after the item's name
// ("Открыть… Ctrl+O"). Qt's own menu item gives the shortcut alone, which
// Orca takes for the first part and never says; so an item whose action has
// shortcuts is offered here instead, with the three parts:
//
//   "О;Alt+Ф, О;Ctrl+O"               Файл → Открыть…
//   "П;Alt+П, П;Ctrl+Shift+Z, Ctrl+Y"  Правка → Повторить (both shortcuts)
//
// Everything else of the item (name, role, states, place, the action that
// runs it) is what Qt's own menu item offers. Items without a shortcut,
// separators and the menu bar's titles stay Qt's.
#pragma once

#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

namespace board::ui {

// The three parts of the key binding of an action in `menu`.
QStringList MenuKeyBinding(const QMenu& menu, const QAction& action);

// Opens the first menu of `bar` at its first command, with the bar in its
// keyboard mode, as the first title's own key (Alt and its letter) does. In that
// mode the bar holds the keyboard while its menus are open, so moving to
// the next menu with Left or Right tells a screen reader that menu's
// command, and not the control the keyboard was on before (which Qt gives
// the keyboard back to, and announces, between two menus otherwise). Closing
// the menus gives the keyboard back to that control.
void OpenMenusByKeyboard(QMenuBar& bar);

// Installs the menus' accessibility; call once after the QApplication.
void InstallMenuAccessibility();

} // namespace board::ui
