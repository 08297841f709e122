// Runs of "ПУСК": each reason a run stops for, in a table of programs and
// rules; a run made in slices and stopped by the student; and, over the
// monkey's seeded boards, that a run of N steps leaves exactly the board N
// single presses of "ПУСК" leave.
#include "board_driver.h"
#include "random_presses.h"

#include "keypad/key_press.h"
#include "keypad/step_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using board::RunRule;
using board::RunStop;
using board::StopReason;
using boardtest::Board;

// At 0800h: MVI A,05h; DCR A; JNZ 0802h; JMP 0806h. The loop counts A down
// from 5 (each pass DCR and JNZ), then the jump to itself ends the program.
constexpr const char* kCountDown = "0800: 3E 05 3D C2 02 08 C3 06 08";

struct Case {
    const char* name;
    const char* program;
    int limit;
    std::optional<int> target;
    std::vector<int> breakpoints;
    bool stopWhenStill;
    StopReason reason;
    int steps;
    int address;
};

// clang-format off
const Case kCases[] = {
    {"refused where no instruction can be fetched", "0800: C3 00 FA", 100, {}, {}, true,
     StopReason::Refused, 1, 0xFA00},
    {"a hint on an opcode the board does not execute", "0800: 3E 01 76", 100, {}, {}, true,
     StopReason::Hint, 2, 0x0802},
    {"the target reached", kCountDown, 100, 0x0806, {}, true, StopReason::Target, 11, 0x0806},
    {"a breakpoint reached", kCountDown, 100, {}, {0x0803}, true, StopReason::Breakpoint, 2,
     0x0803},
    {"a target before a breakpoint at the same address", kCountDown, 100, 0x0806, {0x0806}, true,
     StopReason::Target, 11, 0x0806},
    {"the jump to itself", kCountDown, 100, {}, {}, true, StopReason::StaysPut, 12, 0x0806},
    {"the limit", kCountDown, 7, {}, {}, true, StopReason::Limit, 7, 0x0802},
    {"the limit, past the jump to itself", kCountDown, 20, {}, {}, false, StopReason::Limit, 20,
     0x0806},
    {"a target never reached", kCountDown, 30, 0x0900, {}, false, StopReason::Limit, 30, 0x0806},
};
// clang-format on

TEST(StepRun, StopsForEachReason) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Board b;
        b.KeyIn(c.program);
        b.Press("0 8 0 0 УСТ.АД");
        const auto value = b.Value();
        board::Breakpoints breakpoints;
        for (int address : c.breakpoints)
            breakpoints.set(static_cast<std::size_t>(address));
        const RunStop stop = board::RunSteps(
            *value, RunRule{c.limit, c.target, c.breakpoints.empty() ? nullptr : &breakpoints,
                            c.stopWhenStill});
        EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(c.reason));
        EXPECT_EQ(stop.steps, c.steps);
        EXPECT_EQ(stop.address, c.address);
        EXPECT_EQ(stop.last.Done(), c.reason != StopReason::Refused);
    }
}

// A run made a few presses at a time, then stopped between two slices: the
// board is where the presses so far left it.
TEST(StepRun, MadeInSlicesAndStopped) {
    Board b;
    b.KeyIn(kCountDown);
    b.Press("0 8 0 0 УСТ.АД");
    const auto value = b.Value();
    board::StepRun run(RunRule{});
    const auto press = [](board::Board& on, board::Press p) { return board::PressKey(on, p); };
    EXPECT_FALSE(run.Go(*value, 3, press));
    EXPECT_FALSE(run.Go(*value, 2, press));
    const RunStop stop = run.Stop(*value);
    EXPECT_EQ(stop.reason, StopReason::Stopped);
    EXPECT_EQ(stop.steps, 5);
    b.Press("ПУСК*5");
    EXPECT_TRUE(value->machine == b.m);
    EXPECT_EQ(stop.address, b.DisplayedAddress());
}

// Over boards the monkey reaches: a run of up to N steps leaves the board that
// single presses of "ПУСК" leave, as many as the run made (and the refused
// one, when a press was refused).
TEST(StepRun, IsSinglePressesOfTheKey) {
    for (std::uint32_t seed : {1u, 7u, 4242u, 20240611u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        boardtest::RandomPresses tokens(seed);
        Board b;
        int runs = 0;
        for (int t = 0; t < 20000 && !HasFailure(); ++t) {
            const std::string token = tokens.Next();
            if (token == boardtest::RandomPresses::kForeignCaption) {
                tokens.NextForeign();
                continue;
            }
            if (boardtest::RandomPresses::IsToggle(token)) {
                const board::Switch sw =
                    boardtest::SwitchOf(boardtest::RandomPresses::ToggledSwitch(token));
                b.panel.SetSwitch(sw, 1 - b.panel.SwitchValue(sw));
            } else {
                b.Key(token);
            }
            if (t % 97 != 0) continue;
            const auto run = b.Value();
            const auto single = b.Value();
            const RunStop stop =
                board::RunSteps(*run, RunRule{1 + t % 300, std::nullopt, nullptr, t % 2 == 0});
            const int presses = stop.steps + (stop.reason == StopReason::Refused ? 1 : 0);
            for (int i = 0; i < presses; ++i)
                board::PressKey(*single, board::Press::Of(board::Key::Step));
            ASSERT_TRUE(run->machine == single->machine)
                << boardtest::Differences(run->machine, single->machine);
            ASSERT_TRUE(run->panel == single->panel)
                << boardtest::PanelDifferences(run->panel, single->panel);
            ++runs;
        }
        EXPECT_GT(runs, 100);
    }
}

} // namespace
