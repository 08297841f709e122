// What the readers share: walking a text line by line, telling where a
// character stands in its line and what it is, reading hex digits, and the
// refusals every reader makes the same way, as data (files/file_error.h).
//
// A line ends at LF; a CR right before the LF belongs to the line end, so
// texts saved on Windows read like any other. A last line without LF is a
// line too; an LF at the very end does not start another one. A lone CR
// stays in its line, where the reader meets it as a character it does not
// take.
#pragma once

#include "files/file_error.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace board::files {

class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}

    // Moves to the next line; false when the text has no more.
    bool Next();
    // 1-based number of the current line.
    int Number() const { return number_; }
    // The current line without its end.
    std::string_view Line() const { return line_; }

private:
    std::string_view rest_;
    std::string_view line_;
    int number_ = 0;
    bool done_ = false;
};

// The text without a leading UTF-8 byte-order mark, which some editors put
// at the start of a file.
std::string_view WithoutByteOrderMark(std::string_view text);

// The line without the spaces and tabs at its end.
std::string_view TrimEnd(std::string_view line);

// Spaces and tabs part the words of a line.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A word of a line and where it begins.
struct LineWord {
    std::string_view text;
    std::size_t at = 0;
};

// The words of a line from `from` on.
std::vector<LineWord> WordsOf(std::string_view line, std::size_t from = 0);

// The 1-based column of the byte at `offset`, in characters: UTF-8
// continuation bytes do not count. An offset at the end of the line gives the
// column just past its last character.
int ColumnOf(std::string_view line, std::size_t offset);

// A character as a refusal names it: the end of the line, a space, a tab, a
// byte that is not a printable character or that begins no whole UTF-8
// character (`code` the byte), a carriage return on its own, an invisible
// character (`code` its code point), or a character that shows (`text`).
enum class CharacterKind : std::uint8_t {
    EndOfLine,
    Space,
    Tab,
    Byte,
    LoneCarriageReturn,
    Invisible,
    Shown,
};

struct Character {
    CharacterKind kind = CharacterKind::EndOfLine;
    std::uint32_t code = 0;
    std::string text;
};

// The bytes of the character at `offset`: the whole UTF-8 character, one byte
// when the bytes there begin none, nothing at the end of the line. A refusal
// about a character keeps these bytes as its piece.
std::string_view CharacterPieceAt(std::string_view line, std::size_t offset);

// The character a piece cut by CharacterPieceAt holds, and the character at
// `offset` of a line.
Character CharacterOf(std::string_view piece);
Character CharacterAt(std::string_view line, std::size_t offset);

// A piece of a file's text as a refusal quotes it, so that a sentence stays
// short whatever the file holds: the text whole when it is at most
// kQuotedCharacters characters of visible text (spaces count as visible);
// otherwise its start, up to that many characters and before the first
// character that cannot be shown (a control character, a line end, a byte of
// no UTF-8 character), with "…" for the rest: "ABCDEF…".
inline constexpr int kQuotedCharacters = 40;
std::string Excerpt(std::string_view text);

// The length in bytes of the well-formed UTF-8 character at `offset`, or 0
// for a byte that begins none.
std::size_t CharacterLengthAt(std::string_view text, std::size_t offset);

// The offset of the first byte in `text` that is not part of a visible,
// well-formed UTF-8 character (spaces and tabs count as visible), or npos.
std::size_t FirstUnreadable(std::string_view text);

// The value of one hexadecimal digit, upper or lower case; -1 for any other
// character.
int HexValue(char c);

// Appends the lowest `digits` hex digits of `value`, upper case, the highest
// first: AppendHex(text, 0x800, 4) appends "0800".
void AppendHex(std::string& text, unsigned value, int digits);

// The value of exactly `digits` hexadecimal digits at the start of `text`, or
// nothing when the text is shorter or any of them is not a hex digit.
std::optional<int> HexNumber(std::string_view text, std::size_t digits);

// What every reader refuses alike, whatever the text is.
//
//   problem        piece                 numbers
//   Unreadable     the character         -
//   TooLong        -                     the text's size in bytes
//   NoCellAt       -                     the address
//   NoCellForByte  -                     the address a byte would land on
enum class TextProblem : std::uint8_t {
    Unreadable,    // a character no reader takes, in a word it refuses
    TooLong,       // a text longer than kMaxFileBytes
    NoCellAt,      // an address with no memory cell
    NoCellForByte, // a byte that would land where there is no cell
};
constexpr Reader ReaderOf(TextProblem) {
    return Reader::Text;
}

// What a refusal's sentence uses besides its kind and place.
struct Details {
    std::string piece;
    std::vector<long long> numbers;
    std::vector<std::string> names;
};
// A refusal that quotes a piece of the text, or holds numbers.
inline Details Quoting(std::string_view piece) {
    return {std::string(piece), {}, {}};
}
inline Details WithNumbers(std::vector<long long> numbers) {
    return {{}, std::move(numbers), {}};
}

// A value of some reader's problem enum; ReaderOf, declared beside each enum,
// tells whose.
template <class Kind>
concept Problem = std::is_enum_v<Kind> && requires(Kind kind) {
    { ReaderOf(kind) } -> std::same_as<Reader>;
};

// A refusal of `problem` at a place.
template <Problem Kind>
FileError Refusal(Kind problem, int line, int column, Details details = {}) {
    return {line,
            column,
            ReaderOf(problem),
            static_cast<int>(problem),
            std::move(details.piece),
            std::move(details.names),
            std::move(details.numbers)};
}

// A line a reader is at, for the refusals that point into it.
struct LineBeingRead {
    int number = 0;
    std::string_view text;

    // A refusal at the column of the byte at `offset`.
    template <Problem Kind>
    FileError Refuse(std::size_t offset, Kind problem, Details details = {}) const {
        return Refusal(problem, number, ColumnOf(text, offset), std::move(details));
    }

    // Refuses the word of the line that begins at `offset`; a character in
    // it that cannot be shown (a control character, a byte of no UTF-8
    // character) is refused instead, as TextProblem::Unreadable.
    template <Problem Kind>
    FileError RefuseWord(std::string_view word, std::size_t offset, Kind problem,
                         Details details = {}) const {
        if (auto unshown = UnshownIn(word, offset)) return *unshown;
        return Refuse(offset, problem, std::move(details));
    }

    // The refusal of the first character of the word at `offset` that
    // cannot be shown, or nothing when it shows whole.
    std::optional<FileError> UnshownIn(std::string_view word, std::size_t offset) const;

    // Transitional, for the task file's reader, which still makes its own
    // sentences: a refusal whose piece is the sentence, said after the place.
    FileError Refuse(std::size_t offset, std::string_view sentence) const;
};

// Transitional, for the task file's reader, which still makes its own
// sentences (Reader::Phrased): the sentence as the piece, with the line and
// column the phrasebook puts before it; ErrorOfText has no place.
FileError ErrorAt(int line, int column, std::string_view sentence);
FileError ErrorInLine(int line, std::string_view sentence);
FileError ErrorOfText(std::string_view sentence);

// Refuses a text longer than kMaxFileBytes, before any of it is read.
std::optional<FileError> RefusalOfLength(std::string_view text);

} // namespace board::files
