// The check of a student's board against a task: each case runs on a copy
// of the board with the board's own operations, and the student's board is
// never touched. A case's run:
//
//   1. the copy: the student's board as it stands (program, listing, all)
//   2. "СБРОС"; the switches; the cells keyed with "УСТ.АД" and "ЗП"; the
//      registers, which no key sets; the start address keyed and "УСТ.АД"
//   3. "ПУСК" again and again, through a StepRun (keypad/step_run.h):
//        with stop   until a press leaves `stop` in the address field; not
//                    there after `limit` presses, the case fails
//        no stop     exactly `limit` presses
//      A refused press or a hint ends the case as failed; the board's own
//      sentence is the phrasebook's (words/press_words.h).
//   4. each expectation compared with what the run left: registers, cells,
//      lit LEDs and the address field after the run, and the trace: every
//      change of which LEDs are lit, in order, from the LEDs the run began
//      with (dark after "СБРОС")
//
// The opcodes all runs together executed decide the require and forbid
// rules. The result is data; its words (the fields marked "words" below)
// stay empty here and are filled by the phrasebook (words/check_words.h:
// SayCheck), so the window's table and the teacher's command line show the
// same words.
//
// Keys never touch the switches or a register, so the start sets the
// switches, presses its keys, then sets the registers: the same board as the
// order of step 2. A register is set as the step's write-back leaves it on
// the panel: its field and its value label (machine/registers.h); its mirror
// cell is memory, which only "ЗП" and the step write, and the first "ПУСК"
// writes it.
#pragma once

#include "keypad/key_press.h"
#include "keypad/step_run.h"
#include "machine/board.h"
#include "tasks/instruction_rules.h"
#include "tasks/task.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace board::tasks {

// Which cases a check runs: the student's "Проверить" runs those that are
// not hidden; the teacher's check runs all.
enum class Cases : uint8_t { Visible, All };

// The setting of a case over the common one: its switches if it names them,
// every cell and register of both, the case's where both name one. Cells in
// address order, a CellBytes per run of addresses; registers in the order
// A B C D E H L.
Setting SettingOf(const Task& task, const TaskCase& c);

// Where a case starts, as data: what the keys do, and what no key does.
struct CaseStart {
    std::vector<Press> presses;               // "СБРОС", the cells, the start address
    std::array<int, kSwitchCount> switches{}; // Check2 .. Check9 (X7 .. X0), 1 on
    std::vector<RegisterValue> registers;

    bool operator==(const CaseStart&) const = default;
};
CaseStart StartOf(const Task& task, const TaskCase& c);
// The same from the case's setting, where it is at hand.
CaseStart StartOf(const Task& task, const Setting& s);

// A register as the step's write-back shows it: its field and its label.
void SetRegister(Board& board, Register reg, int16_t value);

// Puts a case's start on a board: the switches, the presses, the registers.
// Returns the first press the board refused (the rest not made), or done.
Outcome PutStart(Board& board, const CaseStart& start);

// The lit LEDs as a byte, LED 7 first.
Bits LitLeds(const PanelState& panel);

// How a case's run ended.
enum class Ending : uint8_t {
    Ran,        // to the stop address, or all `limit` presses without one
    StopMissed, // the stop address not reached within `limit` presses
    Refused,    // the board refused a press
    Hint,       // a press met an opcode the board does not execute
};

// A watch's expected words are "?" where the task has a blank: a blank is
// met by whatever the run left.

struct WatchResult {
    Watched expected;
    Watched got;
    bool passed = false;
    // words:
    std::string what; // "светодиоды", "регистр A", "ячейки с 0900h"
    std::string expectedWords; // "10101010"
    std::string gotWords;      // "10100000"
};

struct CaseResult {
    std::string name;
    bool hidden = false;
    Setting setting; // the case's over the common one (SettingOf)
    std::vector<WatchResult> watches;
    Ending ending = Ending::Ran;
    RunStop stop;                // how the run of "ПУСК" ended
    std::string addressShown;    // the address field's captions after the run, digit 4 first
    bool passed = false;         // it ran as the task asks and met every expectation
    int points = kDefaultPoints; // what the case scores when it passes
    // words:
    std::string setWords;  // "переключатели 10101010; B = 3E"
    std::string boardSays; // Refused, Hint: the board's own sentence
    std::string failure;   // what failed first, one sentence naming the case
};

struct RuleResult {
    InstructionRule rule;
    bool kept = true;
    OpcodeSet executed;  // the opcodes the rule names that the runs executed
    std::string failure; // words: why it was broken; empty when kept
};

struct TaskCheck {
    Cases which = Cases::All;
    std::vector<CaseResult> cases; // the cases run, in the order of the file
    std::vector<RuleResult> rules; // every rule, in the order of the file
    int passed = 0;
    int score = 0;        // the points of the cases passed; 0 when a rule is broken
    int maxScore = 0;     // the points of the cases run
    int hiddenNotRun = 0; // cases the teacher's check runs beyond these
    // words:
    std::string result;  // "пройдено 1 из 2. Случай «…»: …."
    std::string summary; // "Проверка: " + result, the one sentence spoken

    int Run() const { return static_cast<int>(cases.size()); }
    bool RulesKept() const;
    // Every case run passed and every rule held.
    bool Solved() const { return passed == Run() && RulesKept(); }
};

TaskCheck CheckTask(const Task& task, const Board& student, Cases which);

// The same check, told after each case how many of the cases to run have run;
// when told false, it stops there and returns nothing. It reads only its
// arguments, so it may run on a thread of its own over copies.
using CheckProgress = std::function<bool(int run, int total)>;
std::optional<TaskCheck> CheckTask(const Task& task, const Board& student, Cases which,
                                   const CheckProgress& progress);

} // namespace board::tasks
