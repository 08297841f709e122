// Speed of the teacher's check of a class: 30 students' programs, a task of
// 5 cases, each case 1000 presses of "ПУСК" (no stop address, so every case
// runs its whole limit). Each file is read as Intel HEX, keyed into a fresh
// board and checked on copies of it, as --check does once the files are
// read from disk. The whole class must take less than a second. Then
// --fill of a task of 30 cases.
#include "files/intel_hex.h"
#include "tasks/class_check.h"
#include "tasks/task_file.h"
#include "tasks/task_fill.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using namespace board;
using namespace board::tasks;

constexpr int kFiles = 30;
constexpr int kCases = 5;
constexpr int kPresses = 1000;

// At 0800h: the ports open, then forever: IN 0FAh; XRI `mask`; OUT 0F9h;
// JMP 0804h. Student 0 shows the switches as they are and passes.
std::string StudentProgram(int mask) {
    files::Program program;
    const int bytes[] = {0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA, 0xEE,
                         mask, 0xD3, 0xF9, 0xC3, 0x04, 0x08};
    int address = 0x0800;
    for (const int byte : bytes)
        program.bytes.push_back({address++, static_cast<std::uint8_t>(byte)});
    return std::get<std::string>(files::WriteIntelHex(program));
}

std::string ClassTask() {
    std::string text = "pramiton580-task 1\ntitle Переключатели на светодиодах\nstart 0800\n"
                       "limit " +
                       std::to_string(kPresses) + "\nrequire IN OUT\n";
    const char* switches[kCases] = {"00000000", "00001111", "11110000", "10101010", "11111111"};
    const char* a[kCases] = {"0", "0F", "F0", "AA", "FF"};
    for (int c = 0; c < kCases; ++c) {
        const std::string bits = switches[c];
        text += "case " + std::to_string(c + 1) + "\nswitches " + bits + "\nexpect leds " + bits +
                "\nexpect trace" + (c == 0 ? "" : " " + bits) + "\nexpect A " + a[c] + "\n";
    }
    return text;
}

void BM_CheckClass30Files5Cases1000Presses(benchmark::State& state) {
    const Task task = std::get<Task>(ReadTaskFile(ClassTask()));
    std::vector<std::string> programs;
    for (int i = 0; i < kFiles; ++i)
        programs.push_back(StudentProgram(i));
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (int i = 0; i < kFiles; ++i) {
            const FileCheck file =
                CheckFile(task, "student.hex", programs[static_cast<std::size_t>(i)]);
            solved += file.check && file.check->Solved() ? 1 : 0;
        }
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved;
    state.counters["presses"] = benchmark::Counter(static_cast<double>(kFiles * kCases * kPresses),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckClass30Files5Cases1000Presses)->Unit(benchmark::kMillisecond);

// One student's board against the same task, the copy and the words of
// every case included.
void BM_CheckOneBoard5Cases1000Presses(benchmark::State& state) {
    const Task task = std::get<Task>(ReadTaskFile(ClassTask()));
    const auto board =
        std::move(std::get<std::unique_ptr<Board>>(StudentBoard("a.hex", StudentProgram(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckTask(task, *board, Cases::All));
}
BENCHMARK(BM_CheckOneBoard5Cases1000Presses)->Unit(benchmark::kMillisecond);

// --fill as the teacher runs it: a task of 30 cases, each with every watch
// blanked (the LEDs, their trace, A and A's mirror cell) and no stop, so
// that each runs the default 1000 presses; read with its blanks, run on the
// teacher's solution and written back filled. The aim: at most 100 ms.
constexpr int kFillCases = 30;
constexpr int kFillPresses = kDefaultLimit;

std::string BlankTask() {
    std::string text = "pramiton580-task 1\n# every value to fill\ntitle Переключатели\n"
                       "start 0800\nlimit " +
                       std::to_string(kFillPresses) + "\nrequire IN OUT\n";
    for (int c = 0; c < kFillCases; ++c) {
        std::string bits;
        for (int bit = 7; bit >= 0; --bit)
            bits += ((c * 37 + 1) >> bit) & 1 ? '1' : '0';
        text += "case " + std::to_string(c + 1) + "\nswitches " + bits +
                "\nexpect leds ?\nexpect trace ?\nexpect A ?\nexpect memory 83EB ?\n";
    }
    return text;
}

void BM_Fill30Cases(benchmark::State& state) {
    const std::string text = BlankTask();
    const auto solution =
        std::move(std::get<std::unique_ptr<Board>>(StudentBoard("a.hex", StudentProgram(0))));
    std::size_t filled = 0;
    for (auto _ : state) {
        std::vector<BlankPlace> blanks;
        const files::OrError<Task> task = ReadTaskFile(text, blanks);
        const auto result = FillTask(text, std::get<Task>(task), blanks, *solution);
        filled = std::get<std::string>(result).size();
        benchmark::DoNotOptimize(filled);
    }
    state.counters["blanks"] = kFillCases * 4;
    state.counters["bytes"] = static_cast<double>(filled);
}
BENCHMARK(BM_Fill30Cases)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
