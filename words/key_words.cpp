/*
 * Words about the computer's keyboard, each made from its arguments alone.
 */
#include "words/key_words.h"

#include "words/phrase.h"

#include <array>
#include <utility>

namespace board::words {

namespace {

// The punctuation keys by their names, as the keys of the board use them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kKeyNames = {{
    {".", "точка"},
    {",", "запятая"},
}};

} // namespace

std::string_view SpokenKey(std::string_view key) {
    // Only a whole match is renamed, so "Num ." stays as written. The result views either the
    // table's literals or the caller's own text, which must then outlive it.
    for (const auto& [written, name] : kKeyNames)
        if (key == written) return name;
    return key;
}

std::string KeysOnTheBoard(std::string_view mainKeys, std::string_view keypadKeys) {
    if (keypadKeys.empty()) return Fill("Клавиатура: {1}", {mainKeys});
    return Fill("Клавиатура: {1}; цифровой блок: {2}", {mainKeys, keypadKeys});
}

std::string NoSuchKey() {
    return "Нет такой клавиши.";
}

std::string NothingToCopy() {
    return "Копировать нечего: в листинге нет строк.";
}

std::string Copied(int rows) {
    // With the number after the colon, the noun needs no agreement: the sentence reads right for
    // 1, 3 or 5 rows.
    return Fill("Скопировано строк листинга: {1}.", {std::to_string(rows)});
}

} // namespace board::words
