// A student who presses anything, as a seeded stream of key tokens: random
// programs keyed in and run, runs of "ПУСК" from where the display stands,
// random keys, switch toggles, resets, and now and then a display caption
// only a foreign surface could hold. The same seed gives the same stream.
//
//   token                  meaning
//   "0" .. "F", "УСТ.АД",  press that key
//   "ЗП", "ПУСК", "СБРОС"
//   "Xn~"                  toggle switch Xn (n = 7 leftmost .. 0)
//   kForeignCaption        put Foreign().caption into Foreign().target, press
//                          Foreign().key (which reads it and must be
//                          refused), then put the caption back
//
// The monkey test checks the board after every token; the history test
// undoes and redoes what the tokens did.
#pragma once

#include "machine/front_panel.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace boardtest {

// The display digits, Label1 (rightmost) to Label8.
inline constexpr board::Label kDisplayDigits[] = {
    board::Label::Label1, board::Label::Label2, board::Label::Label3, board::Label::Label4,
    board::Label::Label5, board::Label::Label6, board::Label::Label7, board::Label::Label8};

class RandomPresses {
public:
    static constexpr std::string_view kForeignCaption = "<foreign caption>";

    explicit RandomPresses(std::uint32_t seed);

    std::string Next();

    struct Foreign {
        board::Label target;
        std::string caption;
        std::string key;
    };
    // What to do for kForeignCaption; call once per such token.
    Foreign NextForeign();

    // Whether a token toggles a switch, and which: Xn gives n.
    static bool IsToggle(std::string_view token) {
        return token.size() == 3 && token[0] == 'X' && token[2] == '~';
    }
    static int ToggledSwitch(std::string_view token) { return token[1] - '0'; }

private:
    int Uniform(int lo, int hi);
    bool Chance(int percent);
    template <class T> const T& Pick(const std::vector<T>& items);

    int InterestingAddress();
    int Length(int op) const;
    int UsefulByte();
    int ControlWord();
    int ProgramStart();
    void AddTarget(std::vector<int>& bytes, int start);
    std::vector<int> Program(int start);

    void Queue(const std::string& token);
    void QueueHex(int value, int digits);
    void PlanEpisode();

    std::mt19937 random_;
    std::deque<std::string> queue_;
    std::vector<int> known_;
    int lastStart_ = 0x0800;
};

} // namespace boardtest
