// Speed of the board core on the in-memory panel: single steps of each kind,
// one "ЗП", and keying a whole program in. A step is a few integer operations
// and a dozen one-to-four-character captions, so several million a second on
// one core is the expectation.
#include "cpu/step.h"
#include "machine/in_memory_panel.h"
#include "monitor/address_set.h"
#include "monitor/hex_keypad.h"
#include "monitor/memory_write.h"
#include "monitor/start_up_reset.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace {

using namespace board;

constexpr std::string_view kDigitKeys[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                             "8", "9", "A", "B", "C", "D", "E", "F"};

struct Board {
    MachineState m;
    InMemoryPanel panel;
    Board() { StartUp(m, panel); }

    // Keys the four digits of an address in and presses "УСТ.АД".
    void SetAddressTo(int address) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            ShiftInDigit(panel, kDigitKeys[(address >> shift) & 0xF]);
        }
        SetAddress(m, panel);
    }
};

// Fills 0001h .. 0F9F0h with a repeated instruction pattern, directly.
void FillProgram(Board& b, std::initializer_list<int16_t> pattern) {
    int address = 1;
    while (address + static_cast<int>(pattern.size()) <= 0xF9F0) {
        for (int16_t byte : pattern)
            b.m.Memory.Write(address++, byte);
    }
}

// Steps through a program that runs straight on, going back to 0001h
// (untimed) when the address nears the end of memory.
void StepThrough(benchmark::State& state, Board& b) {
    b.SetAddressTo(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Step(b.m, b.panel));
        if (b.m.LatchedAddress() >= 0xF9E0) {
            state.PauseTiming();
            b.SetAddressTo(1);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StepDataInstruction(benchmark::State& state) {
    auto b = std::make_unique<Board>();
    FillProgram(*b, {0x0C, 0x0D}); // INR C; DCR C
    StepThrough(state, *b);
}
BENCHMARK(BM_StepDataInstruction);

void BM_StepLedOutput(benchmark::State& state) {
    auto b = std::make_unique<Board>();
    b->m.ControlWord = 0x89; // port B an output
    b->m.RegA = 0xA5;
    FillProgram(*b, {0xD3, 0xF9}); // OUT 0F9h
    StepThrough(state, *b);
}
BENCHMARK(BM_StepLedOutput);

void BM_StepTakenJump(benchmark::State& state) {
    auto b = std::make_unique<Board>();
    b->m.Memory.Write(0x0800, 0xC3); // JMP 0800h, forever
    b->m.Memory.Write(0x0801, 0x00);
    b->m.Memory.Write(0x0802, 0x08);
    b->SetAddressTo(0x0800);
    for (auto _ : state)
        benchmark::DoNotOptimize(Step(b->m, b->panel));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepTakenJump);

void BM_WriteByte(benchmark::State& state) {
    auto b = std::make_unique<Board>();
    ShiftInDigit(b->panel, "3");
    ShiftInDigit(b->panel, "E");
    b->SetAddressTo(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteByte(b->m, b->panel));
        if (b->m.RowIndex >= 30000) { // stay clear of the listing limit
            state.PauseTiming();
            Reset(b->m, b->panel);
            b->SetAddressTo(1);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteByte);

// "0 8 0 0 УСТ.АД", then two digit keys and "ЗП" for each of 256 bytes.
void BM_KeyIn256BytePrograms(benchmark::State& state) {
    auto b = std::make_unique<Board>();
    for (auto _ : state) {
        b->SetAddressTo(0x0800);
        for (int byte = 0; byte < 256; ++byte) {
            ShiftInDigit(b->panel, kDigitKeys[byte >> 4]);
            ShiftInDigit(b->panel, kDigitKeys[byte & 0xF]);
            benchmark::DoNotOptimize(WriteByte(b->m, b->panel));
        }
        state.PauseTiming();
        Reset(b->m, b->panel);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_KeyIn256BytePrograms);

} // namespace

BENCHMARK_MAIN();
