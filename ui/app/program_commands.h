// Every command of the menu bar, one row each: its menu, its text, its
// keyboard shortcuts and what it does. The shell makes its actions from this
// table, and Справка → Клавиши lists the shortcuts from it beside the board's
// own keys (the key column of the control table).
#pragma once

#include "ui/app/program_shell.h"
#include "ui/board/panel_look.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
#include <string_view>

namespace board::ui {

struct Command {
    std::string_view menu; // the menu's title, with its "&"
    std::string_view text; // the command's text, with its "&"
    // Shortcuts in Qt's portable form, separated by "; ": "Ctrl+Shift+Z; Ctrl+Y".
    std::string_view keys;
    std::string_view help; // what it does, in a few words
    void (ProgramShell::*run)();
    bool separatorBefore = false;
};

// A command's or a menu's text without "&" and "…": how tests and the key
// list name it.
inline QString PlainText(std::string_view text) {
    QString s = Utf8(text);
    s.remove(u'&');
    s.remove(u'…');
    return s;
}

// A command's shortcuts, as the toolkit takes them.
inline QList<QKeySequence> ShortcutsOf(const Command& command) {
    return QKeySequence::listFromString(Utf8(command.keys));
}

// clang-format off
inline constexpr std::array kCommands = std::to_array<Command>({
    {"&Файл",    "&Открыть…",        "Ctrl+O",            "Открыть программу (.hex, .txt), плату (.p580) или задание (.p580task)", &ProgramShell::Open},
    {"&Файл",    "Открыть &задание…", "",                 "Открыть задание с самопроверкой рядом с платой",           &ProgramShell::OpenTask},
    {"&Файл",    "&Сохранить",        "Ctrl+S",            "Сохранить в тот же файл",                                  &ProgramShell::Save},
    {"&Файл",    "Сохранить &как…",  "Ctrl+Shift+S",      "Сохранить программу (.hex) или плату целиком (.p580)",     &ProgramShell::SaveAs},
    {"&Файл",    "&Выход",            "Ctrl+Q",            "Закрыть симулятор",                                         &ProgramShell::Quit, true},
    {"&Правка",  "&Отменить",         "Ctrl+Z",            "Вернуть плату к состоянию до последнего нажатия",          &ProgramShell::Undo},
    {"&Правка",  "&Повторить",        "Ctrl+Shift+Z; Ctrl+Y", "Снова выполнить отменённое нажатие",                    &ProgramShell::Redo},
    {"&Правка",  "&Копировать",       "Ctrl+C",            "Копировать строки листинга (выделенные или все)",          &ProgramShell::Copy, true},
    {"&Правка",  "&Вставить",         "Ctrl+V; Shift+Ins", "Вставить программу из буфера обмена: нажатия клавиш платы", &ProgramShell::Paste},
    {"&Вид",     "&Память",           "Ctrl+M",            "Окно с содержимым памяти",                                  &ProgramShell::ShowMemory},
    {"&Вид",     "Прочитать &состояние платы", "F2",       "Прочитать вслух индикатор, регистры, светодиоды, переключатели и счёт шагов", &ProgramShell::ReadAloud},
    {"&Вид",     "&Выполнить до останова", "F5",       "Нажимать «ПУСК», пока программа не остановится; F5 или Esc — остановить", &ProgramShell::RunToStop, true},
    {"&Вид",     "Выполнить до &адреса…", "Ctrl+F5",  "Нажимать «ПУСК», пока на индикаторе не появится адрес",    &ProgramShell::RunToAddress},
    {"&Вид",     "&Точка останова",   "F9",                "Поставить или снять точку останова на строке листинга или ячейке памяти", &ProgramShell::ToggleBreakpoint},
    {"&Вид",     "Снять все точки о&станова", "",          "Убрать все точки останова",                                &ProgramShell::ClearBreakpoints},
    {"&Задание", "&Проверить",        "Ctrl+Return; Ctrl+Enter", "Проверить программу на случаях задания; плата не меняется", &ProgramShell::Check},
    {"&Задание", "Перейти к &заданию", "F6",               "Перевести клавиатуру в задание, а из него — обратно к плате", &ProgramShell::GoToTask},
    {"&Задание", "&Заполнить ожидания по этой плате…", "", "Заполнить ожидания «?» задания тем, что оставляет программа на плате, и сохранить задание", &ProgramShell::FillTask},
    {"&Справка", "&Руководство",      "F1",                "Руководство для студентов и преподавателей",              &ProgramShell::ShowGuide},
    {"&Справка", "&Клавиши",          "",                  "Клавиши клавиатуры для клавиш платы и команд",             &ProgramShell::ShowKeys},
    {"&Справка", "&О программе",      "",                  "Версия, лицензия, где лежит руководство",                  &ProgramShell::ShowAbout, true},
});
// clang-format on

} // namespace board::ui
