// The ring that shows which control has the keyboard focus, drawn over the
// board so that it can be seen from the back of a classroom: two bands, a
// black one against the control and a yellow one against what lies around
// it, so that one of them stands out on every colour of the board (the grey
// keys, the olive panels, the dark photograph). Each band is 2 pixels wide at
// scale 1 and scales with the board.
//
// Around keys and check boxes the ring lies just outside the control, in the
// gap to its neighbours; the listing has no gap around it, so there the ring
// lies just inside its edge. The ring is only paint: it takes no clicks and
// no focus, and screen readers do not meet it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace board::ui {

class BoardView;

class FocusRing final : public QWidget {
public:
    explicit FocusRing(BoardView* board);

    // Follows the focus to `control` (a control of the board that takes
    // focus), or hides when the focus is elsewhere.
    void Follow(QWidget* control);
    // Places the ring again after the board changed its scale.
    void Replace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Band() const;

    BoardView* board_;
    QPointer<QWidget> control_;
    bool inside_ = false;
};

} // namespace board::ui
