// Filling a task's blanks from the teacher's solution: each shipped task with
// every value blanked comes back as shipped from its reference program; a
// hand-written text keeps every byte but its blanks; a solution that does
// not meet the task fills nothing and says which case or rule it fails.
#include "board_driver.h"

#include "tasks/class_check.h"
#include "tasks/task_file.h"
#include "tasks/task_fill.h"

#include "words/check_words.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using namespace board::tasks;
using board::files::FileError;

std::string Source(const std::string& path) {
    std::ifstream in(std::string(BOARD_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every value of every expect line replaced by "?": one for each cell of
// memory, one for the rest.
std::string Blanked(const std::string& text) {
    static const std::regex memory(R"((expect memory [0-9A-Fa-f]+)((?: [0-9A-Fa-f]+)+))");
    static const std::regex other(
        R"((expect (?:[A-Ea-eHLhl]|leds|address|trace))(?: [0-9A-Fa-f ]*)?$)");
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, memory)) {
            // Both groups taken before the line they point into is replaced.
            std::istringstream cells(m[2].str());
            line = m[1].str();
            for (std::string cell; cells >> cell;)
                line += " ?";
        } else if (std::regex_match(line, m, other)) {
            line = m[1].str() + " ?";
        }
        out += line + '\n';
    }
    return out;
}

std::unique_ptr<board::Board> SolutionFrom(const std::string& name, const std::string& text) {
    auto read = StudentBoard(name, text);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        ADD_FAILURE() << board::words::file::Say(*error);
        return std::make_unique<board::Board>();
    }
    return std::move(std::get<std::unique_ptr<board::Board>>(read));
}

std::variant<std::string, FillRefusal> FillText(const std::string& text, const board::Board& b) {
    std::vector<BlankPlace> blanks;
    const board::files::OrError<Task> read = ReadTaskFile(text, blanks);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        ADD_FAILURE() << board::words::file::Say(*error);
        return std::string();
    }
    auto filled = FillTask(text, std::get<Task>(read), blanks, b);
    if (auto* refused = std::get_if<FillRefusal>(&filled))
        board::words::task::SayCheck(refused->check, std::get<Task>(read));
    return filled;
}

TEST(TaskFill, GivesBackEachShippedTaskFromItsReference) {
    const char* shipped[] = {"leds-from-switches", "sum-and-difference", "multiply-by-adding",
                             "double-twice",       "running-light",      "clear-without-mvi",
                             "register-mirror",    "invert-switches",    "swap-registers"};
    for (const char* name : shipped) {
        SCOPED_TRACE(name);
        const std::string task = Source(std::string("docs/tasks/") + name + ".p580task");
        ASSERT_FALSE(task.empty());
        const std::string blanked = Blanked(task);
        ASSERT_NE(blanked, task) << "something to fill";
        const auto solution =
            SolutionFrom("reference.hex", Source(std::string("tests/tasks/") + name + ".hex"));
        const auto filled = FillText(blanked, *solution);
        ASSERT_TRUE(std::holds_alternative<std::string>(filled));
        EXPECT_EQ(std::get<std::string>(filled), task);
    }
}

// At 0800h: the ports open, A counts 1, 2 onto the LEDs, and the program
// idles on a jump to itself at 080Bh. Each step copies A into its mirror
// cell 83EBh, C into 83E8h and B into 83E9h.
constexpr const char* kCounter = "0800: 3E 89 D3 FB 3E 01 D3 F9 3C D3 F9 C3 0B 08";

TEST(TaskFill, ChangesNothingButTheBlanks) {
    boardtest::Board b;
    b.KeyIn(kCounter);
    const std::string plain = "pramiton580-task 1\r\n"
                              "# решение: счётчик\r\n"
                              "title Счёт\r\n"
                              "start 0800\r\n"
                              "stop 080B\r\n"
                              "\r\n"
                              "case Раз\r\n"
                              "  expect A   ?\r\n"
                              "\texpect memory 83E8 00 ?\r\n"
                              "expect memory 83EB ?\r\n"
                              "expect leds ?\r\n"
                              "expect trace ?\r\n"
                              "expect address ?\r\n"
                              "case Два\r\n"
                              "hidden\n"
                              "expect B ?\n";
    const auto filled = FillText("\xEF\xBB\xBF" + plain, *b.Value());
    ASSERT_TRUE(std::holds_alternative<std::string>(filled))
        << std::get<FillRefusal>(filled).check.result;
    EXPECT_EQ(std::get<std::string>(filled), "\xEF\xBB\xBF"
                                             "pramiton580-task 1\r\n"
                                             "# решение: счётчик\r\n"
                                             "title Счёт\r\n"
                                             "start 0800\r\n"
                                             "stop 080B\r\n"
                                             "\r\n"
                                             "case Раз\r\n"
                                             "  expect A   02\r\n"
                                             "\texpect memory 83E8 00 00\r\n"
                                             "expect memory 83EB 02\r\n"
                                             "expect leds 00000010\r\n"
                                             "expect trace 00000001 00000010\r\n"
                                             "expect address 080B\r\n"
                                             "case Два\r\n"
                                             "hidden\n"
                                             "expect B 00\n");
    // A task with nothing to fill comes back as it was, once it passes.
    const std::string filledAlready = "pramiton580-task 1\ntitle T\nstart 0800\nstop 080B\n"
                                      "case C\nexpect A 02\n";
    EXPECT_EQ(std::get<std::string>(FillText(filledAlready, *b.Value())), filledAlready);
}

TEST(TaskFill, RefusesASolutionThatDoesNotMeetTheTask) {
    boardtest::Board counterBoard;
    counterBoard.KeyIn(kCounter);
    const auto counter = counterBoard.Value();
    const auto empty = boardtest::Board().Value();
    struct Refused {
        const char* name;
        std::string lines; // after the head
        const board::Board* solution;
        FillProblem problem;
        std::size_t item;
        const char* says; // in the failure of the case or the rule
    };
    const std::string head = "pramiton580-task 1\ntitle T\nstart 0800\nstop 080B\nlimit 20\n";
    // clang-format off
    const Refused refusals[] = {
        {"a written expectation not met", "case Первый\nexpect A ?\ncase Второй\nexpect A 03\n", counter.get(), FillProblem::CaseFailed, 1, "Случай «Второй»: в регистре A 02h, а нужно 03h."},
        {"a hint mid-run",                "case Пусто\nexpect A ?\n",                           empty.get(),   FillProblem::CaseFailed, 0, "Подсказка: код 00h"},
        {"the stop never reached",        "case Первый\nexpect A ?\n",                          nullptr,         FillProblem::CaseFailed, 0, "не дошла до адреса 080Bh"},
        {"a required instruction never run", "require CALL\ncase Первый\nexpect A ?\n",         counter.get(), FillProblem::RuleBroken, 0, "Команда CALL обязательна"},
        {"a forbidden instruction run",   "forbid MVI\ncase Первый\nexpect A ?\n",              counter.get(), FillProblem::RuleBroken, 0, "Команду MVI выполнять нельзя"},
    };
    // clang-format on
    // A loop that never reaches 080Bh: JMP 0800h.
    boardtest::Board loopBoard;
    loopBoard.KeyIn("0800: C3 00 08");
    const auto loop = loopBoard.Value();
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.name);
        const board::Board& solution = r.solution != nullptr ? *r.solution : *loop;
        const auto filled = FillText(head + r.lines, solution);
        ASSERT_TRUE(std::holds_alternative<FillRefusal>(filled));
        const FillRefusal& refusal = std::get<FillRefusal>(filled);
        EXPECT_EQ(refusal.problem, r.problem);
        EXPECT_EQ(refusal.item, r.item);
        const std::string failure = r.problem == FillProblem::RuleBroken
                                        ? refusal.check.rules.at(r.item).failure
                                        : refusal.check.cases.at(r.item).failure;
        EXPECT_NE(failure.find(r.says), std::string::npos) << failure;
    }

    // A blank cell that a step filled with a register's 16 bits: no byte to
    // write. At 0800h: MOV A,A, which copies A = 100h into 83EBh.
    boardtest::Board moveBoard;
    moveBoard.KeyIn("0800: 7F");
    const auto filled = FillText("pramiton580-task 1\ntitle T\nstart 0800\nstop 0801\n"
                                 "case Широкий\nset A 100\nexpect memory 83EB ?\n",
                                 *moveBoard.Value());
    ASSERT_TRUE(std::holds_alternative<FillRefusal>(filled));
    const FillRefusal& wide = std::get<FillRefusal>(filled);
    EXPECT_EQ(wide.problem, FillProblem::CellNotByte);
    EXPECT_EQ(wide.address, 0x83EB);
    EXPECT_EQ(wide.value, 0x100);
}

} // namespace
