// The program around the board: the menu bar above it and what its commands
// do, the window's title, the files it opens and saves, and the question
// before closing with unsaved work. It reaches the board only through the
// window's own operations (front_panel_window.h): a program opened or
// pasted is pressed in, key by key, as a student would key it.
//
//   Файл      Открыть… Ctrl+O, Открыть задание…, Сохранить Ctrl+S,
//             Сохранить как… Ctrl+Shift+S, Выход Ctrl+Q
//   Правка    Отменить Ctrl+Z, Повторить Ctrl+Shift+Z / Ctrl+Y,
//             Копировать Ctrl+C, Вставить Ctrl+V / Shift+Insert
//   Вид       Память Ctrl+M, Прочитать состояние платы F2
//   Задание   Проверить Ctrl+Enter, Перейти к заданию F6
//   Справка   Руководство F1, Клавиши, О программе
//
// Every command is a row of one table (program_commands.h), which also
// gives the keys that Справка → Клавиши lists. Menus and dialogs are built
// when first used; at start-up the shell makes only the menu bar's titles,
// the commands' keyboard shortcuts and the empty side area right of the
// board (side_area.h), where the memory window and the task open.
//
// A task file (.p580task), however it is opened (Открыть, Открыть задание,
// the command line, a drop, the file manager), goes to the task panel
// beside the board (ui/tasks/task_panel.h), never to the board: the board,
// its history and the file named in the title stay as they were.
//
// The title names the file the board was opened from or saved to, or
// "Без имени" before any, with a "*" while the board holds work the file does not: a cell "ЗП"
// wrote that the file lacks or holds with another value (files/saved_cells.h): "prog.hex* —
// Прамитон-580". With such work on the board, closing and opening a program or a board (which names
// another file) ask first: Сохранить / Не сохранять / Отмена. Key presses from a .txt file are
// pressed in as a paste is, without a question: the named file stays.
//
// Files are named by the system's bytes (std::string): a name from the
// command line reaches the disk unchanged, even when it is not UTF-8.
//
// F10 opens the first menu.
#pragma once

#include "files/disk_file.h"
#include "files/saved_cells.h"
#include "keypad/key_press.h"
#include "keypad/step_run.h"
#include "tasks/task.h"
#include "words/spoken_words.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace board::ui {

class FrontPanelWindow;
class MemoryWindow;
class SideArea;
class TaskPanel;
struct Command;

class ProgramShell final : public QObject {
    Q_OBJECT

public:
    explicit ProgramShell(FrontPanelWindow* window);

    // Opens the file named on the command line, as its bytes, once the
    // window shows. A file that cannot be opened is named on the error
    // output too.
    void OpenAtStart(const std::string& path);

    // Opens a file: a program or key presses are pressed in, a board is put
    // back. False when it was refused, or the student chose not to open it
    // over unsaved work; a refusal says why.
    bool OpenFile(const std::string& path);
    bool OpenFile(const QString& path);
    // Saves the program (.hex) or the whole board (.p580) into `path`; true
    // when the file now holds it.
    bool SaveTo(const std::string& path);
    bool SaveTo(const QString& path);
    // The file the board was last opened from or saved to, if any.
    const std::string& CurrentPath() const { return path_; }
    QString CurrentFile() const;
    // Whether the board holds work the named file does not: the title's "*".
    bool Unsaved() const;

    // How the shell tells the student that something was refused: a dialog
    // that does not wait (none: the dialog); tests catch the messages instead.
    using ErrorSink = std::function<void(const QString& title, const QString& text)>;
    void SetErrorSink(ErrorSink sink) { errors_ = std::move(sink); }
    // Asked before closing or opening over unsaved work. A dialog by default
    // (none: the dialog); "Сохранить" saves first, and goes on only when the
    // save succeeded.
    enum class UnsavedAnswer : uint8_t { Save, Discard, Cancel };
    using UnsavedQuestion = std::function<UnsavedAnswer(const QString& question)>;
    void SetUnsavedQuestion(UnsavedQuestion question) { ask_ = std::move(question); }
    // Where Задание → Заполнить ожидания… saves the filled task, asked of
    // the teacher with `suggested` (the task's own file) offered; an empty
    // answer saves nothing. None: the save dialog.
    using SaveNameQuestion = std::function<QString(const QString& suggested)>;
    void SetSaveNameQuestion(SaveNameQuestion question) { askName_ = std::move(question); }
    // For tests: every disk access of opening and saving fails at this
    // stage, as files/disk_file.h injects it; none to stop.
    void SetDiskFault(std::optional<files::InjectedFault> fault) { diskFault_ = fault; }

    QMenuBar* MenuBar() const { return bar_; }
    // The room right of the board for panels, and the memory window in it
    // (none until first shown).
    SideArea* Side() const { return side_; }
    MemoryWindow* Memory() const;
    // The task beside the board (none until a task is first opened).
    TaskPanel* TaskView() const;
    // The action of a command by its text without "&" and "…" ("Открыть").
    QAction* Action(const QString& name) const;

    // The commands.
    void Open();
    void OpenTask();
    void Save();
    void SaveAs();
    void Quit();
    void Undo();
    void Redo();
    void Copy();
    void Paste();
    void ShowMemory();
    void ReadAloud();
    void RunToStop();
    void RunToAddress();
    void ToggleBreakpoint();
    void ClearBreakpoints();
    void Check();
    void FillTask();
    void GoToTask();
    void ShowGuide();
    void ShowKeys();
    void ShowAbout();

protected:
    // Closing with work not saved, and files dropped on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillMenu(QMenu* menu);
    void ShowTitle();
    void Refuse(const QString& text);
    void ShowMessage(const QString& title, const QString& text);
    UnsavedAnswer AskInDialog(const QString& question);
    bool MayLeaveWork(const QString& question);
    std::string NamedFile() const;
    void ShowTask(tasks::Task task, const std::string& path);
    // The text of the task open beside the board, read again from its file.
    std::variant<std::string, QString> TaskText() const;
    QString KeysOf(void (ProgramShell::*run)()) const;
    const files::InjectedFault* DiskFault() const;
    std::optional<int> ChosenAddress() const;
    void PressIn(std::span<const board::Press> presses, const words::RunOf& what,
                 const QString& note = {});

    FrontPanelWindow* window_;
    QMenuBar* bar_;
    std::vector<std::pair<const Command*, QAction*>> actions_;
    QAction* undo_ = nullptr; // enabled while there is a press to undo
    QAction* redo_ = nullptr; // and to redo
    QPointer<QWidget> guide_;
    QPointer<QWidget> keys_;
    SideArea* side_;
    QPointer<MemoryWindow> memory_;
    int runLimit_ = board::RunRule::kDefaultLimit; // as "Выполнить до адреса…" last set it
    QPointer<TaskPanel> task_;
    QMenu* taskMenu_ = nullptr; // shown once a task is open
    std::string path_;          // empty until a file is opened or saved
    files::SavedCells saved_;   // what that file holds of the work
    ErrorSink errors_;
    UnsavedQuestion ask_;
    SaveNameQuestion askName_;
    std::string taskPath_; // the file of the task beside the board
    std::optional<files::InjectedFault> diskFault_;
    std::string openingAtStart_; // the file named on the command line, while it opens
};

} // namespace board::ui
