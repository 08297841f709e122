// The sentences of the task beside the board: the panel's captions and
// explanations, the columns and cells of its results table, the sign of a
// solved task, and what the window says when a task opens, a hint shows or a
// case's start is put on the board. Whole sentences with numbered blanks for
// Fill (phrase.h); the counts come from task_words.h.
//
// The check's own sentences (the summary a check speaks, a failed case, a
// broken rule) are the check's, in task_words.h: the panel shows the same
// words as the teacher's command line.
#pragma once

#include <string_view>

namespace board::words::task_panel {

// ---- the commands ----------------------------------------------------------

// Проверить, or going to the task, with no task open.
inline constexpr std::string_view kNoTask =
    "Задание не открыто: откройте его командой Файл → Открыть задание.";
// Opened: where the keyboard now is, and the keys that lead on.
inline constexpr std::string_view kOpened =
    "Открыто задание «{1}». Проверить — {2}, к плате и обратно — {3}.";

// ---- the panel ---------------------------------------------------------------

inline constexpr std::string_view kPanelName = "Задание";
inline constexpr std::string_view kTextName = "Условие: {1}";
inline constexpr std::string_view kTextHelp =
    "Текст задания; стрелки читают его по строкам. Escape — к плате, {1} — проверить.";
// How many cases the teacher's check runs beyond those here.
inline constexpr std::string_view kHiddenCases =
    "Кроме случаев для самопроверки, преподаватель проверит ещё {1}.";
inline constexpr std::string_view kNoHiddenCases =
    "Скрытых случаев нет: преподаватель проверит те же случаи.";

// The require and forbid rules, before any check; the names apart by ", ".
inline constexpr std::string_view kRulesRequired = "Обязательно: {1}.";
inline constexpr std::string_view kRulesForbidden = "Запрещено: {1}.";
inline constexpr std::string_view kRuleNamesSeparator = ", ";

// Задание → Заполнить ожидания по этой плате…: the dialog's title; what the
// window says when the filled task is saved, when it is not, and when a
// solution on the board fails the task; a check of a task with blanks.
inline constexpr std::string_view kFillTitle = "Сохранить задание с заполненными ожиданиями";
inline constexpr std::string_view kFilled =
    "Ожидания задания заполнены по программе на плате и сохранены в {1}.";
inline constexpr std::string_view kFillFails =
    "Ожидания не заполнены: программа на плате не проходит задание. {1}";
inline constexpr std::string_view kFillNotRead = "Ожидания не заполнены: задание не прочитано: {1}";
inline constexpr std::string_view kBlanksLeft = "Задание не проверить: {1}";

inline constexpr std::string_view kHintButton = "Подсказка";
inline constexpr std::string_view kHintMore = "Показать следующую подсказку: открыто {1} из {2}.";
inline constexpr std::string_view kHintsAllShown = "Все подсказки открыты: {1}.";
inline constexpr std::string_view kNoHints = "У этого задания нет подсказок.";
// A hint as it shows under the text and as it is said.
inline constexpr std::string_view kHintShown = "Подсказка {1} из {2}: {3}";

inline constexpr std::string_view kCheckButton = "Проверить";
inline constexpr std::string_view kCheckHelp =
    "Выполнить программу на копиях платы во всех открытых случаях задания и показать, что "
    "получилось ({1}). Сама плата, её история и листинг не меняются.";

inline constexpr std::string_view kCloseButton = "Закрыть";
// Said when the task closes: by "Закрыть" or Ctrl+W, from the panel or the board.
inline constexpr std::string_view kClosed = "Задание закрыто.";
inline constexpr std::string_view kCloseHelp =
    "Закрыть задание (Ctrl+W); плата снова займёт всё окно.";

inline constexpr std::string_view kNotChecked =
    "Программа ещё не проверялась: наберите её и нажмите «Проверить».";
// A check that takes long: how far it went and how to stop it, said once and
// shown as it goes on; and stopped before its end.
inline constexpr std::string_view kChecking =
    "Проверка идёт: {1} из {2} случаев; Esc или «Проверить» — остановить.";
inline constexpr std::string_view kCheckStopped =
    "Проверка остановлена после {1} из {2} случаев; результаты прежние.";

// ---- the results -------------------------------------------------------------

inline constexpr std::string_view kResultsName = "Результаты проверки";
inline constexpr std::string_view kResultsHelp =
    "По строке на случай, сначала непройденные, затем правила задания: что было задано, что "
    "нужно, что получилось и пройден ли случай.";

// The columns, in order.
inline constexpr std::string_view kCaseColumn = "Случай";
inline constexpr std::string_view kSetColumn = "Задано";
inline constexpr std::string_view kExpectedColumn = "Нужно";
inline constexpr std::string_view kGotColumn = "Получено";
inline constexpr std::string_view kPassedColumn = "Пройден";

inline constexpr std::string_view kYes = "да";
inline constexpr std::string_view kNo = "нет";

// One watch in the expected and got cells: "светодиоды: 10101010".
inline constexpr std::string_view kWatchLine = "{1}: {2}";
// What a case got, when its run did not end as the task asks: short, for
// the table; the board's whole sentence is the row's description and tooltip.
// The "Получено" cell of a run that ended early, short; why shows under the
// table for the current row, in the failure's sentence.
inline constexpr std::string_view kRunCut = "Запуск прерван.";
inline constexpr std::string_view kRunRefused =
    "Запуск прерван: плата отказалась выполнить «ПУСК».";
inline constexpr std::string_view kRunHint =
    "Запуск прерван: плата дошла до кода, который не выполняет.";
inline constexpr std::string_view kStopNotReached =
    "Запуск прерван: за {1} «ПУСК» программа не дошла до адреса {2}.";

// The rows of the task's rules of require and forbid.
inline constexpr std::string_view kRequireRow = "Обязательная команда {1}";
inline constexpr std::string_view kForbidRow = "Запрещённая команда {1}";
inline constexpr std::string_view kRulesSet = "все случаи вместе";
inline constexpr std::string_view kRequireExpected = "выполнена хотя бы раз";
inline constexpr std::string_view kForbidExpected = "ни разу не выполнена";
inline constexpr std::string_view kExecuted = "выполнена: {1}";
inline constexpr std::string_view kNeverExecuted = "ни разу не выполнена";

// The sign of a solved task, large; the sentence under it says the rest.
inline constexpr std::string_view kSolvedSign = "Задача решена";

// ---- a case put on the board --------------------------------------------------

inline constexpr std::string_view kShowButton = "Показать этот случай";
inline constexpr std::string_view kShowHelp =
    "Поставить на плату начало выбранного случая: «СБРОС», ячейки и адрес начала клавишами "
    "платы, переключатели и регистры — одним шагом, который отменяет Ctrl+Z. Дальше — «ПУСК».";
inline constexpr std::string_view kShown =
    "На плате начало случая «{1}»: {2}. Теперь {3}. Нажимайте «ПУСК»; Ctrl+Z вернёт плату.";
inline constexpr std::string_view kShownReport =
    "Начало случая «{1}»: {2}. Нажимайте «ПУСК»; Ctrl+Z вернёт плату.";
inline constexpr std::string_view kNotShown = "Случай «{1}» не поставлен на плату: {2}";

} // namespace board::words::task_panel
