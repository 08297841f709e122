// What the three readers share: a text of exactly the size limit is read and
// one byte more is refused, by each reader; a refusal quotes the file's text
// only in a short piece, so that the worst texts (a 2 MB word, a board with
// CR-only line ends) still give a message of a few lines, read in well under
// a second; a refusal holds its kind, place, piece and numbers as data, and
// every kind of every reader has its sentence.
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
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A refusal as a failing comparison shows it: every field by name.
namespace board::files {
void PrintTo(const FileError& e, std::ostream* out) {
    *out << "{line " << e.line << ", column " << e.column << ", reader "
         << static_cast<int>(e.reader) << ", problem " << e.problem << ", piece \"" << e.piece
         << "\", names";
    for (const std::string& n : e.names)
        *out << " " << n;
    *out << ", numbers";
    for (const long long n : e.numbers)
        *out << " " << n;
    *out << "}";
}
} // namespace board::files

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
        EXPECT_EQ(board::words::file::Quoted(c.text), c.quoted);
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
        const std::string said = board::words::file::Say(*refusal);
        EXPECT_NE(said.find(c.fragment), std::string::npos) << said;
        EXPECT_LE(Characters(said), 300) << said.substr(0, 400);
        EXPECT_EQ(said.find('\r'), std::string::npos);
        EXPECT_LT(took, std::chrono::seconds(1));
    }
}

// Every problem of every reader has its sentence, one line that begins with
// the place; a refusal short of the numbers or names its sentence uses is
// still said, with 0 and nothing in their places, rather than read past its
// end. A problem added to a reader without a sentence says nothing here.
TEST(FileTexts, EveryProblemOfEveryReaderIsSaid) {
    using board::files::Reader;
    const struct {
        Reader reader;
        int problems;
    } readers[] = {
        {Reader::Text, static_cast<int>(board::files::TextProblem::NoCellForByte) + 1},
        {Reader::IntelHex, static_cast<int>(board::files::HexProblem::AddressOutOfOrder) + 1},
        {Reader::Keys, static_cast<int>(board::files::KeysProblem::NotAByte) + 1},
        {Reader::BoardFile, static_cast<int>(board::files::BoardProblem::BreakpointTwice) + 1},
    };
    for (const auto& r : readers) {
        std::set<std::string> sentences;
        for (int problem = 0; problem < r.problems; ++problem) {
            SCOPED_TRACE(testing::Message()
                         << "reader " << static_cast<int>(r.reader) << ", problem " << problem);
            const FileError bare{3, 12, r.reader, problem, {}, {}, {}};
            const std::string said = board::words::file::Say(bare);
            ASSERT_TRUE(said.starts_with("Строка 3, позиция 12: ")) << said;
            EXPECT_GT(Characters(said), Characters("Строка 3, позиция 12: ") + 10) << said;
            EXPECT_EQ(said.find('\n'), std::string::npos) << said;
            EXPECT_TRUE(sentences.insert(said).second) << "said for two problems: " << said;
        }
    }
}

// A refusal is data the phrasebook reads by position: each reader's kind of
// problem, its place, the piece quoted raw and the numbers in the order its
// enum lists them.
TEST(FileTexts, ARefusalHoldsItsKindPlacePieceAndNumbers) {
    using board::files::BoardProblem;
    using board::files::HexProblem;
    using board::files::KeysProblem;
    using Whose = board::files::Reader;
    using board::files::TextProblem;
    const auto kind = [](auto problem) { return static_cast<int>(problem); };
    const std::string field = FreshBoardText();
    const struct {
        const char* what;
        Reader read;
        std::string text;
        FileError refusal;
    } cases[] = {
        {"a record without its mark",
         kHex,
         "x0\n",
         {1, 1, Whose::IntelHex, kind(HexProblem::NoRecordMark), "x", {}, {}}},
        {"a wrong checksum",
         kHex,
         ":00000001FE\n",
         {1, 10, Whose::IntelHex, kind(HexProblem::ChecksumWrong), {}, {}, {0xFE, 0xFF}}},
        {"a byte beyond memory",
         kHex,
         ":01FA0100AA5A\n:00000001FF\n",
         {1, 10, Whose::Text, kind(TextProblem::NoCellForByte), {}, {}, {0xFA01}}},
        {"a byte of one digit",
         kKeys,
         "0800: 3E 8\n",
         {1, 10, Whose::Keys, kind(KeysProblem::NotAByte), "8", {}, {}}},
        {"a control character in a key",
         kKeys,
         "0 8 \x01\n",
         {1, 5, Whose::Text, kind(TextProblem::Unreadable), "\x01", {}, {}}},
        {"another version",
         kBoard,
         "pramiton580-board 2\n",
         {1, 19, Whose::BoardFile, kind(BoardProblem::OtherBoardVersion), "2", {}, {1}}},
        {"a field out of range",
         kBoard,
         WithLine(field, "InstrLength", "InstrLength 7"),
         {0,
          13,
          Whose::BoardFile,
          kind(BoardProblem::HexOutOfRange),
          "7",
          {"InstrLength"},
          {0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FileError> refusal = c.read(c.text);
        ASSERT_TRUE(refusal.has_value());
        if (c.refusal.line == 0) refusal->line = 0; // a line of the whole board file
        EXPECT_EQ(*refusal, c.refusal) << board::words::file::Say(*refusal);
    }
}

} // namespace
