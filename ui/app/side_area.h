// The side area: the room right of the board, inside the board's window,
// where panels sit beside it, so that a laptop's screen shows both: the
// memory window and the task.
//
//   +------------------------------------------+--------------+
//   | menu bar                                                |
//   +------------------------------------------+--------------+
//   | the board and its status line, scaled    | panel        |
//   | into the room left of the side area      +--------------+
//   | (never below the board's smallest scale) | panel        |
//   +------------------------------------------+--------------+
//
// Panels stand one above the other, in the order they were added, and share
// the area's height; the line between two of them can be dragged. The area
// shows while any of its panels shows and is as wide as its widest panel
// asks, as far as the board leaves room. Opening, it widens the window where
// the screen has room (the board keeps its size) and gives the width back
// when its last panel closes; a maximised window keeps its size and the board
// scales down instead.
//
// A panel is any widget: add it once with Add, then show, hide or close it
// as usual; the area follows. Its sizeHint() is the width it asks for; a
// panel that asks for another width calls updateGeometry(), and the area
// fits it again. When a panel that has the keyboard closes (Escape in the
// memory window), the focus goes back to the control of the board it came
// from. To add a panel: make it in the shell, Add it to the shell's side
// area, and show it from its command, as ProgramShell::ShowMemory does with
// the memory window and ProgramShell::ShowTask with the task.
#pragma once

#include <QPointer>
#include <QWidget>

class QSplitter;

namespace board::ui {

class FrontPanelWindow;

class SideArea final : public QWidget {
    Q_OBJECT

public:
    // Made empty and hidden, right of the board of `window`.
    explicit SideArea(FrontPanelWindow* window);
    ~SideArea() override;

    // Takes a panel in, below the panels already there, hidden until shown.
    void Add(QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AnyPanelShown() const;
    void Open();
    void Close();
    void Fit();
    int WidestPanel() const;
    void FocusChanged(QWidget* old, QWidget* now);

    FrontPanelWindow* window_;
    QSplitter* panels_;
    int grownBy_ = 0;            // how far opening widened the window
    QPointer<QWidget> cameFrom_; // the control the focus came from into the area
};

} // namespace board::ui
