// Speed of the file readers and writers, at the sizes a classroom reaches: a
// 32000-byte program as Intel HEX (read, written, and loaded by pressing the
// board's keys on the in-memory panel), and a saved board whose listing is
// full (32768 rows, as many cells keyed). Opening or saving such a program in
// the window must take less than 300 ms in all, the window's own drawing
// included, so these should take a few milliseconds at most.
#include "files/assembler.h"
#include "files/board_file.h"
#include "files/intel_hex.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/in_memory_panel.h"
#include "monitor/start_up_reset.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <variant>

namespace {

using namespace board;
using namespace board::files;

constexpr int kProgramBytes = 32000;
constexpr int kProgramStart = 0x0800;

struct StartedBoard : Board {
    StartedBoard() { StartUp(machine, panel); }

    void PressAll(const std::vector<Press>& presses) {
        for (const Press& press : presses)
            PressKey(*this, press);
    }
};

// 32000 bytes from 0800h on, in one run, none of them 0.
Program LargeProgram() {
    Program program;
    for (int i = 0; i < kProgramBytes; ++i)
        program.bytes.push_back({kProgramStart + i, static_cast<std::uint8_t>(1 + i % 255)});
    return program;
}

std::string LargeProgramText() {
    return std::get<std::string>(WriteIntelHex(LargeProgram()));
}

void BM_ReadIntelHex32000(benchmark::State& state) {
    const std::string text = LargeProgramText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadIntelHex(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadIntelHex32000)->Unit(benchmark::kMillisecond);

// From the board: every cell looked at for its "ЗП" mark, then the records.
void BM_WriteIntelHex32000(benchmark::State& state) {
    auto b = std::make_unique<StartedBoard>();
    b->PressAll(PressesFor(LargeProgram()));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteIntelHex(b->machine));
}
BENCHMARK(BM_WriteIntelHex32000)->Unit(benchmark::kMillisecond);

// The presses of loading (96005 of them) run on a fresh board each time.
void BM_LoadIntelHex32000ByPressing(benchmark::State& state) {
    const Program program = std::get<Program>(ReadIntelHex(LargeProgramText()));
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<StartedBoard>();
        state.ResumeTiming();
        b->PressAll(PressesFor(program));
        benchmark::DoNotOptimize(b->machine.RowIndex);
    }
}
BENCHMARK(BM_LoadIntelHex32000ByPressing)->Unit(benchmark::kMillisecond);

// A board after 32768 bytes keyed from 0001h on and one step: a full
// listing, as many cells keyed, registers and mirror cells set.
std::unique_ptr<Board> FullListingBoard() {
    auto b = std::make_unique<StartedBoard>();
    Program program;
    for (int i = 0; i <= kLastListingRow; ++i)
        program.bytes.push_back({1 + i, static_cast<std::uint8_t>(1 + i % 255)});
    b->PressAll(PressesFor(program));
    PressKey(*b, Press::Of(Key::Step));
    return b;
}

void BM_WriteBoardFileFullListing(benchmark::State& state) {
    const auto snapshot = FullListingBoard();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = WriteBoardFile(*snapshot);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteBoardFileFullListing)->Unit(benchmark::kMillisecond);

void BM_ReadBoardFileFullListing(benchmark::State& state) {
    const std::string text = WriteBoardFile(*FullListingBoard());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBoardFile(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadBoardFileFullListing)->Unit(benchmark::kMillisecond);

// What saving and opening a board cost beside the file: a copy of the whole
// board, there and back.
void BM_CopyFullListingBoard(benchmark::State& state) {
    const auto saved = FullListingBoard();
    auto b = std::make_unique<Board>();
    for (auto _ : state) {
        *b = *saved;
        benchmark::DoNotOptimize(std::make_unique<Board>(*b));
    }
}
BENCHMARK(BM_CopyFullListingBoard)->Unit(benchmark::kMillisecond);

} // namespace

// A 10 000-line source: a loop of the board's instructions with labels, EQU
// names used before their definition and data (aim: at most 50 ms).
void BM_Assemble10000Lines(benchmark::State& state) {
    std::string text = "        ORG  0800h\n";
    for (int i = 0; i < 2499; ++i) {
        const std::string label = std::to_string(i);
        text.append("l").append(label).append(":  MVI  A,value+");
        text.append(std::to_string(i % 100)).append("\n");
        text.append("        OUT  0F9h          ; A on the LEDs\n");
        text.append("        DB   1,2,'x'\n");
        text.append("        JNZ  l").append(label).append("\n");
    }
    text += "value   EQU  10h\n        END  0800h\n";
    for (auto _ : state) {
        const board::source::Assembled assembled = board::source::Assemble(text);
        if (assembled.Refused()) state.SkipWithError("the source was refused");
        benchmark::DoNotOptimize(assembled.program.bytes.data());
    }
}
BENCHMARK(BM_Assemble10000Lines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
