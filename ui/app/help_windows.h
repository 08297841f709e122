// Справка: the students' guide inside the program, the list of keyboard keys,
// and what the program is. The guide is the same text as docs/guide.ru.md,
// compiled into the program; the key list is made from the key column of the
// control table and the table of commands, the same source the tooltips, the
// key bindings for screen readers and the guide's own key table come from.
#pragma once

#include <QString>

class QWidget;

namespace board::ui {

// A window of its own with the guide, its tables and links; made on first
// use by the caller and kept.
QWidget* MakeGuideWindow(QWidget* parent);

// A window of its own listing every keyboard key of the board and of the
// commands.
QWidget* MakeKeysWindow(QWidget* parent);

// The keyboard keys as Markdown tables: the board's keys, then the commands'.
// The guide and the README hold this text between the markers
// "<!-- keys:begin -->" and "<!-- keys:end -->"; a test compares them.
QString KeyTablesMarkdown();

// The program's name, version, licences and where its guide is installed.
void ShowAboutBox(QWidget* parent);

} // namespace board::ui
