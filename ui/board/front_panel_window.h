// The front panel: the board (board_view.h) in a client area it scales to,
// the status line under it, and the binding of the controls to the board's
// operations.
//
// The window owns the one board (machine/board.h): the machine state and the
// panel as plain data, which the board's operations read and write through
// the in-memory surface. After each run of presses the window draws itself
// from that value, repainting only what differs from the value it drew last;
// it never reads its widgets back to learn the board. It keeps the pointer
// of every control the board created for a part of the panel; nothing is
// looked up by name. Each press runs exactly one operation; what it came to
// shows in the status line until the next press that takes effect.
//
//   +-----------------------------------------------+  QScrollArea (scroll
//   |  dark background                              |  bars only below the
//   |   +---------------------------------------+   |  smallest scale)
//   |   | BoardView at scale s, centred          |   |
//   |   +---------------------------------------+   |
//   |   | StatusLine, scaled with it             |   |
//   |   +---------------------------------------+   |
//   +-----------------------------------------------+
//
// Everything that reaches the machine goes through Run: a click on a key, a
// key typed on the keyboard, a pasted text, an opened program. Each is a
// sequence of presses of the board's own keys (keypad/key_press.h). A key
// typed on the board that presses none of them and runs no command says so.
#pragma once

#include "history/press_history.h"
#include "keypad/key_press.h"
#include "keypad/step_run.h"
#include "machine/board.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"
#include "machine/panel_state.h"
#include "ui/board/control_table.h"
#include "ui/board/refusal_text.h"
#include "words/spoken_words.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace board::words {
struct Glance;
}

namespace board::ui {

class BoardView;
class ListingBox;
class PanelCanvas;
class StatusLine;

// What a run of presses came to: how many of them took effect, and the
// outcome of the last one run (the refused one, when one was refused).
struct RunResult {
    int done = 0;
    int total = 0;
    board::Outcome last;

    bool Refused() const { return !last.Done(); }
};

class FrontPanelWindow final : public QWidget {
    Q_OBJECT

public:
    explicit FrontPanelWindow(QWidget* parent = nullptr);
    ~FrontPanelWindow() override;

    // Presses the board's keys one after another, as clicks on them would,
    // and stops at the first press the board refuses; the presses before it
    // stay. A single press reports itself in the status line; a longer run
    // leaves the report to its caller, who knows what the run was.
    RunResult Run(std::span<const board::Press> presses);

    // Presses a run of keys as one step for undo, as a paste or an opened
    // program does; the status line and the speech are the caller's.
    RunResult RunAsOne(std::span<const board::Press> presses);

    // Presses "ПУСК" again and again until a stop (keypad/step_run.h), a
    // slice at a time on the event loop so that the window answers while it
    // goes on; the board is drawn once, when the run stops, and the whole run
    // is one step for undo. The run's breakpoints are the board's. A press of
    // any key, undo or redo stops a run first; Esc stops it. A run longer
    // than half a second shows in the status line how far it went.
    void StartRun(board::RunRule rule);
    // Stops a run between two slices, as the student does.
    void StopRun();
    bool Running() const { return run_ != nullptr; }
    // Sets or clears a breakpoint: the student's, like the switches.
    void SetBreakpoint(int address, bool set);
    void ClearBreakpoints();

    // The board as one value: what a saved board holds, what the status
    // line, the sentences, the title and the memory window read.
    const board::Board& Value() const { return *board_; }
    const board::MachineState& Machine() const { return board_->machine; }
    // What the widgets were last drawn from; the listing's rows are the
    // listing's own (ListingBox::Rows).
    const board::PanelState& Drawn() const { return drawn_; }

    // Puts a whole board in place of this one (its switches and "Авто"
    // too, as opening a saved board does), as one step for undo; a task
    // case's start is named by its case, which undo and redo then say.
    void RestoreBoard(const board::Board& board, const std::string& caseName = {});

    // Steps back and forward through the presses (history/press_history.h):
    // the whole board, its status line and its sentence as they were. The
    // switches and "Авто" are the student's, not the board's: they stay.
    // False when there was nothing to take back or make again.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const board::PressHistory& History() const { return history_; }

    // Shows a report in the status line, as a press does.
    void ShowReport(const Report& report);

    // Says a sentence to a screen reader, as each press does, through the
    // status line (status_line.h).
    void Say(const QString& sentence);
    // What the board shows now, for a sentence (words/spoken_words.h).
    words::Glance Look() const;
    const StatusLine& Speaker() const;

    // Puts the program's menu bar above the board; the board keeps scaling
    // in the space below it.
    void SetMenuBar(QMenuBar* bar);
    // Puts the program's side area (panels such as the memory window) right of
    // the board, below the menu bar; the board scales in the room left of it.
    // Keys typed while the focus is in the side area are its own, not the
    // board's.
    void SetSideArea(QWidget* side);

    // Gives the keyboard back to this window, on the control of it that had
    // the keyboard last, or on "0" when none had it or that control cannot
    // take it now: after a dialog, a message, an opened or dropped file (a
    // dialog or a window of the program that closes calls it by itself). Nothing moves while a
    // dialog or a menu still has the keyboard, nor while another window has it, unless
    // `fromAnyWindow` (a file dropped from a file manager, whose window had the keyboard).
    void TakeKeyboardBack(bool fromAnyWindow = false);

    BoardView* Board() const { return view_; }
    QScrollArea* Scroller() const { return scroller_; }
    StatusLine* Status() const { return status_; }
    ListingBox* Listing() const { return listing_; }

signals:
    // The board changed: after every press or run of presses.
    void boardChanged();
    // A run of "ПУСК" stopped, after the window drew the board and said why.
    void runStopped(const board::RunStop& stop);
    // The key of a command of this window's that is not available now (Undo
    // with nothing to undo) was typed: whoever runs the command says why
    // nothing happens.
    void unavailableCommandTyped(QAction* command);

protected:
    void showEvent(QShowEvent* event) override;
    // Typed keys press the board's keys, whichever control of the window
    // has the focus (typed_keys.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind();
    // Brings every widget of the panel to the board's value, touching only
    // what differs from the value drawn last.
    void Draw();
    QSize OpeningSize() const;
    void Click(board::Press press);
    QPushButton* KeyTyped(QObject* receiver, QEvent* event) const;
    void ShowPressed(QPushButton* key);
    bool Retraced(const std::optional<board::HistoryStep>& step, bool undone,
                  const words::Glance& before);
    void ReportPress(const board::Outcome& outcome);
    void AfterRun();
    void RunSlice();
    void FinishRun(const board::RunStop& stop);
    bool RunJustEnded() const;
    void FollowAddressField();
    bool OwnsWindow(const QWidget* window) const;
    QAction* UnavailableCommand(const QKeyEvent& typed) const;

    std::unique_ptr<board::Board> board_ = std::make_unique<board::Board>();
    board::PanelState drawn_; // but its rows, which the listing holds
    // The listing rows that may differ from those drawn: the rows the presses
    // since the last drawing may have written, or all of them after a step
    // was undone or redone or a whole board put in place.
    struct RowSpan {
        int first;
        int last;
        static constexpr RowSpan None() { return {INT_MAX, -1}; }
        static constexpr RowSpan All() { return {0, INT_MAX}; }
    };
    RowSpan rowsToDraw_ = RowSpan::All();
    board::PressHistory history_;
    std::unique_ptr<board::StepRun> run_; // the run of "ПУСК" going on, if any
    board::Outcome runShownBefore_;
    // When the run started, when its progress was last shown and when the
    // last run ended; the progress shows after kProgressAfterMs, every
    // kProgressEveryMs; an Esc within kLateEscapeMs of a run's end is its.
    static constexpr qint64 kProgressAfterMs = 500;
    static constexpr qint64 kProgressEveryMs = 200;
    static constexpr qint64 kLateEscapeMs = 1000;
    QElapsedTimer runClock_;
    QElapsedTimer progressShown_;
    QElapsedTimer runEnded_;
    words::Glance runLook_; // the board as the run found it
    board::Outcome shown_;  // the outcome whose report the status line shows
    bool started_ = false;

    QScrollArea* scroller_ = nullptr;
    PanelCanvas* canvas_ = nullptr;
    BoardView* view_ = nullptr;
    StatusLine* status_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* side_ = nullptr;
    QCheckBox* autoBox_ = nullptr; // "Авто"

    // The panel's controls the board made: the captioned labels, the dull
    // LED pictures Image1(1) .. Image1(8), the switches and the listing.
    std::array<QLabel*, kLabelCount> captionLabels_{};
    std::array<QWidget*, kLastLedPicture + 1> lamps_{};
    std::array<QCheckBox*, kSwitchCount> switches_{};
    ListingBox* listing_ = nullptr;
    // The board's keys by the keyboard keys that press them
    // (QKeyCombination::toCombined()).
    std::unordered_map<int, QPushButton*> typedKeys_;
    QPushButton* firstKey_ = nullptr; // "0", which has the focus when the window opens
    QPushButton* stepKey_ = nullptr;  // "ПУСК", whose tooltip names the next instruction
    const ControlRow* stepKeyRow_ = nullptr;
};

} // namespace board::ui
