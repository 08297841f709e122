// What the readers of files and pasted texts say when they refuse a text.
// Each reader returns its refusal as data (files/file_error.h: its reader,
// its problem, its place, the piece it quotes and its numbers); Say makes the
// one sentence the window shows, the place first: "Строка 3, позиция 12: " +
// the sentence of the problem.
//
//   reader            sentences                         built from
//   every reader      the place, a character named,     line, column, the bytes
//                     a cell that does not exist,       MemoryCells' bounds,
//                     a text too long                   files::kMaxFileBytes
//   Intel HEX         a record's form, its checksum,    the record's fields
//                     its type; nothing to save
//   key presses       a word that is no key, address    the board's keys, the
//                     or byte                           listing row's form
//   the board file    a field's form and range, the     the field's name,
//                     listing's rows, the first line,   kLastListingRow
//                     the breakpoints
//
// A piece quoted from the text is cut short (files::Excerpt), so that a
// sentence stays one short line whatever the text held.
//
// A reader that gives its refusals as data adds, in its own folder, an enum of
// its problems (with what each holds) and its ReaderOf (files/text_lines.h:
// Problem); here, a function that says each of them, called from Say's
// dispatch on the reader. Until then a reader's sentence goes in `piece`
// (Reader::Phrased, said after the place).
#pragma once

#include "files/file_error.h"
#include "files/text_lines.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace board::words::file {

// The sentence of a reader's refusal, its place first: "Строка 3, позиция 12:
// ...", "Строка 3: ..." or, about the whole text, the sentence alone.
std::string Say(const files::FileError& error);

// "Строка 3, позиция 12: " + what; "Строка 3: " + what.
std::string AtPlace(int line, int column, std::string_view what);
std::string InLine(int line, std::string_view what);

// A piece of the text as a sentence quotes it: «ABCDEF…».
std::string Quoted(std::string_view piece);

// A character as a sentence names it (see files::CharacterAt): "конец
// строки", "«пробел»", "«табуляция»", a byte by its code ("байт 0C3h"), a
// carriage return on its own, an invisible character by its code point
// ("невидимый символ U+00A0"), or the character itself in guillemets.
std::string NameOf(const files::Character& character);

// "непонятный символ: байт 0Ch.": a character no reader takes.
std::string Unreadable(const files::Character& character);

// "Файл слишком велик: …": a text of `size` bytes, longer than any reader
// takes.
std::string TooLong(std::size_t size);

// "по адресу 0FA01h нет ячейки памяти (память платы — адреса 0001h–0FA00h)."
std::string NoCellAt(int address);

} // namespace board::words::file
