#include "ui/board/focus_ring.h"

#include "ui/board/board_view.h"

#include <QPainter>

#include <algorithm>

namespace board::ui {

namespace {

// The width of each band at scale 1, in pixels.
constexpr int kFocusBandWidth = 2;

// The colours of the bands.
QColor Inner() {
    return {0, 0, 0};
}

QColor Outer() {
    return {255, 255, 0};
}

// A band `width` pixels wide along the inside of `edge`; what lies within it
// is not painted and shows through.
void PaintBand(QPainter& painter, const QRect& edge, int width, const QColor& colour) {
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), width), colour);
    painter.fillRect(QRect(edge.left(), edge.bottom() - width + 1, edge.width(), width), colour);
    painter.fillRect(QRect(edge.left(), edge.top(), width, edge.height()), colour);
    painter.fillRect(QRect(edge.right() - width + 1, edge.top(), width, edge.height()), colour);
}

} // namespace

FocusRing::FocusRing(BoardView* board) : QWidget(board), board_(board) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

int FocusRing::Band() const {
    return std::max(1, qRound(kFocusBandWidth * board_->Scale()));
}

void FocusRing::Follow(QWidget* control) {
    const ControlRow* row = control != nullptr ? board_->RowOf(control) : nullptr;
    if (row == nullptr || row->focusOrder == 0) {
        control_ = nullptr;
        hide();
        return;
    }
    control_ = control;
    inside_ = row->kind == Kind::ListBox;
    Replace();
}

void FocusRing::Replace() {
    if (control_ == nullptr) return;
    const int ring = inside_ ? 0 : 2 * Band();
    setGeometry(control_->geometry().adjusted(-ring, -ring, ring, ring));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int band = Band();
    PaintBand(painter, rect(), band, Outer());
    PaintBand(painter, rect().adjusted(band, band, -band, -band), band, Inner());
}

} // namespace board::ui
