/*
 * Fills numbered blanks in one left-to-right pass, so braces inside an inserted value are copied
 * as text and never read as blanks.
 */
#include "words/phrase.h"

#include <vector>

namespace board::words {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string text;
    text.reserve(pattern.size() + 16 * given.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            text += pattern[i];
            continue;
        }
        if (pattern.compare(i, 2, "{{") == 0) {
            text += '{';
            ++i;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        std::size_t number = 0;
        bool digits = close != std::string_view::npos && close > i + 1;
        for (std::size_t k = i + 1; digits && k < close; ++k) {
            digits = pattern[k] >= '0' && pattern[k] <= '9';
            number = number * 10 + static_cast<std::size_t>(pattern[k] - '0');
        }
        // An empty or non-digit blank, "{0}" or a number past the given values writes only the
        // brace; the loop then copies the rest as ordinary characters, so "{3}" with two values
        // stays "{3}".
        if (!digits || number == 0 || number > given.size()) {
            text += '{';
            continue;
        }
        text += given[number - 1];
        i = close;
    }
    return text;
}

} // namespace board::words
