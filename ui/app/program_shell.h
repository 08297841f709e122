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
// when first used; at start-up the shell makes only the menu bar's titles
// and the commands' keyboard shortcuts.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace board::ui {

class FrontPanelWindow;
struct Command;

class ProgramShell final : public QObject {
    Q_OBJECT

public:
    explicit ProgramShell(FrontPanelWindow* window);

    // Opens the file named on the command line, once the window shows.
    void OpenAtStart(const QString& path);

    QMenuBar* MenuBar() const { return bar_; }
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

private:
    void FillMenu(QMenu* menu);

    FrontPanelWindow* window_;
    QMenuBar* bar_;
    std::vector<std::pair<const Command*, QAction*>> actions_;
    QPointer<QWidget> guide_;
    QPointer<QWidget> keys_;
};

} // namespace board::ui
