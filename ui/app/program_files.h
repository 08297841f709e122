// The disk side of opening and saving, and its words: which kind a file is,
// reading it whole (files/disk_file.h: a regular file only, no larger than
// the readers take) and replacing it whole (the old file stays byte for byte
// until the new one is complete on disk), and every failure said in Russian
// from the system's errno (the sentences are words/disk_words.h's). What the
// bytes mean is the readers' and writers' business (files/); what the board
// does with them, the shell's.
//
// Which kind a file is, and its reader and writer, are the table of
// files/file_kinds.h: a program (.hex, .ihx), key presses (.txt), a whole
// board (.p580) or a task (.p580task, shown beside the board, the board
// untouched); a name without a known extension is known by its first line.
//
// Paths are the system's bytes (std::string), as the command line gives them,
// so that a name which is not valid UTF-8 still opens; a name is shown
// through the local 8-bit encoding, and a long one shortened in the middle.
#pragma once

#include "files/board_file.h"
#include "files/disk_file.h"
#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "keypad/key_press.h"
#include "tasks/task.h"

#include <QString>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace board::ui {

using files::FileKind;

// What an opened file held, checked whole: a program (Intel HEX), key
// presses, a whole board, or a task.
using OpenedFile = std::variant<files::Program, std::vector<board::Press>,
                                std::unique_ptr<board::Board>, tasks::Task>;

// Reads and checks the file; the refusal is one Russian sentence that names
// the file, and the file's line where the fault is.
std::variant<OpenedFile, QString> ReadFile(const std::string& path,
                                           const files::InjectedFault* fault = nullptr);

// What a save came to: whether the file now holds the text, and what to tell
// the student (why it was not saved; or, saved, a caution).
struct SaveResult {
    bool saved = false;
    QString words; // empty when saved without a word to say
};

// Writes `text` to `path` as a whole, or leaves what stood there.
SaveResult WriteFile(const std::string& path, const std::string& text,
                     const files::InjectedFault* fault = nullptr);

// The sentence for a failure of the disk, reading or saving `path`.
QString ReadFailureText(const std::string& path, const files::DiskFailure& failure);
QString SaveFailureText(const std::string& path, const files::DiskFailure& failure);

// The system's reason for an errno, in Russian words: "на диске нет места";
// an errno without words of its own as "системная ошибка номер 1234".
QString SystemReason(int error);

// The name a path ends in, as the student reads it: «prog.hex»; a name of
// more than 60 characters keeps its start and its end around "…".
QString ShownName(const std::string& path);
QString Named(const std::string& path);

// The kind a file is saved as: by its extension, a board for .p580 and a
// program otherwise.
FileKind SavedKindOf(const std::string& path);
// Whether the file's extension is .txt (key presses, never saved into).
bool IsKeysFile(const std::string& path);

// Between the file dialogs' names and the system's bytes.
std::string PathOf(const QString& name);
QString NameOf(const std::string& path);

// The file dialogs' filters: everything the program opens, and tasks alone.
QString OpenFilters();
QString TaskFilters();
QString SaveFilters();
// The extension of the save filter chosen ("hex" or "p580").
QString ExtensionOfFilter(const QString& filter);

} // namespace board::ui
