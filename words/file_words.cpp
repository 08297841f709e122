/*
 * Turns a reader's refusal, a FileError with a problem code, numbers, names and the piece of text
 * at fault, into one sentence for the user. Say is the way in: it hands a Source refusal to the
 * source words, otherwise lets Sentence choose the wording by reader and problem, and puts the
 * line and column in front. What numbers[0], numbers[1] and names[0] mean depends on the problem,
 * so each case here must agree with the reader that fills them on their order. The sentence
 * functions here answer a code they have no case for with the piece itself.
 */
#include "words/file_words.h"

#include "cpu/instruction_set.h"
#include "files/board_file.h"
#include "files/intel_hex.h"
#include "files/keypad_text.h"
#include "machine/machine_state.h"
#include "monitor/memory_write.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/run_words.h"
#include "words/source_words.h"
#include "words/task_words.h"

#include <cstddef>

namespace board::words::file {

namespace {

using files::FileError;

std::string Number(long long value) {
    return std::to_string(value);
}

// Russian needs three forms: 1 байт, 2 байта, 5 байт. The result already holds the number, so a
// sentence that uses it must not write the number again.
std::string Bytes(int count) {
    return CountOf(count, "байт", "байта", "байт");
}

// The listing row a sentence shows as the form: "0800    3E".
std::string RowExample() {
    // Made by the function that words listing rows, not typed out, so that the example in a
    // refusal keeps the form of a real row.
    return ListingLineText({0x0800, 0x3E});
}

// The keys a text names, as the sentences list them.
constexpr std::string_view kKeys = "0–F, УСТ.АД, ЗП, ПУСК, СБРОС";

// The refusal's numbers and names, read so that a refusal short of one says
// 0 or nothing rather than fail.
int NumberOf(const FileError& e, std::size_t i) {
    // Narrows to int, which suits addresses, bytes, counts and line numbers. A file's size may not
    // fit, so TooLong's case reads numbers[0] itself.
    return i < e.numbers.size() ? static_cast<int>(e.numbers[i]) : 0;
}
// The view points into the refusal's own names, so it is good only while that FileError lives and
// is unchanged.
std::string_view NameOf(const FileError& e, std::size_t i) {
    return i < e.names.size() ? std::string_view(e.names[i]) : std::string_view();
}

// The character a refusal's piece holds, named.
std::string CharacterOf(const FileError& e) {
    // The namespace is spelled out because, from in here, the plain name would find the unnamed
    // namespace's NameOf, which takes a refusal and an index and hides the outer one.
    return file::NameOf(files::CharacterOf(e.piece));
}

std::string CodePoint(std::uint32_t code) {
    std::string text = "U+";
    // Four digits cover codes up to 0xFFFF, six the rest: 0xA0 becomes "U+00A0", 0x1F600 becomes
    // "U+01F600".
    files::AppendHex(text, code, code > 0xFFFF ? 6 : 4);
    return text;
}

// The switch has no default, so a compiler can warn when a new problem gets no case. The return
// after it catches a number that matches no enumerator, which is possible because Sentence casts
// the code from a plain value. The other sentence functions below are built the same way.
std::string TextSentence(files::TextProblem problem, const FileError& e) {
    using P = files::TextProblem;
    switch (problem) {
    case P::Unreadable: return Unreadable(files::CharacterOf(e.piece));
    // Goes straight to size_t: through NumberOf a size of 3 GiB (3221225472) would not fit a
    // 32-bit int and the sentence would show a wrong number.
    case P::TooLong: return TooLong(e.numbers.empty() ? 0 : static_cast<std::size_t>(e.numbers[0]));
    case P::NoCellAt: return NoCellAt(NumberOf(e, 0));
    case P::NoCellForByte:
        return Fill("байт по адресу {1}: там нет ячейки памяти (память платы — адреса {2}).",
                    {HexAddress(NumberOf(e, 0)), MemoryRange()});
    }
    return e.piece;
}

// `mirrorOf` names the register whose value the step put into the cell; empty means that the
// refusal names none, and the sentence then speaks only of a value that is no byte. With a
// register the list has one more item, so the byte bounds move from {3} and {4} to {4} and {5}.
std::string CellNotByte(int cell, int value, std::string_view mirrorOf) {
    if (mirrorOf.empty())
        return Fill("Ячейка {1} хранит {2}, а не байт. Её записала «ЗП», а потом шаг положил туда "
                    "значение, которое не является байтом. Intel HEX хранит только байты {3}–{4}: "
                    "запишите ячейку заново клавишей «ЗП» или сохраните всю плату.",
                    {HexAddress(cell), ByteOperand(value), HexByte(0), HexByte(0xFF)});
    return Fill("Ячейка {1} хранит {2}, а не байт. Её записала «ЗП», а потом шаг положил туда "
                "значение регистра {3}. Intel HEX хранит только байты {4}–{5}: запишите ячейку "
                "заново клавишей «ЗП» или сохраните всю плату.",
                {HexAddress(cell), ByteOperand(value), mirrorOf, HexByte(0), HexByte(0xFF)});
}

// The two numbers are read before the switch and change meaning with the problem: for
// LengthDiffers they are the length field and the data bytes found, for ChecksumWrong the sum that
// stands there and the right one, for AddressRecordLength the record's type and its length. A
// length of 5 with 3 data bytes reads "поле длины 05h обещает 5 байт данных, а в записи их 3."
std::string HexSentence(files::HexProblem problem, const FileError& e) {
    using P = files::HexProblem;
    const int first = NumberOf(e, 0);
    const int second = NumberOf(e, 1);
    switch (problem) {
    case P::NoRecordMark:
        return Fill("запись Intel HEX начинается с «:», а здесь стоит {1}.", {CharacterOf(e)});
    case P::NotHexDigit: return Fill("вместо шестнадцатеричной цифры стоит {1}.", {CharacterOf(e)});
    case P::OddDigits:
        return Fill("в записи нечётное число цифр ({1}), а каждый байт — две цифры.",
                    {Number(first)});
    case P::RecordTooShort:
        // Length, type and checksum take one byte each and the address two, which makes 5 the
        // least a record can have, as in ":00000001FF".
        return Fill("запись слишком коротка: в ней {1}, а длина, адрес, тип и контрольная сумма "
                    "— это уже 5.",
                    {Bytes(first)});
    case P::LengthDiffers:
        return Fill("поле длины {1} обещает {2} данных, а в записи их {3}.",
                    {HexByte(first), Bytes(first), Number(second)});
    case P::ChecksumWrong:
        return Fill("контрольная сумма {1}, а должна быть {2}: запись повреждена.",
                    {HexByte(first), HexByte(second)});
    case P::TextAfterEnd:
        return Fill("после записи конца файла (строка {1}) стоит ещё текст, а после неё "
                    "допустимы только пустые строки.",
                    {Number(first)});
    case P::AddressTwice:
        return Fill("адрес {1} уже записан в строке {2}: записи не должны перекрываться.",
                    {HexAddress(first), Number(second)});
    case P::EndWithData:
        return Fill("запись конца файла (тип 01h) не несёт данных, а в этой {1}.", {Bytes(first)});
    case P::AddressRecordLength:
        return Fill("запись расширенного адреса (тип {1}) несёт 2 байта, а эта — {2}.",
                    {HexByte(first), Bytes(second)});
    // The refusal carries the type first and the address second, while the sentence names the
    // address first, hence the swapped list. {3} is used twice from one value, so both mentions of
    // the board's last address stay the same.
    case P::AddressBeyondBoard:
        return Fill("расширенный адрес {1} (тип {2}) уводит за {3}, а у платы адреса только до "
                    "{3} (память — {4}).",
                    {HexAddress(second), HexByte(first), HexAddress(0xFFFF), MemoryRange()});
    case P::StartRecordLength:
        return Fill("запись адреса запуска (тип {1}) несёт 4 байта, а эта — {2}.",
                    {HexByte(first), Bytes(second)});
    case P::UnknownRecordType:
        return Fill("тип записи {1} неизвестен; читаются типы 00h (данные), 01h (конец файла) и "
                    "02h–05h (адреса).",
                    {HexByte(first)});
    // A sentence about the whole file that starts with a capital is worded to stand alone. The
    // ones in lower case read on after the colon that Say puts behind a place.
    case P::NoRecords: return "Файл пуст: в нём нет ни одной записи Intel HEX.";
    case P::NoEndRecord:
        return "файл кончается без записи конца файла «:00000001FF»; возможно, он сохранён не "
               "полностью.";
    case P::NoProgramBytes:
        return "В файле нет ни одного байта программы: в нём только служебные записи.";
    // A refusal without a name gives an empty view here, and that is what picks the wording
    // without a register.
    case P::CellNotByte: return CellNotByte(first, second, NameOf(e, 0));
    case P::NothingToSave: return "Сохранять нечего: клавишей «ЗП» не записано ни одного байта.";
    case P::AddressOutOfOrder:
        return Fill("Адрес {1} вне памяти платы или не по порядку.", {HexAddress(first)});
    }
    return e.piece;
}

// Most cases quote the whole word at fault. NotAddressDigit names a single character instead, so
// that a space, a tab or an unprintable byte there is put in words and not shown as an
// empty-looking quotation.
std::string KeysSentence(files::KeysProblem problem, const FileError& e) {
    using P = files::KeysProblem;
    const std::string quoted = Quoted(e.piece);
    switch (problem) {
    case P::NoLineStart:
        return Fill("здесь нужен адрес из четырёх цифр («0800: 3E 89» или «{1}») или клавиша "
                    "платы ({2}), а стоит {3}.",
                    {RowExample(), kKeys, quoted});
    case P::NoBytesAfter: return Fill("после {1} нет ни одного байта.", {quoted});
    case P::NoByteInRow:
        return Fill("после адреса {1} нет байта (строка листинга — «{2}»).",
                    {quoted, RowExample()});
    case P::MoreInRow:
        return Fill("в строке листинга после байта ничего нет, а здесь стоит {1}; несколько "
                    "байтов пишутся как «0800: 3E 89».",
                    {quoted});
    case P::NotAKey: return Fill("{1} — не клавиша платы; клавиши: {2}.", {quoted, kKeys});
    case P::NotAddressDigit:
        return Fill("в адресе вместо шестнадцатеричной цифры стоит {1}.", {CharacterOf(e)});
    case P::NotAnAddress:
        return Fill("адрес — ровно четыре шестнадцатеричные цифры, а здесь {1}.", {quoted});
    case P::NotAByte: return Fill("байт — две шестнадцатеричные цифры, а здесь {1}.", {quoted});
    }
    return e.piece;
}

// `field` is the refusal's first name and `quoted` the text found in its place; both are worked
// out before the switch, though some cases use neither. For the range problems the two numbers are
// the lowest and highest values allowed, and the value itself comes from the piece as it was
// written.
std::string BoardSentence(files::BoardProblem problem, const FileError& e) {
    using P = files::BoardProblem;
    const std::string quoted = Quoted(e.piece);
    const std::string_view field = NameOf(e, 0);
    const int first = NumberOf(e, 0);
    const int second = NumberOf(e, 1);
    switch (problem) {
    case P::TextAfterEndLine:
        return Fill("после строки End (строка {1}) ничего не должно быть.", {Number(first)});
    case P::MoreAfterEnd: return "в строке End больше ничего не пишется.";
    case P::UnknownField: return Fill("неизвестное поле {1}.", {quoted});
    case P::FieldTwice: return Fill("поле {1} уже было в строке {2}.", {field, Number(first)});
    case P::NoEndLine:
        return "файл обрывается: нет последней строки «End»; возможно, он сохранён не "
               "полностью.";
    case P::MissingField: return Fill("в файле нет поля {1}.", {field});
    case P::RowsDiffer:
        return Fill("Rows обещает {1} листинга, а в файле их {2}.",
                    {CountOf(first, "строку", "строки", "строк"), Number(second)});
    case P::RowIndexBeyond:
        return Fill("RowIndex {1} — номер строки, которую записала «ЗП», а в листинге {2}.",
                    {Number(first), CountOf(second, "строка", "строки", "строк")});
    case P::NotDisplayDigit:
        return Fill("{1} — цифра индикатора: одна из 0–9, A–F, а здесь {2}.", {field, quoted});
    case P::NotValueCaption:
        return Fill("{1} — надпись панели регистров: от 1 до 4 заглавных шестнадцатеричных цифр "
                    "без ведущих нулей, а здесь {2}.",
                    {field, quoted});
    case P::NotFlag: return Fill("{1} — 0 или 1, а здесь {2}.", {field, quoted});
    case P::NotDecimal: return Fill("{1} — десятичное число, а здесь {2}.", {field, quoted});
    case P::DecimalOutOfRange:
        return Fill("{1} = {2} — вне пределов от {3} до {4}.",
                    {field, files::Excerpt(e.piece), Number(first), Number(second)});
    case P::NotHexWord:
        return Fill("{1} — от 1 до 4 шестнадцатеричных цифр (16 бит), а здесь {2}.",
                    {field, quoted});
    case P::HexOutOfRange:
        // The piece is bare hexadecimal digits and the "h" belongs to the sentence: 1FF is shown
        // as "= 1FFh". It is cut by Excerpt but not quoted, since it stands as a value after "=".
        return Fill("{1} = {2}h — вне пределов от {3} до {4}.",
                    {field, files::Excerpt(e.piece), ByteOperand(first), ByteOperand(second)});
    case P::TooManyRows: {
        // kLastListingRow is an index counted from 0, so one more gives the number of rows, and
        // the row refused is the one after that. Were the last index 99, the sentence would say at
        // most 100 rows and call this the 101st.
        const int rows = kLastListingRow + 1;
        return Fill("в листинге не бывает больше {1} строк, а это уже {2}-я.",
                    {Number(rows), Number(rows + 1)});
    }
    case P::NotListingRow:
        return Fill("строка листинга пуста или такая, как её пишет «ЗП»: адрес, четыре пробела, "
                    "байт («{1}»), а здесь {2}.",
                    {RowExample(), quoted});
    case P::NotCellAddress:
        return Fill("адрес — четыре шестнадцатеричные цифры, а здесь {1}.", {quoted});
    case P::NoCellValues: return "после адреса нет ни одного значения ячейки.";
    case P::NotCellValue:
        return Fill("значение ячейки — от 1 до 4 шестнадцатеричных цифр (16 бит), а здесь {1}.",
                    {quoted});
    case P::CellTwice: return Fill("ячейка {1} уже задана выше.", {HexAddress(first)});
    case P::RangeBackwards:
        return Fill("диапазон {1} идёт назад: первый адрес больше последнего.", {e.piece});
    case P::KeyedTwice:
        return Fill("ячейка {1} уже отмечена как записанная «ЗП».", {HexAddress(first)});
    case P::OtherBoardVersion:
        return Fill("версия файла платы {1} не читается: эта программа читает версию {2}. "
                    "Возможно, файл сохранён более новой программой.",
                    {quoted, Number(first)});
    case P::NotABoardFile:
        // The expected first line is put together from the format's own constants, so the sentence
        // follows them when the version changes.
        return Fill("это не файл платы «Прамитон-580»: его первая строка — «{1} {2}».",
                    {files::kBoardFileMagic, Number(files::kBoardFileVersion)});
    case P::NoBoard: return "Файл пуст: в нём нет платы.";
    // Breakpoint sentences belong to the run words. The piece is passed on as it is, not as
    // `quoted`.
    case P::BreakpointNotAnAddress: return run::BreakpointNotAnAddress(e.piece);
    case P::BreakpointTwice: return run::BreakpointTwice(first);
    }
    return e.piece;
}

// The sentence of the problem, without its place.
std::string Sentence(const FileError& e) {
    using files::Reader;
    // The reader decides which enumeration the problem code belongs to; the same number means
    // something else for another reader, so each cast must match its case.
    switch (e.reader) {
    case Reader::Text: return TextSentence(static_cast<files::TextProblem>(e.problem), e);
    case Reader::IntelHex: return HexSentence(static_cast<files::HexProblem>(e.problem), e);
    case Reader::Keys: return KeysSentence(static_cast<files::KeysProblem>(e.problem), e);
    case Reader::BoardFile: return BoardSentence(static_cast<files::BoardProblem>(e.problem), e);
    // The task reader's refusals of its own (tasks/task_problem.h).
    case Reader::Task: return task::ProblemSentence(e);
    // Readers that still make their own sentences: the piece is the sentence.
    case Reader::Disk:
    // Say sends Source refusals elsewhere before it calls this function; the case keeps the switch
    // complete.
    case Reader::Source:
    case Reader::Phrased: break;
    }
    return e.piece;
}

} // namespace

std::string Say(const FileError& error) {
    // A source's refusal holds its first faults, each said with its own place.
    if (error.reader == files::Reader::Source) return source::SayRefusal(error);
    const std::string what = Sentence(error);
    if (error.line > 0 && error.column > 0) return AtPlace(error.line, error.column, what);
    if (error.line > 0) return InLine(error.line, what);
    return what;
}

// Adds no full stop: `what` must bring its own.
std::string AtPlace(int line, int column, std::string_view what) {
    return Fill("Строка {1}, позиция {2}: {3}", {Number(line), Number(column), what});
}

std::string InLine(int line, std::string_view what) {
    return Fill("Строка {1}: {2}", {Number(line), what});
}

std::string Quoted(std::string_view piece) {
    return "«" + files::Excerpt(piece) + "»";
}

// Gives a name without a full stop, to be set inside a sentence. A space and a tab are spelled out
// because the characters themselves could not be seen between the guillemets. A kind outside the
// list gives an empty string.
std::string NameOf(const files::Character& character) {
    using K = files::CharacterKind;
    switch (character.kind) {
    case K::EndOfLine: return "конец строки";
    case K::Space: return "«пробел»";
    case K::Tab: return "«табуляция»";
    case K::Byte: return Fill("байт {1}", {HexByte(static_cast<int>(character.code))});
    case K::LoneCarriageReturn:
        return Fill("байт {1} — возврат каретки (CR) без перевода строки: строки файла кончаются "
                    "LF или CR LF",
                    {HexByte('\r')});
    // Shown by its code point, because printing the character itself would leave the reader
    // nothing to look for.
    case K::Invisible: return Fill("невидимый символ {1}", {CodePoint(character.code)});
    case K::Shown: return Fill("«{1}»", {character.text});
    }
    return {};
}

std::string Unreadable(const files::Character& character) {
    return Fill("непонятный символ: {1}.", {NameOf(character)});
}

// The limit is given in bytes and in MiB from the same constant, so the two cannot drift apart.
// The division is whole: a limit of 1.5 MiB would read as 1 МиБ, with the exact figure still in
// the bytes.
std::string TooLong(std::size_t size) {
    return Fill("Файл слишком велик: {1} байт, а читается не больше {2} байт ({3} МиБ).",
                {std::to_string(size), std::to_string(files::kMaxFileBytes),
                 std::to_string(files::kMaxFileBytes / (1024 * 1024))});
}

std::string NoCellAt(int address) {
    return Fill("по адресу {1} нет ячейки памяти (память платы — адреса {2}).",
                {HexAddress(address), MemoryRange()});
}

} // namespace board::words::file
