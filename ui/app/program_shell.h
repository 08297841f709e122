// The program around the board: the menu bar above it and what its commands
// do, the window's title, the files it opens and saves, and the question
// before closing with unsaved work. It reaches the board only through the
// window's own operations (front_panel_window.h): a program opened or
// pasted is pressed in, key by key, as a student would key it.
//
//   Файл      Открыть… Ctrl+O, Сохранить Ctrl+S, Сохранить как… Ctrl+Shift+S,
//             Выход Ctrl+Q
//   Правка    Отменить Ctrl+Z, Повторить Ctrl+Shift+Z / Ctrl+Y,
//             Копировать Ctrl+C, Вставить Ctrl+V / Shift+Insert
//   Вид       Память Ctrl+M, Прочитать состояние платы F2
//   Справка   Руководство F1, Клавиши, О программе
//
// Every command is a row of one table (program_commands.h), which also
// gives the keys that Справка → Клавиши lists. Menus and dialogs are built
// when first used; at start-up the shell makes only the menu bar's titles,
// the commands' keyboard shortcuts and the empty side area right of the
// board (side_area.h), where the memory window opens.
//
// The title names the file the board was opened from or saved to, with a
// "*" while "ЗП" has written since: "prog.hex* — Прамитон-580".
#pragma once

#include "monitor/key_press.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace board::ui {

class FrontPanelWindow;
class MemoryWindow;
class SideArea;
struct Command;

class ProgramShell final : public QObject {
    Q_OBJECT

public:
    explicit ProgramShell(FrontPanelWindow* window);

    // Opens the file named on the command line, once the window shows. A
    // file that cannot be opened is named on the error output too.
    void OpenAtStart(const QString& path);

    // Opens a file: a program or key presses are pressed in, a board is put
    // back. False when it was refused; the student was told why.
    bool OpenFile(const QString& path);
    // Saves the program (.hex) or the whole board (.p580) into `path`.
    bool SaveTo(const QString& path);
    // The file the board was last opened from or saved to, if any.
    const QString& CurrentFile() const { return file_; }

    // How the shell tells the student that something was refused: a dialog
    // by default; tests catch the messages instead.
    using ErrorSink = std::function<void(const QString& title, const QString& text)>;
    void SetErrorSink(ErrorSink sink) { errors_ = std::move(sink); }
    // Asked before closing with work not saved: true to close. A dialog by
    // default (Сохранить / Не сохранять / Отмена).
    using CloseQuestion = std::function<bool()>;
    void SetCloseQuestion(CloseQuestion question) { askClose_ = std::move(question); }

    QMenuBar* MenuBar() const { return bar_; }
    // The room right of the board for panels, and the memory window in it
    // (none until first shown).
    SideArea* Side() const { return side_; }
    MemoryWindow* Memory() const;
    // The action of a command by its text without "&" and "…" ("Открыть").
    QAction* Action(const QString& name) const;

    // The commands.
    void Open();
    void Save();
    void SaveAs();
    void Quit();
    void Undo();
    void Redo();
    void Copy();
    void Paste();
    void ShowMemory();
    void ReadAloud();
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
    bool AskBeforeClosing();
    void PressIn(std::span<const board::Press> presses, const QString& what);

    FrontPanelWindow* window_;
    QMenuBar* bar_;
    std::vector<std::pair<const Command*, QAction*>> actions_;
    QAction* undo_ = nullptr; // enabled while there is a press to undo
    QAction* redo_ = nullptr; // and to redo
    QPointer<QWidget> guide_;
    QPointer<QWidget> keys_;
    SideArea* side_;
    QPointer<MemoryWindow> memory_;
    QString file_; // empty until a file is opened or saved
    ErrorSink errors_;
    CloseQuestion askClose_;
    QString openingAtStart_; // the file named on the command line, while it opens
};

} // namespace board::ui
