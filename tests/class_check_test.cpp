// The teacher's check of a class: which board a file stands for, the line
// and the status of each file, the JSON of the results, and the two
// commands over real files, the student's copy written in place of a file or
// not at all.
#include "board_driver.h"

#include "files/board_file.h"
#include "tasks/class_check.h"
#include "tasks/task_file.h"
#include "words/class_report.h"

#include "words/file_words.h"
#include "words/task_words.h"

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
namespace fs = std::filesystem;

// At 0800h: the ports open, the switches go to the LEDs; 8 bytes.
constexpr const char* kProgramHex = ":080800003E89D3FBDBFAD3F9BA\n:00000001FF\n";

// The same program as a source.
constexpr const char* kProgramSource = " ORG 800h\n MVI A,89h\n OUT 0FBh\n IN 0FAh\n OUT 0F9h\n";

constexpr const char* kTask = "pramiton580-task 1\ntitle Светодиоды\nstart 0800\nstop 0808\n"
                              "case Все выключены\nexpect leds 00000000\n"
                              "case Через один\nswitches 10101010\nexpect leds 10101010\n"
                              "case Скрытый\nhidden\nswitches 11111111\nexpect leds 11111111\n";

Task MustRead(std::string_view text) {
    return std::get<Task>(ReadTaskFile(text));
}

std::string BoardFileOf(std::string_view program) {
    boardtest::Board b;
    b.KeyIn(program);
    return board::files::WriteBoardFile(*b.Value());
}

TEST(ClassCheck, TellsAProgramFromABoardFile) {
    const std::string boardFile = BoardFileOf("0800: 3E 89 D3 FB DB FA D3 F9");
    struct Kind {
        const char* name;
        std::string text;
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
        SCOPED_TRACE(std::string(k.name) + ": " + k.text.substr(0, 20));
        const std::string line = ResultLine(CheckFile(task, k.name, k.text));
        EXPECT_EQ(line.rfind(std::string(k.name) + ": " + k.result, 0), 0u) << line;
    }
    // A program is keyed into a fresh board: what the student's own board
    // held beside it does not reach the check.
    const FileCheck fresh = CheckFile(task, "a.hex", kProgramHex);
    ASSERT_TRUE(fresh.check);
    EXPECT_EQ(fresh.check->cases.at(0).stop.steps, 4);
}

TEST(ClassCheck, GivesAStatusForTheClass) {
    const Task task = MustRead(kTask);
    const FileCheck passes = CheckFile(task, "good.hex", kProgramHex);
    const FileCheck fails = CheckFile(task, "dark.hex", ":020800003E00B8\n:00000001FF\n");
    const FileCheck unread{"gone.hex", std::nullopt, "нет такого файла"};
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
    const std::string name = "кв\"2\\\x01\xFF.hex";
    const std::string json = ClassJson("t.p580task", task, {CheckFile(task, name, kProgramHex)});
    EXPECT_NE(json.find("\"file\": \"кв\\\"2\\\\\\u0001\\udcff.hex\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"status\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"boardSays\": null"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
}

// A class of three: one solves, one fails a case worth two points, one file
// cannot be read; the task scores its cases 1, 2 and 3.
struct ScoredClass {
    Task task = MustRead("pramiton580-task 1\ntitle Светодиоды\nstart 0800\nstop 0808\n"
                         "case Все выключены\nexpect leds 00000000\n"
                         "case Через один\npoints 2\nswitches 10101010\nexpect leds 10101010\n"
                         "case Скрытый\nhidden\npoints 3\nswitches 11111111\n"
                         "expect leds 11111111\n");
    std::vector<FileCheck> files{
        CheckFile(task, "good.hex", kProgramHex),
        // At 0800h: the ports open, A gets the switches, keeps the lower half,
        // and the stop at 0808h comes before the OUT that would show it.
        CheckFile(task, "half, \"bad\".hex", ":0A0800003E89D3FBDBFAE60FD3F9C3\n:00000001FF\n"),
        {"gone\xFF.hex", std::nullopt, "такого файла или папки нет"},
    };
};

TEST(ClassCheck, ScoresEachFileByThePointsOfTheCasesItPasses) {
    const ScoredClass c;
    ASSERT_TRUE(c.files[1].check) << c.files[1].error;
    EXPECT_EQ(c.files[0].check->score, 6);
    EXPECT_EQ(c.files[0].check->maxScore, 6);
    EXPECT_EQ(c.files[1].check->score, 1) << c.files[1].check->result;
    EXPECT_EQ(ResultLine(c.files[1]),
              "half, \"bad\".hex: баллы 1 из 6; пройдено 1 из 3. Случай «Через один»: светодиоды "
              "00000000, а нужно 10101010.");
    EXPECT_EQ(board::words::report::SummaryLine(c.files), "Решили: 1 из 3; не прочитано: 1.");
    EXPECT_EQ(board::words::report::SummaryLine({c.files[0]}), "Решили: 1 из 1.");

    // A broken rule scores nothing, whatever passed, and the line says why.
    const Task forbidding =
        MustRead("pramiton580-task 1\ntitle T\nstart 0800\nstop 0808\nforbid MVI\n"
                 "case Все выключены\npoints 5\nexpect leds 00000000\n");
    const FileCheck broken = CheckFile(forbidding, "mvi.hex", kProgramHex);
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
    files.push_back({"gone\xFE.hex", std::nullopt, "такого файла или папки нет"});
    const std::string json = ClassJson("t.p580task", c.task, files);
    for (const char* member :
         {"\"max\": 6", "\"score\": 6", "\"score\": 1", "\"points\": 2", "\"points\": 3",
          "\"file\": \"gone\\udcff.hex\"", "\"file\": \"gone\\udcfe.hex\""})
        EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
}

TEST(ClassCheck, WritesJunitWithASuiteAFileAndACaseACase) {
    const ScoredClass c;
    const std::string xml = board::words::report::ClassJunit("t.p580task", c.task, c.files);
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

// A stream whose every write fails, as standard output on a full disk does.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A folder of its own for the files of one test, removed after it.
struct Folder {
    fs::path path = fs::temp_directory_path() /
                    ("class-check-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string Put(const std::string& name, std::string_view text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

std::string TextOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClassCheck, RunsTheCheckCommandOverFiles) {
    const Folder folder;
    const std::string task = folder.Put("t.p580task", kTask);
    const std::string good = folder.Put("good.hex", kProgramHex);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCheckCommand(task, {good, good}, Format::Lines, out, err), kAllPassed);
    EXPECT_EQ(out.str(), good + ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\n" + good +
                             ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\nРешили: 2 из 2.\n");
    EXPECT_EQ(err.str(), "");

    out.str("");
    const std::string missing = (folder.path / "missing.hex").string();
    EXPECT_EQ(RunCheckCommand(task, {missing, good}, Format::Lines, out, err), kNotRead);
    EXPECT_EQ(out.str(), missing + ": файл не прочитан: такого файла или папки нет\n" + good +
                             ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\n"
                             "Решили: 1 из 2; не прочитано: 1.\n");

    out.str("");
    const std::string pipe = (folder.path / "pipe.hex").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(RunCheckCommand(task, {pipe, folder.path.string()}, Format::Lines, out, err),
              kNotRead);
    EXPECT_EQ(out.str(), pipe +
                             ": файл не прочитан: это именованный канал (FIFO), а открываются "
                             "только обычные файлы\n" +
                             folder.path.string() +
                             ": файл не прочитан: это папка, а открываются только обычные файлы\n"
                             "Решили: 0 из 2; не прочитано: 2.\n")
        << "a pipe with no writer does not hold the check";

    out.str("");
    const std::string broken = folder.Put("broken.p580task", "pramiton580-task 1\ntitle T\n");
    EXPECT_EQ(RunCheckCommand(broken, {good}, Format::Lines, out, err), kNotRead);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "pramiton580: " + broken +
                             ": файл задачи не прочитан: Строка 2: в задаче нет ни одного "
                             "случая «case ИМЯ».\n");
}

TEST(ClassCheck, WritesTheStudentsCopyInPlaceOrNotAtAll) {
    const Folder folder;
    const std::string task = folder.Put("t.p580task", kTask);
    const std::string expected =
        std::get<std::string>(StudentCopy(kTask, board::words::task::HiddenCasesComment));
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(RunStudentCopyCommand(task, "", out, err), kAllPassed);
    EXPECT_EQ(out.str(), expected);

    const std::string copy = folder.Put("copy.p580task", "an older copy");
    EXPECT_EQ(RunStudentCopyCommand(task, copy, out, err), kAllPassed);
    EXPECT_EQ(TextOf(copy), expected);
    EXPECT_EQ(err.str(), "");

    // Over the task itself, or where it cannot be written: refused, and the
    // file there stays as it was.
    EXPECT_EQ(RunStudentCopyCommand(task, (folder.path / "." / "t.p580task").string(), out, err),
              kNotRead);
    EXPECT_EQ(TextOf(task), kTask);
    EXPECT_NE(err.str().find("это сам файл задачи"), std::string::npos) << err.str();
    err.str("");
    fs::create_directory(folder.path / "taken");
    folder.Put("taken/inside", "kept");
    EXPECT_EQ(RunStudentCopyCommand(task, (folder.path / "taken").string(), out, err), kNotRead);
    EXPECT_EQ(TextOf((folder.path / "taken" / "inside").string()), "kept");
    EXPECT_NE(err.str().find("копия не сохранена: на этом месте папка, а сохраняется только в "
                             "обычный файл."),
              std::string::npos)
        << err.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 3)
        << "no file left behind beside them";
}

TEST(ClassCheck, EveryCommandSaysWhenItsOutputCannotBeWritten) {
    const Folder folder;
    const std::string task = folder.Put("t.p580task", kTask);
    const std::string blanked =
        folder.Put("b.p580task", "pramiton580-task 1\ntitle T\nstart 0800\nstop 0808\n"
                                 "case C\nswitches 10101010\nexpect leds ?\n");
    const std::string good = folder.Put("good.hex", kProgramHex);
    struct Command {
        const char* name;
        std::function<int(std::ostream&, std::ostream&)> run;
    };
    const Command commands[] = {
        {"--check",
         [&](auto& out, auto& err) {
             return RunCheckCommand(task, {good}, Format::Lines, out, err);
         }},
        {"--check --json",
         [&](auto& out, auto& err) {
             return RunCheckCommand(task, {good}, Format::Json, out, err);
         }},
        {"--check --csv",
         [&](auto& out, auto& err) {
             return RunCheckCommand(task, {good}, Format::Csv, out, err);
         }},
        {"--check --junit",
         [&](auto& out, auto& err) {
             return RunCheckCommand(task, {good}, Format::Junit, out, err);
         }},
        {"--student-copy",
         [&](auto& out, auto& err) { return RunStudentCopyCommand(task, "", out, err); }},
        {"--fill",
         [&](auto& out, auto& err) { return RunFillCommand(blanked, good, "", out, err); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        std::ostringstream written;
        std::ostringstream err;
        EXPECT_EQ(c.run(written, err), kAllPassed) << err.str();
        EXPECT_FALSE(written.str().empty());
        FullDisk full;
        std::ostream out(&full);
        err.str("");
        EXPECT_EQ(c.run(out, err), kNotRead);
        EXPECT_EQ(err.str().rfind("pramiton580: стандартный вывод не записан", 0), 0u) << err.str();
    }
}

TEST(ClassCheck, FillsATaskIntoAFileOrOverItselfOrRefuses) {
    const Folder folder;
    const std::string text = "pramiton580-task 1\ntitle T\nstart 0800\nstop 0808\n"
                             "case C\nswitches 10101010\nexpect leds ?\n";
    const std::string filled = "pramiton580-task 1\ntitle T\nstart 0800\nstop 0808\n"
                               "case C\nswitches 10101010\nexpect leds 10101010\n";
    const std::string task = folder.Put("t.p580task", text);
    const std::string good = folder.Put("good.hex", kProgramHex);
    std::ostringstream out;
    std::ostringstream err;

    // A task with a blank checks nobody until it is filled.
    EXPECT_EQ(RunCheckCommand(task, {good}, Format::Lines, out, err), kNotRead);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("файл задачи не прочитан: Строка 7, позиция 13: ожидание «?» не "
                             "заполнено"),
              std::string::npos)
        << err.str();

    err.str("");
    EXPECT_EQ(RunFillCommand(task, good, "", out, err), kAllPassed) << err.str();
    EXPECT_EQ(out.str(), filled);
    EXPECT_EQ(TextOf(task), text) << "without -o the task stays";
    EXPECT_EQ(RunFillCommand(task, good, task, out, err), kAllPassed) << err.str();
    EXPECT_EQ(TextOf(task), filled) << "over the task itself";
    EXPECT_EQ(err.str(), "");

    // Refused: nothing written, the case or the file named.
    folder.Put("t.p580task", text);
    const std::string dark = folder.Put("dark.hex", ":020800003E00B8\n:00000001FF\n");
    const std::string out2 = (folder.path / "out.p580task").string();
    struct Refusal {
        std::string solution;
        const char* says;
    };
    const Refusal refusals[] = {
        {dark, "ожидания не заполнены: решение"},
        {(folder.path / "none.hex").string(), "решение не прочитано: такого файла или папки нет"},
        {folder.Put("bad.hex", ":zz\n"), "решение не прочитано: Строка 1"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.solution);
        err.str("");
        EXPECT_EQ(RunFillCommand(task, r.solution, out2, out, err), kNotRead);
        EXPECT_NE(err.str().find(r.says), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(out2));
        EXPECT_EQ(TextOf(task), text);
    }
    err.str("");
    EXPECT_EQ(RunFillCommand(task, dark, "", out, err), kNotRead);
    EXPECT_NE(err.str().find("не проходит задачу. Случай «C»: Подсказка: код 00h"),
              std::string::npos)
        << err.str();
}

} // namespace
