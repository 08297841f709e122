// What the program says about the computer's keyboard: the keys that press
// a key of the board, as the tooltips and the key tables write them and as a
// screen reader is given them; a key that presses nothing; and the commands
// that had nothing to do.
//
//   SpokenKey(".")              "точка"   a lone punctuation key by its name,
//                                         which a screen reader would read as
//                                         punctuation, not as a key
//   KeysOnTheBoard("., Ю", "Num ., Num ,")
//                               "Клавиатура: ., Ю; цифровой блок: Num ., Num ,"
//   NoSuchKey()                 "Нет такой клавиши."
//   NothingToCopy()             "Копировать нечего: в листинге нет строк."
//   Copied(3)                   "Скопировано строк листинга: 3."
//
// The number pad presses the board's keys too, but a screen reader may keep
// it for itself (Orca's desktop layout reviews the screen with it, even with
// Num Lock on), so a key's main keyboard keys always come first and are the
// only ones given to a screen reader.
#pragma once

#include <string>
#include <string_view>

namespace board::words {

// A key of the keyboard as a screen reader is to say it: a punctuation key
// by its name, any other key as it is written ("Ю", "Enter", "Ctrl+R").
std::string_view SpokenKey(std::string_view key);

// The end of a board key's tooltip: its main keyboard keys, then its number
// pad keys when it has some. Both lists are written as the key tables write
// them, joined by ", ".
std::string KeysOnTheBoard(std::string_view mainKeys, std::string_view keypadKeys);

// A key typed on the board that presses no key of the board and runs no
// command.
std::string NoSuchKey();

// Правка → Копировать with no row of the listing to copy, and with `rows`
// rows copied.
std::string NothingToCopy();
std::string Copied(int rows);

} // namespace board::words
