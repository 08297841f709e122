// Undo and redo of every press, as properties over the monkey's seeded press
// streams (random_presses.h): a few thousand presses per seed, switch toggles
// in between, run through a history; then undone all the way, redone all the
// way and undone and redone in part, with every board on the way compared to
// the one the forward run passed through. Then groups, replacements, the step
// limit, the outcomes a step returns and the table of the record's fields.
//
// "The same board" is the machine state (==) and everything the panel shows:
// captions, LED pictures, listing rows and row count, and no bad request.
// The switches are left out: they are the student's input, and undo and redo
// leave them as the student set them (which the tests check too).
#include "board_driver.h"
#include "random_presses.h"

#include "history/press_history.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/board_fields.h"
#include "monitor/start_up_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace board {
// GoogleTest prints a step with its outcomes.
inline void PrintTo(const HistoryStep& s, std::ostream* out) {
    *out << "{kind " << static_cast<int>(s.kind) << ", first \"" << CaptionOf(s.first)
         << "\", presses " << s.presses << ", before " << boardtest::Describe(s.before)
         << ", after " << boardtest::Describe(s.after) << "}";
}
} // namespace board

namespace {

using board::HistoryStep;
using board::InMemoryPanel;
using board::Key;
using board::Label;
using board::MachineState;
using board::Outcome;
using board::Press;
using board::PressHistory;
using board::StepKind;
using board::Switch;

board::Press KeyOf(std::string_view caption) {
    const auto press = board::PressOfCaption(caption);
    EXPECT_TRUE(press) << caption;
    return press.value_or(Press::Of(Key::None));
}

std::vector<std::string_view> Captions(std::string_view keys) {
    std::vector<std::string_view> words;
    while (!keys.empty()) {
        const std::size_t space = keys.find(' ');
        if (space != 0) words.push_back(keys.substr(0, space));
        if (space == std::string_view::npos) break;
        keys.remove_prefix(space + 1);
    }
    return words;
}

// A board whose presses go through a history, as the window runs them, and
// what its status line shows: the last press's outcome, or what undo and
// redo hand back.
struct HistoryBoard {
    std::unique_ptr<board::Board> value = std::make_unique<board::Board>();
    MachineState* m = &value->machine;
    InMemoryPanel& panel = value->panel;
    std::size_t limit;
    std::size_t byteLimit;
    PressHistory history;
    Outcome shown;

    explicit HistoryBoard(std::size_t stepLimit = PressHistory::kStepLimit,
                          std::size_t bytes = PressHistory::kByteLimit)
        : limit(stepLimit), byteLimit(bytes), history(stepLimit, bytes) {
        shown = board::StartUp(*m, panel);
    }

    Outcome Press(board::Press press) {
        shown = history.Press(*value, press, shown);
        return shown;
    }
    // Space-separated key captions; the outcome of the last.
    Outcome Press(std::string_view keys) {
        for (std::string_view caption : Captions(keys))
            Press(KeyOf(caption));
        return shown;
    }
    std::optional<HistoryStep> Undo() {
        auto step = history.Undo(*value);
        if (step) shown = step->before;
        return step;
    }
    std::optional<HistoryStep> Redo() {
        auto step = history.Redo(*value);
        if (step) shown = step->after;
        return step;
    }
};

// The same board, the switches left out: the expected panel takes the
// switches of the actual one before the two are compared.
::testing::AssertionResult SameBoard(const MachineState& m, const InMemoryPanel& panel,
                                     const MachineState& wantM, const InMemoryPanel& wantPanel) {
    InMemoryPanel want = wantPanel;
    for (int i = 0; i < board::kSwitchCount; ++i)
        want.SetSwitch(static_cast<Switch>(i), panel.SwitchValue(static_cast<Switch>(i)));
    std::string differences = boardtest::PanelDifferences(want, panel);
    if (!(m == wantM)) differences += "machine state: " + boardtest::Differences(wantM, m);
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected vs actual: " << differences;
}

::testing::AssertionResult SameBoard(const HistoryBoard& b, const boardtest::Board& want) {
    return SameBoard(*b.m, b.panel, want.m, want.panel);
}

std::array<int, board::kSwitchCount> Switches(const InMemoryPanel& panel) {
    std::array<int, board::kSwitchCount> values{};
    for (int i = 0; i < board::kSwitchCount; ++i)
        values[static_cast<std::size_t>(i)] = panel.SwitchValue(static_cast<Switch>(i));
    return values;
}

// One seed's presses run through a history, with what it takes to rebuild
// the board after any of its steps: a copy of the board every kCopyEvery
// steps and the keys and switch settings in between, pressed again without a
// history. A twin board runs every press without a history: the two must
// stay the same, with the same outcomes.
class ForwardRun {
public:
    static constexpr int kCopyEvery = 64;

    struct Step {
        board::Press press;
        Outcome shownBefore;
        Outcome outcome;
    };

    ForwardRun(std::uint32_t seed, int tokens, HistoryBoard& b) {
        boardtest::Board twin;
        boardtest::RandomPresses keys(seed);
        Keep(b);
        stepEnds_.push_back(0);
        for (int t = 0; t < tokens && !::testing::Test::HasFailure(); ++t) {
            const std::string token = keys.Next();
            if (boardtest::RandomPresses::IsToggle(token)) {
                const Switch sw =
                    boardtest::SwitchOf(boardtest::RandomPresses::ToggledSwitch(token));
                const int value = b.panel.SwitchValue(sw) != 0 ? 0 : 1;
                b.panel.SetSwitch(sw, value);
                twin.panel.SetSwitch(sw, value);
                events_.push_back({true, Press::Of(Key::None), sw, value});
            } else if (token == boardtest::RandomPresses::kForeignCaption) {
                ForeignCaption(keys.NextForeign(), b, twin);
            } else {
                PressKey(KeyOf(token), b, twin);
            }
        }
    }

    int Steps() const { return static_cast<int>(steps_.size()); }
    // Step k, 1 to Steps().
    const Step& StepNo(int k) const { return steps_[static_cast<std::size_t>(k - 1)]; }
    HistoryStep UndoneAs(int k) const {
        const Step& s = StepNo(k);
        return {StepKind::Press, s.press, 1, s.shownBefore, s.outcome};
    }

    // Whether b shows the board after step k (0: before the first). The
    // boards of k's run of kCopyEvery steps are rebuilt once and kept, so a
    // walk down or up the steps presses each key again only once.
    ::testing::AssertionResult Shows(const HistoryBoard& b, int k) const {
        const auto block = static_cast<std::size_t>(k / kCopyEvery);
        const auto first = block * kCopyEvery;
        if (rebuiltBlock_ != block) {
            Rebuild(0, copies_[block]);
            rebuiltCount_ = 1;
            rebuiltBlock_ = block;
        }
        for (; first + rebuiltCount_ <= static_cast<std::size_t>(k); ++rebuiltCount_) {
            const std::size_t step = first + rebuiltCount_;
            Copy& next = Rebuild(rebuiltCount_, rebuilt_[rebuiltCount_ - 1]);
            for (std::size_t e = stepEnds_[step - 1]; e < stepEnds_[step]; ++e) {
                const Event& event = events_[e];
                if (event.toggle)
                    next.panel.SetSwitch(event.sw, event.value);
                else
                    board::PressKey(*next.m, next.panel, event.press);
            }
        }
        const Copy& want = rebuilt_[static_cast<std::size_t>(k) - first];
        return SameBoard(*b.m, b.panel, *want.m, want.panel)
               << " (the board after step " << k << ")";
    }

private:
    struct Event {
        bool toggle;
        board::Press press;
        Switch sw;
        int value;
    };
    struct Copy {
        std::unique_ptr<MachineState> m;
        InMemoryPanel panel;
    };

    void Keep(const HistoryBoard& b) {
        copies_.push_back({std::make_unique<MachineState>(*b.m), b.panel});
    }
    // Puts a board into slot i of the rebuilt ones, reusing the slot's memory.
    Copy& Rebuild(std::size_t i, const Copy& from) const {
        if (i == rebuilt_.size()) {
            rebuilt_.reserve(kCopyEvery);
            rebuilt_.push_back({std::make_unique<MachineState>(*from.m), from.panel});
        } else {
            *rebuilt_[i].m = *from.m;
            rebuilt_[i].panel = from.panel;
        }
        return rebuilt_[i];
    }

    void PressKey(board::Press press, HistoryBoard& b, boardtest::Board& twin) {
        const std::size_t undoable = b.history.UndoCount();
        const Outcome shownBefore = b.shown;
        const Outcome outcome = b.Press(press);
        const Outcome plain = board::PressKey(twin.m, twin.panel, press);
        EXPECT_EQ(outcome, plain) << board::CaptionOf(press);
        EXPECT_TRUE(SameBoard(b, twin)) << "a press through the history did not do what it does";
        events_.push_back({false, press, Switch::Check2, 0});
        if (!outcome.Done()) {
            EXPECT_EQ(b.history.UndoCount(), undoable) << "a refused press left a step";
            return;
        }
        const std::size_t kept = std::min(undoable + 1, b.limit);
        if (b.byteLimit == PressHistory::kByteLimit) {
            EXPECT_EQ(b.history.UndoCount(), kept);
        } else { // older steps may have gone for the bytes, never this one
            EXPECT_LE(b.history.UndoCount(), kept);
            EXPECT_GE(b.history.UndoCount(), 1u);
        }
        EXPECT_FALSE(b.history.CanRedo());
        steps_.push_back({press, shownBefore, outcome});
        stepEnds_.push_back(events_.size());
        if (steps_.size() % kCopyEvery == 0) Keep(b);
    }

    // A caption only a foreign surface holds, a press that reads it and is
    // refused, the caption put back: no step, and nothing to replay.
    void ForeignCaption(const boardtest::RandomPresses::Foreign& f, HistoryBoard& b,
                        boardtest::Board& twin) {
        const std::size_t undoable = b.history.UndoCount();
        const std::string kept(b.panel.Caption(f.target));
        b.panel.SetCaption(f.target, f.caption);
        twin.panel.SetCaption(f.target, f.caption);
        const Outcome outcome = b.Press(KeyOf(f.key));
        EXPECT_EQ(outcome, board::PressKey(twin.m, twin.panel, KeyOf(f.key)));
        EXPECT_FALSE(outcome.Done()) << "read \"" << f.caption << "\" and was done";
        EXPECT_EQ(b.history.UndoCount(), undoable) << "a refused press left a step";
        b.panel.SetCaption(f.target, kept);
        twin.panel.SetCaption(f.target, kept);
    }

    std::vector<Event> events_;
    std::vector<std::size_t> stepEnds_; // events pressed by the end of step k
    std::vector<Step> steps_;
    std::vector<Copy> copies_; // the board after step j * kCopyEvery
    // The boards after the first rebuiltCount_ steps from rebuiltBlock_ * kCopyEvery.
    mutable std::size_t rebuiltBlock_ = SIZE_MAX;
    mutable std::size_t rebuiltCount_ = 0;
    mutable std::vector<Copy> rebuilt_;
};

// ---- properties over random press streams ------------------------------------

class PressHistoryRandom : public ::testing::TestWithParam<std::uint32_t> {};

constexpr int kTokensPerSeed = 3000;

TEST_P(PressHistoryRandom, UndoAllTheWayRedoAllTheWay) {
    HistoryBoard b;
    const ForwardRun run(GetParam(), kTokensPerSeed, b);
    ASSERT_FALSE(HasFailure());
    const int n = run.Steps();
    ASSERT_GT(n, kTokensPerSeed / 2);
    ASSERT_EQ(b.history.UndoCount(), static_cast<std::size_t>(n));

    // The student keeps toggling switches while undoing: undo leaves them be.
    for (int k = n; k >= 1 && !HasFailure(); --k) {
        if (k % 7 == 0) b.panel.SetSwitch(boardtest::SwitchOf(k % 8), (k / 8) % 2);
        const auto switches = Switches(b.panel);
        const auto step = b.Undo();
        ASSERT_TRUE(step) << "step " << k;
        EXPECT_EQ(*step, run.UndoneAs(k)) << "step " << k;
        EXPECT_TRUE(run.Shows(b, k - 1));
        EXPECT_EQ(Switches(b.panel), switches) << "undo of step " << k << " moved a switch";
    }
    EXPECT_FALSE(b.history.CanUndo());
    EXPECT_FALSE(b.Undo());
    EXPECT_TRUE(SameBoard(b, boardtest::Board())) << "undone all the way: not the start-up board";

    for (int k = 1; k <= n && !HasFailure(); ++k) {
        if (k % 5 == 0) b.panel.SetSwitch(boardtest::SwitchOf(k % 8), (k / 4) % 2);
        const auto switches = Switches(b.panel);
        const auto step = b.Redo();
        ASSERT_TRUE(step) << "step " << k;
        EXPECT_EQ(*step, run.UndoneAs(k)) << "step " << k;
        EXPECT_TRUE(run.Shows(b, k));
        EXPECT_EQ(Switches(b.panel), switches) << "redo of step " << k << " moved a switch";
    }
    EXPECT_FALSE(b.history.CanRedo());
    EXPECT_FALSE(b.Redo());
    EXPECT_EQ(b.history.UndoCount(), static_cast<std::size_t>(n));
}

TEST_P(PressHistoryRandom, UndoSomeThenRedoThem) {
    HistoryBoard b;
    const ForwardRun run(GetParam(), kTokensPerSeed, b);
    ASSERT_FALSE(HasFailure());
    const int n = run.Steps();
    for (int k : {1, 2, 3, 17, 64, 65, 200, n / 2, n - 1}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        for (int i = 0; i < k; ++i)
            ASSERT_TRUE(b.Undo());
        EXPECT_TRUE(run.Shows(b, n - k));
        EXPECT_EQ(b.history.RedoCount(), static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
            ASSERT_TRUE(b.Redo());
        EXPECT_TRUE(run.Shows(b, n));
    }
}

// Half the run undone, then other presses: the redo goes, the new presses
// undo back to where the run was left, and the run's own steps below still
// undo to the boards it passed through.
TEST_P(PressHistoryRandom, PressAgainAfterUndo) {
    HistoryBoard b;
    const ForwardRun run(GetParam(), kTokensPerSeed, b);
    ASSERT_FALSE(HasFailure());
    const int n = run.Steps();
    const int left = n / 2 - 3;
    while (static_cast<int>(b.history.UndoCount()) > left)
        ASSERT_TRUE(b.Undo());

    constexpr int kRounds = 400;
    for (int i = 0; i < kRounds; ++i)
        b.Press("0 9 0 0 УСТ.АД 1 2 ЗП ПУСК СБРОС");
    EXPECT_FALSE(b.history.CanRedo());
    EXPECT_EQ(b.history.UndoCount(), static_cast<std::size_t>(left + 10 * kRounds));
    for (int i = 0; i < 10 * kRounds; ++i)
        ASSERT_TRUE(b.Undo());
    EXPECT_TRUE(run.Shows(b, left));
    for (int k = left; k >= 1; --k) {
        ASSERT_EQ(b.Undo(), run.UndoneAs(k));
        if (k % 50 == 1) {
            EXPECT_TRUE(run.Shows(b, k - 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PressHistoryRandom,
                         ::testing::Values(1u, 7u, 4242u, 20240611u, 3141592653u));

// ---- steps made by hand ---------------------------------------------------------

TEST(PressHistory, AGroupIsOneStep) {
    HistoryBoard b;
    boardtest::Board before;
    b.Press("0 8 0 0 УСТ.АД");
    before.Press("0 8 0 0 УСТ.АД");
    const Outcome shownBefore = b.shown;

    b.history.BeginGroup();
    b.Press("3 E ЗП 0 6 ЗП");
    b.history.BeginGroup(); // a group inside joins it
    b.Press("ЗП");
    b.history.EndGroup();
    b.Press("C 9 ЗП");
    b.history.EndGroup();
    boardtest::Board after;
    after.Press("0 8 0 0 УСТ.АД 3 E ЗП 0 6 ЗП ЗП C 9 ЗП");
    ASSERT_TRUE(SameBoard(b, after));
    EXPECT_EQ(b.history.UndoCount(), 6u);

    const HistoryStep group{StepKind::Group, Press::Digit('3'), 10, shownBefore,
                            Outcome::Ok(Key::WriteByte)};
    EXPECT_EQ(b.Undo(), group);
    EXPECT_TRUE(SameBoard(b, before));
    EXPECT_EQ(b.Redo(), group);
    EXPECT_TRUE(SameBoard(b, after));

    // The presses after the group are steps of their own again.
    b.Press("ПУСК");
    EXPECT_EQ(b.history.UndoCount(), 7u);
    EXPECT_EQ(b.Undo()->kind, StepKind::Press);
    EXPECT_TRUE(SameBoard(b, after));
}

// A refused press, a press of Key::None, and a group whose presses were all
// refused or that pressed nothing leave no step, and keep what could be
// redone.
TEST(PressHistory, WhatChangesNothingLeavesNoStep) {
    HistoryBoard b;
    b.Press("0 8 0 0 УСТ.АД 3 E ЗП");
    ASSERT_TRUE(b.Undo());
    const std::size_t undoable = b.history.UndoCount();
    const boardtest::Board unchanged = [] {
        boardtest::Board plain;
        plain.Press("0 8 0 0 УСТ.АД 3 E");
        return plain;
    }();

    const std::pair<const char*, std::function<void()>> nothings[] = {
        {"a digit that is none", [&] { b.Press(Press::Digit('g')); }},
        {"Key::None", [&] { b.Press(Press::Of(Key::None)); }},
        {"an empty group",
         [&] {
             b.history.BeginGroup();
             b.history.EndGroup();
         }},
        {"a group of refusals",
         [&] {
             b.history.BeginGroup();
             b.Press(Press::Digit('x'));
             b.Press(Press::Digit('y'));
             b.history.EndGroup();
         }},
    };
    for (const auto& [name, nothing] : nothings) {
        SCOPED_TRACE(name);
        nothing();
        EXPECT_EQ(b.history.UndoCount(), undoable);
        EXPECT_TRUE(b.history.CanRedo());
        EXPECT_TRUE(SameBoard(b, unchanged));
    }
}

TEST(PressHistory, ANewStepAfterUndoDropsTheRedo) {
    HistoryBoard b;
    b.Press("0 8 0 0 УСТ.АД 3 E ЗП 0 5 ЗП 3 D ЗП 0 8 0 0 УСТ.АД");
    boardtest::Board upTo;
    upTo.Press("0 8 0 0 УСТ.АД 3 E ЗП 0 5");
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(b.Undo());
    ASSERT_TRUE(SameBoard(b, upTo));
    EXPECT_EQ(b.history.RedoCount(), 9u);

    b.Press("ПУСК");
    upTo.Press("ПУСК");
    EXPECT_FALSE(b.history.CanRedo());
    EXPECT_FALSE(b.Redo());
    EXPECT_TRUE(SameBoard(b, upTo));
    EXPECT_EQ(b.history.UndoCount(), 11u);

    while (b.history.CanUndo())
        b.Undo();
    EXPECT_TRUE(SameBoard(b, boardtest::Board()));
    while (b.history.CanRedo())
        b.Redo();
    EXPECT_TRUE(SameBoard(b, upTo));

    b.history.Clear();
    EXPECT_FALSE(b.history.CanUndo());
    EXPECT_FALSE(b.history.CanRedo());
    b.Press("СБРОС");
    upTo.Press("СБРОС");
    ASSERT_TRUE(b.Undo());
    EXPECT_FALSE(b.history.CanUndo());
    b.Redo();
    EXPECT_TRUE(SameBoard(b, upTo));
}

// Undo ends a group left open: what follows makes steps of its own.
TEST(PressHistory, UndoEndsAnOpenGroup) {
    HistoryBoard b;
    b.history.BeginGroup();
    b.Press("1 2");
    ASSERT_EQ(b.Undo()->presses, 2);
    b.Press("3 4");
    b.history.EndGroup();
    b.history.EndGroup();
    EXPECT_EQ(b.history.UndoCount(), 2u);
    EXPECT_EQ(b.Undo()->kind, StepKind::Press);
}

// The limit drops the oldest steps; those kept still undo to the boards the
// run passed through, and 10 000 steps of the monkey's mix fit in 2 MB.
TEST(PressHistory, KeepsTheLastStepsOnly) {
    struct Case {
        std::size_t limit;
        int tokens;
    };
    for (const Case c : {Case{1, 300}, Case{50, 600}, Case{PressHistory::kStepLimit, 16000}}) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        HistoryBoard b(c.limit);
        const ForwardRun run(20240611u, c.tokens, b);
        ASSERT_FALSE(HasFailure());
        const int n = run.Steps();
        ASSERT_GT(n, static_cast<int>(c.limit));
        ASSERT_EQ(b.history.UndoCount(), c.limit);
        if (c.limit == PressHistory::kStepLimit) {
            std::cout << "[ history  ] " << c.limit
                      << " steps of the monkey's mix: " << b.history.Bytes() << " bytes\n";
            EXPECT_LE(b.history.Bytes(), std::size_t{2} << 20);
        }
        const int kept = static_cast<int>(c.limit);
        for (int k = n; k > n - kept; --k) {
            ASSERT_EQ(b.Undo(), run.UndoneAs(k));
            if (k % 97 == 0 || k - 1 == n - kept) {
                EXPECT_TRUE(run.Shows(b, k - 1));
            }
        }
        EXPECT_FALSE(b.Undo());
        EXPECT_TRUE(run.Shows(b, n - kept));
        for (int k = n - kept + 1; k <= n; ++k)
            ASSERT_EQ(b.Redo(), run.UndoneAs(k));
        EXPECT_TRUE(run.Shows(b, n));
    }
}

// Past the byte limit the oldest steps go, even before the step limit is
// reached, but never the newest; those kept undo and redo as ever.
TEST(PressHistory, KeepsWithinItsBytes) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{3000}, std::size_t{20000}}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes");
        HistoryBoard b(PressHistory::kStepLimit, bytes);
        const ForwardRun run(4242u, 2000, b);
        ASSERT_FALSE(HasFailure());
        const int n = run.Steps();
        const int kept = static_cast<int>(b.history.UndoCount());
        EXPECT_LT(kept, n);
        EXPECT_LE(static_cast<std::size_t>(kept), bytes / 12 + 1);
        for (int k = n; k > n - kept; --k)
            ASSERT_EQ(b.Undo(), run.UndoneAs(k));
        EXPECT_TRUE(run.Shows(b, n - kept));
        for (int k = n - kept + 1; k <= n; ++k)
            ASSERT_EQ(b.Redo(), run.UndoneAs(k));
        EXPECT_TRUE(run.Shows(b, n));
    }
}

// ---- a whole board replaced ---------------------------------------------------

// Snapshots unlike the board they replace, down to texts no press writes:
// long, empty, Cyrillic and NUL-holding captions, rows that are no listing
// line, fewer rows and more, every memory cell another value.
TEST(PressHistory, AReplacementUndoesAndRedoesAsOneStep) {
    struct Case {
        const char* name;
        std::function<void(board::Board&)> shape;
    };
    const std::string nul("a\0b", 3);
    const Case cases[] = {
        {"a program keyed in and stepped",
         [](board::Board& s) {
             boardtest::Board other;
             other.Press("X7=1 X0=1");
             other.KeyIn("0900: 3E 89 D3 FB DB FA D3 F9");
             other.Press("0 9 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК");
             s = *other.Value();
         }},
        {"an empty board",
         [](board::Board& s) {
             s = board::Board();
             s.panel.State().captions.fill("");
             s.panel.State().pictures.fill(false);
         }},
        {"odd captions",
         [&](board::Board& s) {
             auto& captions = s.panel.State().captions;
             captions[0] = "";
             captions[1] = "12345";
             captions[2] = "Ж";
             captions[3] = nul;
             captions[4] = std::string(40, 'x');
             captions[16] = "FFFF";
         }},
        {"odd rows",
         [&](board::Board& s) {
             s.panel.State().rows = {"0800    3e", "0800    3E ",        "08G0    3E",
                                     "",           std::string(33, 'y'), nul,
                                     "Ж",          "FA00    FF",         "0800\t   3E"};
         }},
        {"more rows", [](board::Board& s) { s.panel.State().rows.resize(100, "0800    00"); }},
        {"every cell and mark",
         [](board::Board& s) {
             for (int cell = board::MemoryCells::kFirst; cell <= board::MemoryCells::kLast;
                  ++cell) {
                 s.machine.Memory.Write(cell, static_cast<int16_t>(cell * 7 - 30000));
                 s.machine.Memory.SetKeyed(cell, cell % 3 == 0);
             }
         }},
        {"every field and picture",
         [](board::Board& s) {
             int value = -300;
             for (const board::BoardField& f : board::kBoardFields)
                 if (f.place == board::FieldPlace::Machine) board::SetNumber(f, s, value += 77);
             s.machine.AddressText = 1 << 20;
             for (bool& visible : s.panel.State().pictures)
                 visible = !visible;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryBoard b;
        b.Press("0 8 0 0 УСТ.АД");
        for (int i = 0; i < 30; ++i)
            b.Press("3 E ЗП");
        b.Press("0 8 0 0 УСТ.АД ПУСК ПУСК");
        b.panel.SetSwitch(Switch::Check5, 1);
        const auto before = std::make_unique<board::Board>(*b.value);
        auto shaped = std::make_unique<board::Board>(*before);
        board::Board& snapshot = *shaped;
        c.shape(snapshot);
        const std::size_t steps = b.history.UndoCount();

        const Outcome shownBefore = Outcome::Ok(Key::Step);
        const Outcome shownAfter = Outcome::NoMemoryCellAt(0);
        b.history.Replace(*b.value, snapshot, shownBefore, shownAfter);
        EXPECT_TRUE(*b.value == snapshot) << "not what opening does";
        EXPECT_EQ(b.history.UndoCount(), steps + 1);

        const HistoryStep replaced{StepKind::Replace, Press::Of(Key::None), 0, shownBefore,
                                   shownAfter};
        b.panel.SetSwitch(Switch::Check9, 1);
        const auto switches = Switches(b.panel);
        EXPECT_EQ(b.Undo(), replaced);
        EXPECT_TRUE(SameBoard(*b.m, b.panel, before->machine, before->panel));
        EXPECT_EQ(Switches(b.panel), switches);
        EXPECT_EQ(b.Redo(), replaced);
        EXPECT_TRUE(SameBoard(*b.m, b.panel, snapshot.machine, snapshot.panel));
        EXPECT_EQ(Switches(b.panel), switches);

        // Another board over it, every text changed: texts no word holds,
        // on both sides of a change.
        auto another = std::make_unique<board::Board>(snapshot);
        board::Board& changed = *another;
        for (std::string& caption : changed.panel.State().captions)
            caption += '~';
        for (std::string& row : changed.panel.State().rows)
            row += '~';
        b.history.Replace(*b.value, changed);
        EXPECT_TRUE(b.Undo());
        EXPECT_TRUE(SameBoard(*b.m, b.panel, snapshot.machine, snapshot.panel));
        EXPECT_TRUE(b.Redo());
        EXPECT_TRUE(SameBoard(*b.m, b.panel, changed.machine, changed.panel));

        // And the steps before them still undo.
        ASSERT_TRUE(b.Undo());
        ASSERT_TRUE(b.Undo());
        ASSERT_TRUE(b.Undo());
        boardtest::Board earlier;
        earlier.Press("0 8 0 0 УСТ.АД");
        for (int i = 0; i < 30; ++i)
            earlier.Press("3 E ЗП");
        earlier.Press("0 8 0 0 УСТ.АД ПУСК");
        EXPECT_TRUE(SameBoard(b, earlier));
    }
}

// ---- what a step hands back ---------------------------------------------------------

// Outcomes of every kind, as the status line showed them before a step and
// as a step came to: Undo and Redo give each back exactly.
TEST(PressHistory, OutcomesComeBackAsShown) {
    const Outcome outcomes[] = {
        Outcome::Ok(),
        Outcome::Ok(Key::Reset),
        Outcome::BadKey("g"),
        Outcome::BadKey("Ж"),
        Outcome::BadDisplayDigit(Key::Step, Label::Label5, "10"),
        Outcome::BadDisplayDigit(Key::WriteByte, Label::Label1, std::string(50, 'z')),
        Outcome::NoMemoryCellAt(0),
        Outcome::NoMemoryCellAt(0xFFFF),
        Outcome::ListingIsFull(),
        Outcome::NotExecutableAt(0xF9FF),
        Outcome::Overflow(0x0800, 0x87, board::Register::A, 32768),
        Outcome::Overflow(0xF9FE, 0x05, board::Register::L, -32769),
        Outcome::NotExecutedAt(0x0800, 0x00, 0),
        Outcome::NotExecutedAt(0x83E4, -2, 1), // an opcode fetched from a mirror cell
        Outcome::NotExecutedAt(-1, 0x7FFF, 99),
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(boardtest::Describe(o));
        HistoryBoard b;
        b.shown = o;
        const Outcome pressed = b.Press("7");
        EXPECT_EQ(b.Undo()->before, o);
        EXPECT_EQ(b.Redo()->after, pressed);

        b.history.Replace(*b.value, board::Board(*b.value), o, o);
        EXPECT_EQ(b.Undo(), (HistoryStep{StepKind::Replace, Press::Of(Key::None), 0, o, o}));
        EXPECT_EQ(b.Redo()->after, o);
    }
}

// The board's table of fields sees every field of the machine state:
// flipping any byte of the record before the memory that == notices, the
// table notices too.
TEST(PressHistory, TheFieldTableHoldsEveryField) {
    static_assert(std::is_standard_layout_v<MachineState>);
    static_assert(std::is_trivially_copyable_v<MachineState>);
    const auto base = std::make_unique<MachineState>();
    const auto flipped = std::make_unique<MachineState>();
    int fieldBytes = 0;
    for (std::size_t at = 0; at < offsetof(MachineState, Memory); ++at) {
        *flipped = *base;
        unsigned char byte = 0;
        std::memcpy(&byte, reinterpret_cast<const unsigned char*>(flipped.get()) + at, 1);
        byte = static_cast<unsigned char>(byte ^ 0x5A);
        std::memcpy(reinterpret_cast<unsigned char*>(flipped.get()) + at, &byte, 1);
        if (*flipped == *base) continue; // padding
        ++fieldBytes;
        bool seen = false;
        for (const board::BoardField& f : board::kBoardFields) {
            if (f.place != board::FieldPlace::Machine && f.place != board::FieldPlace::AddressText)
                continue;
            seen = seen || board::NumberOf(f, board::Board{*flipped, {}}) !=
                               board::NumberOf(f, board::Board{*base, {}});
        }
        EXPECT_TRUE(seen) << "byte " << at << " of the record is in no row of kBoardFields";
    }
    EXPECT_EQ(fieldBytes, 23 * 2 + 4);
}

} // namespace
