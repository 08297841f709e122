// What the program around the board says: its title, the questions before
// leaving work unsaved, opening, saving and pasting, the file dialogs' names
// and filters. The disk's own failures are disk_words.h's; what a run of
// presses came to, spoken_words.h's.
//
// A file's name comes in as the window shows it, in guillemets already
// («prog.hex»).
#pragma once

#include <string>
#include <string_view>

namespace board::words::shell {

// The program's name, the title of its window and of its messages.
std::string ProgramName();
// The window's title with the file's shown name, "prog.hex — Прамитон-580";
// the name of a board not yet saved, "Без имени".
std::string TitleWith(std::string_view name);
std::string Untitled();

// A file named on the command line and refused, on the error output.
std::string CommandLineRefusal(std::string_view path, std::string_view why);

// The questions before leaving a board with bytes no file holds: closing
// the window; opening `opening`. `named` is the board's file, empty when
// it has none.
std::string QuitQuestion(std::string_view named);
std::string OpenQuestion(std::string_view named, std::string_view opening);
// The question's answers.
std::string SaveAnswer();
std::string DiscardAnswer();
std::string CancelAnswer();
// The one button of a message and of "О программе", in Russian where Qt's
// own says "OK".
std::string CloseAnswer();

// The file dialogs' titles and filters.
std::string OpenTitle();
std::string SaveAsTitle();
std::string OpenTaskTitle();
// A filter of the file dialogs: a kind's name and its globs ("*.hex *.ihx"),
// which the table of file kinds gives (files/file_kinds.h).
std::string Filter(std::string_view name, std::string_view globs);
// The names of the kinds, in the order of the table: a program, key
// presses, a whole board, a task; and of them all.
std::string KindName(int kind);
std::string AnyKnownKindsName();
std::string AllFilesFilter();

// A file a reader refused (the reader's sentence after it).
std::string FileRefused(std::string_view named, std::string_view why);
// A program longer than the listing's room, keyed in parts: its bytes, the
// rows that were left, and how many times "СБРОС" was pressed between.
std::string KeyedInParts(int bytes, int rowsLeft, int resets);
// Saving: a writer's refusal; a text the program's own reader would refuse;
// saved.
std::string NotSavedBecause(std::string_view named, std::string_view why);
std::string NotSavedUnreadable(std::string_view named, std::string_view why);
std::string SavedTo(std::string_view named);
// A paste whose text a reader refused: nothing was pressed.
std::string PasteRefused(std::string_view why);

} // namespace board::words::shell
