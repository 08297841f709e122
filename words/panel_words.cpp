#include "words/panel_words.h"

#include "ppi/ports.h"
#include "words/key_words.h"
#include "words/numbers.h"
#include "words/phrase.h"

namespace board::words::panel {

std::string ControlWords(std::string_view words) {
    // Most rows name no port: their words stand as they are.
    if (words.find('{') == std::string_view::npos) return std::string(words);
    return Fill(words, {HexByte(kLedPort), HexByte(kSwitchPort), HexByte(kControlPort)});
}

std::string AddressFieldName() {
    return "Поле адреса";
}

std::string DataFieldName() {
    return "Поле данных";
}

std::string LampState(bool lit, std::string_view description) {
    return Fill(lit ? "горит. {1}" : "не горит. {1}", {description});
}

std::string ToolTip(std::string_view own, std::string_view more, std::string_view keys,
                    std::string_view keypadKeys) {
    // The parts there are, one a line, each but the last ended with a full
    // stop.
    std::string tip(own);
    if (!more.empty()) tip = tip.empty() ? std::string(more) : Fill("{1}.\n{2}", {tip, more});
    if (!keys.empty()) {
        const std::string line = KeysOnTheBoard(keys, keypadKeys);
        tip = tip.empty() ? line : Fill("{1}.\n{2}", {tip, line});
    }
    return tip;
}

std::string NextInstructionRow(std::string_view words) {
    return Fill("Следующая команда. {1}", {words});
}

} // namespace board::words::panel
