/*
 * Splits text into lines and words, converts hex digits, and builds the errors that the readers
 * return. Positions are passed as byte offsets into a line, and ColumnOf turns them into columns
 * counted in characters for the messages. The UTF-8 decoder decides what a message may quote: a
 * character that cannot be shown is named by its code, and an excerpt stops before it. Lines are
 * views into the caller's text, so that text must outlive them.
 */
#include "files/text_lines.h"

#include "machine/hex_text.h"
#include "words/file_words.h"

#include <cstdint>

namespace board::files {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the UTF-8 character at `offset` and its length in bytes,
// or nothing when the bytes there are not one well-formed character.
std::optional<std::pair<std::uint32_t, std::size_t>> DecodeAt(std::string_view line,
                                                              std::size_t offset) {
    // `offset` must lie inside the line, since the first byte is read without a check.
    const auto lead = static_cast<unsigned char>(line[offset]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return std::pair<std::uint32_t, std::size_t>{lead, 1};
    // C0h and C1h could only begin an overlong two-byte form, so the range starts at C2h and the
    // overlong test below needs just the longer lengths.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // A character cut short by the end of the line is refused before the loop can read past it.
    if (offset + length > line.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(line[offset + i]);
        if (!IsContinuation(next)) return std::nullopt;
        // Each continuation byte adds six bits. For D0 90 the lead leaves 10h, and (10h << 6) |
        // 10h gives 410h, the Cyrillic А.
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and codes past U+10FFFF are not text.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    return std::pair<std::uint32_t, std::size_t>{code, length};
}

// Characters that show nothing on screen, so a message names them by code.
bool IsInvisible(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0xAD ||
           (code >= 0x2000 && code <= 0x200F) || (code >= 0x2028 && code <= 0x202F) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

std::string CodeOf(std::uint32_t code) {
    std::string text = "U+";
    // Short codes are padded to four digits, so ADh reads U+00AD; those above FFFFh take six.
    AppendHex(text, code, code > 0xFFFF ? 6 : 4);
    return text;
}

} // namespace

bool LineCursor::Next() {
    // A text that ends with LF gives no extra empty line, because nothing is left after it. The
    // number is not raised here, so after the loop it still names the last line, which
    // ReadIntelHex uses to report a missing end record.
    if (done_ || rest_.empty()) {
        done_ = true;
        return false;
    }
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
        line_ = rest_;
        rest_ = {};
    } else {
        line_ = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
    }
    // CR is dropped only as part of CR LF. One that ends the text with no LF after it stays in the
    // line.
    if (!line_.empty() && line_.back() == '\r' && end != std::string_view::npos)
        line_.remove_suffix(1);
    ++number_;
    return true;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

std::vector<LineWord> WordsOf(std::string_view line, std::size_t from) {
    std::vector<LineWord> words;
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // Blanks at the end of the line leave `begin` equal to `i`, and no empty word is added.
        // The offset kept is from the start of the line, not from `from`.
        if (i > begin) words.push_back({line.substr(begin, i - begin), begin});
    }
    return words;
}

std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

int ColumnOf(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        // Continuation bytes do not count, so a two-byte letter moves the column by one: in "Я:"
        // the colon is at offset 2 and column 2. An offset past the end gives the column just
        // after the last character.
        if (!IsContinuation(static_cast<unsigned char>(line[i]))) ++column;
    }
    return column;
}

std::string CharacterAt(std::string_view line, std::size_t offset) {
    namespace says = words::file;
    if (offset >= line.size()) return says::EndOfLine();
    const char c = line[offset];
    if (c == ' ') return says::SpaceCharacter();
    // Tab and, further down, CR are codes below 20h, so they must be tested before IsInvisible for
    // their own wording to be used.
    if (c == '\t') return says::TabCharacter();
    const auto decoded = DecodeAt(line, offset);
    if (!decoded) return says::ByteCharacter(static_cast<unsigned char>(c));
    if (c == '\r') return says::LoneCarriageReturn();
    const auto [code, length] = *decoded;
    if (IsInvisible(code)) {
        if (code < 0x80) return says::ByteCharacter(static_cast<int>(code));
        return says::InvisibleCharacter(CodeOf(code));
    }
    return says::ShownCharacter(line.substr(offset, length));
}

std::string Excerpt(std::string_view text) {
    std::size_t end = 0;
    // The limit counts characters and `end` moves by whole ones, so the cut never falls inside a
    // multi-byte character. The ellipsis marks text left out for either reason, the limit or a
    // character that cannot be shown: a text that begins with a tab gives just "…".
    for (int characters = 0; end < text.size() && characters < kQuotedCharacters; ++characters) {
        if (text[end] == ' ') {
            ++end;
            continue;
        }
        const auto decoded = DecodeAt(text, end);
        if (!decoded || IsInvisible(decoded->first)) break;
        end += decoded->second;
    }
    return std::string(text.substr(0, end)) + (end < text.size() ? "…" : "");
}

std::string Quoted(std::string_view text) {
    return "«" + Excerpt(text) + "»";
}

std::size_t CharacterLengthAt(std::string_view text, std::size_t offset) {
    const auto decoded = DecodeAt(text, offset);
    // A decoded character is at least one byte long, so 0 can stand for bytes that form none.
    return decoded ? decoded->second : 0;
}

std::size_t FirstUnreadable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Tab has to be let through here, since IsInvisible would count it as unreadable.
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const auto decoded = DecodeAt(text, i);
        if (!decoded || IsInvisible(decoded->first)) return i;
        i += decoded->second;
    }
    return std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendHex(std::string& text, unsigned value, int digits) {
    // The highest digit goes first and the width is fixed, so 5 in two digits is written 05.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += HexDigitOf(value >> shift);
}

std::optional<int> HexNumber(std::string_view text, std::size_t digits) {
    // Only the first `digits` characters are read and the rest are ignored: "3E8" with 2 gives
    // 3Eh. A caller that wants an exact length checks it itself, as the keypad reader does.
    if (text.size() < digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

FileError ErrorAt(int line, int column, std::string_view what) {
    return {line, column, Reader::Phrased, 0, words::file::AtPlace(line, column, what), {}, {}};
}

FileError ErrorInLine(int line, std::string_view what) {
    // Column 0 means the error concerns the line as a whole; ErrorOfText sets the line to 0 as
    // well.
    return {line, 0, Reader::Phrased, 0, words::file::InLine(line, what), {}, {}};
}

FileError ErrorOfText(std::string_view what) {
    return {0, 0, Reader::Phrased, 0, std::string(what), {}, {}};
}

FileError LineBeingRead::Refuse(std::size_t offset, std::string_view what) const {
    return ErrorAt(number, ColumnOf(text, offset), what);
}

FileError LineBeingRead::RefuseWord(std::string_view word, std::size_t offset,
                                    std::string_view what) const {
    // An unreadable character takes precedence over the caller's message and moves the column to
    // itself. `offset` must be where the word begins in the line, because `bad` is counted from
    // the word's start.
    const std::size_t bad = FirstUnreadable(word);
    if (bad == std::string_view::npos) return Refuse(offset, what);
    return Refuse(offset + bad, words::file::Unreadable(CharacterAt(text, offset + bad)));
}

std::optional<FileError> RefusalOfLength(std::string_view text) {
    // A text of exactly kMaxFileBytes is still accepted.
    if (text.size() <= kMaxFileBytes) return std::nullopt;
    return ErrorOfText(words::file::TooLong(text.size()));
}

} // namespace board::files
