// The teacher's commands over real files: the check of a class line by line
// with its summary, the student's copy written in place of a file or not at
// all, the task filled from a solution into a file, over itself or refused,
// and every command when its standard output cannot be written.
#include "ui/app/task_commands.h"

#include "tasks/task_file.h"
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
using board::ui::RunCheckCommand;
using board::ui::RunFillCommand;
using board::ui::RunStudentCopyCommand;
namespace fs = std::filesystem;

using board::tests::kProgramHex;
using board::tests::kProgramSource;
using board::tests::kTask;

// A stream whose every write fails, as standard output on a full disk does.
class FullDisk : public std::streambuf {
protected:
    // With no buffer set, single characters written to the stream arrive here, and the end-of-file
    // value tells the stream the write failed.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Runs of characters arrive here instead. Reporting 0 taken makes the stream turn bad, so both
    // overrides are needed for writes of either kind to fail.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A folder of its own for the files of one test, removed after it.
struct Folder {
    // The process number and the test's name keep two runs, or two tests, out of each other's
    // files. The name comes from the running test, so a Folder must be created inside a test body.
    fs::path path = fs::temp_directory_path() /
                    ("class-check-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    // Writes the text over whatever the file held and returns its full path. The temporary stream
    // closes at the end of its statement, so the file is complete before a command opens it. A
    // folder within the name must already exist.
    std::string Put(const std::string& name, std::string_view text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Reads in binary, so line ends are compared byte for byte. A file that cannot be opened gives an
// empty string, so comparing with a non-empty text also fails when the file is gone.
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
    // The same file given twice counts as two works, hence two lines and "2 из 2".
    EXPECT_EQ(RunCheckCommand(task, {good, good}, Format::Lines, out, err), kAllPassed);
    EXPECT_EQ(out.str(), good + ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\n" + good +
                             ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\nРешили: 2 из 2.\n");
    EXPECT_EQ(err.str(), "");

    out.str("");
    const std::string missing = (folder.path / "missing.hex").string();
    // The unread work stands first to show that the one after it is still checked. One unread file
    // is enough to turn the whole result into kNotRead.
    EXPECT_EQ(RunCheckCommand(task, {missing, good}, Format::Lines, out, err), kNotRead);
    EXPECT_EQ(out.str(), missing + ": файл не прочитан: такого файла или папки нет\n" + good +
                             ": баллы 3 из 3; пройдено 3 из 3. Задача решена.\n"
                             "Решили: 1 из 2; не прочитано: 1.\n");

    out.str("");
    const std::string pipe = (folder.path / "pipe.hex").string();
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. A command that opened it that way would hang the test.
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
    // err is never cleared in this test, so the exact match also shows that the unread works above
    // were reported on out alone.
    EXPECT_EQ(err.str(), "pramiton580: " + broken +
                             ": файл задачи не прочитан: Строка 2: в задаче нет ни одного "
                             "случая «case ИМЯ».\n");
}

TEST(ClassCheck, WritesTheStudentsCopyInPlaceOrNotAtAll) {
    const Folder folder;
    const std::string task = folder.Put("t.p580task", kTask);
    // The expected text comes from StudentCopy itself, so this test judges where the copy goes,
    // not what it hides. std::get throws if no copy was made.
    const std::string expected =
        std::get<std::string>(StudentCopy(kTask, board::words::task::HiddenCasesComment));
    std::ostringstream out;
    std::ostringstream err;

    // An empty name for the copy sends it to the output stream.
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
    // The "." in the path makes it differ from the task's as a string while naming the same file,
    // so comparing the two strings would not be enough to protect the task.
    EXPECT_EQ(TextOf(task), kTask);
    EXPECT_NE(err.str().find("это сам файл задачи"), std::string::npos) << err.str();
    err.str("");
    fs::create_directory(folder.path / "taken");
    // The file inside shows that the refusal leaves the folder's contents alone too.
    folder.Put("taken/inside", "kept");
    EXPECT_EQ(RunStudentCopyCommand(task, (folder.path / "taken").string(), out, err), kNotRead);
    EXPECT_EQ(TextOf((folder.path / "taken" / "inside").string()), "kept");
    EXPECT_NE(err.str().find("копия не сохранена: на этом месте папка, а сохраняется только в "
                             "обычный файл."),
              std::string::npos)
        << err.str();
    // The three entries are the task, the copy and "taken". The iterator does not go into folders,
    // so "inside" is not counted, and a leftover temporary file would make four.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 3)
        << "no file left behind beside them";
}

TEST(ClassCheck, EveryCommandSaysWhenItsOutputCannotBeWritten) {
    const Folder folder;
    const std::string task = folder.Put("t.p580task", kTask);
    // Filling needs a task with a blank, while the checks need one without, so the commands use
    // two tasks.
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
        // The run on a working stream comes first: it proves that the command succeeds and has
        // something to write, so the failure below can only come from the stream.
        EXPECT_EQ(c.run(written, err), kAllPassed) << err.str();
        EXPECT_FALSE(written.str().empty());
        FullDisk full;
        // The stream only points at the buffer, so full has to be declared first and outlive it.
        std::ostream out(&full);
        err.str("");
        EXPECT_EQ(c.run(out, err), kNotRead);
        // Searching backwards from position 0 matches only at the very start, so this checks how
        // the message begins and leaves its ending open.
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
    // The blank is in the seventh line, "expect leds ?": six letters, a space, four letters and a
    // space put the "?" at position 13.
    EXPECT_NE(err.str().find("файл задачи не прочитан: Строка 7, позиция 13: ожидание «?» не "
                             "заполнено"),
              std::string::npos)
        << err.str();

    err.str("");
    EXPECT_EQ(RunFillCommand(task, good, "", out, err), kAllPassed) << err.str();
    EXPECT_EQ(out.str(), filled);
    EXPECT_EQ(TextOf(task), text) << "without -o the task stays";
    // Here the task is both input and output, which filling allows and the student's copy refuses.
    EXPECT_EQ(RunFillCommand(task, good, task, out, err), kAllPassed) << err.str();
    EXPECT_EQ(TextOf(task), filled) << "over the task itself";
    EXPECT_EQ(err.str(), "");

    // Refused: nothing written, the case or the file named.
    folder.Put("t.p580task", text);
    // A well-formed file with two bytes at 0800h, so it is read without fault. The run then meets
    // code 00h before the stop address 0808h, and the refusal comes from running it.
    const std::string dark = folder.Put("dark.hex", ":020800003E00B8\n:00000001FF\n");
    const std::string out2 = (folder.path / "out.p580task").string();
    struct Refusal {
        std::string solution;
        const char* says;
    };
    // One solution that loads but fails the task, one that is absent and one that cannot be
    // parsed.
    const Refusal refusals[] = {
        {dark, "ожидания не заполнены: решение"},
        {(folder.path / "none.hex").string(), "решение не прочитано: такого файла или папки нет"},
        {folder.Put("bad.hex", ":zz\n"), "решение не прочитано: Строка 1"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.solution);
        // Cleared each round, so that a message from the round before cannot satisfy the search.
        err.str("");
        EXPECT_EQ(RunFillCommand(task, r.solution, out2, out, err), kNotRead);
        EXPECT_NE(err.str().find(r.says), std::string::npos) << err.str();
        // No round may create the file, so its absence is checked after each refusal.
        EXPECT_FALSE(fs::exists(out2));
        EXPECT_EQ(TextOf(task), text);
    }
    err.str("");
    // Without an output file the refusal is the same, and the message gives the case and why the
    // run stopped.
    EXPECT_EQ(RunFillCommand(task, dark, "", out, err), kNotRead);
    EXPECT_NE(err.str().find("не проходит задачу. Случай «C»: Подсказка: код 00h"),
              std::string::npos)
        << err.str();
}

} // namespace
