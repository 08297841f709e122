// What the help windows say: their titles, the line of keys under the text,
// what H and Shift+H say, the key list's page (its tables are made from the
// control table and the command table, row by row, and come in filled), and
// the About box.
#pragma once

#include <string>
#include <string_view>

namespace board::words::help {

// A help window's title, "Руководство — Прамитон-580", from its own name.
std::string WindowTitle(std::string_view name);
std::string GuideName();
std::string KeysName();
std::string ContentsName();
std::string KeysLine();
std::string CloseCommand();

// After H or Shift+H: the heading and its level; or that there is none
// further that way.
std::string HeadingSaid(std::string_view heading, int level);
std::string NoHeadingFurther(bool forward);

// The key list, in Markdown: the heads of its two tables and one row of each
// (a board key's caption, its main keyboard keys and its number pad keys,
// a dash where it has none; a command's menu, text and keys), and the whole
// page around the two tables, with a note under the board's on when the
// number pad works.
std::string BoardKeysHead();
std::string BoardKeysRow(std::string_view caption, std::string_view keys,
                         std::string_view keypadKeys);
std::string CommandKeysHead();
std::string CommandKeysRow(std::string_view menu, std::string_view command, std::string_view keys);
std::string KeysPage(std::string_view boardKeys, std::string_view commandKeys);

// The About box: its title and its text in HTML, with the version and the
// folder the guide and the licences are installed in.
std::string AboutTitle();
std::string AboutText(std::string_view version, std::string_view docFolder);

} // namespace board::words::help
