// What every reader of a file or a pasted text gives when it refuses: where
// the first thing it could not take stands, and why, in one Russian sentence
// the window shows as it is. A reader refuses a text as a whole: nothing of a
// refused text reaches the board.
//
//   line    1-based line of the text; 0 when the refusal is about the whole
//           text (too long, empty) or, for a writer, about the board
//   column  1-based place in that line, counted in characters (UTF-8 code
//           points, as an editor counts them); 0 when no single place is wrong
//   message the whole sentence, place included: "Строка 3, позиция 12: ..."
//
// Numbers in messages are written as the board writes them: addresses and
// bytes in hexadecimal with a trailing h ("0FA00h", "3Eh"), counts and line
// numbers in decimal.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace board::files {

struct FileError {
    int line = 0;
    int column = 0;
    std::string message;

    bool operator==(const FileError&) const = default;
};

// The longest text any reader takes, in bytes: 2 MiB. A saved board with all
// 32768 listing rows and every memory cell written, or a 64000-byte program
// in one-byte Intel HEX records, stays well below it. The window refuses a
// longer file before reading it whole; the readers refuse a longer text too.
inline constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

// What a reader or writer gives: its result, or the refusal.
//
//   OrError<Program> read = ReadIntelHex(text);
//   if (const FileError* error = std::get_if<FileError>(&read)) ... show error->message
template <class T> using OrError = std::variant<T, FileError>;

} // namespace board::files
