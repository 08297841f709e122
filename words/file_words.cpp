#include "words/file_words.h"

#include "cpu/instruction_set.h"
#include "files/file_error.h"
#include "machine/machine_state.h"
#include "monitor/memory_write.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/task_words.h"

namespace board::words::file {

namespace {

std::string Number(long long value) {
    return std::to_string(value);
}

std::string Bytes(int count) {
    return CountOf(count, "байт", "байта", "байт");
}

// The listing row a sentence shows as the form: "0800    3E".
std::string RowExample() {
    return ListingLineText({0x0800, 0x3E});
}

// The keys a text names, as the sentences list them.
constexpr std::string_view kKeys = "0–F, УСТ.АД, ЗП, ПУСК, СБРОС";

} // namespace

std::string Say(const files::FileError& error) {
    switch (error.reader) {
    case files::Reader::Phrased: return error.piece;
    // The task reader's refusals of its own (tasks/task_problem.h).
    case files::Reader::Task:
        if (error.column > 0)
            return AtPlace(error.line, error.column, task::ProblemSentence(error));
        if (error.line > 0) return InLine(error.line, task::ProblemSentence(error));
        return task::ProblemSentence(error);
    default: break;
    }
    return error.piece;
}

// ---- every reader ----------------------------------------------------------

std::string AtPlace(int line, int column, std::string_view what) {
    return Fill("Строка {1}, позиция {2}: {3}", {Number(line), Number(column), what});
}

std::string InLine(int line, std::string_view what) {
    return Fill("Строка {1}: {2}", {Number(line), what});
}

std::string EndOfLine() {
    return "конец строки";
}

std::string SpaceCharacter() {
    return "«пробел»";
}

std::string TabCharacter() {
    return "«табуляция»";
}

std::string ByteCharacter(int byte) {
    return Fill("байт {1}", {HexByte(byte)});
}

std::string LoneCarriageReturn() {
    return Fill("байт {1} — возврат каретки (CR) без перевода строки: строки файла кончаются LF "
                "или CR LF",
                {HexByte('\r')});
}

std::string InvisibleCharacter(std::string_view codePoint) {
    return Fill("невидимый символ {1}", {codePoint});
}

std::string ShownCharacter(std::string_view character) {
    return Fill("«{1}»", {character});
}

std::string Unreadable(std::string_view character) {
    return Fill("непонятный символ: {1}.", {character});
}

std::string NoCellAt(int address) {
    return Fill("по адресу {1} нет ячейки памяти (память платы — адреса {2}).",
                {HexAddress(address), MemoryRange()});
}

std::string NoCellForByte(int address) {
    return Fill("байт по адресу {1}: там нет ячейки памяти (память платы — адреса {2}).",
                {HexAddress(address), MemoryRange()});
}

std::string TooLong(std::size_t size) {
    return Fill("Файл слишком велик: {1} байт, а читается не больше {2} байт ({3} МиБ).",
                {std::to_string(size), std::to_string(files::kMaxFileBytes),
                 std::to_string(files::kMaxFileBytes / (1024 * 1024))});
}

// ---- Intel HEX ---------------------------------------------------------------

std::string NoRecordMark(std::string_view character) {
    return Fill("запись Intel HEX начинается с «:», а здесь стоит {1}.", {character});
}

std::string NotHexDigit(std::string_view character) {
    return Fill("вместо шестнадцатеричной цифры стоит {1}.", {character});
}

std::string OddDigits(int digits) {
    return Fill("в записи нечётное число цифр ({1}), а каждый байт — две цифры.", {Number(digits)});
}

std::string RecordTooShort(int bytes) {
    return Fill("запись слишком коротка: в ней {1}, а длина, адрес, тип и контрольная сумма — это "
                "уже 5.",
                {Bytes(bytes)});
}

std::string LengthDiffers(int length, int data) {
    return Fill("поле длины {1} обещает {2} данных, а в записи их {3}.",
                {HexByte(length), Bytes(length), Number(data)});
}

std::string ChecksumWrong(int checksum, int expected) {
    return Fill("контрольная сумма {1}, а должна быть {2}: запись повреждена.",
                {HexByte(checksum), HexByte(expected)});
}

std::string TextAfterEnd(int endLine) {
    return Fill("после записи конца файла (строка {1}) стоит ещё текст, а после неё допустимы "
                "только пустые строки.",
                {Number(endLine)});
}

std::string AddressTwice(int address, int earlierLine) {
    return Fill("адрес {1} уже записан в строке {2}: записи не должны перекрываться.",
                {HexAddress(address), Number(earlierLine)});
}

std::string EndWithData(int length) {
    return Fill("запись конца файла (тип 01h) не несёт данных, а в этой {1}.", {Bytes(length)});
}

std::string AddressRecordLength(int type, int length) {
    return Fill("запись расширенного адреса (тип {1}) несёт 2 байта, а эта — {2}.",
                {HexByte(type), Bytes(length)});
}

std::string AddressBeyondBoard(int type, int value) {
    return Fill("расширенный адрес {1} (тип {2}) уводит за {3}, а у платы адреса только до {3} "
                "(память — {4}).",
                {HexAddress(value), HexByte(type), HexAddress(0xFFFF), MemoryRange()});
}

std::string StartRecordLength(int type, int length) {
    return Fill("запись адреса запуска (тип {1}) несёт 4 байта, а эта — {2}.",
                {HexByte(type), Bytes(length)});
}

std::string UnknownRecordType(int type) {
    return Fill("тип записи {1} неизвестен; читаются типы 00h (данные), 01h (конец файла) и "
                "02h–05h (адреса).",
                {HexByte(type)});
}

std::string NoRecords() {
    return "Файл пуст: в нём нет ни одной записи Intel HEX.";
}

std::string NoEndRecord() {
    return "файл кончается без записи конца файла «:00000001FF»; возможно, он сохранён не "
           "полностью.";
}

std::string NoProgramBytes() {
    return "В файле нет ни одного байта программы: в нём только служебные записи.";
}

std::string CellNotByte(int cell, int value, char mirrorOf) {
    if (mirrorOf == 0)
        return Fill("Ячейка {1} хранит {2}, а не байт. Её записала «ЗП», а потом шаг положил туда "
                    "значение, которое не является байтом. Intel HEX хранит только байты {3}–{4}: "
                    "запишите ячейку заново клавишей «ЗП» или сохраните всю плату.",
                    {HexAddress(cell), ByteOperand(value), HexByte(0), HexByte(0xFF)});
    return Fill("Ячейка {1} хранит {2}, а не байт. Её записала «ЗП», а потом шаг положил туда "
                "значение регистра {3}. Intel HEX хранит только байты {4}–{5}: запишите ячейку "
                "заново клавишей «ЗП» или сохраните всю плату.",
                {HexAddress(cell), ByteOperand(value), std::string_view(&mirrorOf, 1), HexByte(0),
                 HexByte(0xFF)});
}

std::string NothingToSave() {
    return "Сохранять нечего: клавишей «ЗП» не записано ни одного байта.";
}

std::string AddressOutOfOrder(int address) {
    return Fill("Адрес {1} вне памяти платы или не по порядку.", {HexAddress(address)});
}

// ---- key presses -----------------------------------------------------------

std::string NoLineStart(std::string_view quoted) {
    return Fill("здесь нужен адрес из четырёх цифр («0800: 3E 89» или «{1}») или клавиша платы "
                "({2}), а стоит {3}.",
                {RowExample(), kKeys, quoted});
}

std::string NoBytesAfter(std::string_view quoted) {
    return Fill("после {1} нет ни одного байта.", {quoted});
}

std::string NoByteInRow(std::string_view quoted) {
    return Fill("после адреса {1} нет байта (строка листинга — «{2}»).", {quoted, RowExample()});
}

std::string MoreInRow(std::string_view quoted) {
    return Fill("в строке листинга после байта ничего нет, а здесь стоит {1}; несколько байтов "
                "пишутся как «0800: 3E 89».",
                {quoted});
}

std::string NotAKey(std::string_view quoted) {
    return Fill("{1} — не клавиша платы; клавиши: {2}.", {quoted, kKeys});
}

std::string NotAddressDigit(std::string_view character) {
    return Fill("в адресе вместо шестнадцатеричной цифры стоит {1}.", {character});
}

std::string NotAnAddress(std::string_view quoted) {
    return Fill("адрес — ровно четыре шестнадцатеричные цифры, а здесь {1}.", {quoted});
}

std::string NotAByte(std::string_view quoted) {
    return Fill("байт — две шестнадцатеричные цифры, а здесь {1}.", {quoted});
}

// ---- the board file --------------------------------------------------------

std::string TextAfterEndLine(int endLine) {
    return Fill("после строки End (строка {1}) ничего не должно быть.", {Number(endLine)});
}

std::string MoreAfterEnd() {
    return "в строке End больше ничего не пишется.";
}

std::string UnknownField(std::string_view quoted) {
    return Fill("неизвестное поле {1}.", {quoted});
}

std::string FieldTwice(std::string_view field, int line) {
    return Fill("поле {1} уже было в строке {2}.", {field, Number(line)});
}

std::string NoEndLine() {
    return "файл обрывается: нет последней строки «End»; возможно, он сохранён не полностью.";
}

std::string MissingField(std::string_view field) {
    return Fill("в файле нет поля {1}.", {field});
}

std::string RowsDiffer(int promised, int found) {
    return Fill("Rows обещает {1} листинга, а в файле их {2}.",
                {CountOf(promised, "строку", "строки", "строк"), Number(found)});
}

std::string RowIndexBeyond(int rowIndex, int rows) {
    return Fill("RowIndex {1} — номер строки, которую записала «ЗП», а в листинге {2}.",
                {Number(rowIndex), CountOf(rows, "строка", "строки", "строк")});
}

std::string NotDisplayDigit(std::string_view field, std::string_view quoted) {
    return Fill("{1} — цифра индикатора: одна из 0–9, A–F, а здесь {2}.", {field, quoted});
}

std::string NotValueCaption(std::string_view field, std::string_view quoted) {
    return Fill("{1} — надпись панели регистров: от 1 до 4 заглавных шестнадцатеричных цифр без "
                "ведущих нулей, а здесь {2}.",
                {field, quoted});
}

std::string NotFlag(std::string_view field, std::string_view quoted) {
    return Fill("{1} — 0 или 1, а здесь {2}.", {field, quoted});
}

std::string NotDecimal(std::string_view field, std::string_view quoted) {
    return Fill("{1} — десятичное число, а здесь {2}.", {field, quoted});
}

std::string DecimalOutOfRange(std::string_view field, std::string_view excerpt, int min, int max) {
    return Fill("{1} = {2} — вне пределов от {3} до {4}.",
                {field, excerpt, Number(min), Number(max)});
}

std::string NotHexWord(std::string_view field, std::string_view quoted) {
    return Fill("{1} — от 1 до 4 шестнадцатеричных цифр (16 бит), а здесь {2}.", {field, quoted});
}

std::string HexOutOfRange(std::string_view field, std::string_view excerpt, int min, int max) {
    return Fill("{1} = {2}h — вне пределов от {3} до {4}.",
                {field, excerpt, ByteOperand(min), ByteOperand(max)});
}

std::string TooManyRows() {
    const int rows = kLastListingRow + 1;
    return Fill("в листинге не бывает больше {1} строк, а это уже {2}-я.",
                {Number(rows), Number(rows + 1)});
}

std::string NotListingRow(std::string_view quoted) {
    return Fill("строка листинга пуста или такая, как её пишет «ЗП»: адрес, четыре пробела, байт "
                "(«{1}»), а здесь {2}.",
                {RowExample(), quoted});
}

std::string NotCellAddress(std::string_view quoted) {
    return Fill("адрес — четыре шестнадцатеричные цифры, а здесь {1}.", {quoted});
}

std::string NoCellValues() {
    return "после адреса нет ни одного значения ячейки.";
}

std::string NotCellValue(std::string_view quoted) {
    return Fill("значение ячейки — от 1 до 4 шестнадцатеричных цифр (16 бит), а здесь {1}.",
                {quoted});
}

std::string CellTwice(int cell) {
    return Fill("ячейка {1} уже задана выше.", {HexAddress(cell)});
}

std::string RangeBackwards(std::string_view range) {
    return Fill("диапазон {1} идёт назад: первый адрес больше последнего.", {range});
}

std::string KeyedTwice(int cell) {
    return Fill("ячейка {1} уже отмечена как записанная «ЗП».", {HexAddress(cell)});
}

std::string OtherBoardVersion(std::string_view quoted, int version) {
    return Fill("версия файла платы {1} не читается: эта программа читает версию {2}. Возможно, "
                "файл сохранён более новой программой.",
                {quoted, Number(version)});
}

std::string NotABoardFile(std::string_view firstLine) {
    return Fill("это не файл платы «Прамитон-580»: его первая строка — «{1}».", {firstLine});
}

std::string NoBoard() {
    return "Файл пуст: в нём нет платы.";
}

std::string BoardFileComment() {
    return "# Плата «Прамитон-580»: каждая строка — поле и его значение";
}

std::string FieldGroupComment(std::string_view firstField) {
    struct Heading {
        std::string_view field;
        std::string_view text;
    };
    static constexpr Heading kHeadings[] = {
        {"Check1", "# «Авто»: 1 — галочка стоит"},
        {"ClearRow",
         "# Состояние машины: номера строк листинга десятичные, остальное шестнадцатеричное,\n"
         "# как на панели (FFFF — это -1)"},
        {"Label8", "# Индикатор: Label8..Label5 — поле адреса, Label4..Label1 — поле данных"},
        {"Label9", "# Панель регистров: A, B, C, D, E, H, L, «N», «РУС ПВВ»"},
        {"Image1(1)", "# Светодиоды: 1 — картинка Image1(n) видна и светодиод не горит, 0 — горит"},
        {"Check2", "# Переключатели X7..X0 (Check2..Check9): 1 — включён"},
        {"Rows", "# Листинг «Программа»: число строк, затем строки по порядку"},
    };
    for (const Heading& h : kHeadings)
        if (h.field == firstField) return std::string(h.text);
    return {};
}

std::string MemoryComment(int cellsPerLine) {
    return Fill("# Память: адрес и до {1} значений подряд; ячейки, которых здесь нет, хранят 0",
                {Number(cellsPerLine)});
}

std::string KeyedComment() {
    return "# Ячейки, записанные клавишей «ЗП»";
}

} // namespace board::words::file
