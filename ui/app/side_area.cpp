#include "ui/app/side_area.h"

#include "ui/board/control_table.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace board::ui {

namespace {

// The width the board keeps beside the area: its width at the smallest scale.
int BoardRoom() {
    return ToQRect(ToPixels(kScaledExtent, kSmallestScale)).width();
}

} // namespace

SideArea::SideArea(FrontPanelWindow* window)
    : QWidget(window), window_(window), panels_(new QSplitter(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("sideArea"));
    // The panels' own colours and face, not the dark ones and the panel's
    // face of the board's window.
    setPalette(QApplication::palette());
    setFont(QApplication::font());
    setAutoFillBackground(true);
    panels_->setChildrenCollapsible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panels_);
    hide();
    window_->SetSideArea(this);
    window_->installEventFilter(this);
    // A panel that asks for another width (its faces grew, say) tells its
    // splitter; the area fits it anew.
    panels_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &SideArea::FocusChanged);
}

// The window, the panels and the focus stop reporting to the area before its
// members go; the panels themselves go after, with the area's children.
SideArea::~SideArea() {
    disconnect(qApp, nullptr, this, nullptr);
    window_->removeEventFilter(this);
    panels_->removeEventFilter(this);
    for (int i = 0; i < panels_->count(); ++i)
        panels_->widget(i)->removeEventFilter(this);
}

void SideArea::Add(QWidget* panel) {
    panel->hide();
    panels_->addWidget(panel);
    panel->installEventFilter(this);
}

bool SideArea::AnyPanelShown() const {
    for (int i = 0; i < panels_->count(); ++i)
        if (!panels_->widget(i)->isHidden()) return true;
    return false;
}

bool SideArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize && !isHidden()) Fit();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == panels_) {
        if (event->type() == QEvent::LayoutRequest && !isHidden()) Fit();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShowToParent:
        if (isHidden()) Open();
        Fit();
        break;
    // Before a panel with the keyboard hides, the keyboard goes back to the
    // board, where it came from; otherwise the toolkit would pass it on to
    // whatever control follows in the focus chain.
    case QEvent::Close: {
        auto* panel = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (cameFrom_ != nullptr && cameFrom_->isVisible() &&
            (focus == panel || panel->isAncestorOf(focus)))
            cameFrom_->setFocus(Qt::OtherFocusReason);
        break;
    }
    case QEvent::HideToParent:
        if (!AnyPanelShown()) Close();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Widens the window by the area's width where the screen has room, keeping
// the window on the screen, and shows the area.
void SideArea::Open() {
    grownBy_ = 0;
    const QScreen* screen = window_->screen();
    if (screen != nullptr && window_->isVisible() && !window_->isMaximized() &&
        !window_->isFullScreen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = window_->frameGeometry();
        const int frameWidth = frame.width() - window_->width();
        const int width = std::min(window_->width() + WidestPanel(), room.width() - frameWidth);
        if (width > window_->width()) {
            grownBy_ = width - window_->width();
            const int left =
                std::clamp(frame.left(), room.left(), room.right() + 1 - width - frameWidth);
            window_->setGeometry(
                QRect(window_->geometry().topLeft() + QPoint(left - frame.left(), 0),
                      QSize(width, window_->height())));
        }
    }
    show();
}

// Hides the area and gives back the width it took.
void SideArea::Close() {
    hide();
    if (grownBy_ > 0 && !window_->isMaximized() && !window_->isFullScreen())
        window_->resize(std::max(window_->width() - grownBy_, 1), window_->height());
    grownBy_ = 0;
}

// As wide as the panels ask, as far as the board keeps its smallest scale.
void SideArea::Fit() {
    const int most = window_->width() - BoardRoom();
    setFixedWidth(std::max(std::min(WidestPanel(), most), minimumSizeHint().width()));
}

// The width the widest shown panel asks for, asked afresh: the layout keeps
// what its splitter asked for until the splitter itself changes.
int SideArea::WidestPanel() const {
    int widest = 0;
    for (int i = 0; i < panels_->count(); ++i)
        if (!panels_->widget(i)->isHidden())
            widest = std::max(widest, panels_->widget(i)->sizeHint().width());
    return widest;
}

void SideArea::FocusChanged(QWidget* old, QWidget* now) {
    if (now != nullptr && isAncestorOf(now) && old != nullptr && !isAncestorOf(old) &&
        old->window() == window_)
        cameFrom_ = old;
}

} // namespace board::ui
