// The task file: the example a teacher starts from read field by field, the
// forms a hand-written file may take, a table of malformed files each
// refused at its line and column, and the student's copy.
#include "tasks/task_file.h"

#include "files/file_error.h"
#include "words/file_words.h"
#include "words/task_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

using namespace board::tasks;
using board::Register;
using board::files::FileError;

// A complete, valid file on which two tests lean: the field-by-field reading and the student's
// copy. The pattern 11000011 stands only in the hidden case, so the copy test can search for it to
// see whether anything of that case is left. Give an open case the same pattern and that search
// fails although the copy is right. A change here also needs the same change in the Task built by
// hand below.
constexpr const char* kExample = R"(pramiton580-task 1
title Светодиоды повторяют переключатели
text Прочитайте переключатели X7…X0 и зажгите светодиоды так же.
text
text Программа начинается с 0800h и заканчивается перед 0808h.
hint Переключатели читает IN 0FAh, светодиоды зажигает OUT 0F9h.
hint Сначала откройте порты: управляющее слово 89h в порт 0FBh.
start 0800
stop 0808
limit 50
require IN OUT
forbid MVI B
case Все выключены
switches 00000000
expect leds 00000000
case Через один
switches 10101010
expect leds 10101010
case Проверит преподаватель
hidden
switches 11000011
expect leds 11000011
)";

// Reads a text the test takes to be valid. ASSERT macros need a function returning void, so a
// refusal is recorded with ADD_FAILURE, the reader's own sentence included, and an empty Task goes
// back to the caller, which carries on with it.
Task MustRead(std::string_view text) {
    const board::files::OrError<Task> read = ReadTaskFile(text);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        ADD_FAILURE() << board::words::file::Say(*error);
        return {};
    }
    return std::get<Task>(read);
}

// The watch that an "expect leds" line should produce. The other fields keep their defaults, as
// they take part when a whole Task is compared.
Watched Leds(Bits bits) {
    Watched w;
    w.watch = Watch::Leds;
    w.bits = bits;
    return w;
}

// Builds the whole Task by hand and compares it in one go, so the lists must agree in length and
// order as well as in content.
TEST(TaskFile, ReadsTheExampleFieldByField) {
    Task expected;
    expected.title = "Светодиоды повторяют переключатели";
    // Three text lines make three entries: the bare "text" between the two paragraphs counts as an
    // empty string and is not skipped like a blank line of the file.
    expected.text = {"Прочитайте переключатели X7…X0 и зажгите светодиоды так же.", "",
                     "Программа начинается с 0800h и заканчивается перед 0808h."};
    expected.hints = {"Переключатели читает IN 0FAh, светодиоды зажигает OUT 0F9h.",
                      "Сначала откройте порты: управляющее слово 89h в порт 0FBh."};
    expected.start = 0x0800;
    expected.stop = 0x0808;
    expected.limit = 50;
    // One "require" line naming two instructions becomes two rules, in the order written, while
    // "MVI B" stays one rule because B is its operand.
    expected.rules = {
        {RuleKind::Require, "IN"}, {RuleKind::Require, "OUT"}, {RuleKind::Forbid, "MVI B"}};
    // Each row holds the name, the hidden flag, the setting (switches, cells, registers) and the
    // watches. The leftmost digit is the highest bit: 10101010 is 0xAA and 11000011 is 0xC3. The
    // hidden case is read like the others and only flagged.
    expected.cases = {
        {"Все выключены", false, {0x00, {}, {}}, {Leds(0x00)}},
        {"Через один", false, {0xAA, {}, {}}, {Leds(0xAA)}},
        {"Проверит преподаватель", true, {0xC3, {}, {}}, {Leds(0xC3)}},
    };
    EXPECT_EQ(MustRead(kExample), expected);
    // Asked of the Task built by hand: one case is flagged hidden and no "hidden-cases" line adds
    // to it, so the count is 1.
    EXPECT_EQ(expected.HiddenCount(), 1);
}

// A small task with one case, its lines in between: the head, then `lines`,
// then a case that expects something.
std::string With(std::string_view lines) {
    return "pramiton580-task 1\ntitle T\nstart 0800\n" + std::string(lines) +
           "case C\nexpect leds 00000000\n";
}

// Each row pairs a text with the checks its Task must pass, so a new form needs only a new row.
// Forms at the edge of what is allowed have their refused neighbours in the table of malformed
// files.
TEST(TaskFile, TakesTheFormsOfAHandWrittenFile) {
    struct Form {
        const char* name;
        // A std::string, not a pointer or a view, because With returns a temporary that would be
        // gone before the loop reads the row.
        std::string text;
        std::function<void(const Task&)> holds;
    };
    const Form forms[] = {
        {"defaults: no stop, 1000 presses, no rules", With(""),
         [](const Task& t) {
             // A missing stop must be told apart from every address, since a run without one goes
             // on to the limit and may end anywhere.
             EXPECT_FALSE(t.stop);
             EXPECT_EQ(t.limit, 1000);
             EXPECT_TRUE(t.rules.empty());
             EXPECT_TRUE(t.text.empty());
         }},
        {"hex in either case, with or without leading zeros",
         "pramiton580-task 1\ntitle T\nstart 800\nstop 00000fa0\ncase C\nset B ff\nset C "
         "00FfFe\nexpect memory 83e9 0A 5\n",
         [](const Task& t) {
             EXPECT_EQ(t.start, 0x0800);
             // Leading zeros don't count against the size: eight digits are fine as long as the
             // value fits, while the five digits of 10000 are refused in the table below.
             EXPECT_EQ(t.stop, 0x0FA0);
             const Setting s = t.cases[0].setting;
             // Guards the two indexed reads that follow. A failed ASSERT leaves only this lambda,
             // so the remaining forms are still tried.
             ASSERT_EQ(s.registers.size(), 2u);
             EXPECT_EQ(s.registers[0], (RegisterValue{Register::B, 0xFF}));
             // Registers hold signed 16-bit values: 00FfFe is 65534, and 65534 - 65536 = -2.
             EXPECT_EQ(s.registers[1], (RegisterValue{Register::C, -2}));
             // A byte may be written with one digit: "5" is read as 05h.
             EXPECT_EQ(t.cases[0].expected[0].cells, (std::vector<int16_t>{0x0A, 0x05}));
         }},
        {"comments, blank lines, indentation, tabs and ends with spaces",
         "\xEF\xBB\xBFpramiton580-task 1  \r\n# a comment\r\n\r\n  title   T  \r\n\tstart\t0800\r\n"
         "   # indented comment\r\ncase C\r\n    expect leds 00000001   \r\n",
         [](const Task& t) {
             // The first line carries a byte order mark and every line ends in CR LF; neither may
             // reach the values. The spaces before "title", after it and after the T go as well.
             EXPECT_EQ(t.title, "T");
             EXPECT_EQ(t.start, 0x0800);
             EXPECT_EQ(t.cases[0].expected[0].bits, 0x01);
         }},
        {"text keeps what follows its one space, Markdown's indentation and # included",
         With("text\ntext ## Заголовок\ntext     MVI A,89h\ntext # не комментарий\n"),
         [](const Task& t) {
             // Of the five spaces before MVI the first is the separator and the other four belong
             // to the text. A # starts a comment only where a field name could stand, not inside a
             // text.
             EXPECT_EQ(t.text, (std::vector<std::string>{"", "## Заголовок", "    MVI A,89h",
                                                         "# не комментарий"}));
         }},
        {"instruction names in any case, commas and spaces",
         With("require mov a, b  JNZ\nforbid MVI,B MOV A\n"),
         [](const Task& t) {
             // Names are stored in one spelling: capitals, a space before the operands, a comma
             // between them. So "mov a, b" becomes "MOV A,B" and "MVI,B" becomes "MVI B". Neither
             // commas nor spaces separate rules by themselves; JNZ begins a new rule because it is
             // an instruction and not an operand.
             EXPECT_EQ(t.rules, (std::vector<InstructionRule>{{RuleKind::Require, "MOV A,B"},
                                                              {RuleKind::Require, "JNZ"},
                                                              {RuleKind::Forbid, "MVI B"},
                                                              {RuleKind::Forbid, "MOV A"}}));
         }},
        {"the common setting before the first case, the case's own after",
         "pramiton580-task 1\ntitle T\nstart 0800\nswitches 00000001\nmemory 0900 01 02\nset A "
         "1\ncase C\nmemory 0901 03\nset a 7\nswitches 10000000\nexpect trace\n",
         [](const Task& t) {
             // The reader keeps the common setting and the case's own apart. Cell 0901h is 2 in
             // the one and 3 in the other, and both are kept; which of them wins is settled only
             // when the start of a case is put together.
             EXPECT_EQ(t.common, (Setting{0x01, {{0x900, {1, 2}}}, {{Register::A, 1}}}));
             EXPECT_EQ(t.cases[0].setting, (Setting{0x80, {{0x901, {3}}}, {{Register::A, 7}}}));
             EXPECT_EQ(t.cases[0].expected[0].watch, Watch::Trace);
             // "expect trace" with nothing after it is a full expectation, that the LEDs do not
             // change, and not a field lacking its value. That is why the kind of watch is checked
             // along with the empty list.
             EXPECT_TRUE(t.cases[0].expected[0].trace.empty());
         }},
        {"every watch, in the order written",
         With("case W\nexpect address 0808\nexpect trace 00000001 00000011\nexpect D 100\n"
              "expect memory 0900 3E\nexpect leds 00000011\n"),
         [](const Task& t) {
             const auto& e = t.cases[0].expected;
             // Five watches in the order of the lines, not sorted by kind; results are shown in
             // this order too.
             ASSERT_EQ(e.size(), 5u);
             EXPECT_EQ(e[0].watch, Watch::Address);
             EXPECT_EQ(e[0].address, 0x0808);
             EXPECT_EQ(e[1].trace, (std::vector<Bits>{0x01, 0x03}));
             EXPECT_EQ(e[2].reg, Register::D);
             // Register values are hex and may be wider than a byte: "100" is 256, while the same
             // digits among the bytes of a memory line are refused.
             EXPECT_EQ(e[2].value, 0x100);
             EXPECT_EQ(e[3].address, 0x0900);
             EXPECT_EQ(e[4].bits, 0x03);
         }},
        {"the edges of the ranges", With("limit 100000\nstop FA00\nmemory FA00 FF\n"),
         [](const Task& t) {
             EXPECT_EQ(t.limit, 100000);
             // FA00h is the last address that has a cell, so both the stop and the memory line may
             // name it; FA01h is refused below. A start has to leave room for three cells and so
             // ends two addresses earlier: F9FEh + 2 = FA00h.
             EXPECT_EQ(t.stop, 0xFA00);
         }},
        {"the last start where ПУСК fetches three cells",
         "pramiton580-task 1\ntitle T\nstart F9FE\ncase C\nexpect leds 00000000\n",
         [](const Task& t) { EXPECT_EQ(t.start, 0xF9FE); }},
        {"a copy whose cases the teacher keeps all",
         "pramiton580-task 1\ntitle T\nstart 0800\nhidden-cases 3\n",
         [](const Task& t) {
             // A file without a single case is normally refused. The "hidden-cases" line makes it
             // acceptable, which a copy needs when all of its task's cases were hidden.
             EXPECT_TRUE(t.cases.empty());
             // No case here is flagged hidden, so the 3 comes wholly from the "hidden-cases" line.
             EXPECT_EQ(t.HiddenCount(), 3);
         }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        f.holds(MustRead(f.text));
    }
}

// One refused text and the place and words of its refusal. The place is that of the offending
// word, not of the line's start: in "memory F9FF 01 02 03" the bytes go to F9FFh, FA00h and FA01h,
// and the third of them, at column 19, is the one without a cell.
struct Malformed {
    const char* name;
    // Where a byte is written as a hex escape before a character that is itself a hex digit, the
    // literal is split, as in "\x01" "0 01". Joined, the escape would swallow that digit and the
    // text would be another one.
    std::string text;
    // Counted from 1. It is 0 when the error belongs to no line, as with an empty text.
    int line;
    // Counted from 1. It is 0 when the line as a whole is at fault: a case without an expect is
    // reported at its "case" line, and a task without any case at the last line of the file.
    int column;
    // A part of the sentence, enough to tell this refusal from others; the rest of the wording may
    // change without touching the table.
    std::string says;
};

// One memory line that fills `count` cells with zeros from 0001h up. With 32768 it takes 0001h to
// 8000h; the case in the last row then adds FA00h, a cell not among them, which makes 32769, one
// more than allowed.
std::string Cells(int count) {
    std::string line = "memory 0001";
    for (int i = 0; i < count; ++i)
        line += " 00";
    return line + "\n";
}

// clang-format off
const Malformed kMalformed[] = {
    {"an empty text",            "",                                        0, 0, "файл пуст"},
    {"a board file",             "pramiton580-board 1\nEnd\n",              1, 1, "это не файл задачи"},
    {"another version",          "pramiton580-task 2\n",                    1, 18, "версии 2, а программа читает версию 1"},
    {"a long word, quoted short", With(std::string(100, 'x') + "\n"), 4, 1, "неизвестное поле «" + std::string(40, 'x') + "…»."},
    {"an unknown field",         With("titel X\n"),                         4, 1, "неизвестное поле «titel»"},
    {"a head field in a case",   With("case A\nexpect leds 00000000\nstop 0900\n"), 6, 1, "«stop» пишется до первого случая, а здесь идёт случай «A» (строка 4)"},
    {"a case field in the head", With("expect leds 00000000\n"),            4, 1, "пишется внутри случая"},
    {"hidden in the head",       With("hidden\n"),                          4, 1, "пишется внутри случая"},
    {"a field twice",            With("start 0900\n"),                      4, 1, "«start» уже есть в строке 3"},
    {"switches twice in a case", With("case A\nswitches 00000000\n  switches 00000001\nexpect leds 00000000\n"), 6, 3, "«switches» уже есть в строке 5"},
    {"a case with no expect",    With("case A\nswitches 00000001\n"),       4, 0, "в случае «A» нет ни одной строки expect"},
    {"the last case with no expect", "pramiton580-task 1\ntitle T\nstart 0800\ncase A\n", 4, 0, "в случае «A» нет ни одной строки expect"},
    {"no case",                  "pramiton580-task 1\ntitle T\nstart 0800\n", 3, 0, "нет ни одного случая"},
    {"no start before a case",   "pramiton580-task 1\ntitle T\ncase A\nexpect leds 00000000\n", 3, 1, "нужна строка «start»"},
    {"no title before a case",   "pramiton580-task 1\nstart 0800\ncase A\nexpect leds 00000000\n", 3, 1, "нужна строка «title»"},
    {"no title, no case",        "pramiton580-task 1\nstart 0800\nhidden-cases 1\n", 3, 0, "нужна строка «title»"},
    {"a cell that does not exist", With("memory FA01 01\n"),                4, 8, "по адресу 0FA01h нет ячейки памяти (память платы — адреса 0001h–0FA00h)"},
    {"cells running off memory", With("memory F9FF 01 02 03\n"),            4, 19, "по адресу 0FA01h нет ячейки"},
    {"address 0000",             With("case A\nexpect memory 0 01\n"),      5, 15, "по адресу 0000h нет ячейки"},
    {"a start at 0000h",         "pramiton580-task 1\ntitle T\nstart 0\n",  3, 7, "с адреса 0000h программу не запустить: «ПУСК» выполняет команды по адресам 0001h–0F9FEh"},
    {"a start too late to fetch", "pramiton580-task 1\ntitle T\nstart F9FF\n", 3, 7, "с адреса 0F9FFh"},
    {"a stop without a cell",    With("stop FFFF\n"),                       4, 6, "по адресу 0FFFFh нет ячейки"},
    {"an address past FFFF",     With("stop 10000\n"),                      4, 6, "«10000» — не адрес"},
    {"an expected address without a cell", With("case A\nexpect address FA01\n"), 5, 16, "по адресу 0FA01h"},
    {"a byte past FF",           With("memory 0900 01 100\n"),              4, 16, "«100» — не байт"},
    {"a register value past FFFF", With("set B 10000\n"),                   4, 7, "«10000» не помещается в регистр"},
    {"an h after a number",      With("stop 0808h\n"),                      4, 10, "лишняя буква «h»"},
    {"a letter that is no digit", With("memory 0G00 01\n"),                 4, 9, "в числе «0G00» стоит «G»"},
    {"a control character",      With("memory 09\x01" "0 01\n"),            4, 10, "непонятный символ: байт 01h"},
    {"a limit of 0",             With("limit 0\n"),                         4, 7, "нажатий «ПУСК» может быть от 1 до 100000"},
    {"a limit past 100000",      With("limit 100001\n"),                    4, 7, "от 1 до 100000"},
    {"a limit in hex",           With("limit 1F\n"),                        4, 7, "«1F» — не число"},
    {"no hidden cases in hidden-cases", With("hidden-cases 0\n"),           4, 14, "скрытых случаев может быть от 1"},
    {"seven switches",           With("switches 1010101\n"),                4, 10, "«1010101» — не положения переключателей"},
    {"switches too long to count", With("switches " + std::string(40, '1') + "\n"), 4, 10, "не положения переключателей"},
    {"a 2 among the switches",   With("switches 10101012\n"),               4, 10, "не положения переключателей"},
    {"LEDs in hex",              With("case A\nexpect leds AA\n"),          5, 13, "«AA» — не светодиоды"},
    {"a trace pattern too long", With("case A\nexpect trace 00000001 000000010\n"), 5, 23, "«000000010» — не светодиоды"},
    {"a register that is not one", With("set M 1\n"),                       4, 5, "«M» — не регистр: регистры A, B, C, D, E, H, L"},
    {"something else to expect", With("case A\nexpect flags 1\n"),          5, 8, "«flags» — непонятно, что проверять"},
    {"a register set twice",     With("case A\nset B 1\nset b 2\nexpect B 1\n"), 6, 5, "регистр B уже задан в строке 5"},
    {"a register watched twice", With("case A\nexpect B 1\nexpect B 2\n"),  6, 8, "регистр B уже проверяется в строке 5"},
    {"a cell set twice",         With("memory 0900 01 02\nmemory 0901 03\n"), 5, 13, "ячейка 0901h уже задана в строке 4"},
    {"a cell watched twice",     With("case A\nexpect memory 0900 01 02\nexpect memory 0901 02\n"), 6, 20, "ячейка 0901h уже проверяется в строке 5"},
    {"LEDs watched twice",       With("case A\nexpect leds 00000000\nexpect leds 00000001\n"), 6, 1, "«expect leds» уже есть в строке 5"},
    {"a register before its instruction", With("require B\n"),              4, 9, "«B» — не команда"},
    {"no such instruction",      With("require MOV X\n"),                   4, 9, "плата не выполняет команды «MOV X»"},
    {"an instruction the board names but never executes", With("forbid ADD M\n"), 4, 8, "плата не выполняет команды «ADD M»"},
    {"too many operands",        With("forbid MOV A,B,C\n"),                4, 8, "команды «MOV A,B,C»"},
    {"an instruction named twice", With("require OUT\nforbid out\n"),       5, 8, "команда OUT уже названа в строке 4"},
    {"a case name twice",        With("case C\nexpect leds 00000000\n"),    6, 6, "случай «C» уже есть в строке 4"},
    {"a word after hidden",      With("case A\nhidden yes\n"),              5, 8, "«hidden» пишется одно"},
    {"a word too many",          With("stop 0808 0900\n"),                  4, 11, "лишнее в строке: «0900»"},
    {"a field without its value", With("stop\n"),                           4, 5, "после «stop» нужно: адрес"},
    {"a title of spaces",        "pramiton580-task 1\ntitle   \n",           2, 6, "после «title» нужно: название задачи"},
    {"a register without a value", With("case A\nexpect B\n"),              5, 9, "после «B» нужно: значение регистра"},
    {"cells without bytes",      With("case A\nexpect memory 0900\n"),      5, 19, "после «0900» нужно: байты"},
    {"a case without a name",    With("case\n"),                            4, 5, "после «case» нужно: имя случая"},
    {"an invisible character in a title", "pramiton580-task 1\ntitle A\xC2\xA0" "B\n", 2, 8, "непонятный символ: невидимый символ U+00A0"},
    {"a broken UTF-8 byte in a text", With("text abc\xFF\n"),               4, 9, "непонятный символ: байт 0FFh"},
    {"more cells than ЗП writes", With(Cells(32768) + "case A\nmemory FA00 01\nexpect leds 00000000\n"), 5, 0, "в случае «A» задано 32769 ячеек, а «ЗП» после «СБРОС» запишет не больше 32768 ячеек"},
};
// clang-format on

TEST(TaskFile, RefusesAMalformedFileNamingItsLineAndColumn) {
    // Every row is checked for line, column and words, and a failing row does not keep the later
    // ones from being tried.
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        const board::files::OrError<Task> read = ReadTaskFile(m.text);
        const FileError* error = std::get_if<FileError>(&read);
        // A text that was read although it should be refused has no error to look into, so the row
        // is marked as failed and left before the pointer is used.
        if (error == nullptr) {
            ADD_FAILURE() << "read";
            continue;
        }
        EXPECT_EQ(error->line, m.line) << board::words::file::Say(*error);
        EXPECT_EQ(error->column, m.column) << board::words::file::Say(*error);
        EXPECT_NE(board::words::file::Say(*error).find(m.says), std::string::npos)
            << board::words::file::Say(*error);
        if (m.line > 0) {
            // rfind with position 0 can match only at the very beginning, so this asks whether the
            // sentence starts with the line number, without searching through the rest of it.
            EXPECT_EQ(board::words::file::Say(*error).rfind("Строка " + std::to_string(m.line), 0),
                      0u)
                << board::words::file::Say(*error);
        }
    }
}

// Expectations no run of the board can meet, refused when the task is read:
// a trace holds each change from the dark after "СБРОС", at most one a
// press, and ends on the LEDs the run leaves; a run that reaches its stop
// shows the stop address. Also the values a blank or points may not take.
// clang-format off
const Malformed kImpossible[] = {
    {"two equal pictures running", With("case A\nexpect trace 00000001 00000010 00000010\n"), 5, 32, "смена 3 повторяет предыдущую (00000010)"},
    {"a trace that begins dark",  With("case A\nexpect trace 00000000 00000001\n"), 5, 14, "первая смена 00000000 — все светодиоды погашены"},
    {"more pictures than presses", With("limit 2\ncase A\nexpect trace 00000001 00000010 00000100\n"), 6, 32, "смен светодиодов 3, а за 2 нажатия «ПУСК» их бывает не больше 2"},
    {"a trace ending elsewhere than the LEDs", With("case A\nexpect trace 00000001 00000011\nexpect leds 00000001\n"), 6, 0, "последняя смена светодиодов 00000011, а в конце случая нужны светодиоды 00000001 (строка 5)"},
    {"the LEDs first, the trace after", With("case A\nexpect leds 00000001\nexpect trace 00000011\n"), 6, 0, "(строка 5)"},
    {"no change, yet LEDs lit",   With("case A\nexpect trace\nexpect leds 10000000\n"), 6, 0, "светодиоды не должны меняться, а в конце случая нужны 10000000 (строка 5)"},
    {"an address that is not the stop", With("stop 0808\ncase A\nexpect address 0809\n"), 6, 16, "случай кончается на адресе 0808h (поле stop), а здесь нужен адрес 0809h"},
    {"a blank among pictures",    With("case A\nexpect trace 00000001 ?\n"), 5, 23, "пишется один «?»"},
    {"pictures after a blank",    With("case A\nexpect trace ? 00000001\n"), 5, 16, "лишнее в строке: «00000001»"},
    {"a blank to set",            With("set B ?\n"),                            4, 7, "в числе «?» стоит «?»"},
    {"no points",                 With("case A\npoints 0\nexpect A 0\n"),     5, 8, "points 0: баллов за случай может быть от 1 до 100"},
    {"too many points",           With("case A\npoints 101\nexpect A 0\n"),   5, 8, "от 1 до 100"},
    {"points in the head",        With("points 2\n"),                          4, 1, "«points» пишется внутри случая"},
    {"points twice",              With("case A\npoints 2\npoints 3\nexpect A 0\n"), 6, 1, "«points» уже есть в строке 5"},
};
// clang-format on

TEST(TaskFile, RefusesExpectationsNoRunCanMeet) {
    // Where two lines contradict each other, the later one is reported with column 0 and the
    // earlier one is named in the words, whichever of the trace and the LEDs comes first. Where a
    // single picture is wrong the column is its own: in the first row the pictures begin at
    // columns 14, 23 and 32, and the third repeats the second.
    for (const Malformed& m : kImpossible) {
        SCOPED_TRACE(m.name);
        const board::files::OrError<Task> read = ReadTaskFile(m.text);
        const FileError* error = std::get_if<FileError>(&read);
        // Unlike in the loop above, a text that gets accepted ends the whole test here, because
        // the lines below use the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, m.line) << board::words::file::Say(*error);
        EXPECT_EQ(error->column, m.column) << board::words::file::Say(*error);
        EXPECT_NE(board::words::file::Say(*error).find(m.says), std::string::npos)
            << board::words::file::Say(*error);
    }
    // The same expectations, possible: a trace that ends on the LEDs, dark
    // at the end after lighting, the stop address itself.
    const Task possible =
        MustRead(With("stop 0808\ncase A\nexpect trace 00000001 00000000\nexpect leds 00000000\n"
                      "expect address 0808\npoints 100\n"));
    // 100 is the highest number of points a case may have; 101 is refused in the table.
    EXPECT_EQ(possible.cases.at(0).points, 100);
    // Case C, added by With, has no "points" line and so shows the default.
    EXPECT_EQ(possible.cases.at(1).points, kDefaultPoints);
}

// The same text is given to both readers: ReadTaskFile accepts the question marks and reports
// where they stand, ReadFilledTask refuses them.
TEST(TaskFile, ReadsBlanksWhereTheyStandAndChecksOnlyAFilledTask) {
    const std::string text = With("case A\nexpect A ?\nexpect memory 0900 05 ? ?\n"
                                  "expect leds ?\n  expect trace   ?\nexpect address ?\n");
    std::vector<BlankPlace> blanks;
    const board::files::OrError<Task> read = ReadTaskFile(text, blanks);
    // std::get below throws if the variant holds the error, so the test has to stop here first.
    ASSERT_TRUE(std::holds_alternative<Task>(read));
    const Task& task = std::get<Task>(read);
    EXPECT_TRUE(task.HasBlanks());
    const std::vector<Watched>& e = task.cases.at(0).expected;
    ASSERT_EQ(e.size(), 5u);
    // An expectation of a single value is blank as a whole. A memory expectation keeps one flag
    // per byte instead, so known and unknown bytes can stand side by side.
    EXPECT_TRUE(e[0].blank);
    EXPECT_EQ(e[1].blankCells, (std::vector<bool>{false, true, true}));
    // The byte that is given keeps its value and its place although blanks follow it.
    EXPECT_EQ(e[1].cells.at(0), 5);
    // One each for the register, the LEDs, the trace and the address, and two for the memory line.
    ASSERT_EQ(blanks.size(), 6u);
    // The offset counts from the start of the whole text, not of the line, and points at the
    // question mark itself. The spaces around the trace's blank show that it is not worked out
    // from the field's name alone.
    for (const BlankPlace& b : blanks)
        EXPECT_EQ(text.at(b.offset), '?') << b.line;
    const int lines[] = {5, 6, 6, 7, 8, 9};
    const std::size_t watches[] = {0, 1, 1, 2, 3, 4};
    // The index of the byte within its memory line: in "05 ? ?" the blanks are bytes 1 and 2. For
    // blanks that are no memory byte it is -1.
    const int cells[] = {-1, 1, 2, -1, -1, -1};
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        EXPECT_EQ(blanks[i].line, lines[i]);
        EXPECT_EQ(blanks[i].caseIndex, 0u);
        EXPECT_EQ(blanks[i].watchIndex, watches[i]);
        EXPECT_EQ(blanks[i].cell, cells[i]);
    }
    EXPECT_FALSE(MustRead(With("")).HasBlanks());

    // A task to check by: refused at its first blank, which it names.
    const board::files::OrError<Task> toCheck = ReadFilledTask(text);
    ASSERT_TRUE(std::holds_alternative<FileError>(toCheck));
    const FileError& error = std::get<FileError>(toCheck);
    EXPECT_EQ(error.line, 5);
    // In "expect A ?" the question mark is the tenth character; the later blanks are not
    // mentioned.
    EXPECT_EQ(error.column, 10);
    EXPECT_NE(board::words::file::Say(error).find("ожидание «?» не заполнено"), std::string::npos)
        << board::words::file::Say(error);
    EXPECT_NE(board::words::file::Say(error).find("--fill"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<Task>(ReadFilledTask(With(""))));
}

TEST(TaskFile, RefusesATextOverTheReadersSizeLimit) {
    std::string text = With("");
    // Newlines are used as padding because blank lines are allowed anywhere, so the size, one byte
    // over the limit, is the only reason left to refuse this text.
    text.resize(board::files::kMaxFileBytes + 1, '\n');
    const board::files::OrError<Task> read = ReadTaskFile(text);
    ASSERT_TRUE(std::holds_alternative<FileError>(read));
    EXPECT_NE(board::words::file::Say(std::get<FileError>(read)).find("слишком велик"),
              std::string::npos);
}

// ---- the student's copy --------------------------------------------------

std::string MustCopy(std::string_view text) {
    // The function that words the comment is handed to StudentCopy and not called here: the number
    // it has to name is known only once the hidden cases have been counted.
    const board::files::OrError<std::string> copy =
        StudentCopy(text, board::words::task::HiddenCasesComment);
    if (const FileError* error = std::get_if<FileError>(&copy)) {
        // As in MustRead, the failure is recorded and the test goes on, here with an empty copy.
        ADD_FAILURE() << board::words::file::Say(*error);
        return {};
    }
    return std::get<std::string>(copy);
}

TEST(StudentCopy, LeavesOutTheHiddenCasesAndCountsThem) {
    const std::string copy = MustCopy(kExample);
    const Task original = MustRead(kExample);
    const Task read = MustRead(copy);
    EXPECT_EQ(read.cases.size(), 2u);
    for (const TaskCase& c : read.cases)
        EXPECT_FALSE(c.hidden) << c.name;
    // The same number as for the teacher's file, but from another source: there a flagged case,
    // here the "hidden-cases" line that replaced it.
    EXPECT_EQ(read.HiddenCount(), 1);
    // Searched in the raw text, not in the Task read from it, because a pattern left behind in a
    // comment would not show up in the Task.
    EXPECT_EQ(copy.find("11000011"), std::string::npos) << "the hidden case's switches leaked";
    // The comment and the count go directly before the first case, since the count belongs to the
    // head and the head ends there.
    EXPECT_NE(copy.find("# Скрытых случаев в этой копии нет: преподаватель проверит ещё 1 "
                        "случай.\nhidden-cases 1\ncase Все выключены\n"),
              std::string::npos)
        << copy;

    // Everything else is the teacher's task as it was.
    Task visible = original;
    // Makes from the teacher's Task what the copy should read as: the hidden case taken out and,
    // in the next line, counted as kept elsewhere.
    std::erase_if(visible.cases, [](const TaskCase& c) { return c.hidden; });
    visible.hiddenElsewhere = 1;
    EXPECT_EQ(read, visible);
    // The second pass finds no hidden case, so the count stays 1 and its comment is not written a
    // second time.
    EXPECT_EQ(MustCopy(copy), copy) << "a copy of a copy is the copy";
}

TEST(StudentCopy, KeepsTheTeachersLinesAndDropsAHiddenCaseWhole) {
    // A hidden case first, with a comment inside it; a count already given,
    // with the comment this writer puts before it.
    const std::string text = "pramiton580-task 1\r\n"
                             "# для группы 1\r\n"
                             "title T\r\n"
                             "start 0800\r\n"
                             "# Скрытых случаев в этой копии нет: преподаватель проверит ещё 2 "
                             "случая.\r\n"
                             "hidden-cases 2\r\n"
                             "case Скрытый\r\n"
                             "hidden\r\n"
                             "# ответ: 3E\r\n"
                             "expect A 3E\r\n"
                             "case Открытый\r\n"
                             "  expect A 0\r\n";
    // Two cases were already counted and one more is dropped: 2 + 1 = 3. The old comment and count
    // are replaced, not added to. Line ends become plain newlines, but indentation and the
    // teacher's other comment stay.
    EXPECT_EQ(MustCopy(text), "pramiton580-task 1\n"
                              "# для группы 1\n"
                              "title T\n"
                              "start 0800\n"
                              "# Скрытых случаев в этой копии нет: преподаватель проверит ещё 3 "
                              "случая.\n"
                              "hidden-cases 3\n"
                              "case Открытый\n"
                              "  expect A 0\n");
    const std::string noHidden = With("");
    // No count line appears either: "hidden-cases 0" would be refused by the reader.
    EXPECT_EQ(MustCopy(noHidden), noHidden) << "nothing hidden, nothing changes";
    // Read back on purpose: with its only case gone, the copy is still a valid task thanks to the
    // count.
    const Task allHidden = MustRead(MustCopy("pramiton580-task 1\ntitle T\nstart 0800\ncase A\n"
                                             "hidden\nexpect leds 00000000\n"));
    EXPECT_TRUE(allHidden.cases.empty());
    EXPECT_EQ(allHidden.HiddenCount(), 1);
    EXPECT_TRUE(std::holds_alternative<FileError>(
        StudentCopy("pramiton580-task 1\n", board::words::task::HiddenCasesComment)))
        << "a task that cannot be read has no copy";
}

// A note next to a hidden case may give away its answer, so what goes is more than the lines from
// "hidden" on.
TEST(StudentCopy, LeavesOutTheCommentsAboveAHiddenCase) {
    const std::string text = "pramiton580-task 1\ntitle T\nstart 0800\n"
                             "# Общий комментарий.\n"
                             "case Открытый\nexpect A 0\n"
                             "# после открытого\n"
                             "\n"
                             "# ответ скрытого: 3E\n"
                             "case Скрытый\nhidden\n# внутри скрытого\nexpect A 3E\n"
                             "# сразу после скрытого\n"
                             "case Второй открытый\n# внутри открытого\nexpect A 1\n"
                             "# в конце\n";
    // Everything between the last line of the open case and the next "case" line that is kept
    // goes: the notes and the blank line above the hidden case, those inside it and the one after
    // it. The general comment stays because an open case follows it, and the last one because it
    // comes after an open case with no hidden one behind it.
    EXPECT_EQ(MustCopy(text), "pramiton580-task 1\ntitle T\nstart 0800\n"
                              "# Общий комментарий.\n"
                              "# Скрытых случаев в этой копии нет: преподаватель проверит ещё 1 "
                              "случай.\nhidden-cases 1\n"
                              "case Открытый\nexpect A 0\n"
                              "case Второй открытый\n# внутри открытого\nexpect A 1\n"
                              "# в конце\n");
    // With no hidden case every comment stays where it was.
    const std::string open = "pramiton580-task 1\ntitle T\nstart 0800\ncase A\nexpect A 0\n"
                             "# перед B\n\ncase B\nexpect A 1\n# конец\n";
    // The comment and the blank line between two open cases show that the rule above applies only
    // before a hidden case.
    EXPECT_EQ(MustCopy(open), open);
}

} // namespace
