// A small class for the teacher's check, shared by the tests of the check
// (core_tests) and of the commands that run it (ui/tests/task_commands_test):
// one program, as Intel HEX and as a source, and a task of three cases it
// solves, one of them hidden.
#pragma once

namespace board::tests {

// At 0800h: the ports open, the switches go to the LEDs; 8 bytes.
inline constexpr const char* kProgramHex = ":080800003E89D3FBDBFAD3F9BA\n:00000001FF\n";

// The same program as a source.
inline constexpr const char* kProgramSource =
    " ORG 800h\n MVI A,89h\n OUT 0FBh\n IN 0FAh\n OUT 0F9h\n";

inline constexpr const char* kTask =
    "pramiton580-task 1\ntitle Светодиоды\nstart 0800\nstop 0808\n"
    "case Все выключены\nexpect leds 00000000\n"
    "case Через один\nswitches 10101010\nexpect leds 10101010\n"
    "case Скрытый\nhidden\nswitches 11111111\nexpect leds 11111111\n";

} // namespace board::tests
