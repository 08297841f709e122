// What every reader of a file or a pasted text gives when it refuses: where
// the first thing it could not take stands, and what it was, as data. The
// phrasebook (words/file_words.h: Say) makes the one Russian sentence the
// window shows from it. A reader refuses a text as a whole: nothing of a
// refused text reaches the board.
//
//   line     1-based line of the text; 0 when the refusal is about the whole
//            text (too long, empty) or, for a writer, about the board
//   column   1-based place in that line, counted in characters (UTF-8 code
//            points, as an editor counts them); 0 when no single place is
//            wrong
//   reader   whose list of problems `problem` is from
//   problem  the value of that reader's own problem enum (files::HexProblem,
//            files::KeysProblem, ...)
//   piece    what is quoted from the text, raw: the phrasebook quotes it and
//            cuts it short
//   names    the names the sentence uses (a field, a register letter)
//   numbers  the numbers the sentence uses (addresses, counts, lines), in the
//            order the reader's enum lists for each problem
//   more     the next few faults, where the reader reports every fault of a
//   faults   text (a source): the window shows them too, and how many there
//            were in all
//
// The sentence puts the place first: "Строка 3, позиция 12: ...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace board::files {

enum class Reader : std::uint8_t {
    Text,      // what every reader refuses alike (files::TextProblem)
    IntelHex,  // files::HexProblem
    Keys,      // files::KeysProblem
    BoardFile, // files::BoardProblem
    Disk,      // reading or replacing a file on disk
    Task,      // the task file
    Source,    // a program's source text
    // Transitional, for a reader that still makes its own sentences: `piece`
    // holds its sentence, which the phrasebook says after the place as for
    // any other (files/text_lines.h: ErrorAt, ErrorInLine, ErrorOfText).
    Phrased,
};

struct FileError {
    int line = 0;
    int column = 0;
    Reader reader = Reader::Text;
    int problem = 0;
    std::string piece;
    std::vector<std::string> names;
    std::vector<long long> numbers;
    // A reader that finds every fault of a text (a source) puts the first in
    // the fields above, the next few here, and how many it found in all in
    // `faults`; the others find one and leave these empty and 0.
    std::vector<FileError> more = {};
    int faults = 0;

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
//   if (const FileError* error = std::get_if<FileError>(&read))
//       ... show words::file::Say(*error)
template <class T> using OrError = std::variant<T, FileError>;

} // namespace board::files
