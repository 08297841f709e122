// What the three readers share: walking a text line by line, telling where a
// character stands in its line, naming a character in a message, reading hex
// digits, and the refusals every reader makes the same way.
//
// A line ends at LF; a CR right before the LF belongs to the line end, so
// texts saved on Windows read like any other. A last line without LF is a
// line too; an LF at the very end does not start another one. A lone CR
// stays in its line, where the reader meets it as a character it does not
// take.
#pragma once

#include "files/file_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// The character at `offset` as a message names it: «G», «Ж», «пробел»,
// «табуляция»; a byte that is not a printable character, or that begins no
// whole UTF-8 character, as "байт 0C3h"; an invisible character by its code,
// "невидимый символ U+00A0".
std::string CharacterAt(std::string_view line, std::size_t offset);

// A piece of a file's text as a message quotes it, so that a message stays
// short whatever the file holds: the text whole when it is at most
// kQuotedCharacters characters of visible text (spaces count as visible);
// otherwise its start, up to that many characters and before the first
// character that cannot be shown (a control character, a line end, a byte of
// no UTF-8 character), with "…" for the rest: "ABCDEF…". Quoted puts it in
// guillemets: «ABCDEF…».
inline constexpr int kQuotedCharacters = 40;
std::string Excerpt(std::string_view text);
std::string Quoted(std::string_view text);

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

// Refusals in the one form all readers use (the place's words are the
// phrasebook's, words/file_words.h):
//   ErrorAt      "Строка 3, позиция 12: " + what
//   ErrorInLine  "Строка 3: " + what
//   ErrorOfText  what, about the whole text
FileError ErrorAt(int line, int column, std::string_view what);
FileError ErrorInLine(int line, std::string_view what);
FileError ErrorOfText(std::string_view what);

// A line a reader is at, for the refusals that point into it.
struct LineBeingRead {
    int number = 0;
    std::string_view text;

    // ErrorAt the column of the byte at `offset`.
    FileError Refuse(std::size_t offset, std::string_view what) const;
    // Refuses the word of the line that begins at `offset`; a character in
    // it that cannot be shown (a control character, a byte of no UTF-8
    // character) is named instead: "непонятный символ: байт 0Ch.".
    FileError RefuseWord(std::string_view word, std::size_t offset, std::string_view what) const;
};

// Refuses a text longer than kMaxFileBytes, before any of it is read.
std::optional<FileError> RefusalOfLength(std::string_view text);

} // namespace board::files
