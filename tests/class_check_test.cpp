// The teacher's check of a class: which board a file stands for, the line
// and the status of each file, points and scores, and the class as JSON,
// CSV and JUnit XML. The commands over real files are task_commands_test's
// (ui/tests).
#include "board_driver.h"

#include "files/board_file.h"
#include "tasks/class_check.h"
#include "tasks/task_file.h"
#include "words/class_report.h"

#include "files/text_lines.h"
#include "words/check_words.h"
#include "words/file_words.h"
#include "words/task_words.h"

#include "tests/class_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace board::tasks;
using board::words::report::ClassJson;
using board::words::report::ResultLine;
using board::words::task::CheckedFile;
namespace fs = std::filesystem;

using board::tests::kProgramHex;
using board::tests::kProgramSource;
using board::tests::kTask;

// A refused task makes std::get throw, which ends the test with a failure. The task texts here are
// fixed and meant to be valid, so no message is prepared for a refusal.
Task MustRead(std::string_view text) {
    return std::get<Task>(ReadTaskFile(text));
}

// The program is keyed into a new board, so the file holds this program and the traces of keying
// it and nothing from an earlier test.
std::string BoardFileOf(std::string_view program) {
    boardtest::Board b;
    b.KeyIn(program);
    return board::files::WriteBoardFile(*b.Value());
}

// The ending decides first, in either case: a board file named a.hex is read as a program and
// refused. With .txt or no ending the text itself decides, so the same name "a" can stand for hex
// or for assembler source.
TEST(ClassCheck, TellsAProgramFromABoardFile) {
    const std::string boardFile = BoardFileOf("0800: 3E 89 D3 FB DB FA D3 F9");
    struct Kind {
        const char* name;
        std::string text;
        // Compared from the start of the line, so a refusal can be given up to its line and
        // position without the rest of its wording.
        const char* result; // the line after the name, or the start of the refusal
    };
    // clang-format off
    const Kind kinds[] = {
        {"a.hex",     kProgramHex, "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a.IHX",     kProgramHex, "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a.p580",    boardFile,   "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a.P580",    boardFile,   "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a.txt",     boardFile,   "баллы 3 из 3; пройдено 3 из 3. Задача решена."}, // by its first line
        {"a",         kProgramHex, "баллы 3 из 3; пройдено 3 из 3. Задача решена."}, // no ending: a program
        {"a.hex",     boardFile,   "файл не прочитан: Строка 1, позиция 1:"},
        {"a.p580",    kProgramHex, "файл не прочитан: Строка 1"},
        {"a.hex",     "",          "файл не прочитан: "},
        {"a.asm",     kProgramSource, "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a.ASM",     kProgramSource, "баллы 3 из 3; пройдено 3 из 3. Задача решена."},
        {"a",         kProgramSource, "баллы 3 из 3; пройдено 3 из 3. Задача решена."}, // by its mnemonics
        {"a.asm",     " ORG 800h\n STA 900h\n", "файл не прочитан: Строка 2, позиция 2: «STA 900h»"},
        {"a.asm",     kProgramHex, "файл не прочитан: Строка 1, позиция 1:"},
    };
    // clang-format on
    const Task task = MustRead(kTask);
    for (const Kind& k : kinds) {
        // Several entries share a name, so the trace adds the first 20 bytes of the text to tell
        // them apart.
        SCOPED_TRACE(std::string(k.name) + ": " + k.text.substr(0, 20));
        const std::string line = ResultLine(CheckedFile(task, k.name, k.text));
        // rfind with position 0 looks for a match at the very start and nowhere else, so this is a
        // test for a prefix.
        EXPECT_EQ(line.rfind(std::string(k.name) + ": " + k.result, 0), 0u) << line;
    }
    // A program is keyed into a fresh board: what the student's own board
    // held beside it does not reach the check.
    const FileCheck fresh = CheckedFile(task, "a.hex", kProgramHex);
    // check is empty for a file that could not be read, so it has to be tested before the next
    // line dereferences it.
    ASSERT_TRUE(fresh.check);
    EXPECT_EQ(fresh.check->cases.at(0).stop.steps, 4);
}

TEST(ClassCheck, GivesAStatusForTheClass) {
    const Task task = MustRead(kTask);
    const FileCheck passes = CheckedFile(task, "good.hex", kProgramHex);
    // The record holds just 3E 00 at 0800h, that is MVI A,0. The next cell, 0802h, holds 00h,
    // which the board does not execute, so the run stalls there and the line carries the board's
    // hint with that address.
    const FileCheck fails = CheckedFile(task, "dark.hex", ":020800003E00B8\n:00000001FF\n");
    // Put together by hand as name, no check, and an error. This is the form of a file that never
    // reached the check.
    const FileCheck unread{"gone.hex", std::nullopt, board::files::ErrorOfText("нет такого файла")};
    EXPECT_EQ(ResultLine(fails),
              "dark.hex: баллы 0 из 3; пройдено 0 из 3. Случай «Все выключены»: Подсказка: код 00h "
              "по адресу "
              "0802h плата не выполняет: регистры не изменились, адрес не продвигается. Задайте "
              "другой адрес клавишей «УСТ.АД».");
    EXPECT_EQ(ResultLine(unread), "gone.hex: файл не прочитан: нет такого файла");
    struct Class {
        std::vector<FileCheck> files;
        int status;
    };
    // The worst file sets the status: one unread file outweighs a failed one, which outweighs any
    // that passed, whatever their order. A class without files counts as passed.
    const Class classes[] = {
        {{passes, passes}, kAllPassed},
        {{passes, fails}, kSomeFailed},
        {{fails, unread, passes}, kNotRead},
        {{unread}, kNotRead},
        {{}, kAllPassed},
    };
    for (const Class& c : classes)
        EXPECT_EQ(StatusOf(c.files), c.status) << c.files.size();
}

TEST(ClassCheck, WritesJsonStringsAStudentsFileNameCannotBreak) {
    const Task task = MustRead(kTask);
    // The name holds the bytes that are hard for JSON: a quote, a backslash, the control byte 01h,
    // and FFh, which is never valid in UTF-8.
    const std::string name = "кв\"2\\\x01\xFF.hex";
    const std::string json = ClassJson("t.p580task", task, {CheckedFile(task, name, kProgramHex)});
    EXPECT_NE(json.find("\"file\": \"кв\\\"2\\\\\\u0001\\udcff.hex\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"status\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"boardSays\": null"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
}

// A class of three: one solves, one fails a case worth two points, one file
// cannot be read; the task scores its cases 1, 2 and 3.
struct ScoredClass {
    // Must stay above files: members are initialised in the order they are declared, and the
    // checks below already use the task. The first case has no points line and counts as 1, which
    // makes 6 the highest score.
    Task task = MustRead("pramiton580-task 1\ntitle Светодиоды\nstart 0800\nstop 0808\n"
                         "case Все выключены\nexpect leds 00000000\n"
                         "case Через один\npoints 2\nswitches 10101010\nexpect leds 10101010\n"
                         "case Скрытый\nhidden\npoints 3\nswitches 11111111\n"
                         "expect leds 11111111\n");
    std::vector<FileCheck> files{
        CheckedFile(task, "good.hex", kProgramHex),
        // At 0800h: the ports open, A gets the switches, keeps the lower half,
        // and the stop at 0808h comes before the OUT that would show it.
        CheckedFile(task, "half, \"bad\".hex", ":0A0800003E89D3FBDBFAE60FD3F9C3\n:00000001FF\n"),
        {"gone\xFF.hex", std::nullopt, board::files::ErrorOfText("такого файла или папки нет")},
    };
};

TEST(ClassCheck, ScoresEachFileByThePointsOfTheCasesItPasses) {
    const ScoredClass c;
    ASSERT_TRUE(c.files[1].check) << board::words::file::Say(c.files[1].error);
    EXPECT_EQ(c.files[0].check->score, 6);
    EXPECT_EQ(c.files[0].check->maxScore, 6);
    // The LEDs stay dark in all three cases. That is right for the first case alone, so the file
    // earns its 1 point and neither the 2 nor the 3.
    EXPECT_EQ(c.files[1].check->score, 1) << c.files[1].check->result;
    // The second and third cases both fail, but the line tells of the first failure only.
    EXPECT_EQ(ResultLine(c.files[1]),
              "half, \"bad\".hex: баллы 1 из 6; пройдено 1 из 3. Случай «Через один»: светодиоды "
              "00000000, а нужно 10101010.");
    // An unread file counts among the three and is also named apart. The part about unread files
    // is left out when there are none, as the next line shows.
    EXPECT_EQ(board::words::report::SummaryLine(c.files), "Решили: 1 из 3; не прочитано: 1.");
    EXPECT_EQ(board::words::report::SummaryLine({c.files[0]}), "Решили: 1 из 1.");

    // A broken rule scores nothing, whatever passed, and the line says why.
    const Task forbidding =
        MustRead("pramiton580-task 1\ntitle T\nstart 0800\nstop 0808\nforbid MVI\n"
                 "case Все выключены\npoints 5\nexpect leds 00000000\n");
    // The program opens with MVI and yet lights the right LEDs, so the case passes while the rule
    // is broken. This keeps passed at 1 and the score at 0, and shows that the two are counted
    // separately.
    const FileCheck broken = CheckedFile(forbidding, "mvi.hex", kProgramHex);
    ASSERT_TRUE(broken.check);
    EXPECT_EQ(broken.check->passed, 1);
    EXPECT_EQ(broken.check->score, 0);
    EXPECT_EQ(ResultLine(broken).rfind("mvi.hex: баллы 0 из 5, потому что нарушено правило; "
                                       "пройдено 1 из 1. Команду MVI выполнять нельзя",
                                       0),
              0u)
        << ResultLine(broken);
}

TEST(ClassCheck, WritesACsvAGradebookImports) {
    const ScoredClass c;
    // The whole text is compared, since an importer depends on the column order and the CR LF
    // ends. A field with a comma or quote is put in quotes and its inner quotes are doubled. The
    // unread file still has a row, with 0 of 6 points, and its invalid byte is spelled out as
    // \xFF.
    EXPECT_EQ(board::words::report::ClassCsv(c.task, c.files),
              "file,score,max,solved,passed,cases,failed_case,reason\r\n"
              "good.hex,6,6,1,3,3,,\r\n"
              "\"half, \"\"bad\"\".hex\",1,6,0,1,3,Через один,\"Случай «Через один»: светодиоды "
              "00000000, а нужно 10101010.\"\r\n"
              "gone\\xFF.hex,0,6,0,0,3,,файл не прочитан: такого файла или папки нет\r\n");
}

TEST(ClassCheck, WritesJsonWithScoresAndNamesKeptApart) {
    const ScoredClass c;
    std::vector<FileCheck> files = c.files;
    // This name differs from the one already in the list by a single invalid byte. Replacing such
    // bytes with one common sign would turn two students' files into one.
    files.push_back(
        {"gone\xFE.hex", std::nullopt, board::files::ErrorOfText("такого файла или папки нет")});
    const std::string json = ClassJson("t.p580task", c.task, files);
    // The members are searched for one by one, so their order and the layout between them are left
    // open.
    for (const char* member :
         {"\"max\": 6", "\"score\": 6", "\"score\": 1", "\"points\": 2", "\"points\": 3",
          "\"file\": \"gone\\udcff.hex\"", "\"file\": \"gone\\udcfe.hex\""})
        EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
}

TEST(ClassCheck, WritesJunitWithASuiteAFileAndACaseACase) {
    const ScoredClass c;
    // An unread file becomes a suite with no tests and one error, not a failure. The totals follow
    // from that: 3 + 3 + 0 tests, 2 failures from the half-done program, and 1 error.
    const std::string xml = board::words::report::ClassJunit("t.p580task", c.task, c.files);
    // Quotes in names and messages have to appear as &quot; or they would end the attribute. A
    // passed case is an empty testcase element, and the byte FFh is spelled out as in the CSV.
    for (const char* piece : {
             "<testsuites name=\"Светодиоды\" tests=\"6\" failures=\"2\" errors=\"1\">",
             "<testsuite name=\"good.hex\" tests=\"3\" failures=\"0\" errors=\"0\">",
             "<testcase name=\"Скрытый\" classname=\"good.hex\"/>",
             "<testsuite name=\"half, &quot;bad&quot;.hex\" tests=\"3\" failures=\"2\"",
             "<failure message=\"Случай «Через один»: светодиоды 00000000, а нужно "
             "10101010.\"/>",
             "<testsuite name=\"gone\\xFF.hex\" tests=\"0\" failures=\"0\" errors=\"1\">\n"
             "    <error message=\"файл не прочитан: такого файла или папки нет\"/>",
         })
        EXPECT_NE(xml.find(piece), std::string::npos) << piece << "\n" << xml;
}

} // namespace
