// What the readers of files and pasted texts say when they refuse a text, and
// the comments the board file's writer puts between its fields. A refusal
// about one place of a text is said after the place, which the readers put
// first: "Строка 3, позиция 12: " + the sentence here.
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
//                     listing's rows, the first line    kLastListingRow
//
// Words quoted from the text come in quoted already (files/text_lines.h:
// Quoted, at most a short piece of it), so that a sentence stays one line.
#pragma once

#include "files/file_error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace board::words::file {

// The sentence of a reader's refusal, its place first: "Строка 3, позиция 12:
// ...", "Строка 3: ..." or, about the whole text, the sentence alone.
std::string Say(const files::FileError& error);

// ---- every reader ----------------------------------------------------------

// "Строка 3, позиция 12: " + what; "Строка 3: " + what.
std::string AtPlace(int line, int column, std::string_view what);
std::string InLine(int line, std::string_view what);

// A character as a sentence names it (see files::CharacterAt): the end of a
// line, a space, a tab, a byte by its code ("байт 0C3h"), a carriage return
// on its own, an invisible character by its code point ("U+00A0"), or the
// character itself in guillemets.
std::string EndOfLine();
std::string SpaceCharacter();
std::string TabCharacter();
std::string ByteCharacter(int byte);
std::string LoneCarriageReturn();
std::string InvisibleCharacter(std::string_view codePoint);
std::string ShownCharacter(std::string_view character);

// "непонятный символ: байт 0Ch.": a character no reader takes.
std::string Unreadable(std::string_view character);

// "по адресу 0FA01h нет ячейки памяти (память платы — адреса 0001h–0FA00h).";
// a byte that would land there: "байт по адресу 0FA01h: там нет ячейки …".
std::string NoCellAt(int address);
std::string NoCellForByte(int address);

// A text longer than any reader takes, `size` bytes.
std::string TooLong(std::size_t size);

// ---- Intel HEX ---------------------------------------------------------------

std::string NoRecordMark(std::string_view character);
std::string NotHexDigit(std::string_view character);
std::string OddDigits(int digits);
std::string RecordTooShort(int bytes);
std::string LengthDiffers(int length, int data);
std::string ChecksumWrong(int checksum, int expected);
std::string TextAfterEnd(int endLine);
std::string AddressTwice(int address, int earlierLine);
std::string EndWithData(int length);
std::string AddressRecordLength(int type, int length);
std::string AddressBeyondBoard(int type, int value);
std::string StartRecordLength(int type, int length);
std::string UnknownRecordType(int type);
std::string NoRecords();
std::string NoEndRecord();
std::string NoProgramBytes();
// Saving: a cell "ЗП" wrote that a step has since filled with a register's
// value (`mirrorOf` its letter, 0 for none) that is no byte.
std::string CellNotByte(int cell, int value, char mirrorOf);
std::string NothingToSave();
std::string AddressOutOfOrder(int address);

// ---- key presses -----------------------------------------------------------

std::string NoLineStart(std::string_view quoted);
std::string NoBytesAfter(std::string_view quoted);
std::string NoByteInRow(std::string_view quoted);
std::string MoreInRow(std::string_view quoted);
std::string NotAKey(std::string_view quoted);
std::string NotAddressDigit(std::string_view character);
std::string NotAnAddress(std::string_view quoted);
std::string NotAByte(std::string_view quoted);

// ---- the board file --------------------------------------------------------

std::string TextAfterEndLine(int endLine);
std::string MoreAfterEnd();
std::string UnknownField(std::string_view quoted);
std::string FieldTwice(std::string_view field, int line);
std::string NoEndLine();
std::string MissingField(std::string_view field);
std::string RowsDiffer(int promised, int found);
std::string RowIndexBeyond(int rowIndex, int rows);
std::string NotDisplayDigit(std::string_view field, std::string_view quoted);
std::string NotValueCaption(std::string_view field, std::string_view quoted);
std::string NotFlag(std::string_view field, std::string_view quoted);
std::string NotDecimal(std::string_view field, std::string_view quoted);
std::string DecimalOutOfRange(std::string_view field, std::string_view excerpt, int min, int max);
std::string NotHexWord(std::string_view field, std::string_view quoted);
std::string HexOutOfRange(std::string_view field, std::string_view excerpt, int min, int max);
std::string TooManyRows();
std::string NotListingRow(std::string_view quoted);
std::string NotCellAddress(std::string_view quoted);
std::string NoCellValues();
std::string NotCellValue(std::string_view quoted);
std::string CellTwice(int cell);
std::string RangeBackwards(std::string_view range);
std::string KeyedTwice(int cell);
std::string OtherBoardVersion(std::string_view quoted, int version);
std::string NotABoardFile(std::string_view firstLine);
std::string NoBoard();

// The comments the writer puts in a board file: the file's own after its
// first line, one before each group of fields by the group's first field
// (empty for any other field), and the memory's and the keyed cells'.
std::string BoardFileComment();
std::string FieldGroupComment(std::string_view firstField);
std::string MemoryComment(int cellsPerLine);
std::string KeyedComment();

} // namespace board::words::file
