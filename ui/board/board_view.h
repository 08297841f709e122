// The board: the photograph with every control of the table laid over it, at
// one scale. It creates each control from its row, keeps the pointer, and
// places, sizes and fonts them all again when the scale changes. What the
// controls start and show is the window's business (front_panel_window.h).
#pragma once

#include "ui/board/control_table.h"
#include "ui/board/pixel_memory.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <span>
#include <vector>

namespace board::ui {

class FocusRing;

// The tooltip of a control: what its row says it does, then `more` when
// given (what "ПУСК" would execute next), then the keyboard keys that press
// it.
QString ToolTipOf(const ControlRow& row, const QString& more = {});

// A control and the row it was made from.
struct PlacedControl {
    const ControlRow* row;
    QWidget* widget;
};

class BoardView final : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent);

    // Every control, in the order of the table: bottom of the stacking first.
    std::span<const PlacedControl> Controls() const { return controls_; }
    // The row a control of the board was made from; null for any other widget.
    const ControlRow* RowOf(const QWidget* control) const;
    // True once every control of the table is made: the focus ring is made
    // after them all.
    bool Complete() const { return ring_ != nullptr; }

    // The ring around the control that has the keyboard focus.
    FocusRing* Ring() const { return ring_; }

    // Lays the board out at `scale`: its own size, every control's place and
    // font, the pictures. Does nothing when the scale is already that.
    void SetScale(double scale);
    double Scale() const { return scale_; }

    // The photograph as it is drawn: the plain art at scale 1 on an ordinary
    // screen; otherwise smoothly scaled, once per size, from the plain art
    // when it is drawn smaller and from the double-size art when larger.
    const QImage& Photograph() const { return drawn_; }

    // Tells screen readers that the LED of this dull picture went on or off:
    // a screen reader's view of the board (ui/access/) listens.
    void TellLampChanged(QWidget* unlitPicture);

signals:
    void lampChanged(QWidget* unlitPicture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControl(const ControlRow& row);
    void Place(const PlacedControl& control);
    void ScalePhotograph();

    double scale_ = 0; // 0 until first laid out
    PixelMemory plainMemory_;
    PixelMemory largeMemory_;
    // The pixels of drawn_ when it is scaled: kept from one size to the next,
    // so that dragging the window's corner reuses them instead of asking the
    // system for fresh memory at every step.
    PixelMemory scaledMemory_;
    QImage plainArt_; // board.jpg, decoded once
    QImage largeArt_; // board@2x.jpg, decoded when first needed
    QImage drawn_;    // the photograph at its drawn size
    QPixmap unlitLamp_;
    QPixmap litLamp_;
    std::vector<PlacedControl> controls_;
    FocusRing* ring_ = nullptr;
};

} // namespace board::ui
