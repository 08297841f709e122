// The sentences of tasks that check themselves: why a task file is refused,
// what a case set and found, the one sentence that sums a check up, and the
// lines of the teacher's command line. Each is a whole sentence with
// numbered blanks for Fill (phrase.h); the numbers in the blanks are written
// by numbers.h, the bounds taken from the core's constants.
#pragma once

#include "tasks/task_fill.h"
#include "tasks/task_problem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board::words::task {

// Values as a task file writes them and a results table shows them:
//   BitsText(0xAA)          "10101010"   switches X7..X0, LEDs 7..0
//   RegisterWords(12)       "0Ch"        a register as an operand is written:
//   RegisterWords(-2)       "0FFFEh"       a byte in two digits, else the 16
//                                          bits in four (the panel: C, FFFE)
//   CellsText({5, 7, 256})  "05 07 0100" two digits a byte, four otherwise
//   RegisterNames()         "A, B, C, D, E, H, L"
std::string BitsText(std::uint8_t bits);
std::string RegisterWords(int16_t value);
std::string CellsText(const std::vector<int16_t>& cells);
std::string RegisterNames();

// Counts with their nouns, in the form the sentences below need:
//   CaseCount(1)   "1 случай"      kSolvedHidden, kOnlyHidden, the copy's comment
//   PressCount(5)  "5 нажатий"     kStopMissed: "за 5 нажатий «ПУСК»"
//   CellCount(21)  "21 ячейка"     kTooManyCells, what a case sets
//   CellLimit(1)   "1 ячейки"      kTooManyCells: "не больше 1 ячейки"
std::string CaseCount(int count);
std::string PressCount(int count);
std::string CellCount(int count);
std::string CellLimit(int count);

// ---- reading a task file ---------------------------------------------
// After "Строка 3, позиция 7: ", which the reader puts first.

inline constexpr std::string_view kEmpty = "файл пуст, а файл задачи начинается строкой «{1}».";
inline constexpr std::string_view kNotATask =
    "это не файл задачи: первая строка файла задачи — «{1}».";
inline constexpr std::string_view kOtherVersion =
    "файл задачи версии {1}, а программа читает версию {2}.";
inline constexpr std::string_view kUnknownField = "неизвестное поле «{1}».";
inline constexpr std::string_view kHeadFieldInCase =
    "поле «{1}» пишется до первого случая, а здесь идёт случай «{2}» (строка {3}).";
inline constexpr std::string_view kCaseFieldInHead =
    "поле «{1}» пишется внутри случая, после строки «case ИМЯ».";
inline constexpr std::string_view kTwice = "«{1}» уже есть в строке {2}.";
inline constexpr std::string_view kNeeds = "после «{1}» нужно: {2}.";
inline constexpr std::string_view kExtra = "лишнее в строке: «{1}».";
inline constexpr std::string_view kNotHexDigit =
    "в числе «{1}» стоит {2}, а числа здесь пишутся шестнадцатеричными цифрами 0–9, A–F.";
inline constexpr std::string_view kSuffixH =
    "в числе «{1}» лишняя буква «h»: числа в файле задачи пишутся без неё.";
inline constexpr std::string_view kNotDecimal = "«{1}» — не число: нужны десятичные цифры 0–9.";
inline constexpr std::string_view kAddressTooLarge = "«{1}» — не адрес: адреса от 0000 до FFFF.";
inline constexpr std::string_view kByteTooLarge = "«{1}» — не байт: байты от 00 до FF.";
inline constexpr std::string_view kValueTooLarge =
    "«{1}» не помещается в регистр: значения от 0 до FFFF, как на панели регистров (FFFF — это "
    "−1).";
inline constexpr std::string_view kLimitOutOfRange =
    "limit {1}: нажатий «ПУСК» может быть от 1 до {2}.";
inline constexpr std::string_view kHiddenCasesOutOfRange =
    "hidden-cases {1}: скрытых случаев может быть от 1 до {2}.";
inline constexpr std::string_view kNotStartable =
    "с адреса {1} программу не запустить: «ПУСК» выполняет команды по адресам {2}.";
inline constexpr std::string_view kSwitchBits =
    "«{1}» — не положения переключателей: нужно восемь цифр 0 и 1, слева X7, справа X0.";
inline constexpr std::string_view kLedBits =
    "«{1}» — не светодиоды: нужно восемь цифр 0 и 1, слева светодиод 7, справа 0.";
inline constexpr std::string_view kNotRegister = "«{1}» — не регистр: регистры {2}.";
inline constexpr std::string_view kNotWatch =
    "«{1}» — непонятно, что проверять: нужен регистр ({2}), memory, leds, address или trace.";
inline constexpr std::string_view kRegisterSetTwice = "регистр {1} уже задан в строке {2}.";
inline constexpr std::string_view kRegisterWatchedTwice =
    "регистр {1} уже проверяется в строке {2}.";
inline constexpr std::string_view kCellSetTwice = "ячейка {1} уже задана в строке {2}.";
inline constexpr std::string_view kCellWatchedTwice = "ячейка {1} уже проверяется в строке {2}.";
inline constexpr std::string_view kNotInstruction =
    "«{1}» — не команда: имя команды начинается с мнемоники, например MVI или OUT.";
inline constexpr std::string_view kNoSuchInstruction =
    "плата не выполняет команды «{1}»: имена команд — как в листинге, например MVI B или "
    "MOV A,B.";
inline constexpr std::string_view kInstructionTwice = "команда {1} уже названа в строке {2}.";
inline constexpr std::string_view kCaseTwice = "случай «{1}» уже есть в строке {2}.";
inline constexpr std::string_view kCaseWithoutExpect =
    "в случае «{1}» нет ни одной строки expect: проверять нечего.";
inline constexpr std::string_view kTooManyCells =
    "в случае «{1}» задано {2}, а «ЗП» после «СБРОС» запишет не больше {3}.";
inline constexpr std::string_view kMissingField = "до первого случая нужна строка «{1}»: {2}.";
inline constexpr std::string_view kNoCases = "в задаче нет ни одного случая «case ИМЯ».";

// What each field takes, for kNeeds and kMissingField.
inline constexpr std::string_view kTitleForm = "название задачи";
inline constexpr std::string_view kHintForm = "текст подсказки";
inline constexpr std::string_view kStartForm = "адрес начала программы, например 0800";
inline constexpr std::string_view kStopForm = "адрес, на котором случай заканчивается";
inline constexpr std::string_view kLimitForm = "наибольшее число нажатий «ПУСК», от 1 до {1}";
inline constexpr std::string_view kRuleForm = "имена команд, например OUT или MVI B";
inline constexpr std::string_view kHiddenCasesForm =
    "число случаев, которые проверит преподаватель";
inline constexpr std::string_view kCaseForm = "имя случая";
inline constexpr std::string_view kSwitchesForm = "восемь цифр 0 и 1, слева X7, справа X0";
inline constexpr std::string_view kMemoryForm = "адрес и байты, например 0900 05 07";
inline constexpr std::string_view kSetForm = "регистр и значение, например B 3E";
inline constexpr std::string_view kExpectForm =
    "что проверить: регистр и значение, memory, leds, address или trace";
inline constexpr std::string_view kValueForm = "значение регистра, от 0 до FFFF";
inline constexpr std::string_view kBytesForm = "байты, начиная с этого адреса";
inline constexpr std::string_view kLedsForm = "восемь цифр 0 и 1, слева светодиод 7, справа 0";
inline constexpr std::string_view kAddressForm = "адрес";
inline constexpr std::string_view kNothingAfter = "«{1}» пишется одно, без продолжения.";
inline constexpr std::string_view kPointsForm = "баллы за случай, от 1 до 100";

// The expectations no run can meet, a value given where it may not, and a
// blank left in a task that checks (tasks/task_problem.h): the sentence of
// a refusal, after its place.
std::string ProblemSentence(const files::FileError& why);

// Why a solution fills no blank: the case or the rule of `task` it does not
// meet.
std::string FillReason(const tasks::FillRefusal& refusal, const tasks::Task& task);

// ---- the student's copy ------------------------------------------------

// The comment a student's copy puts before its hidden-cases line
// (tasks::StudentCopy), for `hidden` cases.
std::string HiddenCasesComment(int hidden);

// The comment before the count of cases kept out of the copy.
inline constexpr std::string_view kHiddenCasesComment =
    "# Скрытых случаев в этой копии нет: преподаватель проверит ещё {1}.";

// ---- what a case set and found ------------------------------------------
// Parts of the cells of a results table: what was set, expected and got.

inline constexpr std::string_view kSwitchesSet = "переключатели {1}";
inline constexpr std::string_view kCellsSet = "ячейки с {1}: {2}";
inline constexpr std::string_view kRegisterSet = "{1} = {2}";
inline constexpr std::string_view kListSeparator = "; ";

// What each watch looks at, for a table's column, and the words of a trace.
inline constexpr std::string_view kRegisterWatch = "регистр {1}";
inline constexpr std::string_view kCellsWatch = "ячейки с {1}";
inline constexpr std::string_view kLedsWatch = "светодиоды";
inline constexpr std::string_view kAddressWatch = "адрес на индикаторе";
inline constexpr std::string_view kTraceWatch = "смены светодиодов";
inline constexpr std::string_view kTraceStep = " → ";
inline constexpr std::string_view kNoTrace = "не менялись";
inline constexpr std::string_view kTraceCut = "{1} → … (всего {2})";
inline constexpr std::string_view kTraceCutStart = "… → {1}";
// An expectation the teacher's solution is still to fill.
inline constexpr std::string_view kBlank = "?";

// One expectation that failed, by what it looks at: what the run left, then
// what the case expects.
inline constexpr std::string_view kRegisterFailed = "в регистре {1} {2}, а нужно {3}";
inline constexpr std::string_view kCellsFailed = "в ячейках с {1}: {2}, а нужно {3}";
inline constexpr std::string_view kLedsFailed = "светодиоды {1}, а нужно {2}";
inline constexpr std::string_view kAddressFailed = "адрес на индикаторе {1}, а нужно {2}";
inline constexpr std::string_view kTraceFailed = "светодиоды загорались так: {1}, а нужно {2}";
inline constexpr std::string_view kTraceNeverChanged =
    "светодиоды ни разу не изменились, а нужно {1}";
inline constexpr std::string_view kTraceShouldStay =
    "светодиоды загорались так: {1}, а меняться не должны были";

// One case that failed, by what failed first.
inline constexpr std::string_view kCaseFailed = "Случай «{1}»: {2}.";
inline constexpr std::string_view kCaseStopped = "Случай «{1}»: {2}";
inline constexpr std::string_view kStopMissed =
    "Случай «{1}»: за {2} «ПУСК» программа не дошла до адреса {3}; на индикаторе {4}.";

// The rules of require and forbid, broken.
inline constexpr std::string_view kRequireBroken =
    "Команда {1} обязательна, а программа ни разу её не выполнила.";
inline constexpr std::string_view kForbidBroken =
    "Команду {1} выполнять нельзя, а программа выполнила {2}.";

// ---- the one sentence of a check --------------------------------------

inline constexpr std::string_view kPassed = "пройдено {1} из {2}.";
inline constexpr std::string_view kPassedThen = "пройдено {1} из {2}. {3}";
inline constexpr std::string_view kSolved = "пройдено {1} из {2}. Задача решена.";
inline constexpr std::string_view kSolvedHidden =
    "пройдено {1} из {2}. Задача решена; ещё {3} проверит преподаватель.";
// The teacher's check, of a file that keeps some hidden cases elsewhere.
inline constexpr std::string_view kSolvedNotInFile =
    "пройдено {1} из {2}. Задача решена; ещё {3} нет в этом файле задачи, они не проверены.";
inline constexpr std::string_view kOnlyHidden =
    "случаев для самопроверки нет; {1} проверит преподаватель.";
inline constexpr std::string_view kSummary = "Проверка: {1}";

// ---- the teacher's command line -----------------------------------------

inline constexpr std::string_view kFileLine = "{1}: {2}";
inline constexpr std::string_view kFileNotRead = "{1}: файл не прочитан: {2}";
inline constexpr std::string_view kNotReadReason = "файл не прочитан: {1}";
// A file's line with its score; a broken rule scores nothing, and says so.
inline constexpr std::string_view kFileLineScored = "{1}: баллы {2} из {3}; {4}";
inline constexpr std::string_view kFileLineRuleBroken =
    "{1}: баллы 0 из {2}, потому что нарушено правило; {3}";
// The last line of a class's check.
inline constexpr std::string_view kClassSummary = "Решили: {1} из {2}.";
inline constexpr std::string_view kClassSummaryUnread = "Решили: {1} из {2}; не прочитано: {3}.";
// --fill: the solution not read, the task not met, the filled task not written.
inline constexpr std::string_view kSolutionNotRead = "pramiton580: {1}: решение не прочитано: {2}";
inline constexpr std::string_view kSolutionFails =
    "pramiton580: {1}: ожидания не заполнены: решение {2} не проходит задачу. {3}";
inline constexpr std::string_view kNoAddressShown =
    "Случай «{1}»: на индикаторе адреса «{2}» — не адрес, его не записать в expect address.";
inline constexpr std::string_view kCellNotByte =
    "Случай «{1}»: в ячейке {2} после запуска {3}, а ожидание ячейки — байт.";
inline constexpr std::string_view kFilledNotSaved =
    "pramiton580: {1}: задача не сохранена: {2}. Прежний файл не изменён.";
inline constexpr std::string_view kNewFilledNotSaved =
    "pramiton580: {1}: задача не сохранена: {2}.";
inline constexpr std::string_view kFilledNotSynced =
    "pramiton580: {1}: задача сохранена, но система не подтвердила, что папка с ней записана на "
    "диск: {2}.";
inline constexpr std::string_view kTaskNotRead = "pramiton580: {1}: файл задачи не прочитан: {2}";
// A copy not written (the disk's reason, disk_words.h), over an old file or
// none; written, with the folder not confirmed on disk.
inline constexpr std::string_view kCopyNotSaved =
    "pramiton580: {1}: копия не сохранена: {2}. Прежний файл не изменён.";
inline constexpr std::string_view kNewCopyNotSaved = "pramiton580: {1}: копия не сохранена: {2}.";
inline constexpr std::string_view kCopyNotSynced =
    "pramiton580: {1}: копия сохранена, но система не подтвердила, что папка с ней записана на "
    "диск: {2}.";
inline constexpr std::string_view kCopyOverTask =
    "pramiton580: {1}: это сам файл задачи; копию для студентов сохраните в другой файл.";
inline constexpr std::string_view kProgramNotKeyed = "программа не набрана: {1}";
// Refusals of the command line's task options, between "pramiton580: " and
// "; справка: pramiton580 --help".
inline constexpr std::string_view kOptionsTogether = "«{1}» и «{2}» вместе не ставятся";
inline constexpr std::string_view kOptionWithFile =
    "«{1}» не ставится вместе с открытием файла «{2}»";
inline constexpr std::string_view kOptionOnlyWith = "«{1}» ставится только вместе с «{2}»";
inline constexpr std::string_view kOptionTwice = "«{1}» указан дважды";
inline constexpr std::string_view kOutputNeedsName = "после «{1}» нужно имя файла для копии";
inline constexpr std::string_view kCheckNeedsTask =
    "после «--check» нужны файл задачи и файлы студентов";
inline constexpr std::string_view kCheckNeedsFiles =
    "после файла задачи «{1}» нужны файлы студентов: программы .hex или платы .p580";
inline constexpr std::string_view kCopyNeedsTask = "после «--student-copy» нужен файл задачи";
inline constexpr std::string_view kFillNeedsFiles =
    "после «--fill» нужны файл задачи и решение: программа .hex или плата .p580";
inline constexpr std::string_view kFillTwoFiles =
    "лишний аргумент «{1}»: задача заполняется по одному решению";
inline constexpr std::string_view kCopyOneTask =
    "лишний аргумент «{1}»: копия делается из одного файла задачи, а уже указан «{2}»";

// The lines of --help about tasks: the synopsis, then the options.
inline constexpr std::string_view kUsageTaskSynopsis =
    "       pramiton580 --check ЗАДАЧА ФАЙЛ… [--json | --csv | --junit]\n"
    "       pramiton580 --student-copy ЗАДАЧА [-o ФАЙЛ]\n"
    "       pramiton580 --fill ЗАДАЧА РЕШЕНИЕ [-o ФАЙЛ]\n";
inline constexpr std::string_view kUsageTasks =
    "Задачи с самопроверкой (*.p580task) — без окна и без дисплея:\n"
    "  --check ЗАДАЧА ФАЙЛ…      проверить файлы студентов (*.hex, *.ihx — программа,\n"
    "                            *.p580 — плата) по всем случаям задачи, скрытым тоже;\n"
    "                            по строке на файл: пройдено K из N и первый\n"
    "                            непройденный случай, баллы; в конце — сколько решили\n"
    "  --json                    с --check: результаты одним объектом JSON\n"
    "  --csv                     с --check: таблица CSV для журнала оценок\n"
    "  --junit                   с --check: отчёт JUnit XML\n"
    "  --student-copy ЗАДАЧА     копия задачи для студентов, без скрытых случаев\n"
    "  --fill ЗАДАЧА РЕШЕНИЕ     заполнить ожидания «?» по решению преподавателя\n"
    "                            (*.hex, *.ihx, *.p580)\n"
    "  -o, --output ФАЙЛ         с --student-copy и --fill: записать в ФАЙЛ, а не на\n"
    "                            стандартный вывод (--fill — хоть в саму ЗАДАЧУ)\n"
    "Код возврата --check: 0 — все файлы прошли все случаи; 1 — где-то случай не\n"
    "пройден или нарушено правило require/forbid; 2 — задачу или файл не прочитать\n"
    "(файл и причина названы). --student-copy и --fill: 0 — готово; 2 — нет.\n"
    "Если результат не записать (диск полон, канал закрыт) — код 2.\n"
    "Готовые задачи: {1}/tasks/.\n";

} // namespace board::words::task
