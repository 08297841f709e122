/*
 * Turns the faults found in assembler source into Russian sentences, and holds the command line's
 * messages and usage text for assembling and disassembling. A fault carries a problem code with
 * lists of names and numbers; Reason picks the sentence by the code and fills it from those lists,
 * then Say adds the quoted piece and its place in the text. SayRefusal takes the same faults
 * wrapped in a reader's FileError, converts each back and joins the sentences. The position of
 * each name and number in its list is a contract with the code that reports the fault. No state is
 * kept between calls.
 */
#include "words/source_words.h"

#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "files/text_lines.h"
#include "machine/machine_state.h"
#include "words/file_words.h"
#include "words/numbers.h"
#include "words/phrase.h"

#include <array>

namespace board::words::source {

namespace {

using board::source::SourceError;
using enum board::source::SourceProblem;

// A missing entry reads as an empty string rather than reaching past the end, so a fault reported
// with too few names still yields a sentence, only with a gap in it.
std::string Name(const SourceError& e, std::size_t i) {
    return i < e.names.size() ? e.names[i] : std::string();
}

// The same guard for numbers: a missing one reads as 0. OperandCount treats 0 as "takes no
// operands", so a reporter that leaves the number out gets that wording.
long long NumberOf(const SourceError& e, std::size_t i) {
    return i < e.numbers.size() ? e.numbers[i] : 0;
}

std::string Decimal(long long value) {
    return std::to_string(value);
}

// A value as the board writes it: hexadecimal, with its sign.
std::string Value(long long value) {
    // The sign is written apart, because HexAddress is given the magnitude: -200 becomes "−00C8h
    // (-200)" and 300 becomes "012Ch (300)". Unary minus binds before the mask, which keeps 20
    // bits so that the cast to int fits; the decimal in brackets is made from the unmasked value.
    if (value < 0)
        return "−" + HexAddress(static_cast<int>(-value & 0xFFFFF)) + " (" + Decimal(value) + ")";
    return HexAddress(static_cast<int>(value & 0xFFFFF)) + " (" + Decimal(value) + ")";
}

// Advice for one mnemonic. `word` is compared whole with the mnemonic, and `sentence` has no full
// stop at its end because NotOnBoardSentence adds it.
struct Hint {
    std::string_view word;
    std::string_view sentence;
};

// Where the board has another way to do what an 8080 instruction does.
constexpr std::array<Hint, 12> kHints = {{
    {"CPI", "Сравните через SUI: ноль в A — значения равны, затем JZ"},
    {"CMP", "Сравните через SUB и JZ"},
    {"HLT", "Остановите программу переходом на себя: JMP $"},
    {"NOP", "Пустую команду заменит MOV A,A"},
    {"STA", "Память платы программе недоступна: храните значения в регистрах (MOV)"},
    {"LDA", "Память платы программе недоступна: храните значения в регистрах (MOV)"},
    {"PUSH", "Стека для данных нет: сохраните значение в другом регистре (MOV)"},
    {"POP", "Стека для данных нет: сохраните значение в другом регистре (MOV)"},
    {"RNZ", "Обойдите RET через JZ или используйте RZ"},
    {"CNZ", "Обойдите CALL через JZ или используйте CZ"},
    {"JC", "Флага переноса на плате нет: проверяйте ноль через JZ и JNZ"},
    {"JNC", "Флага переноса на плате нет: проверяйте ноль через JZ и JNZ"},
}};

std::string NotOnBoardSentence(const std::string& word) {
    std::string sentence = Fill("на плате нет команды {1}", {word});
    // The mnemonic is what stands before the first space. For a word without one, find gives npos
    // and substr takes it all, so "RNZ" stays "RNZ".
    const std::string first = word.substr(0, word.find(' '));
    // The operand M is tested before the hints, so "CMP M" gets the sentence about memory and not
    // the advice to use SUB. Looking for M only after a space or a comma keeps mnemonics such as
    // "MOV" and "MVI" from matching by their first letter.
    if (word.find(" M") != std::string::npos || word.find(",M") != std::string::npos)
        return sentence + ": с памятью через M плата работает только в ADD M, SUB M и ORA M, и "
                          "те ничего не делают.";
    // The comparison is exact, so "JC" and "JNC" each need their own row; a mnemonic with no row
    // falls through to the bare sentence.
    for (const Hint& hint : kHints)
        if (hint.word == first) return Fill("{1}. {2}.", {sentence, hint.sentence});
    return sentence + ".";
}

// Gives the sentence without its place. Most begin in lower case because Say puts the place or the
// quoted piece before them. A new problem code needs a case here, with its names and numbers read
// in the order its reporter stores them.
std::string Reason(const SourceError& e) {
    switch (e.problem) {
    // The label is the problem code, brought in by `using enum`; the call needs `file::` to reach
    // the function of the same name.
    case TooLong: return file::TooLong(static_cast<std::size_t>(NumberOf(e, 0)));
    case NoBytes: return "В тексте нет ни одного байта программы: нечего вводить в память.";
    // The braces confine `character` to this case; without them the later labels would jump past
    // its initialisation, which C++ does not allow.
    case UnreadableCharacter: {
        const std::string character = Name(e, 0);
        return Fill("непонятный символ {1}: в командах только латинские буквы, цифры и знаки "
                    "$ , + - : ' \" (русский текст пишите в комментарии после «;»).",
                    {file::NameOf(files::CharacterAt(character, 0))});
    }
    case BadNumber:
        // The sample number is written by HexByte, which puts a 0 before a leading letter: "0C3h"
        // shows the very rule the sentence states.
        return Fill("«{1}» — не число: шестнадцатеричное пишется с h и начинается с цифры "
                    "({2}), двоичное — с b (1010b), десятичное — цифрами.",
                    {Name(e, 0), HexByte(0xC3)});
    case NumberTooLarge:
        return Fill("число «{1}» больше 0FFFFh: в командах платы не больше 16 бит.", {Name(e, 0)});
    case HexNeedsDigit:
        // The blank is used twice, the second time after a 0, so the word "FFh" is answered with
        // the corrected form "0FFh".
        return Fill("«{1}» — не имя: шестнадцатеричное число начинается с цифры, 0{1}.",
                    {Name(e, 0)});
    case UnclosedQuote: return "кавычка не закрыта.";
    case BadCharacterValue:
        return Fill("{1} — не один латинский символ: в значении байта в кавычках ровно один "
                    "символ ASCII.",
                    {file::Quoted(Name(e, 0))});
    case UnknownMnemonic: return Fill("«{1}» — не команда платы и не директива.", {Name(e, 0)});
    case NotOnBoard: return NotOnBoardSentence(Name(e, 0));
    case RegisterNotOnBoard:
        return Fill("регистра {1} на плате нет: у неё регистры A, B, C, D, E, H и L.",
                    {Name(e, 0)});
    case OperandCount:
        // Number 0 is how many operands the command takes and number 1 how many were written: 2
        // and 1 for MOV give "у MOV 2 операнда, а написано 1."
        return Fill("у {1} {2}, а написано {3}.",
                    {Name(e, 0),
                     NumberOf(e, 0) == 0 ? std::string("нет операндов")
                                         : CountOf(static_cast<int>(NumberOf(e, 0)), "операнд",
                                                   "операнда", "операндов"),
                     Decimal(NumberOf(e, 1))});
    case RegisterExpected:
        return Fill("у {1} здесь стоит регистр (A, B, C, D, E, H, L), а написано «{2}».",
                    {Name(e, 0), Name(e, 1)});
    case ValueExpected:
        return Fill("{1} — регистр, а здесь нужно значение: число, имя или $.", {Name(e, 0)});
    case BadExpression:
        // An empty name means the expression broke off after a sign or comma; otherwise the name
        // is the piece that does not belong there.
        return Name(e, 0).empty()
                   ? std::string("значение не дописано: после знака или запятой нужно число, "
                                 "имя или $.")
                   : Fill("«{1}» здесь лишнее: значения соединяются только знаками + и -.",
                          {Name(e, 0)});
    case UnknownName:
        return Fill("имя «{1}» нигде не определено (метка с «:» или EQU).", {Name(e, 0)});
    case NameTwice:
        return Fill("имя «{1}» уже определено в строке {2}.",
                    {Name(e, 0), Decimal(NumberOf(e, 0))});
    case ReservedName:
        return Fill("«{1}» — имя команды, регистра или директивы, его нельзя взять для метки.",
                    {Name(e, 0)});
    case NameLoop: return Fill("имя «{1}» определено через само себя.", {Name(e, 0)});
    case NotKnownYet:
        return Fill("{1} не может взять метку «{2}», определённую ниже: адреса ещё не известны.",
                    {Name(e, 0), Name(e, 1)});
    case EquWithoutName: return "перед EQU нужно имя: ИМЯ EQU значение.";
    case ByteOutOfRange:
        return Fill("значение {1} не помещается в байт: нужно от −128 до 255.",
                    {Value(NumberOf(e, 0))});
    case WordOutOfRange:
        return Fill("значение {1} не помещается в 16 бит: нужно от −32768 до 65535.",
                    {Value(NumberOf(e, 0))});
    case AddressOutOfRange: return file::NoCellAt(static_cast<int>(NumberOf(e, 0)));
    case CountOutOfRange:
        return Fill("DS {1}: пропустить можно от 0 до {2} ячеек.",
                    {Decimal(NumberOf(e, 0)), Decimal(MemoryCells::kLast)});
    case NoOrigin: return "адрес не задан: поставьте ORG с адресом перед первой командой.";
    case CellTwice:
        // Number 0 is the cell's address and number 1 the line that took it first, so one is
        // written in hexadecimal and the other in decimal.
        return Fill("ячейка {1} уже занята строкой {2}: две строки пишут один адрес.",
                    {HexAddress(static_cast<int>(NumberOf(e, 0))), Decimal(NumberOf(e, 1))});
    case MemoryNoEffect:
        return Fill("{1} на плате ничего не делает: шаг только переходит к следующей команде.",
                    {Name(e, 0)});
    }
    // Reached when the code matches no case, which is possible since SayRefusal casts a plain
    // problem value to the enum; the reason is then empty.
    return {};
}

} // namespace

std::string Say(const SourceError& e) {
    const std::string reason = Reason(e);
    if (e.line == 0) return reason;
    const std::string quoted = e.piece.empty() ? reason : file::Quoted(e.piece) + " — " + reason;
    // Columns count from 1 here, so 0 means that only the line is known.
    return e.column > 0 ? file::AtPlace(e.line, e.column, quoted) : file::InLine(e.line, quoted);
}

// Meant for refusals that came from the assembler: the problem value is read as a SourceProblem,
// and one from another reader would pick an unrelated sentence.
std::string SayRefusal(const files::FileError& refusal) {
    const auto faultOf = [](const files::FileError& e) {
        // The fields are filled by position, so this list has to follow the order in which
        // SourceError declares its members.
        return SourceError{e.line,  e.column, static_cast<board::source::SourceProblem>(e.problem),
                           e.piece, e.names,  e.numbers};
    };
    std::string said = Say(faultOf(refusal));
    for (const files::FileError& next : refusal.more)
        said += ' ' + Say(faultOf(next));
    // The refusal itself is one fault and `more` holds the others that were kept. The total is
    // added only when some were left out: with 19 in `more`, 25 faults add "Всего ошибок: 25.",
    // while 20 add nothing.
    if (refusal.faults > static_cast<int>(1 + refusal.more.size()))
        said += Fill(" Всего ошибок: {1}.", {Decimal(refusal.faults)});
    return said;
}

// Adds no full stop, as the sentences from Say end with their own; NotRead below adds one, so its
// reason comes without.
std::string Fault(std::string_view file, std::string_view sentence) {
    return Fill("pramiton580: {1}: {2}", {file, sentence});
}

std::string Warning(std::string_view file, std::string_view sentence) {
    return Fill("pramiton580: {1}: предупреждение: {2}", {file, sentence});
}

// The number shown is the limit on kept errors, not a count of what was printed, so this line is
// true only when `count` is above that limit.
std::string MoreFaults(std::string_view file, int count) {
    return Fill(
        "pramiton580: {1}: всего ошибок: {2}, показаны первые {3}.",
        {file, Decimal(count), Decimal(static_cast<long long>(board::source::kMostErrorsKept))});
}

std::string NotRead(std::string_view file, std::string_view reason) {
    return Fill("pramiton580: {1}: файл не прочитан: {2}.", {file, reason});
}

std::string NothingToDisassemble() {
    return "в файле нет ни одного байта программы: нечего переводить в текст.";
}

const std::string_view kUsageSourceFile =
    "  *.asm         программа на языке ассемблера платы: собирается и вводится\n";

// Meant for any count but 1: none gets the first sentence, and 2 gives "--assemble берёт один
// файл, а указано 2".
std::string CommandNeedsOneFile(std::string_view option, std::size_t given) {
    if (given == 0) return Fill("после {1} нужен файл", {option});
    return Fill("{1} берёт один файл, а указано {2}",
                {option, Decimal(static_cast<long long>(given))});
}

// Each usage text ends its last line with a newline, so the pieces can be printed one after
// another; the leading spaces keep the columns aligned.
const std::string_view kUsageSourceSynopsis =
    "       pramiton580 --assemble ИСХОДНИК [-o ВЫХОД.hex] [--listing ВЫХОД.lst]\n"
    "       pramiton580 --disassemble ФАЙЛ [-o ВЫХОД.asm]\n";

const std::string_view kUsageSourceCommands =
    "Ассемблер (без окна):\n"
    "  --assemble ИСХОДНИК [-o ВЫХОД.hex] [--listing ВЫХОД.lst]\n"
    "                 собрать программу на ассемблере в Intel HEX (в стандартный\n"
    "                 вывод без -o) и, с --listing, записать листинг\n"
    "  --disassemble ФАЙЛ [-o ВЫХОД.asm]\n"
    "                 записать программу (.hex) или плату (.p580) текстом на ассемблере\n"
    "  Код возврата: 0 — записано; 2 — ошибка в тексте или при записи.\n";

} // namespace board::words::source
