// The check of a board against a task: how each case's run of "ПУСК" ends
// (stop, limit, a refusal or a hint during the run), the trace of the LEDs,
// require and forbid over all runs together, the start a case puts on the
// board, the words of the results and the one sentence, and the student's
// board, which no check touches.
#include "board_driver.h"

#include "tasks/task_check.h"
#include "tasks/task_file.h"
#include "words/check_words.h"
#include "words/file_words.h"
#include "words/task_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace board::tasks;
using board::words::task::Checked;
using boardtest::Board;

Task MustRead(std::string_view text) {
    const board::files::OrError<Task> read = ReadTaskFile(text);
    if (const auto* error = std::get_if<board::files::FileError>(&read)) {
        ADD_FAILURE() << board::words::file::Say(*error);
        return {};
    }
    return std::get<Task>(read);
}

// The head of a task starting at 0800h, with `more` after it.
std::string TaskText(std::string_view more) {
    return "pramiton580-task 1\ntitle T\nstart 0800\n" + std::string(more);
}

// A student's board with a program keyed in, left elsewhere (0900h shown,
// the LEDs as a run of the program left them), as a student leaves it.
std::unique_ptr<board::Board> StudentWith(std::string_view program, std::string_view keys = "") {
    Board b;
    b.KeyIn(program);
    b.Press("0 9 0 0 УСТ.АД");
    if (!keys.empty()) b.Press(keys);
    return b.Value();
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// At 0800h: MVI A,05h; DCR A; JNZ 0802h; JMP 0806h. The loop runs A down
// from 5, then the jump to itself idles: 1 + 2 * 5 = 11 presses reach 0806h.
constexpr const char* kCountDown = "0800: 3E 05 3D C2 02 08 C3 06 08";

struct RunCase {
    const char* name;
    const char* program;
    const char* lines; // after the head
    Ending ending;
    int presses;
    const char* failure; // a part of the case's failure; "" when it passes
};

// clang-format off
const RunCase kRuns[] = {
    {"the stop reached", kCountDown, "stop 0806\ncase C\nexpect A 0\n",
     Ending::Ran, 11, ""},
    {"the stop reached on the last press allowed", kCountDown,
     "stop 0806\nlimit 11\ncase C\nexpect A 0\n", Ending::Ran, 11, ""},
    {"the stop missed within the limit", kCountDown, "stop 0806\nlimit 10\ncase C\nexpect A 0\n",
     Ending::StopMissed, 10,
     "Случай «C»: за 10 нажатий «ПУСК» программа не дошла до адреса 0806h; на индикаторе 0803h."},
    {"the stop never on the address field", kCountDown, "stop 0805\ncase C\nexpect A 0\n",
     Ending::StopMissed, 1000, "не дошла до адреса 0805h; на индикаторе 0806h"},
    {"no stop: exactly the limit, on past the jump to itself", kCountDown,
     "limit 30\ncase C\nexpect address 0806\n", Ending::Ran, 30, ""},
    {"no stop: the limit cuts the loop short", kCountDown,
     "limit 4\ncase C\nexpect A 3\nexpect address 0803\n", Ending::Ran, 4, ""},
    {"a refusal during the run", "0800: 3E 01 C3 00 FA", "stop 0900\ncase C\nexpect A 1\n",
     Ending::Refused, 2,
     "Случай «C»: «ПУСК» не выполнено: по адресу 0FA00h команду выполнить нельзя"},
    {"a RET before any CALL", "0800: C9", "case C\nexpect A 0\n", Ending::Refused, 1,
     "Возврат RET без вызова CALL тоже ведёт на 0000h"},
    {"a register leaving its range", "0800: 3E 40 87 C3 02 08", "case C\nexpect A 0\n",
     Ending::Refused, 17,
     "«ПУСК» не выполнено: ADD A (87h) по адресу 0802h дала бы регистру A значение 8000h"},
    {"a hint on an opcode the board does not execute", "0800: 3E 01 76",
     "case C\nexpect A 1\n", Ending::Hint, 2,
     "Случай «C»: Подсказка: код 76h по адресу 0802h плата не выполняет"},
    {"a run that ends well but leaves the wrong value", kCountDown,
     "stop 0806\ncase C\nexpect A 1\n", Ending::Ran, 11,
     "Случай «C»: в регистре A 00h, а нужно 01h."},
};
// clang-format on

TEST(TaskCheck, EndsEachRunByItsRule) {
    for (const RunCase& r : kRuns) {
        SCOPED_TRACE(r.name);
        const TaskCheck check =
            Checked(MustRead(TaskText(r.lines)), *StudentWith(r.program), Cases::All);
        ASSERT_EQ(check.cases.size(), 1u);
        const CaseResult& c = check.cases[0];
        EXPECT_EQ(static_cast<int>(c.ending), static_cast<int>(r.ending));
        EXPECT_EQ(c.stop.steps, r.presses);
        EXPECT_EQ(c.passed, std::string_view(r.failure).empty());
        EXPECT_TRUE(Contains(c.failure, r.failure)) << c.failure;
        const bool boardSpoke = r.ending == Ending::Refused || r.ending == Ending::Hint;
        EXPECT_EQ(!c.boardSays.empty(), boardSpoke) << c.boardSays;
        EXPECT_TRUE(Contains(c.failure, c.boardSays));
    }
}

// At 0800h the ports open, then A shows 01h, 01h again, 03h, 00h and 80h on
// the LEDs, and the program idles: OUT of the same pattern changes nothing.
constexpr const char* kLights =
    "0800: 3E 89 D3 FB 3E 01 D3 F9 D3 F9 3E 03 D3 F9 3E 00 D3 F9 3E 80 D3 F9 C3 16 08";

TEST(TaskCheck, TracesEachChangeOfTheLitLedsInOrder) {
    struct Trace {
        const char* expect;
        bool passes;
        const char* says;
    };
    // clang-format off
    const Trace traces[] = {
        {"00000001 00000011 00000000 10000000", true, ""},
        {"00000001 00000011 10000000", false,
         "светодиоды загорались так: 00000001 → 00000011 → 00000000 → 10000000, а нужно "
         "00000001 → 00000011 → 10000000"},
        {"00000011 00000001 00000000 10000000", false, "а нужно 00000011 → 00000001"},
        {"00000001 00000011 00000000", false, "а нужно 00000001 → 00000011 → 00000000."},
        {"", false,
         "светодиоды загорались так: 00000001 → 00000011 → 00000000 → 10000000, а меняться не "
         "должны были"},
    };
    // clang-format on
    // The student's LEDs were lit before: "СБРОС" darkens them, and the dark
    // the run begins with is no pattern of the trace.
    const auto student = StudentWith(kLights, "0 8 0 0 УСТ.АД ПУСК*4 0 9 0 0 УСТ.АД");
    ASSERT_NE(LitLeds(student->panel.State()), 0);
    for (const Trace& t : traces) {
        SCOPED_TRACE(t.expect);
        const Task task =
            MustRead(TaskText("limit 40\ncase C\nexpect trace " + std::string(t.expect) + "\n"));
        const CaseResult c = Checked(task, *student, Cases::All).cases.at(0);
        EXPECT_EQ(c.passed, t.passes);
        EXPECT_TRUE(Contains(c.failure, t.says)) << c.failure;
    }
    // A run that lights nothing has no trace at all.
    const Task dark = MustRead(TaskText("limit 5\ncase C\nexpect trace 00000001\n"));
    EXPECT_EQ(Checked(dark, *StudentWith(kCountDown), Cases::All).cases.at(0).failure,
              "Случай «C»: светодиоды ни разу не изменились, а нужно 00000001.");
}

// A long trace that fails is cut in the failure's sentence to where it
// parts from the expected, a few pictures either side; the watch's own words
// keep it whole. At 0800h the ports open, then A counts up onto the LEDs,
// three presses a picture: 12 pictures in 40 presses.
TEST(TaskCheck, CutsALongTraceToWhereItParts) {
    std::string expected;
    for (int picture = 1; picture <= 12; ++picture)
        expected += picture == 7 ? " 11111111"
                                 : " " + board::words::task::BitsText(static_cast<Bits>(picture));
    const Task task = MustRead(TaskText("limit 40\ncase Счёт\nexpect trace" + expected + "\n"));
    const CaseResult c =
        Checked(task, *StudentWith("0800: 3E 89 D3 FB 3E 00 3C D3 F9 C3 06 08"), Cases::All)
            .cases.at(0);
    ASSERT_EQ(c.watches.at(0).got.trace.size(), 12u);
    EXPECT_EQ(c.failure, "Случай «Счёт»: светодиоды загорались так: … → 00000100 → 00000101 → "
                         "00000110 → 00000111 → 00001000 → 00001001 → 00001010 → … (всего 12), а "
                         "нужно … → 00000100 → 00000101 → 00000110 → 11111111 → 00001000 → "
                         "00001001 → 00001010 → … (всего 12).");
    EXPECT_EQ(c.watches.at(0).expectedWords.find("…"), std::string::npos)
        << "the table's words keep the expected trace whole";
}

TEST(TaskCheck, RequiresAndForbidsOverAllRunsTogether) {
    // At 0800h: MOV A,A; MOV B,A; IN 0FAh (which changes nothing: the ports
    // are shut); JZ 0810h; CALL 0900h; JMP 080Ah, to itself. At 0810h: MVI
    // C,1; JMP 0812h, to itself. At 0900h: RET. The A a case sets decides
    // the way: 0 jumps to 0810h, 1 calls.
    const char* program = "0800: 7F 47 DB FA CA 10 08 CD 00 09 C3 0A 08; 0810: 0E 01 C3 12 08; "
                          "0900: C9";
    struct Rule {
        const char* line;
        bool kept;
        const char* failure;
    };
    // clang-format off
    const Rule rules[] = {
        {"require MOV",     true,  ""},
        {"require MOV B",   true,  ""},
        {"require MOV B,A", true,  ""},
        {"require MOV A,A", true,  ""},
        {"require mov b, a", true, ""},
        {"require IN",      true,  ""},
        {"require JZ",      true,  ""}, // executed in both cases, taken in one
        {"require MVI C",   true,  ""}, // only the case that jumps runs it
        {"require CALL",    true,  ""}, // only the case that falls through
        {"require RET",     true,  ""},
        {"forbid MOV B,C",  true,  ""},
        {"forbid MVI A",    true,  ""},
        {"forbid OUT",      true,  ""},
        {"require MVI A",   false, "Команда MVI A обязательна, а программа ни разу её не выполнила."},
        {"require INR",     false, "Команда INR обязательна"},
        {"forbid MOV",      false, "Команду MOV выполнять нельзя, а программа выполнила MOV B,A, MOV A,A."},
        {"forbid MVI",      false, "программа выполнила MVI C."},
        {"forbid IN",       false, "программа выполнила IN."},
    };
    // clang-format on
    const auto student = StudentWith(program);
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.line);
        const Task task =
            MustRead(TaskText(std::string(r.line) + "\nlimit 6\ncase Jumps\nset A 0\nexpect A 0\n"
                                                    "case Calls\nset A 1\nexpect A 1\n"));
        const TaskCheck check = Checked(task, *student, Cases::All);
        ASSERT_EQ(check.rules.size(), 1u);
        EXPECT_EQ(check.rules[0].kept, r.kept);
        EXPECT_TRUE(Contains(check.rules[0].failure, r.failure)) << check.rules[0].failure;
        EXPECT_EQ(check.passed, 2);
        EXPECT_EQ(check.Solved(), r.kept);
    }

    // The student's own check runs only the cases that are not hidden: what
    // only a hidden case runs does not count there.
    const Task hiddenCall =
        MustRead(TaskText("require CALL\nlimit 6\ncase Jumps\nset A 0\nexpect A 0\n"
                          "case Calls\nhidden\nset A 1\nexpect A 1\n"));
    EXPECT_FALSE(Checked(hiddenCall, *student, Cases::Visible).RulesKept());
    EXPECT_TRUE(Checked(hiddenCall, *student, Cases::All).RulesKept());
}

TEST(TaskCheck, PutsEachCaseStartOnTheBoardThroughItsKeys) {
    const Task task = MustRead(TaskText("switches 00000011\nmemory 0900 01 02 03\nset B 5\n"
                                        "set D 1\n"
                                        "case Own\nmemory 0901 0A\nmemory 0A00 FF\nset B FFFF\n"
                                        "switches 10000000\nexpect A 0\n"
                                        "case Common\nexpect A 0\n"));
    const CaseStart own = StartOf(task, task.cases[0]);
    EXPECT_EQ(boardtest::Captions(own.presses),
              "СБРОС 0 9 0 0 УСТ.АД 0 1 ЗП 0 A ЗП 0 3 ЗП 0 A 0 0 УСТ.АД F F ЗП 0 8 0 0 УСТ.АД");
    EXPECT_EQ(own.switches, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(own.registers,
              (std::vector<RegisterValue>{{board::Register::B, -1}, {board::Register::D, 1}}));
    const CaseStart common = StartOf(task, task.cases[1]);
    EXPECT_EQ(common.switches, (std::array<int, 8>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(common.registers,
              (std::vector<RegisterValue>{{board::Register::B, 5}, {board::Register::D, 1}}));

    // On a student's board: as after those keys by hand, with the switches
    // clicked and the registers where the panel shows them.
    const auto student = StudentWith(kLights, "0 8 0 0 УСТ.АД ПУСК*5");
    board::Board put = *student;
    ASSERT_TRUE(PutStart(put, own).Done());
    Board byHand;
    byHand.m = student->machine;
    byHand.panel = student->panel;
    byHand.Press("X7=1 X1=0 X0=0 СБРОС 0 9 0 0 УСТ.АД 0 1 ЗП 0 A ЗП 0 3 ЗП 0 A 0 0 УСТ.АД F F ЗП "
                 "0 8 0 0 УСТ.АД");
    byHand.m.RegB = -1;
    byHand.m.RegD = 1;
    byHand.panel.SetCaption(board::Label::Label12, "FFFF");
    byHand.panel.SetCaption(board::Label::Label16, "1");
    EXPECT_EQ(boardtest::Differences(put.machine, byHand.m), "");
    EXPECT_EQ(boardtest::PanelDifferences(put.panel, byHand.panel), "");
    EXPECT_EQ(put.machine.Memory.Read(board::FactsOf(board::Register::B).mirrorCell),
              student->machine.Memory.Read(board::FactsOf(board::Register::B).mirrorCell))
        << "a register set before the run leaves its mirror cell to the first step";
}

TEST(TaskCheck, NeverTouchesTheStudentsBoard) {
    // Passing, failing, refused, with cells, registers and switches set:
    // the student's board, listing and all, is the same value afterwards.
    const auto student =
        StudentWith("0800: 3E 89 D3 FB DB FA D3 F9 C3 04 08", "0 8 0 0 УСТ.АД X7=1 X0=1 ПУСК*4");
    const board::Board before = *student;
    const Task task = MustRead(TaskText(
        "limit 20\nmemory 0A00 C3 00 FA\nset C 7\ncase Pass\nswitches 11110000\nexpect leds "
        "11110000\ncase Fail\nswitches 00000001\nexpect leds 10000000\ncase Refused\nmemory 0808 "
        "C3 00 0A\nexpect A 0\n"));
    const TaskCheck check = Checked(task, *student, Cases::All);
    EXPECT_EQ(check.passed, 1);
    EXPECT_EQ(check.cases.at(2).ending, Ending::Refused);
    EXPECT_TRUE(*student == before);
    EXPECT_EQ(boardtest::Differences(student->machine, before.machine), "");
}

TEST(TaskCheck, SaysWhatEachCaseSetExpectedAndGot) {
    // At 0800h: MOV A,B; ADD C; the A it leaves is B + C.
    const Task task = MustRead(TaskText(
        "stop 0802\nswitches 00000001\nmemory 0900 05\ncase Everything\nset B FF\nset C 1\n"
        "memory 0901 07 08\nexpect A 0101\nexpect memory 0900 05 07 09\nexpect leds 00000001\n"
        "expect address 0802\nexpect trace 00000001\nexpect B FF\n"));
    const CaseResult c = Checked(task, *StudentWith("0800: 78 81"), Cases::All).cases.at(0);
    EXPECT_EQ(c.setWords, "переключатели 00000001; ячейки с 0900h: 05 07 08; B = 0FFh; C = 01h");
    struct Words {
        const char* what;
        const char* expected;
        const char* got;
        bool passed;
    };
    // clang-format off
    const Words words[] = {
        {"регистр A",       "0101h",    "0100h",    false},
        {"ячейки с 0900h",  "05 07 09", "05 07 08", false},
        {"светодиоды",      "00000001", "00000000", false},
        {"адрес на индикаторе", "0802h", "0802h",   true},
        {"смены светодиодов", "00000001", "не менялись", false},
        {"регистр B",       "0FFh",     "0FFh",     true},
    };
    // clang-format on
    ASSERT_EQ(c.watches.size(), std::size(words));
    for (std::size_t i = 0; i < std::size(words); ++i) {
        SCOPED_TRACE(words[i].what);
        EXPECT_EQ(c.watches[i].what, words[i].what);
        EXPECT_EQ(c.watches[i].expectedWords, words[i].expected);
        EXPECT_EQ(c.watches[i].gotWords, words[i].got);
        EXPECT_EQ(c.watches[i].passed, words[i].passed);
    }
    EXPECT_EQ(c.failure, "Случай «Everything»: в регистре A 0100h, а нужно 0101h.");

    // Without a stop address the run may end anywhere: JMP 0800h, three times.
    const Task anywhere = MustRead(TaskText("limit 3\ncase Jumps\nexpect address 0803\n"));
    const CaseResult jumps =
        Checked(anywhere, *StudentWith("0800: C3 00 08"), Cases::All).cases.at(0);
    EXPECT_EQ(jumps.watches.at(0).gotWords, "0800h");
    EXPECT_EQ(jumps.failure, "Случай «Jumps»: адрес на индикаторе 0800h, а нужно 0803h.");
}

TEST(TaskCheck, SumsTheCheckUpInOneSentence) {
    // At 0800h: the ports open, A gets the switches, keeps its upper half and
    // shows it on the LEDs.
    const char* upperHalf = "0800: 3E 89 D3 FB DB FA E6 F0 D3 F9";
    const char* whole = "0800: 3E 89 D3 FB DB FA E6 FF D3 F9";
    const char* withMviB = "0800: 06 00 3E 89 D3 FB DB FA D3 F9";
    const std::string cases = "stop 080A\nforbid MVI B\ncase Все выключены\nswitches "
                              "00000000\nexpect leds 00000000\ncase Через один\nswitches "
                              "10101010\nexpect leds 10101010\n";
    const std::string hidden = "case Для преподавателя\nhidden\nswitches 11111111\nexpect leds "
                               "11111111\n";
    struct Summary {
        const char* name;
        std::string lines;
        const char* program;
        Cases which;
        const char* says;
    };
    // clang-format off
    const Summary summaries[] = {
        {"a case failed", cases, upperHalf, Cases::All,
         "Проверка: пройдено 1 из 2. Случай «Через один»: светодиоды 10100000, а нужно 10101010."},
        {"solved", cases, whole, Cases::All, "Проверка: пройдено 2 из 2. Задача решена."},
        {"solved, and the teacher checks more", cases + hidden, whole, Cases::Visible,
         "Проверка: пройдено 2 из 2. Задача решена; ещё 1 случай проверит преподаватель."},
        {"the teacher's check of the same", cases + hidden, whole, Cases::All,
         "Проверка: пройдено 3 из 3. Задача решена."},
        {"every case passed, a rule broken", cases, withMviB,
         Cases::All,
         "Проверка: пройдено 2 из 2. Команду MVI B выполнять нельзя, а программа выполнила MVI B."},
        {"nothing for the student to check", "stop 080A\n" + hidden, whole, Cases::Visible,
         "Проверка: случаев для самопроверки нет; 1 случай проверит преподаватель."},
        // A copy's count of the teacher's cases: those are not run by any
        // check of this file, the teacher's neither, and the line says so.
        {"the teacher's check of a copy", "hidden-cases 2\n" + cases, whole, Cases::All,
         "Проверка: пройдено 2 из 2. Задача решена; ещё 2 случая нет в этом файле задачи, они не "
         "проверены."},
        {"the student's check of the copy", "hidden-cases 2\n" + cases, whole, Cases::Visible,
         "Проверка: пройдено 2 из 2. Задача решена; ещё 2 случая проверит преподаватель."},
    };
    // clang-format on
    for (const Summary& s : summaries) {
        SCOPED_TRACE(s.name);
        const TaskCheck check =
            Checked(MustRead(TaskText(s.lines)), *StudentWith(s.program), s.which);
        EXPECT_EQ(check.summary, s.says);
        EXPECT_EQ(check.summary, "Проверка: " + check.result);
    }
}

} // namespace
