// The disk side of opening and saving: which kind a file is, reading it whole
// only when it is no larger than the readers take, and writing it through
// QSaveFile, so that a save either replaces the old file whole or leaves it
// as it was. What the bytes mean is the readers' and writers' business
// (files/); what the board does with them, the shell's.
//
//   kind      extension    holds
//   Program   .hex .ihx    Intel HEX: the cells "ЗП" wrote
//   Keys      .txt         key presses or hex bytes, as a paste reads them
//   Board     .p580        the whole board
//
// A file whose extension says nothing is known by its first line: a board
// file begins with "pramiton580-board", Intel HEX with ':'; anything else is
// read as key presses.
#pragma once

#include "files/board_file.h"
#include "files/intel_hex.h"
#include "keypad/key_press.h"

#include <QString>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace board::ui {

enum class FileKind : uint8_t { Program, Keys, Board };

// What an opened file held, checked whole: a program (Intel HEX), key
// presses, or a whole board.
using OpenedFile =
    std::variant<files::Program, std::vector<board::Press>, std::unique_ptr<board::Board>>;

// Reads and checks the file; the refusal is one Russian sentence that names
// the file's line where the fault is.
std::variant<OpenedFile, QString> ReadFile(const QString& path);

// Writes `text` to `path` as a whole; the refusal, or an empty text.
QString WriteFile(const QString& path, const std::string& text);

// The kind a file is saved as: by its extension, a board for .p580 and a
// program otherwise.
FileKind SavedKindOf(const QString& path);

// The file dialogs' filters.
QString OpenFilters();
QString SaveFilters();
// The extension of the save filter chosen ("hex" or "p580").
QString ExtensionOfFilter(const QString& filter);

} // namespace board::ui
