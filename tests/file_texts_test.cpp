// What the three readers share: a text of exactly the size limit is read and
// one byte more is refused, by each reader; a refusal quotes the file's text
// only in a short piece, so that the worst texts (a 2 MB word, a board with
// CR-only line ends) still give a message of a few lines, read in well under
// a second.
#include "files/board_file.h"
#include "files/intel_hex.h"
#include "files/keypad_text.h"
#include "files/text_lines.h"
#include "machine/board.h"
#include "machine/in_memory_panel.h"
#include "monitor/start_up_reset.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using board::files::FileError;
using board::files::kMaxFileBytes;

// Characters of a UTF-8 text, as a message shows them.
int Characters(std::string_view text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The reader's refusal of a text, or nothing when it took the text.
using Reader = std::function<std::optional<FileError>(std::string_view)>;
template <class Read> Reader RefusalOf(Read read) {
    return [read](std::string_view text) -> std::optional<FileError> {
        auto result = read(text);
        if (const FileError* error = std::get_if<FileError>(&result)) return *error;
        return std::nullopt;
    };
}

const Reader kHex = RefusalOf(board::files::ReadIntelHex);
const Reader kKeys = RefusalOf(board::files::ReadKeypadText);
const Reader kBoard = RefusalOf(board::files::ReadBoardFile);

// The board file of a board just started.
std::string FreshBoardText() {
    const auto fresh = std::make_unique<board::Board>();
    board::StartUp(fresh->machine, fresh->panel);
    return board::files::WriteBoardFile(*fresh);
}

// The text with the line that begins with `field` replaced.
std::string WithLine(const std::string& text, const std::string& field, const std::string& line) {
    const std::size_t start = text.find("\n" + field + " ") + 1;
    return text.substr(0, start) + line + text.substr(text.find('\n', start));
}

// A valid text padded with line ends to exactly `size` bytes.
std::string PaddedTo(std::string text, std::size_t size) {
    text.resize(size, '\n');
    return text;
}

TEST(FileTexts, EachReaderTakesExactlyTheLimitAndRefusesOneByteMore) {
    const struct {
        const char* what;
        Reader read;
        std::string text;
    } readers[] = {
        {"Intel HEX", kHex, ":0108000000F7\n:00000001FF\n"},
        {"key presses", kKeys, "0800: 3E 89\n"},
        {"a board", kBoard, FreshBoardText()},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.what);
        const std::optional<FileError> limit = r.read(PaddedTo(r.text, kMaxFileBytes));
        EXPECT_FALSE(limit.has_value()) << board::words::file::Say(*limit);
        const std::optional<FileError> over = r.read(PaddedTo(r.text, kMaxFileBytes + 1));
        ASSERT_TRUE(over.has_value());
        EXPECT_EQ(board::words::file::Say(*over),
                  "Файл слишком велик: 2097153 байт, а читается не больше "
                  "2097152 байт (2 МиБ).");
    }
}

TEST(FileTexts, AQuoteIsAShortPieceOfVisibleText) {
    const std::string forty(40, 'A');
    const std::string cyrillic41 = [] {
        std::string text;
        for (int i = 0; i < 41; ++i)
            text += "Ж";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"short", "RegX", "«RegX»"},
        {"empty", "", "«»"},
        {"forty characters, whole", forty, "«" + forty + "»"},
        {"forty-one, cut", forty + "B", "«" + forty + "…»"},
        {"cut between characters, not bytes", cyrillic41, "«" + cyrillic41.substr(0, 80) + "…»"},
        {"spaces are text", "0800 3E", "«0800 3E»"},
        {"cut before a CR", "1\r# comment", "«1…»"},
        {"cut before a tab", "A\tB", "«A…»"},
        {"cut before a byte of no character",
         "AB\xFF"
         "CD",
         "«AB…»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board::files::Quoted(c.text), c.quoted);
    }
}

// The worst texts a student can meet: each refused with a message of a few
// lines, quickly.
TEST(FileTexts, TheWorstTextsGiveShortMessagesQuickly) {
    const std::string word(2'000'000, 'x');
    std::string cyrillicWord;
    for (int i = 0; i < 1'000'000; ++i)
        cyrillicWord += "Ж";
    // A board with a full listing, its line ends turned into CR alone, as an
    // old Mac editor saves it: one line of half a megabyte.
    const std::string fresh = FreshBoardText();
    const std::size_t rows = fresh.find("Rows 0\n");
    std::string crBoard = fresh.substr(0, rows) + "Rows 32768\n";
    for (int i = 0; i < 32768; ++i)
        crBoard += "Row 0001    00\n";
    crBoard += fresh.substr(rows + 7);
    for (char& c : crBoard)
        if (c == '\n') c = '\r';
    const std::string board = FreshBoardText();
    const std::size_t regA = board.find("RegA 0");
    const struct {
        const char* what;
        Reader read;
        std::string text;
        const char* fragment;
    } cases[] = {
        {"keys: a 2 MB word", kKeys, "0800: 3E\n" + word, "а стоит «xxxx"},
        {"keys: a 2 MB Cyrillic word", kKeys, cyrillicWord, "а стоит «ЖЖЖЖ"},
        {"keys: a 2 MB byte", kKeys, "0800: " + word, "а здесь «xxxx"},
        {"a board: a 2 MB field name", kBoard,
         board.substr(0, regA) + word + " 0\n" + board.substr(regA), "неизвестное поле «xxxx"},
        {"a board: a 2 MB number", kBoard,
         WithLine(board, "ClearRow", "ClearRow " + std::string(2'000'000, '9')), "ClearRow = 9999"},
        {"a board with CR-only line ends", kBoard, crBoard, "байт 0Dh — возврат каретки"},
        {"Intel HEX: a 2 MB record", kHex, ":" + std::string(2'000'000, '0') + "G\n", "стоит «G»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<FileError> refusal = c.read(c.text);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(board::words::file::Say(*refusal).find(c.fragment), std::string::npos)
            << board::words::file::Say(*refusal);
        EXPECT_LE(Characters(board::words::file::Say(*refusal)), 300)
            << board::words::file::Say(*refusal).substr(0, 400);
        EXPECT_EQ(board::words::file::Say(*refusal).find('\r'), std::string::npos);
        EXPECT_LT(took, std::chrono::seconds(1));
    }
}

} // namespace
