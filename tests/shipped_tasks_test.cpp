// The tasks shipped in docs/tasks: each has a reference program here
// (tests/tasks/NAME.hex) that passes every case, hidden ones too, and wrong
// programs (NAME.*.hex) that fail at the case or the rule a student would
// meet first. The guide's example of a task file is the first of them.
#include "guide_text.h"

#include "tasks/class_check.h"
#include "tasks/task_file.h"
#include "words/check_words.h"
#include "words/file_words.h"
#include "words/task_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace board::tasks;

std::string Source(const std::string& path) {
    std::ifstream in(std::string(BOARD_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Task ShippedTask(const std::string& name) {
    const board::files::OrError<Task> read =
        ReadTaskFile(Source("docs/tasks/" + name + ".p580task"));
    if (const auto* error = std::get_if<board::files::FileError>(&read)) {
        ADD_FAILURE() << name << ": " << board::words::file::Say(*error);
        return {};
    }
    return std::get<Task>(read);
}

struct Program {
    const char* task;
    const char* program; // tests/tasks/PROGRAM.hex
    const char* fails;   // the first case that fails, or the broken rule; "" for none
};

// clang-format off
const Program kPrograms[] = {
    {"leds-from-switches", "leds-from-switches",       ""},
    {"leds-from-switches", "leds-from-switches.wrong", "Через один"},
    {"sum-and-difference", "sum-and-difference",       ""},
    {"sum-and-difference", "sum-and-difference.wrong", "Пять и три"},
    {"multiply-by-adding", "multiply-by-adding",       ""},
    {"multiply-by-adding", "multiply-by-adding.wrong", "Три на четыре"},
    {"double-twice",       "double-twice",             ""},
    {"double-twice",       "double-twice.wrong",       "Единица"},
    {"double-twice",       "double-twice.inline",      "Только подпрограмма"},
    {"double-twice",       "double-twice.ret",         "Только подпрограмма"},
    {"running-light",      "running-light",            ""},
    {"running-light",      "running-light.wrong",      "Один проход"},
    {"clear-without-mvi",  "clear-without-mvi",        ""},
    {"clear-without-mvi",  "clear-without-mvi.wrong",  "Из чисел"},
    {"clear-without-mvi",  "clear-without-mvi.mvi",    "forbid MVI"},
    {"register-mirror",    "register-mirror",          ""},
    {"register-mirror",    "register-mirror.wrong",    "Число 2Ah"},
    {"invert-switches",    "invert-switches",          ""},
    {"invert-switches",    "invert-switches.wrong",    "Все включены"},
    {"swap-registers",     "swap-registers",           ""},
    {"swap-registers",     "swap-registers.wrong",     "Два числа"},
};
// clang-format on

// The first thing a check failed: a case's name, or a rule as the file
// writes it.
std::string FirstFailed(const TaskCheck& check) {
    for (const CaseResult& c : check.cases)
        if (!c.passed) return c.name;
    for (const RuleResult& r : check.rules)
        if (!r.kept)
            return (r.rule.kind == RuleKind::Require ? "require " : "forbid ") + r.rule.name;
    return "";
}

TEST(ShippedTasks, ReferencesPassAndWrongProgramsFailWhereExpected) {
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.program);
        const Task task = ShippedTask(p.task);
        const std::string name = std::string(p.program) + ".hex";
        const FileCheck file =
            board::words::task::CheckedFile(task, name, Source("tests/tasks/" + name));
        ASSERT_TRUE(file.check.has_value()) << board::words::file::Say(file.error);
        EXPECT_EQ(FirstFailed(*file.check), p.fails) << file.check->result;
        EXPECT_EQ(file.check->Solved(), std::string_view(p.fails).empty());
        EXPECT_EQ(file.check->Run(), static_cast<int>(task.cases.size())) << "hidden cases run too";
    }
}

TEST(ShippedTasks, EachIsReadableWithAReferenceAndAStudentCopy) {
    std::set<std::string> shipped;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(BOARD_SOURCE_DIR) + "/docs/tasks")) {
        EXPECT_EQ(entry.path().extension(), ".p580task") << entry.path();
        shipped.insert(entry.path().stem().string());
    }
    std::set<std::string> withReference;
    for (const Program& p : kPrograms)
        if (std::string_view(p.fails).empty()) withReference.insert(p.task);
    EXPECT_EQ(shipped, withReference) << "every shipped task has its reference, and only those";
    EXPECT_GE(shipped.size(), 6u);

    for (const std::string& name : shipped) {
        SCOPED_TRACE(name);
        const Task task = ShippedTask(name);
        const board::files::OrError<std::string> copy = StudentCopy(
            Source("docs/tasks/" + name + ".p580task"), board::words::task::HiddenCasesComment);
        ASSERT_TRUE(std::holds_alternative<std::string>(copy));
        const board::files::OrError<Task> read = ReadTaskFile(std::get<std::string>(copy));
        ASSERT_TRUE(std::holds_alternative<Task>(read));
        EXPECT_FALSE(std::get<Task>(read).cases.empty()) << "the student has a case to check";
        EXPECT_EQ(std::get<Task>(read).HiddenCount(), task.HiddenCount());
        EXPECT_FALSE(task.hints.empty());
        EXPECT_FALSE(task.text.empty());
    }
}

// The example of a task file in the guide, between the marker and the end
// of its code block, is the shipped task word for word.
TEST(ShippedTasks, TheGuidesExampleIsTheFirstShippedTask) {
    const std::string guide = guidetext::GuideText();
    const std::string marker = "<!-- task: leds-from-switches -->\n```\n";
    const std::size_t start = guide.find(marker);
    ASSERT_NE(start, std::string::npos) << "the guide marks its example";
    const std::size_t from = start + marker.size();
    const std::size_t end = guide.find("```\n", from);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(guide.substr(from, end - from), Source("docs/tasks/leds-from-switches.p580task"));
}

} // namespace
