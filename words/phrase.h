// The program's phrasebook: every sentence the program shows or speaks lives
// in this room, as a whole sentence with numbered blanks, "Файл {1} не
// открыт: {2}.", filled with words made here too. A second interface
// language is then a second set of sentences, not a hunt through the code.
//
// The words are plain UTF-8 text: the file readers, the task check and the
// command line use them without Qt; the window turns them into QString.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace board::words {

// The pattern with "{1}", "{2}", ... replaced by the values in order. A
// blank whose value is not given stays as it is, and "{{" stands for "{".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values = {});

} // namespace board::words
