// The hex keypad and the two display fields.
//
//   Label8 Label7 Label6 Label5   Label4 Label3 Label2 Label1
//   '------ address field -----'  '------- data field -------'
//     A3     A2     A1     A0       keyed digits enter at Label1
//
// Every display digit holds one uppercase hexadecimal character. A digit key
// shifts the data field left like a shift register; the address field is the
// step's program counter and only "УСТ.АД", "ЗП" and the step write it.
#pragma once

#include "machine/front_panel.h"
#include "machine/outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace board {

namespace Module1 {
// The value of one digit's text: "A" to "F" (exactly, uppercase) give 10 to
// 15; any other text is read as a decimal integer ("9" gives 9, "12" gives
// 12). A text that is neither (empty, "a", "1F", " 1") has no value.
std::optional<int32_t> HexDigitValue(std::string_view text);
} // namespace Module1

// The value 0 to 15 of a display digit, or nothing when its caption is not
// one hexadecimal character "0" to "9" or "A" to "F".
std::optional<int> DisplayDigit(const FrontPanel& panel, Label digit);

// The digits of each field, least significant first.
inline constexpr std::array<Label, 4> kDataField = {Label::Label1, Label::Label2, Label::Label3,
                                                    Label::Label4};
inline constexpr std::array<Label, 4> kAddressField = {Label::Label5, Label::Label6, Label::Label7,
                                                       Label::Label8};

// Reads one display digit into `value`. When its caption is not one
// hexadecimal character, returns the refusal of `key` naming that digit.
std::optional<Outcome> ReadDigit(const FrontPanel& panel, Label digit, Key key, int& value);

// Reads the four digits of a field into `digits`, least significant first.
// When a caption is not one hexadecimal character, returns the refusal of
// `key` naming that digit instead.
std::optional<Outcome> ReadField(const FrontPanel& panel, const std::array<Label, 4>& field,
                                 Key key, std::array<int, 4>& digits);

// The address four digits stand for, least significant first (A0 A1 A2 A3).
constexpr int AddressOf(const std::array<int, 4>& digits) {
    return digits[3] * 4096 + digits[2] * 256 + digits[1] * 16 + digits[0];
}

// The address the address field shows, or nothing when one of its digits is
// not one hexadecimal character.
std::optional<int> ShownAddress(const FrontPanel& panel);

// A digit key "0" to "F": the data field shifts left and the key's digit
// enters at Label1. Refused when the key's text is not one of the sixteen
// digits.
Outcome ShiftInDigit(FrontPanel& panel, std::string_view digit);

} // namespace board
