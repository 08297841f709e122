// Every kind of file the program knows, in one table: its extensions, its
// MIME type, the start its text is known by, the reader that takes it and
// the writer that saves a board as it. Opening, saving, a drop, the command
// line, the teacher's check of a class and the file dialogs' filters all ask
// this table; the package's MIME types (packaging/mime-types.xml) and the
// desktop entry's MimeType list are checked against it by a test.
//
//   kind     extensions  MIME type                        first line         reader, writer
//                                                                                (a solution: *)
//   Program  .hex .ihx   application/x-ihex               ":" (a record)     intel_hex.h *
//   Keys     .txt        text/plain                       —                  keypad_text.h, none
//   Board    .p580       application/x-pramiton580-board  pramiton580-board  board_file.h *
//   Task     .p580task   application/x-pramiton580-task   pramiton580-task   tasks/task_file.h,
//                                                                            none
//   Source   .asm        text/x-asm                       — (mnemonics)      files/assembler.h *
//
// A source is a program too: read, it is the program its statements write;
// saved, the program keyed on the board written back as statements.
//
// A name's extension decides; a name without a known extension is known by
// its text's first line, else as a source when a line of it holds a mnemonic
// or a directive; anything else is read as key presses. A task is the
// teacher's, read by the task room above this one (tasks/task_file.h), so its
// row names no reader here: the shell hands a task to that reader.
#pragma once

#include "files/file_error.h"
#include "files/intel_hex.h"
#include "keypad/key_press.h"
#include "machine/board.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace board::files {

// The first line of a task file, as the table knows a task by it.
inline constexpr std::string_view kTaskFileMagic = "pramiton580-task";

enum class FileKind : uint8_t { Program, Keys, Board, Task, Source };

// What a file held, read whole and checked: a program (Intel HEX), key
// presses, or a whole board.
using Opened = std::variant<Program, std::vector<Press>, std::unique_ptr<Board>>;

struct FileKindFacts {
    FileKind kind;
    std::array<std::string_view, 2> extensions; // without the dot; the first is the one saved
    std::string_view mime;
    std::string_view firstLine; // what the text begins with; empty: no such start
    // Reads a file's text as this kind, or says why not (line and column);
    // none for a task (above).
    OrError<Opened> (*read)(std::string_view text);
    // Writes a board as this kind; none for the kinds the program never saves.
    OrError<std::string> (*write)(const Board& board);
    // Whether a student's work or a teacher's solution may come as this kind,
    // for the check of a class and the filling of a task: a board made from
    // what the reader gives.
    bool solution;

    std::span<const std::string_view> Extensions() const;
    // "*.hex *.ihx", as file dialogs and MIME globs write them.
    std::string Globs() const;
};

extern const std::array<FileKindFacts, 5> kFileKinds;

const FileKindFacts& FactsOf(FileKind kind);

// The kind a file's name says by its extension, if it says one.
std::optional<FileKind> KindOfName(std::string_view name);
// The kind of a file: by its name's extension, else by its text's first line
// (a byte-order mark before it is passed over), else key presses.
FileKind KindOf(std::string_view name, std::string_view text);

// The program a file holds that is no board: a source where the kind says
// so, Intel HEX otherwise.
OrError<Program> ReadProgramText(std::string_view name, std::string_view text);

// A source's reader and writer, for the Source row: the program a source
// writes, or its first faults (files/assembler.h: RefusalOf); the keyed
// program as a source. Defined beside the assembler (files/assembler.cpp).
OrError<Program> ReadSourceText(std::string_view text);
OrError<std::string> WriteSourceText(const MachineState& m);

} // namespace board::files
