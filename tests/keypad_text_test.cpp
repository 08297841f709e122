// Keys as text, as a paste or a .txt file gives them: each form of line and
// the presses it makes, runs that key on across lines, a copied listing that
// pastes back into the same program, and texts refused as a whole with the
// line and column of the first thing not understood.
#include "board_driver.h"

#include "files/keypad_text.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board::Press;
using board::files::FileError;
using boardtest::Board;

// One accepted text per row: a trace label, the text to read and the presses expected from it. The
// file forms spell out an address as four digits and "УСТ.АД", and a byte as two digits and "ЗП".
// So "0800: 3E 89" becomes one address and two writes, because "ЗП" moves on to the next cell by
// itself.
struct Valid {
    const char* what;
    std::string text;
    // Compared as one exact string: captions in the keypad's own spelling with single spaces
    // between them, whatever case or spacing the text used. "0 a 0 b уст.ад" therefore expects "0
    // A 0 B УСТ.АД". A line at 0802h right after bytes at 0800h and 0801h adds no new "УСТ.АД",
    // while a line at 0900h does.
    const char* presses;
};

// clang-format off
const std::vector<Valid> kValid = {
    {"hex bytes",             "0800: 3E 89",            "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"},
    {"hex bytes, lower case", "0a0b: 3e f9",            "0 A 0 B УСТ.АД 3 E ЗП F 9 ЗП"},
    {"no space after colon",  "0800:3E 89",             "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"},
    {"tabs and spaces",       "\t0800:\t3E  \t89 \t",   "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"},
    {"a listing row",         "0800    3E",             "0 8 0 0 УСТ.АД 3 E ЗП"},
    {"a copied listing",      "0800    3E\n0801    89\n0802    D3",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП"},
    {"hex lines that continue", "0800: 3E 89\n0802: D3 FB",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП"},
    {"hex then listing",      "0800: 3E 89\n\n0802    D3",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП"},
    {"a run that does not continue", "0800: 3E\n0900: C9",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 0 9 0 0 УСТ.АД C 9 ЗП"},
    {"the same address again", "0800: 3E\n0800: 3F",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 0 8 0 0 УСТ.АД 3 F ЗП"},
    {"keys",                  "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"},
    {"keys in lower and mixed case", "0 a 0 b уст.ад 3 e зп Пуск сброс",
                                                        "0 A 0 B УСТ.АД 3 E ЗП ПУСК СБРОС"},
    {"keys break a run",      "0800: 3E\nПУСК\n0801: 89",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП ПУСК 0 8 0 1 УСТ.АД 8 9 ЗП"},
    {"every form in turn",    "0800: 3E 89\r\n0802    D3\r\n\r\nF B ЗП\r\n0 8 0 0 УСТ.АД ПУСК\r\n",
                                                        "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 0 8 0 0 УСТ.АД ПУСК"},
    {"byte-order mark",       "\xEF\xBB\xBF" "0800: 3E", "0 8 0 0 УСТ.АД 3 E ЗП"},
    {"the last cell",         "FA00: 3E",               "F A 0 0 УСТ.АД 3 E ЗП"},
    {"empty text",            "",                       ""},
    {"blank lines only",      "\n \t\n\r\n",            ""},
};
// clang-format on

TEST(KeypadText, EachFormGivesThePressesAStudentMakes) {
    // The rows share no state: each text is read on its own, so a run of addresses cannot carry
    // over from one row to the next.
    for (const Valid& v : kValid) {
        SCOPED_TRACE(v.what);
        const auto read = board::files::ReadKeypadText(v.text);
        // Must come before the std::get calls, which throw when the variant holds the other
        // alternative. The error text is built only when the check fails. A failed ASSERT leaves
        // the whole test, so later rows are then not tried.
        ASSERT_TRUE(std::holds_alternative<std::vector<Press>>(read))
            << board::words::file::Say(std::get<FileError>(read));
        EXPECT_EQ(boardtest::Captions(std::get<std::vector<Press>>(read)), v.presses);
    }
}

// The listing a student keyed in, copied and pasted into a fresh board,
// writes the same memory and the same listing.
TEST(KeypadText, ACopiedListingPastesBackIntoTheSameProgram) {
    Board keyed;
    // Two runs, 13 bytes from 0800h to 080Ch and 3 from 0900h. The gap between them makes the
    // reader set an address in the middle of the copied text, while rows inside a run must join
    // without one.
    keyed.KeyIn("0800: 3E 0F CD 00 09 3E F0 CD 00 09 C3 04 08; 0900: D3 F9 C9");
    std::string copied;
    // Each row has the form "0800    3E", which the reader accepts as a listing row. The last row
    // also ends in a newline, so the copied text closes with an empty line that must add no press.
    for (int row = 0; row < keyed.panel.RowCount(); ++row)
        copied += keyed.Row(row) + "\n";

    const auto read = board::files::ReadKeypadText(copied);
    ASSERT_TRUE(std::holds_alternative<std::vector<Press>>(read))
        << board::words::file::Say(std::get<FileError>(read));
    Board pasted;
    pasted.PressAll(std::get<std::vector<Press>>(read));
    // Checked before the states are compared: a refused press leaves the board as it was, so a
    // difference found below could otherwise come from a lost press.
    EXPECT_EQ(pasted.refusedPresses, 0);
    EXPECT_TRUE(pasted.m == keyed.m) << boardtest::Differences(pasted.m, keyed.m);
    EXPECT_TRUE(boardtest::SamePanel(pasted.panel, keyed.panel))
        << boardtest::PanelDifferences(pasted.panel, keyed.panel);
}

// One refused text per row, with the place and part of the message it must give. The text is a
// std::string so that a row can also be built by length, as the one a single byte over
// kMaxFileBytes is.
struct Refused {
    const char* what;
    std::string text;
    int line;
    // Counted from 1. In "0 8 0 0 УСТ.АД X" the X is character 16, although the five Cyrillic
    // letters take two bytes each in UTF-8 and put it at byte 21.
    int column; // in characters
    const char* fragment;
};

// clang-format off
const std::vector<Refused> kRefused = {
    {"unknown key after Cyrillic", "0 8 0 0 УСТ.АД X",     1, 16, "«X» — не клавиша платы"},
    {"digit 3 for З",         "0 8 0 0 УСТ.АД 3 E 3П",     1, 20, "«3П» — не клавиша платы"},
    {"a two-digit key word",  "0 8 0 0 УСТ.АД 3E ЗП",      1, 16, "«3E» — не клавиша платы"},
    {"half a byte",           "0800: 3E 8",                1, 10, "а здесь «8»"},
    {"a byte not hex",        "0800: 3E 8G",               1, 10, "а здесь «8G»"},
    {"a letter in the address", "08G0: 3E",                1, 3,  "вместо шестнадцатеричной цифры стоит «G»"},
    {"a short address",       "800: 3E",                   1, 1,  "ровно четыре шестнадцатеричные цифры, а здесь «800»"},
    {"no byte after colon",   "0800:",                     1, 6,  "нет ни одного байта"},
    {"an address alone",      "0800",                      1, 5,  "нет байта"},
    {"a listing row with more", "0800    3E 89",           1, 12, "после байта ничего нет"},
    {"a byte at 0000h",       "0000: 3E",                  1, 7,  "байт по адресу 0000h"},
    {"a byte past 0FA00h",    "FA00: 3E 89",               1, 10, "байт по адресу 0FA01h"},
    {"two digits apart",      "08 00",                     1, 1,  "а стоит «08»"},
    {"the third line",        "0800: 3E\n\nпуск стоп",     3, 6,  "«стоп» — не клавиша платы"},
    {"a CRLF text",           "0800: 3E\r\nПУСК ЗП Q\r\n", 2, 9,  "«Q»"},
    {"a control character",   "ПУСК\x01",                  1, 5,  "непонятный символ: байт 01h"},
    {"a lone CR",             "0800: 3E\r0801: 89",        1, 9,  "непонятный символ: байт 0Dh"},
    {"a byte of no character", "\xFF\xFE" "0",             1, 1,  "непонятный символ: байт 0FFh"},
    {"a no-break space",      "ПУСК\xC2\xA0ЗП",            1, 5,  "невидимый символ U+00A0"},
    {"text over the limit",   std::string(board::files::kMaxFileBytes + 1, ' '),
                                                           0, 0,  "Файл слишком велик"},
};
// clang-format on

TEST(KeypadText, RefusesTheWholeTextAtTheFirstThingNotUnderstood) {
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.what);
        const auto read = board::files::ReadKeypadText(r.text);
        // The result holds either presses or an error, so good lines before the bad one yield no
        // presses that a caller could run by mistake.
        ASSERT_TRUE(std::holds_alternative<FileError>(read))
            << boardtest::Captions(std::get<std::vector<Press>>(read));
        const FileError& error = std::get<FileError>(read);
        EXPECT_EQ(error.line, r.line) << board::words::file::Say(error);
        EXPECT_EQ(error.column, r.column) << board::words::file::Say(error);
        // Looks for a part of the message, so the wording around the fragment can change without
        // touching the table.
        EXPECT_NE(board::words::file::Say(error).find(r.fragment), std::string::npos)
            << board::words::file::Say(error);
    }
}

} // namespace
