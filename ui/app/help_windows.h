// Справка: the students' guide inside the program, the list of keyboard keys,
// and what the program is. The guide is the same text as docs/guide.ru.md,
// compiled into the program; the key list is made from the key column of the
// control table and the table of commands, the same source the tooltips, the
// key bindings for screen readers and the guide's own key table come from.
#pragma once

#include <QString>

class QWidget;

namespace board::ui {

// A window of its own with the guide and its tables; made on first use by
// the caller and kept. Its headings are listed beside the text ("Содержание");
// the text has a caret that the arrows move (ui/access/help_text.h), H and Shift+H go
// to the next and previous heading and the window says which. Escape or
// Ctrl+W closes it.
//
//   +-------------------+-------------------------------------------+
//   | Содержание        | Руководство (text, caret)                 |
//   |  Передняя панель  |                                           |
//   |   Клавиши ...     |                                           |
//   +-------------------+-------------------------------------------+
//   | H — следующий заголовок, Shift+H — предыдущий; ... Esc — закрыть |
//   +---------------------------------------------------------------+
QWidget* MakeGuideWindow(QWidget* parent);

// A window of the same kind listing every keyboard key of the board and of
// the commands.
QWidget* MakeKeysWindow(QWidget* parent);

// What a help window last said to a screen reader: the heading H or Shift+H
// went to ("Передняя панель, заголовок 2"), or that there was none.
QString HeardInHelp(QWidget* window);

// The keyboard keys as Markdown tables: the board's keys, then the commands'.
// The guide and the README hold this text between the markers
// "<!-- keys:begin -->" and "<!-- keys:end -->"; a test compares them.
QString KeyTablesMarkdown();

// The program's name, version, licences and where its guide is installed.
void ShowAboutBox(QWidget* parent);

} // namespace board::ui
