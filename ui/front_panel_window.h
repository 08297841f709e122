// The front panel: the board photograph with every control of the board laid
// over it (layout.h), bound to the board's operations.
//
// The window owns the one machine state and is the front-panel surface the
// operations read and write: captions of the display and register labels,
// visibility of the dull LED pictures, the switches, the listing rows. Each
// press runs exactly one operation; a refused press changes nothing and its
// message shows in the status line under the board until the next press that
// takes effect.
//
//   +-----------------------------------------------+  QScrollArea
//   | BoardView, 1041 × 737: photograph + controls  |  (scroll bars only when
//   |                                               |   the screen is smaller)
//   +-----------------------------------------------+
//   | StatusLine                                    |
//   +-----------------------------------------------+
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"
#include "ui/layout.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollArea;

namespace board::ui {

// Makes every widget of the application paint the same on every desktop: the
// Fusion style with its own palette instead of the desktop theme's. Call once,
// after creating the QApplication and before creating the window.
void UsePanelStyle();

// The board: dark background, the photograph at its natural size at the
// top-left corner, and the controls as children at fixed places.
class BoardView final : public QWidget {
public:
    explicit BoardView(QWidget* parent);

    // The photograph as decoded: board@2x.jpg at device pixel ratio 2 on a
    // high-DPI screen, board.jpg otherwise; 920 × 690 device-independent
    // pixels either way.
    const QPixmap& Photograph() const { return photograph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap photograph_;
};

class FrontPanelWindow final : public QWidget, public board::FrontPanel {
public:
    explicit FrontPanelWindow(QWidget* parent = nullptr);

    // board::FrontPanel
    std::string_view Caption(Label label) const override;
    void SetCaption(Label label, std::string_view text) override;
    bool PictureVisible(int index) const override;
    void SetPictureVisible(int index, bool visible) override;
    int SwitchValue(Switch sw) const override;
    int RowCount() const override;
    std::string_view Row(int row) const override;
    void SetRow(int row, std::string_view text) override;

    const board::MachineState& Machine() const { return machine_; }
    BoardView* Board() const { return board_; }
    QScrollArea* Scroller() const { return scroller_; }
    QLabel* StatusLine() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateControl(const ControlRow& row, const QPixmap& unlit, const QPixmap& lit);
    void FindSurface();
    QSize OpeningSize() const;
    void Press(Action action, std::string_view caption);
    void Report(const board::Outcome& outcome);

    board::MachineState machine_;
    bool started_ = false;

    BoardView* board_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QLabel* status_ = nullptr;

    // The surface, with the UTF-8 text each caption and row holds, so the
    // operations read back exactly what they wrote.
    std::array<QLabel*, kLabelCount> captionLabels_{};
    std::array<std::string, kLabelCount> captions_;
    std::array<QWidget*, kLastLedPicture - kFirstLedPicture + 1> unlitLamps_{};
    std::array<QCheckBox*, kSwitchCount> switches_{};
    QListWidget* listing_ = nullptr;
    std::vector<std::string> rows_;
};

} // namespace board::ui
