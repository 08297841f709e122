// Cost of the press history: a press with it and without it, the memory of
// 10 000 steps, undo and redo of each kind of step, and a whole board
// replaced. The presses are a classroom's: a program keyed in byte by byte,
// its start set, stepped a few dozen times, "СБРОС", the next program.
//
// The budget: 10 000 steps in at most 2 MB (BM_HistoryMemory fails past it),
// undo and redo of a step within 2 ms (the counters slowest_undo_us and
// slowest_redo_us), a press with the history within noise of one without it
// once the window's own work is added (in the core alone the history is
// about as costly as the press itself, a few tens of nanoseconds).
#include "history/press_history.h"
#include "keypad/key_press.h"
#include "keypad/step_run.h"
#include "machine/board.h"
#include "monitor/start_up_reset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace board;

// Three programs of the kind a class keys in, each at 0800h: the switches
// shown on the LEDs, a count-down loop, a doubling shown on the LEDs.
const std::vector<std::vector<int>> kPrograms = {
    {0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA, 0xD3, 0xF9, 0xC3, 0x00, 0x08},
    {0x0E, 0x05, 0x06, 0x03, 0x3E, 0x00, 0xC6, 0x02, 0x0D, 0xC2, 0x06, 0x08, 0xC3, 0x00, 0x08},
    {0x3E, 0x89, 0xD3, 0xFB, 0x3E, 0x01, 0x87, 0xD3, 0xF9, 0x87, 0xD3, 0xF9, 0x87, 0xD3, 0xF9, 0xC3,
     0x04, 0x08},
};

// One round of the class: every program keyed in, stepped 30 times, reset.
std::vector<Press> ClassroomPresses() {
    std::vector<Press> presses;
    for (const std::vector<int>& program : kPrograms) {
        AppendAddressPresses(presses, 0x0800);
        for (int byte : program)
            AppendBytePresses(presses, byte);
        AppendAddressPresses(presses, 0x0800);
        for (int i = 0; i < 30; ++i)
            presses.push_back(Press::Of(Key::Step));
        presses.push_back(Press::Of(Key::Reset));
    }
    return presses;
}

struct HistoryBoard {
    std::unique_ptr<Board> value = std::make_unique<Board>();
    PressHistory history;
    Outcome shown;
    HistoryBoard() {
        shown = StartUp(value->machine, value->panel);
        value->panel.SetSwitch(Switch::Check2, 1);
        value->panel.SetSwitch(Switch::Check9, 1);
    }
    void Press(board::Press press) { shown = history.Press(*value, press, shown); }
};

// The steps the history holds after `steps` presses of the classroom round.
std::unique_ptr<HistoryBoard> BoardAfter(std::size_t steps) {
    auto b = std::make_unique<HistoryBoard>();
    const std::vector<Press> presses = ClassroomPresses();
    for (std::size_t i = 0; i < steps; ++i)
        b->Press(presses[i % presses.size()]);
    return b;
}

void BM_PressWithoutHistory(benchmark::State& state) {
    auto b = std::make_unique<HistoryBoard>();
    const std::vector<Press> presses = ClassroomPresses();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PressKey(*b->value, presses[i]));
        if (++i == presses.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PressWithoutHistory);

// The same presses through a history that is full: every step drops the
// oldest, as in a long lesson.
void BM_PressWithHistory(benchmark::State& state) {
    auto b = BoardAfter(PressHistory::kStepLimit + 1000);
    const std::vector<Press> presses = ClassroomPresses();
    std::size_t i = 0;
    for (auto _ : state) {
        b->Press(presses[i]);
        benchmark::DoNotOptimize(b->shown);
        if (++i == presses.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PressWithHistory);

// A run of 100 000 presses of "ПУСК" over two jumps that never stand still,
// as the window makes it: through the history, as one step for undo. The
// window's own figure for the same run is ui/bench/run_bench.
void BM_RunOfStepsWithHistory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<HistoryBoard>();
        std::vector<Press> program;
        AppendAddressPresses(program, 0x0800);
        for (int byte : {0xC3, 0x03, 0x08, 0xC3, 0x00, 0x08})
            AppendBytePresses(program, byte);
        AppendAddressPresses(program, 0x0800);
        for (const Press& press : program)
            b->Press(press);
        state.ResumeTiming();
        b->history.BeginGroup();
        StepRun run(RunRule{RunRule::kLargestLimit, std::nullopt, nullptr, true});
        std::optional<RunStop> stop;
        while (!stop)
            stop = run.Go(*b->value, RunRule::kLargestLimit, [&b](Board& on, board::Press p) {
                return b->history.Press(on, p, b->shown);
            });
        b->history.EndGroup();
        benchmark::DoNotOptimize(stop->steps);
    }
    state.SetItemsProcessed(state.iterations() * RunRule::kLargestLimit);
}
BENCHMARK(BM_RunOfStepsWithHistory)->Unit(benchmark::kMillisecond);

// 10 000 steps of the classroom round: the memory the history holds.
void BM_HistoryMemory(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto b = BoardAfter(PressHistory::kStepLimit);
        bytes = b->history.Bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / PressHistory::kStepLimit;
    if (bytes > std::size_t{2} << 20) state.SkipWithError("10 000 steps take more than 2 MB");
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration undoes every step of a full history and redoes every one:
// the mean time of one undo or redo, and the slowest step. A step's time is
// the least over the iterations, so that the scheduler taking the processor
// away in the middle of one is not counted as the step's.
void BM_UndoRedoAllTheWay(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto b = BoardAfter(PressHistory::kStepLimit);
    const std::size_t steps = b->history.UndoCount();
    std::vector<double> undo(steps, 1e300);
    std::vector<double> redo(steps, 1e300);
    for (auto _ : state) {
        for (std::size_t i = steps; i-- > 0;) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(b->history.Undo(*b->value));
            undo[i] = std::min(
                undo[i], std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        for (std::size_t i = 0; i < steps; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(b->history.Redo(*b->value));
            redo[i] = std::min(
                redo[i], std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    state.counters["slowest_undo_us"] = *std::max_element(undo.begin(), undo.end());
    state.counters["slowest_redo_us"] = *std::max_element(redo.begin(), redo.end());
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<int64_t>(steps));
}
BENCHMARK(BM_UndoRedoAllTheWay)->Unit(benchmark::kMillisecond)->Iterations(5);

// Undo and redo of one step of each key, over and over: "СБРОС" here empties
// 21 listing rows, nine labels and the LEDs lit by the program before it.
void BM_UndoRedoOneStep(benchmark::State& state) {
    const auto key = static_cast<Key>(state.range(0));
    auto b = std::make_unique<HistoryBoard>();
    for (const Press& press : ClassroomPresses()) {
        if (press.key == Key::Reset && key != Key::Reset) break;
        b->Press(press);
    }
    // The step to take back: the reset that ends the first round, or a press
    // of the key after the first program was stepped.
    if (key == Key::Digit) b->Press(Press::Digit('7'));
    if (key == Key::SetAddress) b->Press(Press::Of(Key::SetAddress));
    if (key == Key::WriteByte) b->Press(Press::Of(Key::WriteByte));
    if (key == Key::Step) b->Press(Press::Of(Key::Step));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b->history.Undo(*b->value));
        benchmark::DoNotOptimize(b->history.Redo(*b->value));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_UndoRedoOneStep)
    ->ArgName("key")
    ->Arg(static_cast<int>(Key::Digit))
    ->Arg(static_cast<int>(Key::SetAddress))
    ->Arg(static_cast<int>(Key::WriteByte))
    ->Arg(static_cast<int>(Key::Step))
    ->Arg(static_cast<int>(Key::Reset));

// A saved board opened over the present one, every memory cell different
// and 200 listing rows: Replace, then its undo and redo, each the fastest of
// the iterations (see BM_UndoRedoAllTheWay).
void BM_Replace(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto micro = [](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    auto b = BoardAfter(2000);
    auto after = std::make_unique<Board>(*b->value);
    for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell)
        after->machine.Memory.Write(cell, static_cast<int16_t>(cell & 0xFF));
    after->panel.State().rows.assign(200, "0800    3E");
    double replace = 1e300;
    double undo = 1e300;
    double redo = 1e300;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        b->history.Replace(*b->value, *after);
        const auto t1 = Clock::now();
        b->history.Undo(*b->value);
        const auto t2 = Clock::now();
        b->history.Redo(*b->value);
        const auto t3 = Clock::now();
        b->history.Undo(*b->value);
        replace = std::min(replace, micro(t1 - t0));
        undo = std::min(undo, micro(t2 - t1));
        redo = std::min(redo, micro(t3 - t2));
    }
    state.counters["replace_us"] = replace;
    state.counters["undo_us"] = undo;
    state.counters["redo_us"] = redo;
    state.counters["bytes"] = static_cast<double>(b->history.Bytes());
}
BENCHMARK(BM_Replace)->Unit(benchmark::kMillisecond);

} // namespace
