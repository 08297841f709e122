// The phrasebook's own tools: blanks filled in a sentence, and the board's
// numbers in words, the ranges made from the memory's own bounds; a run of
// presses said as one sentence; and no sentence outside the phrasebook that
// types the memory's range or a port's number of its own.
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/press_words.h"
#include "words/spoken_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board::words::Fill;

TEST(Phrase, FillsTheNumberedBlanks) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"Файл {1} не открыт: {2}.",
         {"«a.hex»", "нет места"},
         "Файл «a.hex» не открыт: нет места."},
        {"{2} перед {1}", {"первым", "второе"}, "второе перед первым"},
        {"{1}{1}", {"ab"}, "abab"},
        {"без пропусков", {"лишнее"}, "без пропусков"},
        {"{3} не дано, {0} и {x} не пропуски, {{1} — скобка",
         {"a"},
         "{3} не дано, {0} и {x} не пропуски, {1} — скобка"},
        {"обрыв {1", {"a"}, "обрыв {1"},
        {"{10}", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "десятый"}, "десятый"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill(c.pattern, c.values), c.filled) << c.pattern;
}

TEST(Numbers, AsEverySentenceWritesThem) {
    using namespace board::words;
    EXPECT_EQ(HexAddress(0x0800), "0800h");
    EXPECT_EQ(HexAddress(0xFA01), "0FA01h");
    EXPECT_EQ(HexByte(0x3E), "3Eh");
    EXPECT_EQ(HexByte(0xF9), "0F9h");
    EXPECT_EQ(HexValue(-0x8001), "−8001h");
    EXPECT_EQ(HexValue(0xFFFE), "0FFFEh");
    EXPECT_EQ(AddressDigits(0x80A), "080A");
    EXPECT_EQ(MemoryRange(), "0001h–0FA00h");
    EXPECT_EQ(StepRange(), "0001h–0F9FEh");
    EXPECT_EQ(CountOf(1, "байт", "байта", "байт"), "1 байт");
    EXPECT_EQ(CountOf(3, "байт", "байта", "байт"), "3 байта");
    EXPECT_EQ(CountOf(12, "байт", "байта", "байт"), "12 байт");
    EXPECT_EQ(CountOf(21, "строка", "строки", "строк"), "21 строка");
}

// A leading 0 before every first digit that is a letter, A to F, and none
// before 9: in an address, a byte and a register value alike.
TEST(Numbers, ALetterFirstTakesALeadingZero) {
    using namespace board::words;
    const struct {
        int value;
        std::string address;
        std::string byte;
        std::string value_;
    } cases[] = {
        {0x9, "9000h", "95h", "9h"},    {0xA, "0A000h", "0A5h", "0Ah"},
        {0xB, "0B000h", "0B5h", "0Bh"}, {0xC, "0C000h", "0C5h", "0Ch"},
        {0xD, "0D000h", "0D5h", "0Dh"}, {0xE, "0E000h", "0E5h", "0Eh"},
        {0xF, "0F000h", "0F5h", "0Fh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HexAddress(c.value << 12), c.address);
        EXPECT_EQ(HexByte((c.value << 4) | 5), c.byte);
        EXPECT_EQ(HexValue(c.value), c.value_);
        EXPECT_EQ(HexValue(-(c.value << 4)), "−" + c.value_.substr(0, c.value_.size() - 1) + "0h");
    }
}

// The count's noun by its last two digits: 11 to 14 take the many form
// whatever their last digit, in every hundred.
TEST(Numbers, CountFormsThroughTheTeens) {
    using namespace board::words;
    const struct {
        int count;
        std::string words;
    } cases[] = {
        {0, "0 байт"},       {1, "1 байт"},       {2, "2 байта"},     {4, "4 байта"},
        {5, "5 байт"},       {10, "10 байт"},     {11, "11 байт"},    {12, "12 байт"},
        {13, "13 байт"},     {14, "14 байт"},     {15, "15 байт"},    {21, "21 байт"},
        {22, "22 байта"},    {101, "101 байт"},   {104, "104 байта"}, {111, "111 байт"},
        {112, "112 байт"},   {113, "113 байт"},   {114, "114 байт"},  {121, "121 байт"},
        {1011, "1011 байт"}, {1012, "1012 байт"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountOf(c.count, "байт", "байта", "байт"), c.words) << c.count;
}

// A paste and an opened file stopped by a refused press, or done: each a
// whole sentence of its own, the file's with its name and in its own gender.
TEST(SpokenRun, SaysAPasteAndAnOpenedFileEachInItsOwnSentence) {
    using namespace board::words;
    const board::Outcome refused = board::Outcome::NoMemoryCellAt(0);
    const std::string why = "«ЗП» не выполнено: по адресу 0000h нет ячейки памяти (память — "
                            "адреса 0001h–0FA00h). Наберите адрес и нажмите «УСТ.АД».";
    Glance now;
    now.captions.fill("0");
    struct Case {
        RunOf run;
        bool done;
        std::string shown;  // the status line's, when refused
        std::string spoken; // what is said after the run
    };
    const Case cases[] = {
        {RunOf::Paste(), false, "Вставка остановлена на нажатии 3 из 5 («ЗП»): " + why,
         "Вставка остановлена на нажатии 3 из 5: " + why},
        {RunOf::File("«p.hex»"), false,
         "Открытие файла «p.hex» остановлено на нажатии 3 из 5 («ЗП»): " + why,
         "Открытие файла «p.hex» остановлено на нажатии 3 из 5: " + why},
        {RunOf::Paste(), true, "",
         "Вставка: 5 нажатий клавиш платы. Теперь адрес 0000, данные 0 0 0 0."},
        {RunOf::File("«p.hex»"), true, "",
         "Открытие файла «p.hex»: 5 нажатий клавиш платы. Теперь адрес 0000, данные 0 0 0 0."},
    };
    for (const Case& c : cases) {
        const board::Outcome last = c.done ? board::Outcome::Ok(board::Key::WriteByte) : refused;
        if (!c.done) {
            EXPECT_EQ(RunStopped(c.run, 3, 5, "ЗП", RefusalSentence(last)), c.shown);
        }
        EXPECT_EQ(SpokenRun(c.run, c.done ? 5 : 2, 5, last, now), c.spoken);
    }
}

// The string literals of a C++ source, comments left out: what the program
// can show or speak.
std::vector<std::string> LiteralsOf(const std::string& source) {
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (source[i] == '\'') {
            // A character literal: '"' must not open a string.
            for (++i; i < source.size() && source[i] != '\''; ++i)
                if (source[i] == '\\') ++i;
        } else if (source[i] == '"') {
            std::string literal;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\') literal += source[i++];
                literal += source[i];
            }
            literals.push_back(literal);
        }
    }
    return literals;
}

// The memory's range, the last address a step starts from, the ports and the
// rows "СБРОС" clears are the core's constants, and the phrasebook writes
// them (words/numbers.h); a sentence anywhere else that typed them would go
// wrong when they change. The control table names its ports by blanks.
TEST(Phrasebook, NoSentenceElsewhereTypesTheMemoryRangeOrAPort) {
    namespace fs = std::filesystem;
    const fs::path root = BOARD_SOURCE_DIR;
    const char* const rooms[] = {"machine", "monitor", "cpu",   "ppi", "keypad",
                                 "files",   "history", "tasks", "ui",  "words"};
    const char* const typed[] = {"0001h", "FA00", "FA01", "F9FE", "0F9h", "0FAh", "0FBh", "21-ю"};
    int sources = 0;
    for (const char* room : rooms) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / room)) {
            const fs::path& path = entry.path();
            const std::string relative = fs::relative(path, root).generic_string();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (relative.starts_with("ui/tests/") || relative.starts_with("ui/bench/")) continue;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++sources;
            for (const std::string& literal : LiteralsOf(text.str()))
                for (const char* number : typed)
                    EXPECT_EQ(literal.find(number), std::string::npos)
                        << relative << " types " << number << " in \"" << literal << "\"";
        }
    }
    EXPECT_GT(sources, 100) << "the sources were found under " << root;
}

} // namespace
