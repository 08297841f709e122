#include "files/keypad_text.h"

#include "cpu/instruction_set.h"
#include "files/text_lines.h"
#include "machine/machine_state.h"
#include "words/file_words.h"

#include <optional>
#include <string>

namespace board::files {

namespace {

namespace says = words::file;

using Word = LineWord;

// Latin and Cyrillic small letters to capitals, the case of the keys'
// captions; every other byte as it is. Cyrillic а..п (D0 B0..BF) become
// А..П (D0 90..9F), р..я (D1 80..8F) become Р..Я (D0 A0..AF), ё (D1 91)
// becomes Ё (D0 81).
std::string Upper(std::string_view word) {
    std::string upper;
    upper.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < word.size()) {
            const auto next = static_cast<unsigned char>(word[i + 1]);
            if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) {
                upper += "\xD0";
                upper += static_cast<char>(next - 0x20);
            } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
                upper += "\xD0";
                upper += static_cast<char>(next + 0x20);
            } else if (c == 0xD1 && next == 0x91) {
                upper += "\xD0\x81";
            } else {
                upper += static_cast<char>(c);
                upper += static_cast<char>(next);
            }
            ++i;
        } else {
            upper += static_cast<char>(c);
        }
    }
    return upper;
}

// The press of one key word, in any case, or nothing when the word names no
// key.
std::optional<Press> KeyOfWord(std::string_view word) {
    return PressOfCaption(Upper(word));
}

bool IsHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (HexValue(c) < 0) return false;
    return true;
}

// The reader of one text: the presses so far, and where the last hex or
// listing line left the address, so the next one can key on.
class KeysReader {
public:
    std::optional<FileError> Line(int number, std::string_view line) {
        const std::vector<Word> words = WordsOf(line);
        if (words.empty()) return std::nullopt;
        line_ = {number, line};
        const Word& first = words.front();
        const std::size_t colon = first.text.find(':');
        if (colon != std::string_view::npos) return HexBytes(words, colon);
        if (IsHex(first.text) && first.text.size() == 4) return ListingRow(words);
        if (KeyOfWord(first.text)) return Keys(words);
        return line_.RefuseWord(first.text, first.at, says::NoLineStart(Quoted(first.text)));
    }

    std::vector<Press> Presses() && { return std::move(presses_); }

private:
    // "0800: 3E 89": the colon may stand alone or have the first byte
    // right after it.
    std::optional<FileError> HexBytes(const std::vector<Word>& words, std::size_t colon) {
        const Word& first = words.front();
        const std::string_view address = first.text.substr(0, colon);
        if (auto refusal = CheckAddress(first, address)) return refusal;
        std::vector<Word> bytes;
        if (colon + 1 < first.text.size())
            bytes.push_back({first.text.substr(colon + 1), first.at + colon + 1});
        bytes.insert(bytes.end(), words.begin() + 1, words.end());
        if (bytes.empty()) {
            return line_.Refuse(line_.text.size(), says::NoBytesAfter(Quoted(first.text)));
        }
        return Bytes(*HexNumber(address, 4), bytes);
    }

    // "0800    3E", the listing's own row.
    std::optional<FileError> ListingRow(const std::vector<Word>& words) {
        if (words.size() == 1) {
            return line_.Refuse(line_.text.size(), says::NoByteInRow(Quoted(words[0].text)));
        }
        if (words.size() > 2) {
            return line_.RefuseWord(words[2].text, words[2].at,
                                    says::MoreInRow(Quoted(words[2].text)));
        }
        return Bytes(*HexNumber(words[0].text, 4), {words[1]});
    }

    std::optional<FileError> Keys(const std::vector<Word>& words) {
        for (const Word& word : words) {
            const std::optional<Press> press = KeyOfWord(word.text);
            if (!press) {
                return line_.RefuseWord(word.text, word.at, says::NotAKey(Quoted(word.text)));
            }
            presses_.push_back(*press);
        }
        // After keys by name the latch stands wherever they left it.
        next_ = -1;
        return std::nullopt;
    }

    std::optional<FileError> CheckAddress(const Word& word, std::string_view address) {
        if (address.size() == 4 && IsHex(address)) return std::nullopt;
        for (std::size_t i = 0; i < address.size() && i < 4; ++i) {
            if (HexValue(address[i]) < 0) {
                return line_.Refuse(word.at + i,
                                    says::NotAddressDigit(CharacterAt(line_.text, word.at + i)));
            }
        }
        return line_.Refuse(word.at, says::NotAnAddress(Quoted(address)));
    }

    // The bytes of a hex or listing line at `address`, each two hex digits
    // and on a memory cell.
    std::optional<FileError> Bytes(int address, const std::vector<Word>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const Word& b = bytes[i];
            if (b.text.size() != 2 || !IsHex(b.text)) {
                return line_.RefuseWord(b.text, b.at, says::NotAByte(Quoted(b.text)));
            }
            const int at = address + static_cast<int>(i);
            if (!MemoryCells::HasCell(at)) {
                return line_.Refuse(b.at, says::NoCellForByte(at));
            }
        }
        if (address != next_) AppendAddressPresses(presses_, address);
        for (const Word& b : bytes)
            AppendBytePresses(presses_, *HexNumber(b.text, 2));
        next_ = address + static_cast<int>(bytes.size());
        return std::nullopt;
    }

    std::vector<Press> presses_;
    int next_ = -1; // the address after the last hex or listing line; -1 after keys
    LineBeingRead line_;
};

} // namespace

OrError<std::vector<Press>> ReadKeypadText(std::string_view text) {
    if (auto refusal = RefusalOfLength(text)) return *refusal;
    KeysReader reader;
    LineCursor lines(WithoutByteOrderMark(text));
    while (lines.Next()) {
        if (auto refusal = reader.Line(lines.Number(), lines.Line())) return *refusal;
    }
    return std::move(reader).Presses();
}

} // namespace board::files
