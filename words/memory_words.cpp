/*
 * Composes the memory window's captions, tooltips and screen reader names from an address,
 * ready-made value or instruction words, and a cell's marks. Addresses are written in two ways:
 * with the h ending where a sentence sets them beside the memory's range, and as four bare digits
 * elsewhere, as the address field shows them. The range comes from MemoryRange, so these texts
 * follow the core's bounds. CellName and CellMarksLines read the same CellMarks but choose from it
 * differently.
 */
#include "words/memory_words.h"

#include "words/numbers.h"
#include "words/phrase.h"

namespace board::words::memory {

std::string GoToCaption() {
    return "Перейти к &адресу:";
}

std::string GoToTip() {
    return Fill("Адрес из 1–4 шестнадцатеричных цифр, {1}; Enter — показать его ячейку",
                {MemoryRange()});
}

std::string FollowCaption() {
    return "Следить за &индикатором";
}

std::string FollowTip() {
    return "После каждого нажатия на плате показывать строку с адресом, который стоит на "
           "индикаторе";
}

std::string TableName() {
    return "Память";
}

std::string TableDescription(int cellsPerRow) {
    return Fill("Ячейки {1} по {2} в строке; в последнем столбце — команда, которая начинается с "
                "первой ячейки строки",
                {MemoryRange(), std::to_string(cellsPerRow)});
}

std::string NextMark() {
    return "следующая команда";
}

std::string RegisterMark() {
    return "ячейка регистра";
}

std::string KeyedMark() {
    return "записана «ЗП»";
}

std::string NeverWrittenMark() {
    return "не записана";
}

std::string GoToNeedsDigits() {
    // The example is made by AddressDigits, so it shows "0800", without an h, which is not a hex
    // digit.
    return Fill("Нужны 1–4 шестнадцатеричные цифры, например {1}", {AddressDigits(0x0800)});
}

std::string GoToNoCell(int address) {
    return Fill("Ячейки {1} нет: память — {2}", {HexAddress(address), MemoryRange()});
}

std::string NoCellName(int address) {
    return Fill("адрес {1}, нет ячейки", {AddressDigits(address)});
}

std::string NoCellTip(int address) {
    return Fill("По адресу {1} ячейки нет: память платы — {2}",
                {HexAddress(address), MemoryRange()});
}

std::string NoCellDescription() {
    return Fill("Память платы — {1}.", {MemoryRange()});
}

std::string CellName(int address, std::string_view value, CellMarks marks) {
    // A list: the address, the value, then each mark the cell has.
    std::string name = Fill("адрес {1}, {2}", {AddressDigits(address), value});
    // Each call rebuilds the whole name with one more item, so the order of the calls below is the
    // order in which the marks are heard. A written cell with register A and the next instruction
    // ends in ", регистр A, следующая команда".
    const auto add = [&name](std::string_view item) { name = Fill("{1}, {2}", {name, item}); };
    if (marks.reg != 0) add(Fill("регистр {1}", {std::string_view(&marks.reg, 1)}));
    // This phrase and the next one also serve as the legend, so rewording them changes both.
    if (!marks.written) add(NeverWrittenMark());
    if (marks.next) add(NextMark());
    return name;
}

std::string CellValueLine(int address, std::string_view value) {
    return Fill("Адрес {1}: {2}", {AddressDigits(address), value});
}

std::string CellMarksLines(CellMarks marks) {
    std::string lines;
    // Exactly one of these three lines is chosen, and the register comes first: its cell is
    // overwritten at each "ПУСК", whatever wrote it before. CellName, by contrast, can give both a
    // register and "не записана".
    if (marks.reg != 0)
        lines = Fill("Ячейка регистра {1}: каждый «ПУСК» копирует сюда {1}.",
                     {std::string_view(&marks.reg, 1)});
    else if (marks.written)
        lines = "Записана клавишей «ЗП».";
    else
        lines = "Не записана с запуска.";
    // The optional lines bring their own leading newline, which works because the choice above
    // never leaves the text empty.
    if (marks.next) lines += "\nКоманда по адресу на индикаторе: её выполнит следующий «ПУСК».";
    if (marks.breakpoint) lines += "\nТочка останова.";
    return lines;
}

std::string CommandName(int address, bool named, std::string_view words) {
    // An opcode without a name comes in as words of its own, such as "код 00h — …", so "команда"
    // is left out before it.
    if (named) return Fill("адрес {1}, команда {2}", {AddressDigits(address), words});
    return Fill("адрес {1}, {2}", {AddressDigits(address), words});
}

std::string CommandTip(int address, std::string_view words) {
    return Fill("{1}\nКоманда, которая начинается с ячейки {2}.", {words, AddressDigits(address)});
}

std::string CommandDescription() {
    return "Команда, которая начинается с первой ячейки строки.";
}

std::string RowTip(int first, int last) {
    return Fill("Ячейки {1}–{2}", {AddressDigits(first), AddressDigits(last)});
}

std::string CommandHeader() {
    return "Команда";
}

std::string CommandHeaderTip() {
    return "Команда, которая начинается с первой ячейки строки";
}

std::string ColumnTip(char digit) {
    // The digit is a character already, not a number; the view covers just that one character of
    // the parameter, which lives through the call.
    return Fill("Ячейка по адресу строки плюс {1}", {std::string_view(&digit, 1)});
}

} // namespace board::words::memory
