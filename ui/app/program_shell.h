// The program around the board: the menu bar above it and what its commands
// do, the window's title, the files it opens and saves, and the question
// before closing with unsaved work. It reaches the board only through the
// window's own operations (front_panel_window.h): a program opened or
// pasted is pressed in, key by key, as a student would key it.
//
// Menus and dialogs are built when first used; at start-up the shell adds
// only the menu bar's titles and the commands' keyboard shortcuts.
#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;

namespace board::ui {

class FrontPanelWindow;

class ProgramShell final : public QObject {
    Q_OBJECT

public:
    explicit ProgramShell(FrontPanelWindow* window);

    // Opens the file named on the command line, once the window shows.
    void OpenAtStart(const QString& path);

    QMenuBar* MenuBar() const { return bar_; }

private:
    FrontPanelWindow* window_;
    QMenuBar* bar_;
};

} // namespace board::ui
