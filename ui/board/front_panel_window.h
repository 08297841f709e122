// The front panel: the board (board_view.h) in a client area it scales to,
// the status line under it, and the binding of the controls to the board's
// operations.
//
// The window owns the one machine state and is the front-panel surface the
// operations read and write: captions of the display and register labels,
// visibility of the dull LED pictures, the switches, the listing rows. It
// keeps the pointer of every control the board created for a part of the
// surface; nothing is looked up by name. Each press runs exactly one
// operation; what it came to shows in the status line until the next press
// that takes effect.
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
// sequence of presses of the board's own keys (monitor/key_press.h).
#pragma once

#include "history/press_history.h"
#include "machine/board_snapshot.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"
#include "machine/restorable_panel.h"
#include "monitor/key_press.h"
#include "ui/board/control_table.h"
#include "ui/board/refusal_text.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

class QCheckBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace board::ui {

class Announcer;
class BoardView;
class ListingBox;
struct Glance;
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

class FrontPanelWindow final : public QWidget, public board::RestorablePanel {
    Q_OBJECT

public:
    explicit FrontPanelWindow(QWidget* parent = nullptr);
    ~FrontPanelWindow() override;

    // board::FrontPanel
    std::string_view Caption(Label label) const override;
    void SetCaption(Label label, std::string_view text) override;
    void SetPictureVisible(int index, bool visible) override;
    int SwitchValue(Switch sw) const override;
    void SetRow(int row, std::string_view text) override;

    // board::RestorablePanel
    bool PictureVisible(int index) const override;
    int RowCount() const override;
    std::string RowText(int row) const override;
    void TruncateRows(int count) override;
    void SetSwitch(Switch sw, int value) override;

    // Presses the board's keys one after another, as clicks on them would,
    // and stops at the first press the board refuses; the presses before it
    // stay. A single press reports itself in the status line; a longer run
    // leaves the report to its caller, who knows what the run was.
    RunResult Run(std::span<const board::Press> presses);

    // Presses a run of keys as one step for undo, as a paste or an opened
    // program does; the status line and the speech are the caller's.
    RunResult RunAsOne(std::span<const board::Press> presses);

    // The whole board, and "Авто", as a saved board holds them; and a saved
    // board put back, as one step for undo.
    std::unique_ptr<board::BoardSnapshot> Snapshot() const;
    bool AutoChecked() const;
    void RestoreBoard(const board::BoardSnapshot& snapshot, bool autoChecked);

    // Steps back and forward through the presses (history/press_history.h):
    // the whole board, its status line and its sentence as they were. The
    // switches and "Авто" are the student's, not the board's: they stay.
    // False when there was nothing to take back or make again.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const board::PressHistory& History() const { return history_; }

    // Whether "ЗП" wrote since the board was last saved or opened (or a step
    // was undone or redone since); MarkSaved starts afresh.
    bool Modified() const { return modified_; }
    void MarkSaved();

    // Shows a report in the status line, as a press does.
    void ShowReport(const Report& report);

    // Says a sentence to a screen reader, as each press does (announcer.h).
    void Say(const QString& sentence);
    // What the board shows now, for a sentence (spoken_words.h).
    Glance Look() const;
    const Announcer& Speaker() const;

    // Puts the program's menu bar above the board; the board keeps scaling
    // in the space below it.
    void SetMenuBar(QMenuBar* bar);
    // Puts the program's side area (panels such as the memory window) right of
    // the board, below the menu bar; the board scales in the room left of it.
    // Keys typed while the focus is in the side area are its own, not the
    // board's.
    void SetSideArea(QWidget* side);

    const board::MachineState& Machine() const { return machine_; }
    BoardView* Board() const { return board_; }
    QScrollArea* Scroller() const { return scroller_; }
    StatusLine* Status() const { return status_; }
    ListingBox* Listing() const { return listing_; }

signals:
    // The board changed: after every press or run of presses.
    void boardChanged();

protected:
    void showEvent(QShowEvent* event) override;
    // Typed keys press the board's keys, whichever control of the window
    // has the focus (typed_keys.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind();
    QSize OpeningSize() const;
    void Click(board::Press press);
    QPushButton* KeyTyped(QObject* receiver, QEvent* event) const;
    void ShowPressed(QPushButton* key);
    bool Retraced(const std::optional<board::HistoryStep>& step, bool undone);
    void ReportPress(const board::Outcome& outcome);
    void AfterRun();
    void FollowAddressField();

    board::MachineState machine_;
    board::PressHistory history_;
    board::Outcome shown_; // the outcome whose report the status line shows
    bool started_ = false;
    int firstRowSet_ = -1; // the first listing row the running press set

    QScrollArea* scroller_ = nullptr;
    PanelCanvas* canvas_ = nullptr;
    BoardView* board_ = nullptr;
    StatusLine* status_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* side_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    QCheckBox* autoBox_ = nullptr; // "Авто"
    bool modified_ = false;

    // The surface: the controls the board made for it, and the UTF-8 text of
    // each caption, so the operations read back exactly what they wrote.
    std::array<QLabel*, kLabelCount> captionLabels_{};
    std::array<std::string, kLabelCount> captions_;
    std::array<QWidget*, kLastLedPicture + 1> lamps_{}; // Image1(1) .. Image1(8)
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
